// The editor's start-up to its first shown window, and the preview's repaint of a large chart.
#include "document/ChartDocument.h"
#include "model/TarvoChart.h"
#include "ui/MainWindowParts.h"
#include "ui/main/PreviewPane.h"

#include "BenchApplication.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString& SettingsPath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("TarvoCharts.ini"));
    return path;
}

void WaitExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents();
    QApplication::processEvents();
}

void BM_StartToFirstShownWindow(benchmark::State& state) {
    BenchApplication();
    for (auto _ : state) {
        TfrmMain window({}, SettingsPath());
        window.show();
        WaitExposed(window);
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstShownWindow)->Unit(benchmark::kMillisecond);

// A main window on the Preview page showing a chart of the given number of categories.
std::unique_ptr<TfrmMain> PreviewOf(int categories) {
    BenchApplication();
    auto window = std::make_unique<TfrmMain>(QStringList{}, SettingsPath());
    window->Document().Change(TChartChange::ccCategories, [categories](TTarvoChart& chart) {
        TCategoriesCollection& collection = chart.Categories();
        TCategoriesUpdate update(collection);
        for (int i = collection.Count(); i < categories; ++i) {
            TCategory& c = collection.Add();
            c.SetTitle(QStringLiteral("Категория %1").arg(i + 1));
            c.Sample1().SetValue(100 + i % 37);
            c.Sample2().SetValue(120 + i % 53);
            c.SetTitleMode(TTitleMode::tmTitleBoth);
        }
        return true;
    });
    window->resize(1280, 800);
    window->show();
    Pages(*window)->setCurrentWidget(Page(*window, "tshPreview"));
    WaitExposed(*window);
    return window;
}

// A repaint after a render: every tile under the viewport is played back anew.
void BM_PreviewRepaintAfterRender(benchmark::State& state) {
    auto window = PreviewOf(int(state.range(0)));
    QWidget* viewport = ScrollBox(*window)->viewport();
    const auto picture = std::make_shared<const TPicture>(window->Preview().Picture());
    for (auto _ : state) {
        PaintBox(*window)->SetPicture(picture);
        viewport->repaint();
    }
    state.counters["records"] = double(window->Preview().Picture().Records().size());
}
BENCHMARK(BM_PreviewRepaintAfterRender)->Arg(1000)->Unit(benchmark::kMillisecond);

// A pan by a few pixels: the tiles are kept, so only the copy to the screen is paid.
void BM_PreviewRepaintWhilePanning(benchmark::State& state) {
    auto window = PreviewOf(int(state.range(0)));
    window->Preview().SetZoom(2);
    QScrollBar* bar = ScrollBox(*window)->verticalScrollBar();
    QWidget* viewport = ScrollBox(*window)->viewport();
    viewport->repaint();
    // Back and forth over one tile row, so that a pan draws from the kept tiles.
    int step = 8;
    for (auto _ : state) {
        if (bar->value() + step > TPreviewPaintBox::TileSide || bar->value() + step < 0)
            step = -step;
        bar->setValue(bar->value() + step);
        viewport->repaint();
    }
    state.counters["tiles"] = double(PaintBox(*window)->TilesDrawn());
}
BENCHMARK(BM_PreviewRepaintWhilePanning)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Building the picture and showing it, as a change of the chart on the Preview page does.
void BM_RenderPreview(benchmark::State& state) {
    auto window = PreviewOf(int(state.range(0)));
    QWidget* viewport = ScrollBox(*window)->viewport();
    int typed = 0;
    for (auto _ : state) {
        window->Document().ChangeCategory(0, QStringLiteral("ввод"), [&typed](TCategory& category) {
            category.Sample1().SetValue(1000 + ++typed % 2);
        });
        viewport->repaint();
    }
}
BENCHMARK(BM_RenderPreview)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
