/*
 * Checks how a list of recent files is kept, mirrored in menus and stored in a section of an INI
 * file. A handler is attached to a menu item, a dropdown menu or both; adding or picking a file
 * moves it to the top and rebuilds the entries, and picking also reports the path through OnClick.
 * For storage the tests name the section first and then the file, after which the stored list is
 * loaded. It is written back by SaveToIni or when the handler is destroyed. The last test destroys
 * the menus before the handler, which must then let go of them.
 */
#include "persistence/PersistenceTestUtil.h"

#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/IniEncoding.h"
#include "ui/main/qoxMruHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace {

// The File menu of the main window: some commands, then Exit, which the handler follows.
struct TFileMenu {
    // Must stay the first member: Open and Exit are initialised by adding to it, and members are
    // initialised in the order of declaration.
    QMenu Menu;
    QAction* Open = Menu.addAction("&Открыть");
    QAction* Exit = Menu.addAction("В&ыход");

    // The handler's entries: the items after Exit.
    QList<QAction*> Entries() const {
        // With Open, Exit, a separator and one file the index of Exit is 1, so the list starts at
        // 2. Items that others add after Exit are included.
        const QList<QAction*> all = Menu.actions();
        return all.mid(all.indexOf(Exit) + 1);
    }
};

TEST(MruHandler, EntriesFollowExitWithCaptionsHintsTagsAndShortcuts) {
    TFileMenu file;
    TqoxMruHandler mru;
    mru.SetCount(20);
    mru.SetMenuItem(file.Exit);
    ASSERT_EQ(file.Entries().size(), 1);
    EXPECT_TRUE(file.Entries()[0]->isSeparator());
    EXPECT_NE(qobject_cast<TqoxMruMenuItem*>(file.Entries()[0]), nullptr);

    // Added from 11 down to 1, because the newest file goes to the top.
    for (int i = 11; i >= 1; --i)
        mru.AddFile(QString("/charts/r&d %1.dtx").arg(i));
    const QList<QAction*> entries = file.Entries();
    ASSERT_EQ(entries.size(), 12);
    EXPECT_TRUE(entries[0]->isSeparator());
    QAction* first = entries[1];
    // In the caption the "&" of the name is doubled, or the menu would take it for an access key;
    // the hint keeps the path as it is. data() holds the index counted from 0, and after 9 the
    // keys go on with A and B.
    EXPECT_EQ(first->text(), "&1 /charts/r&&d 1.dtx");
    EXPECT_EQ(first->statusTip(), "/charts/r&d 1.dtx");
    EXPECT_EQ(first->data().toInt(), 0);
    EXPECT_EQ(first->shortcut(), QKeySequence(Qt::ALT | Qt::Key_1));
    QAction* tenth = entries[10];
    EXPECT_EQ(tenth->text(), "&A /charts/r&&d 10.dtx");
    EXPECT_EQ(tenth->data().toInt(), 9);
    EXPECT_EQ(tenth->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));
    EXPECT_EQ(entries[11]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    // The commands before Exit are untouched.
    EXPECT_EQ(file.Menu.actions().mid(0, 2), (QList<QAction*>{file.Open, file.Exit}));
}

TEST(MruHandler, PathViewDecidesWhatAnEntryShows) {
    TFileMenu file;
    TqoxMruHandler mru;
    mru.SetMenuItem(file.Exit);
    const QString path = "/home/user/Documents and Settings/My Documents/Charts/report 2005.dtx";
    mru.AddFile(path);
    EXPECT_EQ(file.Entries()[1]->text(), "&1 " + path);
    mru.SetPathView(TqoxPathView::pvName);
    EXPECT_EQ(file.Entries()[1]->text(), "&1 report 2005.dtx");
    mru.SetPathView(TqoxPathView::pvShort);
    // This text has 43 characters, within the default length of 48. With a length of 30 the one
    // below has 29: folders are left out first, then the name itself is cut and marked with "~".
    EXPECT_EQ(file.Entries()[1]->text(), "&1 /home/user/Documents and.../report 2005.dtx");
    mru.SetShortLen(30);
    EXPECT_EQ(file.Entries()[1]->text(), "&1 /home/user/.../report 20~.dtx");
    EXPECT_EQ(file.Entries()[1]->statusTip(), path);
}

TEST(MruHandler, TheDropdownMenuListsNumberedEntriesWithoutShortcuts) {
    TFileMenu file;
    QMenu dropdown;
    QAction* own = dropdown.addAction("own item");
    TqoxMruHandler mru;
    mru.SetCount(20);
    mru.SetMenuItem(file.Exit);
    mru.SetDropdownMenu(&dropdown);
    for (int i = 10; i >= 1; --i)
        mru.AddFile(QString("/c/%1.dtx").arg(i));
    const QList<QAction*> items = dropdown.actions();
    // The menu's own item and ten files, with no separator. The File menu below has eleven entries
    // as well, but there one is the separator.
    ASSERT_EQ(items.size(), 11);
    EXPECT_EQ(items[0], own);
    EXPECT_EQ(items[1]->text(), " 1 /c/1.dtx");
    EXPECT_EQ(items[10]->text(), "10 /c/10.dtx");
    EXPECT_TRUE(items[1]->shortcut().isEmpty());
    EXPECT_EQ(items[10]->data().toInt(), 9);
    EXPECT_EQ(items[10]->statusTip(), "/c/10.dtx");
    EXPECT_EQ(file.Entries().size(), 11);
}

