/*
 * Triggers items of the appearance menu in a started window and checks that three things agree:
 * the checked item, what the skin manager reports, and the style and palette of the application.
 * The helpers read the menu afresh at each call, so a test can act and ask again. Style and
 * palette belong to the whole process, so the tests that compare with the desktop's look read it
 * before a window or manager exists.
 */
#include "MainTestSupport.h"

#include "ui/main/Appearance.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QStyle>

namespace {

struct TItem {
    QString Caption;
    QString Hint;
    bool Checked;
};

QList<TItem> Items(TfrmMain& w) {
    QList<TItem> items;
    for (QAction* action : Menu(w, "miAppearance")->actions())
        items << TItem{action->text(), action->statusTip(), action->isChecked()};
    return items;
}

// Captions are matched whole. A miss records a failure and returns null.
QAction* Item(TfrmMain& w, const QString& caption) {
    for (QAction* action : Menu(w, "miAppearance")->actions())
        if (action->text() == caption)
            return action;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}

// A list, so that no checked item or two at once can be told from the expected one.
QStringList Checked(TfrmMain& w) {
    QStringList checked;
    for (const TItem& item : Items(w))
        if (item.Checked)
            checked << item.Caption;
    return checked;
}

} // namespace

TEST_F(MainWindowTest, TheAppearanceMenuListsTheThemesAndTheStandardLook) {
    auto w = Start();
    const QList<TItem> items = Items(*w);
    // Asserted, because the loop below indexes both lists up to 4.
    ASSERT_EQ(items.size(), 5);
    const QStringList captions = {"TheFrog", "XPLuna", "Beijing", "Acryl", "Стандартный"};
    const QStringList hints = {"TheFrog (внутренний)", "XPLuna (внутренний)",
                               "Beijing (внутренний)", "Acryl (внутренний)", "Стандартный"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i].Caption, captions[i]);
        EXPECT_EQ(items[i].Hint, hints[i]);
    }
    // A first start shows the first theme.
    EXPECT_EQ(Checked(*w), QStringList{"TheFrog"});
    EXPECT_EQ(w->SkinManager().AppliedSkin(), QStringLiteral("TheFrog (внутренний)"));
    for (QAction* action : Menu(*w, "miAppearance")->actions()) {
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->actionGroup(), Child<QActionGroup>(*w, "AppearanceGroup"));
    }
    EXPECT_TRUE(Child<QActionGroup>(*w, "AppearanceGroup")->isExclusive());

    // Highlighting an item shows its full name in the status bar.
    Menu(*w, "miAppearance")->actions()[1]->showStatusText(w.get());
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("XPLuna (внутренний)"));
}

TEST_F(MainWindowTest, TheStandardLookLastsToTheNextStartAndAThemeSwitchesBack) {
    const QString desktopStyle = QApplication::style()->name();
    const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
    {
        auto w = Start();
        // Without this difference, finding the desktop's colour again below would prove nothing.
        EXPECT_NE(QApplication::palette().color(QPalette::Window), desktopWindow);
        Item(*w, "Стандартный")->trigger();
        EXPECT_FALSE(w->SkinManager().Active());
        // Choosing the standard look keeps the theme's name, so SkinName and Active have to be
        // read together.
        EXPECT_EQ(w->SkinManager().SkinName(), QStringLiteral("TheFrog (внутренний)"));
        EXPECT_EQ(QApplication::style()->name(), desktopStyle);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), desktopWindow);
    }
    auto w = Start();
    EXPECT_EQ(Checked(*w), QStringList{"Стандартный"});
    EXPECT_TRUE(w->SkinManager().AppliedSkin().isEmpty());
    Item(*w, "Acryl")->trigger();
    EXPECT_TRUE(w->SkinManager().Active());
    EXPECT_EQ(w->SkinManager().SkinName(), QStringLiteral("Acryl (внутренний)"));
    EXPECT_EQ(Checked(*w), QStringList{"Acryl"});
    EXPECT_EQ(w->SkinManager().AppliedSkin(), QStringLiteral("Acryl (внутренний)"));
    // Ended here so that the restored look can be checked and the choice of Acryl is stored before
    // the next start.
    w.reset();
    // The desktop's look comes back with the window's end.
    EXPECT_EQ(QApplication::style()->name(), desktopStyle);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), desktopWindow);
    auto again = Start();
    EXPECT_EQ(Checked(*again), QStringList{"Acryl"});
}

TEST_F(MainWindowTest, AnUnknownSkinNameChecksNoItem) {
    // Skins are switched on, so it is the unknown name that leaves the menu without a check.
    WriteFile("TarvoCharts.ini", "[Main]\nSkinName=Nowhere\nSkinActive=1\n");
    auto w = Start();
    EXPECT_TRUE(Checked(*w).isEmpty());
    EXPECT_EQ(w->SkinManager().SkinName(), QStringLiteral("Nowhere"));
    EXPECT_TRUE(w->SkinManager().AppliedSkin().isEmpty());
}

TEST_F(MainWindowTest, TheThemesLookApartFromEachOtherAndFromTheDesktop) {
    const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
    const QString desktopStyle = QApplication::style()->name();
    // Both colour sets start with the desktop's value, so four themes must bring four new ones to
    // reach 5; a theme that repeats the desktop or another theme leaves the set at 4.
    QSet<QRgb> windows{desktopWindow.rgb()};
    QSet<QRgb> highlights{QApplication::palette().color(QPalette::Highlight).rgb()};
    // The desktop's style is left out here, and themes may share a style, so two different ones
    // are enough.
    QSet<QString> styles;
    TSkinManager manager;
    for (const QString& skin : TSkinManager::InternalSkins()) {
        manager.SetSkinName(skin);
        windows.insert(QApplication::palette().color(QPalette::Window).rgb());
        highlights.insert(QApplication::palette().color(QPalette::Highlight).rgb());
        styles.insert(QApplication::style()->name());
    }
    EXPECT_EQ(windows.size(), 5);
    EXPECT_EQ(highlights.size(), 5);
    EXPECT_GE(styles.size(), 2);
    manager.SetActive(false);
    EXPECT_EQ(QApplication::style()->name(), desktopStyle);
}
