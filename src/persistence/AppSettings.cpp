#include "persistence/AppSettings.h"

#include "model/TarvoError.h"
#include "persistence/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString sMain = QStringLiteral("Main");
const QString kLastPath = QStringLiteral("LastPath");
const QString kNumFormat = QStringLiteral("NumFormat");
const QString kGrowthFormat = QStringLiteral("GrowthFormat");
const QString kSkinName = QStringLiteral("SkinName");
const QString kSkinActive = QStringLiteral("SkinActive");
const QString kLanguage = QStringLiteral("Language");

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The path with the extension of its name replaced by ".ini", or ".ini" appended.
QString WithIniExtension(const QString& path) {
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
    const TIniFile ini(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse);
    LastPath = ini.ReadString(sMain, kLastPath, QString());
    NumFormat = ini.ReadString(sMain, kNumFormat, DefaultNumFormat);
    GrowthFormat = ini.ReadString(sMain, kGrowthFormat, DefaultGrowthFormat);
    SkinActive = ini.ReadBool(sMain, kSkinActive, true);
    SkinName = ini.ReadString(sMain, kSkinName, defaultSkinName);
    Language = LanguageChoiceFromSetting(ini.ReadString(sMain, kLanguage, QString()));
}

void TAppSettings::Save(const QString& fileName) const {
    TIniFile ini(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse);
    ini.WriteString(sMain, kLastPath, LastPath);
    ini.WriteString(sMain, kNumFormat, NumFormat);
    ini.WriteString(sMain, kGrowthFormat, GrowthFormat);
    ini.WriteString(sMain, kSkinName, SkinName);
    ini.WriteBool(sMain, kSkinActive, SkinActive);
    if (Language != TLanguageChoice::lcSystem || ini.ValueExists(sMain, kLanguage))
        ini.WriteString(sMain, kLanguage, LanguageSettingValue(Language));
    ini.UpdateFile();
}

TLanguageChoice ReadLanguageChoice(const QString& fileName) {
    try {
        return LanguageChoiceFromSetting(
            TIniFile(fileName).ReadString(sMain, kLanguage, QString()));
    } catch (const ETarvoError&) {
        return TLanguageChoice::lcSystem;
    }
}

QString SettingsFilePath() { return SettingsFilePath(QCoreApplication::applicationFilePath()); }

QString SettingsFilePath(const QString& executablePath) {
    const QFileInfo folder(QFileInfo(executablePath).absolutePath());
    if (folder.isDir() && folder.isWritable())
        return WithIniExtension(QFileInfo(executablePath).absoluteFilePath());

    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    const QString dir = configHome + QStringLiteral("/TarvoCharts");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/TarvoCharts.ini");
}