TEST(MruHandler, AsChildPutsTheEntriesIntoTheItemsOwnSubmenu) {
    TFileMenu file;
    TqoxMruHandler mru;
    mru.SetMenuItem(file.Exit);
    mru.AddFile("/c/a.dtx");
    mru.SetAsChild(true);
    EXPECT_TRUE(file.Entries().isEmpty());
    ASSERT_NE(file.Exit->menu(), nullptr);
    const QList<QAction*> sub = file.Exit->menu()->actions();
    ASSERT_EQ(sub.size(), 1);
    EXPECT_EQ(sub[0]->text(), "&1 /c/a.dtx");
    mru.SetAsChild(false);
    EXPECT_TRUE(file.Exit->menu()->actions().isEmpty());
    EXPECT_EQ(file.Entries().size(), 2);
}

TEST(MruHandler, ClearMenuTouchesOnlyItsOwnItems) {
    TFileMenu file;
    TqoxMruHandler mru;
    mru.SetMenuItem(file.Exit);
    mru.AddFile("/c/a.dtx");
    QAction* foreign = file.Menu.addAction("added later");
    mru.AddFile("/c/b.dtx");
    // The entries were rebuilt behind the foreign item: it comes first, followed by the separator,
    // b and a.
    EXPECT_EQ(file.Entries().size(), 4);
    EXPECT_EQ(file.Entries()[0], foreign);
    mru.ClearMenu();
    EXPECT_EQ(file.Menu.actions(), (QList<QAction*>{file.Open, file.Exit, foreign}));
}

