// The main window comes back where it stood, at its size, maximised or not, on the page it
// showed, and on a screen that is there.
#include "MainTestSupport.h"

#include "persistence/AppSettings.h"

#include <QScreen>
#include <QTest>

namespace {

// Each test lets a window's scope end, which writes the settings, and then reads the result from
// the file or from a second window on the same file.
class MainWindowPlaceTest : public MainWindowTest {
protected:
    QByteArray SettingsText() const {
        QFile file(FSettings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TAppSettings Settings() const {
        TAppSettings settings;
        settings.Load(FSettings, QString());
        return settings;
    }

    // ASSERT_TRUE leaves only this helper when the wait fails; the calling test goes on.
    static void ShowAndWait(TfrmMain& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

TEST_F(MainWindowPlaceTest, TheWindowComesBackAtItsPlaceSizeAndPage) {
    {
        auto w = Start();
        ShowAndWait(*w);
        w->setGeometry(40, 50, 900, 620);
        Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    }
    ASSERT_TRUE(Settings().WindowGeometry.has_value());
    EXPECT_EQ(Settings().WindowPage, 1);

    auto w = Start();
    // Checked before the window is shown: the constructor itself restores the place, the page and
    // the commands that go with it.
    EXPECT_EQ(w->geometry(), QRect(40, 50, 900, 620));
    EXPECT_EQ(Pages(*w)->currentWidget(), Page(*w, "tshPreview"));
    EXPECT_FALSE(Action(*w, "acEditIns")->isEnabled());
    EXPECT_TRUE(Action(*w, "acViewZoomIn")->isEnabled());
    ShowAndWait(*w);
    EXPECT_FALSE(w->isMaximized());
}

TEST_F(MainWindowPlaceTest, AWindowStartingOnThePreviewShowsTheChartItOpened) {
    {
        auto w = Start();
        ShowAndWait(*w);
        Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    }
    // If page 1 had not been saved, the second window would not start on the preview and the test
    // would prove nothing.
    ASSERT_EQ(Settings().WindowPage, 1);
    auto w = Start({WriteChart(QStringLiteral("opened.dtx"), QStringLiteral("Открытая"))});
    ShowAndWait(*w);
    ASSERT_EQ(Pages(*w)->currentWidget(), Page(*w, "tshPreview"));
    // The picture shown is the opened chart's, not the one of the new chart before it.
    ASSERT_TRUE(w->Preview().PictureIsCurrent());
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Открытая")));
}

TEST_F(MainWindowPlaceTest, AMaximisedWindowComesBackMaximisedWithItsNormalSize) {
    {
        auto w = Start();
        ShowAndWait(*w);
        w->setGeometry(60, 70, 800, 560);
        w->showMaximized();
        // A window manager maximises the window in its own time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized(); }));
    }
    auto w = Start();
    ShowAndWait(*w);
    EXPECT_TRUE(w->isMaximized());
    w->showNormal();
    // The result of the wait is not used: after a timeout the next line fails and prints the
    // actual size.
    QTest::qWaitFor([&] { return w->size() == QSize(800, 560); });
    EXPECT_EQ(w->size(), QSize(800, 560));
}

TEST_F(MainWindowPlaceTest, AWindowLeftWhereNoScreenIsNowComesBackOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto w = Start();
        // With an available area of 1920 by 1080 at 0,0, right() is 1919 and bottom() 1079, so the
        // window goes to 3919,2579.
        ShowAndWait(*w);
        // Where a second screen stood to the right and below.
        w->setGeometry(screen.right() + 2000, screen.bottom() + 1500, 760, 500);
    }
    auto w = Start();
    EXPECT_TRUE(screen.intersects(w->frameGeometry())) << w->frameGeometry().x();
    EXPECT_EQ(w->size(), QSize(760, 500));
}

TEST_F(MainWindowPlaceTest, AWindowNeverShownLeavesTheSettingsFileAsItWas) {
    { auto w = Start(); }
    // SettingsText gives an empty array for a missing file, so this holds whether or not a file
    // was written.
    EXPECT_FALSE(SettingsText().contains("Window")) << SettingsText().toStdString();

    {
        auto w = Start();
        ShowAndWait(*w);
        w->setGeometry(30, 30, 750, 500);
    }
    const QByteArray kept = SettingsText();
    ASSERT_TRUE(kept.contains("WindowGeometry="));
    { auto w = Start(); }
    // Comparing the whole file shows that an unshown window neither drops nor replaces the stored
    // geometry.
    EXPECT_EQ(SettingsText(), kept);
}

} // namespace
