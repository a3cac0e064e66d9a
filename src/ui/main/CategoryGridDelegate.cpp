/*
 * Paints the data cells of the category grid and ties its line editors to the grid. The look of a
 * cell is chosen by its column and its content is read through model roles; a row that holds no
 * category gets only its row number and a plain background. For editing, the view calls
 * createEditor, then setEditorData, and setModelData on commit. These pass text and position to
 * the grid, which numbers rows one higher than the model, and nothing is written through the
 * model. The state images are rendered once and shared by the cells for as long as the device
 * pixel ratio stays the same.
 */
#include "ui/main/CategoryGridDelegate.h"

#include "render/QtColor.h"
#include "render/QtGradient.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr TColor FixedCellBottom = 0x00C4C4C4;
constexpr int TextInset = 2;

// Disabled is tested first, so a disabled cell in an active window still takes the disabled
// colours.
QPalette::ColorGroup GroupOf(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

// False for the single row of an empty chart, and also for an index of any other model, since the
// cast then gives null.
bool HoldsCategory(const QModelIndex& index) {
    const auto* model = qobject_cast<const TCategoryGridModel*>(index.model());
    return model && model->CategoryAt(index.row());
}

} // namespace

TCategoryGridDelegate::TCategoryGridDelegate(TCategoryGrid& grid)
    : QStyledItemDelegate(&grid), FGrid(grid) {}

// Static because the header draws its sections with it too. The blend is painted before the size
// check, so a cell too small for text still gets its background.
void TCategoryGridDelegate::PaintFixedCell(QPainter& painter, const QRect& rect,
                                           const QString& text, const QPalette& palette,
                                           bool elide) {
    FillGradient(painter, QRectF(rect), clWhite, FixedCellBottom, TGradOrientation::goVert);
    const QRect textRect = rect.adjusted(TextInset, TextInset, -TextInset, -TextInset);
    if (textRect.isEmpty())
        return;
    const QString shown =
        elide ? painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()) : text;
    painter.save();
    // Without the clip, a text that is not elided, such as a long row number, would run into the
    // neighbouring cells.
    painter.setClipRect(textRect);
    // The blend is always light, so a light text colour of a dark palette would vanish on it.
    QColor textColor = palette.color(QPalette::Active, QPalette::Text);
    // Lightness runs from 0 to 255, so white text (255) is replaced by black while a dark grey of
    // 80 is kept.
    if (textColor.lightness() > 160)
        textColor = Qt::black;
    painter.setPen(textColor);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

// Paints in layers: base colour, highlight, content, focus frame. The order matters because each
// layer covers the one before. The save and restore around it all undo the clips, pens and brushes
// that the helpers leave set.
void TCategoryGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QRect& rect = option.rect;
    const QPalette::ColorGroup group = GroupOf(option);
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, option.palette.color(group, QPalette::Base));

    const int column = index.column();
    if (column == TCategoryGridModel::colNumber) {
        PaintFixedCell(*painter, rect, index.data(Qt::DisplayRole).toString(), option.palette,
                       false);
    } else if (HoldsCategory(index)) {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(rect, option.palette.color(group, QPalette::Highlight));
        switch (column) {
        case TCategoryGridModel::colTitle:
        case TCategoryGridModel::colValue1:
        case TCategoryGridModel::colValue2: {
            const QRect textRect = rect.adjusted(TextInset, TextInset, -TextInset, -TextInset);
            painter->setClipRect(textRect);
            painter->setPen(
                option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              index.data(Qt::DisplayRole).toString());
            break;
        }
        case TCategoryGridModel::colColor:
        case TCategoryGridModel::colColor2:
        case TCategoryGridModel::colTableColor:
            PaintSwatch(*painter, rect, index);
            break;
        case TCategoryGridModel::colUseGradient:
        case TCategoryGridModel::colBarVisible:
        case TCategoryGridModel::colGrowthVisible:
            PaintCheckBox(*painter, option, index);
            break;
        case TCategoryGridModel::colOrientation:
        case TCategoryGridModel::colTitleMode:
            PaintStateImage(*painter, rect, index);
            break;
        default:
            break;
        }
        if (selected && (option.state & QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            // Copies only the part common to all style options, such as state, rectangle and
            // palette; the background colour belongs to the focus option and is set separately.
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = option.palette.color(group, QPalette::Highlight);
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            // Text cells have narrowed the clip to their inset rectangle; it is widened again so
            // that the frame at the cell's edge shows.
            painter->setClipRect(rect);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }
    painter->restore();
}

void TCategoryGridDelegate::PaintSwatch(QPainter& painter, const QRect& rect,
                                        const QModelIndex& index) const {
    const int w = rect.width();
    const int h = rect.height();
    // Makes the swatch about as wide as the cell is high, centred. In a cell 40 wide and 17 high,
    // dx is 23 / 2 + 2 = 13, which leaves a swatch 14 wide and 13 high.
    const int dx = (w - h) / 2 + 2;
    const QRect swatch = rect.adjusted(dx, 2, -dx, -2);
    if (swatch.width() < 1 || swatch.height() < 1)
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ShownQColor(index.data(TCategoryGridModel::ColorRole).toInt()));
    // The outline lies on the swatch's outer pixels, as the fill does.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void TCategoryGridDelegate::PaintCheckBox(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const QRect& rect = option.rect;
    const int size = FGrid.CheckSize();
    // The margins are whole pixels, so an odd difference goes to the box: with a width of 40 and a
    // size of 13, dx is 13 and the box becomes 14 wide.
    const int dx = (rect.width() - size) / 2;
    const int dy = (rect.height() - size) / 2;
    QStyleOptionButton box;
    box.QStyleOption::operator=(option);
    box.rect = rect.adjusted(dx, dy, -dx, -dy);
    // The state is built anew rather than kept from the cell, so selection, focus and hover do not
    // alter the look of the box.
    box.state = QStyle::State_Enabled | (option.state & QStyle::State_Active);
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                       : QStyle::State_Off;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, widget);
}

