/*
 * Finds the settings file and moves the program's settings between it and TAppSettings.
 * SettingsFilePath picks the place: beside the executable for a portable install, otherwise in the
 * user's configuration folder, which it creates and may fill from the file beside the executable.
 * Load and Save then work on that path through TIniFile, and ReadLanguageChoice reads the language
 * alone. Links are refused throughout, and errors from opening a file pass through Load and Save
 * to the caller.
 */
#include "persistence/AppSettings.h"

#include "model/TarvoError.h"
#include "persistence/AtomicFile.h"
#include "persistence/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {
const QString sMain = QStringLiteral("Main");
const QString kLastPath = QStringLiteral("LastPath");
const QString kNumFormat = QStringLiteral("NumFormat");
const QString kGrowthFormat = QStringLiteral("GrowthFormat");
const QString kSkinName = QStringLiteral("SkinName");
const QString kSkinActive = QStringLiteral("SkinActive");
const QString kLanguage = QStringLiteral("Language");
const QString kWindowGeometry = QStringLiteral("WindowGeometry");
const QString kWindowPage = QStringLiteral("WindowPage");
const QString kRecoveryInterval = QStringLiteral("RecoveryInterval");

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The path with the extension of its name replaced by ".ini", or ".ini" appended.
QString WithIniExtension(const QString& path) {
    // The search stops at the last separator, so a dot in a folder name does not count:
    // "/opt/v1.2/chart" becomes "/opt/v1.2/chart.ini", and "/opt/chart.exe" becomes
    // "/opt/chart.ini".
    qsizetype dot = -1;
    for (qsizetype i = path.size() - 1; i >= 0 && !IsSeparator(path[i]); --i) {
        if (path[i] == QLatin1Char('.')) {
            dot = i;
            break;
        }
    }
    return (dot < 0 ? path : path.left(dot)) + QStringLiteral(".ini");
}
} // namespace

void TAppSettings::Load(const QString& fileName, const QString& defaultSkinName) {
    // Opened before a field is touched, so an exception from here leaves the settings as they
    // were.
    const TIniFile ini(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse);
    LastPath = ini.ReadString(sMain, kLastPath, QString());
    NumFormat = ini.ReadString(sMain, kNumFormat, DefaultNumFormat);
    GrowthFormat = ini.ReadString(sMain, kGrowthFormat, DefaultGrowthFormat);
    SkinActive = ini.ReadBool(sMain, kSkinActive, true);
    SkinName = ini.ReadString(sMain, kSkinName, defaultSkinName);
    Language = LanguageChoiceFromSetting(ini.ReadString(sMain, kLanguage, QString()));
    // Cleared first, so that a value from an earlier Load does not survive when the file has no
    // such key.
    WindowGeometry.reset();
    if (ini.ValueExists(sMain, kWindowGeometry))
        WindowGeometry =
            QByteArray::fromBase64(ini.ReadString(sMain, kWindowGeometry, {}).toLatin1());
    WindowPage.reset();
    if (ini.ValueExists(sMain, kWindowPage))
        WindowPage = ini.ReadInteger(sMain, kWindowPage, 0);
    // Held at 1 second or more: a 0 or -5 in the file gives 1.
    RecoveryInterval =
        std::max(ini.ReadInteger(sMain, kRecoveryInterval, DefaultRecoveryIntervalSeconds), 1);
}

void TAppSettings::Save(const QString& fileName) const {
    // The existing file is read first so that keys and sections not written below are kept.
    TIniFile ini(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse);
    ini.WriteString(sMain, kLastPath, LastPath);
    ini.WriteString(sMain, kNumFormat, NumFormat);
    ini.WriteString(sMain, kGrowthFormat, GrowthFormat);
    ini.WriteString(sMain, kSkinName, SkinName);
    ini.WriteBool(sMain, kSkinActive, SkinActive);
    // Once the key exists it is written even for lcSystem; otherwise going back to the desktop's
    // language would leave the old choice in the file.
    if (Language != TLanguageChoice::lcSystem || ini.ValueExists(sMain, kLanguage))
        ini.WriteString(sMain, kLanguage, LanguageSettingValue(Language));
    if (WindowGeometry)
        ini.WriteString(sMain, kWindowGeometry, QString::fromLatin1(WindowGeometry->toBase64()));
    if (WindowPage)
        ini.WriteInteger(sMain, kWindowPage, *WindowPage);
    ini.UpdateFile();
}

TLanguageChoice ReadLanguageChoice(const QString& fileName) {
    try {
        return LanguageChoiceFromSetting(TIniFile(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse)
                                             .ReadString(sMain, kLanguage, QString()));
    } catch (const ETarvoError&) {
        return TLanguageChoice::lcSystem;
    }
}

namespace {

QString ConfigHome() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value would make the folder depend on the working directory, so it counts as
    // unset.
    return configHome.isEmpty() || QDir::isRelativePath(configHome)
               ? QDir::homePath() + QStringLiteral("/.config")
               : configHome;
}

bool IsPortableInstall(const QString& folder) {
    struct stat st {};
    // The marker alone is not enough: the folder must belong to the effective user and be closed
    // to writing by others. Mode 0755 passes, 0775 does not.
    return QFileInfo::exists(QDir(folder).filePath(QLatin1String(PortableMarker))) &&
           ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Settings an earlier version kept beside the executable, taken into the new file when that is
// missing. Only a regular file of the user's own is taken; one that cannot be read or written
// is left as it is, and the program starts with its defaults.
void CarryOverSettings(const QString& earlier, const QString& settings) {
    struct stat st {};
    // Goes on only if the new file is known to be missing. lstat also finds a dangling link there,
    // and an error other than ENOENT proves nothing, so both stop the copy. errno must be read
    // before the next call.
    if (::lstat(QFile::encodeName(settings).constData(), &st) == 0 || errno != ENOENT ||
        ::lstat(QFile::encodeName(earlier).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    try {
        const QByteArray bytes = TIniFile::ReadBytes(earlier, TLinkPolicy::lpRefuse);
        if (!ReplaceFileAtomically(settings, bytes, TLinkPolicy::lpRefuse))
            qWarning("Unable to write to %s", qUtf8Printable(settings));
    } catch (const ETarvoError& error) {
        qWarning("%s", qUtf8Printable(error.Message()));
    }
}

} // namespace

QString SettingsFilePath() { return SettingsFilePath(QCoreApplication::applicationFilePath()); }

QString SettingsFilePath(const QString& executablePath) {
    const QFileInfo executable(executablePath);
    const QString besideExecutable = WithIniExtension(executable.absoluteFilePath());
    // Decided before the configuration folder is made, so a portable install creates nothing
    // there.
    if (IsPortableInstall(executable.absolutePath()))
        return besideExecutable;

    const QString configHome = ConfigHome();
    QDir().mkpath(configHome);
    const QString folder = configHome + QStringLiteral("/TarvoCharts");
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    const QString settings = folder + QStringLiteral("/TarvoCharts.ini");
    // Needs the folder made above, since it writes the new file into it.
    CarryOverSettings(besideExecutable, settings);
    return settings;
}

QString SettingsFileProblem(const QString& path) {
    struct stat st {};
    // A missing file is no problem, as Save can create it. lstat looks at a link itself, so a link
    // to a regular file is reported too.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    return QCoreApplication::translate(
               "TAppSettings",
               "Настройки не прочитаны и не будут сохранены: \"%1\" — не обычный файл")
        .arg(QDir::toNativeSeparators(path));
}
