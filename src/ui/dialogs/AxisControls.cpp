/*
 * Builds the controls shared by the axis dialogs and moves the tick length, visibility and line
 * between them and an axis. The gap field is only placed here; loading and applying it is left to
 * the user of the struct.
 */
#include "ui/dialogs/AxisControls.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/PenGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>

// Members are initialised in the order the struct declares them, so gbLabels must stay declared
// before Ticks and edTickLength, which are built on it.
TAxisControls::TAxisControls(QWidget* page, QFormLayout* form, const QString& gapLabel)
    : edGap(Named(new TNumberField(page), "edGap")),
      chbVisible(Named(new QCheckBox(tr("Види&мость"), page), "chbVisible")),
      gbLine(new TPenGroup(page, "Line", TPenGroup::TVisibility::pvAlwaysDrawn)),
      gbLabels(Named(new QGroupBox(tr("Мет&ки "), page), "gbLabels")),
      Ticks(new QFormLayout(gbLabels)),
      edTickLength(Named(new TNumberField(gbLabels), "edTickLength")) {
    AddFieldRow(form, "lblGap", gapLabel, edGap);
    form->addRow(chbVisible);
    AddFieldRow(Ticks, "lblTickLength", tr("Дли&на, мм:"), edTickLength);
    form->addRow(Row({gbLine, gbLabels}));
}

void TAxisControls::LoadTicksAndLine(const TTarvoAxis& axis) {
    edTickLength->SetValue(axis.TickLength());
    chbVisible->setChecked(axis.Visible());
    gbLine->LoadPen(axis);
}

void TAxisControls::ApplyTicksAndLine(TTarvoAxis& axis) const {
    // Value() comes first, so a tick length that does not convert leaves the axis untouched by
    // this call.
    axis.SetTickLength(edTickLength->Value());
    axis.SetVisible(chbVisible->isChecked());
    gbLine->ApplyPen(axis);
}
