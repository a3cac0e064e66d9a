#pragma once

// The fuzzers that read chart files write each input into a file of a temporary folder first,
// as the reader takes a path.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdlib>

inline const QTemporaryDir& FuzzFolder() {
    static const QTemporaryDir dir;
    return dir;
}

// The input as the file of the given name in that folder; the run stops when it cannot be
// written, as every later finding would be about the folder.
inline QString WriteFuzzFile(const QString& name, const char* data, size_t size) {
    const QString path = FuzzFolder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data, qint64(size)) != qint64(size))
        std::abort();
    return path;
}
