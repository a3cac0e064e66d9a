// The About box: caption, band, memory line, links and closing keys.
#include "DialogTestSupport.h"

#include "model/FormatSettings.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/UfrmAbout.h"

#include "TarvoVersion.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// Gives the application its title for the lifetime of the scope.
class TScopedDisplayName {
public:
    // FSaved is initialised before the body runs, so it holds the earlier name. The destructor
    // puts that back even when a fatal assertion leaves the test early, and later tests in the
    // process see no change.
    explicit TScopedDisplayName(const QString& name)
        : FSaved(QGuiApplication::applicationDisplayName()) {
        QGuiApplication::setApplicationDisplayName(name);
    }
    ~TScopedDisplayName() { QGuiApplication::setApplicationDisplayName(FSaved); }

private:
    QString FSaved;
};

bool Near(QColor actual, QColor expected) {
    // Each channel may be off by up to 3, so 192 accepts 189 to 195. That leaves room for rounding
    // in the blend and for samples taken a pixel inside its ends. Alpha is not compared.
    return std::abs(actual.red() - expected.red()) <= 3 &&
           std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

TEST(DialogAbout, MemoryLineGroupsKilobytesByThousands) {
    // This is 2 147 483 648 bytes, and divided by 1024 it gives the 2 097 152 expected below. The
    // cast comes before the shift because the result does not fit a signed 32-bit int.
    const uint64_t twoGiB = uint64_t(2) << 30;
    {
        // The decimal separator comes first and the thousands separator second; only the second
        // shows in this line. The inner block puts the settings back before the other pair is set.
        TScopedFormatSettings locale({QLatin1Char(','), QLatin1Char(' ')});
        EXPECT_EQ(MemoryLine(twoGiB), QStringLiteral("Доступная физическая память: 2 097 152 кБ"));
        // The remainder below a kilobyte is dropped.
        EXPECT_EQ(MemoryLine(twoGiB + 1023),
                  QStringLiteral("Доступная физическая память: 2 097 152 кБ"));
    }
    TScopedFormatSettings locale({QLatin1Char('.'), QLatin1Char(',')});
    EXPECT_EQ(MemoryLine(twoGiB), QStringLiteral("Доступная физическая память: 2,097,152 кБ"));
}

TEST(DialogAbout, TotalPhysicalMemoryIsTheInstalledAmount) {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
    uint64_t totalKb = 0;
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        // "MemTotal:" is nine characters long, so mid(9) leaves the padded number and its unit,
        // and the first piece after trimming is the number. Text that is no number converts to 0,
        // which the assertion after the loop catches.
        if (line.startsWith("MemTotal:"))
            totalKb = line.mid(9).trimmed().split(' ').front().toULongLong();
    }
    ASSERT_GT(totalKb, 0u);
    // The kernel's kB here is 1024 bytes, so the division must give exactly the same number.
    EXPECT_EQ(TotalPhysicalMemory() / 1024, totalKb);
}

TEST(DialogAbout, ShowsTheBoxAndClosesOnEnterAndEsc) {
    TScopedDisplayName title(QStringLiteral("TarvoCharts"));
    TFakeStdDialogs fake;
    // The box is opened anew for each key, since either key is expected to close it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool closed = false;
        RunModal<void>([] { ShowAbout(nullptr); },
                       [&](QDialog& d) {
                           EXPECT_EQ(d.windowTitle(), QStringLiteral("О программе TarvoCharts"));
                           EXPECT_EQ(d.size(), d.sizeHint());
                           EXPECT_EQ(d.minimumSize(), d.maximumSize());
                           auto* ok = Child<QPushButton>(d, "btnOk");
                           // These are the Cyrillic letters, which look like the Latin OK but do
                           // not compare equal to it.
                           EXPECT_EQ(ok->text(), QString::fromUtf16(u"\u041E\u041A"));
                           EXPECT_EQ(d.focusWidget(), ok);
                           // Centred on the screen, give or take the window frame.
                           const QRect screen = d.screen()->availableGeometry();
                           EXPECT_LE(
                               (d.frameGeometry().center() - screen.center()).manhattanLength(), 8);
                           QTest::keyClick(ok, key);
                           // Read while the callback still has the dialog; after RunModal the
                           // reference may no longer be valid.
                           closed = !d.isVisible();
                       });
        EXPECT_TRUE(closed) << key;
    }
    EXPECT_TRUE(fake.UrlsOpened.empty());
}

// The version that --version prints, from the build, whether or not the application names one.
TEST(DialogAbout, ShowsTheVersionTheBuildNames) {
    ASSERT_TRUE(QCoreApplication::applicationVersion().isEmpty());
    TfrmAbout about(nullptr);
    const auto* version = Child<QLabel>(about, "lblVersion");
    EXPECT_EQ(version->text(), QStringLiteral("Версия %1").arg(QLatin1String(TarvoVersion)));
    // The box is never shown in this test, so isVisible() would be false for the label in any
    // case. isHidden() tells whether the label itself was hidden.
    EXPECT_FALSE(version->isHidden());
    EXPECT_FALSE(QString::fromLatin1(TarvoVersion).isEmpty());
}

