#include "ui/dialogs/UfrmOpt.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QLineEdit>

TfrmOptions::TfrmOptions(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Параметры"), {205, 0, 168, 9, 176}) {
    edGrowthFormat = Place(new QLineEdit(this), "edGrowthFormat", 8, 64, 137, 21);
    AddLabel(this, "Label2", QStringLiteral("Формат % р&оста:"), 8, 48, edGrowthFormat);
    edNumFormat = Place(new QLineEdit(this), "edNumFormat", 8, 24, 137, 21);
    AddLabel(this, "Label1", QStringLiteral("Формат &значения:"), 8, 8, edNumFormat);
}

void TfrmOptions::LoadValues() {
    edNumFormat->setText(FChart->NumFormat());
    edGrowthFormat->setText(FChart->GrowthFormat());
}

// The patterns are taken as typed: an empty or unusual one is the user's choice.
void TfrmOptions::ApplyValues() {
    FChart->SetNumFormat(edNumFormat->text());
    FChart->SetGrowthFormat(edGrowthFormat->text());
}

bool EditOptions(TTarvoChart& chart, QWidget* parent) {
    return RunEditDialog<TfrmOptions>(chart, parent);
}
