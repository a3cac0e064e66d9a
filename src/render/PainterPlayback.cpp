#include "render/PainterPlayback.h"

#include "render/QtColor.h"
#include "render/QtFonts.h"
#include "render/QtGradient.h"
#include "render/RecordReach.h"
#include "render/ShapeClip.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
QRectF ToQRectF(const TRect& r) {
    return QRectF(r.Left, r.Top, double(r.Right) - r.Left, double(r.Bottom) - r.Top);
}

QPen ToQPen(const TPicturePen& pen) {
    // Width 0 is Qt's cosmetic pen: the thinnest line the device has.
    QPen result(ToQColor(pen.Color), pen.Width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

} // namespace

// Plays records, first cutting shapes to the picture's area: the raster engine's cost grows
// with a shape's length even outside the device, and table rows can climb millions of points
// above the chart.
class TPlayer {
public:
    TPlayer(QPainter& painter, const TPicture& picture)
        : FPainter(painter), FArea(0, 0, picture.Width(), picture.Height()),
          FRaster(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {}

    void operator()(const TLineRecord& r) {
        const QPointF from(r.From.X, r.From.Y);
        const QPointF to(r.To.X, r.To.Y);
        const auto part = ClipLine(from, to, Reach(r.Pen.Width));
        if (!part)
            return;
        QPen pen = ToQPen(r.Pen);
        if (!FRaster || r.Pen.Width <= 0) {
            FPainter.setPen(pen);
            FPainter.drawLine(part->first, part->second);
            return;
        }
        // The raster engine fills a round-capped line wider than a pixel through its general
        // path filler, at a cost that grows with the line's length inside the device or not; a
        // flat-capped one takes its fast line rasterizer. The ends get their round caps as discs.
        pen.setCapStyle(Qt::FlatCap);
        FPainter.setPen(pen);
        FPainter.drawLine(part->first, part->second);
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(pen.color());
        const double radius = r.Pen.Width / 2.0;
        DrawCap(from, radius);
        if (to != from)
            DrawCap(to, radius);
    }
    void operator()(const TRectRecord& r) {
        const auto part = ClipRect(r.Rect, Reach(r.Pen ? r.Pen->Width : 0));
        if (!part)
            return;
        FPainter.setPen(r.Pen ? ToQPen(*r.Pen) : QPen(Qt::NoPen));
        FPainter.setBrush(r.Brush ? QBrush(ToQColor(*r.Brush)) : QBrush(Qt::NoBrush));
        FPainter.drawRect(*part);
    }
    void operator()(const TFillRecord& r) {
        if (const auto part = ClipRect(r.Rect, Reach(0)))
            FPainter.fillRect(*part, ToQColor(r.Color));
    }
    void operator()(const TGradientRecord& r) {
        if (const auto part = ClipRect(r.Rect, Reach(0)))
            FPainter.fillRect(*part, GradientBrush(ToQRectF(r.Rect), r.Color1, r.Color2,
                                                   r.Vertical ? TGradOrientation::goVert
                                                              : TGradOrientation::goHorz));
    }
    void operator()(const TTextRecord& r) {
        TPlaybackFont& font = FFonts.Resolve(r.Font);
        const QRectF clip = ToQRectF(r.Clip);
        FPainter.save();
        FPainter.translate(r.Origin.X, r.Origin.Y);
        FPainter.scale(font.Factor(), font.Factor());
        FPainter.setFont(font.Font());
        FPainter.setPen(ToQColor(r.Color));
        if (!TextInkInsideClip(r))
            FPainter.setClipRect(Local(clip, r.Origin, font.Factor()), Qt::IntersectClip);
        if (!FRaster || !DrawLaidOutGlyphs(r, font))
            FPainter.drawText(QPointF(0, 0), r.Text);
        FPainter.restore();
    }

private:
    // A round cap, drawn only where it can show on the device.
    void DrawCap(const QPointF& centre, double radius) {
        const QTransform& device = FPainter.deviceTransform();
        const QPointF at = device.map(centre);
        const double reach = radius * std::max(std::abs(device.m11()) + std::abs(device.m21()),
                                               std::abs(device.m12()) + std::abs(device.m22())) +
                             2;
        const QPaintDevice* target = FPainter.device();
        if (at.x() + reach < 0 || at.y() + reach < 0 || at.x() - reach > target->width() ||
            at.y() - reach > target->height())
            return;
        FPainter.drawEllipse(centre, radius, radius);
    }

    // The picture's area widened so that a pen of the width, centred on a cut edge, stays
    // wholly outside it.
    QRectF Reach(int32_t penWidth) const {
        const double margin = double(penWidth) / 2 + 2;
        return FArea.adjusted(-margin, -margin, margin, margin);
    }

    // The clip in the coordinates of a line drawn at its origin with the font's factor.
    static QRectF Local(const QRectF& clip, TPoint origin, double factor) {
        return QRectF((clip.left() - origin.X) / factor, (clip.top() - origin.Y) / factor,
                      clip.width() / factor, clip.height() / factor);
    }

    // A text of simple characters drawn glyph by glyph where the layout's advances put them,
    // without shaping it again. Only for pixels: vector devices take the characters from a
    // text item, which glyphs alone do not carry. Underlines and strike-outs are left to the
    // text engine, which places them by the whole line.
    bool DrawLaidOutGlyphs(const TTextRecord& r, TPlaybackFont& font) {
        if ((r.Font.Style & (fsUnderline | fsStrikeOut)) != 0 ||
            r.Advances.size() != size_t(r.Text.size()) || !font.SimpleGlyphs(r.Text, FGlyphs))
            return false;
        FPositions.resize(FGlyphs.size());
        double x = 0;
        for (qsizetype i = 0; i < FGlyphs.size(); ++i) {
            FPositions[i] = QPointF(x / font.Factor(), 0);
            x += r.Advances[size_t(i)];
        }
        QGlyphRun run;
        run.setRawFont(font.RawFont());
        run.setRawData(FGlyphs.constData(), FPositions.constData(), int(FGlyphs.size()));
        FPainter.drawGlyphRun(QPointF(0, 0), run);
        return true;
    }

    QPainter& FPainter;
    const QRectF FArea;
    const bool FRaster;
    TPlaybackFonts FFonts;
    QVarLengthArray<quint32, 64> FGlyphs;
    QVarLengthArray<QPointF, 64> FPositions;
};

TPlayback::TPlayback(const TPicture& picture, QPainter& painter, const QRectF& target)
    : FPainter(painter) {
    if (picture.Width() <= 0 || picture.Height() <= 0 || !target.isValid())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.translate(target.topLeft());
    double sx = target.width() / picture.Width();
    double sy = target.height() / picture.Height();
    // A target whose sides were rounded to whole pixels, as the preview's and a PNG's are, is
    // drawn at one scale, as the raster engine takes its fast paths only for pens scaled alike
    // both ways; the picture then falls short of the target by a pixel at most.
    const double uniform = std::min(sx, sy);
    if ((std::max(sx, sy) - uniform) * std::max(picture.Width(), picture.Height()) <= 1.0)
        sx = sy = uniform;
    painter.scale(sx, sy);
    FPlayer = std::make_unique<TPlayer>(painter, picture);
}

TPlayback::~TPlayback() {
    if (FPlayer)
        FPainter.restore();
}

void TPlayback::Play(const TPictureRecord& record) {
    if (FPlayer)
        std::visit(*FPlayer, record);
}

void PlayPicture(const TPicture& picture, QPainter& painter, const QRectF& target) {
    TPlayback playback(picture, painter, target);
    for (const TPictureRecord& record : picture.Records())
        playback.Play(record);
}
