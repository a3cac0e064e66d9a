/*
 * Follows the settings from the choice of their INI file through loading to saving it again.
 * SettingsFilePath picks the path, creating the configuration folder or carrying over an earlier
 * file on the way, and Load and Save then work on whatever path they are given. Files are mostly
 * compared byte for byte, so key order, line ends and encoding are fixed here as well. Cases that
 * need a file or folder of another owner run only as the super user.
 */
#include "PersistenceTestUtil.h"

#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/IniEncoding.h"
#include "persistence/qoxMruList.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The Cyrillic part also puts the text encoding to the test whenever this name is saved.
const QString DesignedSkin = "TheFrog (внутренний)";

// Sets an environment variable for its lifetime.
class TScopedEnv {
public:
    // The old state is read in the initialiser list, before qputenv overwrites it. FHad is needed
    // because qgetenv returns an empty array both for an unset variable and for an empty one.
    TScopedEnv(const char* name, const QByteArray& value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was absent is removed again, not left behind empty.
    ~TScopedEnv() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

TEST(AppSettings, WithoutAFileEverySettingHasItsDefault) {
    TTempFolder dir;
    TAppSettings settings;
    // These two start away from their defaults, so Load has to reset them even when there is no
    // file to read.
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
    // A key with nothing after the equals sign is not a missing key: NumFormat and SkinName must
    // come back empty, not as the default format and the designed skin.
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

    // Saving unchanged settings gives the same bytes, including the [MRU] section, which belongs
    // to the recent-files list.
    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), EncodeIniText("[Main]\r\nLastPath=C:\\Charts\\\r\nNumFormat=\r\n"
                                             "GrowthFormat=0%\r\nSkinName=\r\nSkinActive=0\r\n"
                                             "[MRU]\r\nCount=9\r\n"));
}

TEST(AppSettings, SaveReplacesItsKeysWhereTheyStandAndKeepsTheRestOfTheFile) {
    TTempFolder dir;
    const QString path = dir.Path("s.ini");
    // Section and key names match whatever their case, and [main] and numformat keep their
    // spelling. SkinActive and numformat change where they stand; the three keys not found are
    // added at the end of the section, before [Extra].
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
    // Language is left alone here, which is why no sixth key appears.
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
    // The file has no Language key, so the choice is lcSystem, and saving that choice must not add
    // the key.
    settings.Load(path, DesignedSkin);
    EXPECT_EQ(settings.Language, TLanguageChoice::lcSystem);
    EXPECT_EQ(ReadLanguageChoice(path), TLanguageChoice::lcSystem);
    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), before);

    // The new key goes to the end of [Main], not to the end of the file, where it would fall under
    // [MRU].
    settings.Language = TLanguageChoice::lcEnglish;
    settings.Save(path);
    EXPECT_EQ(ReadBytes(path), EncodeIniText("[Main]\r\nLastPath=\r\nNumFormat=0\r\n"
                                             "GrowthFormat=0%\r\nSkinName=A\r\nSkinActive=1\r\n"
                                             "Language=en\r\n[MRU]\r\nCount=9\r\n"));
    EXPECT_EQ(ReadLanguageChoice(path), TLanguageChoice::lcEnglish);
    // A fresh object shows that the choice comes from the file and not from memory.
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
    // A thrown error would fail the test, so both a missing and an unreadable file have to end
    // quietly in lcSystem.
    EXPECT_EQ(ReadLanguageChoice(dir.Path("none.ini")), TLanguageChoice::lcSystem);
    // A folder in place of the file cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(dir.Path("folder.ini")));
    EXPECT_EQ(ReadLanguageChoice(dir.Path("folder.ini")), TLanguageChoice::lcSystem);
}

TEST(AppSettings, AFailedSaveSaysSo) {
    TTempFolder dir;
    // Save does not create the parent folder. Its absence makes the write fail even for the super
    // user, whom a read-only folder would not stop.
    const QString path = dir.Path("missing/s.ini");
    try {
        TAppSettings().Save(path);
        // Reached only if Save returns normally; FAIL then leaves the test, so the handler below
        // is not run.
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(),
                  "Не удалось записать файл «" + path + "»: Нет такого файла или каталога");
    }
}

// A folder for the case with exactly the given mode.
void MakeFolder(const QString& path, mode_t mode) {
    // The mode is set by chmod because mkpath creates folders under the umask. For a folder that
    // exists mkpath succeeds without change, so a second call just changes the mode.
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// lstat describes a link itself, not its target. A path that cannot be examined gives 0, which no
// expected mode equals.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SettingsFile, LiesInTheUsersConfigurationFolderUnlessAPortableInstallAsksForIt) {
    struct TCase {
        const char* Name;
        bool Marker;
        mode_t FolderMode;
        bool Beside;
    };
    // The marker file alone is not enough: the folder must also be writable by its owner only.
    // Modes 0775 and 0777 therefore lead back to the configuration folder.
    const TCase cases[] = {
        {"an install without the marker", false, 0755, false},
        {"a portable install", true, 0755, true},
        {"a portable install its group may write", true, 0775, false},
        {"a portable install anyone may write", true, 0777, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder dir;
        const QString bin = dir.Path("bin");
        // The folder starts as 0755 so that the marker can be written, and gets the mode of the
        // case afterwards.
        MakeFolder(bin, 0755);
        if (c.Marker)
            WriteBytes(bin + "/TarvoCharts.portable", "");
        MakeFolder(bin, c.FolderMode);
        // Keeps the test out of the real configuration folder of whoever runs it.
        TScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.Path("config")));
        EXPECT_EQ(SettingsFilePath(bin + "/tarvocharts"),
                  c.Beside ? bin + "/tarvocharts.ini"
                           : dir.Path("config/TarvoCharts/TarvoCharts.ini"));
    }
}

