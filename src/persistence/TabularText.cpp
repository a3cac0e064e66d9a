#include "persistence/TabularText.h"

#include "model/TarvoError.h"
#include "persistence/IniEncoding.h"

#include <QFile>
#include <QStringDecoder>

#include <array>

namespace {

// Rows enough to tell the separator by; the rest of a large file need not be read twice.
constexpr qsizetype DetectionRows = 50;
// A table file is read whole; larger ones are no table of categories anyone types.
constexpr qint64 MaxTextFileSize = 64 * 1024 * 1024;

bool IsBlank(const QStringList& cells) {
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

// Reads rows until the text ends or maxRows rows are read (0: no limit).
TTextTable Parse(QStringView text, QChar separator, qsizetype maxRows) {
    TTextTable table;
    table.Separator = separator;
    const qsizetype size = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < size && (maxRows == 0 || qsizetype(table.Rows.size()) < maxRows)) {
        TTextRow row;
        row.Line = line;
        QString cell;
        bool rowEnded = false;
        while (!rowEnded) {
            if (i < size && text[i] == u'"') {
                // A quoted cell: up to the quote that is not doubled, then whatever stands
                // before the next separator, as spreadsheets read it.
                ++i;
                for (;;) {
                    if (i >= size) {
                        row.UnclosedQuote = true;
                        break;
                    }
                    const QChar c = text[i++];
                    if (c == u'"') {
                        if (i < size && text[i] == u'"') {
                            cell += u'"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == u'\n' || (c == u'\r' && (i >= size || text[i] != u'\n')))
                        ++line;
                    cell += c;
                }
            }
            while (i < size && text[i] != separator && text[i] != u'\n' && text[i] != u'\r')
                cell += text[i++];
            row.Cells << cell;
            cell.clear();
            if (i >= size) {
                rowEnded = true;
            } else if (text[i] == separator) {
                ++i;
            } else {
                if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                    ++i;
                ++i;
                ++line;
                rowEnded = true;
            }
        }
        if (row.UnclosedQuote || !IsBlank(row.Cells) || row.Cells.size() > 1)
            table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

TTextTable ParseDelimitedText(const QString& text, QChar separator) {
    return Parse(text, separator, 0);
}

QChar DetectSeparator(const QString& text) {
    static constexpr std::array<char16_t, 3> Candidates = {u'\t', u';', u','};
    // Rows split alike mark the separator best; a file whose rows end in separators of their
    // own, or lack some cells, is still split by it into two cells at least.
    QChar split;
    for (const char16_t candidate : Candidates) {
        const TTextTable table = Parse(text, candidate, DetectionRows);
        qsizetype cells = -1;
        bool alike = true;
        bool allSplit = true;
        for (const TTextRow& row : table.Rows) {
            // A quote cut off by the end of the sample says nothing about the columns.
            if (row.UnclosedQuote)
                continue;
            if (cells < 0)
                cells = row.Cells.size();
            alike = alike && row.Cells.size() == cells;
            allSplit = allSplit && row.Cells.size() >= 2;
        }
        if (cells < 2 || !allSplit)
            continue;
        if (alike)
            return candidate;
        if (split.isNull())
            split = candidate;
    }
    return split.isNull() ? QChar(u'\t') : split;
}

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ETarvoError(
            QStringLiteral("Не удается открыть файл \"%1\": %2").arg(path, file.errorString()));
    if (file.size() > MaxTextFileSize)
        throw ETarvoError(
            QStringLiteral("Файл \"%1\" слишком велик: %2 байт, допустимо не более %3")
                .arg(path)
                .arg(file.size())
                .arg(MaxTextFileSize));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ETarvoError(
            QStringLiteral("Не удается прочитать файл \"%1\": %2").arg(path, file.errorString()));
    if (const auto encoding = QStringConverter::encodingForData(bytes);
        encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    return DecodeIniText(bytes);
}