TEST(MruHandler, PickingAnEntryMovesItToTheTopAndReportsItsPath) {
    TFileMenu file;
    TqoxMruHandler mru;
    mru.SetMenuItem(file.Exit);
    for (const char* path : {"/c/3.dtx", "/c/2.dtx", "/c/1.dtx"})
        mru.AddFile(path);
    QStringList picked;
    mru.OnClick = [&](TqoxMruHandler* sender, const QString& fileName) {
        EXPECT_EQ(sender, &mru);
        picked << fileName;
    };
    // Picking rebuilds the menu while the action is still sending its signal, so the handler must
    // not delete it on the spot. QPointer turns null once the object is gone, which happens when
    // the deferred deletes are sent by hand below, as no event loop runs here.
    QPointer<QAction> third = file.Entries()[3];
    third->trigger();
    EXPECT_EQ(picked, QStringList{"/c/3.dtx"});
    EXPECT_EQ(mru.Files(), (QStringList{"/c/3.dtx", "/c/1.dtx", "/c/2.dtx"}));
    EXPECT_EQ(file.Entries()[1]->text(), "&1 /c/3.dtx");
    EXPECT_FALSE(file.Entries().contains(third.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull());

    file.Entries()[1]->trigger();
    EXPECT_EQ(picked, (QStringList{"/c/3.dtx", "/c/3.dtx"}));
}

TEST(MruHandler, LoadsExistingFilesOnlyAndStoresTheValuesAsRead) {
    TChartFiles files;
    const QString a = files.Make("a.dtx");
    const QString c = files.Make("sub/c.dtx");
    const QString ini = files.Path("settings.ini");
    // File4 is a relative path and is resolved against the current folder; the list then holds it
    // as an absolute one.
    QDir::setCurrent(files.Path(""));
    WriteBytes(ini, EncodeIniText("[MRU]\r\nCount=30\r\nPathView=2\r\nShortLen=300\r\nFile1=" + a +
                                  "\r\nFile2=" + files.Path("deleted.dtx") +
                                  "\r\nFile3=\r\nFile4=sub/c.dtx\r\nFile5=" + files.Path("sub") +
                                  "\r\n"));
    TFileMenu file;
    TqoxMruHandler mru;
    mru.SetMenuItem(file.Exit);
    mru.SetIniSection("MRU");
    mru.SetIniFileName(ini);
    EXPECT_EQ(mru.Count(), 30);
    EXPECT_EQ(mru.PathView(), TqoxPathView::pvShort);
    // The stored 300 comes back as 44, the remainder of 300 divided by 256.
    EXPECT_EQ(mru.ShortLen(), 44);
    // The deleted file and the folder are dropped and the rest move up: saving writes c as File2.
    EXPECT_EQ(mru.Files(), (QStringList{a, c}));
    EXPECT_EQ(file.Entries().size(), 3);

    mru.SaveToIni();
    EXPECT_EQ(ReadBytes(ini), EncodeIniText("[MRU]\r\nCount=30\r\nPathView=2\r\nShortLen=44\r\n"
                                            "File1=" +
                                            a + "\r\nFile2=" + c + "\r\n"));
}

TEST(MruHandler, ACountOfZeroReadsNoPathsAndKeepsNone) {
    TChartFiles files;
    const QString ini = files.Path("settings.ini");
    WriteBytes(ini, EncodeIniText("[MRU]\r\nCount=256\r\nFile1=" + files.Make("a.dtx") + "\r\n"));
    TqoxMruHandler mru;
    mru.SetIniSection("MRU");
    mru.SetIniFileName(ini);
    // 256 wraps to 0 in the same way as the 300 above, and then AddFile keeps nothing either.
    EXPECT_EQ(mru.Count(), 0);
    EXPECT_TRUE(mru.Files().isEmpty());
    mru.AddFile(files.Path("a.dtx"));
    EXPECT_TRUE(mru.Files().isEmpty());
}

TEST(MruHandler, AMissingFileOrSectionKeepsTheSettingsAndAnEmptyList) {
    TChartFiles files;
    TqoxMruHandler mru;
    mru.SetCount(9);
    mru.SetPathView(TqoxPathView::pvName);
    mru.SetIniSection("MRU");
    mru.SetIniFileName(files.Path("none.ini"));
    EXPECT_EQ(mru.Count(), 9);
    EXPECT_EQ(mru.PathView(), TqoxPathView::pvName);
    EXPECT_TRUE(mru.Files().isEmpty());
    // Without a section name the file is neither read nor written.
    TqoxMruHandler unnamed;
    unnamed.SetIniFileName(files.Path("never.ini"));
    unnamed.AddFile("/c/a.dtx");
    unnamed.SaveToIni();
    EXPECT_FALSE(QFile::exists(files.Path("never.ini")));
}

TEST(MruHandler, AfterARunTheListStandsAfterMainAtTheEndOfTheFile) {
    TChartFiles files;
    const QString ini = files.Path("settings.ini");
    const QString a = files.Make("a.dtx");
    WriteBytes(ini,
               EncodeIniText("[MRU]\r\nCount=9\r\nFile1=" + a + "\r\n[Main]\r\nLastPath=/x/\r\n"));
    auto mru = std::make_unique<TqoxMruHandler>();
    mru->SetIniSection("MRU");
    mru->SetIniFileName(ini);
    TAppSettings settings;
    settings.Load(ini, "skin");
    settings.Save(ini);
    // The handler saves when it is destroyed. This comes after the settings are saved, so its
    // section ends up last, although it stood first in the file, and gains the defaults for
    // PathView and ShortLen.
    mru.reset();
    EXPECT_EQ(ReadBytes(ini),
              EncodeIniText("[Main]\r\nLastPath=/x/\r\nNumFormat=#,##0.#########\r\n"
                            "GrowthFormat=+0.#%;-0.#%\r\nSkinName=skin\r\n"
                            "SkinActive=1\r\n[MRU]\r\nCount=9\r\nPathView=0\r\n"
                            "ShortLen=48\r\nFile1=" +
                            a + "\r\n"));
}

TEST(MruHandler, AFailedSaveSaysSo) {
    TChartFiles files;
    const QString ini = files.Path("missing/settings.ini");
    TqoxMruHandler mru;
    mru.SetIniSection("MRU");
    mru.SetIniFileName(ini);
    mru.AddFile("/c/a.dtx");
    try {
        mru.SaveToIni();
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(),
                  "Не удалось записать файл «" + ini + "»: Нет такого файла или каталога");
    }
    mru.SetIniSection("");
}

TEST(MruHandler, DestroyedMenusTakeTheirEntriesAlong) {
    auto file = std::make_unique<TFileMenu>();
    auto dropdown = std::make_unique<QMenu>();
    TqoxMruHandler mru;
    mru.SetMenuItem(file->Exit);
    mru.SetDropdownMenu(dropdown.get());
    mru.AddFile("/c/a.dtx");
    ASSERT_EQ(file->Entries().size(), 2);

    // Deleting the item clears the entries from both menus. From here on file->Exit dangles, so
    // Entries() must not be called.
    delete file->Exit;
    EXPECT_EQ(mru.MenuItem(), nullptr);
    EXPECT_EQ(file->Menu.actions(), QList<QAction*>{file->Open});
    EXPECT_TRUE(dropdown->actions().isEmpty());

    dropdown.reset();
    EXPECT_EQ(mru.DropdownMenu(), nullptr);
    mru.AddFile("/c/b.dtx");
    EXPECT_EQ(mru.Files().size(), 2);

    // A menu that dies with the item in it.
    TqoxMruHandler other;
    other.SetMenuItem(file->Open);
    other.AddFile("/c/a.dtx");
    // Here the item is destroyed along with its menu, and the next AddFile must not touch either.
    file.reset();
    other.AddFile("/c/b.dtx");
    EXPECT_EQ(other.MenuItem(), nullptr);
}

} // namespace
