#pragma once

#include "ui/dialogs/DialogControls.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTabWidget;

// The sizes in which the property dialogs differ; everything else of the frame is common.
struct TFrameGeometry {
    int ClientHeight = 0;
    int PageHeight = 0; // 0: no page control
    int BevelTop = 0;
    int BevelHeight = 0;
    int ButtonTop = 0;
};

// The common frame of the property dialogs: a fixed dialog border, the dialog font, a page
// control, the rule and the OK and Cancel buttons. The buttons and the page control come first
// in the tab order, so OK holds the focus when the dialog opens; each dialog then creates its
// controls in their own tab order.
class TfrmEditBase : public QDialog {
    Q_OBJECT
public:
    // Copies the element into the controls.
    virtual void LoadValues() = 0;
    // Writes the controls back into the element in the dialog's fixed order; a number that does
    // not convert raises ETarvoError and leaves that field and all after it unwritten.
    virtual void ApplyValues() = 0;

protected:
    TfrmEditBase(QWidget* parent, const QString& caption, const TFrameGeometry& geometry);

    // A new page of the page control; the first one added is shown on opening.
    QWidget* AddPage(const QString& name, const QString& caption);

    QTabWidget* pCtrl = nullptr;
    TBevel* Bevel1;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

// The edit routine of every property dialog: build the dialog, give it the element, fill it, run
// it, write back only on OK; the dialog is destroyed on every path, also when writing fails.
template <typename TDialog, typename TElement>
bool RunEditDialog(TElement& element, QWidget* parent) {
    const auto dialog = std::make_unique<TDialog>(parent);
    dialog->SetElement(element);
    dialog->LoadValues();
    if (dialog->exec() != QDialog::Accepted)
        return false;
    dialog->ApplyValues();
    return true;
}
