#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// What a text typed into a value cell, or shown in a spreadsheet's cell, says as a number.
struct TNumberEntry {
    enum class TResult : uint8_t { nrNumber, nrNotANumber, nrOutOfRange };
    TResult Result = TResult::nrNotANumber;
    double Value = 0;
    // Written with a percent sign, which the value leaves out: "12%" is 12.
    bool Percent = false;

    bool IsNumber() const { return Result == TResult::nrNumber; }
};

// Reads a number in the forms people type and spreadsheets show: blanks around it; digits
// grouped in threes by groupSeparator or by a space-like separator (space, no-break, narrow
// no-break and thin spaces, an apostrophe); one decimalSeparator with the fraction; an exponent
// ("1,5E+03"); a leading sign or accounting parentheses ("(300)" is -300); one percent or
// currency sign in front or behind ("12%", "$1,234.50", "1 234,00 ₽"), which the value leaves
// out. Any other text is no number. A value beyond the range of a double is out of range; one
// too small for it reads as zero.
TNumberEntry ReadNumberEntry(QStringView text, QChar decimalSeparator, QChar groupSeparator);

// A number typed into a value cell: by the locale's separators, or with the other of "," and
// "." as the decimal separator where the locale does not group with it ("1.5" where the locale
// writes "1 234,5"). A blank text is 0.
TNumberEntry ReadTypedNumber(QStringView text);

// Why a typed text gives no value, as the status bar says it.
QString NumberEntryProblem(const QString& text, TNumberEntry::TResult result);
