#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrows stepping a whole number within its bounds and showing it in an attached
// field, which cannot be typed into; the up and down arrow keys in the field step it too. The
// arrows take no focus but are named for a screen reader.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QWidget* parent, QLineEdit* associate, int minimum, int maximum, int increment);

    int Position() const { return FPosition; }
    // Takes the nearest bound for a value outside them.
    void SetPosition(int position);
    // One step up (positive) or down; a step past a bound stops at the bound.
    void Step(int steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* FAssociate;
    QToolButton* FUp;
    QToolButton* FDown;
    int FMinimum;
    int FMaximum;
    int FIncrement;
    int FPosition;
};
