#include "ui/dialogs/TarvoChartEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/UpDown.h"

#include <QLineEdit>

namespace {
constexpr int MinPointsPerMm = 12;
constexpr int MaxPointsPerMm = 64;
constexpr int PointsPerMmStep = 4;
} // namespace

TfrmTarvoChartEdit::TfrmTarvoChartEdit(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Область диаграммы"), {253, 201, 216, 9, 224}) {
    tshMain = AddPage("tshMain", QStringLiteral("Свойства"));
    edPntsPerMm =
        Place(new QLineEdit(QStringLiteral("0"), tshMain), "edPntsPerMm", 152, 112, 105, 21);
    AddLabel(tshMain, "lblPntsPerMm", QStringLiteral("Разре&шение, т/мм:"), 152, 96, edPntsPerMm);
    edWidth = Place(new TNumberField(tshMain), "edWidth", 8, 20, 105, 21);
    AddLabel(tshMain, "lblWidth", QStringLiteral("Ш&ирина, мм:"), 8, 4, edWidth);
    edHeight = Place(new TNumberField(tshMain), "edHeight", 8, 64, 105, 21);
    AddLabel(tshMain, "lblHeight", QStringLiteral("В&ысота, мм:"), 8, 48, edHeight);
    edRightGap = Place(new TNumberField(tshMain), "edRightGap", 152, 64, 105, 21);
    AddLabel(tshMain, "lblRightGap", QStringLiteral("Отступ с&права, мм:"), 152, 48, edRightGap);
    edBarTopGap = Place(new TNumberField(tshMain), "edBarTopGap", 152, 20, 105, 21);
    AddLabel(tshMain, "lblBarTopGap", QStringLiteral("Отступ с&верху колонок, мм:"), 152, 4,
             edBarTopGap);
    udPntsPerMm =
        Place(new TUpDown(tshMain, edPntsPerMm, MinPointsPerMm, MaxPointsPerMm, PointsPerMmStep),
              "udPntsPerMm", 257, 112, 16, 21);
    shColor = Place(new TColorSwatch(tshMain), "shColor", 8, 112, 105, 21);
    AddLabel(tshMain, "lblLineColor", QStringLiteral("Цвет:"), 8, 96);
    connect(shColor, &TColorSwatch::MouseDown, this, &TfrmTarvoChartEdit::shColorMouseDown);
}

// A resolution outside the arrows' bounds, which a document file may hold, is shown and
// stored as the nearest bound.
void TfrmTarvoChartEdit::LoadValues() {
    udPntsPerMm->SetPosition(FChart->PointsPerMm());
    edWidth->SetValue(FChart->Width());
    edHeight->SetValue(FChart->Height());
    edRightGap->SetValue(FChart->RightGap());
    shColor->SetColor(FChart->Color());
    edBarTopGap->SetValue(FChart->BarTopGap());
}

void TfrmTarvoChartEdit::ApplyValues() {
    FChart->SetPointsPerMm(static_cast<uint8_t>(udPntsPerMm->Position()));
    FChart->SetWidth(edWidth->Value());
    FChart->SetHeight(edHeight->Value());
    FChart->SetRightGap(edRightGap->Value());
    FChart->SetColor(shColor->Color());
    FChart->SetBarTopGap(edBarTopGap->Value());
}

void TfrmTarvoChartEdit::shColorMouseDown() { shColor->ChooseColor(shColor->Color()); }

bool EditChart(TTarvoChart& chart, QWidget* parent) {
    return RunEditDialog<TfrmTarvoChartEdit>(chart, parent);
}
