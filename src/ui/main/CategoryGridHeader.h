#pragma once

#include <QHeaderView>

// The header row of the category grid: fixed cells drawn like the row-number column, one row
// high, with the column borders that the user drags to resize a column.
class TCategoryGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TCategoryGridHeader(QWidget* parent);

    void SetRowHeight(int height);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int FRowHeight = 17;
};
