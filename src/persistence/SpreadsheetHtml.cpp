#include "persistence/SpreadsheetHtml.h"

#include "model/NumberEntry.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

// Our own reader: Qt's rich-text import drops the attributes that hold the cells' values, and
// its XML reader refuses HTML's unclosed tags and named entities.

namespace {

enum class TWriter : uint8_t { wrCalc, wrExcel };

std::optional<TWriter> WriterOf(const QString& html) {
    const auto has = [&](const char* text) {
        return html.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    if (has("content=\"LibreOffice") || has("content=\"OpenOffice") || has(" sdval=") ||
        has(" sdnum="))
        return TWriter::wrCalc;
    if (has("urn:schemas-microsoft-com:office:excel") || has(" x:num") || has(" x:str"))
        return TWriter::wrExcel;
    return std::nullopt;
}

QString Decoded(const QByteArray& html) {
    const auto encoding = QStringConverter::encodingForHtml(html);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(html);
}

bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// Takes out each line break with the tabs that indent the next line.
void RemoveIndents(QString& text) {
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!IsLineEnd(text[i])) {
            text[kept++] = text[i++];
            continue;
        }
        while (i < text.size() && (IsLineEnd(text[i]) || text[i] == u'\t'))
            ++i;
    }
    text.truncate(kept);
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u':' || c == u'-' || c == u'_'; }

struct TTag {
    QString Name; // lower case, "/" in front for an end tag
    std::vector<std::pair<QString, std::optional<QString>>> Attributes;

    const std::optional<QString>* Attribute(QLatin1String name) const {
        for (const auto& [key, value] : Attributes)
            if (key == name)
                return &value;
        return nullptr;
    }
    int Span(QLatin1String name) const {
        const auto* value = Attribute(name);
        const int span = value && *value ? (*value)->trimmed().toInt() : 1;
        // A span beyond any sheet's size is a fault of the text, not a block to build.
        return std::clamp(span, 1, 1024);
    }
};

