/*
 * Keeps font measurements in a file and answers layout's questions from them. Load gives a cache
 * whose bytes parsed whole and whose environment and watched files still match, and
 * TCachedFontMetrics looks fonts up in it. What a lookup lacks gathers in a list of requests,
 * which TakeMisses hands over and FontRequestBytes can turn into bytes. Measurements made later
 * come back through Merge, and Save writes the result. The measures handed out point into the
 * cache, so it must outlive them and its Fonts must not change meanwhile.
 */
#include "render/FontMetricsCache.h"

#include "persistence/AtomicFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <sys/stat.h>

namespace {
constexpr quint32 Magic = 0x5446'4d43; // "TFMC"
// FromBytes accepts this exact number and nothing else, so raise it whenever ToBytes writes
// different fields or another order; an older file then counts as no cache.
constexpr quint32 Version = 3;
constexpr quint32 RequestMagic = 0x5446'4d52; // "TFMR"
// Far beyond what any chart needs; a longer count is a damaged file.
constexpr quint32 MaxItems = 1'000'000;
// Load checks this before it reads, so an oversized file is never brought into memory.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// Writers and readers must both call this before the first value, or strings and doubles would be
// encoded one way and decoded another.
void SetUp(QDataStream& stream) {
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void Write(QDataStream& out, const TMeasuredFontKey& key) {
    out << key.Name << qint32(key.PixelSize) << quint8(key.Style);
}

// The stream keeps its first error, so the result also covers whatever was read before the key.
bool Read(QDataStream& in, TMeasuredFontKey& key) {
    qint32 pixelSize = 0;
    quint8 style = 0;
    in >> key.Name >> pixelSize >> style;
    key.PixelSize = pixelSize;
    key.Style = style;
    return in.status() == QDataStream::Ok;
}

// A count that the stream can still hold, or nothing.
std::optional<quint32> ReadCount(QDataStream& in) {
    quint32 count = 0;
    in >> count;
    // A failed read leaves the count at 0, which would pass for an empty list if the status were
    // not looked at.
    if (in.status() != QDataStream::Ok || count > MaxItems)
        return std::nullopt;
    return count;
}
} // namespace

// A code below CommonCodes is answered from Common alone, so a font without that table gives
// nothing for it even if Other held the code.
std::optional<double> TMeasuredFont::Advance(char32_t code) const {
    if (code < CommonCodes)
        return size_t(code) < Common.size() ? std::optional(Common[code]) : std::nullopt;
    const auto found = Other.constFind(code);
    return found == Other.constEnd() ? std::nullopt : std::optional(*found);
}

void TMeasuredFont::SetAdvance(char32_t code, double advance) {
    if (code >= CommonCodes) {
        Other.insert(code, advance);
        return;
    }
    // The first common advance creates the whole table with zeros. From then on Advance gives 0,
    // not nothing, for common codes still unset, so a caller that sets one must set them all.
    if (Common.size() != CommonCodes)
        Common.assign(CommonCodes, 0);
    Common[code] = advance;
}

// A missing file has size -1, which no existing file has, so appearing and vanishing both count as
// changes. The time is in nanoseconds: 2 s and 5 ns become 2,000,000,005.
TWatchedFile WatchedFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {path, -1, 0};
    return {path, qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// An unset variable gives the same entry as an empty one, such as "HOME=". IsCurrent and Merge
// compare the lists item by item, so the order matters.
QStringList FontEnvironment() {
    QStringList result;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "QT_QPA_FONTDIR"})
        result << QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name);
    return result;
}

QByteArray FontRequestBytes(const std::vector<TFontRequest>& requests) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    SetUp(out);
    out << RequestMagic << quint32(requests.size());
    for (const TFontRequest& request : requests) {
        Write(out, request.Key);
        out << quint32(request.Codes.size());
        for (char32_t code : request.Codes)
            out << quint32(code);
    }
    return bytes;
}

