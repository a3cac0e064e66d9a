// Blocks copied in LibreOffice Calc, read from the flavours Calc put on the clipboard, against
// what Calc showed in the same cells.
#include "persistence/CalcCapture.h"

#include "model/FormatSettings.h"
#include "persistence/CategoryRows.h"
#include "persistence/ClipboardCells.h"
#include "persistence/SpreadsheetHtml.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString Html = QStringLiteral("text/html");
const QString CalcText = QStringLiteral("application/x-libreoffice-tsvc");
const QString PlainText = QStringLiteral("text/plain;charset=utf-8");

const TCategoryColumns WholeCategories{TCategoryField::cfTitle, 3, false};

std::string Problems(const TCategoryRows& rows) {
    return RowProblemsMessage(QString(), rows.Problems).toStdString();
}

// The value a cell Calc shows stands for: a percentage as the number shown before its sign.
std::optional<double> ShownValue(const TCalcCell& cell) {
    if (cell.Kind == u"EMPTY")
        return 0.0;
    if (cell.Kind != u"VALUE" || cell.IsDate())
        return std::nullopt;
    return cell.IsPercent() ? std::round(cell.Value * 100 * 1e9) / 1e9 : cell.Value;
}

// Checks the rows read against Calc's cells: the first row a header of captions, every other
// one a category with the title Calc shows, or, where a value cell shows no number, a problem
// on its line.
void ExpectCalcRows(const TCategoryRows& rows, const TCalcCapture& capture) {
    EXPECT_TRUE(rows.HeaderSkipped);
    EXPECT_EQ(rows.Value1Caption, capture.Cells[0][1].Shown);
    EXPECT_EQ(rows.Value2Caption, capture.Cells[0][2].Shown);
    size_t read = 0;
    size_t refused = 0;
    for (size_t r = 1; r < capture.Cells.size(); ++r) {
        SCOPED_TRACE(r);
        const std::vector<TCalcCell>& cells = capture.Cells[r];
        const std::optional<double> value1 = ShownValue(cells[1]);
        const std::optional<double> value2 = ShownValue(cells[2]);
        if (!value1 || !value2) {
            ASSERT_LT(refused, rows.Problems.size());
            EXPECT_EQ(rows.Problems[refused++].Line, int(r + 1));
            continue;
        }
        ASSERT_LT(read, rows.Rows.size()) << Problems(rows);
        const TCategoryRow& row = rows.Rows[read++];
        EXPECT_EQ(row.Line, int(r + 1));
        EXPECT_EQ(row.Title, cells[0].Shown);
        EXPECT_DOUBLE_EQ(row.Value1.value_or(NAN), *value1) << cells[1].Shown.toStdString();
        EXPECT_DOUBLE_EQ(row.Value2.value_or(NAN), *value2) << cells[2].Shown.toStdString();
    }
    EXPECT_EQ(read, rows.Rows.size());
    EXPECT_EQ(refused, rows.Problems.size()) << Problems(rows);
}

const char* const Cases[] = {"ru-years",  "ru-percent", "ru-currency", "ru-titles",   "ru-refused",
                             "ru-merged", "en-years",   "en-percent",  "en-currency", "en-titles"};

// A locale other than the sheet's: what the cells show decides, not the reader's locale.
TFormatSettings OtherLocale(const char* name) {
    return QByteArray(name).startsWith("ru") ? TFormatSettings{u'.', u','}
                                             : TFormatSettings{u',', QChar(0x00A0)};
}

} // namespace

TEST(CalcClipboard, CalcOffersHtmlAndItsTabSeparatedTextBesidePlainText) {
    const TCalcCapture capture = LoadCalcCapture(QStringLiteral("ru-titles"));
    for (const QString& format : {Html, CalcText, PlainText})
        EXPECT_TRUE(capture.Data->hasFormat(format)) << format.toStdString();
}

