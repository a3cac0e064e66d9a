#include "persistence/qoxMruList.h"

#include "persistence/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace {

const QString kCount = QStringLiteral("Count");
const QString kPathView = QStringLiteral("PathView");
const QString kShortLen = QStringLiteral("ShortLen");
const QString kFile = QStringLiteral("File");

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Where the name part starts: after the last separator, or after a drive colon ("C:name").
qsizetype NameStart(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsSeparator(path[i]))
            return i + 1;
    return path.size() >= 2 && path[1] == QLatin1Char(':') ? 2 : 0;
}

// The first k characters; none when k is 0 or less.
QString Head(const QString& s, qsizetype k) { return k <= 0 ? QString() : s.left(k); }

// Drops trailing characters whose code is 32 or below.
QString TrimRight(QString s) {
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

// The drive of a path: "C:", or "\\server\share" (or "//server/share"); empty otherwise.
QString DrivePart(const QString& s) {
    if (s.size() >= 2 && s[1] == QLatin1Char(':'))
        return s.left(2);
    if (s.size() >= 2 && IsSeparator(s[0]) && IsSeparator(s[1])) {
        qsizetype i = 2;
        while (i < s.size() && !IsSeparator(s[i]))
            ++i;
        ++i;
        while (i < s.size() && !IsSeparator(s[i]))
            ++i;
        return s.left(i);
    }
    return QString();
}

// Two spellings of one path: the same text, or texts that differ only in letter case and
// name the same file, as on a file system that does not tell letter case apart.
bool SamePath(const QString& a, const QString& b) {
    if (a == b)
        return true;
    if (a.compare(b, Qt::CaseInsensitive) != 0)
        return false;
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

void TqoxMruList::SetCount(uint8_t count) {
    FCount = std::clamp<uint8_t>(count, 4, 20);
    while (FFiles.size() > FCount)
        FFiles.removeLast();
}

void TqoxMruList::SetShortLen(uint8_t length) { FShortLen = std::clamp<uint8_t>(length, 20, 80); }

qsizetype TqoxMruList::IndexOf(const QString& fileName) const {
    for (qsizetype i = 0; i < FFiles.size(); ++i)
        if (SamePath(FFiles[i], fileName))
            return i;
    return -1;
}

void TqoxMruList::AddFile(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    const qsizetype index = IndexOf(fileName);
    if (index >= 0)
        FFiles.removeAt(index);
    FFiles.prepend(fileName);
    while (FFiles.size() > FCount)
        FFiles.removeLast();
}

void TqoxMruList::MoveToTop(qsizetype index) { FFiles.move(index, 0); }

void TqoxMruList::LoadFromIni(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse);
    // Stored as read, past the setters' clamping, in 8 bits.
    FCount = static_cast<uint8_t>(ini.ReadInteger(section, kCount, FCount));
    FPathView = static_cast<TqoxPathView>(
        static_cast<uint8_t>(ini.ReadInteger(section, kPathView, uint8_t(FPathView))));
    FShortLen = static_cast<uint8_t>(ini.ReadInteger(section, kShortLen, FShortLen));
    FFiles.clear();
    for (int n = 1; n <= FCount; ++n) {
        const QFileInfo file(ini.ReadString(section, kFile + QString::number(n), QString()));
        if (!file.filePath().isEmpty() && file.isFile())
            FFiles.append(file.absoluteFilePath());
    }
}

void TqoxMruList::SaveToIni(const QString& fileName, const QString& section) const {
    TIniFile ini(fileName, TIniOpen::ioRead, TLinkPolicy::lpRefuse);
    ini.EraseSection(section);
    ini.WriteInteger(section, kCount, FCount);
    ini.WriteInteger(section, kPathView, uint8_t(FPathView));
    ini.WriteInteger(section, kShortLen, FShortLen);
    for (qsizetype i = 0; i < FFiles.size(); ++i)
        ini.WriteString(section, kFile + QString::number(i + 1), FFiles[i]);
    ini.UpdateFile();
}

QString TqoxMruList::DisplayText(const QString& path) const {
    switch (FPathView) {
    case TqoxPathView::pvName:
        return path.mid(NameStart(path));
    case TqoxPathView::pvShort:
        return ShortenPath(path, FShortLen);
    default:
        return path;
    }
}

QString TqoxMruList::ShortenPath(const QString& s, int maxLen) {
    if (s.size() <= maxLen)
        return s;
    const qsizetype nameStart = NameStart(s);
    QString folder = s.left(nameStart);
    QString name = s.mid(nameStart);
    const QString drive = DrivePart(s);
    const auto firstSeparator = std::find_if(s.begin(), s.end(), IsSeparator);
    const QChar separator = firstSeparator != s.end() ? *firstSeparator : QLatin1Char('\\');
    // A path without a root (a relative one) has only its drive, if any, as its root.
    const QString root =
        drive.size() < s.size() && IsSeparator(s[drive.size()]) ? drive + s[drive.size()] : drive;
    const qsizetype dot = s.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= nameStart ? s.mid(dot) : QString();
    const int half = maxLen / 2;
    const auto withExt = [&ext](const QString& head) {
        return ext.isEmpty() ? head : head + QLatin1Char('~') + ext;
    };

    // The file lies directly in the root of its drive or share.
    if (root.size() == folder.size())
        return withExt(Head(s, maxLen - 1 - ext.size()));

    if (!name.isEmpty())
        name.prepend(!folder.isEmpty() && IsSeparator(folder.back()) ? folder.back() : separator);
    if (name.size() > maxLen)
        name = withExt(Head(name, maxLen - root.size() - 4 - ext.size()));
    else if (!name.isEmpty() && name.size() >= half)
        name = withExt(TrimRight(Head(name, half - 1 - ext.size())));

    const qsizetype room = maxLen - name.size();
    if (room < folder.size() + 3) {
        QString part = Head(folder.mid(root.size()), room - 3 - root.size());
        qsizetype cut = -1;
        for (qsizetype i = part.size() - 1; i >= 0 && cut < 0; --i)
            if (IsSeparator(part[i]) || part[i] == QLatin1Char(' '))
                cut = i;
        if (cut >= 0)
            part.truncate(cut + 1);
        folder = TrimRight(root + part);
    }
    return folder + QStringLiteral("...") + name;
}
