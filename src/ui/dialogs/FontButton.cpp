/*
 * Lets a dialog edit a font without touching the element. TFontButton keeps a working copy that
 * SetWorkingFont replaces, both when the dialog loads and when a choice is confirmed, and the same
 * call refreshes the description and the optional preview. The dialog reads the copy back through
 * WorkingFont when it applies its values.
 */
#include "ui/dialogs/FontButton.h"

#include "render/QtColor.h"
#include "ui/common/StdDialogs.h"
#include "ui/dialogs/DialogControls.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <algorithm>

TFontPreviewPanel::TFontPreviewPanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setMinimumWidth(fontMetrics().averageCharWidth() * 20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TFontPreviewPanel::ShowFont(const TTarvoFont& font) {
    // Starts from the parent's font rather than the panel's own, which an earlier call has already
    // changed; only the style flags come from the shown font, while its name appears as text.
    QFont face = parentWidget() ? parentWidget()->font() : this->font();
    face.setBold(font.Style & fsBold);
    face.setItalic(font.Style & fsItalic);
    face.setUnderline(font.Style & fsUnderline);
    face.setStrikeOut(font.Style & fsStrikeOut);
    setFont(face);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ShownQColor(font.Color));
    setPalette(colours);
    setText(font.Name);
}

TFontButton::TFontButton(QWidget* parent, TFontPreviewPanel* preview)
    : QToolButton(parent), FPreview(preview) {
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tr("Шрифт"));
    setAccessibleName(tr("Шрифт"));
    setIcon(ResourceIcon(QStringLiteral(":/images/font.svg")));
    // The glyph grows with the desktop's font.
    const int glyph = std::max(16, fontMetrics().height());
    // The icon never gets smaller than 16 pixels: a font height of 12 gives 16 by 16, a height of
    // 20 gives 20 by 20.
    setIconSize(QSize(glyph, glyph));
    connect(this, &QToolButton::clicked, this, &TFontButton::ChooseFont);
}

TFontButton* TFontButton::AddPreviewRow(QFormLayout* form, QWidget* parent, const QString& part,
                                        const QString& panelName) {
    auto* preview = Named(new TFontPreviewPanel(parent), panelName);
    auto* button = Named(new TFontButton(parent, preview), "btn" + part + "Font");
    // The preview comes first in the row and so takes the spare width, but the label's mnemonic
    // goes to the button.
    AddFieldRow(form, "lbl" + part + "Font", tr("&Шрифт:"), button, Row({preview, button}));
    return button;
}

void TFontButton::SetWorkingFont(const TTarvoFont& font) {
    FWorkingFont = font;
    //: The font's name and its size in points, as a screen reader says them.
    setAccessibleDescription(tr("%1, %2 пт").arg(font.Name).arg(font.Size));
    if (FPreview)
        FPreview->ShowFont(FWorkingFont);
}

void TFontButton::keyPressEvent(QKeyEvent* event) {
    if (!IsActivationKey(event))
        return QToolButton::keyPressEvent(event);
    event->accept();
    // Goes through click() so that keyboard and mouse reach ChooseFont by the same signal.
    click();
}

void TFontButton::ChooseFont() {
    // A cancelled chooser returns no font, which leaves the working copy and the preview as they
    // were.
    if (const auto chosen = StdDialogs().ChooseFont(window(), FWorkingFont))
        SetWorkingFont(*chosen);
}
