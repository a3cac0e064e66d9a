// Every window speaks the interface language: in English no Russian text is left but the chart's
// own data, and in Russian none of Qt's English button texts shows.
#include "LanguageTestSupport.h"
#include "WindowGallery.h"

#include "DialogTestSupport.h"
#include "i18n/Translators.h"
#include "ui/common/StdDialogs.h"
#include "ui/common/TarvoApplication.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// The interface texts of every window, built in the language.
std::vector<TShownText> EveryWindowsTexts(TInterfaceLanguage language) {
    const TTranslators translators(language);
    TTarvoChart chart;
    chart.Reset();
    std::vector<TShownText> texts;
    for (const TGalleryWindow& entry : GalleryWindows()) {
        const std::unique_ptr<QWidget> window = entry.Build(chart);
        for (TShownText& shown : InterfaceTexts(*window))
            texts.push_back({entry.Name.toStdString() + ": " + shown.Where, shown.Text});
    }
    return texts;
}

TEST(DialogLanguage, EnglishLeavesNoRussianButTheChartsData) {
    for (const TShownText& shown : EveryWindowsTexts(TInterfaceLanguage::ilEnglish)) {
        // The languages are offered in their own names.
        if (shown.Where == "options: cbLanguage item" && shown.Text == QStringLiteral("Русский"))
            continue;
        // The preview is described by its chart's title.
        if (shown.Where == "main: PaintBox1 accessible description" ||
            shown.Where == "main: ScrollBox1 accessible description")
            continue;
        EXPECT_FALSE(HasCyrillic(shown.Text)) << shown.Where << ": " << shown.Text.toStdString();
    }
}

TEST(DialogLanguage, RussianShowsNoneOfQtsEnglishButtonTexts) {
    for (const TShownText& shown : EveryWindowsTexts(TInterfaceLanguage::ilRussian))
        EXPECT_FALSE(IsQtEnglishButtonText(shown.Text))
            << shown.Where << ": " << shown.Text.toStdString();
}

// The boxes and dialogs Qt draws for the program, as the program opens them.
struct TQtDialog {
    const char* Name;
    std::function<void()> Open;
};

const TQtDialog QtDialogs[] = {
    {"question",
     [] {
         StdDialogs().MessageBox(nullptr, QString(), TStdDialogs::TMsgIcon::Question,
                                 TStdDialogs::TMsgButtons::YesNoCancel);
     }},
    {"error",
     [] {
         StdDialogs().MessageBox(nullptr, QString(), TStdDialogs::TMsgIcon::Error,
                                 TStdDialogs::TMsgButtons::Ok);
     }},
    {"number",
     [] {
         StdDialogs().AskInteger(nullptr, {QString(), QString(), 96, 1, 2400});
     }},
    {"colour",
     [] { StdDialogs().ChooseColor(nullptr, clRed, TStdDialogs::TColorChooserKind::Grid); }},
    {"font", [] { StdDialogs().ChooseFont(nullptr, TTarvoFont()); }},
    {"open", [] { StdDialogs().OpenFileName(nullptr, {}); }},
    {"save",
     [] {
         StdDialogs().SaveFileChoice(nullptr, {QStringLiteral("a (*.a);;b (*.b)"), {}, {}, {}});
     }},
    {"print",
     [] {
         QPrinter printer;
         StdDialogs().PageSetup(nullptr, printer);
     }},
};

// The texts of the dialog as it opens, each with the dialog's name.
std::vector<TShownText> QtDialogTexts(const TQtDialog& dialog) {
    std::vector<TShownText> texts;
    RunModal<void>(dialog.Open, [&](QDialog& shown) {
        for (TShownText& text : InterfaceTexts(shown))
            texts.push_back({std::string(dialog.Name) + ": " + text.Where, text.Text});
    });
    return texts;
}

TEST(DialogLanguage, TheDialogsQtDrawsForTheProgramSpeakEnglish) {
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    for (const TQtDialog& dialog : QtDialogs) {
        const std::vector<TShownText> texts = QtDialogTexts(dialog);
        EXPECT_FALSE(texts.empty()) << dialog.Name;
        for (const TShownText& shown : texts)
            EXPECT_FALSE(HasCyrillic(shown.Text))
                << shown.Where << ": " << shown.Text.toStdString();
    }
}

// In Russian but for the "OK" that Qt's Russian translation keeps in Latin letters, and titled
// in Russian where not with the program's name.
TEST(DialogLanguage, TheDialogsQtDrawsForTheProgramSpeakRussian) {
    const TTranslators translators(TInterfaceLanguage::ilRussian);
    for (const TQtDialog& dialog : QtDialogs) {
        SCOPED_TRACE(dialog.Name);
        const std::vector<TShownText> texts = QtDialogTexts(dialog);
        ASSERT_FALSE(texts.empty());
        const QString title = texts.front().Text;
        EXPECT_TRUE(HasCyrillic(title) || title == ApplicationTitle) << title.toStdString();
        for (const TShownText& shown : texts) {
            if (shown.Text == QLatin1String("OK"))
                continue;
            EXPECT_FALSE(IsQtEnglishButtonText(shown.Text))
                << shown.Where << ": " << shown.Text.toStdString();
        }
    }
}

} // namespace