TEST(DialogAbout, LinksOpenThroughTheDesktop) {
    TFakeStdDialogs fake;
    QString mail;
    QString web;
    RunModal<void>([] { ShowAbout(nullptr); },
                   [&](QDialog& d) {
                       auto* lblMail = Child<QLabel>(d, "lblMail");
                       auto* lblInternet = Child<QLabel>(d, "lblInternet");
                       mail = lblMail->text();
                       web = lblInternet->text();
                       // Each link stands right of its caption, the web address under the mail.
                       const QRect mailCaption = Child<QLabel>(d, "lblMailCaption")->geometry();
                       const QRect webCaption = Child<QLabel>(d, "lblInternetCaption")->geometry();
                       EXPECT_GT(lblMail->x(), mailCaption.right());
                       EXPECT_EQ(lblMail->geometry().center().y(), mailCaption.center().y());
                       EXPECT_GT(lblInternet->x(), webCaption.right());
                       EXPECT_GT(lblInternet->y(), lblMail->geometry().bottom());
                       EXPECT_EQ(lblMail->cursor().shape(), Qt::PointingHandCursor);
                       QTest::mouseClick(lblMail, Qt::LeftButton);
                       QTest::mouseClick(lblInternet, Qt::LeftButton);
                       // A click on the box itself opens nothing.
                       QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(20, 100));
                   });
    // The count guards the indexing below, and exactly two also shows that the click on the bare
    // box opened nothing.
    ASSERT_EQ(fake.UrlsOpened.size(), 2u);
    // The mail label shows a bare address and the scheme is added on opening. The web label's text
    // is already the whole address.
    EXPECT_EQ(fake.UrlsOpened[0], QUrl(QStringLiteral("mailto:") + mail));
    EXPECT_EQ(fake.UrlsOpened[1], QUrl(web));
    EXPECT_EQ(fake.UrlsOpened[1].scheme(), QStringLiteral("https"));
}

// Tab goes from OK to the links, and Enter or Space opens the one that has the focus.
TEST(DialogAbout, LinksOpenFromTheKeyboard) {
    TFakeStdDialogs fake;
    RunModal<void>([] { ShowAbout(nullptr); },
                   [&](QDialog& d) {
                       // The focus starts on OK. It is asked for again before each key, because
                       // Tab moves it.
                       QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                       EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "lblMail"));
                       QTest::keyClick(d.focusWidget(), Qt::Key_Return);
                       QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                       EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "lblInternet"));
                       QTest::keyClick(d.focusWidget(), Qt::Key_Space);
                       // Return on a link must open the link and not press the default button,
                       // which would close the box.
                       EXPECT_TRUE(d.isVisible());
                   });
    ASSERT_EQ(fake.UrlsOpened.size(), 2u);
    EXPECT_EQ(fake.UrlsOpened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(fake.UrlsOpened[1].scheme(), QStringLiteral("https"));
}

TEST(DialogAbout, PaintsTheBandAndPaintsItAgainAlike) {
    TfrmAbout about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QImage first = about.grab().toImage();
    // update() only schedules a repaint, and processEvents() carries it out before the second
    // grab. Painting that left a trace of the first pass would make the two images differ.
    about.update();
    QApplication::processEvents();
    const QImage second = about.grab().toImage();
    EXPECT_EQ(first, second);
    const QRect band = about.findChild<QWidget*>(QStringLiteral("pnlBand"))->geometry();
    // The blend runs from yellow at the left edge to orange at the right, across the whole box.
    EXPECT_EQ(band.width(), about.width());
    EXPECT_TRUE(Near(first.pixelColor(1, 4), QColor(255, 255, 0)));
    EXPECT_TRUE(Near(first.pixelColor(band.right() - 1, 4), QColor(255, 192, 0)));
    // Halfway between the green values 255 and 192 lies 223.5, so 224 is expected in the middle.
    // The sample near the bottom edge also shows that the blend runs sideways only.
    EXPECT_TRUE(Near(first.pixelColor(band.center().x(), band.bottom() - 2), QColor(255, 224, 0)));
    // An etched rule under the band, and another above the button.
    for (const char* name : {"Bevel1", "Bevel2"}) {
        SCOPED_TRACE(name);
        const QRect rule = about.findChild<QWidget*>(QLatin1String(name))->geometry();
        EXPECT_EQ(rule.width(), about.width());
        EXPECT_EQ(first.pixel(100, rule.top()), about.palette().color(QPalette::Dark).rgb());
        EXPECT_EQ(first.pixel(100, rule.top() + 1), about.palette().color(QPalette::Light).rgb());
    }
    // QRect::bottom() is the last row inside the band, so one more means that the rule follows
    // without a gap.
    EXPECT_EQ(about.findChild<QWidget*>(QStringLiteral("Bevel1"))->y(), band.bottom() + 1);
    // Below the band the box keeps its own background.
    const QRect author = about.findChild<QWidget*>(QStringLiteral("lblAuthor"))->geometry();
    // Two pixels left of the label lies the box's own surface, clear of the label's text.
    EXPECT_EQ(first.pixel(author.left() - 2, author.center().y()),
              about.palette().color(QPalette::Window).rgb());
}

} // namespace
