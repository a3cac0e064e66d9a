#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The folder of recovery copies, in which each running editor keeps a copy of its modified
// chart. Every copy is an ordinary chart file, "ID.dtx", beside its side file "ID.info" (the
// chart's own file, the time of the copy, the process that wrote it) and its lock file
// "ID.lock", which the editor that writes the copy holds locked for as long as it runs: a copy
// whose lock anyone can take was left by an editor that is no longer running. The folder and
// the files are the user's alone (modes 0700 and 0600) and never reached through a symbolic
// link.

// $XDG_STATE_HOME/TarvoCharts/recovery, ~/.local/state/TarvoCharts/recovery by default.
QString RecoveryFolderPath();

// How often a modified chart is copied, unless the settings say otherwise.
constexpr int DefaultRecoveryIntervalSeconds = 60;

// What the side file of a copy says.
struct TRecoveryInfo {
    // The path of the chart's own file, or the name an untitled chart is known by.
    QString Original;
    QDateTime Time;
    qint64 Process = 0;
};

// The lock on a copy's lock file, held while the object lives.
class TCopyLock;

// The copy of this editor's chart, under a name of this process's own.
class TRecoveryCopy {
public:
    explicit TRecoveryCopy(const QString& folder);
    // Removes the copy with its side and lock files.
    ~TRecoveryCopy();
    TRecoveryCopy(const TRecoveryCopy&) = delete;
    TRecoveryCopy& operator=(const TRecoveryCopy&) = delete;

    // Replaces the copy and its side file, each atomically, the side file first; the folder is
    // made on the way. Raises ETarvoError naming what failed.
    void Write(const QByteArray& chart, const TRecoveryInfo& info);
    // Removes the copy and its side file; the lock stays until the end.
    void Remove();
    QString ChartPath() const;

private:
    QString FFolder;
    QString FId;
    std::unique_ptr<TCopyLock> FLock;
};

// A copy that an editor no longer running left in the folder. This editor holds it while the
// object lives, so that no other editor offers or removes it meanwhile.
class TLeftCopy {
public:
    TLeftCopy(const QString& folder, const QString& id, std::unique_ptr<TCopyLock> lock);
    ~TLeftCopy();
    TLeftCopy(const TLeftCopy&) = delete;
    TLeftCopy& operator=(const TLeftCopy&) = delete;

    QString ChartPath() const;
    // What its side file says; nothing when the side file is missing or damaged.
    const std::optional<TRecoveryInfo>& Info() const { return FInfo; }
    // The time of the copy: the side file's, or the chart file's own.
    QDateTime Time() const;
    // Removes the copy, its side file and its lock file.
    void Remove();

private:
    QString FFolder;
    QString FId;
    std::unique_ptr<TCopyLock> FLock;
    std::optional<TRecoveryInfo> FInfo;
};

// The copies in the folder that editors no longer running left behind, the newest first, each
// held for this editor. Side and lock files left without a copy go on the way.
std::vector<std::unique_ptr<TLeftCopy>> LeftCopies(const QString& folder);
