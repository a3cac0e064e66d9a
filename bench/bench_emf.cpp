// Writing the enhanced metafile of a rendered chart, by the number of categories.

#include "BenchApplication.h"
#include "model/TarvoChart.h"
#include "render/EmfWriter.h"
#include "render/Render.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Rows alternate between plain and gradient segments in both directions and carry titles on
// both sides and growth lines, so every kind of record is written.
struct TRenderedChart {
    // Kept beside its picture because the writers are given the chart's width and height.
    TTarvoChart Chart;
    TPicture Picture;
};

std::unique_ptr<TRenderedChart> RenderedChart(int count) {
    BenchApplication();
    auto rendered = std::make_unique<TRenderedChart>();
    TTarvoChart* chart = &rendered->Chart;
    chart->Reset();
    TCategoriesCollection& categories = chart->Categories();
    {
        // The inner scope ends the update before Render reads the chart.
        const TCategoriesUpdate batch(categories);
        categories.Clear();
        for (int i = 0; i < count; ++i) {
            TCategory& c = categories.Add();
            c.SetTitle(QStringLiteral("Категория %1").arg(i + 1));
            // % and * bind alike from left to right, so i = 3 gives 1000 + 3 * 250 = 1750, and
            // 2100 for the second sample.
            c.Sample1().SetValue(1000 + i % 7 * 250);
            c.Sample2().SetValue(1200 + i % 5 * 300);
            c.SetTitleMode(TTitleMode::tmTitleBoth);
            c.SetGrowthVisible(true);
            // Together with the direction below this repeats every six rows: plain, vertical,
            // horizontal, plain, horizontal, vertical. The chart of one category therefore has no
            // gradient.
            c.SetUseGradient(i % 3 != 0);
            c.SetGradOrientation(i % 2 ? TGradOrientation::goVert : TGradOrientation::goHorz);
            // Forty colours in turn: 0x3060C0, then 0x3163C5. From the fourteenth on the lowest
            // byte carries into the next one (0x3D8801), and the sum stays within 24 bits.
            c.SetColor(TColor(0x3060C0 + 0x010305 * (i % 40)));
        }
    }
    Render(*chart, rendered->Picture, false);
    return rendered;
}

// Called after the timed loop, when the iteration count is final. The complexity size matters to
// BM_EmfBytes, which asks for a fit.
void Report(benchmark::State& state, const TPicture& picture, qsizetype bytes) {
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["records"] = double(picture.Records().size());
    state.counters["bytes"] = double(bytes);
}

void BM_EmfBytes(benchmark::State& state) {
    const auto rendered = RenderedChart(int(state.range(0)));
    const TTarvoChart& chart = rendered->Chart;
    // Outlives the loop, since the array it measures is destroyed at the end of each round.
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray emf = EmfBytes(rendered->Picture, chart.Width(), chart.Height());
        bytes = emf.size();
        // Keeps the compiler from treating the result as unused.
        benchmark::DoNotOptimize(emf.constData());
    }
    Report(state, rendered->Picture, bytes);
}
BENCHMARK(BM_EmfBytes)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The whole export: building the file and replacing the target on disk.
void BM_SavePictureAsEmf(benchmark::State& state) {
    const auto rendered = RenderedChart(int(state.range(0)));
    const TTarvoChart& chart = rendered->Chart;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.emf"));
    // All rounds write to one path, so after the first there is an existing file to replace.
    for (auto _ : state)
        SavePictureAsEmf(rendered->Picture, path, chart.Width(), chart.Height());
    // The size is read from disk once, outside the timing.
    Report(state, rendered->Picture, QFileInfo(path).size());
}
BENCHMARK(BM_SavePictureAsEmf)->Arg(1)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
