#pragma once

#include "model/NumberEntry.h"
#include "persistence/TabularText.h"

#include <cstdint>
#include <optional>
#include <vector>

class TCategoriesCollection;
class TTarvoChart;

// The fields of a category that a table of cells gives, in the order of their columns.
enum class TCategoryField : uint8_t { cfTitle, cfValue1, cfValue2 };
constexpr int CategoryFieldCount = 3;

// The columns of a table that hold categories: cell 0 of a row is field First, cell 1 the next
// one, for Count fields.
struct TCategoryColumns {
    TCategoryField First = TCategoryField::cfTitle;
    int Count = CategoryFieldCount;
    // Rows whose cells are all empty are left out instead of giving empty categories.
    bool SkipEmptyRows = false;
};

// One row of a table read as a category, with the fields its columns cover.
struct TCategoryRow {
    int Line = 0;
    std::optional<QString> Title;
    std::optional<double> Value1;
    std::optional<double> Value2;
};

// A row that is no category, and why.
struct TRowProblem {
    int Line = 0;
    QString Reason;
};

struct TCategoryRows {
    std::vector<TCategoryRow> Rows;
    std::vector<TRowProblem> Problems;
    bool HeaderSkipped = false;
    // The header's captions over the value columns; empty without a header or a caption.
    QString Value1Caption;
    QString Value2Caption;
    // The decimal separator the values were read with.
    QChar DecimalSeparator;
};

// Reads a table's rows as categories. A value cell is empty, which is 0, or holds a number as
// ReadNumberEntry reads it, with the separator that is not the decimal one as the group
// separator; where the spreadsheet gave the number behind the cell, that number is the value,
// times 100 for a cell shown as a percentage. The decimal separator is the one the values show
// (a comma in "1,5" or "1.234,5", a point in "1.5" or "1,234.5"), the locale's when none shows
// it. The first row is a header of captions, left out of the rows, when its value cells are not
// all numbers, or when they are all whole numbers from 1900 to 2100 (years) and those of the
// rows below are not. Rows that are no category are not guessed at: they are listed in Problems
// with their lines.
TCategoryRows ReadCategoryRows(const TTextTable& table, const TCategoryColumns& columns);

// The number in a cell of the table as ReadCategoryRows reads a value cell, with decimal as the
// decimal separator; none in an empty cell.
TNumberEntry ReadCellNumber(const TTextRow& row, int column, QChar decimal);

// The one message about the rows that could not be read: lead, then a line for each of the
// first rows and the number of the others.
QString RowProblemsMessage(const QString& lead, const std::vector<TRowProblem>& problems);

// Writes the rows into the categories from index on, each with the fields it has; the rows
// past the last category add categories at the end, as the category commands insert them.
void PutCategoryRows(TCategoriesCollection& categories, int index,
                     const std::vector<TCategoryRow>& rows);

// The header's captions become the captions under the columns; an empty one leaves its
// column's caption as it was.
void PutColumnCaptions(TTarvoChart& chart, const TCategoryRows& rows);
