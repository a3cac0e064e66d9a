#include "PersistenceTestUtil.h"

#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/IniEncoding.h"
#include "persistence/qoxMruList.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString DesignedSkin = "TheFrog (внутренний)";

// Sets an environment variable for its lifetime.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const QByteArray& value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name)) {
        qputenv(name, value);
    }
    ~TScopedEnv() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

TEST(AppSettings, WithoutAFileEverySettingHasItsDefault) {
    TTempFolder dir;
    TAppSettings settings;
    settings.LastPath = "/somewhere/";
    settings.SkinActive = false;
    settings.Load(dir.Path("none.ini"), DesignedSkin);
    EXPECT_EQ(settings.LastPath, "");
    EXPECT_EQ(settings.NumFormat, "#,##0.#########");
    EXPECT_EQ(settings.GrowthFormat, "+0.#%;-0.#%");
    EXPECT_EQ(settings.SkinName, DesignedSkin);
    EXPECT_TRUE(settings.SkinActive);
}

TEST(AppSettings, ReadsTheKeysOfMainAndTakesEmptyValuesAsEmpty) {
    TTempFolder dir;
    const QString path = dir.Path("s.ini");
    WriteBytes(path, EncodeIniText("[Main]\r\nLastPath=C:\\Charts\\\r\nNumFormat=\r\n"
                                   "GrowthFormat=0%\r\nSkinName=\r\nSkinActive=0\r\n"
                                   "[MRU]\r\nCount=9\r\n"));
    TAppSettings settings;
    settings.Load(path, DesignedSkin);
    EXPECT_EQ(settings.LastPath, "C:\\Charts\\");
    EXPECT_EQ(settings.NumFormat, "");
    EXPECT_EQ(settings.GrowthFormat, "0%");
    EXPECT_EQ(settings.SkinName, "");
    EXPECT_FALSE(settings.SkinActive);

    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), EncodeIniText("[Main]\r\nLastPath=C:\\Charts\\\r\nNumFormat=\r\n"
                                             "GrowthFormat=0%\r\nSkinName=\r\nSkinActive=0\r\n"
                                             "[MRU]\r\nCount=9\r\n"));
}

TEST(AppSettings, SaveReplacesItsKeysWhereTheyStandAndKeepsTheRestOfTheFile) {
    TTempFolder dir;
    const QString path = dir.Path("s.ini");
    WriteBytes(path, "[MRU]\r\nCount=9\r\nFile1=/a.dtx\r\n[main]\r\nSkinActive=1\r\nOther=x\r\n"
                     "numformat=0\r\n[Extra]\r\nK=v\r\n");
    TAppSettings settings;
    settings.LastPath = "/home/user/Charts/";
    settings.SkinName = "Тёмная";
    settings.SkinActive = false;
    settings.Save(path);
    EXPECT_EQ(
        ReadBytes(path),
        EncodeIniText("[MRU]\r\nCount=9\r\nFile1=/a.dtx\r\n[main]\r\nSkinActive=0\r\n"
                      "Other=x\r\nnumformat=#,##0.#########\r\nLastPath=/home/user/Charts/\r\n"
                      "GrowthFormat=+0.#%;-0.#%\r\nSkinName=Тёмная\r\n[Extra]\r\nK=v\r\n"));
}

TEST(AppSettings, ANewFileHoldsTheFiveKeysInOrder) {
    TTempFolder dir;
    const QString path = dir.Path("new.ini");
    TAppSettings settings;
    settings.LastPath = "C:\\Charts\\";
    settings.SkinName = DesignedSkin;
    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), EncodeIniText("[Main]\r\nLastPath=C:\\Charts\\\r\n"
                                             "NumFormat=#,##0.#########\r\n"
                                             "GrowthFormat=+0.#%;-0.#%\r\n"
                                             "SkinName=TheFrog (внутренний)\r\nSkinActive=1\r\n"));
}

