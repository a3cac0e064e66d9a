#pragma once

#include "persistence/AtomicFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A file read whole, or why it was not. Only a regular file is read: the file is opened without
// blocking and looked at before a byte is read, so a pipe, a device or a folder is answered at
// once instead of blocking the reader or flooding its memory.
struct TFileBytes {
    enum class TStatus : uint8_t {
        fsRead,
        fsMissing, // nothing at the path (nor, with lpRefuse, a symbolic link)
        fsFolder,
        fsNotRegular, // a pipe, a device or a socket
        fsTooLarge,   // more than the limit, or grew beyond it while read
        fsUnreadable, // Error is the system's error number
    };
    TStatus Status = TStatus::fsRead;
    QByteArray Bytes;
    int Error = 0;
};

TFileBytes ReadRegularFile(const QString& path, qint64 maxSize, TLinkPolicy links);
