/*
 * Builds the bar dialog and carries values both ways between its controls and the TTarvoBar that
 * SetElement stores in FBar. The constructor only creates controls; LoadValues and ApplyValues
 * dereference FBar, so the element must be set before either runs, which is the order
 * RunEditDialog follows. The header and footer pages have the same layout, so one set of helpers
 * builds, fills and writes back both through THeaderControls. Nothing reaches the bar until
 * ApplyValues runs.
 */
#include "ui/dialogs/BarEdit.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/PenGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

// The caption is left empty here because it depends on the bar's kind, which is not known until an
// element is set; LoadValues fills it in.
TfrmBarEdit::TfrmBarEdit(QWidget* parent) : TfrmEditBase(parent, QString(), TBody::bPages) {
    tshMain = AddPage("tshMain", tr("&Общее"));
    auto* form = new QFormLayout(tshMain);
    edWidth = Named(new TNumberField(tshMain), "edWidth");
    AddFieldRow(form, "lblWidth", tr("Ширин&а, мм:"), edWidth);
    chbVisible = Named(new QCheckBox(tr("В&идимость"), tshMain), "chbVisible");
    form->addRow(chbVisible);
    chbShadow = Named(new QCheckBox(tr("Т&ень в подписях"), tshMain), "chbShadow");
    form->addRow(chbShadow);
    // pvSwitchable gives the group a visibility check box, so the outline can be hidden without
    // losing its width and colour.
    gbFrame = new TPenGroup(tshMain, "Frame", TPenGroup::TVisibility::pvSwitchable);
    form->addRow(gbFrame);
    connect(gbFrame->Color(), &TColorSwatch::ChooseRequested, this,
            &TfrmBarEdit::shFrameColorMouseDown);

    FHeader = AddHeaderPage("Header", tr("&Заголовок"));
    FFooter = AddHeaderPage("Footer", tr("&Колонтитул"));
}

TfrmBarEdit::THeaderControls TfrmBarEdit::AddHeaderPage(const QString& part,
                                                        const QString& caption) {
    QWidget* page = AddPage("tsh" + part, caption);
    auto* form = new QFormLayout(page);
    THeaderControls controls;
    // Object names are put together from `part`: "Header" gives edHeaderCaption, btnHeaderFont and
    // edHeaderHeight, "Footer" the same names with Footer.
    controls.edCaption = Named(new QLineEdit(page), "ed" + part + "Caption");
    controls.btnFont = Named(new TFontButton(page), "btn" + part + "Font");
    AddFieldRow(form, "lbl" + part + "Caption", tr("Т&екст:"), controls.edCaption,
                Row({controls.edCaption, controls.btnFont}));
    controls.edHeight = Named(new TNumberField(page), "ed" + part + "Height");
    AddFieldRow(form, "lbl" + part + "Height", tr("Вы&сота, мм:"), controls.edHeight);
    controls.chbVisible = Named(new QCheckBox(tr("В&идимость"), page), "chb" + part + "Visible");
    form->addRow(controls.chbVisible);
    controls.gbAlign =
        Named(new TAlignPad(page, "tb" + part + "Align", "btn" + part), "gb" + part + "Align");
    form->addRow(controls.gbAlign);
    return controls;
}

void TfrmBarEdit::LoadValues() {
    setWindowTitle(FBar->Kind() == TBarKind::bkLeft ? tr("Левая колонка") : tr("Правая колонка"));
    chbVisible->setChecked(FBar->Visible());
    edWidth->SetValue(FBar->Width());
    gbFrame->LoadPen(FBar->Frame());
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

// The order of the writes decides what survives a number that does not convert. If the footer's
// height fails, the column's own values, the whole header and the footer's caption and font are
// already stored, while the footer's height, visibility and alignment keep their old values.
void TfrmBarEdit::ApplyValues() {
    FBar->SetVisible(chbVisible->isChecked());
    FBar->SetWidth(edWidth->Value());
    gbFrame->ApplyPen(FBar->Frame());
    FBar->SetShadow(chbShadow->isChecked());
    ApplyHeader(FHeader, FBar->Header());
    ApplyHeader(FFooter, FBar->Footer());
}

void TfrmBarEdit::ApplyHeader(const THeaderControls& controls, TTarvoBarHeader& header) {
    header.SetCaption(controls.edCaption->text());
    header.SetFont(controls.btnFont->WorkingFont());
    header.SetHeight(controls.edHeight->Value());
    header.SetVisible(controls.chbVisible->isChecked());
    // DownAlign may return nothing; the stored alignment is then kept rather than replaced by a
    // default.
    if (const auto align = controls.gbAlign->DownAlign())
        header.SetAlign(*align);
}

// The chooser starts on the stored outline colour, not on a colour picked since opening.
void TfrmBarEdit::shFrameColorMouseDown() { gbFrame->Color()->ChooseColor(FBar->Frame().Color()); }

bool EditBar(TTarvoBar& bar, QWidget* parent) { return RunEditDialog<TfrmBarEdit>(parent, bar); }
