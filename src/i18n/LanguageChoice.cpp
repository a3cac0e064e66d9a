/*
 * The stored setting becomes a choice, and the choice becomes one of the two languages the
 * interface has. Only a choice that names no language itself goes on to the desktop's list, so an
 * explicit Russian or English never depends on the system.
 */
#include "i18n/LanguageChoice.h"

namespace {
const QString SystemValue = QStringLiteral("system");
const QString RussianValue = QStringLiteral("ru");
const QString EnglishValue = QStringLiteral("en");
} // namespace

QString LanguageSettingValue(TLanguageChoice choice) {
    switch (choice) {
    case TLanguageChoice::lcRussian:
        return RussianValue;
    case TLanguageChoice::lcEnglish:
        return EnglishValue;
    default:
        return SystemValue;
    }
}

TLanguageChoice LanguageChoiceFromSetting(const QString& value) {
    // Case is ignored, so a hand-edited "RU" still means Russian.
    if (value.compare(RussianValue, Qt::CaseInsensitive) == 0)
        return TLanguageChoice::lcRussian;
    if (value.compare(EnglishValue, Qt::CaseInsensitive) == 0)
        return TLanguageChoice::lcEnglish;
    return TLanguageChoice::lcSystem;
}

TInterfaceLanguage DesktopLanguage(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return TInterfaceLanguage::ilRussian;
    // Only the first entry decides: "en-US" followed by "ru-RU" gives English, though Russian is
    // in the list.
    const QString& first = uiLanguages.constFirst();
    // A name QLocale does not know gives its C locale too, so the C locale is told by name.
    if (first == QLatin1String("C") || first == QLatin1String("POSIX") ||
        QLocale(first).language() == QLocale::Russian)
        return TInterfaceLanguage::ilRussian;
    return TInterfaceLanguage::ilEnglish;
}

TInterfaceLanguage ResolveLanguage(TLanguageChoice choice, const QStringList& uiLanguages) {
    switch (choice) {
    case TLanguageChoice::lcRussian:
        return TInterfaceLanguage::ilRussian;
    case TLanguageChoice::lcEnglish:
        return TInterfaceLanguage::ilEnglish;
    default:
        return DesktopLanguage(uiLanguages);
    }
}
