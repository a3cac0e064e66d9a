/*
 * Keeps a copy of a modified chart on disk while an editor runs and finds the copies that ended
 * editors left. A TRecoveryCopy takes its lock on the first Write, then puts a side file and the
 * chart under one id; its destructor deletes all three files. LeftCopies groups the folder's files
 * by id, tries each lock and turns the ids it wins into TLeftCopy objects, which take over the
 * lock and read the side file. The lock is the one state processes share: holding it is the
 * condition for writing or deleting under an id.
 */
#include "persistence/RecoveryFolder.h"

#include "model/TarvoError.h"
#include "persistence/AtomicFile.h"
#include "persistence/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString sRecovery = QStringLiteral("Recovery");
const QString kOriginal = QStringLiteral("Original");
const QString kTime = QStringLiteral("Time");
const QString kProcess = QStringLiteral("Process");
const QString ChartExtension = QStringLiteral(".dtx");
const QString InfoExtension = QStringLiteral(".info");
const QString LockExtension = QStringLiteral(".lock");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A side file holds one line a key, so the control characters of a path (and "%") are kept
// as %XX.
QString EscapedPath(const QString& path) {
    QString escaped;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c == u'%')
            escaped += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

// Reverses EscapedPath. A "%" that no hexadecimal number follows stays as it stands, so "%zz"
// comes back unchanged.
QString UnescapedPath(const QString& escaped) {
    QString path;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        bool ok = false;
        const ushort code = escaped[i] == u'%' ? escaped.mid(i + 1, 2).toUShort(&ok, 16) : 0;
        if (ok) {
            path += QChar(code);
            i += 2;
        } else {
            path += escaped[i];
        }
    }
    return path;
}

// A folder of the user's own made where it is missing; one that is a link, or no folder, or
// someone else's, is refused.
void EnsurePrivateFolder(const QString& folder) {
    const QByteArray native = Native(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw ETarvoError(
            QCoreApplication::translate("TRecoveryCopy", "Не удалось создать папку \"%1\": %2")
                .arg(folder, SystemError()));
    // EEXIST says only that something has the name, so what is there is examined. lstat does not
    // follow a link, which therefore fails the folder test even when it leads to a folder.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw ETarvoError(
            QCoreApplication::translate(
                "TRecoveryCopy", "\"%1\" не папка пользователя: в ней ничего не записывается")
                .arg(folder));
    // The mode given to mkdir has no effect on a folder that already existed: one of mode 0755
    // leaves 055 here and is narrowed to 0700.
    if ((st.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
}

QString PathOf(const QString& folder, const QString& id, const QString& extension) {
    return folder + QLatin1Char('/') + id + extension;
}

} // namespace

// Owns the descriptor of a locked file. The system drops the lock when the descriptor is closed,
// also when the process crashes, which is what lets LeftCopies recognize an abandoned copy.
class TCopyLock {
public:
    // Opens the lock file, creating it when asked, and locks it without waiting; nothing when
    // another editor holds it or it cannot be had.
    static std::unique_ptr<TCopyLock> Take(const QString& path, bool create) {
        // O_EXCL lets just one of several creators succeed. O_CLOEXEC keeps a program started by
        // the editor from inheriting the descriptor and holding the lock after the editor has
        // ended.
        const int fd =
            ::open(Native(path).constData(),
                   O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), 0600);
        if (fd < 0)
            return nullptr;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<TCopyLock>(new TCopyLock(fd));
    }
    ~TCopyLock() { ::close(FFd); }
    TCopyLock(const TCopyLock&) = delete;
    TCopyLock& operator=(const TCopyLock&) = delete;

private:
    explicit TCopyLock(int fd) : FFd(fd) {}
    int FFd;
};

QString RecoveryFolderPath() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is passed over like an empty one, since the folder would then depend on the
    // working directory.
    if (stateHome.isEmpty() || QDir::isRelativePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/TarvoCharts/recovery");
}

// The divisor is 36 to the power of 6, so the random part fits six base-36 digits, padded with
// zeros: 35 gives "00000z". The id has to keep matching the pattern in LeftCopies, or the copy
// would not be found.
TRecoveryCopy::TRecoveryCopy(const QString& folder)
    : FFolder(folder), FId(QStringLiteral("%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate64() % 2176782336ULL, 6, 36,
                                    QLatin1Char('0'))) {}

TRecoveryCopy::~TRecoveryCopy() {
    Remove();
    // The lock file goes last and while still locked, because FLock is destroyed after this body
    // has run.
    if (FLock)
        ::unlink(Native(PathOf(FFolder, FId, LockExtension)).constData());
}

