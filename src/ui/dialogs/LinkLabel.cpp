/*
 * Makes a plain label behave like a link. Mouse release and the activation keys both end in
 * Clicked, hovering switches the underline through SetUnderline, and painting adds a focus frame
 * for keyboard users.
 */
#include "ui/dialogs/LinkLabel.h"

#include "ui/dialogs/DialogControls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TLinkLabel::TLinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    SetUnderline(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    SetUnderline(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts on release and only inside the label, so dragging off it before letting go
    // of the button reports nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (!IsActivationKey(event))
        return QLabel::keyPressEvent(event);
    event->accept();
    emit Clicked();
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    // The label paints itself first so that the focus frame lies on top of the text.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    DrawFocusFrame(this, painter, rect());
}

void TLinkLabel::SetUnderline(bool underline) {
    QFont face = font();
    face.setUnderline(underline);
    setFont(face);
}
