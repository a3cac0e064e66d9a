#include "ui/dialogs/VertAxisEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QCheckBox>
#include <QGroupBox>

TfrmVertAxisEdit::TfrmVertAxisEdit(QWidget* parent)
    : TfrmEditBase(parent, QStringLiteral("Вертикальная ось"), {253, 201, 216, 9, 224}) {
    tshMain = AddPage("tshMain", QStringLiteral("Общее"));
    gbLine = Place(new QGroupBox(QStringLiteral("&Линия "), tshMain), "gbLine", 8, 64, 185, 105);
    edLineWidth = Place(new TNumberField(gbLine), "edLineWidth", 8, 36, 89, 21);
    AddLabel(gbLine, "lblLineWidth", QStringLiteral("Т&олщина, мм:"), 8, 20, edLineWidth);
    shLineColor = Place(new TColorSwatch(gbLine), "shLineColor", 112, 36, 57, 21);
    AddLabel(gbLine, "lblLineColor", QStringLiteral("Цвет:"), 112, 20);
    connect(shLineColor, &TColorSwatch::MouseDown, this, &TfrmVertAxisEdit::shLineColorMouseDown);
    edGap = Place(new TNumberField(tshMain), "edGap", 8, 16, 169, 21);
    AddLabel(tshMain, "lblGap", QStringLiteral("За&зор слева, мм:"), 8, 0, edGap);
    chbVisible =
        Place(new QCheckBox(QStringLiteral("Види&мость"), tshMain), "chbVisible", 8, 40, 97, 17);
    gbLabels =
        Place(new QGroupBox(QStringLiteral("Метки "), tshMain), "gbLabels", 200, 64, 97, 105);
    edTickLength = Place(new TNumberField(gbLabels), "edTickLength", 8, 36, 81, 21);
    AddLabel(gbLabels, "lblTickLength", QStringLiteral("Дли&на, мм:"), 8, 20, edTickLength);
    edTickStep = Place(new TNumberField(gbLabels), "edTickStep", 8, 76, 81, 21);
    AddLabel(gbLabels, "lblTickStep", QStringLiteral("Ша&г:"), 8, 60, edTickStep);

    tshTitle = AddPage("tshTitle", QStringLiteral("Подписи"));
    gbTitleAlign =
        Place(new TAlignPad(tshTitle, QStringLiteral("Выравнивание "), "tbTitleAlign", "btnTitle"),
              "gbTitleAlign", 8, 56, 105, 97);
    pnlTitleCaption = Place(new TFontPreviewPanel(tshTitle), "pnlTitleCaption", 8, 24, 265, 22);
    AddLabel(tshTitle, "lblTitleFont", QStringLiteral("Шрифт:"), 8, 8);
    btnTitleFont =
        Place(new TFontButton(tshTitle, pnlTitleCaption), "btnTitleFont", 280, 24, 23, 22);
}

void TfrmVertAxisEdit::LoadValues() {
    edGap->SetValue(FAxis->LeftGap());
    edTickStep->SetValue(FAxis->TickStep());
    edTickLength->SetValue(FAxis->TickLength());
    chbVisible->setChecked(FAxis->Visible());
    edLineWidth->SetValue(FAxis->Width());
    shLineColor->SetColor(FAxis->Color());
    btnTitleFont->SetWorkingFont(FAxis->Titles().Font());
    gbTitleAlign->LoadAlign(FAxis->Titles().Align());
}

// A step of zero or below is stored as typed; the renderer then draws only the zero tick.
void TfrmVertAxisEdit::ApplyValues() {
    FAxis->SetLeftGap(edGap->Value());
    FAxis->SetTickStep(edTickStep->Value());
    FAxis->SetTickLength(edTickLength->Value());
    FAxis->SetVisible(chbVisible->isChecked());
    FAxis->SetWidth(edLineWidth->Value());
    FAxis->SetColor(shLineColor->Color());
    FAxis->Titles().SetFont(btnTitleFont->WorkingFont());
    if (const auto align = gbTitleAlign->DownAlign())
        FAxis->Titles().SetAlign(*align);
}

void TfrmVertAxisEdit::shLineColorMouseDown() { shLineColor->ChooseColor(shLineColor->Color()); }

bool EditVertAxis(TTarvoVertAxis& axis, QWidget* parent) {
    return RunEditDialog<TfrmVertAxisEdit>(axis, parent);
}
