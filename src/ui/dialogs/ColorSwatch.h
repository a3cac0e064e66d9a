#pragma once

#include "model/TarvoTypes.h"

#include <QWidget>

// A small rectangle with a thin black outline, filled with the colour it holds. It takes no
// keyboard focus; any mouse button on it reports MouseDown, and the dialog decides on which
// colour the chooser opens.
class TColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget* parent);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Opens the colour chooser on `initial`; the swatch takes the colour only when confirmed.
    void ChooseColor(TColor initial);

signals:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor FColor = clWhite;
};
