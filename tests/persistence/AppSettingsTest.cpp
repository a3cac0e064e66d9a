#include "PersistenceTestUtil.h"

#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/IniEncoding.h"

#include <QDir>
#include <QFileInfo>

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

TEST(AppSettings, AFailedSaveSaysSo) {
    TTempFolder dir;
    const QString path = dir.Path("missing/s.ini");
    try {
        TAppSettings().Save(path);
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path);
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

} // namespace