std::optional<std::vector<TFontRequest>> FontRequestsFromBytes(const QByteArray& bytes) {
    QDataStream in(bytes);
    SetUp(in);
    quint32 magic = 0;
    in >> magic;
    const auto count = ReadCount(in);
    if (magic != RequestMagic || !count)
        return std::nullopt;
    std::vector<TFontRequest> requests;
    for (quint32 i = 0; i < *count; ++i) {
        TFontRequest request;
        const auto codes = Read(in, request.Key) ? ReadCount(in) : std::nullopt;
        if (!codes)
            return std::nullopt;
        // Stopping at the first stream error keeps a short input with a large count from filling
        // the list with zeros; the checks that follow then reject the whole input.
        for (quint32 k = 0; k < *codes && in.status() == QDataStream::Ok; ++k) {
            quint32 code = 0;
            in >> code;
            request.Codes.push_back(code);
        }
        requests.push_back(std::move(request));
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return requests;
}

// The environment is compared first because it needs no file access, while each watched file costs
// a stat call. A default-constructed cache is not current, as its environment list is empty.
bool TFontMetricsCache::IsCurrent() const {
    if (Environment != FontEnvironment())
        return false;
    return std::all_of(Watched.begin(), Watched.end(),
                       [](const TWatchedFile& file) { return WatchedFile(file.Path) == file; });
}

// The pointer leads into Fonts and is lost once that vector grows or is replaced.
const TMeasuredFont* TFontMetricsCache::Find(const TMeasuredFontKey& key) const {
    const auto found = std::find_if(Fonts.begin(), Fonts.end(),
                                    [&key](const TMeasuredFont& font) { return font.Key == key; });
    return found == Fonts.end() ? nullptr : &*found;
}

void TFontMetricsCache::Merge(TFontMetricsCache newer) {
    // The earlier fonts stay while nothing they were measured under has changed since.
    const auto changed = [&newer](const TWatchedFile& file) {
        return std::any_of(
            newer.Watched.begin(), newer.Watched.end(),
            [&file](const TWatchedFile& now) { return now.Path == file.Path && !(now == file); });
    };
    // One shared file that differs, or another environment, drops all the earlier fonts. Otherwise
    // fonts A and B merged with newer B and C give the newer B and C, then the earlier A.
    if (newer.Environment == Environment && std::none_of(Watched.begin(), Watched.end(), changed)) {
        // Files that only the earlier fonts depended on must come along, or IsCurrent would no
        // longer notice when they change.
        for (TWatchedFile& file : Watched)
            if (std::none_of(newer.Watched.begin(), newer.Watched.end(),
                             [&file](const TWatchedFile& now) { return now.Path == file.Path; }))
                newer.Watched.push_back(std::move(file));
        for (TMeasuredFont& font : Fonts)
            if (!newer.Find(font.Key))
                newer.Fonts.push_back(std::move(font));
    }
    *this = std::move(newer);
}

QByteArray TFontMetricsCache::ToBytes() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    SetUp(out);
    out << Magic << Version << Environment << quint32(Watched.size());
    for (const TWatchedFile& file : Watched)
        out << file.Path << file.Size << file.ModifiedNs;
    out << quint32(Fonts.size());
    for (const TMeasuredFont& font : Fonts) {
        Write(out, font.Key);
        // The common advances as one block: a cache is read at every start of the renderer.
        QByteArray common(qsizetype(font.Common.size() * sizeof(double)), Qt::Uninitialized);
        // The block bypasses the stream's number encoding, so its byte order is fixed here, and
        // FromBytes must decode it the same way. A full table takes 1280 × 8 = 10,240 bytes.
        for (size_t i = 0; i < font.Common.size(); ++i)
            qToLittleEndian(font.Common[i], common.data() + i * sizeof(double));
        out << font.Ascent << font.Descent << font.UnderlinePosition << font.StrikeOutPosition
            << font.LineWidth << common << quint32(font.Other.size());
        for (auto it = font.Other.cbegin(); it != font.Other.cend(); ++it)
            out << quint32(it.key()) << it.value();
    }
    return bytes;
}

// Fields are read in the order ToBytes writes them, and a failure at any point discards everything
// read so far.
std::optional<TFontMetricsCache> TFontMetricsCache::FromBytes(const QByteArray& bytes) {
    QDataStream in(bytes);
    SetUp(in);
    quint32 magic = 0;
    quint32 version = 0;
    TFontMetricsCache cache;
    in >> magic >> version >> cache.Environment;
    if (magic != Magic || version != Version)
        return std::nullopt;
    const auto watched = ReadCount(in);
    if (!watched)
        return std::nullopt;
    for (quint32 i = 0; i < *watched && in.status() == QDataStream::Ok; ++i) {
        TWatchedFile file;
        in >> file.Path >> file.Size >> file.ModifiedNs;
        cache.Watched.push_back(std::move(file));
    }
    const auto fonts = ReadCount(in);
    if (!fonts)
        return std::nullopt;
    for (quint32 i = 0; i < *fonts; ++i) {
        TMeasuredFont font;
        if (!Read(in, font.Key))
            return std::nullopt;
        QByteArray common;
        in >> font.Ascent >> font.Descent >> font.UnderlinePosition >> font.StrikeOutPosition >>
            font.LineWidth >> common;
        // Either no table or a full one is accepted. A partial table would make Advance report
        // some common characters as missing, and Miss does not ask for those by code.
        if (!common.isEmpty() &&
            common.size() != qsizetype(TMeasuredFont::CommonCodes * sizeof(double)))
            return std::nullopt;
        font.Common.resize(size_t(common.size()) / sizeof(double));
        for (size_t k = 0; k < font.Common.size(); ++k)
            font.Common[k] = qFromLittleEndian<double>(common.constData() + k * sizeof(double));
        const auto others = ReadCount(in);
        if (!others)
            return std::nullopt;
        for (quint32 k = 0; k < *others && in.status() == QDataStream::Ok; ++k) {
            quint32 code = 0;
            double advance = 0;
            in >> code >> advance;
            // Advance never looks in Other for a lower code, so such an entry would be dead
            // weight.
            if (code >= TMeasuredFont::CommonCodes)
                font.Other.insert(code, advance);
        }
        cache.Fonts.push_back(std::move(font));
    }
    // Bytes left over mean the data does not have this layout, even if every field could be read.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return cache;
}

