/*
 * Runs the chart preview of the main window: renders the chart into a picture, sizes the paint box
 * for one of sixteen zoom divisors, and moves the view over it. eventFilter takes the mouse, key
 * and wheel events and hands them to the handlers; drags, arrow keys and wheel notches end in
 * ScrollBy. The box's size depends on both FPicture and FZoom, so SetZoom and RenderPreview each
 * set it again.
 */
#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "render/Render.h"
#include "ui/main/Appearance.h"
#include "ui/main/Preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The zoom divisors' labels: fixed texts, not the ratio to divisor 8.
constexpr int ZoomPercent[16] = {275, 250, 225, 200, 175, 150, 125, 100,
                                 90,  80,  70,  60,  50,  40,  30,  20};

// The scroll bars' increment for the wheel and the arrow keys, in pixels.
constexpr int ScrollIncrement = 8;

} // namespace

// The clamp lets the zoom commands ask for a step past either end: zooming in at divisor 1 asks
// for 0 and stays at 1, labelled 275%. Divisor 8 reads entry 7, 100%.
void TfrmMain::SetZoom(int divisor) {
    FZoom = uint8_t(std::clamp(divisor, 1, 16));
    PaintBox1->resize(TPreviewPaintBox::BoxSize(FPicture, FZoom));
    PaintBox1->update();
    if (FSkinManager->Active())
        FSkinManager->RepaintAll();
    sBarPanels[0]->setText(QStringLiteral("%1%").arg(ZoomPercent[FZoom - 1]));
}

// The render has to come first, as BoxSize reads the size of the picture just rendered. A resize
// to the same size repaints nothing, hence the update after it.
void TfrmMain::RenderPreview(bool Framed) {
    Render(*FChart, FPicture, Framed);
    PaintBox1->PictureChanged();
    PaintBox1->resize(TPreviewPaintBox::BoxSize(FPicture, FZoom));
    PaintBox1->update();
}

void TfrmMain::acViewZoomInExecute() { SetZoom(uint8_t(FZoom - 1)); }
void TfrmMain::acViewZoomOutExecute() { SetZoom(FZoom + 1); }
void TfrmMain::acViewZoomUndoExecute() { SetZoom(8); }

// Leaving a page other than the preview renders the picture anew, even when the chart has not
// changed.
void TfrmMain::pctrlMainChanging(int leaving) {
    if (pctrlMain->widget(leaving) != tshPreview)
        RenderPreview(true);
}

void TfrmMain::pctrlMainChange() {
    actMainUpdate();
    if (ScrollBox1->isVisible() && ScrollBox1->focusPolicy() != Qt::NoFocus)
        ScrollBox1->setFocus();
}

// QApplication keeps override cursors on a stack, so FMoveCursor lets only real changes through: a
// second button pressed during a drag must not add a cursor that one release would leave behind.
void TfrmMain::SetMoveCursor(bool on) {
    if (on == FMoveCursor)
        return;
    FMoveCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmMain::PaintBox1MouseDown(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & (Qt::LeftButton | Qt::MiddleButton)))
        return;
    FDragX = pos.x();
    FDragY = pos.y();
    FDragging = true;
    SetMoveCursor(true);
}

void TfrmMain::PaintBox1MouseMove(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & (Qt::LeftButton | Qt::MiddleButton)) || !FDragging)
        return;
    // The position is relative to the box, which moves as it scrolls, so the start of the drag
    // stays fixed: grabbed at x 100 and now at 90, the view scrolls by 10 and the pointer is over
    // 100 again.
    ScrollBy(FDragX - pos.x(), FDragY - pos.y());
}

void TfrmMain::PaintBox1MouseUp() {
    FDragging = false;
    SetMoveCursor(false);
}

void TfrmMain::ScrollBy(int dx, int dy) {
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    // The sum is made in 64 bits so that a large step cannot overflow; setValue then holds it
    // within the bar's range.
    horizontal->setValue(
        int(std::clamp<int64_t>(int64_t(horizontal->value()) + dx, INT32_MIN, INT32_MAX)));
    vertical->setValue(
        int(std::clamp<int64_t>(int64_t(vertical->value()) + dy, INT32_MIN, INT32_MAX)));
}

void TfrmMain::ScrollBox1MouseWheelDown() { ScrollBy(0, ScrollIncrement); }
void TfrmMain::ScrollBox1MouseWheelUp() { ScrollBy(0, -ScrollIncrement); }

bool TfrmMain::ScrollBoxKeyDown(int key) {
    switch (key) {
    case Qt::Key_Left:
        ScrollBy(-ScrollIncrement, 0);
        return true;
    case Qt::Key_Right:
        ScrollBy(ScrollIncrement, 0);
        return true;
    case Qt::Key_Up:
        ScrollBy(0, -ScrollIncrement);
        return true;
    case Qt::Key_Down:
        ScrollBy(0, ScrollIncrement);
        return true;
    default:
        return false;
    }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            PaintBox1MouseDown(mouse->buttons(), mouse->position().toPoint());
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            PaintBox1MouseMove(mouse->buttons(), mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            PaintBox1MouseUp();
            break;
        default:
            break;
        }
    } else if (watched == ScrollBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return ScrollBoxKeyDown(key->key());
    } else if (event->type() == QEvent::Wheel &&
               (watched == ScrollBox1 || watched == ScrollBox1->viewport())) {
        // Each notch scrolls by one increment; the finer steps of a touchpad add up to notches.
        FWheelRemainder += static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Only whole notches are taken out: a remainder of 300 scrolls twice and leaves 60 for the
        // next event.
        for (; FWheelRemainder >= 120; FWheelRemainder -= 120)
            ScrollBox1MouseWheelUp();
        for (; FWheelRemainder <= -120; FWheelRemainder += 120)
            ScrollBox1MouseWheelDown();
        return true;
    } else if (qobject_cast<QMenu*>(watched) && event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
