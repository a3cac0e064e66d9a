#include "persistence/CategoryRows.h"

#include "model/Categories.h"
#include "model/FormatSettings.h"
#include "model/NumberEntry.h"
#include "model/TarvoError.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int MaxListedProblems = 10;
// Exponents the number reader keeps; it would silently drop any other.
constexpr int MinExponent = -324;
constexpr int MaxExponent = 308;

const char* const FieldNames[CategoryFieldCount] = {
    QT_TRANSLATE_NOOP("CategoryRows", "Категория"),
    QT_TRANSLATE_NOOP("CategoryRows", "Значение 1"),
    QT_TRANSLATE_NOOP("CategoryRows", "Значение 2"),
};

// The texts of the messages about rows.
struct TRowTexts {
    Q_DECLARE_TR_FUNCTIONS(CategoryRows)
};

QString FieldName(int field) { return TRowTexts::tr(FieldNames[field]); }

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsGroupSpace(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) ||
           c == u'\'';
}

// What a value cell shows of its decimal separator.
enum class TDecimalHint : uint8_t { dhNone, dhComma, dhPoint };

TDecimalHint DecimalHint(const QString& cell) {
    QStringView mantissa(cell);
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
        QStringView before = mantissa.left(at).trimmed();
        if (!before.isEmpty() && (before.front() == u'-' || before.front() == u'+'))
            before = before.mid(1);
        const QStringView after = mantissa.mid(at + 1).trimmed();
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

// Reads the whole cell as a number in the strict form of ReadCategoryRows into the form of the
// number reader ("-1234.5e3"); false when the cell is no such number.
bool NormalizeNumber(QStringView cell, QChar decimal, QString& number, bool& exponentOutOfRange) {
    const QChar group = decimal == u',' ? QChar(u'.') : QChar(u',');
    qsizetype i = 0;
    const qsizetype size = cell.size();
    number.clear();
    if (i < size && (cell[i] == u'-' || cell[i] == u'+' || cell[i] == QChar(0x2212))) {
        if (cell[i] != u'+')
            number += u'-';
        ++i;
    }
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < size && IsDigit(cell[i]))
            number += cell[i++];
        return i - start;
    };
    const qsizetype lead = digits();
    bool grouped = false;
    while (i < size && (IsGroupSpace(cell[i]) || cell[i] == group)) {
        if (lead == 0 || (!grouped && lead > 3))
            return false;
        ++i;
        grouped = true;
        if (digits() != 3)
            return false;
    }
    qsizetype fraction = 0;
    if (i < size && cell[i] == decimal) {
        ++i;
        number += u'.';
        fraction = digits();
        if (fraction == 0)
            return false;
    }
    if (lead == 0 && fraction == 0)
        return false;
    if (lead == 0)
        number.insert(number.startsWith(u'-') ? 1 : 0, u'0');
    if (i < size && (cell[i] == u'e' || cell[i] == u'E')) {
        ++i;
        number += u'e';
        bool negative = false;
        if (i < size && (cell[i] == u'-' || cell[i] == u'+')) {
            negative = cell[i] == u'-';
            number += cell[i++];
        }
        const qsizetype start = i;
        if (digits() == 0)
            return false;
        QStringView exponent = cell.mid(start, i - start);
        while (exponent.size() > 1 && exponent.front() == u'0')
            exponent = exponent.mid(1);
        const int magnitude = exponent.size() > 4 ? 99999 : exponent.toInt();
        exponentOutOfRange = negative ? -magnitude < MinExponent : magnitude > MaxExponent;
    }
    return i == size;
}