TEST(CalcClipboard, EveryBlockGivesTheCellsCalcShows) {
    for (const char* name : Cases) {
        SCOPED_TRACE(name);
        const TCalcCapture capture = LoadCalcCapture(QString::fromUtf8(name));
        ASSERT_FALSE(capture.Cells.empty());
        const TScopedFormatSettings locale(OtherLocale(name));
        ExpectCalcRows(ReadCategoryRows(ReadClipboardCells(*capture.Data), WholeCategories),
                       capture);
    }
}

// Without HTML the values come from the text Calc shows: "12%" is 12, "1 234,00 ₽" is 1234.
TEST(CalcClipboard, CalcsTabSeparatedTextKeepsQuotesTabsAndLineBreaks) {
    for (const char* name :
         {"ru-titles", "en-titles", "ru-percent", "ru-currency", "en-currency", "ru-refused"}) {
        SCOPED_TRACE(name);
        const TCalcCapture capture = LoadCalcCapture(QString::fromUtf8(name));
        const auto data = capture.Only({CalcText, PlainText});
        ExpectCalcRows(ReadCategoryRows(ReadClipboardCells(*data), WholeCategories), capture);
    }
}

// Calc's plain text puts no cell in quotes and gives its tabs and line breaks as spaces; what
// quotes there are belong to the cells.
TEST(CalcClipboard, PlainTextKeepsTheQuotesOfItsCells) {
    const TCalcCapture capture = LoadCalcCapture(QStringLiteral("ru-titles"));
    const TTextTable table = ReadClipboardCells(*capture.Only({PlainText}));
    ASSERT_EQ(table.Rows.size(), capture.Cells.size());
    EXPECT_EQ(table.Rows[1].Cells.value(0), QStringLiteral("\"Север\""));
    EXPECT_EQ(table.Rows[5].Cells.value(0), QStringLiteral("q\"uote"));
    for (size_t r = 0; r < capture.Cells.size(); ++r)
        EXPECT_EQ(table.Rows[r].Cells.size(), 3) << r;
}

TEST(CalcClipboard, ASingleCellAndColumnsOfValuesGiveTheirValues) {
    const TCalcCapture single = LoadCalcCapture(QStringLiteral("ru-single-percent"));
    const TTextTable cell = ReadClipboardCells(*single.Data);
    ASSERT_EQ(cell.Rows.size(), 1u);
    ASSERT_EQ(cell.Rows[0].Cells.size(), 1);
    const TCategoryRows percent = ReadCategoryRows(cell, {TCategoryField::cfValue1, 1, false});
    ASSERT_EQ(percent.Rows.size(), 1u) << Problems(percent);
    EXPECT_DOUBLE_EQ(*percent.Rows[0].Value1, 12);

    const TCalcCapture values = LoadCalcCapture(QStringLiteral("ru-values-only"));
    for (const QStringList& formats : {QStringList{Html}, QStringList{CalcText}}) {
        const TCategoryRows rows = ReadCategoryRows(ReadClipboardCells(*values.Only(formats)),
                                                    {TCategoryField::cfValue1, 2, false});
        EXPECT_FALSE(rows.HeaderSkipped);
        ASSERT_EQ(rows.Rows.size(), 2u) << Problems(rows);
        EXPECT_DOUBLE_EQ(*rows.Rows[0].Value1, 1.5);
        EXPECT_DOUBLE_EQ(*rows.Rows[0].Value2, 2.5);
        EXPECT_DOUBLE_EQ(*rows.Rows[1].Value1, 1234);
        EXPECT_DOUBLE_EQ(*rows.Rows[1].Value2, -4);
        EXPECT_FALSE(rows.Rows[0].Title.has_value());
    }
}

