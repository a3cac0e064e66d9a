/*
 * Builds the chart title dialog on one page and copies text, font, alignment and height between
 * the title and the controls. LoadValues and ApplyValues both work on FTitle, which SetElement
 * must have set.
 */
#include "ui/dialogs/TitleEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QFormLayout>
#include <QLineEdit>

TfrmTitleEdit::TfrmTitleEdit(QWidget* parent)
    : TfrmEditBase(parent, tr("Заголовок диаграммы"), TBody::bPages) {
    tshMain = AddPage("tshMain", tr("Свойства"));
    auto* form = new QFormLayout(tshMain);
    edTitle = Named(new QLineEdit(tshMain), "edTitle");
    btnTitleFont = Named(new TFontButton(tshMain), "btnTitleFont");
    // The font button shares the row with the text, while the label's buddy is the text field
    // alone.
    AddFieldRow(form, "lblTitle", tr("Т&екст:"), edTitle, Row({edTitle, btnTitleFont}));
    edHeight = Named(new TNumberField(tshMain), "edHeight");
    AddFieldRow(form, "lblHeight", tr("Вы&сота, мм:"), edHeight);
    gbAlign = Named(new TAlignPad(tshMain, "tbAlign", "btn"), "gbAlign");
    form->addRow(gbAlign);
}

void TfrmTitleEdit::LoadValues() {
    edTitle->setText(FTitle->Caption());
    btnTitleFont->SetWorkingFont(FTitle->Font());
    gbAlign->LoadAlign(FTitle->Align());
    edHeight->SetValue(FTitle->Height());
}

void TfrmTitleEdit::ApplyValues() {
    FTitle->SetCaption(edTitle->text());
    FTitle->SetFont(btnTitleFont->WorkingFont());
    // Without a pressed alignment button the optional is empty and the title keeps its alignment.
    if (const auto align = gbAlign->DownAlign())
        FTitle->SetAlign(*align);
    FTitle->SetHeight(edHeight->Value());
}

bool EditTitle(TTarvoTitle& title, QWidget* parent) {
    return RunEditDialog<TfrmTitleEdit>(parent, title);
}
