#pragma once

#include "ui/dialogs/AxisControls.h"
#include "ui/dialogs/DialogFrame.h"

class QCheckBox;
class QLabel;
class TTarvoVertAxis;

// The vertical axis dialog: the gap to the chart's left edge, the line, the tick length and
// step or the automatic step, and the font and alignment of the tick labels.
class TfrmVertAxisEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmVertAxisEdit(QWidget* parent);

    void SetElement(TTarvoVertAxis& axis) { FAxis = &axis; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    void shLineColorMouseDown();
    // The step field keeps the fixed step, also while the automatic step is on; a fixed step
    // that is no whole number is drawn as it is, with a warning under the field.
    void UpdateStepControls();

    TTarvoVertAxis* FAxis = nullptr;
    QWidget* tshMain;
    TAxisControls FControls;
    TNumberField* edTickStep;
    QCheckBox* chbAutoStep;
    QLabel* lblStepWarning;
    QWidget* tshTitle;
    TFontButton* btnTitleFont;
    TAlignPad* gbTitleAlign;
};
