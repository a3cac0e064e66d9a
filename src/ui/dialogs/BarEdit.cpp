#include "ui/dialogs/BarEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

TfrmBarEdit::TfrmBarEdit(QWidget* parent)
    : TfrmEditBase(parent, QString(), {245, 193, 208, 17, 216}) {
    tshMain = AddPage("tshMain", QStringLiteral("&Общее"));
    gbFrame = Place(new QGroupBox(QStringLiteral("&Линия "), tshMain), "gbFrame", 8, 64, 185, 97);
    chbFrameVisible = Place(new QCheckBox(QStringLiteral("Види&мость"), gbFrame), "chbFrameVisible",
                            8, 64, 89, 17);
    edFrameWidth = Place(new TNumberField(gbFrame), "edFrameWidth", 8, 36, 89, 21);
    AddLabel(gbFrame, "lblFrameWidth", QStringLiteral("Т&олщина, мм:"), 8, 20, edFrameWidth);
    shFrameColor = Place(new TColorSwatch(gbFrame), "shFrameColor", 112, 36, 57, 21);
    AddLabel(gbFrame, "lblFrameColor", QStringLiteral("Цвет:"), 112, 20);
    connect(shFrameColor, &TColorSwatch::MouseDown, this, &TfrmBarEdit::shFrameColorMouseDown);
    edWidth = Place(new TNumberField(tshMain), "edWidth", 8, 16, 169, 21);
    AddLabel(tshMain, "lblWidth", QStringLiteral("Ширин&а, мм:"), 8, 0, edWidth);
    chbVisible =
        Place(new QCheckBox(QStringLiteral("В&идимость"), tshMain), "chbVisible", 8, 40, 97, 17);
    chbShadow = Place(new QCheckBox(QStringLiteral("Т&ень в подписях"), tshMain), "chbShadow", 120,
                      40, 129, 17);

    FHeader = AddHeaderPage("Header", QStringLiteral("&Заголовок"), true);
    FFooter = AddHeaderPage("Footer", QStringLiteral("&Колонтитул"), false);
}

TfrmBarEdit::THeaderControls TfrmBarEdit::AddHeaderPage(const QString& part, const QString& caption,
                                                        bool padFirst) {
    QWidget* page = AddPage("tsh" + part, caption);
    THeaderControls controls;
    const auto addPad = [&] {
        controls.gbAlign = Place(new TAlignPad(page, QStringLiteral("В&ыравнивание "),
                                               "tb" + part + "Align", "btn" + part),
                                 "gb" + part + "Align", 8, 56, 105, 97);
    };
    // The header page starts its tab order at the pad, the footer page at the text.
    if (padFirst)
        addPad();
    controls.edCaption = Place(new QLineEdit(page), "ed" + part + "Caption", 8, 24, 265, 21);
    AddLabel(page, "lbl" + part + "Caption", QStringLiteral("Т&екст:"), 8, 8, controls.edCaption);
    if (!padFirst)
        addPad();
    controls.edHeight = Place(new TNumberField(page), "ed" + part + "Height", 120, 72, 153, 21);
    AddLabel(page, "lbl" + part + "Height", QStringLiteral("Вы&сота, мм:"), 120, 56,
             controls.edHeight);
    controls.chbVisible = Place(new QCheckBox(QStringLiteral("В&идимость"), page),
                                "chb" + part + "Visible", 120, 104, 97, 17);
    controls.btnFont = Place(new TFontButton(page), "btn" + part + "Font", 280, 24, 23, 22);
    return controls;
}

void TfrmBarEdit::LoadValues() {
    setWindowTitle(FBar->Kind() == TBarKind::bkLeft ? QStringLiteral("Левая колонка")
                                                    : QStringLiteral("Правая колонка"));
    chbVisible->setChecked(FBar->Visible());
    edWidth->SetValue(FBar->Width());
    chbFrameVisible->setChecked(FBar->Frame().Visible());
    edFrameWidth->SetValue(FBar->Frame().Width());
    shFrameColor->SetColor(FBar->Frame().Color());
    chbShadow->setChecked(FBar->Shadow());
    LoadHeader(FHeader, FBar->Header());
    LoadHeader(FFooter, FBar->Footer());
}

void TfrmBarEdit::LoadHeader(const THeaderControls& controls, const TTarvoBarHeader& header) {
    controls.edCaption->setText(header.Caption());
    controls.btnFont->SetWorkingFont(header.Font());
    controls.edHeight->SetValue(header.Height());
    controls.chbVisible->setChecked(header.Visible());
    controls.gbAlign->LoadAlign(header.Align());
}

void TfrmBarEdit::ApplyValues() {
    FBar->SetVisible(chbVisible->isChecked());
    FBar->SetWidth(edWidth->Value());
    FBar->Frame().SetVisible(chbFrameVisible->isChecked());
    FBar->Frame().SetWidth(edFrameWidth->Value());
    FBar->Frame().SetColor(shFrameColor->Color());
    FBar->SetShadow(chbShadow->isChecked());
    ApplyHeader(FHeader, FBar->Header());
    ApplyHeader(FFooter, FBar->Footer());
}

void TfrmBarEdit::ApplyHeader(const THeaderControls& controls, TTarvoBarHeader& header) {
    header.SetCaption(controls.edCaption->text());
    header.SetFont(controls.btnFont->WorkingFont());
    header.SetHeight(controls.edHeight->Value());
    header.SetVisible(controls.chbVisible->isChecked());
    if (const auto align = controls.gbAlign->DownAlign())
        header.SetAlign(*align);
}

// The chooser starts on the stored outline colour, not on a colour picked since opening.
void TfrmBarEdit::shFrameColorMouseDown() { shFrameColor->ChooseColor(FBar->Frame().Color()); }

bool EditBar(TTarvoBar& bar, QWidget* parent) { return RunEditDialog<TfrmBarEdit>(bar, parent); }
