#include "ui/dialogs/FontButton.h"

#include "render/QtColor.h"
#include "ui/common/StdDialogs.h"
#include "ui/dialogs/DialogControls.h"

TFontPreviewPanel::TFontPreviewPanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

void TFontPreviewPanel::ShowFont(const TTarvoFont& font) {
    QFont face = DialogFont();
    face.setBold(font.Style & fsBold);
    face.setItalic(font.Style & fsItalic);
    face.setUnderline(font.Style & fsUnderline);
    face.setStrikeOut(font.Style & fsStrikeOut);
    setFont(face);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(font.Color));
    setPalette(colours);
    setText(font.Name);
}

TFontButton::TFontButton(QWidget* parent, TFontPreviewPanel* preview)
    : QToolButton(parent), FPreview(preview) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Шрифт"));
    setIcon(ResourceIcon(QStringLiteral(":/images/font.svg")));
    setIconSize(QSize(16, 16));
    connect(this, &QToolButton::clicked, this, &TFontButton::ChooseFont);
}

void TFontButton::SetWorkingFont(const TTarvoFont& font) {
    FWorkingFont = font;
    if (FPreview)
        FPreview->ShowFont(FWorkingFont);
}

void TFontButton::ChooseFont() {
    if (const auto chosen = StdDialogs().ChooseFont(window(), FWorkingFont))
        SetWorkingFont(*chosen);
}
