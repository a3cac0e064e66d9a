#pragma once

#include "persistence/TabularText.h"

#include <cstdint>
#include <optional>
#include <vector>

class TCategoriesCollection;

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
    // The decimal separator the values were read with.
    QChar DecimalSeparator;
};

// Reads a table's rows as categories. A value is a number as a spreadsheet shows it: an
// optional sign, digits in groups of three split by spaces (also no-break and thin ones), an
// apostrophe or the separator that is not the decimal one, a decimal part, an exponent; an
// empty value cell is 0. The decimal separator is the one the values show (a comma in "1,5" or
// "1.234,5", a point in "1.5" or "1,234.5"), the locale's when none shows it. A first row whose
// value cells hold only text is a header and is left out. Rows that are no category are not
// guessed at: they are listed in Problems with their lines, and the caller takes no row then.
TCategoryRows ReadCategoryRows(const TTextTable& table, const TCategoryColumns& columns);

// The one message about the rows that could not be read: lead, then a line for each of the
// first rows and the number of the others.
QString RowProblemsMessage(const QString& lead, const std::vector<TRowProblem>& problems);

// Writes the rows into the categories from index on, each with the fields it has; the rows
// past the last category add categories at the end.
void PutCategoryRows(TCategoriesCollection& categories, int index,
                     const std::vector<TCategoryRow>& rows);
