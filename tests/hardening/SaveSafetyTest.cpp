// A save that cannot finish leaves the earlier file byte for byte, says so, and leaves no
// temporary file behind: into a folder that may not be written, onto a full file system, and in
// a process killed while it writes.
#include "HardeningSupport.h"

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/ChartFile.h"
#include "ui/main/qoxMruHandler.h"
#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "render/Render.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

namespace {

// One kind of file the program writes, each over an earlier file of its kind.
struct TSaver {
    std::string Name;
    QString FileName;
    std::function<void(const QString& path)> Save;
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
         }},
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
         }},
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

INSTANTIATE_TEST_SUITE_P(EachFile, SaveSafety, ::testing::ValuesIn(Savers()),
                         [](const auto& info) { return info.param.Name; });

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

    // Half of the kills fall at any moment, half while a temporary file is being written.
    constexpr int Rounds = 40;
    int caughtWriting = 0;
    int sawSecond = 0;
    QRandomGenerator random(20261222);
    for (int round = 0; round < Rounds; ++round) {
        TSavingChild child(first, second, target);
        ASSERT_TRUE(child.Started());
        if (round % 2 == 0) {
            ::usleep(useconds_t(random.bounded(int(3 * saveMs * 1000))));
        } else {
            QElapsedTimer waiting;
            waiting.start();
            while (OtherEntries(dir.path(), {QStringLiteral("chart.dtx")}).isEmpty())
                ASSERT_LT(waiting.elapsed(), 30'000) << "no temporary file ever appeared";
            ::usleep(useconds_t(random.bounded(100)));
        }
        ASSERT_TRUE(child.Kill()) << "the saver ended by itself";

        const QByteArray now = ReadBytes(target);
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "round " << round << ": the file is neither document (" << now.size() << " bytes)";
        sawSecond += now == secondBytes;
        // The one temporary being written when the process died may stay; it is not the
        // document and is never read. Nothing else may be left.
        const QStringList left = OtherEntries(dir.path(), {QStringLiteral("chart.dtx")});
        ASSERT_LE(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
        for (const QString& name : left) {
            EXPECT_TRUE(name.startsWith(QLatin1String("chart.dtx."))) << name.toStdString();
            QFile::remove(dir.filePath(name));
            ++caughtWriting;
        }
    }
    // The kills fell into writes and between them, and the saves went on replacing the file.
    EXPECT_GT(caughtWriting, Rounds / 4);
    EXPECT_GT(sawSecond, 0);
    EXPECT_LT(sawSecond, Rounds);
    std::printf("%d kills: %d while a temporary file was open, %d left the second document "
                "(one save takes %lld ms)\n",
                Rounds, caughtWriting, sawSecond, static_cast<long long>(saveMs));
}

} // namespace
