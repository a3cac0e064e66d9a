#pragma once

#include <QGroupBox>

class QCheckBox;
class TColorSwatch;
class TNumberField;
class TTarvoPen;

// A group box of a pen's settings: its width in millimetres and its colour and, for a pen that
// can be switched off, its visibility. The controls are named by `part`: the group gb<part>, the
// fields ed<part>Width and sh<part>Color with their labels lbl<part>Width and lbl<part>Color,
// and the check box chb<part>Visible.
class TPenGroup : public QGroupBox {
    Q_OBJECT
public:
    enum class TVisibility : uint8_t { pvAlwaysDrawn, pvSwitchable };

    // Captioned "&Линия ", the width labelled "Т&олщина, мм:".
    TPenGroup(QWidget* parent, const QString& part, TVisibility visibility);
    TPenGroup(QWidget* parent, const QString& part, TVisibility visibility, const QString& caption,
              const QString& widthLabel);

    TNumberField* Width() const { return FWidth; }
    TColorSwatch* Color() const { return FColor; }
    QCheckBox* Visible() const { return FVisible; } // nullptr for a pen always drawn

    // The pen into the controls, and back: visibility (where shown), width, colour. A width
    // that does not convert raises ETarvoError with the visibility already written.
    void LoadPen(const TTarvoPen& pen);
    void ApplyPen(TTarvoPen& pen) const;

private:
    TNumberField* FWidth;
    TColorSwatch* FColor;
    QCheckBox* FVisible = nullptr;
};
