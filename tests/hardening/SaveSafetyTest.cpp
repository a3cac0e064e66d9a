// A save that cannot finish leaves the earlier file byte for byte, says so, and leaves no
// temporary file behind: into a folder that may not be written, onto a full file system, and in
// a process killed while it writes (whose temporary file the next save removes). A save keeps
// the owner, group and mode of the file it replaces, and writes through a symbolic link, or
// refuses to where the file is the program's own.
#include "HardeningSupport.h"

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/AtomicFile.h"
#include "persistence/ChartFile.h"
#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "render/Render.h"
#include "ui/main/qoxMruHandler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>

namespace {

// One kind of file the program writes, each over an earlier file of its kind.
struct TSaver {
    std::string Name;
    QString FileName;
    std::function<void(const QString& path)> Save;
    // Documents and pictures are written through a symbolic link; the settings and the
    // recent-files list are not.
    bool FollowsLinks = true;
};

void PrintTo(const TSaver& saver, std::ostream* os) { *os << saver.Name; }

// The document rendered once for every saver of a picture; each saver writes more than
// SmallLimit bytes.
TTarvoChart& Document() {
    static TTarvoChart* chart = [] {
        auto* c = new TTarvoChart;
        FillChart(*c, 200);
        return c;
    }();
    return *chart;
}

const TPicture& DocumentPicture() {
    static const TPicture picture = Render(Document(), false);
    return picture;
}

constexpr rlim_t SmallLimit = 4096;

std::vector<TSaver> Savers() {
    return {
        {"chart", QStringLiteral("chart.dtx"),
         [](const QString& path) { SaveToFile(Document(), path); }},
        {"settings", QStringLiteral("settings.ini"),
         [](const QString& path) {
             TAppSettings settings;
             settings.LastPath = QStringLiteral("/") + QString(8000, QLatin1Char('d')) + '/';
             settings.Save(path);
         },
         false},
        {"recent_files", QStringLiteral("recent.ini"),
         [](const QString& path) {
             TqoxMruHandler mru;
             for (int i = 0; i < 4; ++i)
                 mru.AddFile(QStringLiteral("/charts/%1/%2.dtx")
                                 .arg(QString(2000, QLatin1Char('f')))
                                 .arg(i));
             mru.SetIniSection(QStringLiteral("MRU"));
             mru.SetIniFileName(path);
             for (int i = 0; i < 4; ++i)
                 mru.AddFile(QStringLiteral("/charts/%1/%2.dtx")
                                 .arg(QString(2000, QLatin1Char('g')))
                                 .arg(i));
             // Saved here, where a failure is raised, and not again when the list goes.
             const auto once = qScopeGuard([&mru] { mru.SetIniSection(QString()); });
             mru.SaveToIni();
         },
         false},
        {"emf", QStringLiteral("picture.emf"),
         [](const QString& path) {
             SavePictureAsEmf(DocumentPicture(), path, Document().Width(), Document().Height());
         }},
        {"png", QStringLiteral("picture.png"),
         [](const QString& path) { SavePictureFile(DocumentPicture(), path, 24); }},
        {"svg", QStringLiteral("picture.svg"),
         [](const QString& path) { SavePictureFile(DocumentPicture(), path, 24); }},
        {"pdf", QStringLiteral("picture.pdf"),
         [](const QString& path) { SavePictureFile(DocumentPicture(), path, 24); }},
    };
}

const QByteArray Earlier = "earlier contents, which a failed save must keep\r\n";

class SaveSafety : public ::testing::TestWithParam<TSaver> {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Document();
        // Readable by the unprivileged user a read-only folder is tested as.
        ASSERT_TRUE(QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadOther |
                                                           QFile::ExeOther));
        ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("target")));
        FFolder = FDir.filePath(QStringLiteral("target"));
        FTarget = QDir(FFolder).filePath(GetParam().FileName);
        WriteBytes(FTarget, Earlier);
    }

    // The save fails with an error and the folder holds the earlier file and nothing else.
    void ExpectRefusedAndKept(const std::function<void()>& save) {
        EXPECT_THROW(save(), ETarvoError);
        EXPECT_EQ(ReadBytes(FTarget), Earlier);
        EXPECT_EQ(OtherEntries(FFolder, {GetParam().FileName}), QStringList());
    }

    QTemporaryDir FDir;
    QString FFolder;
    QString FTarget;
};

TEST_P(SaveSafety, SucceedsWhereNothingStopsIt) {
    GetParam().Save(FTarget);
    EXPECT_NE(ReadBytes(FTarget), Earlier);
    EXPECT_GT(ReadBytes(FTarget).size(), qsizetype(SmallLimit));
    EXPECT_EQ(OtherEntries(FFolder, {GetParam().FileName}), QStringList());
}

