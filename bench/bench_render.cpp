// Rendering cost by the number of categories, and playing a picture back into an image.

#include "BenchApplication.h"
#include "model/TarvoChart.h"
#include "render/PainterPlayback.h"
#include "render/Render.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Builds a chart whose content depends on the count alone, so runs of the same size compare.
std::unique_ptr<TTarvoChart> ChartWith(int count) {
    auto chart = std::make_unique<TTarvoChart>();
    chart->Reset();
    TCategoriesCollection& categories = chart->Categories();
    // Lives until the function returns, so it spans the clearing and every addition.
    const TCategoriesUpdate batch(categories);
    categories.Clear();
    for (int i = 0; i < count; ++i) {
        TCategory& c = categories.Add();
        c.SetTitle(QStringLiteral("Категория %1").arg(i));
        // The first value cycles through 1000 to 2500 in 7 steps, the second through 1200 to 2400
        // in 5, so pairs repeat every 35 categories. Growth goes both ways: 1000 to 1200 at i = 0,
        // 2500 to 1500 at i = 6.
        c.Sample1().SetValue(1000 + i % 7 * 250);
        c.Sample2().SetValue(1200 + i % 5 * 300);
        c.SetTitleMode(TTitleMode::tmTitleBoth);
        c.SetGrowthVisible(true);
        c.SetUseGradient(i % 2 == 0);
    }
    return chart;
}

void BM_Render(benchmark::State& state) {
    BenchApplication();
    const auto chart = ChartWith(int(state.range(0)));
    // One picture serves every pass; the record count below is that of the last.
    TPicture picture;
    for (auto _ : state) {
        Render(*chart, picture, true);
        benchmark::DoNotOptimize(picture.Records().data());
    }
    state.SetComplexityN(state.range(0));
    // Items are categories: 10 passes over 1000 of them count as 10000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["records"] = double(picture.Records().size());
}
BENCHMARK(BM_Render)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PlayBack(benchmark::State& state) {
    BenchApplication();
    const auto chart = ChartWith(int(state.range(0)));
    // Rendered once ahead of the loop, which leaves clearing, painter setup and playback as the
    // measured work.
    const TPicture picture = Render(*chart, true);
    QImage image(891, 630, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        // Scoped to the pass, so painting has ended before the next fill touches the image.
        QPainter painter(&image);
        PlayPicture(picture, painter, QRectF(0, 0, 891, 630));
    }
    state.counters["records"] = double(picture.Records().size());
}
BENCHMARK(BM_PlayBack)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace
