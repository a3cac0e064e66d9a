#pragma once

#include "ui/dialogs/AlignPad.h"
#include "ui/dialogs/ColorSwatch.h"
#include "ui/dialogs/FontButton.h"
#include "ui/dialogs/NumberField.h"

#include <QIcon>
#include <QWidget>

class QBoxLayout;
class QFormLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QPainter;

// An image of the program's resources; an empty icon while the image is missing.
QIcon ResourceIcon(const QString& path);

// An etched horizontal rule across its width: a dark line over a light one.
class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent);

    QSize sizeHint() const override { return {0, 2}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Names a control.
template <typename TWidget> TWidget* Named(TWidget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A label whose mnemonic moves the focus to `buddy`, the control it names for a screen reader
// too; it is to share the buddy's parent.
QLabel* BuddyLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy);

// A form row of `field` (or of `fieldRow`, a row that holds it) under a label named `labelName`
// whose mnemonic moves the focus to the field.
void AddFieldRow(QFormLayout* form, const QString& labelName, const QString& text, QWidget* field,
                 QLayout* fieldRow = nullptr);

// The widgets side by side in a row of their own, the first one taking the room there is.
QBoxLayout* Row(std::initializer_list<QWidget*> widgets);

// Whether the key works a focused control as a click does: Space, Enter or Select.
bool IsActivationKey(const QKeyEvent* event);

// The style's focus frame inside `widget`, for the controls that paint themselves.
void DrawFocusFrame(QWidget* widget, QPainter& painter, const QRect& rect);