QString DecodeEntity(QStringView name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    static const std::pair<const char16_t*, char16_t> Named[] = {
        {u"amp", u'&'},  {u"lt", u'<'},    {u"gt", u'>'},
        {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", char16_t(0x00A0)},
    };
    for (const auto& [entity, c] : Named)
        if (name == QStringView(entity))
            return QString(QChar(c));
    return {};
}

// The number behind a cell: Calc writes it with the decimal separator of its locale and no
// group separators, Excel in the C locale.
std::optional<double> StoredNumber(const TTag& tag, TWriter writer) {
    const auto* value =
        tag.Attribute(writer == TWriter::wrCalc ? QLatin1String("sdval") : QLatin1String("x:num"));
    if (!value || !*value)
        return std::nullopt;
    const QString& text = **value;
    const QChar decimal = writer == TWriter::wrCalc && text.contains(u',') ? u',' : u'.';
    const TNumberEntry entry = ReadNumberEntry(text, decimal, QChar());
    if (!entry.IsNumber())
        return std::nullopt;
    return entry.Value;
}

class THtmlTableReader {
public:
    THtmlTableReader(const QString& html, TWriter writer) : FHtml(html), FWriter(writer) {}

    std::optional<TTextTable> Read() {
        TTextTable table;
        table.Separator = u'\t';
        int depth = 0; // of tables, the first one counting 1
        bool seen = false;
        while (FAt < FHtml.size()) {
            if (FHtml[FAt] != u'<') {
                if (FCell)
                    Text();
                else
                    ++FAt;
                continue;
            }
            const std::optional<TTag> tag = Tag();
            if (!tag)
                continue;
            const QString& name = tag->Name;
            if (name == u"table") {
                if (seen && depth == 0)
                    break;
                seen = true;
                ++depth;
            } else if (name == u"/table") {
                if (--depth <= 0 && seen) {
                    EndRow(table);
                    break;
                }
            } else if (depth != 1) {
                // Tags of a table inside a cell belong to that cell's text.
                if (name == u"br" && FCell)
                    FText += u'\n';
            } else if (name == u"tr") {
                EndRow(table);
                StartRow();
            } else if (name == u"/tr") {
                EndRow(table);
            } else if (name == u"td" || name == u"th") {
                if (!FRowOpen)
                    StartRow();
                EndCell();
                StartCell(*tag);
            } else if (name == u"/td" || name == u"/th") {
                EndCell();
            } else if (name == u"br" && FCell) {
                FText += u'\n';
            }
        }
        EndRow(table);
        if (!seen)
            return std::nullopt;
        return table;
    }

private:
    struct TOpenCell {
        int ColumnSpan = 1;
        int RowSpan = 1;
        std::optional<double> Number;
    };

    // A tag at FAt, or nothing for a comment, a declaration or a stray "<".
    std::optional<TTag> Tag() {
        const qsizetype size = FHtml.size();
        if (FHtml.mid(FAt, 4) == u"<!--") {
            const qsizetype end = FHtml.indexOf(QLatin1String("-->"), FAt + 4);
            FAt = end < 0 ? size : end + 3;
            return std::nullopt;
        }
        qsizetype i = FAt + 1;
        TTag tag;
        if (i < size && FHtml[i] == u'/')
            tag.Name += FHtml[i++];
        const qsizetype nameStart = i;
        while (i < size && IsNameChar(FHtml[i]))
            ++i;
        if (i == nameStart) {
            if (FCell)
                FText += u'<';
            ++FAt;
            return std::nullopt;
        }
        tag.Name += FHtml.mid(nameStart, i - nameStart).toString().toLower();
        while (i < size && FHtml[i] != u'>') {
            if (!IsNameChar(FHtml[i])) {
                ++i;
                continue;
            }
            const qsizetype keyStart = i;
            while (i < size && IsNameChar(FHtml[i]))
                ++i;
            QString key = FHtml.mid(keyStart, i - keyStart).toString().toLower();
            while (i < size && FHtml[i].isSpace())
                ++i;
            std::optional<QString> value;
            if (i < size && FHtml[i] == u'=') {
                ++i;
                while (i < size && FHtml[i].isSpace())
                    ++i;
                qsizetype valueStart = i;
                qsizetype valueEnd = i;
                if (i < size && (FHtml[i] == u'"' || FHtml[i] == u'\'')) {
                    const QChar quote = FHtml[i];
                    valueStart = i + 1;
                    valueEnd = FHtml.indexOf(quote, valueStart);
                    if (valueEnd < 0)
                        valueEnd = size;
                    i = std::min(valueEnd + 1, size);
                } else {
                    while (i < size && !FHtml[i].isSpace() && FHtml[i] != u'>')
                        ++i;
                    valueEnd = i;
                }
                value = Entities(FHtml.mid(valueStart, valueEnd - valueStart));
            }
            tag.Attributes.emplace_back(std::move(key), std::move(value));
        }
        FAt = std::min(i + 1, size);
        // Calc puts a cell's note into the cell, behind its text.
        if (tag.Name == u"style" || tag.Name == u"script" || tag.Name == u"comment") {
            const qsizetype end =
                FHtml.indexOf(QStringLiteral("</") + tag.Name, FAt, Qt::CaseInsensitive);
            FAt = end < 0 ? size : end;
        }
        return tag;
    }

    static QString Entities(QStringView text) {
        QString result;
        result.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&') {
                const qsizetype end = text.indexOf(u';', i + 1);
                if (end > i + 1 && end - i <= 10) {
                    const QString decoded = DecodeEntity(text.mid(i + 1, end - i - 1));
                    if (!decoded.isEmpty()) {
                        result += decoded;
                        i = end;
                        continue;
                    }
                }
            }
            result += text[i];
        }
        return result;
    }

    // The text up to the next tag, into the open cell. The cell's own line breaks come as
    // <br>: a line break of the HTML text is a space, and in Calc's, which has them only
    // between the tags it indents, goes with the indent.
    void Text() {
        qsizetype end = FHtml.indexOf(u'<', FAt);
        if (end < 0)
            end = FHtml.size();
        QString text = Entities(FHtml.mid(FAt, end - FAt));
        if (FWriter == TWriter::wrCalc)
            RemoveIndents(text);
        else
            text.replace(u'\r', u' ').replace(u'\n', u' ');
        FText += text;
        FAt = end;
    }

    void StartRow() {
        FRow = TTextRow();
        FRowOpen = true;
    }

    void StartCell(const TTag& tag) {
        FCell = TOpenCell{tag.Span(QLatin1String("colspan")), tag.Span(QLatin1String("rowspan")),
                          StoredNumber(tag, FWriter)};
        FText.clear();
    }

    // Cells that a cell of an upper row covers stand in this row as empty cells.
    void FillCovered(bool toTheEnd) {
        TTextRow& row = FRow;
        for (auto column = size_t(row.Cells.size());
             column < FCovering.size() && (toTheEnd || FCovering[column] > 0); ++column) {
            if (FCovering[column] == 0)
                continue;
            while (size_t(row.Cells.size()) < column)
                AddCell(QString(), std::nullopt);
            AddCell(QString(), std::nullopt);
            --FCovering[column];
        }
    }

    void AddCell(const QString& text, std::optional<double> number) {
        FRow.Cells << text;
        FRow.Numbers.push_back(number);
    }

    void EndCell() {
        if (!FCell)
            return;
        FillCovered(false);
        const TOpenCell cell = *FCell;
        FCell.reset();
        const auto first = size_t(FRow.Cells.size());
        AddCell(CellText(), cell.Number);
        for (int i = 1; i < cell.ColumnSpan; ++i)
            AddCell(QString(), std::nullopt);
        if (cell.RowSpan > 1) {
            if (FCovering.size() < first + size_t(cell.ColumnSpan))
                FCovering.resize(first + size_t(cell.ColumnSpan), 0);
            for (int i = 0; i < cell.ColumnSpan; ++i)
                FCovering[first + size_t(i)] = cell.RowSpan - 1;
        }
    }

    // Calc writes each cell's text as it is, an empty cell as a lone <br> and a tab inside a
    // cell of several lines as the character 1 of its text engine; other writers' text flows
    // as HTML does, blanks collapsed.
    QString CellText() {
        QString text = std::move(FText);
        FText.clear();
        if (FWriter == TWriter::wrCalc) {
            if (text == u"\n")
                return {};
            text.replace(QChar(0x0001), u'\t');
            return text;
        }
        // Excel writes an empty cell as a lone no-break space.
        if (text.trimmed().isEmpty())
            return {};
        QString flowed;
        flowed.reserve(text.size());
        bool space = false;
        for (const QChar c : text) {
            if (c == u'\n') {
                flowed += c;
                space = false;
            } else if (c == u' ' || c == u'\t') {
                space = true;
            } else {
                if (space && !flowed.isEmpty() && !flowed.endsWith(u'\n'))
                    flowed += u' ';
                space = false;
                flowed += c;
            }
        }
        return flowed;
    }

    void EndRow(TTextTable& table) {
        EndCell();
        if (!FRowOpen)
            return;
        FillCovered(true);
        FRow.Line = int(table.Rows.size()) + 1;
        table.Rows.push_back(std::move(FRow));
        FRowOpen = false;
    }

    QStringView FHtml;
    TWriter FWriter;
    qsizetype FAt = 0;
    TTextRow FRow;
    bool FRowOpen = false;
    std::optional<TOpenCell> FCell;
    QString FText;
    // For each column, how many more rows a cell above covers.
    std::vector<int> FCovering;
};

} // namespace

std::optional<TTextTable> ReadSpreadsheetHtml(const QByteArray& html) {
    const QString text = Decoded(html);
    const std::optional<TWriter> writer = WriterOf(text);
    if (!writer)
        return std::nullopt;
    return THtmlTableReader(text, *writer).Read();
}