// Excel's HTML has no capture here; this follows the form Microsoft documents for it: "x:num"
// alone where the shown text is the number, with the value where it is not, an empty cell as a
// no-break space, and long lines of the HTML text broken anywhere.
TEST(CalcClipboard, ExcelsHtmlGivesTheValuesBehindTheCells) {
    const QByteArray html = "Version:1.0\r\nStartHTML:0000000105\r\n"
                            "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\r\n"
                            "<body><table x:str border=0>\r\n"
                            "<tr height=17><td height=17>Sales</td><td>Plan\r\n"
                            "  2024</td><td>&nbsp;</td></tr>\r\n"
                            "<tr><td>North <span style='mso-spacerun:yes'>&nbsp;</span>"
                            "Region</td><td align=right x:num>100</td>"
                            "<td class=xl65 align=right x:num=\"0.125\">12.5%</td></tr>\r\n"
                            "</table></body></html>";
    const std::optional<TTextTable> table = ReadSpreadsheetHtml(html);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->Rows.size(), 2u);
    EXPECT_EQ(table->Rows[0].Cells, (QStringList{"Sales", "Plan 2024", ""}));
    EXPECT_EQ(table->Rows[1].Cells[0], QStringLiteral("North \u00a0Region"));
    const TCategoryRows rows = ReadCategoryRows(*table, WholeCategories);
    ASSERT_EQ(rows.Rows.size(), 1u) << Problems(rows);
    EXPECT_DOUBLE_EQ(*rows.Rows[0].Value1, 100);
    EXPECT_DOUBLE_EQ(*rows.Rows[0].Value2, 12.5);
}

TEST(CalcClipboard, HtmlThatNoSpreadsheetWroteIsLeftToTheText) {
    EXPECT_FALSE(ReadSpreadsheetHtml("<html><body><table><tr><td>1</td></tr></table></body>"
                                     "</html>")
                     .has_value());
    EXPECT_FALSE(ReadSpreadsheetHtml("<meta name=\"generator\" content=\"LibreOffice\"><p>x</p>")
                     .has_value());
    QMimeData data;
    data.setHtml(QStringLiteral("<table><tr><td>Web</td><td>9</td></tr></table>"));
    data.setText(QStringLiteral("A\t1\t2\n"));
    const TTextTable table = ReadClipboardCells(data);
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Cells, (QStringList{"A", "1", "2"}));
}

// The same sheet saved by LibreOffice as CSV in a Russian locale (windows-1251, ";", decimal
// comma) and in an English one (UTF-8, ",", decimal point).
TEST(CalcCsv, BothFilesGiveTheSameCategoriesAsCalcShows) {
    const TCalcCapture capture = LoadCalcCapture(QStringLiteral("ru-csv"));
    const struct {
        const char* File;
        char16_t Separator;
    } files[] = {{"calc-ru-windows-1251.csv", u';'}, {"calc-en-utf-8.csv", u','}};
    std::vector<TCategoryRow> first;
    for (const auto& f : files) {
        SCOPED_TRACE(f.File);
        const QString path = CalcFixturePath(QString::fromUtf8(f.File));
        const QString text = ReadTextFile(path);
        EXPECT_EQ(DetectSeparator(text), QChar(f.Separator));
        const TCategoryRows rows = ReadCategoryRows(
            ParseDelimitedText(text, DetectSeparator(text), TDelimitedSource::dsCsvFile),
            {TCategoryField::cfTitle, CategoryFieldCount, true});
        ExpectCalcRows(rows, capture);
        if (first.empty()) {
            first = rows.Rows;
            continue;
        }
        ASSERT_EQ(rows.Rows.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(rows.Rows[i].Title, first[i].Title);
            EXPECT_EQ(rows.Rows[i].Value1, first[i].Value1);
            EXPECT_EQ(rows.Rows[i].Value2, first[i].Value2);
        }
    }
    // The Russian file is no UTF-8: its encoding is told from its bytes.
    const QByteArray bytes = ReadFixtureBytes(CalcFixturePath("calc-ru-windows-1251.csv"));
    EXPECT_NE(QString::fromUtf8(bytes).toUtf8(), bytes);
}
