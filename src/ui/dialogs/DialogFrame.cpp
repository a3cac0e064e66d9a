/*
 * Builds the frame the property dialogs share: a tab control or a plain body on top, the rule,
 * then OK and Cancel. Derived constructors add their controls to it, and RunEditDialog then sets
 * the element, loads, runs the dialog and applies after OK.
 */
#include "ui/dialogs/DialogFrame.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmEditBase::TfrmEditBase(QWidget* parent, const QString& caption, TBody body)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);

    // The buttons come first in the focus chain and the page after them, which as a cycle is
    // the reading order: the page, then the buttons.
    FButtons = Named(new QDialogButtonBox(this), "FButtons");
    btnOk = Named(FButtons->addButton(QDialogButtonBox::Ok), "btnOk");
    btnOk->setText(tr("ОК"));
    btnOk->setDefault(true);
    btnCancel = Named(FButtons->addButton(QDialogButtonBox::Cancel), "btnCancel");
    btnCancel->setText(tr("Отмена"));
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to its layout's size hint, so it follows its contents and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Just one of pCtrl and FBody is created; the other stays null.
    if (body == TBody::bPages) {
        pCtrl = Named(new QTabWidget(this), "pCtrl");
        layout->addWidget(pCtrl);
    } else {
        FBody = Named(new QWidget(this), "pnlBody");
        layout->addWidget(FBody);
    }
    Bevel1 = Named(new TBevel(this), "Bevel1");
    layout->addWidget(Bevel1);
    layout->addWidget(FButtons);
    btnOk->setFocus();
}

// Works only for a dialog built with bPages, since pCtrl is null otherwise. The page is created
// without a parent and the tab control takes ownership of it.
QWidget* TfrmEditBase::AddPage(const QString& name, const QString& caption) {
    auto* page = Named(new QWidget, name);
    pCtrl->addTab(page, caption);
    return page;
}
