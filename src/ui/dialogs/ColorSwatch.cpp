#include "ui/dialogs/ColorSwatch.h"

#include "render/QtColor.h"
#include "ui/common/StdDialogs.h"

#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TColorSwatch::SetColor(TColor color) {
    FColor = color;
    update();
}

void TColorSwatch::ChooseColor(TColor initial) {
    if (const auto chosen =
            StdDialogs().ChooseColor(window(), initial, TStdDialogs::TColorChooserKind::Default))
        SetColor(*chosen);
}

void TColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(FColor));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit MouseDown();
}
