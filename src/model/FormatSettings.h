#pragma once

#include <QChar>

class QLocale;

// The decimal and thousands separators numbers are written and read with.
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');

    static TFormatSettings FromLocale(const QLocale& locale);
};

// The separators in force: the user's locale unless replaced.
const TFormatSettings& CurrentFormatSettings();
void SetCurrentFormatSettings(const TFormatSettings& settings);

// Replaces the separators in force for its lifetime.
class TScopedFormatSettings {
public:
    explicit TScopedFormatSettings(const TFormatSettings& settings)
        : FSaved(CurrentFormatSettings()) {
        SetCurrentFormatSettings(settings);
    }
    ~TScopedFormatSettings() { SetCurrentFormatSettings(FSaved); }
    TScopedFormatSettings(const TScopedFormatSettings&) = delete;
    TScopedFormatSettings& operator=(const TScopedFormatSettings&) = delete;

private:
    TFormatSettings FSaved;
};
