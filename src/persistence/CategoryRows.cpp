/*
 * Turns the cells of a text table into category rows and puts such rows into a chart. Reading
 * keeps a fixed order: blank rows are dropped where asked, the value cells vote on the decimal
 * separator, the first row is tested for being a header with that separator, and each remaining
 * row becomes either a category or a problem with its line. The header test and the row reading
 * both get their numbers from ReadCellNumber, so they agree on what a number is. The fields of a
 * row are optional, so writing rows back touches just the columns that the table covered.
 */
#include "persistence/CategoryRows.h"

#include "model/Categories.h"
#include "model/FormatSettings.h"
#include "model/TarvoChart.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Caps the lines of RowProblemsMessage: 12 problems give 10 lines and a last one that counts the
// other 2.
constexpr int MaxListedProblems = 10;
constexpr double FirstYear = 1900;
constexpr double LastYear = 2100;

// Indexed by the numeric value of TCategoryField, so the order must follow that enumeration. The
// macro only marks the texts for translation; FieldName translates them at each call.
const char* const FieldNames[CategoryFieldCount] = {
    QT_TRANSLATE_NOOP("CategoryRows", "Категория"),
    QT_TRANSLATE_NOOP("CategoryRows", "Значение 1"),
    QT_TRANSLATE_NOOP("CategoryRows", "Значение 2"),
};

// The texts of the messages about rows.
struct TRowTexts {
    // The context name must stay the one given in FieldNames, or the translated column names are
    // not found.
    Q_DECLARE_TR_FUNCTIONS(CategoryRows)
};

QString FieldName(int field) { return TRowTexts::tr(FieldNames[field]); }

// Only the ASCII digits, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QChar OtherMark(QChar decimal) { return decimal == u',' ? QChar(u'.') : QChar(u','); }

// What a value cell shows of its decimal separator.
enum class TDecimalHint : uint8_t { dhNone, dhComma, dhPoint };

// Guesses from the text alone. "1.234,5" gives a comma, since the later of two different marks is
// the decimal one; "1,234,567" gives a point, since a repeated comma can only group; "1,234" gives
// no hint, as it could be either.
TDecimalHint DecimalHint(const QString& cell) {
    QStringView mantissa(cell);
    // Marks behind an exponent letter are not looked at: "1,5e3" is judged by "1,5".
    if (const qsizetype e = mantissa.indexOf(u'e', 0, Qt::CaseInsensitive); e >= 0)
        mantissa = mantissa.left(e);
    const qsizetype commas = mantissa.count(u',');
    const qsizetype points = mantissa.count(u'.');
    if (commas > 0 && points > 0)
        return mantissa.lastIndexOf(u',') > mantissa.lastIndexOf(u'.') ? TDecimalHint::dhComma
                                                                       : TDecimalHint::dhPoint;
    // Two marks of one kind are group separators; one is a decimal separator unless three
    // digits follow it and a digit other than a lone zero leads it, as in "1,234".
    const auto single = [&](QChar mark, TDecimalHint decimal, TDecimalHint other) {
        const qsizetype count = mantissa.count(mark);
        if (count > 1)
            return other;
        if (count == 0)
            return TDecimalHint::dhNone;
        const qsizetype at = mantissa.indexOf(mark);
        // Signs and currency marks before the first digit are dropped, so "-0,125" is judged like
        // "0,125" and hints at a comma, while "-1,234" stays undecided like "1,234".
        QStringView before = mantissa.left(at).trimmed();
        while (!before.isEmpty() && !IsDigit(before.front()))
            before = before.mid(1);
        const QStringView after = mantissa.mid(at + 1).trimmed();
        // Counts only the digits directly behind the mark, so a unit or percent sign after them
        // does not matter: "1,234 %" still has three and "1,2345" has four, which makes its comma
        // a decimal one.
        qsizetype digits = 0;
        while (digits < after.size() && IsDigit(after[digits]))
            ++digits;
        if (digits != 3 || before.isEmpty() || before == u"0")
            return decimal;
        return TDecimalHint::dhNone;
    };
    if (commas > 0)
        return single(u',', TDecimalHint::dhComma, TDecimalHint::dhPoint);
    return single(u'.', TDecimalHint::dhPoint, TDecimalHint::dhComma);
}

