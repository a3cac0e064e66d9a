/*
 * Renders charts on QCoreApplication alone, with text sizes taken from a font metrics cache that
 * is kept in a file. The constructor loads the cache and installs metrics built on it. Rendering
 * then goes in rounds: draw, collect the fonts or characters the cache lacked, have a helper
 * process measure them, merge and save, draw again. A run with an output other than a metafile is
 * handed to another program that replaces this process, so WriteHere must come before any work
 * whose result has to last.
 */
#include "RenderSession.h"

#include "i18n/SystemMessages.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/FileErrors.h"
#include "render/FontMetricsCache.h"
#include "render/Render.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <unistd.h>

namespace {
// A font met for the first time is measured, and the chart recorded again; texts laid out
// with the new metrics can meet fonts or characters not seen before, a few times at most.
constexpr int MaxMeasuringRounds = 4;
constexpr int MeasuringTimeoutMs = 60'000;

// Goes by the ending alone, so "A.EMF" counts, and so does a bare ".emf", which stands for the
// format when many charts are rendered.
bool IsMetafile(const QString& path) {
    return path.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive);
}
} // namespace

struct TRenderSession::TState {
    TState(int& argc, char** argv)
        : App(argc, argv), Argv(argv), CacheFile(TFontMetricsCache::UserFile()),
          Cache(TFontMetricsCache::Load(CacheFile)), Metrics(Cache) {}

    // Measures the fonts missed with the helper and keeps what it measured.
    void Measure(const std::vector<TFontRequest>& misses);

    // Members are built in this order: CacheFile before Cache, which is loaded from it, and Cache
    // before Metrics, which is built on it.
    QCoreApplication App;
    char** Argv;
    QString CacheFile;
    TFontMetricsCache Cache;
    TCachedFontMetrics Metrics;
};

void TRenderSession::TState::Measure(const std::vector<TFontRequest>& misses) {
    const QString measurer = RendererHelper(QStringLiteral("tarvocharts-measure-fonts"));
    if (measurer.isEmpty())
        throw ETarvoError(TRenderer::tr("Не удалось измерить шрифты диаграммы: нет программы %1")
                              .arg(QStringLiteral("tarvocharts-measure-fonts")));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(measurer, {});
    process.write(FontRequestBytes(misses));
    // The helper reads its input to the end before measuring; with the channel left open both
    // sides would wait until the timeout.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(MeasuringTimeoutMs);
    std::optional<TFontMetricsCache> measured =
        TFontMetricsCache::FromBytes(process.readAllStandardOutput());
    // A timeout, a crash, a non-zero status or unreadable output all end here, before the cache or
    // its file is touched.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !measured)
        throw ETarvoError(
            TRenderer::tr("Не удалось измерить шрифты диаграммы: %1 завершилась с ошибкой")
                .arg(QFileInfo(measurer).fileName()));
    Cache.Merge(std::move(*measured));
    // A cache that cannot be kept costs the next run the measuring again, nothing more.
    Cache.Save(CacheFile);
}

TRenderSession::TRenderSession(int& argc, char** argv) : F(std::make_unique<TState>(argc, argv)) {
    UseFontMetrics(&F->Metrics);
}

// Runs before F is destroyed, so the renderer is not left with a pointer to dead metrics.
TRenderSession::~TRenderSession() { UseFontMetrics(nullptr); }

QStringList TRenderSession::Arguments() const { return QCoreApplication::arguments(); }

void TRenderSession::WriteHere(const QStringList& outputs) {
    // An empty list passes too, so a run that just dumps or saves a chart stays in this process.
    if (std::all_of(outputs.begin(), outputs.end(), IsMetafile))
        return;
    const QString painter = RendererHelper(QStringLiteral("tarvocharts-render-qt"));
    if (painter.isEmpty())
        throw ETarvoError(
            TRenderer::tr("Не удалось записать файлы PNG, SVG или PDF: нет программы %1")
                .arg(QStringLiteral("tarvocharts-render-qt")));
    const QByteArray program = QFile::encodeName(painter);
    ::execv(program.constData(), F->Argv);
    // Reached only if execv fails; on success the painter has taken over the process.
    throw ETarvoError(
        TRenderer::tr("Не удалось запустить %1: %2").arg(painter, SystemErrorText(errno)));
}

TPicture TRenderSession::Render(TTarvoChart& chart, bool framed) {
    TPicture picture;
    ::Render(chart, picture, framed);
    for (int round = 0;; ++round) {
        const std::vector<TFontRequest> misses = F->Metrics.TakeMisses();
        if (misses.empty())
            return picture;
        // Rounds 0 to 3 each measure and draw again, so a chart is drawn at most five times before
        // this gives up.
        if (round == MaxMeasuringRounds)
            throw ETarvoError(TRenderer::tr("Не удалось измерить шрифты диаграммы"));
        F->Measure(misses);
        ::Render(chart, picture, framed);
    }
}

// Every run that paints was handed over by WriteHere.
bool TRenderSession::WritesPicture(const QString&) const { return false; }

void TRenderSession::WritePicture(const TTarvoChart&, const TPicture&, const QString& path, int) {
    throw ETarvoError(CannotWriteMessage(path, TRenderer::tr("не в этой сборке программы")));
}
