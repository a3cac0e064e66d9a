#pragma once

#include <QByteArray>
#include <QString>

// A file's text, and whether it was repaired on the way.
struct TDecodedText {
    QString Text;
    // The file starts with the UTF-8 byte order mark but holds sequences that are not UTF-8;
    // each of them reads as U+FFFD.
    bool InvalidUtf8 = false;
};

// A file that starts with the UTF-8 byte order mark is UTF-8 (the mark is dropped). Any other is
// read as UTF-8 when it is valid UTF-8 and as windows-1251 otherwise, so files of the Windows
// program keep loading.
TDecodedText DecodeIniFile(const QByteArray& bytes);
QString DecodeIniText(const QByteArray& bytes);

// Text is written in windows-1251 when every character fits, so the Windows program can still
// read the file; otherwise, and when those bytes would read back as UTF-8, in UTF-8.
QByteArray EncodeIniText(const QString& text);
