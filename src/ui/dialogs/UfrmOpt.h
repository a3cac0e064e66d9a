#pragma once

#include "ui/dialogs/DialogFrame.h"

class QLineEdit;
class TTarvoChart;

// The options dialog: the number patterns of values and of growth percentages.
class TfrmOptions : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent);

    void SetElement(TTarvoChart& chart) { FChart = &chart; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    TTarvoChart* FChart = nullptr;
    QLineEdit* edGrowthFormat;
    QLineEdit* edNumFormat;
};
