/*
 * Builds the one-page dialog that edits a plot area's fill colour, outline pen and visibility, and
 * runs it through EditWalls. LoadValues copies the element into the controls and ApplyValues
 * copies the controls back. Both go through FWalls, which starts null and is not checked, so
 * SetElement has to come before either of them.
 */
#include "ui/dialogs/WallsEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/PenGroup.h"

#include <QCheckBox>
#include <QFormLayout>

TfrmWallsEdit::TfrmWallsEdit(QWidget* parent)
    : TfrmEditBase(parent, tr("Область построения"), TBody::bPages) {
    tshMain = AddPage("tshMain", tr("Свойства"));
    auto* form = new QFormLayout(tshMain);
    shWallsColor = Named(new TColorSwatch(tshMain), "shWallsColor");
    AddFieldRow(form, "Label1", tr("&Цвет:"), shWallsColor);
    connect(shWallsColor, &TColorSwatch::ChooseRequested, this,
            &TfrmWallsEdit::shWallsColorMouseDown);
    chbVisible = Named(new QCheckBox(tr("Види&мость"), tshMain), "chbVisible");
    form->addRow(chbVisible);
    gbLine = new TPenGroup(tshMain, "Line", TPenGroup::TVisibility::pvAlwaysDrawn);
    form->addRow(gbLine);
    connect(gbLine->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmWallsEdit::shLineColorMouseDown);
}

void TfrmWallsEdit::LoadValues() {
    chbVisible->setChecked(FWalls->Visible());
    gbLine->LoadPen(*FWalls);
    shWallsColor->SetColor(FWalls->WallsColor());
}

// The visibility is the outline pen's own and stands outside its group, for it hides the fill too.
void TfrmWallsEdit::ApplyValues() {
    FWalls->SetVisible(chbVisible->isChecked());
    gbLine->ApplyPen(*FWalls);
    FWalls->SetWallsColor(shWallsColor->Color());
}

void TfrmWallsEdit::shLineColorMouseDown() {
    // The chooser is handed the swatch's present colour, not the one in FWalls, so a colour picked
    // earlier and not yet applied is carried on.
    gbLine->Color()->ChooseColor(gbLine->Color()->Color());
}

void TfrmWallsEdit::shWallsColorMouseDown() { shWallsColor->ChooseColor(shWallsColor->Color()); }

bool EditWalls(TTarvoWalls& walls, QWidget* parent) {
    return RunEditDialog<TfrmWallsEdit>(parent, walls);
}
