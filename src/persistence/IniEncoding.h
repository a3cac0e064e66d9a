#pragma once

#include <QByteArray>
#include <QString>

// Files are read as UTF-8 when they are valid UTF-8 (a leading byte order mark is dropped)
// and as windows-1251 otherwise, so files of the Windows program keep loading.
QString DecodeIniText(const QByteArray& bytes);

// Text is written in windows-1251 when every character fits, so the Windows program can still
// read the file; otherwise, and when those bytes would read back as UTF-8, in UTF-8.
QByteArray EncodeIniText(const QString& text);
