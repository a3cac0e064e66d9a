#include "ui/dialogs/TableEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QCheckBox>
#include <QGroupBox>

TfrmTableEdit::TfrmTableEdit(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Таблица данных"), {300, 241, 256, 17, 264}) {
    tshMain = AddPage("tshMain", QStringLiteral("&Общее"));
    chbVisible =
        Place(new QCheckBox(QStringLiteral("В&идимость"), tshMain), "chbVisible", 8, 56, 97, 17);
    edBottom = Place(new TNumberField(tshMain), "edBottom", 8, 24, 121, 21);
    AddLabel(tshMain, "lblBottom", QStringLiteral("О&тступ снизу, мм:"), 8, 8, edBottom);
    edCellGap = Place(new TNumberField(tshMain), "edCellGap", 136, 24, 89, 21);
    AddLabel(tshMain, "lblCellGap", QStringLiteral("За&зор, мм:"), 136, 8, edCellGap);
    FArrows = AddPenGroup(tshMain, "Arrows", QStringLiteral("&Линии выноски "),
                          {QRect(8, 80, 185, 89), QStringLiteral("То&лщина, мм:"), 89, 112, 57});
    connect(FArrows.shColor, &TColorSwatch::MouseDown, this,
            &TfrmTableEdit::shArrowsColorMouseDown);

    const TPenGroupPlace framePlace{QRect(136, 0, 161, 89), QStringLiteral("Т&олщина, мм:"), 81,
                                    104, 41};
    tshCell = AddPage("tshCell", QStringLiteral("&Заголовки"));
    gbCellAlign =
        Place(new TAlignPad(tshCell, QStringLiteral("В&ыравнивание "), "tbCellAlign", "btnCell"),
              "gbCellAlign", 8, 104, 105, 97);
    edCellWidth = Place(new TNumberField(tshCell), "edCellWidth", 8, 24, 121, 21);
    AddLabel(tshCell, "lblCellWidth", QStringLiteral("Ширина &ячейки, мм:"), 8, 8, edCellWidth);
    edCellHeight = Place(new TNumberField(tshCell), "edCellHeight", 8, 64, 121, 21);
    AddLabel(tshCell, "lblCellHeight", QStringLiteral("Высота яче&йки, мм:"), 8, 48, edCellHeight);
    FCellFrame = AddPenGroup(tshCell, "CellFrame", QStringLiteral("&Линия "), framePlace);
    connect(FCellFrame.shColor, &TColorSwatch::MouseDown, this,
            &TfrmTableEdit::shCellFrameColorMouseDown);
    btnCellFont = AddFontPreview(tshCell, "Cell");

    tshValue = AddPage("tshValue", QStringLiteral("&Значения"));
    gbValueAlign =
        Place(new TAlignPad(tshValue, QStringLiteral("В&ыравнивание "), "tbValueAlign", "btnValue"),
              "gbValueAlign", 8, 104, 105, 97);
    edValueWidth = Place(new TNumberField(tshValue), "edValueWidth", 8, 24, 121, 21);
    AddLabel(tshValue, "lblValueWidth", QStringLiteral("Шири&на данных, мм:"), 8, 8, edValueWidth);
    FValueFrame = AddPenGroup(tshValue, "ValueFrame", QStringLiteral("&Линия "), framePlace);
    connect(FValueFrame.shColor, &TColorSwatch::MouseDown, this,
            &TfrmTableEdit::shValueFrameColorMouseDown);
    btnValueFont = AddFontPreview(tshValue, "Value");
}

TfrmTableEdit::TPenControls TfrmTableEdit::AddPenGroup(QWidget* page, const QString& part,
                                                       const QString& caption,
                                                       const TPenGroupPlace& place) {
    TPenControls controls;
    controls.gbPen = Place(new QGroupBox(caption, page), "gb" + part, place.Group.x(),
                           place.Group.y(), place.Group.width(), place.Group.height());
    controls.chbVisible = Place(new QCheckBox(QStringLiteral("Види&мость"), controls.gbPen),
                                "chb" + part + "Visible", 8, 64, 89, 17);
    controls.edWidth = Place(new TNumberField(controls.gbPen), "ed" + part + "Width", 8, 36,
                             place.WidthFieldWidth, 21);
    AddLabel(controls.gbPen, "lbl" + part + "Width", place.WidthLabel, 8, 20, controls.edWidth);
    controls.shColor = Place(new TColorSwatch(controls.gbPen), "sh" + part + "Color", place.ColorX,
                             36, place.ColorWidth, 21);
    AddLabel(controls.gbPen, "lbl" + part + "Color", QStringLiteral("Цвет:"), place.ColorX, 20);
    return controls;
}

