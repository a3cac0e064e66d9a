#pragma once

#include <QCoreApplication>
#include <QString>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QWidget;
class TNumberField;
class TPenGroup;
class TTarvoAxis;

// What both axis dialogs show on their first page, in reading order: the gap to the chart's
// edge, the visibility, the axis line beside the ticks' group with the tick length. The vertical
// axis adds its step to Ticks.
struct TAxisControls {
    Q_DECLARE_TR_FUNCTIONS(TAxisControls)

public:
    TAxisControls(QWidget* page, QFormLayout* form, const QString& gapLabel);

    // The tick length, the visibility and the line, into the controls and back in that order;
    // a number that does not convert raises ETarvoError with the fields before it written.
    void LoadTicksAndLine(const TTarvoAxis& axis);
    void ApplyTicksAndLine(TTarvoAxis& axis) const;

    TNumberField* edGap;
    QCheckBox* chbVisible;
    TPenGroup* gbLine;
    QGroupBox* gbLabels;
    QFormLayout* Ticks;
    TNumberField* edTickLength;
};