TEST_P(SaveSafety, AFolderThatMayNotBeWrittenKeepsTheEarlierFile) {
    if (!TReadOnlyFolder(FFolder).Active())
        GTEST_SKIP() << "writing cannot be refused here";
    ExpectRefusedAndKept([&] {
        TReadOnlyFolder readOnly(FFolder);
        GetParam().Save(FTarget);
    });
}

// A write beyond the process's file-size limit fails as one onto a full disk does: part of
// the bytes go out, then the write is refused.
TEST_P(SaveSafety, AWriteThatRunsOutOfRoomKeepsTheEarlierFile) {
    ExpectRefusedAndKept([&] {
        TFileSizeLimit limit(SmallLimit);
        ASSERT_TRUE(limit.Active());
        GetParam().Save(FTarget);
    });
}

// Exit statuses of the child that fills a small file system of its own.
constexpr int ChildPassed = 0;
constexpr int ChildNoMount = 77;
constexpr int ChildSaved = 1;
constexpr int ChildWrongError = 2;
constexpr int ChildChangedFile = 3;
constexpr int ChildLeftFiles = 4;
constexpr int ChildNotFull = 5;

int SaveOntoFullFileSystem(const TSaver& saver, const QString& folder, const QString& target) {
    const QByteArray native = QFile::encodeName(folder);
    // A mount namespace of the child's own: the file system goes with the child.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", native.constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        return ChildNoMount;
    QFile earlier(target);
    if (!earlier.open(QIODevice::WriteOnly) || earlier.write(Earlier) != Earlier.size())
        return ChildNotFull;
    earlier.close();
    const QByteArray filler = native + "/filler";
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT, 0644);
    const QByteArray block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    if (!full)
        return ChildNotFull;
    try {
        saver.Save(target);
        return ChildSaved;
    } catch (const ETarvoError&) {
    } catch (...) {
        return ChildWrongError;
    }
    QFile kept(target);
    if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != Earlier)
        return ChildChangedFile;
    const QStringList left = OtherEntries(folder, {QFileInfo(target).fileName(), "filler"});
    return left.isEmpty() ? ChildPassed : ChildLeftFiles;
}

TEST_P(SaveSafety, AFullFileSystemKeepsTheEarlierFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(SaveOntoFullFileSystem(GetParam(), FFolder, FTarget));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == ChildNoMount)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), ChildPassed)
        << "1 saved, 2 another error, 3 earlier file changed, 4 files left, 5 not full";
}

struct stat StatOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The temporary files of saves left in the folder.
QStringList Temporaries(const QString& folder) {
    QStringList names = OtherEntries(folder, {});
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& name) { return !IsReplaceTemporary(name); }),
                names.end());
    return names;
}

TEST_P(SaveSafety, KeepsTheModeOfTheFileItReplaces) {
    for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0600)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(FTarget).constData(), mode), 0);
        GetParam().Save(FTarget);
        EXPECT_EQ(StatOf(FTarget).st_mode & 07777, mode);
    }
}

// The super user saving over a user's file leaves it the user's.
TEST_P(SaveSafety, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super user can give the file to another user";
    const QByteArray target = QFile::encodeName(FTarget);
    ASSERT_EQ(::chown(target.constData(), TReadOnlyFolder::Nobody, TReadOnlyFolder::Nobody), 0);
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    GetParam().Save(FTarget);
    const struct stat st = StatOf(FTarget);
    EXPECT_NE(ReadBytes(FTarget), Earlier);
    EXPECT_EQ(st.st_uid, TReadOnlyFolder::Nobody);
    EXPECT_EQ(st.st_gid, TReadOnlyFolder::Nobody);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
}

