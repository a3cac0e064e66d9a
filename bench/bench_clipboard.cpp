// Reading a block of 50,000 rows copied in LibreOffice Calc: its HTML with the values behind
// the cells, its tab-separated text, and the categories the cells give. The block has Calc's
// form as tests/persistence/fixtures/calc/ru-currency holds it, one row repeated with its
// numbers changed.

#include "persistence/CategoryRows.h"
#include "persistence/ClipboardCells.h"

#include <QMimeData>
#include <benchmark/benchmark.h>

namespace {

// Builds the same table twice, as HTML and as tab-separated text, and times its way from clipboard
// data through cells to category rows. Read is the common path: it wraps the bytes in a QMimeData
// under one format, so that format alone is on offer to the reader. The row count is shared by the
// builders, the check of the result and the throughput figures, and must stay the same in all of
// them.
constexpr int Rows = 50'000;

QByteArray CalcHtml() {
    // The heading row has an empty corner cell and two years, so the block holds one row more than
    // Rows.
    QByteArray html = "<!DOCTYPE html>\n\n<html>\n<head>\n\t\n\t<meta http-equiv=\"content-type\" "
                      "content=\"text/html; charset=utf-8\"/>\n\t<title></title>\n\t<meta "
                      "name=\"generator\" content=\"LibreOffice 7.4.7.2 (Linux)\"/>\n</head>\n\n"
                      "<body>\n<table cellspacing=\"0\" border=\"0\">\n\t<colgroup span=\"3\" "
                      "width=\"89\"></colgroup>\n\t<tr>\n\t\t<td height=\"18\" "
                      "align=\"left\"><br></td>\n\t\t<td align=\"right\" sdval=\"2023\" "
                      "sdnum=\"1049;\">2023</td>\n\t\t<td align=\"right\" sdval=\"2024\" "
                      "sdnum=\"1049;\">2024</td>\n\t</tr>\n";
    // For i = 1234 the row is "Категория 1235" with sdval "2234,25" shown as 2 234,25 ₽, and sdval
    // "0,74" shown as 74,0%. Adding 10 keeps the percentage at two digits, 10 to 99, so that
    // "0,%4" and "%4,0%" name the same number.
    for (int i = 0; i < Rows; ++i)
        html += QStringLiteral(
                    "\t<tr>\n\t\t<td height=\"18\" align=\"left\">Категория %1</td>\n"
                    "\t\t<td align=\"right\" sdval=\"%2%3,25\" sdnum=\"1049;1049;#&nbsp;##0,00 "
                    "[$₽-419];-#&nbsp;##0,00 [$₽-419]\">%2&nbsp;%3,25 ₽</td>\n"
                    "\t\t<td align=\"right\" sdval=\"0,%4\" sdnum=\"1049;1049;0,0%\">%4,0%</td>\n"
                    "\t</tr>\n")
                    .arg(i + 1)
                    .arg(1 + i / 1000)
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 90 + 10)
                    .toUtf8();
    return html + "</table>\n</body>\n\n</html>\n";
}

QByteArray CalcText() {
    QByteArray text = "\t2023\t2024\n";
    // The numbers follow the formulas of CalcHtml, and both builders must change together to stay
    // comparable. The thousands are parted by a no-break space, and 1 + i / 1000 gives even the
    // first row a group: 1 000,25.
    for (int i = 0; i < Rows; ++i)
        text += QStringLiteral("Категория %1\t%2\u00a0%3,25 ₽\t%4,0%\n")
                    .arg(i + 1)
                    .arg(1 + i / 1000)
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 90 + 10)
                    .toUtf8();
    return text;
}

void Read(benchmark::State& state, const QString& format, const QByteArray& bytes) {
    QMimeData data;
    data.setData(format, bytes);
    for (auto _ : state) {
        const TCategoryRows rows = ReadCategoryRows(ReadClipboardCells(data), {});
        // The heading must not count as a category, so exactly Rows are expected. A block read in
        // part would otherwise pass for a fast one.
        if (rows.Rows.size() != size_t(Rows) || !rows.Problems.empty()) {
            state.SkipWithError("the block did not read");
            // SkipWithError marks the run as failed but does not leave the loop by itself.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void ReadCalcHtml(benchmark::State& state) { Read(state, QStringLiteral("text/html"), CalcHtml()); }
BENCHMARK(ReadCalcHtml)->Unit(benchmark::kMillisecond);

void ReadCalcTabSeparatedText(benchmark::State& state) {
    Read(state, QStringLiteral("application/x-libreoffice-tsvc"), CalcText());
}
BENCHMARK(ReadCalcTabSeparatedText)->Unit(benchmark::kMillisecond);

} // namespace
