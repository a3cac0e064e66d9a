/*
 * Keeps a list of file paths, latest first, shows it as menu entries and stores it in a section of
 * an INI file. Changes to the list or to its display end in BuildMenu, which removes the old
 * entries through ClearMenu and creates new ones. Each entry carries its list index, by which
 * ItemClick finds the path again. The menus and the menu item can be destroyed before the handler,
 * so Watch resets the pointers to them. Setting the INI file name loads the list at once, but only
 * if the section is already set; the destructor saves it.
 */
#include "persistence/qoxMruHandler.h"

#include "persistence/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <sys/stat.h>

namespace {

const QString kCount = QStringLiteral("Count");
const QString kPathView = QStringLiteral("PathView");
const QString kShortLen = QStringLiteral("ShortLen");
// Followed by a number counted from 1; File1 is the latest file.
const QString kFile = QStringLiteral("File");

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Where the name part starts: after the last separator, or after a drive colon ("C:name").
qsizetype NameStart(const QString& path) {
    // A path that ends in a separator yields its full length, so its name part is empty.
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
        // For "//srv/share/a" the first loop stops at 5, the second at 11, which leaves
        // "//srv/share". Without a share the index may pass the end, and left() then returns the
        // whole text.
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
    // If either path cannot be examined, the two count as different, so case variants of a missing
    // file stay separate.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The access character of the entry at a position: 1 to 9, then A to Z; none after Z.
QChar AccessChar(qsizetype position) {
    // Position 8 gives 9, position 9 gives A and position 34 gives Z.
    if (position < 9)
        return QLatin1Char(char('1' + position));
    if (position < 9 + 26)
        return QLatin1Char(char('A' + (position - 9)));
    return QChar();
}

} // namespace

TqoxMruHandler::TqoxMruHandler(QObject* owner) : QObject(owner) {}

TqoxMruHandler::~TqoxMruHandler() {
    // Makes BuildMenu return at once from here on.
    FDestroying = true;
    // An exception that left the destructor would end the program.
    try {
        SaveToIni();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    // A submenu with a parent is deleted by that parent; only one without is left to the handler.
    if (FCreatedSubmenu && !FCreatedSubmenu->parent()) {
        if (FMenuItem && FMenuItem->menu() == FCreatedSubmenu)
            FMenuItem->setMenu(nullptr);
        delete FCreatedSubmenu;
    }
}

// Keeps one connection per watched pointer. The old one is cut first, or the end of a former
// object would reset the pointer to its successor. When the callback runs, the object is already
// down to its QObject part, so the callback must drop the pointer before anything uses it.
void TqoxMruHandler::Watch(QObject* object, QMetaObject::Connection& watch,
                           std::function<void()> forget) {
    disconnect(watch);
    watch = object ? connect(object, &QObject::destroyed, this, std::move(forget))
                   : QMetaObject::Connection();
}

void TqoxMruHandler::SetMenuItem(QAction* item) {
    FMenuItem = item;
    Watch(item, FMenuItemWatch, [this] {
        FMenuItem = nullptr;
        ClearMenu();
    });
    if (item)
        BuildMenu();
}

void TqoxMruHandler::SetAsChild(bool asChild) {
    if (asChild == FAsChild)
        return;
    FAsChild = asChild;
    BuildMenu();
}

void TqoxMruHandler::SetDropdownMenu(QMenu* menu) {
    FDropdownMenu = menu;
    Watch(menu, FDropdownWatch, [this] {
        FDropdownMenu = nullptr;
        ClearMenu();
    });
    if (menu)
        BuildMenu();
}

void TqoxMruHandler::SetCount(uint8_t count) {
    if (count == FCount)
        return;
    // Out-of-range values go to the nearest bound: 2 becomes 4 and 30 becomes 20. The oldest files
    // then fall off the end.
    FCount = std::clamp<uint8_t>(count, 4, 20);
    while (FFiles.size() > FCount)
        FFiles.removeLast();
    BuildMenu();
}

void TqoxMruHandler::SetPathView(TqoxPathView view) {
    if (view == FPathView)
        return;
    FPathView = view;
    BuildMenu();
}

void TqoxMruHandler::SetShortLen(uint8_t length) {
    if (length == FShortLen)
        return;
    FShortLen = std::clamp<uint8_t>(length, 20, 80);
    BuildMenu();
}

void TqoxMruHandler::SetIniFileName(const QString& fileName) {
    if (fileName == FIniFileName)
        return;
    FIniFileName = fileName;
    LoadFromIni();
}

qsizetype TqoxMruHandler::IndexOf(const QString& fileName) const {
    for (qsizetype i = 0; i < FFiles.size(); ++i)
        if (SamePath(FFiles[i], fileName))
            return i;
    return -1;
}

void TqoxMruHandler::AddFile(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    const qsizetype index = IndexOf(fileName);
    // Removing the match first keeps the file listed once, now at the front and in the newest
    // spelling.
    if (index >= 0)
        FFiles.removeAt(index);
    FFiles.prepend(fileName);
    while (FFiles.size() > FCount)
        FFiles.removeLast();
    BuildMenu();
}

void TqoxMruHandler::LoadFromIni() {
    if (FIniFileName.isEmpty() || FIniSection.isEmpty())
        return;
    const TIniFile ini(FIniFileName);
    // Stored as read, past the setters' clamping, in 8 bits.
    FCount = static_cast<uint8_t>(ini.ReadInteger(FIniSection, kCount, FCount));
    // May yield a value that has no enumerator; DisplayText then shows the full path.
    FPathView = static_cast<TqoxPathView>(
        static_cast<uint8_t>(ini.ReadInteger(FIniSection, kPathView, uint8_t(FPathView))));
    FShortLen = static_cast<uint8_t>(ini.ReadInteger(FIniSection, kShortLen, FShortLen));
    FFiles.clear();
    // An empty entry or one that is no longer a file is skipped without ending the loop, so the
    // list closes up: with File1 gone, File2 gets index 0.
    for (int n = 1; n <= FCount; ++n) {
        const QFileInfo file(ini.ReadString(FIniSection, kFile + QString::number(n), QString()));
        if (!file.filePath().isEmpty() && file.isFile())
            FFiles.append(file.absoluteFilePath());
    }
    BuildMenu();
}

void TqoxMruHandler::SaveToIni() const {
    if (FIniFileName.isEmpty() || FIniSection.isEmpty())
        return;
    TIniFile ini(FIniFileName);
    // Erased first, so that numbered entries of a longer earlier list do not return on the next
    // load.
    ini.EraseSection(FIniSection);
    ini.WriteInteger(FIniSection, kCount, FCount);
    ini.WriteInteger(FIniSection, kPathView, uint8_t(FPathView));
    ini.WriteInteger(FIniSection, kShortLen, FShortLen);
    for (qsizetype i = 0; i < FFiles.size(); ++i)
        ini.WriteString(FIniSection, kFile + QString::number(i + 1), FFiles[i]);
    ini.UpdateFile();
}

QMenu* TqoxMruHandler::HoldingMenu() const {
    if (!FMenuItem)
        return nullptr;
    // An action can also sit in widgets that are not menus, such as tool bars, hence the cast.
    for (QObject* object : FMenuItem->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    return nullptr;
}

// Needs FMenuItem to be set. A menu already attached to the item is reused, along with any actions
// of others in it.
QMenu* TqoxMruHandler::OwnSubmenu() {
    if (QMenu* menu = FMenuItem->menu())
        return menu;
    FCreatedSubmenu = new QMenu(HoldingMenu());
    Watch(FCreatedSubmenu, FSubmenuWatch, [this] { FCreatedSubmenu = nullptr; });
    FMenuItem->setMenu(FCreatedSubmenu);
    return FCreatedSubmenu;
}

QString TqoxMruHandler::DisplayText(const QString& path) const {
    switch (FPathView) {
    case TqoxPathView::pvName:
        return path.mid(NameStart(path));
    case TqoxPathView::pvShort:
        return ShortenPath(path, FShortLen);
    default:
        return path;
    }
}

TqoxMruMenuItem* TqoxMruHandler::NewEntry(QMenu* menu, const QString& caption, const QString& path,
                                          int tag) {
    // The menu owns its entries and disposes of them with itself.
    auto* entry = new TqoxMruMenuItem(caption, menu);
    entry->setStatusTip(path);
    entry->setData(tag);
    connect(entry, &QAction::triggered, this, [this, entry] { ItemClick(entry); });
    menu->addAction(entry);
    return entry;
}

void TqoxMruHandler::BuildMenu() {
    if (FDestroying || (!FMenuItem && !FDropdownMenu))
        return;
    // Must run before FHoldingMenu is updated: if the item has moved to another menu, the old
    // pointer is the way to the entries left behind.
    ClearMenu();
    QMenu* holding = HoldingMenu();
    if (holding != FHoldingMenu) {
        FHoldingMenu = holding;
        Watch(holding, FHoldingWatch, [this] { FHoldingMenu = nullptr; });
    }
    // An item that is in no menu gets a submenu even when FAsChild is off.
    const bool beside = !FAsChild && holding;
    if (beside) {
        // A separator action; a text would show in it as a label.
        auto* separator = new TqoxMruMenuItem(holding);
        separator->setSeparator(true);
        holding->addAction(separator);
    }
    QMenu* target = beside ? holding : FMenuItem ? OwnSubmenu() : nullptr;
    for (qsizetype i = 0; i < FFiles.size(); ++i) {
        const QString& path = FFiles[i];
        QString text = DisplayText(path);
        // Qt takes a single "&" as a mnemonic mark. Doubling comes before the entry's own mark is
        // added: "R&D.txt" becomes "&1 R&&D.txt".
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (target) {
            const QChar c = AccessChar(i);
            if (c.isNull()) {
                NewEntry(target, text, path, int(i));
            } else {
                TqoxMruMenuItem* entry =
                    NewEntry(target, QLatin1Char('&') + c + QLatin1Char(' ') + text, path, int(i));
                entry->setShortcut(QKeySequence(QKeyCombination(
                    Qt::AltModifier, Qt::Key(c.isDigit() ? Qt::Key_1 + (c.unicode() - u'1')
                                                         : Qt::Key_A + (c.unicode() - u'A')))));
            }
        }
        if (FDropdownMenu)
            NewEntry(FDropdownMenu, QStringLiteral("%1 ").arg(i + 1, 2) + text, path, int(i));
    }
}

void TqoxMruHandler::ClearMenu() {
    QList<QMenu*> menus;
    const auto addMenu = [&menus](QMenu* menu) {
        if (menu && !menus.contains(menu))
            menus.append(menu);
    };
    if (FMenuItem)
        addMenu(FMenuItem->menu());
    // These two are kept apart from FMenuItem so that entries can still be found after the item is
    // destroyed.
    addMenu(FCreatedSubmenu);
    addMenu(FHoldingMenu);
    addMenu(HoldingMenu());
    addMenu(FDropdownMenu);
    for (QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = actions.size() - 1; i >= 0; --i) {
            // The class tells the handler's entries and separator from actions others put in the
            // same menu.
            if (auto* entry = qobject_cast<TqoxMruMenuItem*>(actions[i])) {
                menu->removeAction(entry);
                // Later: the entry being clicked is among them while its click is handled.
                entry->deleteLater();
            }
        }
    }
}

void TqoxMruHandler::ItemClick(QAction* item) {
    bool ok = false;
    const int tag = item->data().toInt(&ok);
    if (!ok || tag < 0 || tag >= FFiles.size())
        return;
    const qsizetype index = IndexOf(FFiles[tag]);
    if (index < 0)
        return;
    // Clicking index 2 of a, b, c gives c, a, b; the rebuild renumbers the entries.
    if (index != 0) {
        FFiles.move(index, 0);
        BuildMenu();
    }
    // A copy, because OnClick may change the list, for instance through AddFile.
    const QString path = FFiles[0];
    if (OnClick)
        OnClick(this, path);
}

// Shortens folder and name separately and joins them with "...". With maxLen 20,
// "/home/data/projects/report.txt" has its name cut to "/repo~.txt", which leaves room for 10
// characters. Less the dots and the root, 6 remain for "home/d", cut back to "home/", so the
// result is "/home/.../repo~.txt".
QString TqoxMruHandler::ShortenPath(const QString& s, int maxLen) {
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
    // A dot within a folder name starts no extension.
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
    // Reserves the root, three dots and the tilde, so that with an extension the result is exactly
    // maxLen long.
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
        // Cuts after the last separator or space to avoid a partial word; with neither, the part
        // stays as it is.
        if (cut >= 0)
            part.truncate(cut + 1);
        folder = TrimRight(root + part);
    }
    return folder + QStringLiteral("...") + name;
}
