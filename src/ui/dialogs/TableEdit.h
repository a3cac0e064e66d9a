#pragma once

#include "ui/dialogs/DialogFrame.h"

class QCheckBox;
class QFormLayout;
class TPenGroup;
class TTarvoTable;

// The data table dialog: visibility and spacing of the table, the leader lines, and size,
// outline, font and alignment of the title cells and of the value boxes.
class TfrmTableEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmTableEdit(QWidget* parent);

    void SetElement(TTarvoTable& table) { FTable = &table; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    // The controls the title cells' page and the value boxes' page have alike.
    struct TLabelPage {
        TPenGroup* gbFrame = nullptr;
        TAlignPad* gbAlign = nullptr;
        TFontButton* btnFont = nullptr;
    };

    TLabelPage AddLabelPage(QWidget* page, const QString& part, const QString& panelName,
                            QFormLayout* sizes);
    void shArrowsColorMouseDown();
    void shCellFrameColorMouseDown();
    void shValueFrameColorMouseDown();

    TTarvoTable* FTable = nullptr;
    QWidget* tshMain;
    TNumberField* edBottom;
    TNumberField* edCellGap;
    QCheckBox* chbVisible;
    TPenGroup* gbArrows;
    QWidget* tshCell;
    TNumberField* edCellWidth;
    TNumberField* edCellHeight;
    TLabelPage FCell;
    QWidget* tshValue;
    TNumberField* edValueWidth;
    TLabelPage FValue;
};
