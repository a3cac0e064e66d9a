#include "ui/dialogs/DialogFrame.h"

#include <QPushButton>
#include <QTabWidget>

namespace {
constexpr int ClientWidth = 329;
constexpr int FrameLeft = 8;
constexpr int FrameWidth = 313;
} // namespace

TfrmEditBase::TfrmEditBase(QWidget* parent, const QString& caption, const TFrameGeometry& geometry)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setFont(DialogFont());
    setFixedSize(ClientWidth, geometry.ClientHeight);

    btnOk = Place(new QPushButton(QStringLiteral("ОК"), this), "btnOk", 152, geometry.ButtonTop, 75,
                  25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = Place(new QPushButton(QStringLiteral("Отмена"), this), "btnCancel", 240,
                      geometry.ButtonTop, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (geometry.PageHeight > 0)
        pCtrl = Place(new QTabWidget(this), "pCtrl", FrameLeft, 8, FrameWidth, geometry.PageHeight);
    Bevel1 = Place(new TBevel(this), "Bevel1", FrameLeft, geometry.BevelTop, FrameWidth,
                   geometry.BevelHeight);
    btnOk->setFocus();
}

QWidget* TfrmEditBase::AddPage(const QString& name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    pCtrl->addTab(page, caption);
    return page;
}
