#include "persistence/TabularText.h"

#include "model/TarvoError.h"
#include "persistence/FileErrors.h"
#include "persistence/IniEncoding.h"
#include "persistence/RegularFile.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <array>
#include <cerrno>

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

bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// Reads delimited text row by row.
class TDelimitedReader {
public:
    TDelimitedReader(QStringView text, QChar separator, TDelimitedSource source)
        : FText(text), FSeparator(separator), FSource(source) {}

    // Reads rows until the text ends or maxRows rows are read (0: no limit).
    TTextTable Read(qsizetype maxRows) {
        TTextTable table;
        table.Separator = FSeparator;
        const qsizetype size = FText.size();
        while (FAt < size && (maxRows == 0 || qsizetype(table.Rows.size()) < maxRows)) {
            TTextRow row;
            row.Line =
                FSource == TDelimitedSource::dsClipboard ? int(table.Rows.size()) + 1 : FLine;
            for (bool rowEnded = false; !rowEnded;) {
                row.Cells << ReadCell(row.UnclosedQuote);
                if (FAt >= size) {
                    rowEnded = true;
                } else if (FText[FAt] == FSeparator) {
                    ++FAt;
                } else {
                    if (FText[FAt] == u'\r' && FAt + 1 < size && FText[FAt + 1] == u'\n')
                        ++FAt;
                    ++FAt;
                    ++FLine;
                    rowEnded = true;
                }
            }
            if (FSource == TDelimitedSource::dsClipboard || row.UnclosedQuote ||
                !IsBlank(row.Cells) || row.Cells.size() > 1)
                table.Rows.push_back(std::move(row));
        }
        return table;
    }

private:
    // One cell, up to the separator or line end that follows it. After a closing quote,
    // whatever stands before that separator belongs to the cell, as spreadsheets read it.
    QString ReadCell(bool& unclosedQuote) {
        QString cell;
        if (FAt < FText.size() && FText[FAt] == u'"')
            ReadQuoted(cell, unclosedQuote);
        while (FAt < FText.size() && FText[FAt] != FSeparator && !IsLineEnd(FText[FAt]))
            cell += FText[FAt++];
        return cell;
    }

    // A quoted cell from the opening quote at FAt up to the quote that is not doubled; nothing
    // is read where the writer's rules make it a cell of its own text.
    void ReadQuoted(QString& cell, bool& unclosedQuote) {
        const qsizetype size = FText.size();
        qsizetype i = FAt + 1;
        int lines = 0;
        bool breaks = false;
        QString quoted;
        for (;;) {
            // No quote after the last one closes a cell.
            if (i > FLastQuote) {
                if (FSource == TDelimitedSource::dsClipboard)
                    return;
                unclosedQuote = true;
                quoted += FText.mid(std::min(i, size));
                i = size;
                break;
            }
            const QChar c = FText[i++];
            if (c == u'"') {
                if (i < size && FText[i] == u'"') {
                    quoted += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            if (c == u'\t' || IsLineEnd(c))
                breaks = true;
            if (c == u'\n' || (c == u'\r' && (i >= size || FText[i] != u'\n')))
                ++lines;
            quoted += c;
        }
        if (FSource == TDelimitedSource::dsClipboard &&
            (!breaks || (i < size && FText[i] != FSeparator && !IsLineEnd(FText[i]))))
            return;
        FAt = i;
        FLine += lines;
        cell = std::move(quoted);
    }

    QStringView FText;
    QChar FSeparator;
    TDelimitedSource FSource;
    qsizetype FAt = 0;
    int FLine = 1;
    qsizetype FLastQuote = FText.lastIndexOf(u'"');
};

} // namespace

TTextTable ParseDelimitedText(const QString& text, QChar separator, TDelimitedSource source) {
    return TDelimitedReader(text, separator, source).Read(0);
}

QChar DetectSeparator(const QString& text) {
    static constexpr std::array<char16_t, 3> Candidates = {u'\t', u';', u','};
    // Rows split alike mark the separator best; a file whose rows end in separators of their
    // own, or lack some cells, is still split by it into two cells at least.
    QChar split;
    for (const char16_t candidate : Candidates) {
        const TTextTable table =
            TDelimitedReader(text, candidate, TDelimitedSource::dsCsvFile).Read(DetectionRows);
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
    const TFileBytes file = ReadRegularFile(path, MaxTextFileSize, TLinkPolicy::lpWriteThrough);
    switch (file.Status) {
    case TFileBytes::TStatus::fsRead:
        break;
    case TFileBytes::TStatus::fsMissing:
        throw ETarvoError(CannotReadMessage(path, ENOENT));
    case TFileBytes::TStatus::fsFolder:
        throw ETarvoError(CannotReadMessage(path, EISDIR));
    case TFileBytes::TStatus::fsNotRegular:
        throw ETarvoError(QCoreApplication::translate(
                              "TabularText", "Файл \"%1\" не прочитан: это не обычный файл, "
                                             "а канал или устройство")
                              .arg(path));
    case TFileBytes::TStatus::fsTooLarge:
        throw ETarvoError(QCoreApplication::translate(
                              "TabularText", "Файл \"%1\" слишком велик: допустимо не более %2 МБ")
                              .arg(path)
                              .arg(MaxTextFileSize / (1024 * 1024)));
    case TFileBytes::TStatus::fsUnreadable:
        throw ETarvoError(CannotReadMessage(path, file.Error));
    }
    const QByteArray& bytes = file.Bytes;
    if (const auto encoding = QStringConverter::encodingForData(bytes);
        encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    return DecodeIniText(bytes);
}
