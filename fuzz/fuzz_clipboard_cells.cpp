// Reads arbitrary bytes as cells from the clipboard and from a CSV file (a spreadsheet's HTML,
// Calc's tab-separated text, plain text, CSV), reads the cells as categories and checks what
// every reader promises of its rows.
#include "persistence/CategoryRows.h"
#include "persistence/ClipboardCells.h"
#include "persistence/SpreadsheetHtml.h"

#include <QMimeData>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting makes the fuzzer keep the input as a crash, and unlike assert it also works in builds
// with NDEBUG.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void CheckTable(const TTextTable& table) {
    // Starting at 0 with a strict comparison requires the first line to be at least 1 and forbids
    // two rows on one line; gaps are allowed.
    int line = 0;
    for (const TTextRow& row : table.Rows) {
        Check(row.Line > line, "rows come in the order of their lines");
        line = row.Line;
        // Numbers are either absent for the whole row or one per cell; a cell without a number
        // holds an empty optional.
        Check(row.Numbers.empty() || row.Numbers.size() == size_t(row.Cells.size()),
              "a row's numbers stand beside its cells");
        for (const std::optional<double>& number : row.Numbers)
            Check(!number || std::isfinite(*number), "a cell's number is finite");
    }
    // The same table is read with the default columns and with explicitly set ones.
    for (const TCategoryColumns& columns :
         {TCategoryColumns{}, TCategoryColumns{TCategoryField::cfValue1, 2, true}}) {
        const TCategoryRows rows = ReadCategoryRows(table, columns);
        // An upper bound, not an equality: a row may go uncounted, but none may count twice. Of 5
        // rows with a header and one problem, at most 3 are categories.
        Check(rows.Rows.size() + rows.Problems.size() + (rows.HeaderSkipped ? 1 : 0) <=
                  table.Rows.size(),
              "every row is a category, a problem or the header");
        for (const TCategoryRow& row : rows.Rows)
            Check((!row.Value1 || std::isfinite(*row.Value1)) &&
                      (!row.Value2 || std::isfinite(*row.Value2)),
                  "values are finite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto table = ReadSpreadsheetHtml(bytes))
        CheckTable(*table);
    // The same bytes again behind a LibreOffice marker, which random input would seldom spell out
    // by itself.
    if (const auto table = ReadSpreadsheetHtml("<meta content=\"LibreOffice\">" + bytes))
        CheckTable(*table);
    QMimeData clipboard;
    // The only format on this clipboard, so the reader has nothing else to choose.
    clipboard.setData(QStringLiteral("application/x-libreoffice-tsvc"), bytes);
    CheckTable(ReadClipboardCells(clipboard));
    const QString text = QString::fromUtf8(bytes);
    CheckTable(ParseDelimitedText(text, DetectSeparator(text), TDelimitedSource::dsCsvFile));
    return 0;
}
