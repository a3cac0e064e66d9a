// Replacing files atomically from several threads at once, as the window saves its settings
// while an export is written on the pool.

#include "persistence/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {
// Sets the process's umask for the lifetime of the scope.
class TUmaskScope {
public:
    // umask returns the mask it replaces, so one call both sets the new mask and saves the old.
    // The mask belongs to the whole process and thus affects its other threads too.
    explicit TUmaskScope(mode_t mask) : FSaved(::umask(mask)) {}
    ~TUmaskScope() { ::umask(FSaved); }
    // A copy would restore the saved mask a second time, possibly while another scope is in force.
    TUmaskScope(const TUmaskScope&) = delete;
    TUmaskScope& operator=(const TUmaskScope&) = delete;

private:
    mode_t FSaved;
};

// stat follows links, so for a link this is the mode of its target. A failed call gives 0.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
} // namespace

TEST(AtomicFile, NewFilesFromManyThreadsGetTheUmasksModeAndLeaveTheUmaskAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Set before the threads start, since they share it. New files should then have 0666 without
    // the bits of 027, which is 0640.
    const TUmaskScope umask(027);
    constexpr int Threads = 4;
    constexpr int FilesEach = 150;
    std::vector<std::thread> writers;
    // Each thread counts in its own element, so no lock is needed; the totals are read only after
    // all have been joined.
    std::vector<int> failures(Threads, 0);
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&, t] {
            // Thread and file number together make each name unique, giving 4 × 150 = 600 files.
            for (int i = 0; i < FilesEach; ++i)
                if (!ReplaceFileAtomically(dir.filePath(QStringLiteral("%1-%2").arg(t).arg(i)),
                                           "contents"))
                    ++failures[size_t(t)];
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failures, std::vector<int>(Threads, 0));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(files.size(), Threads * FilesEach);
    for (const QString& name : files)
        EXPECT_EQ(ModeOf(dir.filePath(name)), 0640u) << name.toStdString();
    // The mask can be read only by setting it, so the same value is set again. A writer that
    // changed the mask for a moment to learn it could, racing with another, leave the wrong one
    // behind.
    EXPECT_EQ(::umask(027), 027u);
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndNoTemporaryFileStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("private.ini"));
    ASSERT_TRUE(ReplaceFileAtomically(path, "first"));
    // Sets a mode that a new file would not get under a usual umask, so finding it after the
    // second write shows it was taken from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(ReplaceFileAtomically(path, "second"));
    EXPECT_EQ(ModeOf(path), 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"private.ini"});
}

TEST(AtomicFile, APrivateFileIsTheOwnersAloneAndNeverWrittenThroughALink) {
    QTemporaryDir dir;
    // With no mask an ordinary new file would be open to everyone, so 0600 can only come from
    // faPrivate.
    const TUmaskScope umask(0);
    const QString path = dir.filePath(QStringLiteral("copy.dtx"));
    ASSERT_TRUE(
        ReplaceFileAtomically(path, "first", TLinkPolicy::lpRefuse, TFileAccess::faPrivate));
    EXPECT_EQ(ModeOf(path), 0600u);
    // A file someone opened up is made private again.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(
        ReplaceFileAtomically(path, "second", TLinkPolicy::lpRefuse, TFileAccess::faPrivate));
    // Unlike the default access in the test before, faPrivate does not carry over the mode of the
    // file it replaces.
    EXPECT_EQ(ModeOf(path), 0600u);

    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(ReplaceFileAtomically(elsewhere, "theirs"));
    // The second target does not exist: writing through that link would create it, which the check
    // after the loop would find.
    for (const QString& target : {elsewhere, dir.filePath(QStringLiteral("nowhere"))}) {
        const QString link = dir.filePath(QStringLiteral("link.dtx"));
        // Removes the link of the previous round, not its target; QFile::link would fail on a name
        // already taken.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        EXPECT_FALSE(
            ReplaceFileAtomically(link, "mine", TLinkPolicy::lpRefuse, TFileAccess::faPrivate));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    QFile file(elsewhere);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "theirs");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
    // QDir::System is needed to list the link, which by now points nowhere. The three entries are
    // copy.dtx, elsewhere and link.dtx.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 3);
}
