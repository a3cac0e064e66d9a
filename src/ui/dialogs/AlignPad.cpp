#include "ui/dialogs/AlignPad.h"

#include "ui/dialogs/DialogControls.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace {
const char* const ButtonEndings[9] = {"TopLeft",    "TopCenter",    "TopRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "BotLeft",    "BotCenter",    "BotRight"};
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
constexpr int FirstColumnX = 2;
} // namespace

TAlignPad::TAlignPad(QWidget* parent, const QString& title, const QString& toolBarName,
                     const QString& buttonPrefix)
    : QGroupBox(title, parent), FToolBar(new QWidget(this)), FGroup(new QButtonGroup(this)) {
    FToolBar->setObjectName(toolBarName);
    FToolBar->setGeometry(16, 20, 73, 69);
    for (int tag = 0; tag < 9; ++tag) {
        auto* button = new QToolButton(FToolBar);
        button->setObjectName(buttonPrefix + QLatin1String(ButtonEndings[tag]));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->installEventFilter(this);
        button->setIcon(ResourceIcon(QStringLiteral(":/images/align/%1.svg").arg(tag)));
        button->setIconSize(QSize(16, 16));
        button->setGeometry(FirstColumnX + (tag % 3) * ButtonWidth, (tag / 3) * ButtonHeight,
                            ButtonWidth, ButtonHeight);
        FGroup->addButton(button, tag);
        FButtons[tag] = button;
    }
    connect(FGroup, &QButtonGroup::idToggled, this, &TAlignPad::UpdateTabStop);
    UpdateTabStop();
}

void TAlignPad::LoadAlign(TTxtAlign align) {
    // An exclusive group refuses to release its last button, so release them outside it.
    FGroup->setExclusive(false);
    for (QToolButton* button : FButtons)
        button->setChecked(false);
    FGroup->setExclusive(true);
    for (QToolButton* button : FButtons) {
        if (FGroup->id(button) == static_cast<int>(align)) {
            button->setChecked(true);
            break;
        }
    }
    UpdateTabStop();
}

std::optional<TTxtAlign> TAlignPad::DownAlign() const {
    for (QToolButton* button : FButtons) {
        if (button->isChecked())
            return static_cast<TTxtAlign>(FGroup->id(button));
    }
    return std::nullopt;
}

// Tab reaches the pad at the button that is down, or at the first one when none is.
void TAlignPad::UpdateTabStop() {
    QAbstractButton* stop = FGroup->checkedButton() ? FGroup->checkedButton() : FButtons[0];
    for (QToolButton* button : FButtons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TAlignPad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    auto* button = qobject_cast<QToolButton*>(watched);
    const int tag = button ? FGroup->id(button) : -1;
    if (tag < 0)
        return QGroupBox::eventFilter(watched, event);
    int row = tag / 3;
    int column = tag % 3;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        column = std::max(column - 1, 0);
        break;
    case Qt::Key_Right:
        column = std::min(column + 1, 2);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, 2);
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    QToolButton* next = FButtons[row * 3 + column];
    next->setChecked(true);
    next->setFocus(Qt::TabFocusReason);
    return true;
}
