#pragma once

#include "render/Picture.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <memory>

class QScrollArea;
class QVBoxLayout;
class QWheelEvent;
class TChartDocument;
class TPreviewPaintBox;
struct TMainActions;

// The Preview page's picture: the document's chart, rendered when the page is about to show it
// and after every change while it shows, stretched into a paint box at one of sixteen zoom
// divisors, panned by dragging, scrolled by the wheel and the arrow keys, and zoomed around the
// pointer by the wheel with Ctrl.
class TPreviewPane : public QObject {
    Q_OBJECT
public:
    // Puts the scroll box with its paint box into the page's layout and carries out the zoom
    // commands.
    TPreviewPane(TChartDocument& document, QVBoxLayout& page, const TMainActions& actions,
                 QObject* parent = nullptr);
    ~TPreviewPane() override;

    // The picture the preview shows, rendered first when the chart has changed since.
    const TPicture& Picture();
    // Whether the picture shows the chart as it is now.
    bool PictureIsCurrent() const { return FPictureCurrent; }
    uint8_t Zoom() const { return FZoom; }
    // The zoom's label in the status bar, such as "100%"; divisor 1 has the widest.
    static QString ZoomLabel(int divisor);
    // The divisor is held within 1..16.
    void SetZoom(int divisor);
    // Renders the picture, with the outline of the chart area or without; a picture that
    // already shows the chart as it is now, with the same outline, is kept as it is.
    void RenderPreview(bool Framed);
    // The picture as it is exported, without the outline of the chart area; the preview gets
    // its outlined picture back.
    std::shared_ptr<const TPicture> ExportPicture();
    void TakeFocus();

    void acViewZoomInExecute();
    void acViewZoomOutExecute();
    void acViewZoomUndoExecute();
    void acViewZoomFitExecute();
    // The smallest divisor at which the whole picture fits the scroll box without scroll bars;
    // 16 when none does.
    int FitDivisor() const;
    // Zooms to the divisor keeping the picture's point under a point of the scroll box's
    // viewport where it is.
    void ZoomAround(int divisor, QPoint viewportPoint);

    // The paint box's pan, and the scroll box's wheel and keys.
    void PaintBox1MouseDown(Qt::MouseButtons buttons, QPoint pos);
    void PaintBox1MouseMove(Qt::MouseButtons buttons, QPoint pos);
    void PaintBox1MouseUp();
    void ScrollBox1MouseWheelDown();
    void ScrollBox1MouseWheelUp();
    bool ScrollBoxKeyDown(int key);
    // Scrolls by notches of the wheel, or with Ctrl zooms around the pointer a step a notch.
    void ScrollBoxWheel(const QWheelEvent& wheel, QPoint viewportPoint);

signals:
    // The zoom's label, such as "100%".
    void ZoomChanged(const QString& label);
    // The properties popup asked for at a point of the screen.
    void PopupRequested(const QPoint& global);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The paint box's size at a zoom divisor, for the picture as it is rendered or will be.
    QSize BoxSize(int divisor) const;
    void ChartChanged();
    void SetMoveCursor(bool on);
    void ScrollBy(int dx, int dy);

    TChartDocument& FDocument;
    std::shared_ptr<TPicture> FPicture = std::make_shared<TPicture>();
    bool FPictureCurrent = false;
    bool FPictureFramed = true;
    // Whether another chart came in since the picture was last rendered.
    bool FChartReplaced = false;
    QScrollArea* ScrollBox1 = nullptr;
    TPreviewPaintBox* PaintBox1 = nullptr;
    uint8_t FZoom = 8;
    bool FDragging = false;
    int32_t FDragX = 0;
    int32_t FDragY = 0;
    bool FMoveCursor = false;
    int FWheelRemainder = 0;
    int FZoomWheelRemainder = 0;
};
