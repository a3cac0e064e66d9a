#pragma once

#include "persistence/qoxMruList.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>

class TqoxMruHandler;

using TqoxMruClickEvent = std::function<void(TqoxMruHandler* sender, const QString& fileName)>;

// Every menu item the handler creates, separator included; the handler recognises its own
// items by this class and leaves all others alone.
class TqoxMruMenuItem : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;
};

// The menu of the recent-files list: shows the list's entries as numbered commands with Alt
// and their digit or letter, reports a picked entry through OnClick, and keeps the list in a
// section of an INI file between runs.
class TqoxMruHandler : public QObject {
    Q_OBJECT
public:
    explicit TqoxMruHandler(QObject* owner = nullptr);
    // Saves the list to its INI section (an error can only be logged here; call SaveToIni
    // first to report one).
    ~TqoxMruHandler() override;

    // The entries go after this item, in the menu that holds it, or into its own submenu when
    // AsChild is set or no menu holds it.
    QAction* MenuItem() const { return FMenuItem; }
    void SetMenuItem(QAction* item);
    bool AsChild() const { return FAsChild; }
    void SetAsChild(bool asChild);
    // A second menu that lists the entries too, numbered and without shortcuts.
    QMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(QMenu* menu);
    // The list's own settings; each change rebuilds the entries.
    uint8_t Count() const { return FList.Count(); }
    void SetCount(uint8_t count);
    TqoxPathView PathView() const { return FList.PathView(); }
    void SetPathView(TqoxPathView view);
    uint8_t ShortLen() const { return FList.ShortLen(); }
    void SetShortLen(uint8_t length);
    // Setting another file loads the list from it.
    const QString& IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString& fileName);
    const QString& IniSection() const { return FIniSection; }
    void SetIniSection(const QString& section) { FIniSection = section; }

    const TqoxMruList& List() const { return FList; }
    // The remembered paths, the most recent first.
    const QStringList& Files() const { return FList.Files(); }

    TqoxMruClickEvent OnClick;

    // Puts the path at the top of the list, dropping an older entry of the same file.
    void AddFile(const QString& fileName);
    void LoadFromIni();
    // Raises "Unable to write to <path>" when the file cannot be written.
    void SaveToIni() const;
    void BuildMenu();
    // Takes the handler's own entries out of the menus; other items stay.
    void ClearMenu();

private:
    void ItemClick(QAction* item);
    QMenu* HoldingMenu() const;
    QMenu* OwnSubmenu();
    TqoxMruMenuItem* NewEntry(QMenu* menu, const QString& caption, const QString& path, int tag);

    // Calls forget when the object is destroyed; replaces what the watch watched before.
    void Watch(QObject* object, QMetaObject::Connection& watch, std::function<void()> forget);

    // Each pointer is forgotten as soon as its object starts to be destroyed, before a half
    // destroyed menu could be reached through it.
    QAction* FMenuItem = nullptr;
    QMenu* FDropdownMenu = nullptr;
    // The menu that held MenuItem when the entries were built, and a submenu made for it.
    QMenu* FHoldingMenu = nullptr;
    QMenu* FCreatedSubmenu = nullptr;
    QMetaObject::Connection FMenuItemWatch;
    QMetaObject::Connection FDropdownWatch;
    QMetaObject::Connection FHoldingWatch;
    QMetaObject::Connection FSubmenuWatch;
    bool FAsChild = false;
    TqoxMruList FList;
    QString FIniFileName;
    QString FIniSection;
    bool FDestroying = false;
};
