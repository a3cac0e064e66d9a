#pragma once

#include "model/TarvoTypes.h"

#include <QGroupBox>
#include <array>
#include <optional>

class QButtonGroup;
class QToolButton;

// The nine-button alignment pad: a group box holding a flat tool bar of nine two-state buttons,
// three to a row, of which at most one is down; a screen reader names each by its place. Each
// button's tag is the ordinal of the alignment it stands for; the buttons are named by a prefix and
// their position, so the prefix "btnHeader" gives btnHeaderTopLeft to btnHeaderBotRight. From the
// keyboard the pad is one tab stop, the button that is down, and the arrow keys move the choice
// within the pad.
class TAlignPad : public QGroupBox {
    Q_OBJECT
public:
    // Captioned "В&ыравнивание ".
    TAlignPad(QWidget* parent, const QString& toolBarName, const QString& buttonPrefix);

    // Puts down the first button whose tag equals `align`; none when no tag matches.
    void LoadAlign(TTxtAlign align);
    // The tag of the first button that is down, if any is.
    std::optional<TTxtAlign> DownAlign() const;

    QWidget* ToolBar() const { return FToolBar; }
    QToolButton* Button(int tag) const { return FButtons.at(tag); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateTabStop();

    QWidget* FToolBar;
    QButtonGroup* FGroup;
    std::array<QToolButton*, 9> FButtons{};
};