QString TFontMetricsCache::UserFile() {
    QString home = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is treated as unset. With HOME=/home/u the result is then
    // /home/u/.cache/TarvoCharts/font-metrics.
    if (home.isEmpty() || QDir::isRelativePath(home)) {
        const QString userHome = qEnvironmentVariable("HOME");
        if (userHome.isEmpty() || QDir::isRelativePath(userHome))
            return {};
        home = userHome + QStringLiteral("/.cache");
    }
    return home + QStringLiteral("/TarvoCharts/font-metrics");
}

// A missing, oversized, damaged or stale file looks the same to the caller: the cache is empty and
// every lookup in it misses.
TFontMetricsCache TFontMetricsCache::Load(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return {};
    std::optional<TFontMetricsCache> cache = FromBytes(file.read(MaxFileSize));
    return cache && cache->IsCurrent() ? std::move(*cache) : TFontMetricsCache();
}

// The folder is created first, since it may not exist yet. The empty path that UserFile gives
// without a home yields false before anything is touched.
bool TFontMetricsCache::Save(const QString& path) const {
    return !path.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath()) &&
           ReplaceFileAtomically(path, ToBytes());
}

// Answers for one font, borrowing both the owner and the cached entry. A null FFont means that the
// cache lacks the font, so every question becomes a miss.
class TCachedFontMeasures : public TFontMeasures {
public:
    TCachedFontMeasures(TCachedFontMetrics& owner, TMeasuredFontKey key, const TMeasuredFont* font)
        : FOwner(owner), FKey(std::move(key)), FFont(font) {}
    double Ascent() override { return FFont ? FFont->Ascent : Missed({}); }
    double Descent() override { return FFont ? FFont->Descent : Missed({}); }
    double UnderlinePosition() override { return FFont ? FFont->UnderlinePosition : Missed({}); }
    double StrikeOutPosition() override { return FFont ? FFont->StrikeOutPosition : Missed({}); }
    double LineWidth() override { return FFont ? FFont->LineWidth : Missed({}); }
    double Advance(char32_t code) override {
        const std::optional<double> advance = FFont ? FFont->Advance(code) : std::nullopt;
        return advance ? *advance : Missed(code);
    }

private:
    // Giving 0 instead of failing lets the recording run on and gather further misses in the same
    // pass.
    double Missed(std::optional<char32_t> code) {
        FOwner.Miss(FKey, code);
        return 0;
    }

    TCachedFontMetrics& FOwner;
    TMeasuredFontKey FKey;
    const TMeasuredFont* FFont;
};

std::unique_ptr<TFontMeasures> TCachedFontMetrics::Measure(const TPictureFont& font,
                                                           int pixelSize) {
    TMeasuredFontKey key{font.Name, pixelSize, font.Style};
    // The lookup has to come before the key is moved into the new object.
    const TMeasuredFont* measured = FCache.Find(key);
    return std::make_unique<TCachedFontMeasures>(*this, std::move(key), measured);
}

// Keeps one request a font and each code once. In an unknown font, U+4E00 asked for twice and then
// "A" leave one request whose Codes hold just U+4E00.
void TCachedFontMetrics::Miss(const TMeasuredFontKey& key, std::optional<char32_t> code) {
    auto request = std::find_if(FMisses.begin(), FMisses.end(),
                                [&key](const TFontRequest& r) { return r.Key == key; });
    if (request == FMisses.end())
        request = FMisses.insert(FMisses.end(), TFontRequest{key, {}});
    // Characters below U+0500 come with every measured font.
    if (code && *code >= TMeasuredFont::CommonCodes &&
        std::find(request->Codes.begin(), request->Codes.end(), *code) == request->Codes.end())
        request->Codes.push_back(*code);
}

// The list is left empty, so the next call returns only what was missed after this one.
std::vector<TFontRequest> TCachedFontMetrics::TakeMisses() { return std::exchange(FMisses, {}); }
