#include "ui/dialogs/TitleEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QLineEdit>

TfrmTitleEdit::TfrmTitleEdit(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Заголовок диаграммы"), {241, 185, 200, 17, 208}) {
    tshMain = AddPage("tshMain", QStringLiteral("Свойства"));
    edTitle = Place(new QLineEdit(tshMain), "edTitle", 8, 24, 257, 21);
    AddLabel(tshMain, "lblTitle", QStringLiteral("Т&екст:"), 8, 8, edTitle);
    edHeight = Place(new TNumberField(tshMain), "edHeight", 120, 72, 145, 21);
    AddLabel(tshMain, "lblHeight", QStringLiteral("Вы&сота, мм:"), 120, 56, edHeight);
    gbAlign = Place(new TAlignPad(tshMain, QStringLiteral("В&ыравнивание "), "tbAlign", "btn"),
                    "gbAlign", 8, 56, 105, 97);
    btnTitleFont = Place(new TFontButton(tshMain), "btnTitleFont", 272, 24, 23, 22);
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
    if (const auto align = gbAlign->DownAlign())
        FTitle->SetAlign(*align);
    FTitle->SetHeight(edHeight->Value());
}

bool EditTitle(TTarvoTitle& title, QWidget* parent) {
    return RunEditDialog<TfrmTitleEdit>(title, parent);
}
