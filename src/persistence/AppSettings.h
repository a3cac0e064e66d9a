#pragma once

#include "i18n/LanguageChoice.h"
#include "model/TarvoChart.h"
#include "persistence/RecoveryFolder.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The program's settings kept from one run to the next, in section Main of the settings file.
struct TAppSettings {
    QString LastPath; // the folder of the last document, with its trailing separator
    QString NumFormat = DefaultNumFormat;
    QString GrowthFormat = DefaultGrowthFormat;
    QString SkinName;
    bool SkinActive = true;
    // The interface language chosen in the options dialog, in force from the next start.
    TLanguageChoice Language = TLanguageChoice::lcSystem;
    // Where the main window stood (QWidget::saveGeometry) and the page it showed, once it has
    // been on the screen; nothing while the file holds none.
    std::optional<QByteArray> WindowGeometry;
    std::optional<int> WindowPage;
    // How often a modified chart is copied for recovery, in seconds: RecoveryInterval, which
    // the program reads and never writes.
    int RecoveryInterval = DefaultRecoveryIntervalSeconds;

    // A missing file, section or key gives the default; a key present with an empty value
    // gives the empty text. SkinName defaults to the skin in use when the file is read.
    void Load(const QString& fileName, const QString& defaultSkinName);
    // Replaces the keys where they stand and keeps the rest of the file; the language is written
    // only once a choice other than the desktop's has been made, and the window's place only
    // when there is one, so a file without them stays as it was. Raises "Unable to write to
    // <path>" when the file cannot be written.
    void Save(const QString& fileName) const;
};

// The interface language chosen in the settings file, read as the program starts and before the
// window reads the other settings; a file that cannot be read gives the desktop's language here
// and is reported when the window reads it.
TLanguageChoice ReadLanguageChoice(const QString& fileName);

// The settings file, $XDG_CONFIG_HOME/TarvoCharts/TarvoCharts.ini (~/.config when that is unset
// or not absolute), its folder made with mode 0700 on the way. A portable install keeps it
// beside the executable, named after it with the extension ".ini": one whose folder holds the
// marker file PortableMarker, belongs to the user and may be written by no one else. When the
// file is missing, settings that an earlier version kept beside the executable (a file of the
// user's own) are carried over into it once.
QString SettingsFilePath();
QString SettingsFilePath(const QString& executablePath);

inline constexpr char PortableMarker[] = "TarvoCharts.portable";

// Why the settings file cannot be kept, for the user; empty when it can. Something that is not
// a regular file (a symbolic link, a pipe, a device, a folder) in its place is neither read nor
// written, so that it cannot block the program or lead its writes elsewhere.
QString SettingsFileProblem(const QString& path);
