/*
 * Groups the controls for one pen and copies its values in with LoadPen and out with ApplyPen.
 * FVisible exists only for a switchable pen, and both methods test it, so the visibility of a pen
 * that is always drawn is neither shown nor changed.
 */
#include "ui/dialogs/PenGroup.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QFormLayout>

TPenGroup::TPenGroup(QWidget* parent, const QString& part, TVisibility visibility)
    : TPenGroup(parent, part, visibility, tr("&Линия "), tr("Т&олщина, мм:")) {}

TPenGroup::TPenGroup(QWidget* parent, const QString& part, TVisibility visibility,
                     const QString& caption, const QString& widthLabel)
    : QGroupBox(caption, parent), FWidth(Named(new TNumberField(this), "ed" + part + "Width")),
      FColor(Named(new TColorSwatch(this), "sh" + part + "Color")) {
    // With `part` "Frame" the controls are named gbFrame, edFrameWidth, shFrameColor and
    // chbFrameVisible.
    setObjectName("gb" + part);
    auto* form = new QFormLayout(this);
    AddFieldRow(form, "lbl" + part + "Width", widthLabel, FWidth);
    AddFieldRow(form, "lbl" + part + "Color", tr("Ц&вет:"), FColor);
    if (visibility == TVisibility::pvSwitchable) {
        FVisible = Named(new QCheckBox(tr("Види&мость"), this), "chb" + part + "Visible");
        form->addRow(FVisible);
    }
}

void TPenGroup::LoadPen(const TTarvoPen& pen) {
    if (FVisible)
        FVisible->setChecked(pen.Visible());
    FWidth->SetValue(pen.Width());
    FColor->SetColor(pen.Color());
}

void TPenGroup::ApplyPen(TTarvoPen& pen) const {
    if (FVisible)
        pen.SetVisible(FVisible->isChecked());
    // Value() may throw here, in which case the pen keeps its old width and colour.
    pen.SetWidth(FWidth->Value());
    pen.SetColor(FColor->Color());
}
