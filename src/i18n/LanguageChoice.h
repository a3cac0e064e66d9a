#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

// The interface language chosen in the options dialog: the desktop's, or one of its own.
enum class TLanguageChoice : uint8_t { lcSystem, lcRussian, lcEnglish };

// The languages the interface speaks. Russian is the language the texts are written in.
enum class TInterfaceLanguage : uint8_t { ilRussian, ilEnglish };

// The choice as the settings file keeps it ("system", "ru", "en"), and back; any other value
// stands for the desktop's language.
QString LanguageSettingValue(TLanguageChoice choice);
TLanguageChoice LanguageChoiceFromSetting(const QString& value);

// The desktop's language as the interface speaks it: Russian when the first of the user's
// interface languages is Russian or the C locale, English for every other language.
TInterfaceLanguage DesktopLanguage(const QStringList& uiLanguages);

// The language the interface starts in: the choice, or for lcSystem the desktop's language.
TInterfaceLanguage
ResolveLanguage(TLanguageChoice choice,
                const QStringList& uiLanguages = QLocale::system().uiLanguages());
