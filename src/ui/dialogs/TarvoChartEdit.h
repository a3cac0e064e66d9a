#pragma once

#include "ui/dialogs/DialogFrame.h"

class QLineEdit;
class TTarvoChart;
class TUpDown;

// The chart area dialog: size, margins, background colour and resolution of the chart.
class TfrmTarvoChartEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmTarvoChartEdit(QWidget* parent);

    void SetElement(TTarvoChart& chart) { FChart = &chart; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    void shColorMouseDown();

    TTarvoChart* FChart = nullptr;
    QWidget* tshMain;
    QLineEdit* edPntsPerMm;
    TNumberField* edWidth;
    TNumberField* edHeight;
    TNumberField* edRightGap;
    TNumberField* edBarTopGap;
    TUpDown* udPntsPerMm;
    TColorSwatch* shColor;
};
