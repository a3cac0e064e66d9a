#pragma once

#include "ui/dialogs/AxisControls.h"
#include "ui/dialogs/DialogFrame.h"

class TTarvoHorzAxis;

// The horizontal axis dialog: the gap to the chart's bottom edge, the line and the tick length.
class TfrmHorzAxisEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmHorzAxisEdit(QWidget* parent);

    void SetElement(TTarvoHorzAxis& axis) { FAxis = &axis; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    void shLineColorMouseDown();

    TTarvoHorzAxis* FAxis = nullptr;
    QWidget* tshMain;
    TAxisControls FControls;
};
