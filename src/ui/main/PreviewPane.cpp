/*
 * Keeps the preview's picture in step with the document's chart and shows it in a scrolled,
 * zoomable paint box. A change of the chart only marks the picture as out of date; RenderPreview
 * renders it at once if the scroll box is visible, otherwise when it is shown or Picture is
 * called. The picture is shared with the paint box, whose threads may still be reading it, so
 * RenderPreview decides whether it can be written over. Input arrives through eventFilter and ends
 * in ScrollBy or, for the wheel with Ctrl, in ZoomAround.
 */
#include "ui/main/PreviewPane.h"

#include "document/ChartDocument.h"
#include "model/TarvoChart.h"
#include "ui/main/MainActions.h"
#include "ui/main/Preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>

namespace {

// The zoom divisors' labels: fixed texts, not the ratio to divisor 8.
constexpr int ZoomPercent[16] = {275, 250, 225, 200, 175, 150, 125, 100,
                                 90,  80,  70,  60,  50,  40,  30,  20};

// The scroll bars' increment for the wheel and the arrow keys, in pixels.
constexpr int ScrollIncrement = 8;

} // namespace

TPreviewPane::TPreviewPane(TChartDocument& document, QVBoxLayout& page, const TMainActions& actions,
                           QObject* parent)
    : QObject(parent), FDocument(document) {
    ScrollBox1 = new QScrollArea();
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The box keeps the size that the zoom gives it instead of being fitted to the viewport; that
    // is what makes the scroll bars appear.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setAccessibleName(tr("Просмотр диаграммы"));
    page.addWidget(ScrollBox1, 1);
    PaintBox1 = new TPreviewPaintBox();
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // Gives the box its hold on the still empty picture, the second of the two holds that
    // RenderPreview counts on.
    PaintBox1->SetPicture(FPicture);
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PaintBox1->setAccessibleName(tr("Диаграмма"));
    ScrollBox1->setWidget(PaintBox1);
    // Three filters are needed: the paint box gets the drags, the scroll box the keys and its show
    // event, and the viewport the wheel, which the paint box leaves to its parent.
    PaintBox1->installEventFilter(this);
    ScrollBox1->installEventFilter(this);
    ScrollBox1->viewport()->installEventFilter(this);
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit PopupRequested(PaintBox1->mapToGlobal(pos)); });

    Execute(actions.acViewZoomIn, this, &TPreviewPane::acViewZoomInExecute);
    Execute(actions.acViewZoomOut, this, &TPreviewPane::acViewZoomOutExecute);
    Execute(actions.acViewZoomUndo, this, &TPreviewPane::acViewZoomUndoExecute);
    Execute(actions.acViewZoomFit, this, &TPreviewPane::acViewZoomFitExecute);

    // A shown picture follows every change at once; a hidden one is rendered when the Preview
    // page is shown, so typing on the Data page or opening a chart there renders nothing.
    connect(&document, &TChartDocument::Changed, this, [this] { ChartChanged(); });
    // The flag has to be set before ChartChanged, which may render at once and then reads it to
    // drop the earlier chart's tiles. A new chart starts at divisor 8, 100%.
    connect(&document, &TChartDocument::Replaced, this, [this] {
        FChartReplaced = true;
        SetZoom(8);
        ChartChanged();
    });
}

TPreviewPane::~TPreviewPane() = default;

void TPreviewPane::SetZoom(int divisor) {
    FZoom = uint8_t(std::clamp(divisor, 1, 16));
    PaintBox1->resize(BoxSize(FZoom));
    PaintBox1->update();
    emit ZoomChanged(ZoomLabel(FZoom));
}

QString TPreviewPane::ZoomLabel(int divisor) {
    return QStringLiteral("%1%").arg(ZoomPercent[std::clamp(divisor, 1, 16) - 1]);
}

// With the picture out of date the size is worked out from the chart itself, so zooming on a
// hidden page needs no render.
QSize TPreviewPane::BoxSize(int divisor) const {
    if (FPictureCurrent)
        return TPreviewPaintBox::BoxSize(*FPicture, divisor);
    // The chart's size in drawing points, as the picture will have it.
    const TTarvoChart& chart = FDocument.Chart();
    return TPreviewPaintBox::BoxSize(chart.MmToPoints(chart.Width()),
                                     chart.MmToPoints(chart.Height()), divisor);
}

