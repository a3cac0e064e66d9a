#pragma once

#include "model/TarvoTypes.h"

#include <QLabel>
#include <QToolButton>

class QFormLayout;

// A sunken panel that names a font in the dialog's own typeface and size, drawn in the font's
// style and colour.
class TFontPreviewPanel : public QLabel {
    Q_OBJECT
public:
    explicit TFontPreviewPanel(QWidget* parent);

    void ShowFont(const TTarvoFont& font);
};

// A flat button holding a working copy of an element's font. A click, Space or Enter opens the
// font chooser on it; a confirmed choice replaces the working font and refreshes the preview
// panel, if any. The element's own font changes only when the dialog writes the working font
// back. A screen reader hears the working font's name and size as the button's description.
class TFontButton : public QToolButton {
    Q_OBJECT
public:
    explicit TFontButton(QWidget* parent, TFontPreviewPanel* preview = nullptr);

    // A form row "Шрифт:" with a preview panel and its button, named by `part`: the label
    // lbl<part>Font, the panel `panelName` and the button btn<part>Font.
    static TFontButton* AddPreviewRow(QFormLayout* form, QWidget* parent, const QString& part,
                                      const QString& panelName);

    const TTarvoFont& WorkingFont() const { return FWorkingFont; }
    void SetWorkingFont(const TTarvoFont& font);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseFont();

    TFontPreviewPanel* FPreview;
    TTarvoFont FWorkingFont;
};
