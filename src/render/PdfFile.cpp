/*
 * Assembles a PDF in one growing byte buffer and notes, by object number, the byte at which each
 * object starts. A caller reserves numbers first, so that objects can refer to one another before
 * they are written, then writes them through Object or Stream. Finish turns the noted places into
 * the cross-reference table and hands the buffer over. The helpers at the end write numbers and
 * texts in PDF's syntax.
 */
#include "render/PdfFile.h"

#include "render/ZlibPieces.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// Shorter streams are kept as they are: zlib spends a tenth of a millisecond on even a few
// kilobytes (building its codes), more than the whole page of a small chart takes to write,
// to save a few kilobytes of the file.
constexpr qsizetype DeflatedFrom = 32 * 1024;
} // namespace

TPdfFile::TPdfFile() {
    // The comment of bytes above 127 tells file transfers that the file is binary.
    FOut.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Entry 0 of the offsets stands for the head of PDF's free list, so the first number given out is
// 1 and 0 can mean "no object". The -1 stays until Begin notes the place, so a reserved number has
// to be written before Finish.
int TPdfFile::Reserve() {
    FOffsets.push_back(-1);
    return int(FOffsets.size()) - 1;
}

void TPdfFile::Begin(int number) {
    FOffsets[size_t(number)] = FOut.size();
    FOut.append(QByteArray::number(number));
    FOut.append(" 0 obj\n");
}

void TPdfFile::Object(int number, std::string_view body) {
    Begin(number);
    FOut.append(body.data(), qsizetype(body.size()));
    FOut.append("\nendobj\n");
}

void TPdfFile::Stream(int number, std::string_view entries, std::string_view data) {
    const bool deflated = qsizetype(data.size()) >= DeflatedFrom;
    const QByteArray bytes = deflated ? ZlibSideBySide(data.data(), data.size())
                                      : QByteArray(data.data(), qsizetype(data.size()));
    // The bytes are ready before the dictionary is written, as Length counts them after any
    // deflating.
    Begin(number);
    FOut.append("<<");
    FOut.append(entries.data(), qsizetype(entries.size()));
    FOut.append(" /Length ");
    FOut.append(QByteArray::number(bytes.size()));
    if (deflated)
        FOut.append(" /Filter /FlateDecode");
    FOut.append(">>\nstream\n");
    FOut.append(bytes);
    FOut.append("\nendstream\nendobj\n");
}

// Moves the buffer out, so this is the last call on the object.
QByteArray TPdfFile::Finish(int catalog, int info) {
    const qsizetype xref = FOut.size();
    FOut.append("xref\n0 ");
    FOut.append(QByteArray::number(qsizetype(FOffsets.size())));
    FOut.append("\n0000000000 65535 f \n");
    char entry[32];
    for (size_t i = 1; i < FOffsets.size(); ++i) {
        // An entry is exactly 20 bytes with its line end, as readers find one by multiplying its
        // number.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                      static_cast<long long>(FOffsets[i]));
        FOut.append(entry);
    }
    FOut.append("trailer\n<< /Size ");
    FOut.append(QByteArray::number(qsizetype(FOffsets.size())));
    FOut.append(" /Root ");
    FOut.append(QByteArray::number(catalog));
    FOut.append(" 0 R /Info ");
    FOut.append(QByteArray::number(info));
    FOut.append(" 0 R >>\nstartxref\n");
    FOut.append(QByteArray::number(xref));
    FOut.append("\n%%EOF\n");
    return std::move(FOut);
}

char* WritePdfNumber(char* out, double value, int decimals) {
    char* const end = out + PdfNumberRoom;
    if (!std::isfinite(value))
        value = 0;
    // The limit keeps the cast within int64_t; -0.0 comes out as "0" here.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_chars(out, end, int64_t(value)).ptr;
    char* last = std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
    // Only zeros behind a point may go: with 0 decimals "120" has to stay "120".
    if (std::find(out, last, '.') != last) {
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
    }
    // With 2 decimals -0.001 is first "-0.00", then "-0", and ends as "0".
    if (last - out == 2 && out[0] == '-' && out[1] == '0') {
        out[0] = '0';
        return out + 1;
    }
    return last;
}

std::string PdfNumber(double value, int decimals) {
    char text[PdfNumberRoom];
    return std::string(text, WritePdfNumber(text, value, decimals));
}

QByteArray PdfTextString(const QString& text) {
    QByteArray result("<FEFF");
    // The added bit keeps the leading zeros: 0x41 becomes "10041", then "0041".
    for (QChar unit : text)
        result.append(QByteArray::number(unit.unicode() | 0x10000, 16).mid(1).toUpper());
    result.append('>');
    return result;
}
