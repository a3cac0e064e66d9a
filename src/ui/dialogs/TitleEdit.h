#pragma once

#include "ui/dialogs/DialogFrame.h"

class QLineEdit;
class TTarvoTitle;

// The chart title dialog: text, font, alignment and the height of the title band.
class TfrmTitleEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmTitleEdit(QWidget* parent);

    void SetElement(TTarvoTitle& title) { FTitle = &title; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    TTarvoTitle* FTitle = nullptr;
    QWidget* tshMain;
    QLineEdit* edTitle;
    TNumberField* edHeight;
    TAlignPad* gbAlign;
    TFontButton* btnTitleFont;
};
