#pragma once

#include "ui/dialogs/AxisControls.h"
#include "ui/dialogs/DialogFrame.h"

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
    TAxisControls FControls;
    TNumberField* edTickStep;
    QWidget* tshTitle;
    TFontButton* btnTitleFont;
    TAlignPad* gbTitleAlign;
};
