#pragma once

#include "ui/dialogs/DialogFrame.h"

class QCheckBox;
class TTarvoVertAxis;

// The vertical axis dialog: the gap to the chart's left edge, the line, the tick length and
// step, and the font and alignment of the tick labels.
class TfrmVertAxisEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmVertAxisEdit(QWidget* parent);

    void SetElement(TTarvoVertAxis& axis) { FAxis = &axis; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    void shLineColorMouseDown();

    TTarvoVertAxis* FAxis = nullptr;
    QWidget* tshMain;
    QGroupBox* gbLine;
    TNumberField* edLineWidth;
    TColorSwatch* shLineColor;
    TNumberField* edGap;
    QCheckBox* chbVisible;
    QGroupBox* gbLabels;
    TNumberField* edTickLength;
    TNumberField* edTickStep;
    QWidget* tshTitle;
    TAlignPad* gbTitleAlign;
    TFontPreviewPanel* pnlTitleCaption;
    TFontButton* btnTitleFont;
};