TEST(SettingsFile, APortableInstallIsNamedAfterItsExecutable) {
    TTempFolder dir;
    MakeFolder(dir.Path("v1.2"), 0755);
    WriteBytes(dir.Path("v1.2/TarvoCharts.portable"), "");
    // The dot in the folder's name matters: cutting the whole path at its last dot would give
    // v1.ini. Only the file name may lose its suffix, as TarvoCharts.exe does in the next line.
    EXPECT_EQ(SettingsFilePath(dir.Path("v1.2/tarvo")), dir.Path("v1.2/tarvo.ini"));
    EXPECT_EQ(SettingsFilePath(dir.Path("v1.2/TarvoCharts.exe")), dir.Path("v1.2/TarvoCharts.ini"));
}

TEST(SettingsFile, APortableInstallInAnotherUsersFolderIsNotTaken) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super user can give the folder to another user";
    TTempFolder dir;
    const QString bin = dir.Path("bin");
    MakeFolder(bin, 0755);
    WriteBytes(bin + "/TarvoCharts.portable", "");
    // Ownership is the only thing wrong here: the marker exists and mode 0755 would otherwise be
    // accepted. The folder is given away last, once its contents are in place.
    ASSERT_EQ(::chown(QFile::encodeName(bin).constData(), 65534, 65534), 0);
    TScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.Path("config")));
    EXPECT_EQ(SettingsFilePath(bin + "/tarvocharts"),
              dir.Path("config/TarvoCharts/TarvoCharts.ini"));
}

TEST(SettingsFile, TheConfigurationFolderIsTheUsersAlone) {
    TTempFolder dir;
    // With no folder around the executable, neither a marker nor an earlier settings file can
    // influence the result.
    const QString exe = dir.Path("no such folder/tarvocharts");
    {
        // The block ends this override before HOME is tested. SettingsFilePath creates the folder
        // itself, as the mode check after it shows.
        TScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.Path("config")));
        EXPECT_EQ(SettingsFilePath(exe), dir.Path("config/TarvoCharts/TarvoCharts.ini"));
        EXPECT_EQ(ModeOf(dir.Path("config/TarvoCharts")), mode_t(0700));
    }
    TScopedEnv home("HOME", QFile::encodeName(dir.Path("home")));
    // An empty value and a relative path both count as not set, so the path falls back to .config
    // under HOME.
    for (const QByteArray& unusable : {QByteArray(), QByteArray("relative/config")}) {
        TScopedEnv config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(SettingsFilePath(exe), dir.Path("home/.config/TarvoCharts/TarvoCharts.ini"));
    }
}

TEST(SettingsFile, SettingsBesideTheExecutableAreCarriedOverOnce) {
    TTempFolder dir;
    MakeFolder(dir.Path("bin"), 0755);
    const QByteArray earlier = "[Main]\r\nNumFormat=0.0\r\n[MRU]\r\nCount=5\r\nFile1=/a.dtx\r\n";
    WriteBytes(dir.Path("bin/tarvocharts.ini"), earlier);
    TScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.Path("config")));
    // There is no marker, so this call returns the configuration path and copies the earlier file
    // there as it stands, recent files included.
    const QString settings = SettingsFilePath(dir.Path("bin/tarvocharts"));
    EXPECT_EQ(ReadBytes(settings), earlier);
    EXPECT_EQ(ReadBytes(dir.Path("bin/tarvocharts.ini")), earlier) << "the old file stays";

    // The old file now differs, so a second copy would show. Once the new file exists it wins;
    // otherwise each start would undo the settings saved since.
    WriteBytes(dir.Path("bin/tarvocharts.ini"), "[Main]\r\nNumFormat=changed\r\n");
    EXPECT_EQ(SettingsFilePath(dir.Path("bin/tarvocharts")), settings);
    EXPECT_EQ(ReadBytes(settings), earlier) << "carried over once only";
}