// The value 100 times as large, to the 15 digits a spreadsheet keeps: 0.12 gives 12, not the
// 12.000000000000002 of the binary product.
double Percentage(double fraction) {
    // Room for a sign, 15 digits, the point and an exponent such as e+308, so the conversion
    // cannot run out of space. Neither it nor from_chars depends on the locale, so the point
    // written here is read back as one.
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, fraction * 100, std::chars_format::general, 15).ptr;
    double value = 0;
    std::from_chars(text, end, value);
    return value;
}

// For messages: a cell of 40 characters is shown whole, one of 41 as its first 40 and three dots.
QString Quoted(const QString& cell) {
    constexpr qsizetype Longest = 40;
    const QString shown = cell.size() > Longest ? cell.left(Longest) + QStringLiteral("...") : cell;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Reads rows with a fixed set of columns and a fixed decimal separator, so the separator must be
// known before a reader is made. Cell j of a row is field First + j throughout.
class TRowReader {
public:
    TRowReader(const TCategoryColumns& columns, QChar decimal)
        : FColumns(columns), FDecimal(decimal) {}

    TNumberEntry Number(const TTextRow& row, int column) const {
        return ReadCellNumber(row, column, FDecimal);
    }

    // The row as a category, or the reason it is none.
    std::optional<TCategoryRow> Read(const TTextRow& row, QString& reason) const {
        // Checked before the cells, so an unclosed quote is the reason reported whatever the cells
        // hold.
        if (row.UnclosedQuote) {
            reason = TRowTexts::tr("кавычка не закрыта");
            return std::nullopt;
        }
        TCategoryRow result;
        result.Line = row.Line;
        const int first = int(FColumns.First);
        // Blank cells past the last column are tolerated, a filled one refuses the row. With First
        // = cfValue1 and Count = 2, text in cell 2 is refused and the message names field 1 + 2 -
        // 1, the second value.
        for (qsizetype j = FColumns.Count; j < row.Cells.size(); ++j)
            if (!row.Cells[j].trimmed().isEmpty()) {
                reason = TRowTexts::tr("лишние ячейки после столбца \"%1\"")
                             .arg(FieldName(first + FColumns.Count - 1));
                return std::nullopt;
            }
        for (int j = 0; j < FColumns.Count; ++j) {
            const int field = first + j;
            if (field == int(TCategoryField::cfTitle)) {
                // The title keeps its outer spaces, unlike the value cells. A row too short to
                // have the cell gets an empty title, which is still a title and so replaces the
                // old one in PutCategoryRows.
                result.Title = j < row.Cells.size() ? row.Cells[j] : QString();
                continue;
            }
            // ReadValue leaves this 0 alone for a blank or absent cell, which is how such a cell
            // comes to mean 0.
            double value = 0;
            if (!ReadValue(row, j, field, value, reason))
                return std::nullopt;
            (field == int(TCategoryField::cfValue1) ? result.Value1 : result.Value2) = value;
        }
        return result;
    }

    // The value columns of the table, as indexes of its cells.
    std::vector<int> ValueColumns() const {
        // With the default columns this is cells 1 and 2; with First = cfValue1 and Count = 2 it
        // is cells 0 and 1.
        std::vector<int> columns;
        for (int j = 0; j < FColumns.Count; ++j)
            if (int(FColumns.First) + j != int(TCategoryField::cfTitle))
                columns.push_back(j);
        return columns;
    }

    // Needs at least one row. A filled value cell that is no number settles it at once; a first
    // row of blank value cells, or with a number that is no year, is data. Only a row of nothing
    // but years is compared with the rows below: 2019 and 2020 over 12 and 15 is a header, the
    // same years over 2021 and 2022 are data.
    bool IsHeader(const std::vector<const TTextRow*>& rows) const {
        const TTextRow& first = *rows.front();
        // Not taken for a header, so that Read reports the quote instead of the row being dropped
        // silently.
        if (first.UnclosedQuote)
            return false;
        bool filled = false;
        bool years = true;
        for (const int j : ValueColumns()) {
            if (j >= first.Cells.size() || first.Cells[j].trimmed().isEmpty())
                continue;
            filled = true;
            const TNumberEntry number = Number(first, j);
            if (!number.IsNumber())
                return true;
            years = years && IsYear(number);
        }
        if (!filled || !years)
            return false;
        // Years over the columns are captions where the values below are something else.
        for (size_t i = 1; i < rows.size(); ++i)
            for (const int j : ValueColumns()) {
                // One filled cell that is no year is enough. Blank cells say nothing, and a row of
                // years with no rows below it stays data.
                const TTextRow& row = *rows[i];
                if (j < row.Cells.size() && !row.Cells[j].trimmed().isEmpty() &&
                    !IsYear(Number(row, j)))
                    return true;
            }
        return false;
    }

private:
    // Both ends count, so 1900 and 2100 are years, while 2019.5 and a percentage are not.
    static bool IsYear(const TNumberEntry& number) {
        return number.IsNumber() && !number.Percent && number.Value >= FirstYear &&
               number.Value <= LastYear && std::floor(number.Value) == number.Value;
    }

    // Returns false only together with a reason. A blank cell succeeds without touching value, so
    // the caller must set it beforehand.
    bool ReadValue(const TTextRow& row, int column, int field, double& value,
                   QString& reason) const {
        const QString cell = column < row.Cells.size() ? row.Cells[column].trimmed() : QString();
        if (cell.isEmpty())
            return true;
        const TNumberEntry number = Number(row, column);
        switch (number.Result) {
        case TNumberEntry::TResult::nrNumber:
            value = number.Value;
            return true;
        case TNumberEntry::TResult::nrOutOfRange:
            // Both texts go in with one call of arg: with two, a cell holding "%2" would have its
            // own text taken for a place to fill.
            reason = TRowTexts::tr("число %1 в столбце \"%2\" выходит за пределы диапазона")
                         .arg(Quoted(cell), FieldName(field));
            return false;
        default:
            reason =
                TRowTexts::tr("%1 в столбце \"%2\" не число").arg(Quoted(cell), FieldName(field));
            return false;
        }
    }

    TCategoryColumns FColumns;
    QChar FDecimal;
};

// A row without cells counts as empty too. One with an unclosed quote does not, so skipping empty
// rows never hides that problem.
bool IsEmptyRow(const TTextRow& row) {
    return !row.UnclosedQuote && std::all_of(row.Cells.begin(), row.Cells.end(),
                                             [](const auto& c) { return c.trimmed().isEmpty(); });
}

// Each value cell with a clear hint has one vote: "1,5", "2,25" and "3.5" give two to one for the
// comma. A tie, also one of no votes at all, goes to the locale.
QChar DetectDecimal(const std::vector<const TTextRow*>& rows, const TCategoryColumns& columns) {
    int commas = 0;
    int points = 0;
    for (const TTextRow* row : rows)
        for (int j = 0; j < columns.Count && j < row->Cells.size(); ++j) {
            if (int(columns.First) + j == int(TCategoryField::cfTitle))
                continue;
            // Only a cell that reads as a number the way it hints counts: a header such as
            // "Сумма, руб." hints at nothing.
            const QString cell = row->Cells[j].trimmed();
            const TDecimalHint hint = DecimalHint(cell);
            if (hint == TDecimalHint::dhNone)
                continue;
            const QChar decimal = hint == TDecimalHint::dhComma ? QChar(u',') : QChar(u'.');
            if (ReadNumberEntry(cell, decimal, OtherMark(decimal)).IsNumber())
                ++(hint == TDecimalHint::dhComma ? commas : points);
        }
    // Values that disagree are read the way most of them show; the others are then reported.
    if (commas != points)
        return commas > points ? QChar(u',') : QChar(u'.');
    // Anything but a comma becomes a point, so the result is one of the two marks OtherMark swaps.
    const QChar locale = CurrentFormatSettings().DecimalSeparator;
    return locale == u',' ? QChar(u',') : QChar(u'.');
}

} // namespace

