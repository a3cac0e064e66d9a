// Which language the interface speaks, and the translations that make it speak it.
#include "i18n/LanguageChoice.h"
#include "i18n/Translators.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Both functions get the same list, which shows that lcSystem gives just what DesktopLanguage
// gives. An empty list, "C" and "POSIX" name no real language and fall to Russian, while a named
// language other than Russian gives English.
TEST(Language, TheDesktopsFirstLanguageDecides) {
    struct TCase {
        QStringList UiLanguages;
        TInterfaceLanguage Expected;
    };
    const TCase cases[] = {
        {{"ru-RU", "ru-Cyrl-RU", "ru"}, TInterfaceLanguage::ilRussian},
        {{"ru"}, TInterfaceLanguage::ilRussian},
        {{"C"}, TInterfaceLanguage::ilRussian},
        {{"POSIX"}, TInterfaceLanguage::ilRussian},
        {{}, TInterfaceLanguage::ilRussian},
        {{"en-US", "en-Latn-US", "en"}, TInterfaceLanguage::ilEnglish},
        {{"de-DE", "de"}, TInterfaceLanguage::ilEnglish},
        {{"uk-UA"}, TInterfaceLanguage::ilEnglish},
        // Only the first language counts: Russian later in the list does not.
        {{"en", "ru"}, TInterfaceLanguage::ilEnglish},
        {{"ru", "en"}, TInterfaceLanguage::ilRussian},
        // A language Qt does not know is not the C locale.
        {{"tlh"}, TInterfaceLanguage::ilEnglish},
    };
    for (const TCase& c : cases) {
        // The joined list names the failing row; for the empty list the trace is empty too.
        SCOPED_TRACE(c.UiLanguages.join(',').toStdString());
        EXPECT_EQ(DesktopLanguage(c.UiLanguages), c.Expected);
        EXPECT_EQ(ResolveLanguage(TLanguageChoice::lcSystem, c.UiLanguages), c.Expected);
    }
}

TEST(Language, AChoiceOverridesTheDesktop) {
    // The two desktops have opposite answers, so each choice contradicts one of them and a result
    // taken from the desktop would fail.
    for (const QStringList& desktop : {QStringList{"ru-RU"}, QStringList{"en-US"}}) {
        EXPECT_EQ(ResolveLanguage(TLanguageChoice::lcRussian, desktop),
                  TInterfaceLanguage::ilRussian);
        EXPECT_EQ(ResolveLanguage(TLanguageChoice::lcEnglish, desktop),
                  TInterfaceLanguage::ilEnglish);
    }
}

// Writing and reading the setting must be inverse to each other, or a saved choice would come back
// as a different one.
TEST(Language, TheSettingsValueComesBackAsTheChoice) {
    for (const TLanguageChoice choice :
         {TLanguageChoice::lcSystem, TLanguageChoice::lcRussian, TLanguageChoice::lcEnglish})
        EXPECT_EQ(LanguageChoiceFromSetting(LanguageSettingValue(choice)), choice);
    EXPECT_EQ(LanguageSettingValue(TLanguageChoice::lcEnglish), "en");
    EXPECT_EQ(LanguageChoiceFromSetting("EN"), TLanguageChoice::lcEnglish);
    // Unknown text falls back to lcSystem and is no error. "english" shows that a longer word
    // beginning with a known code is not taken for that code.
    for (const char* odd : {"", "de", "english", "1"})
        EXPECT_EQ(LanguageChoiceFromSetting(odd), TLanguageChoice::lcSystem) << odd;
}

// Context and source text must both match an entry of an installed translator. Otherwise Qt hands
// back the source text, and the tests below read that as "not translated".
QString Translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

TEST(Language, EnglishTranslatesOurTextsAndLeavesQtsAsTheyAre) {
    // The object needs a name: a temporary would end with this statement, and its translations
    // with it.
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    EXPECT_TRUE(translators.HasOwn());
    EXPECT_FALSE(translators.HasQt());
    EXPECT_EQ(Translate("TfrmTitleEdit", "Заголовок диаграммы"), "Chart title");
    EXPECT_EQ(Translate("TfrmEditBase", "Отмена"), "Cancel");
    // Qt's own source texts are English already, so they come out right with no Qt translation
    // loaded.
    EXPECT_EQ(Translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST(Language, RussianKeepsOurTextsAndTranslatesQts) {
    {
        // The inner block ends this object's life before the last check of the test.
        const TTranslators translators(TInterfaceLanguage::ilRussian);
        EXPECT_FALSE(translators.HasOwn());
        EXPECT_TRUE(translators.HasQt());
        EXPECT_EQ(Translate("TfrmTitleEdit", "Заголовок диаграммы"), "Заголовок диаграммы");
        EXPECT_EQ(Translate("QPlatformTheme", "Cancel"), "Отмена");
        EXPECT_EQ(Translate("QPlatformTheme", "&Yes"), "&Да");
        EXPECT_EQ(Translate("QPlatformTheme", "&No"), "&Нет");
        EXPECT_EQ(Translate("QColorDialog", "Select Color"), "Выбор цвета");
        // What Qt's Russian lacks comes from the program's supplement.
        EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                              "All other platforms"),
                  "Папка");
    }
    // Gone with the object.
    EXPECT_EQ(Translate("QPlatformTheme", "Cancel"), "Cancel");
}

} // namespace
