/*
 * Paints a colour as a clickable, focusable rectangle and turns mouse and key presses into
 * ChooseRequested. The swatch does not open the chooser by itself: the dialog connected to the
 * signal calls ChooseColor with the starting colour, and a confirmed choice comes back through
 * SetColor.
 */
#include "ui/dialogs/ColorSwatch.h"

#include "render/QtColor.h"
#include "ui/common/StdDialogs.h"
#include "ui/dialogs/DialogControls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sets the initial colour again so that the accessible description exists before a dialog
    // loads a colour.
    SetColor(FColor);
}

void TColorSwatch::SetColor(TColor color) {
    FColor = color;
    setAccessibleDescription(ShownQColor(color).name());
    update();
}

void TColorSwatch::ChooseColor(TColor initial) {
    if (const auto chosen =
            StdDialogs().ChooseColor(window(), initial, TStdDialogs::TColorChooserKind::Default))
        SetColor(*chosen);
}

// As high as a one-line field beside it, and four such heights wide.
QSize TColorSwatch::sizeHint() const {
    const int height = fontMetrics().height() + 8;
    return {height * 4, height};
}

void TColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ShownQColor(FColor));
    painter.setPen(Qt::black);
    // An outline one pixel wide reaches one pixel past the rectangle's width and height, so both
    // are reduced by one to keep the right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus())
        DrawFocusFrame(this, painter, rect().adjusted(3, 3, -3, -3));
}

// Every mouse button opens the chooser, with any modifier keys held.
void TColorSwatch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit ChooseRequested();
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TColorSwatch::keyPressEvent(QKeyEvent* event) {
    if (!IsActivationKey(event))
        return QAbstractButton::keyPressEvent(event);
    // Accepting the key keeps Enter from reaching the dialog, where it would press the default
    // button.
    event->accept();
    emit ChooseRequested();
}
