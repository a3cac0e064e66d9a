#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to a new file beside the target, flushes it to disk and renames it over
// the target, so the target holds either all of its old contents or all of the new ones.
// False when any step fails, errno then telling why; the target is then untouched and no
// temporary file is left.
// An existing target that may not be written is not replaced; a symbolic link is followed.
bool ReplaceFileAtomically(const QString& fileName, const QByteArray& bytes);
