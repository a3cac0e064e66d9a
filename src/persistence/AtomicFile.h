#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What a replace does when the target's path is a symbolic link.
enum class TLinkPolicy : uint8_t {
    // The link stays and the file it leads to is replaced, or created when the link dangles, as
    // editors save through a link.
    lpWriteThrough,
    // Nothing is written: a file of the program's own, such as its settings, is never written
    // through a link that someone else may have planted.
    lpRefuse,
};

// Who may read a file that a replace writes.
enum class TFileAccess : uint8_t {
    // A new file gets the mode the umask leaves; a replaced one keeps its owner (where the
    // process may set it), group and mode.
    faShared,
    // The owner alone (mode 0600), whatever the file it replaces allowed.
    faPrivate,
};

// Writes the bytes to a new file beside the target, flushes it to disk and renames it over
// the target, so the target holds either all of its old contents or all of the new ones. False
// when any step fails, errno then telling why; the target is then untouched and no temporary
// file is left. An existing target that is not a regular file, or that may not be written, is
// not replaced.
//
// The temporary file is ".NAME", TemporaryMark, the writer's process number, "-" and six
// letters or digits, locked while it is written. One that a process killed while writing left
// behind is removed by the next replace in its folder.
bool ReplaceFileAtomically(const QString& fileName, const QByteArray& bytes,
                           TLinkPolicy links = TLinkPolicy::lpWriteThrough,
                           TFileAccess access = TFileAccess::faShared);

inline constexpr char TemporaryMark[] = ".tarvo-";

// Whether a file name is that of a temporary file of ReplaceFileAtomically.
bool IsReplaceTemporary(const QString& name);
