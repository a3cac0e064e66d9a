// Every window speaks the interface language: in English no Russian text is left but the chart's
// own data, and in Russian none of Qt's English button texts shows.
#include "WindowGallery.h"

#include "i18n/Translators.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "ui/dialogs/FontButton.h"

namespace {

// A text a user reads or hears, and where it stands.
struct TShownText {
    std::string Where;
    QString Text;
};

std::string NameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName().toStdString();
}

// Every interface text of the window, shown or hidden: titles, captions, tabs, items, tooltips
// and what a screen reader is told. Field contents and font previews are the chart's data.
std::vector<TShownText> InterfaceTexts(QWidget& window) {
    std::vector<TShownText> texts;
    const auto add = [&](const QWidget* widget, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts.push_back({NameOf(widget) + " " + what, text});
    };
    add(&window, "title", window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        add(widget, "tooltip", widget->toolTip());
        add(widget, "accessible name", widget->accessibleName());
        if (!qobject_cast<TFontButton*>(widget))
            add(widget, "accessible description", widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && !qobject_cast<TFontPreviewPanel*>(label))
            add(widget, "text", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(widget, "text", button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(widget, "title", group->title());
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            add(widget, "placeholder", field->placeholderText());
        if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < pages->count(); ++i)
                add(widget, "tab", pages->tabText(i));
        }
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                add(widget, "item", box->itemText(i));
        }
    }
    return texts;
}

bool HasCyrillic(const QString& text) {
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

// The texts Qt gives its own buttons in English.
bool IsQtEnglishButtonText(QString text) {
    static const QStringList english = {"OK",
                                        "Cancel",
                                        "Yes",
                                        "No",
                                        "Yes to All",
                                        "No to All",
                                        "Apply",
                                        "Close",
                                        "Help",
                                        "Reset",
                                        "Save",
                                        "Open",
                                        "Discard",
                                        "Abort",
                                        "Retry",
                                        "Ignore",
                                        "Restore Defaults",
                                        "Scroll Left",
                                        "Scroll Right",
                                        "Pick Screen Color",
                                        "Add to Custom Colors"};
    return english.contains(text.remove(QLatin1Char('&')).trimmed());
}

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
        EXPECT_FALSE(HasCyrillic(shown.Text)) << shown.Where << ": " << shown.Text.toStdString();
    }
}

TEST(DialogLanguage, RussianShowsNoneOfQtsEnglishButtonTexts) {
    for (const TShownText& shown : EveryWindowsTexts(TInterfaceLanguage::ilRussian))
        EXPECT_FALSE(IsQtEnglishButtonText(shown.Text))
            << shown.Where << ": " << shown.Text.toStdString();
}

// Qt's own choosers speak Russian too, but for the "OK" that Qt's Russian translation keeps in
// Latin letters.
TEST(DialogLanguage, QtsOwnChoosersSpeakRussian) {
    const TTranslators translators(TInterfaceLanguage::ilRussian);
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    QFontDialog fonts;
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    for (QWidget* dialog : {static_cast<QWidget*>(&colours), static_cast<QWidget*>(&fonts)}) {
        SCOPED_TRACE(dialog->metaObject()->className());
        EXPECT_TRUE(HasCyrillic(dialog->windowTitle())) << dialog->windowTitle().toStdString();
        for (const TShownText& shown : InterfaceTexts(*dialog)) {
            if (shown.Text == QLatin1String("OK"))
                continue;
            EXPECT_FALSE(IsQtEnglishButtonText(shown.Text))
                << shown.Where << ": " << shown.Text.toStdString();
        }
    }
}

} // namespace
