#pragma once

#include "model/TarvoTypes.h"

#include <QLabel>
#include <QToolButton>

// A sunken panel that names a font in the dialog's own typeface and size, drawn in the font's
// style and colour.
class TFontPreviewPanel : public QLabel {
    Q_OBJECT
public:
    explicit TFontPreviewPanel(QWidget* parent);

    void ShowFont(const TTarvoFont& font);
};

// A flat button holding a working copy of an element's font. A click opens the font chooser on
// it; a confirmed choice replaces the working font and refreshes the preview panel, if any. The
// element's own font changes only when the dialog writes the working font back.
class TFontButton : public QToolButton {
    Q_OBJECT
public:
    explicit TFontButton(QWidget* parent, TFontPreviewPanel* preview = nullptr);

    const TTarvoFont& WorkingFont() const { return FWorkingFont; }
    void SetWorkingFont(const TTarvoFont& font);

private:
    void ChooseFont();

    TFontPreviewPanel* FPreview;
    TTarvoFont FWorkingFont;
};
