/*
 * Times one number conversion per iteration: formatting by two pictures, writing plain text and
 * reading such text back. The four benchmarks share the same 1024 samples, prepared before the
 * timed loop and walked by an index that wraps around. Items processed equal iterations, so the
 * reported rate is conversions per second.
 */
#include "model/FormatSettings.h"
#include "model/NumberPicture.h"
#include "model/NumberText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const TFormatSettings Russian{QLatin1Char(','), QLatin1Char(' ')};

// Values as a chart holds them: whole amounts, amounts with cents, growths, ticks.
std::vector<double> SampleValues() {
    std::vector<double> values;
    // The remainder picks the kind: i = 4 gives 4000, i = 5 gives 61.71, i = 6 gives about -72.29
    // and i = 7 gives 8641975.237.
    for (int i = 0; i < 1024; ++i)
        values.push_back((i % 4 == 0)   ? i * 1000.0
                         : (i % 4 == 1) ? i * 12.34 + 0.01
                         : (i % 4 == 2) ? (i - 512) / 7.0
                                        : 1234567.891 * i);
    return values;
}

void FormatNumFormat(benchmark::State& state) {
    const QString picture = QStringLiteral("#,##0.#########");
    const std::vector<double> values = SampleValues();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(picture, values[i++ % values.size()], Russian));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatNumFormat);

void FormatGrowthFormat(benchmark::State& state) {
    const QString picture = QStringLiteral("+0.#%;-0.#%");
    const std::vector<double> values = SampleValues();
    size_t i = 0;
    for (auto _ : state) {
        // Dividing by 1000 turns the sample 4000 into 4; the samples below zero keep their sign.
        benchmark::DoNotOptimize(FormatFloat(picture, values[i++ % values.size()] / 1000, Russian));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatGrowthFormat);

void WriteFloatToText(benchmark::State& state) {
    const std::vector<double> values = SampleValues();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToText(values[i++ % values.size()], QLatin1Char(',')));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteFloatToText);

void ReadTextToFloat(benchmark::State& state) {
    std::vector<QString> texts;
    // Written with the comma the reader is given below, and ahead of the loop so that only reading
    // is timed.
    for (const double value : SampleValues())
        texts.push_back(FloatToText(value, QLatin1Char(',')));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToFloat(texts[i++ % texts.size()], QLatin1Char(',')));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadTextToFloat);

} // namespace
