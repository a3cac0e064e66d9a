/*
 * Edits a horizontal axis on a single page. The gap is handled here, while the ticks and the line
 * are loaded and written by the shared TAxisControls.
 */
#include "ui/dialogs/HorzAxisEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/PenGroup.h"

#include <QFormLayout>

// The initialisers depend on order: the base creates the page control that AddPage needs, and
// tshMain must be declared before FControls, which is built on it.
TfrmHorzAxisEdit::TfrmHorzAxisEdit(QWidget* parent)
    : TfrmEditBase(parent, tr("Горизонтальная ось"), TBody::bPages),
      tshMain(AddPage("tshMain", tr("Свойства"))),
      FControls(tshMain, new QFormLayout(tshMain), tr("За&зор снизу, мм:")) {
    connect(FControls.gbLine->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmHorzAxisEdit::shLineColorMouseDown);
}

void TfrmHorzAxisEdit::LoadValues() {
    FControls.edGap->SetValue(FAxis->BottomGap());
    FControls.LoadTicksAndLine(*FAxis);
}

void TfrmHorzAxisEdit::ApplyValues() {
    // The gap is converted first, so a bad one leaves the whole axis unchanged.
    FAxis->SetBottomGap(FControls.edGap->Value());
    FControls.ApplyTicksAndLine(*FAxis);
}

void TfrmHorzAxisEdit::shLineColorMouseDown() {
    TColorSwatch* swatch = FControls.gbLine->Color();
    // The chooser starts on the colour now in the swatch, including one picked earlier in this
    // dialog but not yet applied.
    swatch->ChooseColor(swatch->Color());
}

bool EditHorzAxis(TTarvoHorzAxis& axis, QWidget* parent) {
    return RunEditDialog<TfrmHorzAxisEdit>(parent, axis);
}
