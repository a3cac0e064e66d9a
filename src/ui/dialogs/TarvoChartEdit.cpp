/*
 * Builds the chart area dialog, a single page with a grid of fields, and copies its values from
 * and to the chart. LoadValues reads FChart into the controls and ApplyValues writes them back;
 * SetElement has to set the pointer before either runs. The resolution goes through a TUpDown,
 * which keeps it within the bounds below.
 */
#include "ui/dialogs/TarvoChartEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/UpDown.h"

#include <QGridLayout>
#include <QLineEdit>

namespace {
// From 12 the arrows reach 64 exactly, in 13 steps of 4. A loaded value between the steps keeps
// its offset: 30 goes to 34, and at last 62 stops at 64, from where a step down gives 60.
constexpr int MinPointsPerMm = 12;
constexpr int MaxPointsPerMm = 64;
constexpr int PointsPerMmStep = 4;
} // namespace

// Two columns of fields, Tab going along each row: the size on the left, the margins and the
// resolution on the right.
TfrmTarvoChartEdit::TfrmTarvoChartEdit(QWidget* parent)
    : TfrmEditBase(parent, tr("Область диаграммы"), TBody::bPages) {
    tshMain = AddPage("tshMain", tr("Свойства"));
    auto* grid = new QGridLayout(tshMain);
    // Puts the label in `column` and the field in the next one, hence columns 0 and 2 in the
    // calls. With a `fieldLayout` the field is already inside it, so the layout is added in its
    // place and the field serves only as the label's buddy.
    const auto addField = [&](int row, int column, QWidget* field, const char* labelName,
                              const QString& text, QLayout* fieldLayout = nullptr) {
        grid->addWidget(BuddyLabel(tshMain, labelName, text, field), row, column);
        if (fieldLayout)
            grid->addLayout(fieldLayout, row, column + 1);
        else
            grid->addWidget(field, row, column + 1);
    };
    // Qt's focus chain follows the order of creation, so the fields are made row by row, not
    // column by column.
    edWidth = Named(new TNumberField(tshMain), "edWidth");
    addField(0, 0, edWidth, "lblWidth", tr("Ш&ирина, мм:"));
    edBarTopGap = Named(new TNumberField(tshMain), "edBarTopGap");
    addField(0, 2, edBarTopGap, "lblBarTopGap", tr("Отступ с&верху колонок, мм:"));
    edHeight = Named(new TNumberField(tshMain), "edHeight");
    addField(1, 0, edHeight, "lblHeight", tr("В&ысота, мм:"));
    edRightGap = Named(new TNumberField(tshMain), "edRightGap");
    addField(1, 2, edRightGap, "lblRightGap", tr("Отступ с&права, мм:"));
    shColor = Named(new TColorSwatch(tshMain), "shColor");
    addField(2, 0, shColor, "lblLineColor", tr("&Цвет:"));
    connect(shColor, &TColorSwatch::ChooseRequested, this, &TfrmTarvoChartEdit::shColorMouseDown);
    // The "0" stands until LoadValues calls SetPosition, as the TUpDown constructor leaves the
    // text alone.
    edPntsPerMm = Named(new QLineEdit(QStringLiteral("0"), tshMain), "edPntsPerMm");
    udPntsPerMm =
        Named(new TUpDown(tshMain, edPntsPerMm, MinPointsPerMm, MaxPointsPerMm, PointsPerMmStep),
              "udPntsPerMm");
    auto* resolution = Row({edPntsPerMm, udPntsPerMm});
    resolution->setSpacing(0);
    addField(2, 2, edPntsPerMm, "lblPntsPerMm", tr("Разре&шение, т/мм:"), resolution);
    grid->setRowStretch(3, 1);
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
    // The cast loses nothing, since Position stays within 12 to 64.
    FChart->SetPointsPerMm(static_cast<uint8_t>(udPntsPerMm->Position()));
    FChart->SetWidth(edWidth->Value());
    FChart->SetHeight(edHeight->Value());
    FChart->SetRightGap(edRightGap->Value());
    FChart->SetColor(shColor->Color());
    FChart->SetBarTopGap(edBarTopGap->Value());
}

// Starts from the swatch's own colour, so a second choice goes on from the first even before it is
// applied.
void TfrmTarvoChartEdit::shColorMouseDown() { shColor->ChooseColor(shColor->Color()); }

bool EditChart(TTarvoChart& chart, QWidget* parent) {
    return RunEditDialog<TfrmTarvoChartEdit>(parent, chart);
}
