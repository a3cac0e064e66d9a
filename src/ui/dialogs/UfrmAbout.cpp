#include "ui/dialogs/UfrmAbout.h"

#include "model/NumberPicture.h"
#include "render/Canvas.h"
#include "render/GradFill.h"
#include "render/PainterPlayback.h"
#include "ui/common/StdDialogs.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/LinkLabel.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <sys/sysinfo.h>

namespace {
// The contact details shown in the box.
const QString AuthorLine = QStringLiteral("© Авторы TarvoCharts");
const QString MailAddress = QStringLiteral("info@example.org");
const QString WebAddress = QStringLiteral("https://example.org/");

constexpr int ClientWidth = 372;
constexpr int ClientHeight = 206;
constexpr int BandHeight = 56;
constexpr TColor BandLeftColor = 0x00FFFF;  // RGB 255, 255, 0
constexpr TColor BandRightColor = 0x00C0FF; // RGB 255, 192, 0

// A link label at its place, widened when its caption needs more room than the place gives.
TLinkLabel* PlaceLink(TLinkLabel* label, const char* name, int x, int y, int width) {
    Place(label, name, x, y, std::max(width, label->sizeHint().width()), 13);
    return label;
}
} // namespace

uint64_t TotalPhysicalMemory() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return uint64_t(info.totalram) * info.mem_unit;
}

QString MemoryLine(uint64_t bytes) {
    return FormatFloat(QStringLiteral("\"Доступная физическая память: \"#,###\" кБ\""),
                       double(bytes / 1024));
}

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FMemoryLine(MemoryLine(TotalPhysicalMemory())) {
    setWindowTitle(QStringLiteral("О программе %1").arg(QGuiApplication::applicationDisplayName()));
    setFont(DialogFont());
    setFixedSize(ClientWidth, ClientHeight);
    {
        TCanvas canvas(FBand, ClientWidth, BandHeight);
        FillGradient(canvas, TRect{0, 0, ClientWidth, BandHeight}, BandLeftColor, BandRightColor,
                     TGradOrientation::goHorz);
    }
    btnOk = Place(new QPushButton(QStringLiteral("ОК"), this), "btnOk", 288, 172, 75, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    lblMail = PlaceLink(new TLinkLabel(MailAddress, this), "lblMail", 232, 76, 84);
    connect(lblMail, &TLinkLabel::Clicked, this, &TfrmAbout::lblMailClick);
    lblInternet = PlaceLink(new TLinkLabel(WebAddress, this), "lblInternet", 232, 96, 120);
    connect(lblInternet, &TLinkLabel::Clicked, this, &TfrmAbout::lblInternetClick);
    btnOk->setFocus();
}

void TfrmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int width = this->width();
    PlayPicture(FBand, painter, QRectF(0, 0, width, BandHeight));

    const auto etchedLine = [&](int y) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, y, width, y);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, y + 1, width, y + 1);
    };
    etchedLine(BandHeight);

    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = ResourceIcon(QStringLiteral(":/images/tarvocharts.svg"));
    icon.paint(&painter, QRect(12, 12, 32, 32));

    painter.setPen(palette().color(QPalette::WindowText));
    const auto text = [&](int x, int y, const QString& line) {
        painter.drawText(QRect(x, y, width - x, ClientHeight - y), Qt::AlignLeft | Qt::AlignTop,
                         line);
    };
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    text(56, 12, QGuiApplication::applicationDisplayName());
    painter.setFont(font());
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty())
        text(56, 30, QStringLiteral("Версия %1").arg(version));
    text(12, 76, AuthorLine);
    text(188, 76, QStringLiteral("Email:"));
    text(188, 96, QStringLiteral("Internet:"));
    text(56, 132, FMemoryLine);
    etchedLine(160);
}

void TfrmAbout::lblMailClick() {
    StdDialogs().OpenUrl(QUrl(QStringLiteral("mailto:") + lblMail->text()));
}

void TfrmAbout::lblInternetClick() { StdDialogs().OpenUrl(QUrl(lblInternet->text())); }

void ShowAbout(QWidget* parent) {
    TfrmAbout about(parent);
    // The box stands in the middle of the screen, not over the main window.
    if (const QScreen* screen = about.screen())
        about.move(screen->availableGeometry().center() - about.rect().center());
    about.exec();
}
