/*
 * Builds the vertical axis dialog and copies its values between the axis and the controls. The
 * gap, ticks and line are in the shared FControls, to which the constructor adds the step, the
 * automatic step and a warning; a second page has the label font and alignment. UpdateStepControls
 * renews the warning on loading and whenever the step's text or the check box changes.
 */
#include "ui/dialogs/VertAxisEdit.h"

#include "model/NumberText.h"
#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/PenGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

#include <cmath>

// FControls is built on tshMain, so tshMain has to stay declared before it in the class: members
// are initialised in the order of declaration, not of this list.
TfrmVertAxisEdit::TfrmVertAxisEdit(QWidget* parent)
    : TfrmEditBase(parent, tr("Вертикальная ось"), TBody::bPages),
      tshMain(AddPage("tshMain", tr("Общее"))),
      FControls(tshMain, new QFormLayout(tshMain), tr("За&зор слева, мм:")) {
    connect(FControls.gbLine->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmVertAxisEdit::shLineColorMouseDown);
    edTickStep = Named(new TNumberField(FControls.gbLabels), "edTickStep");
    AddFieldRow(FControls.Ticks, "lblTickStep", tr("Ша&г:"), edTickStep);
    chbAutoStep = Named(new QCheckBox(tr("&Автоматически"), FControls.gbLabels), "chbAutoStep");
    FControls.Ticks->addRow(chbAutoStep);
    lblStepWarning = Named(new QLabel(tshMain), "lblStepWarning");
    lblStepWarning->setWordWrap(true);
    // The cast relies on the page's layout being the QFormLayout given to FControls above.
    qobject_cast<QFormLayout*>(tshMain->layout())->addRow(lblStepWarning);
    connect(chbAutoStep, &QCheckBox::toggled, this, &TfrmVertAxisEdit::UpdateStepControls);
    connect(edTickStep, &QLineEdit::textChanged, this, &TfrmVertAxisEdit::UpdateStepControls);

    tshTitle = AddPage("tshTitle", tr("Подписи"));
    auto* labels = new QFormLayout(tshTitle);
    btnTitleFont = TFontButton::AddPreviewRow(labels, tshTitle, "Title", "pnlTitleCaption");
    gbTitleAlign = Named(new TAlignPad(tshTitle, "tbTitleAlign", "btnTitle"), "gbTitleAlign");
    labels->addRow(gbTitleAlign);
}

void TfrmVertAxisEdit::LoadValues() {
    FControls.edGap->SetValue(FAxis->LeftGap());
    edTickStep->SetValue(FAxis->TickStep());
    chbAutoStep->setChecked(FAxis->AutoStep());
    // Called outright because the signals come only on a change: values equal to those already
    // shown would send none.
    UpdateStepControls();
    FControls.LoadTicksAndLine(*FAxis);
    btnTitleFont->SetWorkingFont(FAxis->Titles().Font());
    gbTitleAlign->LoadAlign(FAxis->Titles().Align());
}

// A step of zero or below is stored as typed; the renderer then draws only the zero tick.
void TfrmVertAxisEdit::ApplyValues() {
    FAxis->SetLeftGap(FControls.edGap->Value());
    // Stored even while the automatic step is on, so the fixed step is there again when that is
    // switched off.
    FAxis->SetTickStep(edTickStep->Value());
    FAxis->SetAutoStep(chbAutoStep->isChecked());
    FControls.ApplyTicksAndLine(*FAxis);
    FAxis->Titles().SetFont(btnTitleFont->WorkingFont());
    if (const auto align = gbTitleAlign->DownAlign())
        FAxis->Titles().SetAlign(*align);
}

void TfrmVertAxisEdit::UpdateStepControls() {
    const bool fixed = !chbAutoStep->isChecked();
    const std::optional<double> step = TextToFloat(edTickStep->text());
    // A step of 2.5 has the floor 2 and brings the warning, while 5 doesn't. Text that gives no
    // number brings none either, and isfinite keeps out NaN, which is unequal even to itself.
    const bool fraction = fixed && step && std::isfinite(*step) && std::floor(*step) != *step;
    lblStepWarning->setText(fraction ? tr("Шаг не целый; чтобы метки встали по значениям "
                                          "диаграммы, включите «Автоматически».")
                                     : QString());
    lblStepWarning->setVisible(fraction);
    // Lets a screen reader give the warning at the step field; the description is emptied along
    // with the label.
    edTickStep->setAccessibleDescription(lblStepWarning->text());
}

void TfrmVertAxisEdit::shLineColorMouseDown() {
    // The chooser starts from the colour now in the swatch, which may be one picked since opening
    // and not yet applied.
    TColorSwatch* swatch = FControls.gbLine->Color();
    swatch->ChooseColor(swatch->Color());
}

bool EditVertAxis(TTarvoVertAxis& axis, QWidget* parent) {
    return RunEditDialog<TfrmVertAxisEdit>(parent, axis);
}
