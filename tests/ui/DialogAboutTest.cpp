// The About box: caption, band, memory line, links and closing keys.
#include "DialogTestSupport.h"

#include "model/FormatSettings.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/UfrmAbout.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// Gives the application its title for the lifetime of the scope.
class TScopedDisplayName {
public:
    explicit TScopedDisplayName(const QString& name)
        : FSaved(QGuiApplication::applicationDisplayName()) {
        QGuiApplication::setApplicationDisplayName(name);
    }
    ~TScopedDisplayName() { QGuiApplication::setApplicationDisplayName(FSaved); }

private:
    QString FSaved;
};

bool Near(QColor actual, QColor expected) {
    return std::abs(actual.red() - expected.red()) <= 3 &&
           std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

TEST(DialogAbout, MemoryLineGroupsKilobytesByThousands) {
    const uint64_t twoGiB = uint64_t(2) << 30;
    {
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
        if (line.startsWith("MemTotal:"))
            totalKb = line.mid(9).trimmed().split(' ').front().toULongLong();
    }
    ASSERT_GT(totalKb, 0u);
    EXPECT_EQ(TotalPhysicalMemory() / 1024, totalKb);
}

TEST(DialogAbout, ShowsTheBoxAndClosesOnEnterAndEsc) {
    TScopedDisplayName title(QStringLiteral("TarvoCharts"));
    TFakeStdDialogs fake;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool closed = false;
        RunModal<void>([] { ShowAbout(nullptr); },
                       [&](QDialog& d) {
                           EXPECT_EQ(d.windowTitle(), QStringLiteral("О программе TarvoCharts"));
                           EXPECT_EQ(d.size(), QSize(372, 206));
                           EXPECT_EQ(d.minimumSize(), d.maximumSize());
                           auto* ok = Child<QPushButton>(d, "btnOk");
                           EXPECT_EQ(ok->text(), QString::fromUtf16(u"\u041E\u041A"));
                           EXPECT_EQ(ok->geometry(), QRect(288, 172, 75, 25));
                           EXPECT_EQ(d.focusWidget(), ok);
                           // Centred on the screen, give or take the window frame.
                           const QRect screen = d.screen()->availableGeometry();
                           EXPECT_LE(
                               (d.frameGeometry().center() - screen.center()).manhattanLength(), 8);
                           QTest::keyClick(ok, key);
                           closed = !d.isVisible();
                       });
        EXPECT_TRUE(closed) << key;
    }
    EXPECT_TRUE(fake.UrlsOpened.empty());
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
                       EXPECT_EQ(lblMail->pos(), QPoint(232, 76));
                       EXPECT_EQ(lblInternet->pos(), QPoint(232, 96));
                       EXPECT_EQ(lblMail->cursor().shape(), Qt::PointingHandCursor);
                       QTest::mouseClick(lblMail, Qt::LeftButton);
                       QTest::mouseClick(lblInternet, Qt::LeftButton);
                       // A click on the box itself opens nothing.
                       QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(20, 100));
                   });
    ASSERT_EQ(fake.UrlsOpened.size(), 2u);
    EXPECT_EQ(fake.UrlsOpened[0], QUrl(QStringLiteral("mailto:") + mail));
    EXPECT_EQ(fake.UrlsOpened[1], QUrl(web));
    EXPECT_EQ(fake.UrlsOpened[1].scheme(), QStringLiteral("https"));
}

TEST(DialogAbout, PaintsTheBandAndPaintsItAgainAlike) {
    TfrmAbout about(nullptr);
    about.show();
    const QImage first = about.grab().toImage();
    about.update();
    QApplication::processEvents();
    const QImage second = about.grab().toImage();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Near(first.pixelColor(1, 28), QColor(255, 255, 0)));
    EXPECT_TRUE(Near(first.pixelColor(370, 28), QColor(255, 192, 0)));
    EXPECT_TRUE(Near(first.pixelColor(186, 50), QColor(255, 224, 0)));
    EXPECT_EQ(first.pixel(100, 56), about.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(first.pixel(100, 57), about.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(first.pixel(100, 160), about.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(first.pixel(100, 161), about.palette().color(QPalette::Light).rgb());
    // Below the band the box keeps its own background.
    EXPECT_EQ(first.pixel(100, 70), about.palette().color(QPalette::Window).rgb());
}

} // namespace
