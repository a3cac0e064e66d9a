/*
 * Helpers shared by the dialogs and by the controls that paint themselves: labels tied to their
 * fields, form rows, the etched rule, the activation keys and the focus frame. AddFieldRow makes
 * its label through BuddyLabel and accepts a row built by Row when a field shares its line with
 * another widget.
 */
#include "ui/dialogs/DialogControls.h"

#include <QBoxLayout>
#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>

QIcon ResourceIcon(const QString& path) { return QFile::exists(path) ? QIcon(path) : QIcon(); }

TBevel::TBevel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

QLabel* BuddyLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps a caption that contains markup characters from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

void AddFieldRow(QFormLayout* form, const QString& labelName, const QString& text, QWidget* field,
                 QLayout* fieldRow) {
    // The label's buddy is the field itself even when a whole row is added, so the mnemonic skips
    // the other widgets in that row.
    QLabel* label = BuddyLabel(field->parentWidget(), labelName, text, field);
    if (fieldRow)
        form->addRow(label, fieldRow);
    else
        form->addRow(label, field);
}

QBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    // Only the first widget gets stretch 1; for a caption field and a font button the factors are
    // 1 and 0, so the button keeps its preferred width.
    int stretch = 1;
    for (QWidget* widget : widgets) {
        row->addWidget(widget, stretch);
        stretch = 0;
    }
    return row;
}

bool IsActivationKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

void DrawFocusFrame(QWidget* widget, QPainter& painter, const QRect& rect) {
    QStyleOptionFocusRect focus;
    focus.initFrom(widget);
    // initFrom sets the rectangle to the whole widget, so the caller's rectangle must be assigned
    // after it.
    focus.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
}
