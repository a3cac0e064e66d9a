#pragma once

#include "i18n/LanguageChoice.h"
#include "model/TarvoChart.h"

#include <QString>

// The program's settings kept from one run to the next, in section Main of the settings file.
struct TAppSettings {
    QString LastPath; // the folder of the last document, with its trailing separator
    QString NumFormat = DefaultNumFormat;
    QString GrowthFormat = DefaultGrowthFormat;
    QString SkinName;
    bool SkinActive = true;
    // The interface language chosen in the options dialog, in force from the next start.
    TLanguageChoice Language = TLanguageChoice::lcSystem;

    // A missing file, section or key gives the default; a key present with an empty value
    // gives the empty text. SkinName defaults to the skin in use when the file is read.
    void Load(const QString& fileName, const QString& defaultSkinName);
    // Replaces the keys where they stand and keeps the rest of the file; the language is written
    // only once a choice other than the desktop's has been made, so a file without it stays as
    // it was. Raises "Unable to write to <path>" when the file cannot be written.
    void Save(const QString& fileName) const;
};

// The interface language chosen in the settings file, read as the program starts and before the
// window reads the other settings; a file that cannot be read gives the desktop's language here
// and is reported when the window reads it.
TLanguageChoice ReadLanguageChoice(const QString& fileName);

// The settings file: beside the executable, named after it with the extension ".ini", when
// that folder can be written (a build tree, a portable install); otherwise
// $XDG_CONFIG_HOME/TarvoCharts/TarvoCharts.ini, whose folder is created on the way.
QString SettingsFilePath();
QString SettingsFilePath(const QString& executablePath);
