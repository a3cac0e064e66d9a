/*
 * Draws the column headers in the style of the row-number cells and fixes the header's height to
 * that of a grid row. The height given to SetRowHeight reaches the layout through sizeHint, and
 * the texts come from the model when a section is painted.
 */
#include "ui/main/CategoryGridHeader.h"

#include "ui/main/CategoryGridDelegate.h"

#include <QPainter>
#include <QStyleOption>

TCategoryGridHeader::TCategoryGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(8);
    setSectionResizeMode(QHeaderView::Interactive);
}

// The layout asks for sizeHint again only once it is told that the geometry has changed.
void TCategoryGridHeader::SetRowHeight(int height) {
    FRowHeight = height;
    updateGeometry();
}

QSize TCategoryGridHeader::sizeHint() const {
    // The extra pixel holds the bottom grid line, so a row height of 17 gives a header of 18.
    return QSize(QHeaderView::sizeHint().width(), FRowHeight + 1);
}

void TCategoryGridHeader::paintSection(QPainter* painter, const QRect& rect,
                                       int logicalIndex) const {
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    const QColor gridColor = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // One pixel at the right and at the bottom is the grid line, as between the data cells.
    const QRect cell = rect.adjusted(0, 0, -1, -1);
    painter->save();
    TCategoryGridDelegate::PaintFixedCell(
        *painter, cell,
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString(),
        palette(), true);
    // The lines run along the pixels left out of the cell, so the blend does not cover them.
    painter->setPen(gridColor);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}