TEST(AppSettings, TheLanguageIsWrittenOnlyOnceChosen) {
    TTempFolder dir;
    const QString path = dir.Path("s.ini");
    const QByteArray before = EncodeIniText("[Main]\r\nLastPath=\r\nNumFormat=0\r\n"
                                            "GrowthFormat=0%\r\nSkinName=A\r\nSkinActive=1\r\n"
                                            "[MRU]\r\nCount=9\r\n");
    WriteBytes(path, before);
    TAppSettings settings;
    settings.Load(path, DesignedSkin);
    EXPECT_EQ(settings.Language, TLanguageChoice::lcSystem);
    EXPECT_EQ(ReadLanguageChoice(path), TLanguageChoice::lcSystem);
    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), before);

    settings.Language = TLanguageChoice::lcEnglish;
    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), EncodeIniText("[Main]\r\nLastPath=\r\nNumFormat=0\r\n"
                                             "GrowthFormat=0%\r\nSkinName=A\r\nSkinActive=1\r\n"
                                             "Language=en\r\n[MRU]\r\nCount=9\r\n"));
    EXPECT_EQ(ReadLanguageChoice(path), TLanguageChoice::lcEnglish);
    TAppSettings again;
    again.Load(path, DesignedSkin);
    EXPECT_EQ(again.Language, TLanguageChoice::lcEnglish);

    // Back to the desktop's language: the key stays and says so.
    again.Language = TLanguageChoice::lcSystem;
    again.Save(path);
    EXPECT_EQ(ReadLanguageChoice(path), TLanguageChoice::lcSystem);
    EXPECT_TRUE(ReadBytes(path).contains("Language=system\r\n"));
}

TEST(AppSettings, AnUnreadableFileGivesTheDesktopsLanguageAtStart) {
    TTempFolder dir;
    EXPECT_EQ(ReadLanguageChoice(dir.Path("none.ini")), TLanguageChoice::lcSystem);
    // A folder in place of the file cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(dir.Path("folder.ini")));
    EXPECT_EQ(ReadLanguageChoice(dir.Path("folder.ini")), TLanguageChoice::lcSystem);
}

TEST(AppSettings, AFailedSaveSaysSo) {
    TTempFolder dir;
    const QString path = dir.Path("missing/s.ini");
    try {
        TAppSettings().Save(path);
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(),
                  "Не удалось записать файл «" + path + "»: Нет такого файла или каталога");
    }
}

TEST(AppSettings, TheFileLiesBesideTheExecutableWhenThatFolderCanBeWritten) {
    TTempFolder dir;
    EXPECT_EQ(SettingsFilePath(dir.Path("tarvocharts")), dir.Path("tarvocharts.ini"));
    EXPECT_EQ(SettingsFilePath(dir.Path("TarvoCharts.exe")), dir.Path("TarvoCharts.ini"));
    ASSERT_TRUE(QDir().mkpath(dir.Path("v1.2")));
    EXPECT_EQ(SettingsFilePath(dir.Path("v1.2/tarvo")), dir.Path("v1.2/tarvo.ini"));
}

TEST(AppSettings, OtherwiseTheFileLiesInTheUsersConfigurationFolder) {
    TTempFolder dir;
    const QString exe = dir.Path("no such folder/tarvocharts");
    {
        TScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.Path("config")));
        EXPECT_EQ(SettingsFilePath(exe), dir.Path("config/TarvoCharts/TarvoCharts.ini"));
        EXPECT_TRUE(QFileInfo(dir.Path("config/TarvoCharts")).isDir());
    }
    TScopedEnv home("HOME", QFile::encodeName(dir.Path("home")));
    TScopedEnv config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(SettingsFilePath(exe), dir.Path("home/.config/TarvoCharts/TarvoCharts.ini"));
}

// Another user may plant a link where the settings are kept: it is neither read nor written
// through, by the settings and by the recent-files list alike.
TEST(AppSettings, NeitherTheSettingsNorTheRecentFilesFollowALink) {
    struct TCase {
        const char* Name;
        std::function<void(const QString& path)> Save;
        std::function<QString(const QString& path)> Load;
    };
    const TCase cases[] = {
        {"settings", [](const QString& path) { TAppSettings().Save(path); },
         [](const QString& path) {
             TAppSettings settings;
             settings.Load(path, DesignedSkin);
             return settings.NumFormat;
         }},
        {"recent files",
         [](const QString& path) {
             TqoxMruList mru;
             mru.AddFile(QStringLiteral("/charts/a.dtx"));
             mru.SaveToIni(path, QStringLiteral("MRU"));
         },
         [](const QString& path) {
             TqoxMruList mru;
             mru.LoadFromIni(path, QStringLiteral("MRU"));
             return QString::number(mru.Count());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder dir;
        const QByteArray victim = "[Main]\r\nNumFormat=0.0\r\n[MRU]\r\nCount=7\r\n";
        WriteBytes(dir.Path("victim.ini"), victim);
        const QString link = dir.Path("TarvoCharts.ini");
        ASSERT_TRUE(QFile::link(dir.Path("victim.ini"), link));
        EXPECT_NE(c.Load(link), c.Load(dir.Path("victim.ini"))) << "read through the link";
        EXPECT_THROW(c.Save(link), ETarvoError);
        EXPECT_EQ(ReadBytes(dir.Path("victim.ini")), victim);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

} // namespace
