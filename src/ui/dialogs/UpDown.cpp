/*
 * Steps a whole number with two arrow buttons or the arrow keys and shows it in the attached
 * field. Clicks and keys go through Step to SetPosition, the one place that changes FPosition
 * after construction and writes the text.
 */
#include "ui/dialogs/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent, QLineEdit* associate, int minimum, int maximum, int increment)
    : QWidget(parent), FAssociate(associate), FUp(new QToolButton(this)),
      FDown(new QToolButton(this)), FMinimum(minimum), FMaximum(maximum), FIncrement(increment),
      FPosition(minimum) {
    // The arrows take no focus, so a click leaves it in the field; a held arrow goes on stepping.
    for (QToolButton* arrow : {FUp, FDown}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
    }
    FUp->setObjectName(QStringLiteral("btnUp"));
    FUp->setArrowType(Qt::UpArrow);
    FUp->setAccessibleName(tr("Больше"));
    FDown->setObjectName(QStringLiteral("btnDown"));
    FDown->setArrowType(Qt::DownArrow);
    FDown->setAccessibleName(tr("Меньше"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
    // With typing barred, the text can't drift from FPosition by the user's hand.
    FAssociate->setReadOnly(true);
    FAssociate->installEventFilter(this);
}

void TUpDown::SetPosition(int position) {
    FPosition = std::clamp(position, FMinimum, FMaximum);
    FAssociate->setText(QString::number(FPosition));
}

// With bounds 12 to 64 and an increment of 4, a step up from 62 gives 66, which is cut to 64.
void TUpDown::Step(int steps) { SetPosition(FPosition + steps * FIncrement); }

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FAssociate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key is used up here and doesn't reach the field.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// As high as the field it steps, and as wide as a scroll bar.
QSize TUpDown::sizeHint() const {
    return {style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
            FAssociate->sizeHint().height()};
}

void TUpDown::resizeEvent(QResizeEvent*) {
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
}
