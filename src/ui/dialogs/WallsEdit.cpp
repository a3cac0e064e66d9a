#include "ui/dialogs/WallsEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QCheckBox>
#include <QGroupBox>

TfrmWallsEdit::TfrmWallsEdit(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Область построения"), {253, 201, 216, 9, 224}) {
    tshMain = AddPage("tshMain", QStringLiteral("Свойства"));
    gbLine = Place(new QGroupBox(QStringLiteral("&Линия "), tshMain), "gbLine", 8, 80, 185, 89);
    edLineWidth = Place(new TNumberField(gbLine), "edLineWidth", 8, 36, 89, 21);
    AddLabel(gbLine, "lblLineWidth", QStringLiteral("Т&олщина, мм:"), 8, 20, edLineWidth);
    chbVisible =
        Place(new QCheckBox(QStringLiteral("Види&мость"), tshMain), "chbVisible", 8, 48, 97, 17);
    shWallsColor = Place(new TColorSwatch(tshMain), "shWallsColor", 8, 16, 169, 21);
    AddLabel(tshMain, "Label1", QStringLiteral("Цвет:"), 8, 0);
    connect(shWallsColor, &TColorSwatch::MouseDown, this, &TfrmWallsEdit::shWallsColorMouseDown);
    shLineColor = Place(new TColorSwatch(gbLine), "shLineColor", 112, 36, 57, 21);
    AddLabel(gbLine, "lblLineColor", QStringLiteral("Цвет:"), 112, 20);
    connect(shLineColor, &TColorSwatch::MouseDown, this, &TfrmWallsEdit::shLineColorMouseDown);
}

void TfrmWallsEdit::LoadValues() {
    chbVisible->setChecked(FWalls->Visible());
    edLineWidth->SetValue(FWalls->Width());
    shLineColor->SetColor(FWalls->Color());
    shWallsColor->SetColor(FWalls->WallsColor());
}

void TfrmWallsEdit::ApplyValues() {
    FWalls->SetVisible(chbVisible->isChecked());
    FWalls->SetWidth(edLineWidth->Value());
    FWalls->SetColor(shLineColor->Color());
    FWalls->SetWallsColor(shWallsColor->Color());
}

void TfrmWallsEdit::shLineColorMouseDown() { shLineColor->ChooseColor(shLineColor->Color()); }

void TfrmWallsEdit::shWallsColorMouseDown() { shWallsColor->ChooseColor(shWallsColor->Color()); }

bool EditWalls(TTarvoWalls& walls, QWidget* parent) {
    return RunEditDialog<TfrmWallsEdit>(walls, parent);
}
