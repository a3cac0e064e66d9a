// Saving and loading charts of many categories. Time per category should stay flat from
// 1,000 to 100,000 categories: the INI layer finds sections and keys without rescanning.
#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds one deterministic chart and puts it through SaveToFile or LoadFromFile, with filling and
// temporary folders kept outside the timed loops. Both benchmarks call the same filler, so at
// equal counts they handle the same contents. The count also goes to the complexity fit, which
// needs it from every run.
void FillCategories(TTarvoChart& chart, int count) {
    chart.Reset();
    chart.Categories().Clear();
    for (int i = 0; i < count; ++i) {
        TCategory& c = chart.Categories().Add();
        c.SetTitle(QStringLiteral("Категория %1").arg(i + 1));
        // The products stay within int: at 100,000 categories the largest is 99,999 * 37 =
        // 3,699,963. For i = 14 the value is 1000 + 518 % 500 + 0.25 = 1018.25.
        c.Sample1().SetValue(1000 + (i * 37) % 500 + 0.25);
        c.Sample2().SetValue(1200 + (i * 53) % 700);
        c.SetGrowthVisible(i % 2 == 0);
    }
}

void BM_SaveChart(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.dtx"));
    TTarvoChart chart;
    FillCategories(chart, count);
    for (auto _ : state)
        SaveToFile(chart, path);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

void BM_LoadChart(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.dtx"));
    {
        // The source chart is gone before timing starts; the file alone carries the categories
        // over.
        TTarvoChart chart;
        FillCategories(chart, count);
        SaveToFile(chart, path);
    }
    // One chart takes all the loads, so from the second round on the load starts from a chart
    // already filled.
    TTarvoChart chart;
    for (auto _ : state)
        LoadFromFile(chart, path);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_SaveChart)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadChart)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
