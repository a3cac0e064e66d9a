#pragma once

#include "render/FontResolver.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A font as it is measured: its face name, pixel size and style.
struct TMeasuredFontKey {
    QString Name;
    int32_t PixelSize = 0;
    uint8_t Style = 0;
    bool operator==(const TMeasuredFontKey&) const = default;
};

// One font's metrics as its font engine gave them at its pixel size.
struct TMeasuredFont {
    // Characters below this are always measured, all at once.
    static constexpr char32_t CommonCodes = 0x500;

    TMeasuredFontKey Key;
    double Ascent = 0;
    double Descent = 0;
    double UnderlinePosition = 0;
    double StrikeOutPosition = 0;
    double LineWidth = 0;
    std::vector<double> Common; // one a character below CommonCodes, when measured
    QHash<char32_t, double> Other;

    std::optional<double> Advance(char32_t code) const;
    void SetAdvance(char32_t code, double advance);
};

// A file whose change may change what fonts measure, as it was: its size (-1 when it was
// missing) and the time it was last changed.
struct TWatchedFile {
    QString Path;
    qint64 Size = -1;
    qint64 ModifiedNs = 0;
    bool operator==(const TWatchedFile&) const = default;
};
TWatchedFile WatchedFile(const QString& path);

// The variables of the environment that choose the fonts, as NAME=VALUE, in a fixed order.
QStringList FontEnvironment();

// Fonts to measure, each with the characters wanted beyond the common ones, which are always
// measured.
struct TFontRequest {
    TMeasuredFontKey Key;
    std::vector<char32_t> Codes;
};
QByteArray FontRequestBytes(const std::vector<TFontRequest>& requests);
std::optional<std::vector<TFontRequest>> FontRequestsFromBytes(const QByteArray& bytes);

// The metrics of the fonts that texts were measured with, kept between runs of the headless
// renderer, which then needs no font engine for the fonts it has met; and what they were
// measured under: the environment and the files whose change would change them (the font
// files, fontconfig's configuration and font folders, the measuring program and its
// libraries). Stale as a whole once any of that differs.
class TFontMetricsCache {
public:
    QStringList Environment;
    std::vector<TWatchedFile> Watched;
    std::vector<TMeasuredFont> Fonts;

    // Whether the environment and every watched file are as they were when measured.
    bool IsCurrent() const;
    const TMeasuredFont* Find(const TMeasuredFontKey& key) const;
    // Takes newer measurements: fonts measured again replace their earlier metrics, and the
    // others stay while nothing they were measured under differs from what the newer were.
    void Merge(TFontMetricsCache newer);

    QByteArray ToBytes() const;
    // Nothing for bytes that are not a whole cache of this format.
    static std::optional<TFontMetricsCache> FromBytes(const QByteArray& bytes);

    // The cache file of the user, $XDG_CACHE_HOME/TarvoCharts/font-metrics; empty when there
    // is no home to keep it in.
    static QString UserFile();
    // The cache in the file when it is current; an empty one otherwise.
    static TFontMetricsCache Load(const QString& path);
    // Replaces the file atomically; false when it could not be written.
    bool Save(const QString& path) const;
};

// Fonts measured from a cache. A font or character the cache lacks measures 0 and is noted,
// so that the renderer can have it measured and record again.
class TCachedFontMetrics : public TFontMetricsSource {
public:
    explicit TCachedFontMetrics(const TFontMetricsCache& cache) : FCache(cache) {}
    std::unique_ptr<TFontMeasures> Measure(const TPictureFont& font, int pixelSize) override;
    // What was missed since the last call, one request a font.
    std::vector<TFontRequest> TakeMisses();

private:
    friend class TCachedFontMeasures;
    void Miss(const TMeasuredFontKey& key, std::optional<char32_t> code);

    const TFontMetricsCache& FCache;
    std::vector<TFontRequest> FMisses;
};
