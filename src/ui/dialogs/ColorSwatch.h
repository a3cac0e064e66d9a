#pragma once

#include "model/TarvoTypes.h"

#include <QAbstractButton>

// A small rectangle with a thin black outline, filled with the colour it holds. Any mouse button
// on it, and Space or Enter while it has the focus, report ChooseRequested; the dialog decides on
// which colour the chooser opens. A screen reader hears the colour as the swatch's description.
class TColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget* parent);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Opens the colour chooser on `initial`; the swatch takes the colour only when confirmed.
    void ChooseColor(TColor initial);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void ChooseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TColor FColor = clWhite;
};