void TPreviewPane::ChartChanged() {
    // Cleared before the render below, as RenderPreview returns at once while the picture counts
    // as current.
    FPictureCurrent = false;
    // A screen reader hears the chart's title with the picture, and when the preview takes the
    // focus, also before the picture is rendered.
    const QString& title = FDocument.Chart().Title().Caption();
    PaintBox1->setAccessibleDescription(title);
    ScrollBox1->setAccessibleDescription(title);
    if (ScrollBox1->isVisible())
        RenderPreview(true);
}

// Renders with the outline setting used last. The reference holds good only until the next render,
// which may write over the picture or replace it, so work that outlasts this must take a copy.
const TPicture& TPreviewPane::Picture() {
    if (!FPictureCurrent)
        RenderPreview(FPictureFramed);
    return *FPicture;
}

// The pane's pointer and the paint box's make a use count of 2; a third holder is a tile still
// being drawn, which keeps the old picture while a new one is filled.
void TPreviewPane::RenderPreview(bool Framed) {
    if (FPictureCurrent && FPictureFramed == Framed)
        return;
    // The picture is rendered anew in its place, unless tiles of it are still being drawn
    // besides the paint box's own hold on it. A thread lets go of it only after its last read,
    // and the fence orders those reads before the writes of the render.
    if (FPicture.use_count() > 2)
        FPicture = std::make_shared<TPicture>();
    std::atomic_thread_fence(std::memory_order_acquire);
    FDocument.Render(*FPicture, Framed);
    // Set before BoxSize is called below, so that the box takes its size from the picture just
    // rendered and not from the chart.
    FPictureCurrent = true;
    FPictureFramed = Framed;
    // The box must be told even when the pointer is the same, since the records behind it have
    // changed and its tiles no longer match.
    PaintBox1->SetPicture(FPicture);
    // Another chart's picture does not stand in for this one's while its tiles are drawn.
    if (FChartReplaced)
        PaintBox1->ForgetEarlier();
    // Cleared only after a render, so a chart replaced while the page was hidden is still known
    // when the page is next shown.
    FChartReplaced = false;
    PaintBox1->resize(BoxSize(FZoom));
    PaintBox1->update();
}

// Renders into a picture of its own, which later renders of the preview do not touch. The second
// render brings the outline back if printing had left the preview without it, and otherwise
// returns at once when the picture is current.
std::shared_ptr<const TPicture> TPreviewPane::ExportPicture() {
    auto picture = std::make_shared<TPicture>();
    FDocument.Render(*picture, false);
    RenderPreview(true);
    return picture;
}

void TPreviewPane::TakeFocus() {
    if (ScrollBox1->isVisible() && ScrollBox1->focusPolicy() != Qt::NoFocus)
        ScrollBox1->setFocus();
}

void TPreviewPane::acViewZoomInExecute() { SetZoom(uint8_t(FZoom - 1)); }
void TPreviewPane::acViewZoomOutExecute() { SetZoom(FZoom + 1); }
void TPreviewPane::acViewZoomUndoExecute() { SetZoom(8); }
void TPreviewPane::acViewZoomFitExecute() { SetZoom(FitDivisor()); }

// The box shrinks as the divisor grows, so the first fit is the largest. A picture 1600 wide in a
// room of 500, with height to spare, gives 533 at divisor 3 and fits at 4 with 400. Divisor 16 is
// returned untested.
int TPreviewPane::FitDivisor() const {
    const QSize room = ScrollBox1->maximumViewportSize();
    for (int divisor = 1; divisor < 16; ++divisor) {
        const QSize box = BoxSize(divisor);
        if (box.width() <= room.width() && box.height() <= room.height())
            return divisor;
    }
    return 16;
}

