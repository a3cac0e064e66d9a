// Cells copied from a spreadsheet or read from a CSV file, and the categories they give.
#include "persistence/TabularText.h"
#include "model/FormatSettings.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "persistence/IniEncoding.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Title and two values, three columns in all. The last member is turned on in the one test where a
// row of empty cells is to be left out.
const TCategoryColumns WholeCategories{TCategoryField::cfTitle, 3, false};

// Runs both steps, splitting and then reading, under the CSV quoting rules even when the separator
// is a tab. The problems found come back beside the good rows.
TCategoryRows Read(const QString& text, QChar separator = u'\t',
                   const TCategoryColumns& columns = WholeCategories) {
    return ReadCategoryRows(ParseDelimitedText(text, separator, TDelimitedSource::dsCsvFile),
                            columns);
}

// Gives the problems as text without a heading, to explain a failed row count.
std::string Problems(const TCategoryRows& rows) {
    return RowProblemsMessage(QString(), rows.Problems).toStdString();
}

struct TExpected {
    int Line;
    const char* Title;
    double Value1;
    double Value2;
};

void ExpectRows(const TCategoryRows& rows, const std::vector<TExpected>& expected) {
    // A failed ASSERT leaves this helper, not the test that called it, but it keeps the loop from
    // indexing past the rows.
    ASSERT_EQ(rows.Rows.size(), expected.size()) << Problems(rows);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TCategoryRow& row = rows.Rows[i];
        EXPECT_EQ(row.Line, expected[i].Line);
        EXPECT_EQ(row.Title.value_or(QStringLiteral("<none>")),
                  QString::fromUtf8(expected[i].Title));
        EXPECT_DOUBLE_EQ(row.Value1.value_or(NAN), expected[i].Value1);
        EXPECT_DOUBLE_EQ(row.Value2.value_or(NAN), expected[i].Value2);
    }
}

} // namespace

