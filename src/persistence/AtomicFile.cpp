#include "persistence/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype MarkLength = sizeof(TemporaryMark) - 1;
constexpr qsizetype RandomLength = 6;
// The writer's process number and a dash, at most.
constexpr qsizetype WriterLength = 11;
// Longer links lead nowhere: the system gives up after as many.
constexpr int MaxLinkHops = 40;

bool IsAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The number of the process that made a temporary file, from its name; nothing when the name
// is not that of a temporary file: "." NAME TemporaryMark PROCESS "-" and six letters or digits.
std::optional<pid_t> TemporaryWriter(const QByteArray& name) {
    const qsizetype mark = name.lastIndexOf(TemporaryMark);
    const qsizetype dash = name.size() - RandomLength - 1;
    if (name.size() < 2 || name[0] != '.' || mark < 2 || dash <= mark + MarkLength ||
        name[dash] != '-')
        return std::nullopt;
    for (qsizetype i = dash + 1; i < name.size(); ++i)
        if (!IsAlphanumeric(name[i]))
            return std::nullopt;
    bool ok = false;
    const qlonglong writer = name.mid(mark + MarkLength, dash - mark - MarkLength).toLongLong(&ok);
    if (!ok || writer <= 0 || writer > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return pid_t(writer);
}

// Whether the process may still be writing: it runs (here; one of another user's answers that
// it may not be signalled).
bool IsRunning(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

// The temporary files this process is writing. A lock held by this process does not always
// keep its other threads out (on file systems where locks are per process), this list does.
class TWritingNow {
public:
    static TWritingNow& Instance() {
        static TWritingNow instance;
        return instance;
    }
    void Add(const QByteArray& path) {
        const std::lock_guard lock(FMutex);
        FPaths.insert(path);
    }
    void Remove(const QByteArray& path) {
        const std::lock_guard lock(FMutex);
        FPaths.erase(path);
    }
    bool Contains(const QByteArray& path) {
        const std::lock_guard lock(FMutex);
        return FPaths.count(path) != 0;
    }

private:
    std::mutex FMutex;
    std::set<QByteArray> FPaths;
};

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The file a path leads to through its symbolic links: the path itself when it is no link, the
// path a dangling link names; nothing when the links go round or cannot be read.
std::optional<QByteArray> FollowLinks(QByteArray path) {
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size()) {
            errno = length < 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        target.truncate(length);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// A file name may be 255 bytes long; the temporary's adds its marks to the target's name, which
// is cut short where needed, on a character boundary.
QByteArray TemporaryStem(const QByteArray& target) {
    constexpr qsizetype MaxName = 255;
    QByteArray name = NameOf(target);
    const qsizetype room = MaxName - 1 - MarkLength - WriterLength - RandomLength;
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return FolderOf(target) + "/." + name + TemporaryMark + QByteArray::number(::getpid()) + '-';
}

QByteArray RandomLetters() {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray letters(RandomLength, Qt::Uninitialized);
    for (char& c : letters)
        c = Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))];
    return letters;
}

// Removes the temporary files of earlier replaces in the folder that no one writes any more: its
// writer no longer runs (this process's own are those it is not writing now), and no one holds
// the lock a writer holds on its file until it has renamed it, on a file system that another
// machine writes too.
void RemoveStaleTemporaries(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const uid_t user = ::geteuid();
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const std::optional<pid_t> writer = TemporaryWriter(name);
        if (!writer)
            continue;
        const QByteArray path = folder + '/' + name;
        if (*writer == self ? TWritingNow::Instance().Contains(path) : IsRunning(*writer))
            continue;
        const int fd =
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool ours =
            ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == user || user == 0);
        if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat now {};
            if (::lstat(path.constData(), &now) == 0 && now.st_dev == st.st_dev &&
                now.st_ino == st.st_ino)
                ::unlink(path.constData());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// The temporary file until it has become the target: locked while it lives, closed and
