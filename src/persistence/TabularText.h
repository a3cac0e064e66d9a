#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// Rows of cells as spreadsheets put them on the clipboard and write them to CSV files.
struct TTextRow {
    int Line = 0; // the line the row starts on, counted from 1
    QStringList Cells;
    // The number a spreadsheet holds behind each cell's shown text, where it says so (in its
    // HTML); empty when it says nothing of the kind.
    std::vector<std::optional<double>> Numbers;
    bool UnclosedQuote = false; // a quoted cell ran to the end of the text
};

struct TTextTable {
    QChar Separator;
    std::vector<TTextRow> Rows;
};

// The writers of delimited text, by the way they put a cell in double quotes (a quoted cell may
// hold separators, line breaks and doubled quotes) and what their lines are.
enum class TDelimitedSource : uint8_t {
    // A CSV file: every cell that begins with a quote is quoted. A line that is empty or holds
    // only spaces is no row; rows are numbered by the line they start on.
    dsCsvFile,
    // Cells a spreadsheet puts on the clipboard: only a cell whose quoted text holds a tab or a
    // line break is quoted, in any other the quotes are the cell's own. Every line is a row of
    // the block, an empty one a row of one empty cell; rows are numbered as the block's.
    dsClipboard,
};

// Splits delimited text into rows of cells: one separator between cells, CR LF, LF or CR ending
// a row. A line break at the very end makes no row of its own.
TTextTable ParseDelimitedText(const QString& text, QChar separator, TDelimitedSource source);

// The separator among tab, ";" and "," that splits the first rows of the text into the same
// number of cells, at least two, or failing that into two cells at least; tab goes before ";",
// ";" before ",". Text that none of them splits is read as one column (tab).
QChar DetectSeparator(const QString& text);

// A text file's contents: UTF-8, UTF-16 or UTF-32 with a byte order mark, otherwise UTF-8 when
// the bytes are valid UTF-8 and windows-1251 when not. Raises ETarvoError when unreadable.
QString ReadTextFile(const QString& path);
