// The editor program itself, started as a user starts it on a desktop (Xvfb and openbox), with
// something that is not a regular file where its settings are kept: it starts, ends when its
// window is closed, says why the settings are not kept and leaves what stands there as it was.
// A missing settings file, as on a first start, is written when the window closes, which shows
// that it ended the way a user ends it.
#include "HardeningSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

struct TStart {
    int Status = -1;
    QString Title; // of the editor's window
    QString Err;
};

const QString Editor = QStringLiteral(TARVO_BINARY_DIR "/src/app/tarvocharts");
const QString Desktop = QStringLiteral(TARVO_TEST_DATA_DIR "/windows/on_desktop.sh");
const QString Script = QStringLiteral(TARVO_TEST_DATA_DIR "/hardening/start_and_quit.sh");

TStart StartAndQuit(const QString& configHome, const QStringList& arguments = {},
                    const QString& folder = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon-x11 hands strndup a name that is not NUL-terminated, which is sound with its
    // length but trips AddressSanitizer's strict string checks as Qt's xcb platform starts.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":strict_string_checks=0"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(Desktop, QStringList{Script, Editor} + arguments);
    TStart start;
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return start;
    }
    start.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    start.Title = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    start.Err = QString::fromUtf8(process.readAllStandardError());
    return start;
}

struct stat StatOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

class EditorStart : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "dbus-launch", "xprop", "xdotool"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        ASSERT_TRUE(QFileInfo(Editor).isExecutable()) << Editor.toStdString();
    }
};

TEST_F(EditorStart, StartsAndEndsWhateverStandsWhereItsSettingsAreKept) {
    struct TCase {
        const char* Name;
        // Makes the thing at the settings path; false when it cannot be made here.
        std::function<bool(const QByteArray& path, const QString& folder)> Make;
    };
    const TCase cases[] = {
        {"a pipe",
         [](const QByteArray& path, const QString&) { return ::mkfifo(path, 0600) == 0; }},
        {"a folder",
         [](const QByteArray& path, const QString&) { return ::mkdir(path, 0700) == 0; }},
        {"a link to another file",
         [](const QByteArray& path, const QString& folder) {
             WriteBytes(folder + "/victim.ini", "[Main]\r\nNumFormat=0.0\r\n");
             return ::symlink(QFile::encodeName(folder + "/victim.ini").constData(), path) == 0;
         }},
        {"a device",
         [](const QByteArray& path, const QString&) {
             return ::mknod(path, S_IFCHR | 0600, makedev(1, 3)) == 0;
         }},
    };
    QStringList notShown;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("TarvoCharts")));
        const QString settings = config.filePath(QStringLiteral("TarvoCharts/TarvoCharts.ini"));
        if (!c.Make(QFile::encodeName(settings), config.path())) {
            notShown << QLatin1String(c.Name);
            continue;
        }
        const struct stat before = StatOf(settings);
        const TStart start = StartAndQuit(config.path());
        EXPECT_EQ(start.Status, 0) << "124: did not start or end\n" << start.Err.toStdString();
        EXPECT_TRUE(start.Err.contains("Настройки не прочитаны и не будут сохранены: \"" +
                                       settings + "\" — не обычный файл"))
            << start.Err.toStdString();
        const struct stat after = StatOf(settings);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (QFileInfo::exists(config.filePath(QStringLiteral("victim.ini")))) {
            EXPECT_EQ(ReadBytes(config.filePath(QStringLiteral("victim.ini"))),
                      "[Main]\r\nNumFormat=0.0\r\n");
        }
    }

    QTemporaryDir first;
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(StartAndQuit(first.path()).Status, 0);
    EXPECT_TRUE(ReadBytes(first.filePath(QStringLiteral("TarvoCharts/TarvoCharts.ini")))
                    .startsWith("[Main]\r\n"));
    if (!notShown.isEmpty())
        GTEST_SKIP() << "cannot be made here: " << notShown.join(", ").toStdString();
}

// After "--" the argument is the chart to open, even one named like an option of Qt, which takes
// its own options from anywhere on the command line.
TEST_F(EditorStart, OpensAChartNamedLikeAnOptionAfterTheDoubleDash) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chart = QStringLiteral(TARVO_TEST_DATA_DIR "/hardening/corpus/ok-new-chart.dtx");
    for (const char* name : {"-x.dtx", "-reverse", "-platform"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::copy(chart, folder.filePath(QLatin1String(name))));
        const TStart start =
            StartAndQuit(folder.filePath(QStringLiteral("config")),
                         {QStringLiteral("--"), QLatin1String(name)}, folder.path());
        EXPECT_EQ(start.Status, 0) << "124: did not start or end\n" << start.Err.toStdString();
        EXPECT_EQ(start.Title, QStringLiteral("TarvoCharts - ") + QLatin1String(name));
    }
}

} // namespace