TFontButton* TfrmTableEdit::AddFontPreview(QWidget* page, const QString& part) {
    auto* preview =
        Place(new TFontPreviewPanel(page), "pnl" + part + "LabelFont", 120, 120, 153, 22);
    AddLabel(page, "lbl" + part + "Font", QStringLiteral("Шрифт:"), 120, 104);
    return Place(new TFontButton(page, preview), "btn" + part + "Font", 280, 120, 23, 22);
}

void TfrmTableEdit::LoadValues() {
    chbVisible->setChecked(FTable->Visible());
    edCellWidth->SetValue(FTable->CellWidth());
    edValueWidth->SetValue(FTable->ValueWidth());
    edCellHeight->SetValue(FTable->CellHeight());
    edBottom->SetValue(FTable->Bottom());
    edCellGap->SetValue(FTable->CellGap());
    LoadPen(FCellFrame, FTable->CellFrame());
    LoadPen(FValueFrame, FTable->ValueFrame());
    LoadPen(FArrows, FTable->Arrows());
    btnCellFont->SetWorkingFont(FTable->CellLabel().Font());
    gbCellAlign->LoadAlign(FTable->CellLabel().Align());
    btnValueFont->SetWorkingFont(FTable->ValueLabel().Font());
    gbValueAlign->LoadAlign(FTable->ValueLabel().Align());
}

void TfrmTableEdit::LoadPen(const TPenControls& controls, const TTarvoPen& pen) {
    controls.chbVisible->setChecked(pen.Visible());
    controls.edWidth->SetValue(pen.Width());
    controls.shColor->SetColor(pen.Color());
}

void TfrmTableEdit::ApplyValues() {
    FTable->SetVisible(chbVisible->isChecked());
    FTable->SetCellWidth(edCellWidth->Value());
    FTable->SetValueWidth(edValueWidth->Value());
    FTable->SetCellHeight(edCellHeight->Value());
    FTable->SetBottom(edBottom->Value());
    FTable->SetCellGap(edCellGap->Value());
    ApplyPen(FCellFrame, FTable->CellFrame());
    ApplyPen(FValueFrame, FTable->ValueFrame());
    ApplyPen(FArrows, FTable->Arrows());
    FTable->CellLabel().SetFont(btnCellFont->WorkingFont());
    if (const auto align = gbCellAlign->DownAlign())
        FTable->CellLabel().SetAlign(*align);
    FTable->ValueLabel().SetFont(btnValueFont->WorkingFont());
    if (const auto align = gbValueAlign->DownAlign())
        FTable->ValueLabel().SetAlign(*align);
}

void TfrmTableEdit::ApplyPen(const TPenControls& controls, TTarvoPen& pen) {
    pen.SetVisible(controls.chbVisible->isChecked());
    pen.SetWidth(controls.edWidth->Value());
    pen.SetColor(controls.shColor->Color());
}

// The choosers start on the table's stored colours, not on colours picked since opening.
void TfrmTableEdit::shArrowsColorMouseDown() {
    FArrows.shColor->ChooseColor(FTable->Arrows().Color());
}

void TfrmTableEdit::shCellFrameColorMouseDown() {
    FCellFrame.shColor->ChooseColor(FTable->CellFrame().Color());
}

void TfrmTableEdit::shValueFrameColorMouseDown() {
    FValueFrame.shColor->ChooseColor(FTable->ValueFrame().Color());
}

bool EditTable(TTarvoTable& table, QWidget* parent) {
    return RunEditDialog<TfrmTableEdit>(table, parent);
}
