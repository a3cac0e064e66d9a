// The history on a chart of 100,000 categories: what 1,000 typed cells and 100 category inserts
// keep for undo, and how long each undo and redo of them takes in the editor's window, on the
// Data page with the grid following. A step keeps what it touched, never the chart, so neither
// should grow with the chart: at most 10 MB of undo data, each undo or redo under 50 ms.

#include "document/ChartDocument.h"
#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"
#include "ui/MainWindowParts.h"

#include "BenchApplication.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <memory>

namespace {

constexpr int ChartCategories = 100000;
constexpr int TypedCells = 1000;
constexpr int Inserts = 100;
// The keystrokes of one typed cell, which make one step.
constexpr int KeysPerCell = 4;

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

QString ChartPath() {
    static const QString path = [] {
        BenchApplication();
        TTarvoChart chart;
        chart.Reset();
        TCategoriesCollection& categories = chart.Categories();
        const TCategoriesUpdate update(categories);
        categories.Clear();
        for (int i = 0; i < ChartCategories; ++i) {
            TCategory& c = categories.Add();
            c.SetTitle(QStringLiteral("Category %1").arg(i + 1));
            c.Sample1().SetValue(1000 + i * 37 % 500);
            c.Sample2().SetValue(1200 + i * 53 % 700);
        }
        const QString file = Folder().filePath(QStringLiteral("chart.dtx"));
        SaveToFile(chart, file);
        return file;
    }();
    return path;
}

// The typed cells, spread over the chart, each typed key by key as the grid writes it back.
void TypeCells(TChartDocument& document) {
    for (int cell = 0; cell < TypedCells; ++cell) {
        const int index = int(int64_t(cell) * 7919 % ChartCategories);
        for (int key = 1; key <= KeysPerCell; ++key)
            document.ChangeCategory(
                index, QStringLiteral("ввод в ячейку «Значение 1»"),
                [key](TCategory& c) { c.Sample1().SetValue(key * 11.5); }, cell + 1);
    }
}

void InsertCategories(TChartDocument& document) {
    for (int i = 0; i < Inserts; ++i)
        document.InsertCategory(int(int64_t(i) * 997 % ChartCategories));
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// The bytes the history holds after the steps: the heap in use with them, less the heap in use
// with the chart alone. The 100 inserted categories themselves count too.
void BM_UndoData(benchmark::State& state) {
    BenchApplication();
    for (auto _ : state) {
        TChartDocument document;
        document.Open(ChartPath());
        malloc_trim(0);
        const size_t before = HeapInUse();
        TypeCells(document);
        InsertCategories(document);
        const size_t after = HeapInUse();
        state.counters["undo_MB"] = double(after - std::min(after, before)) / 1e6;
        state.counters["steps"] = document.History().count();
    }
}
BENCHMARK(BM_UndoData)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window with the chart open and its history made, once for both measures below.
TfrmMain& Window() {
    static const std::unique_ptr<TfrmMain> window = [] {
        BenchApplication();
        auto made = std::make_unique<TfrmMain>(QStringList{ChartPath()},
                                               Folder().filePath(QStringLiteral("s.ini")));
        made->resize(1280, 800);
        made->show();
        QApplication::processEvents();
        TypeCells(made->Document());
        InsertCategories(made->Document());
        QApplication::processEvents();
        return made;
    }();
    return *window;
}

// Every step of the kind undone, then redone, one at a time, each with the grid's repaint; the
// mean and the slowest of them.
void UndoAndRedoEach(benchmark::State& state, int firstStep, int steps) {
    TfrmMain& window = Window();
    QUndoStack& history = window.Document().History();
    TCategoryGrid& grid = *Grid(window);
    history.setIndex(firstStep + steps);
    double slowest = 0;
    int step = 0;
    for (auto _ : state) {
        const bool undoing = step < steps;
        const auto start = std::chrono::steady_clock::now();
        if (undoing)
            history.undo();
        else
            history.redo();
        grid.viewport()->repaint();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        step = (step + 1) % (2 * steps);
    }
    state.counters["slowest_ms"] = slowest * 1e3;
}

void BM_UndoRedoTypedCell(benchmark::State& state) { UndoAndRedoEach(state, 0, TypedCells); }
BENCHMARK(BM_UndoRedoTypedCell)
    ->Iterations(2 * TypedCells)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UndoRedoCategoryInsert(benchmark::State& state) {
    UndoAndRedoEach(state, TypedCells, Inserts);
}
BENCHMARK(BM_UndoRedoCategoryInsert)
    ->Iterations(2 * Inserts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
