// The category grid at any size: painting a screenful, scrolling, typing a value and inserting
// a category should cost the same with a hundred categories as with a hundred thousand.

#include "document/ChartDocument.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Sets up a document, a grid showing it and a pixmap to paint into, then times single operations
// on them. TGridBench is built before each timed loop, so filling the chart is not measured.
// Changes enter through the grid's edit method or straight through the document, and Paint draws
// the result at once without waiting for the event loop. The application is created on first use
// and shared by all the runs.
QApplication& App() {
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "bench_grid";
    static char* argv[] = {name, nullptr};
    // Must precede the application, which reads the platform when constructed. It replaces any
    // value set outside.
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_UNUSED(offscreen);
    static QApplication app(argc, argv);
    return app;
}

// A chart of `count` categories shown in a grid of a typical window size.
struct TGridBench {
    explicit TGridBench(int count) {
        Document.Change(TChartChange::ccCategories, [count](TTarvoChart& chart) {
            TCategoriesCollection& categories = chart.Categories();
            categories.Clear();
            for (int i = 0; i < count; ++i) {
                TCategory& c = categories.Add();
                c.SetTitle(QStringLiteral("Категория %1").arg(i + 1));
                // Gives whole and fractional values of both signs: row 2 holds 2469 and -0.5.
                c.Sample1().SetValue(1234.5 * i);
                c.Sample2().SetValue(-0.25 * i);
                c.SetTitleMode(TTitleMode(i % 4));
            }
            return true;
        });
        Grid = std::make_unique<TCategoryGrid>(Document);
        Grid->resize(900, 600);
        Grid->show();
        // Taken after the resize and show, so that the frame has the viewport's final size.
        Frame = QPixmap(Grid->viewport()->size());
    }

    void Paint() { Grid->viewport()->render(&Frame); }

    // First, so that the application exists before any member that paints.
    QApplication& Application = App();
    // Declared before Grid, which is built on it: members are destroyed in reverse, so the grid
    // goes first.
    TChartDocument Document;
    std::unique_ptr<TCategoryGrid> Grid;
    QPixmap Frame;
};

void BM_PaintScreenful(benchmark::State& state) {
    TGridBench bench(int(state.range(0)));
    // Starts from the middle of the chart, row 50,000 of 100,000, so that a cost growing with the
    // row's position would show.
    bench.Grid->scrollTo(bench.Grid->model()->index(int(state.range(0)) / 2, 1));
    for (auto _ : state)
        bench.Paint();
    state.SetLabel(QStringLiteral("%1 rows").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_PaintScreenful)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScrollAndPaint(benchmark::State& state) {
    TGridBench bench(int(state.range(0)));
    QScrollBar* bar = bench.Grid->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        // The modulus wraps the position within 0 to maximum: with a maximum of 90, 74 is followed
        // by 111 % 91 = 20. Adding 1 also avoids a division by zero when there is nothing to
        // scroll.
        value = (value + 37) % (bar->maximum() + 1);
        bar->setValue(value);
        bench.Paint();
    }
}
BENCHMARK(BM_ScrollAndPaint)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TypeValueAndPaint(benchmark::State& state) {
    const int count = int(state.range(0));
    TGridBench bench(count);
    // The last row is the worst case for any search that runs from the top.
    const int row = count - 1;
    bench.Grid->SetCurrentCell(row, TCategoryGridModel::colValue1);
    int i = 0;
    for (auto _ : state) {
        // The counter makes the text differ in every round ("1,5", "2,5"), so no edit repeats the
        // value already there.
        bench.Grid->DrawGrid1SetEditText(TCategoryGridModel::colValue1, row,
                                         QString::number(++i) + QStringLiteral(",5"));
        bench.Grid->DrawGrid1SetEditText(TCategoryGridModel::colTitle, row, QString::number(i));
        bench.Paint();
    }
}
BENCHMARK(BM_TypeValueAndPaint)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_InsertAndDeleteAtTop(benchmark::State& state) {
    TGridBench bench(int(state.range(0)));
    for (auto _ : state) {
        // Paired with the deletion, so that each round starts with the same number of categories.
        // Row 0 puts all the others behind the change.
        bench.Document.InsertCategory(0);
        bench.Document.DeleteCategory(0);
    }
}
BENCHMARK(BM_InsertAndDeleteAtTop)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