// The point and the old size must be read before SetZoom resizes the box. With the pointer at 50
// in the viewport and 200 in a box 800 wide, growing to 1600 moves the point to 400, so the bar
// goes to 350. Near an edge the bar's range may keep the point from staying put.
void TPreviewPane::ZoomAround(int divisor, QPoint viewportPoint) {
    const QPoint inBox = PaintBox1->mapFrom(ScrollBox1->viewport(), viewportPoint);
    const QSize before = PaintBox1->size();
    SetZoom(divisor);
    const QSize after = PaintBox1->size();
    // The product of two sides can exceed 32 bits, hence int64_t. A pointer beyond a small box is
    // held to its edge, and an empty box gives 0.
    const auto scaled = [](int at, int from, int to) {
        return from > 0 ? int(std::clamp<int64_t>(int64_t(at) * to / from, 0, to)) : 0;
    };
    ScrollBox1->horizontalScrollBar()->setValue(scaled(inBox.x(), before.width(), after.width()) -
                                                viewportPoint.x());
    ScrollBox1->verticalScrollBar()->setValue(scaled(inBox.y(), before.height(), after.height()) -
                                              viewportPoint.y());
}

// Paired through the flag, since every override cursor set needs exactly one restore.
void TPreviewPane::SetMoveCursor(bool on) {
    if (on == FMoveCursor)
        return;
    FMoveCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TPreviewPane::PaintBox1MouseDown(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & (Qt::LeftButton | Qt::MiddleButton)))
        return;
    FDragX = pos.x();
    FDragY = pos.y();
    FDragging = true;
    SetMoveCursor(true);
}

void TPreviewPane::PaintBox1MouseMove(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & (Qt::LeftButton | Qt::MiddleButton)) || !FDragging)
        return;
    // The start is not moved along, because scrolling brings the grabbed point of the box back
    // under the pointer.
    ScrollBy(FDragX - pos.x(), FDragY - pos.y());
}

void TPreviewPane::PaintBox1MouseUp() {
    FDragging = false;
    SetMoveCursor(false);
}

void TPreviewPane::ScrollBy(int dx, int dy) {
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    horizontal->setValue(
        int(std::clamp<int64_t>(int64_t(horizontal->value()) + dx, INT32_MIN, INT32_MAX)));
    vertical->setValue(
        int(std::clamp<int64_t>(int64_t(vertical->value()) + dy, INT32_MIN, INT32_MAX)));
}

void TPreviewPane::ScrollBox1MouseWheelDown() { ScrollBy(0, ScrollIncrement); }
void TPreviewPane::ScrollBox1MouseWheelUp() { ScrollBy(0, -ScrollIncrement); }

bool TPreviewPane::ScrollBoxKeyDown(int key) {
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

void TPreviewPane::ScrollBoxWheel(const QWheelEvent& wheel, QPoint viewportPoint) {
    // Each notch is one step; the finer steps of a touchpad add up to notches.
    const int delta = wheel.angleDelta().y();
    // Zooming has a remainder of its own, so part of a notch left from scrolling never counts
    // towards a zoom step. A delta of 240 at divisor 8 zooms in twice, to divisor 6, 150%.
    if (wheel.modifiers() & Qt::ControlModifier) {
        for (FZoomWheelRemainder += delta; FZoomWheelRemainder >= 120; FZoomWheelRemainder -= 120)
            ZoomAround(FZoom - 1, viewportPoint);
        for (; FZoomWheelRemainder <= -120; FZoomWheelRemainder += 120)
            ZoomAround(FZoom + 1, viewportPoint);
        return;
    }
    for (FWheelRemainder += delta; FWheelRemainder >= 120; FWheelRemainder -= 120)
        ScrollBox1MouseWheelUp();
    for (; FWheelRemainder <= -120; FWheelRemainder += 120)
        ScrollBox1MouseWheelDown();
}

// Returning true keeps an event from its widget: moves, the wheel and plain arrow keys are used up
// here, while presses, releases and other keys go on. Each show asks for the outlined picture,
// which costs nothing if it is there already.
bool TPreviewPane::eventFilter(QObject* watched, QEvent* event) {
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
    } else if (watched == ScrollBox1 && event->type() == QEvent::Show) {
        // The page may come into view without a change of page: a window that starts on it.
        RenderPreview(true);
    } else if (watched == ScrollBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return ScrollBoxKeyDown(key->key());
    } else if (event->type() == QEvent::Wheel &&
               (watched == ScrollBox1 || watched == ScrollBox1->viewport())) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The position is relative to the widget that got the event, and the scroll box's frame
        // sets it off from the viewport, where ZoomAround expects it.
        ScrollBoxWheel(*wheel, ScrollBox1->viewport()->mapFrom(static_cast<QWidget*>(watched),
                                                               wheel->position().toPoint()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
