/*
 * Builds a three by three pad of checkable buttons and keeps the choice, the keyboard focus and
 * the tab stop in step. A button's tag from 0 to 8 ties everything together: it is its place in
 * the grid, its index in FButtons, its id in the group and the ordinal of its alignment. The
 * exclusive group releases the old button when another goes down, and its signal moves the tab
 * stop.
 */
#include "ui/dialogs/AlignPad.h"

#include "ui/dialogs/DialogControls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace {
// In the order of the tags, row by row; a change of order here would give the buttons wrong object
// names.
const char* const ButtonEndings[9] = {"TopLeft",    "TopCenter",    "TopRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "BotLeft",    "BotCenter",    "BotRight"};
// What a screen reader says for each button, in the order of the tags.
const char* const ButtonNames[9] = {
    QT_TRANSLATE_NOOP("TAlignPad", "Сверху слева"),
    QT_TRANSLATE_NOOP("TAlignPad", "Сверху по центру"),
    QT_TRANSLATE_NOOP("TAlignPad", "Сверху справа"),
    QT_TRANSLATE_NOOP("TAlignPad", "Посередине слева"),
    QT_TRANSLATE_NOOP("TAlignPad", "Посередине по центру"),
    QT_TRANSLATE_NOOP("TAlignPad", "Посередине справа"),
    QT_TRANSLATE_NOOP("TAlignPad", "Снизу слева"),
    QT_TRANSLATE_NOOP("TAlignPad", "Снизу по центру"),
    QT_TRANSLATE_NOOP("TAlignPad", "Снизу справа"),
};
} // namespace

TAlignPad::TAlignPad(QWidget* parent, const QString& toolBarName, const QString& buttonPrefix)
    : QGroupBox(tr("В&ыравнивание "), parent), FToolBar(new QWidget(this)),
      FGroup(new QButtonGroup(this)) {
    FToolBar->setObjectName(toolBarName);
    auto* grid = new QGridLayout(FToolBar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The glyphs grow with the desktop's font.
    const int glyph = std::max(16, fontMetrics().height());
    for (int tag = 0; tag < 9; ++tag) {
        auto* button = new QToolButton(FToolBar);
        button->setObjectName(buttonPrefix + QLatin1String(ButtonEndings[tag]));
        button->setAccessibleName(tr(ButtonNames[tag]));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The pad sees the buttons' key presses first, before a button can use an arrow key
        // itself.
        button->installEventFilter(this);
        button->setIcon(ResourceIcon(QStringLiteral(":/images/align/%1.svg").arg(tag)));
        button->setIconSize(QSize(glyph, glyph));
        // Tag 5 goes to row 1, column 2, the right end of the middle row. eventFilter undoes the
        // same sum.
        grid->addWidget(button, tag / 3, tag % 3);
        FGroup->addButton(button, tag);
        FButtons[tag] = button;
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FToolBar, 0, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(FGroup, &QButtonGroup::idToggled, this, &TAlignPad::UpdateTabStop);
    // No button is down yet, so this makes the first one the tab stop.
    UpdateTabStop();
}

void TAlignPad::LoadAlign(TTxtAlign align) {
    // An exclusive group refuses to release its last button, so release them outside it.
    FGroup->setExclusive(false);
    for (QToolButton* button : FButtons)
        button->setChecked(false);
    // Exclusive again before the new button goes down, so that later clicks release it.
    FGroup->setExclusive(true);
    for (QToolButton* button : FButtons) {
        if (FGroup->id(button) == static_cast<int>(align)) {
            button->setChecked(true);
            break;
        }
    }
    // Also covers an alignment without a button: all are up, and the tab stop returns to the
    // first.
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
    // The others keep ClickFocus: Tab passes them by, but a click or setFocus() still reaches
    // them.
    QAbstractButton* stop = FGroup->checkedButton() ? FGroup->checkedButton() : FButtons[0];
    for (QToolButton* button : FButtons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TAlignPad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    auto* button = qobject_cast<QToolButton*>(watched);
    // An object that is no tool button, or one outside the group, gives -1 and is left to the base
    // class.
    const int tag = button ? FGroup->id(button) : -1;
    if (tag < 0)
        return QGroupBox::eventFilter(watched, event);
    // Moves stop at the edges instead of wrapping: from tag 5, row 1 and column 2, Right stays at
    // 5 and Down gives 2 * 3 + 2 = 8.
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
    // The key is used up even at an edge, so the focus does not leave the pad.
    return true;
}