// removed on every failure. It is created with the permissions the target is to have, so that
// no one else can read a private file's new contents while they are written: those of a new
// file under the umask, or owner-only until they are set to those of the file it replaces.
class TTemporaryFile {
public:
    TTemporaryFile(const QByteArray& target, bool replacing) {
        // The kernel applies the umask as it creates the file; reading the umask to work the
        // mode out would change it for every thread of the program for a moment.
        const mode_t mode = replacing ? 0600 : 0666;
        const QByteArray stem = TemporaryStem(target);
        for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
            FName = stem + RandomLetters();
            // Listed before it exists, so that no other thread's replace takes it for stale.
            TWritingNow::Instance().Add(FName);
            FFd = ::open(FName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (FFd < 0)
                TWritingNow::Instance().Remove(FName);
            if (FFd < 0 && errno != EEXIST)
                break;
        }
        if (FFd < 0)
            return;
        FCreated = true;
        // The lock goes with the file's description, which a second descriptor keeps open
        // from the checked close of the first one until the rename is done. Where the file
        // system has no locks, no replace removes the file before it is done either.
        if (::flock(FFd, LOCK_EX | LOCK_NB) == 0)
            FLockFd = ::fcntl(FFd, F_DUPFD_CLOEXEC, 0);
    }
    // The error of the step that failed outlives the clearing up.
    ~TTemporaryFile() {
        const int error = errno;
        if (FFd >= 0)
            ::close(FFd);
        if (FCreated && !FRenamed)
            ::unlink(FName.constData());
        if (FLockFd >= 0)
            ::close(FLockFd);
        if (FCreated)
            TWritingNow::Instance().Remove(FName);
        errno = error;
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    bool IsOpen() const { return FFd >= 0; }

    // Every byte or failure: write() may write only part of what it was given, for instance
    // at the end of the room on the disk.
    bool Write(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(FFd, data, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written == 0)
                errno = ENOSPC;
            if (written <= 0)
                return false;
            data += written;
            left -= written;
        }
        return true;
    }

    // Gives the file the owner and group of the one it replaces where the process may, the
    // group alone where only that is allowed; the mode after them, since a change of owner
    // drops the set-user and set-group bits.
    void TakeOwnerAndMode(const struct stat& replaced) {
        if ((replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid()) &&
            !SetOwner(replaced.st_uid, replaced.st_gid))
            SetOwner(uid_t(-1), replaced.st_gid);
        ::fchmod(FFd, replaced.st_mode & 07777);
    }

    bool Finish(const QByteArray& target) {
        if (::fsync(FFd) != 0)
            return false;
        const int fd = FFd;
        FFd = -1;
        if (::close(fd) != 0)
            return false;
        if (::rename(FName.constData(), target.constData()) != 0)
            return false;
        FRenamed = true;
        return true;
    }

private:
    bool SetOwner(uid_t owner, gid_t group) { return ::fchown(FFd, owner, group) == 0; }

    QByteArray FName;
    int FFd = -1;
    int FLockFd = -1;
    bool FCreated = false;
    bool FRenamed = false;
};

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool IsReplaceTemporary(const QString& name) {
    return TemporaryWriter(QFile::encodeName(name)).has_value();
}

bool ReplaceFileAtomically(const QString& fileName, const QByteArray& bytes, TLinkPolicy links,
                           TFileAccess access) {
    const QByteArray named = QFile::encodeName(fileName);
    if (named.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    std::optional<QByteArray> target = named;
    struct stat st {};
    bool exists = false;
    if (links == TLinkPolicy::lpRefuse) {
        exists = ::lstat(named.constData(), &st) == 0;
        if (exists && S_ISLNK(st.st_mode)) {
            errno = ELOOP;
            return false;
        }
    } else {
        target = FollowLinks(named);
        if (!target)
            return false;
        exists = ::stat(target->constData(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (exists && ::access(target->constData(), W_OK) != 0)
        return false;

    const QByteArray folder = FolderOf(*target);
    RemoveStaleTemporaries(folder);
    // A private file is made owner-only and stays so.
    const bool isPrivate = access == TFileAccess::faPrivate;
    TTemporaryFile temp(*target, exists || isPrivate);
    if (!temp.IsOpen() || !temp.Write(bytes))
        return false;
    if (exists && !isPrivate)
        temp.TakeOwnerAndMode(st);
    if (!temp.Finish(*target))
        return false;
    SyncFolder(folder);
    return true;
}