// A user who may not give files away keeps the group, where it is one of the user's own, and the
// mode; the file becomes the user's. Shown as user "nobody" when the tests run as root.
TEST_P(SaveSafety, AUserWhoMayNotSetTheOwnerKeepsGroupAndMode) {
    const QByteArray folder = QFile::encodeName(FFolder);
    const QByteArray target = QFile::encodeName(FTarget);
    const bool root = ::geteuid() == 0;
    if (root) {
        // A shared folder and a group-writable file of the super user's in the group "nobody".
        ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
        ASSERT_EQ(::chown(target.constData(), 0, TReadOnlyFolder::Nobody), 0);
        ASSERT_EQ(::chmod(target.constData(), 0664), 0);
    } else {
        ASSERT_EQ(::chmod(target.constData(), 0664), 0);
    }
    const gid_t group = StatOf(FTarget).st_gid;
    const uid_t saver = root ? TReadOnlyFolder::Nobody : ::geteuid();
    {
        const auto back = qScopeGuard([root] {
            if (root && (::seteuid(0) != 0 || ::setegid(0) != 0))
                std::abort();
        });
        if (root) {
            ASSERT_TRUE(::setegid(TReadOnlyFolder::Nobody) == 0 &&
                        ::seteuid(TReadOnlyFolder::Nobody) == 0);
        }
        GetParam().Save(FTarget);
    }
    const struct stat st = StatOf(FTarget);
    EXPECT_NE(ReadBytes(FTarget), Earlier);
    EXPECT_EQ(st.st_uid, saver);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0664));
}

// A save to a link that leads nowhere creates the file the link names and keeps the link; a
// save to a live link replaces the file it leads to. The settings and the recent files refuse
// both and leave everything as it was.
TEST_P(SaveSafety, WritesThroughASymbolicLinkOrRefusesTo) {
    ASSERT_TRUE(QDir(FFolder).mkpath(QStringLiteral("real")));
    const QString link = QDir(FFolder).filePath(QStringLiteral("link-") + GetParam().FileName);
    const QString real = QDir(FFolder).filePath(QStringLiteral("real/") + GetParam().FileName);
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "live link" : "dangling link");
        QFile::remove(real);
        QFile::remove(link);
        if (live)
            WriteBytes(real, Earlier);
        ASSERT_TRUE(QFile::link(QStringLiteral("real/") + GetParam().FileName, link));
        if (GetParam().FollowsLinks) {
            GetParam().Save(link);
            EXPECT_TRUE(QFileInfo(real).isFile());
            EXPECT_NE(ReadBytes(real), Earlier);
        } else {
            EXPECT_THROW(GetParam().Save(link), ETarvoError);
            EXPECT_EQ(QFileInfo::exists(real), live);
            if (live) {
                EXPECT_EQ(ReadBytes(real), Earlier);
            }
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(Temporaries(FFolder) + Temporaries(QFileInfo(real).path()), QStringList());
    }
}

