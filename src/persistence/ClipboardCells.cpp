/*
 * Tries the clipboard's flavours in turn and returns the first table it gets: HTML in which
 * ReadSpreadsheetHtml finds no table falls through to the text flavours, while Calc's flavour,
 * once present, is final.
 */
#include "persistence/ClipboardCells.h"

#include "persistence/SpreadsheetHtml.h"

#include <QMimeData>

namespace {

const QString HtmlFlavour = QStringLiteral("text/html");
const QString CalcTextFlavour = QStringLiteral("application/x-libreoffice-tsvc");

} // namespace

TTextTable ReadClipboardCells(const QMimeData& data) {
    if (data.hasFormat(HtmlFlavour))
        if (std::optional<TTextTable> table = ReadSpreadsheetHtml(data.data(HtmlFlavour)))
            return std::move(*table);
    if (data.hasFormat(CalcTextFlavour)) {
        TTextTable table = ParseDelimitedText(QString::fromUtf8(data.data(CalcTextFlavour)), u'\t',
                                              TDelimitedSource::dsClipboard);
        // Calc gives a tab inside a cell of several lines as the character 1 of its text engine.
        for (TTextRow& row : table.Rows)
            for (QString& cell : row.Cells)
                cell.replace(QChar(0x0001), u'\t');
        return table;
    }
    // Reached also when HTML was offered but gave no table.
    return ParseDelimitedText(data.text(), u'\t', TDelimitedSource::dsClipboard);
}
