#include "ui/dialogs/HorzAxisEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QCheckBox>
#include <QGroupBox>

TfrmHorzAxisEdit::TfrmHorzAxisEdit(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Горизонтальная ось"), {253, 201, 216, 9, 224}) {
    tshMain = AddPage("tshMain", QStringLiteral("Свойства"));
    gbLine = Place(new QGroupBox(QStringLiteral("&Линия "), tshMain), "gbLine", 8, 64, 185, 105);
    edLineWidth = Place(new TNumberField(gbLine), "edLineWidth", 8, 36, 89, 21);
    AddLabel(gbLine, "lblLineWidth", QStringLiteral("Т&олщина, мм:"), 8, 20, edLineWidth);
    shLineColor = Place(new TColorSwatch(gbLine), "shLineColor", 112, 36, 57, 21);
    AddLabel(gbLine, "lblLineColor", QStringLiteral("Цвет:"), 112, 20);
    connect(shLineColor, &TColorSwatch::MouseDown, this, &TfrmHorzAxisEdit::shLineColorMouseDown);
    edGap = Place(new TNumberField(tshMain), "edGap", 8, 16, 97, 21);
    AddLabel(tshMain, "lblGap", QStringLiteral("За&зор снизу, мм:"), 8, 0, edGap);
    chbVisible =
        Place(new QCheckBox(QStringLiteral("Види&мость"), tshMain), "chbVisible", 8, 40, 97, 17);
    gbLabels =
        Place(new QGroupBox(QStringLiteral("Мет&ки "), tshMain), "gbLabels", 200, 64, 97, 105);
    edTickLength = Place(new TNumberField(gbLabels), "edTickLength", 8, 36, 81, 21);
    AddLabel(gbLabels, "lblTickLength", QStringLiteral("Дли&на, мм:"), 8, 20, edTickLength);
}

void TfrmHorzAxisEdit::LoadValues() {
    edGap->SetValue(FAxis->BottomGap());
    edTickLength->SetValue(FAxis->TickLength());
    chbVisible->setChecked(FAxis->Visible());
    edLineWidth->SetValue(FAxis->Width());
    shLineColor->SetColor(FAxis->Color());
}

void TfrmHorzAxisEdit::ApplyValues() {
    FAxis->SetBottomGap(edGap->Value());
    FAxis->SetTickLength(edTickLength->Value());
    FAxis->SetVisible(chbVisible->isChecked());
    FAxis->SetWidth(edLineWidth->Value());
    FAxis->SetColor(shLineColor->Color());
}

void TfrmHorzAxisEdit::shLineColorMouseDown() { shLineColor->ChooseColor(shLineColor->Color()); }

bool EditHorzAxis(TTarvoHorzAxis& axis, QWidget* parent) {
    return RunEditDialog<TfrmHorzAxisEdit>(axis, parent);
}