void TRecoveryCopy::Write(const QByteArray& chart, const TRecoveryInfo& info) {
    // Done until a lock is held, then skipped by later writes. The lock comes before any chart or
    // side file, so that LeftCopies in another editor cannot take a copy being written.
    if (!FLock) {
        // Makes the folders above the last two, which EnsurePrivateFolder then makes one by one:
        // for "/a/b/c/d" this makes "/a/b", and the next calls "/a/b/c" and "/a/b/c/d".
        QDir().mkpath(QFileInfo(QFileInfo(FFolder).absolutePath()).absolutePath());
        EnsurePrivateFolder(QFileInfo(FFolder).absolutePath());
        EnsurePrivateFolder(FFolder);
        FLock = TCopyLock::Take(PathOf(FFolder, FId, LockExtension), true);
        if (!FLock)
            throw ETarvoError(
                QCoreApplication::translate("TRecoveryCopy", "Не удалось создать файл \"%1\": %2")
                    .arg(PathOf(FFolder, FId, LockExtension), SystemError()));
    }
    TIniWriter side{QString()};
    side.WriteString(sRecovery, kOriginal, EscapedPath(info.Original));
    side.WriteString(sRecovery, kTime, info.Time.toString(Qt::ISODateWithMs));
    // Written as text because the number has 64 bits and WriteInteger takes 32.
    side.WriteString(sRecovery, kProcess, QString::number(info.Process));
    // If the first write stops between the two files, the side file is left without a chart, and
    // LeftCopies clears it away.
    for (const auto& [extension, bytes] :
         {std::pair(InfoExtension, side.Bytes()), std::pair(ChartExtension, chart)}) {
        const QString path = PathOf(FFolder, FId, extension);
        if (!ReplaceFileAtomically(path, bytes, TLinkPolicy::lpRefuse, TFileAccess::faPrivate))
            throw ETarvoError(
                QCoreApplication::translate("TRecoveryCopy", "Не удалось записать файл \"%1\"")
                    .arg(path));
    }
}

void TRecoveryCopy::Remove() {
    // Without the lock, nothing has been written under this id.
    if (!FLock)
        return;
    for (const QString& extension : {ChartExtension, InfoExtension})
        ::unlink(Native(PathOf(FFolder, FId, extension)).constData());
}

QString TRecoveryCopy::ChartPath() const { return PathOf(FFolder, FId, ChartExtension); }

TLeftCopy::TLeftCopy(const QString& folder, const QString& id, std::unique_ptr<TCopyLock> lock)
    : FFolder(folder), FId(id), FLock(std::move(lock)) {
    try {
        const TIniFile side(PathOf(FFolder, FId, InfoExtension));
        TRecoveryInfo info;
        info.Original = UnescapedPath(side.ReadString(sRecovery, kOriginal, QString()));
        info.Time =
            QDateTime::fromString(side.ReadString(sRecovery, kTime, QString()), Qt::ISODateWithMs);
        info.Process = side.ReadString(sRecovery, kProcess, QString()).toLongLong();
        // A side file counts only with both a name and a valid time; a process number that cannot
        // be read becomes 0 and does not matter here.
        if (!info.Original.isEmpty() && info.Time.isValid())
            FInfo = info;
    } catch (const ETarvoError&) {
        // A side file that cannot be read says nothing; the copy is offered all the same.
    }
}

// Defined here because destroying FLock needs the complete TCopyLock, which the header only
// declares.
TLeftCopy::~TLeftCopy() = default;

QString TLeftCopy::ChartPath() const { return PathOf(FFolder, FId, ChartExtension); }

QDateTime TLeftCopy::Time() const {
    return FInfo ? FInfo->Time : QFileInfo(ChartPath()).lastModified();
}

void TLeftCopy::Remove() {
    for (const QString& extension : {ChartExtension, InfoExtension, LockExtension})
        ::unlink(Native(PathOf(FFolder, FId, extension)).constData());
}

std::vector<std::unique_ptr<TLeftCopy>> LeftCopies(const QString& folder) {
    static const QRegularExpression name(QStringLiteral("^(\\d+-[0-9a-z]+)\\.(dtx|info|lock)$"));
    // A set, since up to three files share an id: "12-00000z.dtx" and "12-00000z.info" yield
    // "12-00000z" once.
    std::set<QString> ids;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (match.hasMatch())
            ids.insert(match.captured(1));
    }
    std::vector<std::unique_ptr<TLeftCopy>> copies;
    for (const QString& id : ids) {
        // A missing lock file is made, so that two editors starting at once cannot both take
        // the copy.
        const QString lockPath = PathOf(folder, id, LockExtension);
        std::unique_ptr<TCopyLock> lock = TCopyLock::Take(lockPath, false);
        if (!lock && !QFileInfo::exists(lockPath))
            lock = TCopyLock::Take(lockPath, true);
        // The id belongs to a running editor, possibly this one: flock also conflicts between two
        // separate opens within one process.
        if (!lock)
            continue;
        struct stat st {};
        // With the lock won and no chart to offer, the remains can go. An editor that has not yet
        // written its first chart already holds its lock and is skipped above.
        if (::lstat(Native(PathOf(folder, id, ChartExtension)).constData(), &st) != 0) {
            ::unlink(Native(PathOf(folder, id, InfoExtension)).constData());
            ::unlink(Native(lockPath).constData());
            continue;
        }
        // Anything but a regular file under the chart's name, such as a link or a folder, is left
        // in place and not offered; its lock is released at the end of the turn.
        if (S_ISREG(st.st_mode))
            copies.push_back(std::make_unique<TLeftCopy>(folder, id, std::move(lock)));
    }
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return a->Time() > b->Time(); });
    return copies;
}