// The column must not be negative; one past the end of the row reads as a blank cell.
TNumberEntry ReadCellNumber(const TTextRow& row, int column, QChar decimal) {
    const QString cell = column < row.Cells.size() ? row.Cells[column].trimmed() : QString();
    if (cell.isEmpty())
        return {};
    TNumberEntry entry = ReadNumberEntry(cell, decimal, OtherMark(decimal));
    // A row may hold fewer stored numbers than cells; a cell without one is judged by its text
    // alone.
    const std::optional<double> stored =
        size_t(column) < row.Numbers.size() ? row.Numbers[column] : std::nullopt;
    if (!stored)
        return entry;
    // The shown text only tells that the cell shows a number, and whether as a percentage.
    if (!entry.IsNumber())
        entry = ReadNumberEntry(cell, OtherMark(decimal), decimal);
    // A stored number also replaces a text read as out of range. A text that is no number with
    // either separator stays none, even with a stored number behind it. A stored 0.12 shown as
    // "12%" gives 12.
    if (entry.Result != TNumberEntry::TResult::nrNotANumber) {
        entry.Result = TNumberEntry::TResult::nrNumber;
        entry.Value = entry.Percent ? Percentage(*stored) : *stored;
    }
    return entry;
}

TCategoryRows ReadCategoryRows(const TTextTable& table, const TCategoryColumns& columns) {
    TCategoryRows result;
    std::vector<const TTextRow*> rows;
    // Blank rows go first, so that one above the captions does not take the header's place. The
    // list only points into the table, which stays unchanged.
    for (const TTextRow& row : table.Rows)
        if (!columns.SkipEmptyRows || !IsEmptyRow(row))
            rows.push_back(&row);
    // Comes before the header test, which already reads numbers with this separator.
    result.DecimalSeparator = DetectDecimal(rows, columns);
    const TRowReader reader(columns, result.DecimalSeparator);
    if (!rows.empty() && reader.IsHeader(rows)) {
        result.HeaderSkipped = true;
        const TTextRow& header = *rows.front();
        for (const int j : reader.ValueColumns()) {
            const QString caption = j < header.Cells.size() ? header.Cells[j].trimmed() : QString();
            (int(columns.First) + j == int(TCategoryField::cfValue1) ? result.Value1Caption
                                                                     : result.Value2Caption) =
                caption;
        }
        // Drops the pointer only. Later problems keep the right line, since each row carries its
        // own.
        rows.erase(rows.begin());
    }
    result.Rows.reserve(rows.size());
    for (const TTextRow* row : rows) {
        QString reason;
        if (auto category = reader.Read(*row, reason))
            result.Rows.push_back(std::move(*category));
        else
            result.Problems.push_back({row->Line, reason});
    }
    return result;
}

