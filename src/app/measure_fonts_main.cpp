// tarvocharts-measure-fonts: a helper of the headless renderer. Reads the fonts to measure
// from standard input and writes their metrics, measured by Qt's font engines exactly as a
// chart's texts are, to standard output, with the files and environment they depend on; the
// renderer keeps them in its font metrics cache.

#include "render/FontMetricsCache.h"
#include "render/QtFonts.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <link.h>

namespace {
// Copies each path before FcStrListDone frees the list, which owns the strings; a null list gives
// an empty result.
QStringList FontconfigList(FcStrList* list) {
    QStringList paths;
    if (!list)
        return paths;
    while (FcChar8* path = FcStrListNext(list))
        paths << QString::fromUtf8(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
    return paths;
}

// The file fontconfig gives for the face Qt chose for the font.
QString FontFile(const QFont& font) {
    // QFontInfo describes the font Qt really matched, which may differ from the one asked for; the
    // pattern is built from that.
    const QFontInfo info(font);
    FcPattern* pattern = FcPatternCreate();
    // Fontconfig copies the string, so the temporary UTF-8 bytes need to live no longer than this
    // call.
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(info.family().toUtf8().constData()));
    if (!info.styleName().isEmpty())
        FcPatternAddString(pattern, FC_STYLE,
                           reinterpret_cast<const FcChar8*>(info.styleName().toUtf8().constData()));
    // Weight and slant are cut down to two values each; a finer face, such as a light one, is told
    // apart by the style name added above.
    FcPatternAddInteger(pattern, FC_WEIGHT, info.bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, info.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to be applied to the pattern before FcFontMatch, which expects a
    // completed one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString path;
    FcChar8* file = nullptr;
    // The file name belongs to the match, so it is copied into path before the match is destroyed.
    // Without a match the path stays empty, and main drops it.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = QString::fromUtf8(reinterpret_cast<const char*>(file));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// The libraries that shape and measure texts, as loaded.
QStringList MeasuringLibraries() {
    QStringList paths;
    // The callback is a plain C function pointer and can capture nothing, so the list travels
    // through the data argument.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // Names are compared by substring, so a folder and a version suffix do not matter:
            // "/usr/lib/libfreetype.so.6" matches "libfreetype". The main program is usually
            // listed with an empty name and matches nothing.
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            for (const char* name : {"libQt6Gui", "libfreetype", "libfontconfig", "libharfbuzz"})
                if (path.contains(QLatin1String(name)))
                    static_cast<QStringList*>(data)->append(path);
            // Zero lets the iteration go on to the next library; any other value would stop it.
            return 0;
        },
        &paths);
    return paths;
}

// Qt's notes (a missing runtime folder and the like) would reach the renderer's error output.
void CriticalMessagesOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tarvocharts-measure-fonts: %s\n", message.toLocal8Bit().constData());
}

TMeasuredFont Measured(const TFontRequest& request) {
    TQtFontMetrics qt;
    const TPictureFont font{request.Key.Name, request.Key.PixelSize, request.Key.Style, 1, 0};
    const std::unique_ptr<TFontMeasures> measures = qt.Measure(font, request.Key.PixelSize);
    // The values are matched to the fields by position, so their order here must follow the
    // declaration of TMeasuredFont.
    TMeasuredFont measured{request.Key,
                           measures->Ascent(),
                           measures->Descent(),
                           measures->UnderlinePosition(),
                           measures->StrikeOutPosition(),
                           measures->LineWidth(),
                           {},
                           {}};
    for (char32_t code = 0; code < TMeasuredFont::CommonCodes; ++code)
        measured.SetAdvance(code, measures->Advance(code));
    // A requested code below CommonCodes is measured a second time and set to the same advance,
    // which does no harm.
    for (char32_t code : request.Codes)
        measured.SetAdvance(code, measures->Advance(code));
    return measured;
}
} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application is built, so that notes from its start are filtered too.
    qInstallMessageHandler(CriticalMessagesOnly);
    QGuiApplication app(argc, argv);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    // Reads until the renderer closes its end of the pipe. Status 2 means the request could not be
    // parsed, 1 that reading or writing failed; the renderer treats both as a failed measuring.
    const auto requests = FontRequestsFromBytes(input.readAll());
    if (!requests)
        return 2;

    TFontMetricsCache cache;
    cache.Environment = FontEnvironment();
    QStringList watched;
    for (const TFontRequest& request : *requests) {
        cache.Fonts.push_back(Measured(request));
        const TPictureFont font{request.Key.Name, request.Key.PixelSize, request.Key.Style, 1, 0};
        watched << FontFile(ToQFont(font, request.Key.PixelSize));
    }
    FcConfig* config = FcConfigGetCurrent();
    watched << FontconfigList(FcConfigGetConfigFiles(config))
            << FontconfigList(FcConfigGetConfigDirs(config))
            << FontconfigList(FcConfigGetFontDirs(config)) << MeasuringLibraries()
            << QCoreApplication::applicationFilePath();
    watched.removeAll(QString());
    // Several requests can lead to one file: a face asked for in sizes 12 and 20 may add its path
    // twice, and it is recorded once.
    watched.removeDuplicates();
    for (const QString& path : watched)
        cache.Watched.push_back(WatchedFile(path));

    const QByteArray bytes = cache.ToBytes();
    // Output may still sit in the stdio buffer after fwrite, so the flush is checked as well
    // before success is reported.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
                       size_t(bytes.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
