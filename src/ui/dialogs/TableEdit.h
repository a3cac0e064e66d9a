#pragma once

#include "ui/dialogs/DialogFrame.h"

class QCheckBox;
class TTarvoPen;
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
    // A group of a pen's visibility, width and colour.
    struct TPenControls {
        QGroupBox* gbPen = nullptr;
        QCheckBox* chbVisible = nullptr;
        TNumberField* edWidth = nullptr;
        TColorSwatch* shColor = nullptr;
    };
    struct TPenGroupPlace {
        QRect Group;
        QString WidthLabel;
        int WidthFieldWidth;
        int ColorX;
        int ColorWidth;
    };

    TPenControls AddPenGroup(QWidget* page, const QString& part, const QString& caption,
                             const TPenGroupPlace& place);
    TFontButton* AddFontPreview(QWidget* page, const QString& part);
    static void LoadPen(const TPenControls& controls, const TTarvoPen& pen);
    static void ApplyPen(const TPenControls& controls, TTarvoPen& pen);
    void shArrowsColorMouseDown();
    void shCellFrameColorMouseDown();
    void shValueFrameColorMouseDown();

    TTarvoTable* FTable = nullptr;
    QWidget* tshMain;
    QCheckBox* chbVisible;
    TNumberField* edBottom;
    TNumberField* edCellGap;
    TPenControls FArrows;
    QWidget* tshCell;
    TAlignPad* gbCellAlign;
    TNumberField* edCellWidth;
    TNumberField* edCellHeight;
    TPenControls FCellFrame;
    TFontButton* btnCellFont;
    QWidget* tshValue;
    TAlignPad* gbValueAlign;
    TNumberField* edValueWidth;
    TPenControls FValueFrame;
    TFontButton* btnValueFont;
};
