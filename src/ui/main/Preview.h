#pragma once

#include <QCache>
#include <QImage>
#include <QSet>
#include <QThreadPool>
#include <QWidget>

#include <cstdint>
#include <memory>

class TPicture;

// The preview's paint box: the chart's picture stretched over the whole box. The box can be
// far larger than the screen, so it paints only what is exposed, from tiles of the stretched
// picture that it keeps until the picture or the box's size changes; a tile plays back only
// the records that reach into it.
//
// The tiles of a small picture are drawn while the window waits. Those of a large one, whose
// tens of thousands of overlapping records take long to draw, are drawn on threads of the
// box's own while the window goes on: until a tile is there, its place shows what the box
// showed there before, the earlier tiles stretched to the new size, and the tile is painted
// over it as it comes. Every tile is drawn the same way either way, so the box ends with the
// same pixels.
class TPreviewPaintBox : public QWidget {
    Q_OBJECT
public:
    // The largest side a widget can have.
    static constexpr int MaxSide = QWIDGETSIZE_MAX;
    static constexpr int TileSide = 256;
    // Pictures of more records are drawn ahead on the box's threads.
    static constexpr size_t DrawnWhileWaiting = 20'000;

    explicit TPreviewPaintBox(QWidget* parent = nullptr);
    ~TPreviewPaintBox() override;

    // The picture shown, from now on; what was drawn of the one before is shown in its place
    // until the new one's tiles are there.
    void SetPicture(std::shared_ptr<const TPicture> picture);
    // Forgets what was drawn of the pictures before, once they show another chart.
    void ForgetEarlier();
    // The box's size for a picture of the size in drawing points at a zoom divisor: the
    // picture's size divided by it, truncated, and held within what a widget can be.
    static QSize BoxSize(int32_t width, int32_t height, int divisor);
    static QSize BoxSize(const TPicture& picture, int divisor);
    // The tile of the picture stretched over a box of the size, at the device pixel ratio.
    static QImage DrawTile(const TPicture& picture, QSize box, qreal ratio, int column, int row);

    // How many tiles have been drawn since the picture was set, for measuring.
    int TilesDrawn() const { return FTilesDrawn; }
    // Whether tiles asked for by a paint are still being drawn.
    bool Drawing() const { return !FPending.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using TTiles = QCache<quint64, QImage>;
    // What was drawn before the picture, the box's size or the pixel ratio changed.
    struct TEarlier {
        std::unique_ptr<TTiles> Tiles;
        QSize Box;
    };

    static quint64 TileKey(int column, int row);
    static QRect TileRect(int column, int row);
    // The tiles drawn so far no longer show the picture as it now is; they stand in for it.
    void StartAfresh();
    void Keep(int column, int row, QImage image);
    // Draws the tiles of the range, in tile columns and rows, that are not kept yet, while the
    // window waits.
    void DrawMissingTiles(const QRect& tiles);
    // Has the tile drawn on the box's threads, unless it is on its way already.
    void DrawAhead(int column, int row);
    void TileDrawn(uint64_t generation, int column, int row, QImage image);
    void PaintEarlier(QPainter& painter, const QRegion& region);

    std::shared_ptr<const TPicture> FPicture;
    std::unique_ptr<TTiles> FTiles;
    // The box's size when the tiles were drawn.
    QSize FTilesBox;
    TEarlier FEarlier;
    // Counts the pictures, sizes and ratios drawn; a tile of an earlier one is not kept.
    uint64_t FGeneration = 0;
    QSet<quint64> FPending;
    qreal FTileRatio = 0;
    int FTilesDrawn = 0;
    QThreadPool FPool;
};
