/*
 * One process-wide pair of separators is kept, built from the system locale at first use and
 * replaceable afterwards.
 */
#include "model/FormatSettings.h"

#include <QLocale>

namespace {
TFormatSettings& Settings() {
    static TFormatSettings settings = TFormatSettings::FromLocale(QLocale::system());
    return settings;
}
} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
    TFormatSettings s;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // QLocale gives strings but one character is kept: the first, or a point and a space when the
    // string is empty.
    s.DecimalSeparator = decimal.isEmpty() ? QLatin1Char('.') : decimal.front();
    s.ThousandSeparator = group.isEmpty() ? QLatin1Char(' ') : group.front();
    return s;
}

const TFormatSettings& CurrentFormatSettings() { return Settings(); }

void SetCurrentFormatSettings(const TFormatSettings& settings) { Settings() = settings; }