// Without problems the result is the lead alone. The reason is filled in last, so percent signs
// from a quoted cell are not taken for places to fill.
QString RowProblemsMessage(const QString& lead, const std::vector<TRowProblem>& problems) {
    QString message = lead;
    const int listed = std::min(int(problems.size()), MaxListedProblems);
    for (int i = 0; i < listed; ++i)
        message +=
            u'\n' + TRowTexts::tr("Строка %1: %2.").arg(problems[i].Line).arg(problems[i].Reason);
    if (int(problems.size()) > listed)
        message += u'\n' + TRowTexts::tr("Еще строк с ошибками: %1.").arg(problems.size() - listed);
    return message;
}

void PutCategoryRows(TCategoriesCollection& categories, int index,
                     const std::vector<TCategoryRow>& rows) {
    // A named local, so it lives until the last row is written.
    TCategoriesUpdate update(categories);
    index = std::max(index, 0);
    for (const TCategoryRow& row : rows) {
        // With 3 categories and index 2, three rows overwrite the last category and add two. An
        // index past the end leaves no gap: each row is then simply added.
        TCategory& category = index < categories.Count() ? categories[index] : categories.Add();
        ++index;
        // A field the table did not cover is left as the category has it, which for an added one
        // is its initial value.
        if (row.Title)
            category.SetTitle(*row.Title);
        if (row.Value1)
            category.Sample1().SetValue(*row.Value1);
        if (row.Value2)
            category.Sample2().SetValue(*row.Value2);
    }
}

// The first value column belongs to the left bar and the second to the right one.
void PutColumnCaptions(TTarvoChart& chart, const TCategoryRows& rows) {
    if (!rows.Value1Caption.isEmpty())
        chart.LeftBar().Footer().SetCaption(rows.Value1Caption);
    if (!rows.Value2Caption.isEmpty())
        chart.RightBar().Footer().SetCaption(rows.Value2Caption);
}