TEST(SettingsFile, OnlyARegularFileOfTheUsersOwnIsCarriedOver) {
    struct TCase {
        const char* Name;
        std::function<void(const QString& earlier, const QString& elsewhere)> Make;
        bool NeedsRoot;
    };
    const TCase cases[] = {
        {"a link to a file",
         [](const QString& earlier, const QString& elsewhere) {
             // The link is created at the second path and points to the first, so the earlier
             // file's place holds a link to a readable INI file.
             ASSERT_TRUE(QFile::link(elsewhere, earlier));
         },
         false},
        {"a file of another user",
         [](const QString& earlier, const QString& elsewhere) {
             ASSERT_TRUE(QFile::copy(elsewhere, earlier));
             // The copy has ordinary contents and is a regular file, which leaves its owner as the
             // only reason to refuse it.
             ASSERT_EQ(::chown(QFile::encodeName(earlier).constData(), 65534, 65534), 0);
         },
         true},
    };
    bool shownAll = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsRoot && ::geteuid() != 0) {
            // Only this case is passed over; the others still run, and the test as a whole is
            // reported as skipped at the end.
            shownAll = false;
            continue;
        }
        TTempFolder dir;
        MakeFolder(dir.Path("bin"), 0755);
        WriteBytes(dir.Path("other.ini"), "[Main]\r\nNumFormat=0.0\r\n");
        c.Make(dir.Path("bin/tarvocharts.ini"), dir.Path("other.ini"));
        TScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.Path("config")));
        // The path is still returned, but no file may have been created there.
        EXPECT_FALSE(QFileInfo::exists(SettingsFilePath(dir.Path("bin/tarvocharts"))));
    }
    if (!shownAll)
        GTEST_SKIP() << "only the super user can give a file to another user";
}

TEST(SettingsFile, WhatIsNotARegularFileInItsPlaceIsReported) {
    TTempFolder dir;
    WriteBytes(dir.Path("file.ini"), "[Main]\r\n");
    ASSERT_TRUE(QDir().mkpath(dir.Path("folder.ini")));
    // Opening a FIFO for reading normally waits for a writer, so a check that simply opened the
    // path could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.Path("fifo.ini")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.Path("file.ini"), dir.Path("link.ini")));
    // The target does not exist, so a check that follows links would take this for a missing file,
    // which is no problem. The link itself has to be noticed.
    ASSERT_TRUE(QFile::link(dir.Path("none.ini"), dir.Path("dangling.ini")));
    EXPECT_EQ(SettingsFileProblem(dir.Path("none.ini")), "");
    EXPECT_EQ(SettingsFileProblem(dir.Path("file.ini")), "");
    for (const QString& path : {dir.Path("folder.ini"), dir.Path("fifo.ini"), dir.Path("link.ini"),
                                dir.Path("dangling.ini"), QStringLiteral("/dev/null")})
        EXPECT_EQ(SettingsFileProblem(path),
                  "Настройки не прочитаны и не будут сохранены: \"" + path + "\" — не обычный файл")
            << path.toStdString();
}

// Another user may plant a link where the settings are kept: it is neither read nor written
// through, by the settings and by the recent-files list alike.
TEST(AppSettings, NeitherTheSettingsNorTheRecentFilesFollowALink) {
    // Gives both classes the same two operations, so one loop can test them; Load returns a single
    // value read from the file, as text.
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
             // Gives the list an entry to save.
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
        // Reading the target directly gives the value that must not appear: the settings find 0.0
        // there, so through the link they must report something else.
        EXPECT_NE(c.Load(link), c.Load(dir.Path("victim.ini"))) << "read through the link";
        // Save has to fail outright. Replacing the link by a regular file would also spare the
        // target, but the last check requires the link to be still there.
        EXPECT_THROW(c.Save(link), ETarvoError);
        EXPECT_EQ(ReadBytes(dir.Path("victim.ini")), victim);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

} // namespace

namespace {

TEST(AppSettings, TheRecoveryIntervalIsReadButNeverWritten) {
    TTempFolder dir;
    const QString path = dir.Path("s.ini");
    // Values below 1 are raised to 1, so 0 and -5 both give one second. A value that is not a
    // number counts like a missing key and gives 60.
    const struct {
        const char* Line;
        int Seconds;
    } cases[] = {{"", 60},
                 {"RecoveryInterval=1\r\n", 1},
                 {"RecoveryInterval=300\r\n", 300},
                 {"RecoveryInterval=0\r\n", 1},
                 {"RecoveryInterval=-5\r\n", 1},
                 {"RecoveryInterval=often\r\n", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const QByteArray bytes = QByteArray("[Main]\r\n") + c.Line;
        WriteBytes(path, bytes);
        TAppSettings settings;
        settings.Load(path, DesignedSkin);
        EXPECT_EQ(settings.RecoveryInterval, c.Seconds);
        // No case uses 7, so finding it in the file would prove that Save wrote the field.
        settings.RecoveryInterval = 7;
        settings.Save(path);
        const QByteArray saved = ReadBytes(path);
        // A line already in the file stays through the save, and a file without one does not gain
        // it.
        EXPECT_EQ(saved.contains("RecoveryInterval"), QByteArray(c.Line).contains("Recovery"));
        EXPECT_FALSE(saved.contains("RecoveryInterval=7"));
    }
}

} // namespace
