#pragma once

#include <QCache>
#include <QImage>
#include <QWidget>

class TPicture;

// The preview's paint box: the chart's picture stretched over the whole box. The box can be
// far larger than the screen, so it paints only what is exposed, from tiles of the stretched
// picture that it keeps until the picture or the box's size changes; a tile plays back only
// the records that reach into it.
class TPreviewPaintBox : public QWidget {
    Q_OBJECT
public:
    // The largest side a widget can have.
    static constexpr int MaxSide = QWIDGETSIZE_MAX;
    static constexpr int TileSide = 256;

    explicit TPreviewPaintBox(QWidget* parent = nullptr);

    // The picture shown; it must outlive the box.
    void SetPicture(const TPicture* picture);
    // Drops what was drawn of the earlier picture; called after every render.
    void PictureChanged();
    // The box's size for a picture of the size in drawing points at a zoom divisor: the
    // picture's size divided by it, truncated, and held within what a widget can be.
    static QSize BoxSize(int32_t width, int32_t height, int divisor);
    static QSize BoxSize(const TPicture& picture, int divisor);

    // How many tiles have been drawn since the picture was set, for measuring.
    int TilesDrawn() const { return FTilesDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static quint64 TileKey(int column, int row);
    // The tile at the box's current size, drawn afresh; safe on any thread.
    QImage DrawTile(int column, int row) const;
    void Keep(int column, int row, QImage image);
    const QImage& Tile(int column, int row);
    // Draws the tiles of the range, in tile columns and rows, that are not kept yet.
    void DrawMissingTiles(const QRect& tiles);

    const TPicture* FPicture = nullptr;
    QCache<quint64, QImage> FTiles;
    qreal FTileRatio = 0;
    int FTilesDrawn = 0;
};