QString Quoted(const QString& cell) {
    constexpr qsizetype Longest = 40;
    const QString shown = cell.size() > Longest ? cell.left(Longest) + QStringLiteral("...") : cell;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

class TRowReader {
public:
    TRowReader(const TCategoryColumns& columns, QChar decimal)
        : FColumns(columns), FDecimal(decimal) {}

    // Whether the cell of a value column is a number; an empty one is not.
    bool IsNumber(const QString& cell) const {
        QString number;
        bool outOfRange = false;
        const QString trimmed = cell.trimmed();
        return !trimmed.isEmpty() && NormalizeNumber(trimmed, FDecimal, number, outOfRange);
    }

    // The row as a category, or the reason it is none.
    std::optional<TCategoryRow> Read(const TTextRow& row, QString& reason) const {
        if (row.UnclosedQuote) {
            reason = TRowTexts::tr("кавычка не закрыта");
            return std::nullopt;
        }
        TCategoryRow result;
        result.Line = row.Line;
        const int first = int(FColumns.First);
        for (qsizetype j = FColumns.Count; j < row.Cells.size(); ++j)
            if (!row.Cells[j].trimmed().isEmpty()) {
                reason = TRowTexts::tr("лишние ячейки после столбца \"%1\"")
                             .arg(FieldName(first + FColumns.Count - 1));
                return std::nullopt;
            }
        for (int j = 0; j < FColumns.Count; ++j) {
            const int field = first + j;
            const QString cell = j < row.Cells.size() ? row.Cells[j] : QString();
            if (field == int(TCategoryField::cfTitle)) {
                result.Title = cell;
                continue;
            }
            double value = 0;
            if (!ReadValue(cell, field, value, reason))
                return std::nullopt;
            (field == int(TCategoryField::cfValue1) ? result.Value1 : result.Value2) = value;
        }
        return result;
    }

    bool IsHeader(const TTextRow& row) const {
        bool text = false;
        for (int j = 0; j < FColumns.Count && j < row.Cells.size(); ++j) {
            if (int(FColumns.First) + j == int(TCategoryField::cfTitle))
                continue;
            if (IsNumber(row.Cells[j]))
                return false;
            text = text || !row.Cells[j].trimmed().isEmpty();
        }
        return text && !row.UnclosedQuote;
    }

private:
    bool ReadValue(const QString& cell, int field, double& value, QString& reason) const {
        const QString trimmed = cell.trimmed();
        if (trimmed.isEmpty())
            return true;
        QString number;
        bool outOfRange = false;
        if (!NormalizeNumber(trimmed, FDecimal, number, outOfRange)) {
            reason = TRowTexts::tr("%1 в столбце \"%2\" не число")
                         .arg(Quoted(trimmed), FieldName(field));
            return false;
        }
        try {
            if (outOfRange)
                throw ETarvoError(QString());
            value = ParseNumber(number, 0);
        } catch (const ETarvoError&) {
            reason = TRowTexts::tr("число %1 в столбце \"%2\" выходит за пределы диапазона")
                         .arg(Quoted(trimmed), FieldName(field));
            return false;
        }
        return true;
    }

    TCategoryColumns FColumns;
    QChar FDecimal;
};

bool IsEmptyRow(const TTextRow& row) {
    return !row.UnclosedQuote && std::all_of(row.Cells.begin(), row.Cells.end(),
                                             [](const auto& c) { return c.trimmed().isEmpty(); });
}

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
            QString number;
            bool outOfRange = false;
            if (NormalizeNumber(cell, decimal, number, outOfRange))
                ++(hint == TDecimalHint::dhComma ? commas : points);
        }
    // Values that disagree are read the way most of them show; the others are then reported.
    if (commas != points)
        return commas > points ? QChar(u',') : QChar(u'.');
    const QChar locale = CurrentFormatSettings().DecimalSeparator;
    return locale == u',' ? QChar(u',') : QChar(u'.');
}

} // namespace

TCategoryRows ReadCategoryRows(const TTextTable& table, const TCategoryColumns& columns) {
    TCategoryRows result;
    std::vector<const TTextRow*> rows;
    for (const TTextRow& row : table.Rows)
        if (!columns.SkipEmptyRows || !IsEmptyRow(row))
            rows.push_back(&row);
    result.DecimalSeparator = DetectDecimal(rows, columns);
    const TRowReader reader(columns, result.DecimalSeparator);
    if (!rows.empty() && reader.IsHeader(*rows.front())) {
        result.HeaderSkipped = true;
        rows.erase(rows.begin());
    }
    for (const TTextRow* row : rows) {
        QString reason;
        if (auto category = reader.Read(*row, reason))
            result.Rows.push_back(std::move(*category));
        else
            result.Problems.push_back({row->Line, reason});
    }
    return result;
}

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
    TCategoriesUpdate update(categories);
    index = std::max(index, 0);
    for (const TCategoryRow& row : rows) {
        TCategory& category = index < categories.Count() ? categories[index] : categories.Add();
        ++index;
        if (row.Title)
            category.SetTitle(*row.Title);
        if (row.Value1)
            category.Sample1().SetValue(*row.Value1);
        if (row.Value2)
            category.Sample2().SetValue(*row.Value2);
    }
}
