/*
 * Builds and shows the About box, a fixed-size dialog of a painted band, a grid of contact details
 * with the memory line, and the OK button. ShowAbout creates it, centres it on the screen and runs
 * it modally. The memory is read once, while the box is built: TotalPhysicalMemory gives the bytes
 * and MemoryLine turns them into text. A click on a link hands its address to StdDialogs.
 */
#include "ui/dialogs/UfrmAbout.h"

#include "model/NumberPicture.h"
#include "render/QtGradient.h"
#include "ui/common/StdDialogs.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/LinkLabel.h"

#include "TarvoVersion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <sys/sysinfo.h>

namespace {
// The contact details shown in the box.
const QString MailAddress = QStringLiteral("info@example.org");
const QString WebAddress = QStringLiteral("https://example.org/");

// Red is in the lowest byte and blue in the highest of the three: 0x00C0FF is red FF (255), green
// C0 (192) and blue 00.
constexpr TColor BandLeftColor = 0x00FFFF;  // RGB 255, 255, 0
constexpr TColor BandRightColor = 0x00C0FF; // RGB 255, 192, 0
constexpr int BandMargin = 12;
constexpr int IconSize = 32;

// The band across the top of the box: the icon, the title and the version on a horizontal
// blend from yellow to orange.
class TAboutBand : public QWidget {
public:
    explicit TAboutBand(QWidget* parent) : QWidget(parent) {}

protected:
    // Fills the whole band at each paint; the icon and the labels are child widgets and are drawn
    // over it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FillGradient(painter, rect(), BandLeftColor, BandRightColor, TGradOrientation::goHorz);
    }
};

// Plain text keeps Qt from taking a text with tags in it for rich text, so names and translations
// appear as written.
QLabel* TextLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

uint64_t TotalPhysicalMemory() {
    struct sysinfo info {};
    // On failure the result is 0, and the memory line then shows zero instead of leaving the row
    // out.
    if (sysinfo(&info) != 0)
        return 0;
    // `totalram` counts units of `mem_unit` bytes. The cast comes before the product so that it is
    // worked out in 64 bits: 4194304 units of 4096 bytes make 17179869184, too much for 32 bits.
    return uint64_t(info.totalram) * info.mem_unit;
}

// The division is a whole-number one and drops the rest: 1535 bytes count as 1, and 17179869184
// bytes as 16777216.
QString MemoryLine(uint64_t bytes) {
    //: A number pattern: the quoted parts are copied, #,### is the number grouped by thousands.
    return FormatFloat(
        QCoreApplication::translate("TfrmAbout", "\"Доступная физическая память: \"#,###\" кБ\""),
        double(bytes / 1024));
}

// With CustomizeWindowHint the title bar gets just what is listed here, the title and the close
// button.
TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("О программе %1").arg(QGuiApplication::applicationDisplayName()));

    // The button first in the focus chain holds the focus; Tab goes on to the links.
    auto* buttons = Named(new QDialogButtonBox(this), "FButtons");
    btnOk = Named(buttons->addButton(QDialogButtonBox::Ok), "btnOk");
    btnOk->setText(tr("ОК"));
    btnOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* band = Named(new TAboutBand(this), "pnlBand");
    auto* bandLayout = new QGridLayout(band);
    bandLayout->setContentsMargins(BandMargin, BandMargin, BandMargin, BandMargin);
    auto* icon = Named(new QLabel(band), "imgIcon");
    QIcon appIcon = QApplication::windowIcon();
    // The resource image stands in when the application has set no window icon.
    if (appIcon.isNull())
        appIcon = ResourceIcon(QStringLiteral(":/images/tarvocharts.svg"));
    icon->setPixmap(appIcon.pixmap(IconSize, IconSize));
    icon->setFixedSize(IconSize, IconSize);
    // Spans both rows, so the title and the version stand one above the other beside the icon.
    bandLayout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* title = TextLabel(band, "lblTitle", QGuiApplication::applicationDisplayName());
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bandLayout->addWidget(title, 0, 1);
    bandLayout->addWidget(
        TextLabel(band, "lblVersion", tr("Версия %1").arg(QLatin1String(TarvoVersion))), 1, 1);
    bandLayout->setColumnStretch(1, 1);

    auto* body = new QGridLayout;
    body->setContentsMargins(BandMargin, BandMargin, BandMargin, BandMargin);
    body->addWidget(TextLabel(this, "lblAuthor", tr("© Авторы TarvoCharts")), 0, 0);
    body->addWidget(TextLabel(this, "lblMailCaption", tr("Email:")), 0, 1);
    lblMail = Named(new TLinkLabel(MailAddress, this), "lblMail");
    body->addWidget(lblMail, 0, 2);
    connect(lblMail, &TLinkLabel::Clicked, this, &TfrmAbout::lblMailClick);
    body->addWidget(TextLabel(this, "lblInternetCaption", tr("Internet:")), 1, 1);
    lblInternet = Named(new TLinkLabel(WebAddress, this), "lblInternet");
    body->addWidget(lblInternet, 1, 2);
    connect(lblInternet, &TLinkLabel::Clicked, this, &TfrmAbout::lblInternetClick);
    body->addWidget(TextLabel(this, "lblMemory", MemoryLine(TotalPhysicalMemory())), 2, 0, 1, 3);
    body->setColumnStretch(0, 1);
    // Spaced of its own: a layout inside another takes the outer one's spacing, none here.
    body->setHorizontalSpacing(BandMargin);
    body->setVerticalSpacing(BandMargin / 2);

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at the size its layout asks for, so the user can't resize it and longer
    // translations still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No margins at the sides and the top, so that the band and the bevels reach the edges; the
    // body and the button row bring their own.
    layout->setContentsMargins(0, 0, 0, BandMargin);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(Named(new TBevel(this), "Bevel1"));
    layout->addLayout(body);
    layout->addWidget(Named(new TBevel(this), "Bevel2"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(BandMargin, BandMargin, BandMargin, 0);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    btnOk->setFocus();
}

void TfrmAbout::lblMailClick() {
    // The address is the label's own text, so that text has to stay a bare address; a caption in
    // its place would end up in the URL.
    StdDialogs().OpenUrl(QUrl(QStringLiteral("mailto:") + lblMail->text()));
}

void TfrmAbout::lblInternetClick() { StdDialogs().OpenUrl(QUrl(lblInternet->text())); }

void ShowAbout(QWidget* parent) {
    TfrmAbout about(parent);
    // The size has to be settled before the move below, which centres the box by its rect.
    about.adjustSize();
    // The box stands in the middle of the screen, not over the main window.
    if (const QScreen* screen = about.screen())
        about.move(screen->availableGeometry().center() - about.rect().center());
    about.exec();
}