void TCategoryGridDelegate::PaintStateImage(QPainter& painter, const QRect& rect,
                                            const QModelIndex& index) const {
    bool ok = false;
    // The flag is needed because 0 is a valid image index, and a missing value would convert to 0
    // as well.
    const int image = index.data(TCategoryGridModel::StateImageRole).toInt(&ok);
    if (!ok)
        return;
    const QPixmap& pixmap = StateImage(image, painter.device()->devicePixelRatioF());
    if (pixmap.isNull())
        return;
    // Centred across the cell but aligned to its top: in a cell 40 wide the image starts 12 pixels
    // from the left.
    const int x = rect.left() + (rect.width() - StateImageSize) / 2;
    painter.drawPixmap(QRect(x, rect.top(), StateImageSize, StateImageSize), pixmap);
}

// A change of ratio renders all images again, and the initial ratio of 0 makes the first call do
// so. The reference points into the cache, whose entry is replaced by the next such change, so it
// is for immediate use. An index out of range gives an empty pixmap, which PaintStateImage skips.
const QPixmap& TCategoryGridDelegate::StateImage(int image, qreal devicePixelRatio) const {
    static const QPixmap none;
    if (image < 0 || image >= StateImageCount)
        return none;
    if (devicePixelRatio != FStateImageRatio) {
        FStateImageRatio = devicePixelRatio;
        // At a ratio of 1.5 the 16 pixel image is rendered 24 pixels wide, so it is drawn without
        // scaling.
        const int side = qRound(StateImageSize * devicePixelRatio);
        for (int i = 0; i < StateImageCount; ++i) {
            // The number is padded to two digits, so image 3 is read from 03.svg.
            QSvgRenderer renderer(
                QStringLiteral(":/images/states/%1.svg").arg(i, 2, 10, QChar('0')));
            if (!renderer.isValid()) {
                FStateImages[i] = QPixmap();
                continue;
            }
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter imagePainter(&pixmap);
            renderer.render(&imagePainter, QRectF(0, 0, side, side));
            imagePainter.end();
            // Set after painting, so that the renderer above works in plain pixels from 0 to side.
            pixmap.setDevicePixelRatio(devicePixelRatio);
            FStateImages[i] = pixmap;
        }
    }
    return FStateImages[image];
}

// The signal textEdited comes only from the user's own changes, not from setText, so filling the
// editor does not count as typing. The position is captured here and stays the same for the
// editor's whole life.
QWidget* TCategoryGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const int column = index.column();
    const int row = index.row() + 1;
    connect(editor, &QLineEdit::textEdited, &FGrid, [this, column, row](const QString& text) {
        FGrid.EditorTextEdited(column, row, text);
    });
    return editor;
}

// The mark is a property of the editor itself, so each new editor starts unfilled. It is set
// before the text and before the grid is told, so a refresh arriving in between returns at once.
void TCategoryGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The view refreshes an open editor when its cell changes; what the user has typed stays.
    if (editor->property("tarvoEditorFilled").toBool())
        return;
    editor->setProperty("tarvoEditorFilled", true);
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    lineEdit->setText(FGrid.DrawGrid1GetEditText(index.column(), index.row() + 1));
    FGrid.EditorOpened(lineEdit, index.column(), index.row() + 1);
}

// The model is left out: the grid receives the final text and decides what to write. The cast
// relies on createEditor making nothing but line edits.
void TCategoryGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                         const QModelIndex& index) const {
    FGrid.EditorClosing(index.column(), index.row() + 1, static_cast<QLineEdit*>(editor)->text());
}

void TCategoryGridDelegate::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// Returning true keeps the override from the line edit, which could otherwise accept it and claim
// the key. Everything else goes to the base filter, which handles keys such as Enter, Tab and
// Escape.
bool TCategoryGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // A shortcut override left unaccepted lets the key go to the command.
    if (event->type() == QEvent::ShortcutOverride &&
        FGrid.IsCommandKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
