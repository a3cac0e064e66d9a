#pragma once

#include "model/FormatSettings.h"

#include <QString>

// Formats a value by a number picture such as "#,##0.##" or "+0.#%;-0.#%".
//
// Up to three sections separated by ";": positive (and zero without a third), negative, zero; an
// empty or missing one falls back to the first. In a section "0" is a digit place always written,
// "#" one written only when significant, the first "." the decimal point (written only when a
// fraction digit follows), "," before the point groups the integer digits by thousands, "E+",
// "E-", "e+", "e-" followed by digit places give exponent form, and text in single or double
// quotes and every other character is copied.
//
// The value is rounded half away from zero, on its shortest exact decimal form, to the section's
// decimal places (in exponent form, to its integer places plus decimal places). A value that
// rounds to zero is formatted as zero, without a minus. A negative value formatted by the first
// section gets a leading minus; the negative section writes only its own. A section without digit
// places writes its text only. An empty section in effect writes the general number text;
// NaN is written as "NAN" and infinities as "INF" and "-INF".
QString FormatFloat(const QString& picture, double value, const TFormatSettings& settings);
QString FormatFloat(const QString& picture, double value);
