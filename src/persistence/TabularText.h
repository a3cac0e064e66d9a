#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// Delimited text as spreadsheets put it on the clipboard and write it to CSV files: rows of
// cells split by one separator, CR LF, LF or CR ending a row. A cell that begins with a double
// quote runs to the matching quote and may hold separators, line breaks and doubled quotes.
struct TTextRow {
    int Line = 0; // the line the row starts on, counted from 1
    QStringList Cells;
    bool UnclosedQuote = false; // a quoted cell ran to the end of the text
};

struct TTextTable {
    QChar Separator;
    std::vector<TTextRow> Rows;
};

// Splits text into rows of cells. A line that is empty or holds only spaces is no row (a line of
// separators is a row of empty cells); a line break at the very end makes no row of its own.
TTextTable ParseDelimitedText(const QString& text, QChar separator);

// The separator among tab, ";" and "," that splits the first rows of the text into the same
// number of cells, at least two, or failing that into two cells at least; tab goes before ";",
// ";" before ",". Text that none of them splits is read as one column (tab).
QChar DetectSeparator(const QString& text);

// A text file's contents: UTF-8, UTF-16 or UTF-32 with a byte order mark, otherwise UTF-8 when
// the bytes are valid UTF-8 and windows-1251 when not. Raises ETarvoError when unreadable.
QString ReadTextFile(const QString& path);
