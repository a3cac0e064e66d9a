/*
 * Builds the data table dialog and moves the settings between the table and the controls. The
 * constructor lays out a general page and two pages of like build, for the title cells and for the
 * value boxes, both finished by AddLabelPage. LoadValues fills the controls from FTable and
 * ApplyValues writes them back, so a change reaches the table only then. Both use FTable without a
 * check, so SetElement has to come before them.
 */
#include "ui/dialogs/TableEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/PenGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>

TfrmTableEdit::TfrmTableEdit(QWidget* parent)
    : TfrmEditBase(parent, tr("Таблица данных"), TBody::bPages) {
    tshMain = AddPage("tshMain", tr("&Общее"));
    auto* form = new QFormLayout(tshMain);
    edBottom = Named(new TNumberField(tshMain), "edBottom");
    AddFieldRow(form, "lblBottom", tr("О&тступ снизу, мм:"), edBottom);
    edCellGap = Named(new TNumberField(tshMain), "edCellGap");
    AddFieldRow(form, "lblCellGap", tr("За&зор, мм:"), edCellGap);
    chbVisible = Named(new QCheckBox(tr("В&идимость"), tshMain), "chbVisible");
    form->addRow(chbVisible);
    gbArrows = new TPenGroup(tshMain, "Arrows", TPenGroup::TVisibility::pvSwitchable,
                             tr("&Линии выноски "), tr("То&лщина, мм:"));
    form->addRow(gbArrows);
    connect(gbArrows->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmTableEdit::shArrowsColorMouseDown);

    tshCell = AddPage("tshCell", tr("&Заголовки"));
    // Made without a parent widget: AddLabelPage places it in the page's grid, and the grid then
    // owns it.
    auto* cellSizes = new QFormLayout;
    edCellWidth = Named(new TNumberField(tshCell), "edCellWidth");
    AddFieldRow(cellSizes, "lblCellWidth", tr("Ширина &ячейки, мм:"), edCellWidth);
    edCellHeight = Named(new TNumberField(tshCell), "edCellHeight");
    AddFieldRow(cellSizes, "lblCellHeight", tr("Высота яче&йки, мм:"), edCellHeight);
    FCell = AddLabelPage(tshCell, "Cell", "pnlCellLabelFont", cellSizes);

    tshValue = AddPage("tshValue", tr("&Значения"));
    auto* valueSizes = new QFormLayout;
    edValueWidth = Named(new TNumberField(tshValue), "edValueWidth");
    AddFieldRow(valueSizes, "lblValueWidth", tr("Шири&на данных, мм:"), edValueWidth);
    FValue = AddLabelPage(tshValue, "Value", "pnlValueLabelFont", valueSizes);
    // These connections have to follow both AddLabelPage calls, since gbFrame is null in FCell and
    // FValue until the returned controls are assigned.
    connect(FCell.gbFrame->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmTableEdit::shCellFrameColorMouseDown);
    connect(FValue.gbFrame->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmTableEdit::shValueFrameColorMouseDown);
}

// The rest of the title cells' page or of the value boxes' page: the outline beside the sizes,
// and the alignment beside the font.
TfrmTableEdit::TLabelPage TfrmTableEdit::AddLabelPage(QWidget* page, const QString& part,
                                                      const QString& panelName,
                                                      QFormLayout* sizes) {
    // The parts of the names are joined from `part`, which keeps the two pages' controls apart:
    // "Cell" gives "CellFrame", "tbCellAlign", "btnCell" and "gbCellAlign", and "Value" the same
    // with its own word.
    TLabelPage controls;
    auto* grid = new QGridLayout(page);
    grid->addLayout(sizes, 0, 0, Qt::AlignTop);
    controls.gbFrame = new TPenGroup(page, part + "Frame", TPenGroup::TVisibility::pvSwitchable);
    grid->addWidget(controls.gbFrame, 0, 1);
    controls.gbAlign =
        Named(new TAlignPad(page, "tb" + part + "Align", "btn" + part), "gb" + part + "Align");
    grid->addWidget(controls.gbAlign, 1, 0);
    auto* font = new QFormLayout;
    controls.btnFont = TFontButton::AddPreviewRow(font, page, part, panelName);
    grid->addLayout(font, 1, 1, Qt::AlignTop);
    // Row 2 is empty and takes the spare height, so the two rows in use keep together at the top
    // of the page.
    grid->setRowStretch(2, 1);
    return controls;
}

// Has to cover the same settings as ApplyValues: a control left unfilled here would write its
// initial state over the table's stored value.
void TfrmTableEdit::LoadValues() {
    chbVisible->setChecked(FTable->Visible());
    edCellWidth->SetValue(FTable->CellWidth());
    edValueWidth->SetValue(FTable->ValueWidth());
    edCellHeight->SetValue(FTable->CellHeight());
    edBottom->SetValue(FTable->Bottom());
    edCellGap->SetValue(FTable->CellGap());
    FCell.gbFrame->LoadPen(FTable->CellFrame());
    FValue.gbFrame->LoadPen(FTable->ValueFrame());
    gbArrows->LoadPen(FTable->Arrows());
    FCell.btnFont->SetWorkingFont(FTable->CellLabel().Font());
    FCell.gbAlign->LoadAlign(FTable->CellLabel().Align());
    FValue.btnFont->SetWorkingFont(FTable->ValueLabel().Font());
    FValue.gbAlign->LoadAlign(FTable->ValueLabel().Align());
}

void TfrmTableEdit::ApplyValues() {
    FTable->SetVisible(chbVisible->isChecked());
    FTable->SetCellWidth(edCellWidth->Value());
    FTable->SetValueWidth(edValueWidth->Value());
    FTable->SetCellHeight(edCellHeight->Value());
    FTable->SetBottom(edBottom->Value());
    FTable->SetCellGap(edCellGap->Value());
    // The pens are changed in place through what the table's accessors return, while the label
    // fonts and alignments go through setters.
    FCell.gbFrame->ApplyPen(FTable->CellFrame());
    FValue.gbFrame->ApplyPen(FTable->ValueFrame());
    gbArrows->ApplyPen(FTable->Arrows());
    FTable->CellLabel().SetFont(FCell.btnFont->WorkingFont());
    // DownAlign returns an optional. When it holds nothing, the label keeps the alignment it has;
    // the value boxes below follow the same rule.
    if (const auto align = FCell.gbAlign->DownAlign())
        FTable->CellLabel().SetAlign(*align);
    FTable->ValueLabel().SetFont(FValue.btnFont->WorkingFont());
    if (const auto align = FValue.gbAlign->DownAlign())
        FTable->ValueLabel().SetAlign(*align);
}

// The choosers start on the table's stored colours, not on colours picked since opening.
void TfrmTableEdit::shArrowsColorMouseDown() {
    gbArrows->Color()->ChooseColor(FTable->Arrows().Color());
}

void TfrmTableEdit::shCellFrameColorMouseDown() {
    FCell.gbFrame->Color()->ChooseColor(FTable->CellFrame().Color());
}

void TfrmTableEdit::shValueFrameColorMouseDown() {
    FValue.gbFrame->Color()->ChooseColor(FTable->ValueFrame().Color());
}

// The template argument picks the dialog class, and the result of RunEditDialog is passed on
// unchanged.
bool EditTable(TTarvoTable& table, QWidget* parent) {
    return RunEditDialog<TfrmTableEdit>(parent, table);
}
