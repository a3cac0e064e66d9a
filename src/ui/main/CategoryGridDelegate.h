#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <array>

class TCategoryGrid;
class QPalette;

// Draws every cell of the category grid and provides its in-place editor. The editor hands
// each change of its text to the grid as it happens, and once more when it closes; the keys of
// the commands the grid names pass the editor by.
class TCategoryGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TCategoryGridDelegate(TCategoryGrid& grid);

    // A fixed cell: white at the top blending to light grey at the bottom, with its text
    // centred; a header text too wide for the cell ends in an ellipsis.
    static void PaintFixedCell(QPainter& painter, const QRect& rect, const QString& text,
                               const QPalette& palette, bool elide);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static constexpr int StateImageCount = 8;
    static constexpr int StateImageSize = 16;

    const QPixmap& StateImage(int image, qreal devicePixelRatio) const;
    void PaintSwatch(QPainter& painter, const QRect& rect, const QModelIndex& index) const;
    void PaintCheckBox(QPainter& painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;
    void PaintStateImage(QPainter& painter, const QRect& rect, const QModelIndex& index) const;

    TCategoryGrid& FGrid;
    // Rendered once per device pixel ratio; an image that cannot be loaded stays empty.
    mutable std::array<QPixmap, StateImageCount> FStateImages;
    mutable qreal FStateImageRatio = 0;
};
