#pragma once

#include "model/TarvoTypes.h"

#include <QAbstractTableModel>

class TTarvoChart;
class TCategory;

// The chart's categories as a table of twelve columns, one row per category. An empty chart
// still shows one row, which holds no category. A screen reader hears each cell by what it shows,
// in words for the colours, flags and modes, with its column's header and its row's number. Every
// answer is computed for the one cell asked about, so the table costs nothing per category it does
// not show.
//
// The row count follows the collection only when UpdateRowCount is called; rows are added and
// removed at the end, so the current cell stays on its row number as the categories move.
class TCategoryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn {
        colNumber,
        colTitle,
        colValue1,
        colValue2,
        colColor,
        colColor2,
        colUseGradient,
        colOrientation,
        colBarVisible,
        colTitleMode,
        colGrowthVisible,
        colTableColor,
        ColumnCount
    };
    enum TRole {
        // TColor of a swatch cell.
        ColorRole = Qt::UserRole,
        // Index of the state image of an orientation or label-mode cell.
        StateImageRole,
    };

    explicit TCategoryGridModel(const TTarvoChart& chart, QObject* parent = nullptr);

    static QString HeaderText(int column);
    static int InitialWidth(int column);
    static bool IsTextColumn(int column) { return column >= colTitle && column <= colValue2; }
    // What a screen reader says for a colour, flag or mode cell of the category.
    static QString SpokenText(const TCategory& category, int column);

    // The category shown on a model row, or nullptr for a row without one.
    const TCategory* CategoryAt(int row) const;
    void UpdateRowCount();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TTarvoChart& FChart;
    int FRowCount;
};
