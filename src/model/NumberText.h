#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The general number text: the value correctly rounded to 15 significant digits, no trailing
// zeros, no thousands separator, fixed notation for magnitudes from 0.0001 up to 15 integer
// digits and exponent form ("9E-5", "1E15", "-2.5E20") otherwise. A value that rounds beyond
// the largest double is rounded toward zero instead, so every text written reads back.
// NaN and infinities are written as "NAN", "INF" and "-INF", which the reader rejects.
QString FloatToText(double value, QChar decimalSeparator);
QString FloatToText(double value);

// Reads blanks (spaces, tabs), an optional sign, digits with at most one decimal separator
// ("5." and ".5" included, "." alone not), an optional exponent ("E" or "e", an optional sign,
// digits) and blanks. Anything else is not a number, and so is a value too large for a double;
// a value too small for one reads as zero.
std::optional<double> TextToFloat(QStringView text, QChar decimalSeparator);
std::optional<double> TextToFloat(QStringView text);
