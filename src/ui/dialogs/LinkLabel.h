#pragma once

#include <QLabel>

// A caption drawn in blue with the hand cursor, underlined while the mouse is over it; a click,
// or Enter or Space while it has the focus, reports Clicked. Tab reaches it like a button.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& caption, QWidget* parent);

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUnderline(bool underline);
};
