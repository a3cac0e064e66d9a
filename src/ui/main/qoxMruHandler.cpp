/*
 * Mirrors a list of recent paths in menus and keeps it in an INI file. A change to the list or to
 * where it is shown goes through BuildMenu, which takes the old entries out and makes new ones
 * from the list. Each entry carries its list position, which ItemClick turns back into a path,
 * moved to the top before it is reported. The menus and the item belong to others and may die
 * first, so Watch clears the pointers to them.
 */
#include "ui/main/qoxMruHandler.h"

#include <QKeySequence>
#include <QMenu>
#include <QtDebug>

#include <exception>

namespace {

// The access character of the entry at a position: 1 to 9, then A to Z; none after Z.
QChar AccessChar(qsizetype position) {
    // Position 0 gives 1, 8 gives 9, 9 gives A and 34 gives Z; from 35 on the null character tells
    // BuildMenu to leave out the shortcut.
    if (position < 9)
        return QLatin1Char(char('1' + position));
    if (position < 9 + 26)
        return QLatin1Char(char('A' + (position - 9)));
    return QChar();
}

} // namespace

TqoxMruHandler::TqoxMruHandler(QObject* owner) : QObject(owner) {}

TqoxMruHandler::~TqoxMruHandler() {
    // From here on BuildMenu returns at once, so no entries are made for a handler that is going.
    FDestroying = true;
    try {
        // An exception leaving a destructor would end the program, so it stops here.
        SaveToIni();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    // A submenu made while no menu held the item has no parent to delete it. One with a parent is
    // left to that parent.
    if (FCreatedSubmenu && !FCreatedSubmenu->parent()) {
        if (FMenuItem && FMenuItem->menu() == FCreatedSubmenu)
            FMenuItem->setMenu(nullptr);
        delete FCreatedSubmenu;
    }
}

void TqoxMruHandler::Watch(QObject* object, QMetaObject::Connection& watch,
                           std::function<void()> forget) {
    // The old connection goes first; otherwise the end of an object no longer used would clear a
    // field that by then points to another one.
    disconnect(watch);
    watch = object ? connect(object, &QObject::destroyed, this, std::move(forget))
                   : QMetaObject::Connection();
}

void TqoxMruHandler::SetMenuItem(QAction* item) {
    FMenuItem = item;
    Watch(item, FMenuItemWatch, [this] {
        FMenuItem = nullptr;
        // The item is forgotten by now, but its entries are still reached through FHoldingMenu and
        // FCreatedSubmenu.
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
    if (count == FList.Count())
        return;
    FList.SetCount(count);
    BuildMenu();
}

void TqoxMruHandler::SetPathView(TqoxPathView view) {
    if (view == FList.PathView())
        return;
    FList.SetPathView(view);
    BuildMenu();
}

void TqoxMruHandler::SetShortLen(uint8_t length) {
    if (length == FList.ShortLen())
        return;
    FList.SetShortLen(length);
    BuildMenu();
}

void TqoxMruHandler::SetIniFileName(const QString& fileName) {
    if (fileName == FIniFileName)
        return;
    FIniFileName = fileName;
    // Does nothing while the section is empty, so the section has to be set before the file name.
    LoadFromIni();
}

void TqoxMruHandler::AddFile(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    FList.AddFile(fileName);
    BuildMenu();
}

void TqoxMruHandler::LoadFromIni() {
    if (FIniFileName.isEmpty() || FIniSection.isEmpty())
        return;
    FList.LoadFromIni(FIniFileName, FIniSection);
    BuildMenu();
}

void TqoxMruHandler::SaveToIni() const {
    if (FIniFileName.isEmpty() || FIniSection.isEmpty())
        return;
    FList.SaveToIni(FIniFileName, FIniSection);
}

QMenu* TqoxMruHandler::HoldingMenu() const {
    if (!FMenuItem)
        return nullptr;
    // An action can sit in toolbars and other widgets too; the first menu among them counts.
    for (QObject* object : FMenuItem->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    return nullptr;
}

QMenu* TqoxMruHandler::OwnSubmenu() {
    // A submenu the item already has is used as it is and not noted in FCreatedSubmenu, so the
    // destructor does not delete it.
    if (QMenu* menu = FMenuItem->menu())
        return menu;
    FCreatedSubmenu = new QMenu(HoldingMenu());
    Watch(FCreatedSubmenu, FSubmenuWatch, [this] { FCreatedSubmenu = nullptr; });
    FMenuItem->setMenu(FCreatedSubmenu);
    return FCreatedSubmenu;
}

TqoxMruMenuItem* TqoxMruHandler::NewEntry(QMenu* menu, const QString& caption, const QString& path,
                                          int tag) {
    // The menu owns its entries and disposes of them with itself.
    auto* entry = new TqoxMruMenuItem(caption, menu);
    // The caption may show a shortened path; the hint gives the whole one.
    entry->setStatusTip(path);
    entry->setData(tag);
    connect(entry, &QAction::triggered, this, [this, entry] { ItemClick(entry); });
    menu->addAction(entry);
    return entry;
}

void TqoxMruHandler::BuildMenu() {
    if (FDestroying || (!FMenuItem && !FDropdownMenu))
        return;
    // Must come before FHoldingMenu is updated: if the item has moved to another menu, the old
    // entries are found only through the old pointer.
    ClearMenu();
    QMenu* holding = HoldingMenu();
    if (holding != FHoldingMenu) {
        FHoldingMenu = holding;
        Watch(holding, FHoldingWatch, [this] { FHoldingMenu = nullptr; });
    }
    const bool beside = !FAsChild && holding;
    if (beside) {
        // A separator action; a text would show in it as a label.
        auto* separator = new TqoxMruMenuItem(holding);
        separator->setSeparator(true);
        holding->addAction(separator);
    }
    QMenu* target = beside ? holding : FMenuItem ? OwnSubmenu() : nullptr;
    const QStringList& files = FList.Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        QString text = FList.DisplayText(path);
        // A single "&" would mark an access key. Doubled before the entry's own mark is put in
        // front, "R&D.dtx" in first place becomes "&1 R&&D.dtx".
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (target) {
            const QChar c = AccessChar(i);
            if (c.isNull()) {
                NewEntry(target, text, path, int(i));
            } else {
                TqoxMruMenuItem* entry =
                    NewEntry(target, QLatin1Char('&') + c + QLatin1Char(' ') + text, path, int(i));
                // Turns the character into its Qt key by its distance from "1" or "A": position 0
                // gives Alt+1, position 10 gives Alt+B.
                entry->setShortcut(QKeySequence(QKeyCombination(
                    Qt::AltModifier, Qt::Key(c.isDigit() ? Qt::Key_1 + (c.unicode() - u'1')
                                                         : Qt::Key_A + (c.unicode() - u'A')))));
            }
        }
        // The number is padded to two places, so " 1" and "10" line up.
        if (FDropdownMenu)
            NewEntry(FDropdownMenu, QStringLiteral("%1 ").arg(i + 1, 2) + text, path, int(i));
    }
}

void TqoxMruHandler::ClearMenu() {
    // The same menu can be reached by several of these pointers, so it is listed once.
    QList<QMenu*> menus;
    const auto addMenu = [&menus](QMenu* menu) {
        if (menu && !menus.contains(menu))
            menus.append(menu);
    };
    if (FMenuItem)
        addMenu(FMenuItem->menu());
    addMenu(FCreatedSubmenu);
    addMenu(FHoldingMenu);
    addMenu(HoldingMenu());
    addMenu(FDropdownMenu);
    for (QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = actions.size() - 1; i >= 0; --i) {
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
    // Guards the index below against a tag that is no number or no longer fits the list.
    if (!ok || tag < 0 || tag >= FList.Files().size())
        return;
    const qsizetype index = FList.IndexOf(FList.Files()[tag]);
    if (index < 0)
        return;
    if (index != 0) {
        FList.MoveToTop(index);
        // Replaces all entries, the clicked one too, so item is not used after this.
        BuildMenu();
    }
    // A copy, not a reference: OnClick may call AddFile, which changes the list while the path is
    // still in use.
    const QString path = FList.Files()[0];
    if (OnClick)
        OnClick(this, path);
}
