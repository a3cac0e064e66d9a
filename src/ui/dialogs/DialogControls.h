#pragma once

#include "ui/dialogs/AlignPad.h"
#include "ui/dialogs/ColorSwatch.h"
#include "ui/dialogs/FontButton.h"
#include "ui/dialogs/NumberField.h"

#include <QFont>
#include <QIcon>
#include <QWidget>

class QLabel;

// The dialogs' own typeface: the desktop's sans serif face at 8 points.
QFont DialogFont();

// An image of the program's resources; an empty icon while the image is missing.
QIcon ResourceIcon(const QString& path);

// An etched horizontal rule along the top edge of its rectangle.
class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Names a control and puts it at its place in its parent (pixels at 96 dots per inch).
template <typename TWidget>
TWidget* Place(TWidget* widget, const QString& name, int x, int y, int width, int height) {
    widget->setObjectName(name);
    widget->setGeometry(x, y, width, height);
    return widget;
}

// A label sized to its text with its top-left corner at (x, y); an accelerator in the text moves
// the focus to `buddy`.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                 QWidget* buddy = nullptr);
