#pragma once

#include <QString>

// Reads a number typed into the category grid, forgiving about separators and stray
// characters: "1 234,5" and "1234.5" both read as 1234.5. Text that still does not convert
// gives `fallback`; a value beyond the range of a double raises ETarvoError.
double ParseNumber(const QString& text, double fallback);

// Reduces a typed number to digits, one "." (a "," counts as one) and a leading "-":
// every other character goes, leading points go, later points and misplaced minus signs go.
QString CleanNumberText(const QString& text);
