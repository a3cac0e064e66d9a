/*
 * Reads a whole file into memory up to a given limit and returns a status instead of throwing. The
 * path is opened first, and type and size are taken from the open descriptor, so the checks and
 * the reads concern the same file even if the path is replaced meanwhile.
 */
#include "persistence/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes errno as it stands, so it must directly follow the failed system call.
TFileBytes Unreadable() { return {TFileBytes::TStatus::fsUnreadable, {}, errno}; }

} // namespace

TFileBytes ReadRegularFile(const QString& path, qint64 maxSize, TLinkPolicy links) {
    using TStatus = TFileBytes::TStatus;
    const QByteArray native = QFile::encodeName(path);
    const int noFollow = links == TLinkPolicy::lpRefuse ? O_NOFOLLOW : 0;
    const int fd =
        ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow);
    if (fd < 0) {
        // With O_NOFOLLOW, a symbolic link as the last part of the path fails with ELOOP.
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG)
            return {TStatus::fsMissing, {}, {}};
        return Unreadable();
    }
    struct TCloser {
        int Fd;
        ~TCloser() { ::close(Fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Unreadable();
    if (S_ISDIR(st.st_mode))
        return {TStatus::fsFolder, {}, {}};
    if (!S_ISREG(st.st_mode))
        return {TStatus::fsNotRegular, {}, {}};
    if (st.st_size > maxSize)
        return {TStatus::fsTooLarge, {}, {}};

    // The file may grow while it is read: read at most one byte past the limit.
    QByteArray bytes;
    // The spare byte lets the end be seen without growing the buffer: a 10-byte file fills 10 of
    // 11 bytes, then read returns 0.
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxSize)
                return {TStatus::fsTooLarge, {}, {}};
            bytes.resize(std::min<qsizetype>(total * 2 + 4096, maxSize + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Unreadable();
        if (got == 0)
            break;
        total += got;
    }
    bytes.truncate(total);
    return {TStatus::fsRead, std::move(bytes), {}};
}