// A process killed while it writes leaves the earlier file whole; its temporary file, named as
// the saves name theirs, goes with the next save. The kill comes from the system: the write
// passes the process's file-size limit, whose signal ends it.
TEST_P(SaveSafety, AProcessKilledMidwayLeavesTheFileWholeAndTheNextSaveClearsUp) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit size{SmallLimit, SmallLimit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        try {
            GetParam().Save(FTarget);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(ReadBytes(FTarget), Earlier);
    const QStringList left = OtherEntries(FFolder, {GetParam().FileName});
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_TRUE(IsReplaceTemporary(left[0])) << left[0].toStdString();
    EXPECT_TRUE(left[0].startsWith(u'.' + GetParam().FileName)) << left[0].toStdString();

    GetParam().Save(FTarget);
    EXPECT_NE(ReadBytes(FTarget), Earlier);
    EXPECT_EQ(OtherEntries(FFolder, {GetParam().FileName}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EachFile, SaveSafety, ::testing::ValuesIn(Savers()),
                         [](const auto& info) { return info.param.Name; });

// A save removes the temporary files of its kind that no one writes any more: their writer has
// ended and no one holds their lock. A temporary file whose writer runs, one whose lock another
// process holds, names that only look alike and other files stay.
TEST(SaveSafetyTemporaries, ASaveRemovesStaleTemporariesAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

    // A process that runs and, once told, holds the lock of a file.
    int go[2];
    int ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    const QByteArray locked =
        QFile::encodeName(dir.filePath(QStringLiteral(".chart.dtx.tarvo-%1-locked").arg(ended)));
    if (holder == 0) {
        char start = 0;
        const int fd = ::read(go[0], &start, 1) == 1 ? ::open(locked.constData(), O_RDONLY) : -1;
        const char done = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        if (::write(ready[1], &done, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    const auto stop = qScopeGuard([holder] {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    });

    const auto named = [](const char* pattern, pid_t writer) {
        return QString::fromLatin1(pattern).arg(writer);
    };
    const QStringList stale = {named(".chart.dtx.tarvo-%1-a1B2c3", ended),
                               named(".other.png.tarvo-%1-zzzzzz", ended)};
    const QStringList kept = {named(".chart.dtx.tarvo-%1-held00", holder),
                              named(".chart.dtx.tarvo-%1-locked", ended),
                              named("chart.dtx.tarvo-%1-a1B2c3", ended),
                              QStringLiteral(".chart.dtx.tarvo-a1B2c3"),
                              named(".chart.dtx.tarvo-%1-a1B2", ended),
                              named(".chart.dtx.tarvo-%1-a1B2c!", ended),
                              QStringLiteral("notes.txt")};
    for (const QString& name : stale + kept)
        WriteBytes(dir.filePath(name), "part of an earlier save");
    for (const QString& name : stale + kept.mid(0, 2))
        EXPECT_TRUE(IsReplaceTemporary(name)) << name.toStdString();
    const char start = 1;
    ASSERT_EQ(::write(go[1], &start, 1), 1);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ASSERT_TRUE(done);

    TTarvoChart chart;
    FillChart(chart, 3);
    SaveToFile(chart, dir.filePath(QStringLiteral("chart.dtx")));
    QStringList expected = kept;
    expected << QStringLiteral("chart.dtx");
    expected.sort();
    EXPECT_EQ(OtherEntries(dir.path(), {}), expected);
}

// A process that saves one chart file over and over, alternately two documents, until killed;
// killed on every path out of the test.
class TSavingChild {
public:
    TSavingChild(const TTarvoChart& first, const TTarvoChart& second, const QString& target) {
        int started[2];
        if (::pipe(started) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            ::close(started[0]);
            const char ready = 1;
            if (::write(started[1], &ready, 1) != 1)
                ::_exit(2);
            for (bool odd = true;; odd = !odd) {
                try {
                    SaveToFile(odd ? second : first, target);
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        ::close(started[1]);
        char ready = 0;
        FStarted = FPid > 0 && ::read(started[0], &ready, 1) == 1;
        ::close(started[0]);
    }
    ~TSavingChild() { Kill(); }
    TSavingChild(const TSavingChild&) = delete;
    TSavingChild& operator=(const TSavingChild&) = delete;

    bool Started() const { return FStarted; }
    // Kills the child and says whether it was still saving, as it should be.
    bool Kill() {
        if (FPid <= 0)
            return false;
        ::kill(FPid, SIGKILL);
        int status = 0;
        const bool reaped = ::waitpid(FPid, &status, 0) == FPid;
        FPid = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t FPid = -1;
    bool FStarted = false;
};

TEST(SaveSafetyKill, AProcessKilledWhileSavingLeavesTheOldFileOrTheNewOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TTarvoChart first;
    TTarvoChart second;
    FillChart(first, 3000, 0);
    FillChart(second, 3000, 1);
    const QString target = dir.filePath(QStringLiteral("chart.dtx"));
    SaveToFile(second, target);
    const QByteArray secondBytes = ReadBytes(target);
    QElapsedTimer timer;
    timer.start();
    SaveToFile(first, target);
    const qint64 saveMs = std::max<qint64>(timer.elapsed(), 1);
    const QByteArray firstBytes = ReadBytes(target);
    ASSERT_NE(firstBytes, secondBytes);
    ASSERT_EQ(firstBytes.size(), secondBytes.size());

    // Half of the kills fall at any moment, half once the process writes a temporary file.
    // Whichever moment a kill hits, the file is one document or the other, at most the one
    // temporary file being written stays, and the next save removes it.
    constexpr int Rounds = 40;
    QRandomGenerator random(20261222);
    for (int round = 0; round < Rounds; ++round) {
        const QStringList before = OtherEntries(dir.path(), {QStringLiteral("chart.dtx")});
        TSavingChild child(first, second, target);
        ASSERT_TRUE(child.Started());
        if (round % 2 == 0) {
            ::usleep(useconds_t(random.bounded(int(3 * saveMs * 1000))));
        } else {
            QElapsedTimer waiting;
            waiting.start();
            while (OtherEntries(dir.path(), before + QStringList{QStringLiteral("chart.dtx")})
                       .isEmpty())
                ASSERT_LT(waiting.elapsed(), 60'000) << "no temporary file ever appeared";
            ::usleep(useconds_t(random.bounded(100)));
        }
        ASSERT_TRUE(child.Kill()) << "the saver ended by itself";

        const QByteArray now = ReadBytes(target);
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "round " << round << ": the file is neither document (" << now.size() << " bytes)";
        const QStringList left = OtherEntries(dir.path(), {QStringLiteral("chart.dtx")});
        ASSERT_LE(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
        for (const QString& name : left)
            EXPECT_TRUE(IsReplaceTemporary(name)) << name.toStdString();
    }
    SaveToFile(first, target);
    EXPECT_EQ(OtherEntries(dir.path(), {QStringLiteral("chart.dtx")}), QStringList());
}

} // namespace
