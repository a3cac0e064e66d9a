#pragma once

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

// A PDF file being written: its objects, numbered as they are reserved and written in any
// order, their places in the file, and at the end its cross-reference table and trailer.
class TPdfFile {
public:
    TPdfFile();

    // A number for an object written later.
    int Reserve();
    // Writes the object of the number with the dictionary or value given.
    void Object(int number, std::string_view body);
    // Writes a stream object: its dictionary entries besides its length and filter, and its
    // bytes, deflated when they are many.
    void Stream(int number, std::string_view entries, std::string_view data);
    // The whole file, the catalog and the document information given.
    QByteArray Finish(int catalog, int info);

private:
    void Begin(int number);

    QByteArray FOut;
    std::vector<qsizetype> FOffsets{0};
};

// Room enough for any number WritePdfNumber writes.
constexpr int PdfNumberRoom = 384;
// Writes the number as PDF has it, fixed-point with at most the decimals given and without the
// zeros that end them (PDF's numbers have no exponent), from out on; returns its end.
char* WritePdfNumber(char* out, double value, int decimals);
// The same as a string.
std::string PdfNumber(double value, int decimals);

// A text string of a PDF: UTF-16 with a byte-order mark, written in hexadecimal.
QByteArray PdfTextString(const QString& text);