TEST(TabularText, SplitsRowsAndCells) {
    const struct {
        const char* Text;
        QChar Separator;
        std::vector<std::pair<int, QStringList>> Rows;
    } cases[] = {
        {"a;b;c", u';', {{1, {"a", "b", "c"}}}},
        {"a;b\r\nc;d\r\n", u';', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"a;b\rc;d", u';', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"a;;\n;;\n\n   \nb", u';', {{1, {"a", "", ""}}, {2, {"", "", ""}}, {5, {"b"}}}},
        {"\"a;b\";\"say \"\"hi\"\"\";\"\"", u';', {{1, {"a;b", "say \"hi\"", ""}}}},
        {"\"two\r\nlines\";x\ny;z", u';', {{1, {"two\r\nlines", "x"}}, {3, {"y", "z"}}}},
        {"\"q\"tail;a\"b\"", u';', {{1, {"qtail", "a\"b\""}}}},
        {"a,b\tc", u'\t', {{1, {"a,b", "c"}}}},
        {"", u'\t', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TTextTable table =
            ParseDelimitedText(QString::fromUtf8(c.Text), c.Separator, TDelimitedSource::dsCsvFile);
        ASSERT_EQ(table.Rows.size(), c.Rows.size());
        for (size_t i = 0; i < c.Rows.size(); ++i) {
            EXPECT_EQ(table.Rows[i].Line, c.Rows[i].first);
            EXPECT_EQ(table.Rows[i].Cells, c.Rows[i].second);
            EXPECT_FALSE(table.Rows[i].UnclosedQuote);
        }
    }
    // The open quote swallows the rest of the text, so "c;3" doesn't become a third row. The
    // damaged row is kept and flagged at the line where it starts, for the reader to report.
    const TTextTable open =
        ParseDelimitedText(QStringLiteral("a;1\n\"b;2\nc;3"), u';', TDelimitedSource::dsCsvFile);
    ASSERT_EQ(open.Rows.size(), 2u);
    EXPECT_TRUE(open.Rows[1].UnclosedQuote);
    EXPECT_EQ(open.Rows[1].Line, 2);
}

// Spreadsheets put a cell in quotes on the clipboard only where it holds a tab or a line
// break; other quotes are the cells' own.
TEST(TabularText, ClipboardTextIsQuotedOnlyAroundBreaks) {
    // Line counts rows here, not text lines: after the cell "two\nlines" the blank row is 2 and x
    // is 3. A blank row is kept as one empty cell, since it is a row of the copied range. A quote
    // that isn't closed right before a tab or a row end is plain text, so "a\nb"tail splits into
    // two rows and nothing is flagged.
    const struct {
        const char* Text;
        std::vector<std::pair<int, QStringList>> Rows;
    } cases[] = {
        {"\"Север\"\t1\n", {{1, {"\"Север\"", "1"}}}},
        {"\"a\tb\"\t1", {{1, {"a\tb", "1"}}}},
        {"\"two\nlines\"\"\"\t1\n\nx\t2\n",
         {{1, {"two\nlines\"", "1"}}, {2, {""}}, {3, {"x", "2"}}}},
        {"say \"\"hi\"\"\t\"\"\"q\"\"\"", {{1, {"say \"\"hi\"\"", "\"\"\"q\"\"\""}}}},
        {"\"open\t2\n\"b\"\t3", {{1, {"\"open", "2"}}, {2, {"\"b\"", "3"}}}},
        {"\"a\nb\"tail\t1", {{1, {"\"a"}}, {2, {"b\"tail", "1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TTextTable table =
            ParseDelimitedText(QString::fromUtf8(c.Text), u'\t', TDelimitedSource::dsClipboard);
        ASSERT_EQ(table.Rows.size(), c.Rows.size());
        for (size_t i = 0; i < c.Rows.size(); ++i) {
            EXPECT_EQ(table.Rows[i].Line, c.Rows[i].first);
            EXPECT_EQ(table.Rows[i].Cells, c.Rows[i].second);
            EXPECT_FALSE(table.Rows[i].UnclosedQuote);
        }
    }
}

// Decimal commas must not win over the real separator: "B;3,5;4" has two semicolons but one comma.
// Separators inside quotes don't count, as in "Иванов; Петров". Where no candidate occurs, or the
// text is empty, the answer is a tab.
TEST(TabularText, DetectsTheSeparator) {
    const struct {
        const char* Text;
        char16_t Separator;
    } cases[] = {
        {"A\t1,5\t2\nB\t3\t4", u'\t'},
        {"A;1,5;2,5\nB;3,5;4", u';'},
        {"Name,Q1,Q2\nA,1.5,2.5\n\"B, Inc.\",3,4", u','},
        {"\"Иванов; Петров\",1,2\nB,3,4", u','},
        // Rows that end in a separator of their own still split by it.
        {"A;1;2;\nB;3;4", u';'},
        {"Только заголовки\nВторой", u'\t'},
        {"", u'\t'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectSeparator(QString::fromUtf8(c.Text)), QChar(c.Separator)) << c.Text;
}

TEST(TabularText, ReadsValuesAsASpreadsheetShowsThem) {
    // Group separators that look like a plain space are built from their codes, so that they can
    // be told apart in the source.
    const QChar nbsp(0x00A0);
    const QChar narrow(0x202F);
    // A percent mark is dropped without dividing, so 12% reads as 12 and not 0.12. Round brackets
    // make a number negative, a currency sign on either side is ignored, and an empty cell counts
    // as 0.
    const struct {
        QString Cell;
        double Value;
    } cases[] = {
        {"7", 7},
        {"-12,5", -12.5},
        {"+3,25", 3.25},
        {"1" + QString(nbsp) + "234" + QString(nbsp) + "567,5", 1234567.5},
        {"12" + QString(narrow) + "345,75", 12345.75},
        {"1 000", 1000},
        {"1.234.567,5", 1234567.5},
        {"1'234,5", 1234.5},
        {"12%", 12},
        {"-12,5 %", -12.5},
        {"1 234,00 ₽", 1234},
        {"-300,00 ₽", -300},
        {"(300)", -300},
        {"(1 234,5 ₽)", -1234.5},
        {"€ 5", 5},
        {",5", 0.5},
        {"-0,125", -0.125},
        {"1,5E+03", 1500},
        {"2,5e-2", 0.025},
        {QString(QChar(0x2212)) + "4", -4},
        {"  8  ", 8},
        {"", 0},
    };
    const TScopedFormatSettings russian({u',', nbsp});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        // The cell goes into the first value column, beside a second value that itself shows a
        // decimal comma.
        const TCategoryRows rows = Read(QStringLiteral("A\t%1\t1,5").arg(c.Cell));
        ASSERT_EQ(rows.Rows.size(), 1u) << Problems(rows);
        EXPECT_DOUBLE_EQ(*rows.Rows[0].Value1, c.Value);
    }
}

// The marks in the values outweigh the locale where they settle the question. In 1,234.5 the later
// mark is the decimal one; the comma in 1,5 has one digit after it and the one in 0,125 follows a
// lone zero, so neither can separate thousands; a comma used twice, as in 1,234,567, can't be
// decimal.
TEST(TabularText, TheDecimalSeparatorIsTheOneTheValuesShow) {
    const struct {
        const char* Text;
        char16_t Locale;
        char16_t Decimal;
        double Value1;
    } cases[] = {
        {"A\t1,234.5\t2", u',', u'.', 1234.5},
        {"A\t1.234,5\t2", u'.', u',', 1234.5},
        {"A\t1,5\t2", u'.', u',', 1.5},
        {"A\t0,125\t2", u'.', u',', 0.125},
        {"A\t1,234,567\t2", u',', u'.', 1234567},
        // Nothing tells: the locale's separator decides.
        {"A\t1,234\t2", u',', u',', 1.234},
        {"A\t1,234\t2", u'.', u'.', 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The group separator has to differ from the decimal one, so a comma locale groups with a
        // space and a point locale with a comma.
        const TScopedFormatSettings locale({QChar(c.Locale), c.Locale == u',' ? u' ' : u','});
        const TCategoryRows rows = Read(QString::fromUtf8(c.Text));
        EXPECT_EQ(rows.DecimalSeparator, QChar(c.Decimal));
        ASSERT_EQ(rows.Rows.size(), 1u) << Problems(rows);
        EXPECT_DOUBLE_EQ(*rows.Rows[0].Value1, c.Value1);
    }
}

// One good row stands among seven bad ones, each bad in its own way: text after the digits, a cell
// too many, a group of two digits, a currency written as a word, a number too large for a double,
// a point where the decimal separator is a comma, and an open quote. Bad rows don't stop the
// reading, and row A still comes through.
TEST(TabularText, BadRowsAreReportedWithTheirLinesNotGuessed) {
    const TScopedFormatSettings russian({u',', QChar(0x00A0)});
    const TCategoryRows rows = Read(QStringLiteral("A\t1\t2\n"
                                                   "B\t12abc\t3\n"
                                                   "C\t4\t5\textra\n"
                                                   "D\t12 34\t1\n"
                                                   "E\t5 руб.\t1\n"
                                                   "F\t1e400\t1\n"
                                                   "G\t1,5\t1.5\n"
                                                   "H\t\"7\n"));
    ExpectRows(rows, {{1, "A", 1, 2}});
    ASSERT_EQ(rows.Problems.size(), 7u);
    // Each bad row gives one problem, in the order of the text.
    const int lines[] = {2, 3, 4, 5, 6, 7, 8};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(rows.Problems[i].Line, lines[i]);
    const QString message =
        RowProblemsMessage(QStringLiteral("Данные не вставлены."), rows.Problems);
    // The heading takes the first line of the message, and the problems follow one to a line.
    EXPECT_EQ(message.split(u'\n').value(0), QStringLiteral("Данные не вставлены."));
    EXPECT_EQ(message.split(u'\n').value(1),
              QStringLiteral("Строка 2: \"12abc\" в столбце \"Значение 1\" не число."));
    EXPECT_EQ(message.split(u'\n').value(2),
              QStringLiteral("Строка 3: лишние ячейки после столбца \"Значение 2\"."));
    EXPECT_TRUE(message.contains(QStringLiteral("Строка 6: число \"1e400\"")));
    EXPECT_TRUE(message.contains(QStringLiteral("Строка 8: кавычка не закрыта.")));

    // The message lists ten problems and counts the rest: 14 give a heading, ten lines and a
    // closing line for the remaining 4, which makes 12 lines.
    std::vector<TRowProblem> many;
    for (int line = 1; line <= 14; ++line)
        many.push_back({line, QStringLiteral("ошибка")});
    const QStringList lines14 = RowProblemsMessage(QStringLiteral("Итог."), many).split(u'\n');
    ASSERT_EQ(lines14.size(), 12);
    EXPECT_EQ(lines14[10], QStringLiteral("Строка 10: ошибка."));
    EXPECT_EQ(lines14[11], QStringLiteral("Еще строк с ошибками: 4."));
}

// Years are the hard case, being both numbers and usual captions. 2022 and 2023 over the values 1
// and 2 are a header, but 2023 and 2024 over 2000 and 2100, or with no row below, are data.
// Neither 1800 nor 2023,5 passes for a year. Empty values alone don't make a header, so "Итого;;"
// stays a row.
TEST(TabularText, AHeaderIsAFirstRowWhoseValuesAreAllText) {
    const struct {
        const char* Text;
        bool Header;
        size_t Rows;
    } cases[] = {
        {"Категория;Значение 1;Значение 2\nA;1;2", true, 1},
        {"Name;2022;2023\nA;1;2", true, 1},
        {";2023;2024\nA;1 234,5;2", true, 1},
        {"Name;Plan;5\nA;1;2", true, 1},
        {"A;2023;2024\nB;2000;2100", false, 2},
        {"A;2023;2024", false, 1},
        {"A;2023,5;2024\nB;1;2", false, 2},
        {"A;1800;2024\nB;1;2", false, 2},
        {"Итого;;\nB;1;2", false, 2},
        {"Name;Plan;\nA;1;2", true, 1},
        {"A;1;2\nName;Plan;Fact", false, 1},
        {"Только;заголовок;здесь", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TCategoryRows rows = Read(QString::fromUtf8(c.Text), u';');
        EXPECT_EQ(rows.HeaderSkipped, c.Header);
        // Counts the good rows only: in "A;1;2\nName;Plan;Fact" the second row is no header, and
        // its text values keep it out.
        EXPECT_EQ(rows.Rows.size(), c.Rows);
    }
}

TEST(TabularText, ColumnsFromAValueColumnCoverOnlyTheirFields) {
    // With a single column starting at the second value, the other fields stay unset instead of
    // turning empty or 0. PutCategoryRows depends on that difference to leave them alone.
    const TCategoryRows rows =
        Read(QStringLiteral("Факт\n5\n\n6,5"), u'\t', {TCategoryField::cfValue2, 1, false});
    EXPECT_TRUE(rows.HeaderSkipped);
    ASSERT_EQ(rows.Rows.size(), 2u) << Problems(rows);
    EXPECT_FALSE(rows.Rows[0].Title.has_value());
    EXPECT_FALSE(rows.Rows[0].Value1.has_value());
    EXPECT_DOUBLE_EQ(*rows.Rows[1].Value2, 6.5);

    // The row of empty cells is left out, yet B keeps its line number 3, so messages still point
    // at the right place in the text.
    const TCategoryRows skipped =
        Read(QStringLiteral("A;1;2\n;;\nB;3;4"), u';', {TCategoryField::cfTitle, 3, true});
    ExpectRows(skipped, {{1, "A", 1, 2}, {3, "B", 3, 4}});
}

// Rows go in from the given index on. Starting at 1 in a chart of two categories, the first row
// changes the existing second category and the next one is appended as the third.
TEST(TabularText, PutsRowsIntoTheCategoriesAndAddsPastTheEnd) {
    TTarvoChart chart;
    chart.Reset();
    TCategoriesCollection& categories = chart.Categories();
    categories.Add().SetTitle(QStringLiteral("Вторая"));
    // Must still be 77 after the paste, because the first row brings no second value.
    categories[1].Sample2().SetValue(77);
    int reports = 0;
    categories.OnItemChange = [&](TCategory*) { ++reports; };
    PutCategoryRows(
        categories, 1,
        {{1, std::nullopt, 5.0, std::nullopt}, {2, QStringLiteral("Третья"), 6.0, 7.0}});
    EXPECT_EQ(reports, 1) << "the collection reports the whole paste once";
    ASSERT_EQ(categories.Count(), 3);
    EXPECT_EQ(categories[0].Title(), QStringLiteral("Новая категория"));
    EXPECT_EQ(categories[1].Title(), QStringLiteral("Вторая"));
    EXPECT_EQ(categories[1].Sample1().Value(), 5.0);
    EXPECT_EQ(categories[1].Sample2().Value(), 77.0);
    EXPECT_EQ(categories[2].Title(), QStringLiteral("Третья"));
    EXPECT_EQ(categories[2].Sample2().Value(), 7.0);
    // Added as the category commands insert one, not as the first category of a new chart.
    EXPECT_EQ(categories[2].TitleMode(), TTitleMode::tmHide);
    EXPECT_FALSE(categories[2].GrowthVisible());
    // The handler refers to a local variable that is destroyed before the chart, so it is taken
    // off first.
    categories.OnItemChange = nullptr;
}

// An empty header cell doesn't blank a caption: ";2023;" changes the left one, while the right one
// still reads 2. A header over the second value column alone then leaves the left caption as it
// was.
TEST(TabularText, TheHeadersCaptionsGoUnderTheColumns) {
    TTarvoChart chart;
    chart.Reset();
    PutColumnCaptions(chart, Read(QStringLiteral(";2023;\nA;1;2"), u';'));
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), QStringLiteral("2023"));
    EXPECT_EQ(chart.RightBar().Footer().Caption(), QStringLiteral("2"));
    PutColumnCaptions(chart,
                      Read(QStringLiteral("План\n5"), u'\t', {TCategoryField::cfValue2, 1, false}));
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), QStringLiteral("2023"));
    EXPECT_EQ(chart.RightBar().Footer().Caption(), QStringLiteral("План"));
}

TEST(TabularText, ReadsTextFilesInTheirEncoding) {
    QTemporaryDir dir;
    // The Cyrillic letters have different bytes in these encodings, so a wrong guess changes the
    // text and fails the comparison.
    const QString text = QStringLiteral("Категория;Значение\nОдин;1,5\n");
    // The same text must come back from all the forms, with any byte order mark removed. The first
    // file has no mark, so UTF-8 has to be recognised from its bytes.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"utf8.csv", text.toUtf8()},
        {"utf8-bom.csv", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf16.csv",
         QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text)},
        {"cp1251.csv", EncodeIniText(text)},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        // Closing flushes the buffered bytes before ReadTextFile opens the same path.
        file.close();
        EXPECT_EQ(ReadTextFile(path), text) << c.Name;
    }
    // A file that can't be opened is an error, not an empty text.
    EXPECT_THROW(ReadTextFile(dir.filePath(QStringLiteral("missing.csv"))), ETarvoError);
}
