/*
 * Presents the chart's categories to the grid's view as a flat table, reading each value from the
 * chart at the moment it is asked for. Only the row count is stored, and UpdateRowCount brings it
 * into line with the collection and announces the change to the views. Between a change of the
 * collection and that call the two may differ, so cell access goes through CategoryAt, which
 * checks the collection itself. The model only reads; it has no way to write a cell.
 */
#include "ui/main/CategoryGridModel.h"

#include "model/NumberPicture.h"
#include "model/TarvoChart.h"
#include "render/QtColor.h"

#include <algorithm>
#include <array>

namespace {

// The columns' headers, translated as they are shown.
constexpr std::array<const char*, TCategoryGridModel::ColumnCount> HeaderTexts = {
    "N",
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Категория"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Значение 1"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Значение 2"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Цвет 1"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Цвет 2"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Градиентная заливка"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Ориентация заливки"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Видимость в колонке"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Подписи"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "% роста"),
    QT_TRANSLATE_NOOP("TCategoryGridModel", "Цвет в таблице"),
};

// Listed in the order of TColumn, as the header texts are; a new column needs an entry at the same
// place in both, because a missing one would silently become zero.
constexpr std::array<int, TCategoryGridModel::ColumnCount> ColumnWidths = {30, 200, 64, 64, 40, 40,
                                                                           40, 40,  40, 40, 40, 40};

bool IsFlagColumn(int column) {
    return column == TCategoryGridModel::colUseGradient ||
           column == TCategoryGridModel::colBarVisible ||
           column == TCategoryGridModel::colGrowthVisible;
}

// An empty chart still gets one row: 0 categories give 1 row, 5 give 5.
int RowsFor(int categoryCount) { return std::max(categoryCount, 1); }

} // namespace

// The chart is kept by reference and must outlive the model.
TCategoryGridModel::TCategoryGridModel(const TTarvoChart& chart, QObject* parent)
    : QAbstractTableModel(parent), FChart(chart), FRowCount(RowsFor(chart.Categories().Count())) {}

QString TCategoryGridModel::HeaderText(int column) {
    return column >= 0 && column < ColumnCount ? tr(HeaderTexts[column]) : QString();
}

int TCategoryGridModel::InitialWidth(int column) {
    return column >= 0 && column < ColumnCount ? ColumnWidths[column] : 0;
}

// Tests against the live collection, not the stored row count, so a row whose category has just
// been removed gives nullptr instead of a bad access. The pointer leads into the collection and
// should not be kept across changes to it.
const TCategory* TCategoryGridModel::CategoryAt(int row) const {
    const TCategoriesCollection& categories = FChart.Categories();
    return row >= 0 && row < categories.Count() ? &categories[row] : nullptr;
}

// Going from 3 to 5 categories inserts rows 3 to 4; going from 5 to 2 removes rows 2 to 4. The
// stored count must change between the begin and end calls, as views rely on that order. Between 0
// and 1 category the count stays 1, so nothing is announced although the row's content differs.
void TCategoryGridModel::UpdateRowCount() {
    const int rows = RowsFor(FChart.Categories().Count());
    if (rows > FRowCount) {
        beginInsertRows(QModelIndex(), FRowCount, rows - 1);
        FRowCount = rows;
        endInsertRows();
    } else if (rows < FRowCount) {
        beginRemoveRows(QModelIndex(), rows, FRowCount - 1);
        FRowCount = rows;
        endRemoveRows();
    }
}

// A valid parent is a cell, and cells of a flat table have no children.
int TCategoryGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRowCount;
}

int TCategoryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCategoryGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Answered before the category is looked up, so the single row of an empty chart still shows
    // its number 1.
    if (column == colNumber)
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row() + 1)) : QVariant();

    const TCategory* category = CategoryAt(index.row());
    if (!category)
        return {};
    switch (role) {
    // The editor opens on the value as the cell shows it, which reads back as typed.
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case colTitle:
            return category->Title();
        case colValue1:
            return FormatFloat(FChart.NumFormat(), category->Sample1().Value());
        case colValue2:
            return FormatFloat(FChart.NumFormat(), category->Sample2().Value());
        default:
            return {};
        }
    case Qt::CheckStateRole:
        switch (column) {
        case colUseGradient:
            return category->UseGradient() ? Qt::Checked : Qt::Unchecked;
        case colBarVisible:
            return category->BarVisible() ? Qt::Checked : Qt::Unchecked;
        case colGrowthVisible:
            return category->GrowthVisible() ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    case ColorRole:
        switch (column) {
        case colColor:
            return category->Color();
        case colColor2:
            return category->Color2();
        case colTableColor:
            return category->TableColor();
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // Title and value cells get an empty text here, on which Qt's accessible table cell falls
        // back to the display text.
        return SpokenText(*category, column);
    case StateImageRole:
        switch (column) {
        case colOrientation:
            // Orientation uses images 0 and 1, and the label modes follow from 2, so a mode with
            // the value 0 shows image 2. The delegate draws nothing for an index beyond its set of
            // images.
            return category->GradOrientation() == TGradOrientation::goHorz ? 1 : 0;
        case colTitleMode:
            return int(category->TitleMode()) + 2;
        default:
            return {};
        }
    default:
        return {};
    }
}

QString TCategoryGridModel::SpokenText(const TCategory& category, int column) {
    switch (column) {
    case colColor:
        // The name of a colour is its hexadecimal form, such as #ff0000 for pure red.
        return ToQColor(category.Color()).name();
    case colColor2:
        return ToQColor(category.Color2()).name();
    case colTableColor:
        return ToQColor(category.TableColor()).name();
    case colUseGradient:
        return category.UseGradient() ? tr("Да") : tr("Нет");
    case colBarVisible:
        return category.BarVisible() ? tr("Да") : tr("Нет");
    case colGrowthVisible:
        return category.GrowthVisible() ? tr("Да") : tr("Нет");
    case colOrientation:
        return category.GradOrientation() == TGradOrientation::goHorz ? tr("Горизонтальная")
                                                                      : tr("Вертикальная");
    case colTitleMode:
        switch (category.TitleMode()) {
        case TTitleMode::tmHide:
            // The second argument sets this word apart from the same one used for flags, so that
            // the two can be translated differently.
            return tr("Нет", "no labels");
        case TTitleMode::tmLeft:
            return tr("В левой колонке");
        case TTitleMode::tmRight:
            return tr("В правой колонке");
        default:
            return tr("В обеих колонках");
        }
    default:
        return {};
    }
}

QVariant TCategoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The tooltip carries the full text, since the header may draw it shortened with an ellipsis.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return HeaderText(section);
    // The row numbers stand in column 0; the hidden vertical header names the rows for a screen
    // reader.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString::number(section + 1);
    return {};
}

// A row number has no flags at all, so it can be neither selected nor edited. Title and value
// cells are editable only where a category exists, which keeps an editor from opening on the row
// of an empty chart.
Qt::ItemFlags TCategoryGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.column() == colNumber)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsFlagColumn(index.column()))
        flags |= Qt::ItemIsUserCheckable;
    if (IsTextColumn(index.column()) && CategoryAt(index.row()))
        flags |= Qt::ItemIsEditable;
    return flags;
}
