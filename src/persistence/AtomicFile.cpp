#include "persistence/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file until it has become the target: closed and removed on every failure.
// It is created with the permissions the target is to have, so that no one else can read a
// private file's new contents while they are written: those of a new file under the umask, or
// owner-only until they are set to those of the file it replaces.
class TTemporaryFile {
public:
    TTemporaryFile(const QByteArray& target, bool replacing) {
        // The kernel applies the umask as it creates the file; reading the umask to work the
        // mode out would change it for every thread of the program for a moment.
        const mode_t mode = replacing ? 0600 : 0666;
        for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
            FName = target + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36).right(8);
            FFd = ::open(FName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (FFd < 0 && errno != EEXIST)
                break;
        }
        FCreated = FFd >= 0;
    }
    // The error of the step that failed outlives the clearing up.
    ~TTemporaryFile() {
        const int error = errno;
        if (FFd >= 0)
            ::close(FFd);
        if (FCreated && !FRenamed)
            ::unlink(FName.constData());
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

    // The mode is that of the file replaced, if any.
    bool Finish(std::optional<mode_t> mode, const QByteArray& target) {
        if (mode)
            ::fchmod(FFd, *mode);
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
    QByteArray FName;
    int FFd = -1;
    bool FCreated = false;
    bool FRenamed = false;
};

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool ReplaceFileAtomically(const QString& fileName, const QByteArray& bytes) {
    QString target = fileName;
    const QFileInfo info(fileName);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        target = info.canonicalFilePath();
    const QByteArray native = QFile::encodeName(target);
    if (native.isEmpty()) {
        errno = ENOENT;
        return false;
    }

    struct stat st {};
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (exists && ::access(native.constData(), W_OK) != 0)
        return false;

    TTemporaryFile temp(native, exists);
    if (!temp.IsOpen() || !temp.Write(bytes) ||
        !temp.Finish(exists ? std::optional<mode_t>(st.st_mode & 07777) : std::nullopt, native))
        return false;
    SyncFolder(target);
    return true;
}
