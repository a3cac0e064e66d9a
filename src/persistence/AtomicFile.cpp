#include "persistence/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file until it has become the target: closed and removed on every failure.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const QByteArray& target) : FName(target + ".XXXXXX") {
        FFd = ::mkostemp(FName.data(), O_CLOEXEC);
        FCreated = FFd >= 0;
    }
    ~TTemporaryFile() {
        if (FFd >= 0)
            ::close(FFd);
        if (FCreated && !FRenamed)
            ::unlink(FName.constData());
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
            if (written <= 0)
                return false;
            data += written;
            left -= written;
        }
        return true;
    }

    bool Finish(mode_t mode, const QByteArray& target) {
        ::fchmod(FFd, mode);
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

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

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
    if (native.isEmpty())
        return false;

    struct stat st {};
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || ::access(native.constData(), W_OK) != 0))
        return false;

    TTemporaryFile temp(native);
    if (!temp.IsOpen() || !temp.Write(bytes) ||
        !temp.Finish(exists ? st.st_mode & 07777 : NewFileMode(), native))
        return false;
    SyncFolder(target);
    return true;
}
