// The folder of recovery copies: private files, and the copies of editors that are running kept
// apart from those that editors no longer running left behind.
#include "PersistenceTestUtil.h"

#include "model/TarvoError.h"
#include "persistence/RecoveryFolder.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link would show its own mode and not its target's. A failed call gives 0, which
// matches none of the modes expected here.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Hidden and system entries are included so that a stray file can't go unnoticed; subfolders are
// left out.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The percent mark, line break, Cyrillic letters and milliseconds must all survive the side file.
// The process number 4242 is plain data here, not the id of a process the tests start.
const TRecoveryInfo Info{QStringLiteral("/дом/отчёт %1\nс переводом строки.dtx"),
                         QDateTime(QDate(2025, 3, 14), QTime(15, 9, 26, 535)), 4242};

// An editor in a process of its own that writes a copy and then waits, holding it, until it
// is killed, as an editor is.
class TOtherEditor {
public:
    // Returns once the child has reported its copy as written, so a test can look at the folder at
    // once. The pipe carries that signal.
    explicit TOtherEditor(const QString& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        FPid = ::fork();
        if (FPid == 0) {
            ::close(ready[0]);
            // Lives in the child's endless loop, so its destructor doesn't run and SIGKILL leaves
            // the files behind.
            TRecoveryCopy copy(folder);
            copy.Write("[Header]\r\nFileSign=TTarvoChart\r\n", Info);
            const char done = 1;
            ::write(ready[1], &done, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // Blocks until the child writes. The parent has closed its own write end, so a child that
        // dies early gives end of file and a failed expectation, not a hang.
        char done = 0;
        EXPECT_EQ(::read(ready[0], &done, 1), 1);
        ::close(ready[0]);
    }
    void Kill() {
        ::kill(FPid, SIGKILL);
        // Waiting for the end of the child matters: kill alone returns before the process is gone,
        // and the copy might still count as held.
        int status = 0;
        ::waitpid(FPid, &status, 0);
        FPid = -1;
    }
    ~TOtherEditor() {
        // The test for a positive id also covers a failed fork, since kill with -1 would signal
        // every process it may reach.
        if (FPid > 0)
            Kill();
    }

private:
    pid_t FPid = -1;
};

TEST(RecoveryFolder, IsTheUsersStateFolder) {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/state-of/user");
    EXPECT_EQ(RecoveryFolderPath(), QStringLiteral("/var/state-of/user/TarvoCharts/recovery"));
    // An empty or relative value is passed over in favour of .local/state in the home folder.
    for (const char* unusable : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", unusable);
        EXPECT_EQ(RecoveryFolderPath(),
                  QDir::homePath() + QStringLiteral("/.local/state/TarvoCharts/recovery"));
    }
    qputenv("XDG_STATE_HOME", saved);
}

TEST(RecoveryFolder, ACopyIsPrivateAndGoesWithItsEditor) {
    TTempFolder state;
    const QString folder = state.Path(QStringLiteral("TarvoCharts/recovery"));
    {
        TRecoveryCopy copy(folder);
        // Constructing the copy touches nothing on disk; the first Write creates both folder
        // levels.
        EXPECT_FALSE(QFileInfo::exists(folder));
        copy.Write("chart", Info);
        EXPECT_EQ(ModeOf(state.Path(QStringLiteral("TarvoCharts"))), 0700u);
        EXPECT_EQ(ModeOf(folder), 0700u);
        const QStringList files = Entries(folder);
        ASSERT_EQ(files.size(), 3);
        for (const QString& name : files)
            EXPECT_EQ(ModeOf(QDir(folder).filePath(name)), 0600u) << name.toStdString();
        EXPECT_EQ(ReadBytes(copy.ChartPath()), "chart");
        // The name starts with the id of the writing process, not with the one in Info.
        EXPECT_TRUE(QFileInfo(copy.ChartPath())
                        .fileName()
                        .startsWith(QString::number(::getpid()) + QLatin1Char('-')));
        copy.Remove();
        EXPECT_EQ(Entries(folder).size(), 1) << "the lock stays while the editor runs";
    }
    // The destructor at the end of the block takes the lock file away too.
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST(RecoveryFolder, NothingIsWrittenThroughALinkOrIntoSomeoneElsesFolder) {
    TTempFolder state;
    const QString elsewhere = state.Path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(state.Path(QStringLiteral("TarvoCharts"))));
    const QString folder = state.Path(QStringLiteral("TarvoCharts/recovery"));
    // The recovery folder itself is a link here, so Write must throw and leave the target folder
    // empty.
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    TRecoveryCopy copy(folder);
    EXPECT_THROW(copy.Write("chart", Info), ETarvoError);
    EXPECT_TRUE(Entries(elsewhere).isEmpty());
}

TEST(RecoveryFolder, TheCopyOfARunningEditorIsNeverOfferedAndAKilledOnesIs) {
    TTempFolder state;
    const QString folder = state.Path(QStringLiteral("recovery"));
    TOtherEditor other(folder);
    // LeftCopies offers nothing although the three files are there, because the child still holds
    // them.
    EXPECT_TRUE(LeftCopies(folder).empty());
    EXPECT_EQ(Entries(folder).size(), 3);

    other.Kill();
    auto copies = LeftCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(copies[0]->Info().has_value());
    EXPECT_EQ(copies[0]->Info()->Original, Info.Original);
    EXPECT_EQ(copies[0]->Info()->Time, Info.Time);
    // The number comes from the side file, so it is 4242 and not the child's real id.
    EXPECT_EQ(copies[0]->Info()->Process, 4242);
    EXPECT_EQ(ReadBytes(copies[0]->ChartPath()), "[Header]\r\nFileSign=TTarvoChart\r\n");
    // A second editor starting meanwhile is not offered what the first one holds.
    EXPECT_TRUE(LeftCopies(folder).empty());

    copies[0]->Remove();
    // Remove leaves the lock file; destroying the holder deletes it, which is why the folder is
    // checked after this.
    copies.clear();
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST(RecoveryFolder, ACopyWithADamagedSideFileIsOfferedAndRemainsAfterLater) {
    TTempFolder state;
    const QString folder = state.Path(QStringLiteral("recovery"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteBytes(QDir(folder).filePath(QStringLiteral("77-abcdef.dtx")), "chart");
    WriteBytes(QDir(folder).filePath(QStringLiteral("77-abcdef.info")), "\x01\x02 junk");
    // What is left of a copy that was never written goes, and files of other names stay.
    WriteBytes(QDir(folder).filePath(QStringLiteral("78-abcdef.info")), "[Recovery]\r\n");
    WriteBytes(QDir(folder).filePath(QStringLiteral("78-abcdef.lock")), "");
    WriteBytes(QDir(folder).filePath(QStringLiteral("notes.txt")), "mine");
    {
        // The block ends the hold on the copy without Remove, as when the user puts the decision
        // off.
        const auto copies = LeftCopies(folder);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_FALSE(copies[0]->Info().has_value());
        // Without a readable side file, the time falls back to the chart file's last change.
        EXPECT_EQ(copies[0]->Time(), QFileInfo(copies[0]->ChartPath()).lastModified());
    }
    // The 77 lock wasn't written by the test, so it comes from LeftCopies taking hold of the copy.
    // Both 78 files are gone for want of a chart.
    EXPECT_EQ(Entries(folder),
              (QStringList{"77-abcdef.dtx", "77-abcdef.info", "77-abcdef.lock", "notes.txt"}));
    EXPECT_EQ(LeftCopies(folder).size(), 1u);
}

} // namespace
