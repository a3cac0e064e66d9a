#pragma once

#include "ui/dialogs/DialogControls.h"

#include <QDialog>
#include <memory>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

// The common frame of the property dialogs: a fixed dialog border sized to its contents in the
// desktop's font, a page control (or a plain body), the rule and the OK and Cancel buttons in
// the desktop's order. OK holds the focus when the dialog opens, so Enter at once confirms it;
// Tab goes on to Cancel and then through the page in reading order.
class TfrmEditBase : public QDialog {
    Q_OBJECT
public:
    // Copies the element into the controls.
    virtual void LoadValues() = 0;
    // Writes the controls back into the element in the dialog's fixed order; a number that does
    // not convert raises ETarvoError and leaves that field and all after it unwritten.
    virtual void ApplyValues() = 0;

protected:
    enum class TBody : uint8_t { bPages, bPlain };

    TfrmEditBase(QWidget* parent, const QString& caption, TBody body);

    // A new page of the page control; the first one added is shown on opening.
    QWidget* AddPage(const QString& name, const QString& caption);
    // The dialog's body above the rule when it has no page control.
    QWidget* Body() const { return FBody; }

    QTabWidget* pCtrl = nullptr;
    TBevel* Bevel1;
    QDialogButtonBox* FButtons;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QWidget* FBody = nullptr;
};

// The edit routine of every property dialog: build the dialog, give it the element, fill it, run
// it, write back only on OK; the dialog is destroyed on every path, also when writing fails.
template <typename TDialog, typename... TElements>
bool RunEditDialog(QWidget* parent, TElements&... elements) {
    const auto dialog = std::make_unique<TDialog>(parent);
    dialog->SetElement(elements...);
    dialog->LoadValues();
    if (dialog->exec() != QDialog::Accepted)
        return false;
    dialog->ApplyValues();
    return true;
}
