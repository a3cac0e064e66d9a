#pragma once

#include "model/FormatSettings.h"
#include "model/TarvoChart.h"
#include "render/Picture.h"
#include "render/PictureDump.h"
#include "render/Render.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace render_test {

// The separators of a locale that groups thousands with a space and writes a decimal comma.
inline TFormatSettings SpaceAndComma() {
    TFormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    settings.ThousandSeparator = QLatin1Char(' ');
    return settings;
}

// Every record of one kind, in drawing order.
template <typename T> std::vector<T> RecordsOf(const TPicture& picture) {
    std::vector<T> result;
    for (const TPictureRecord& record : picture.Records())
        if (const T* r = std::get_if<T>(&record))
            result.push_back(*r);
    return result;
}

inline std::vector<TTextRecord> TextsOf(const TPicture& picture, const QString& text) {
    std::vector<TTextRecord> result;
    for (const TTextRecord& r : RecordsOf<TTextRecord>(picture))
        if (r.Text == text)
            result.push_back(r);
    return result;
}

inline QStringList DumpLines(const TPicture& picture) {
    return DumpPicture(picture).split(u'\n', Qt::SkipEmptyParts);
}

// Whether the dump holds the line, for readable failure messages.
inline ::testing::AssertionResult HasLine(const TPicture& picture, const QString& line) {
    const QStringList lines = DumpLines(picture);
    if (lines.contains(line))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing \"" << line.toStdString() << "\" in\n"
                                         << lines.join(u'\n').toStdString();
}

inline qsizetype IndexOfLine(const TPicture& picture, const QString& line) {
    return DumpLines(picture).indexOf(line);
}

// A picture of the given size holding the records.
inline TPicture Picture(std::vector<TPictureRecord> records, int32_t width = 800,
                        int32_t height = 400) {
    TPicture picture;
    picture.Clear(width, height);
    for (auto& record : records)
        picture.Add(std::move(record));
    return picture;
}

inline double Width(const TTextRecord& r) {
    double sum = 0;
    for (float advance : r.Advances)
        sum += advance;
    return sum;
}

// The share of pixels, in percent, where a channel differs by more than a tenth of its range
// (ImageMagick's "compare -metric AE -fuzz 10%").
inline double DifferingPercent(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 100;
    constexpr int Fuzz = 255 / 10;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(qRed(p[x]) - qRed(q[x])) > Fuzz ||
                         std::abs(qGreen(p[x]) - qGreen(q[x])) > Fuzz ||
                         std::abs(qBlue(p[x]) - qBlue(q[x])) > Fuzz;
    }
    return 100.0 * double(differing) / (double(a.width()) * a.height());
}

// A chart with the contents of a new one.
struct TNewChart {
    TNewChart() { Chart.Reset(); }
    const TPicture& Render(bool framed = true) {
        ::Render(Chart, Picture, framed);
        return Picture;
    }
    TTarvoChart Chart;
    TPicture Picture;
};

} // namespace render_test
