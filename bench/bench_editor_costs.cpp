// What the editor's user waits for, on the offscreen platform: the start of the program to its
// first shown and painted window, switching to the Preview page (render and first paint), a
// zoom step, and the commands a large chart makes slow: opening, saving, exporting, scrolling.
//
// The measures that grow with the chart run at 1,000 and 10,000 categories, so that the program
// ends within a minute; TARVO_BENCH_SIZES="0 10 1000 10000 100000" names other numbers of
// categories, 0 for the contents of a new chart. With TARVO_BENCH_PEAK_CHILD=CHART.dtx the
// program only opens that chart in the window, shows it on the Preview page, prints the peak
// of its memory in kilobytes and ends, for bench/speed_table.sh.

#include "document/ChartDocument.h"
#include "model/TarvoChart.h"
#include "ui/MainWindowParts.h"
#include "ui/common/StdDialogs.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/FileCommands.h"
#include "ui/main/PreviewPane.h"

#include "BenchApplication.h"
#include "persistence/ChartFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now().time_since_epoch())
        .count();
}

const char* const StartupChild = "TARVO_BENCH_STARTUP_CHILD";
const char* const StartupSettings = "TARVO_BENCH_STARTUP_SETTINGS";

void WaitExposedAndPainted(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents();
    // The first paint is posted once the window is exposed.
    QApplication::processEvents();
    QApplication::processEvents();
}

// The start measured in a process of its own, as a user starts the editor: this very program,
// run again with StartupChild set, starts the editor's window before its benchmarks would run,
// reports the moment the window is shown and painted, and ends.
int RunStartupChild() {
    if (!std::getenv(StartupChild))
        return 0;
    static int argc = 1;
    static char name[] = "tarvocharts";
    static char* argv[] = {name, nullptr};
    TTarvoApplication app(argc, argv);
    TfrmMain window({}, QString::fromLocal8Bit(std::getenv(StartupSettings)));
    window.show();
    WaitExposedAndPainted(window);
    std::printf("%lld\n", static_cast<long long>(NowNs()));
    std::fflush(stdout);
    std::_Exit(0);
}
[[maybe_unused]] const int StartupChildRun = RunStartupChild();

void ShowPage(TfrmMain& window, QWidget* page) {
    Pages(window)->setCurrentWidget(page);
    ScrollBox(window)->viewport()->repaint();
    QApplication::processEvents();
}

// A large picture's tiles come from the preview's threads: the view shows the earlier ones
// stretched until its own are all there and painted.
void WaitForExactTiles(TfrmMain& window) {
    while (PaintBox(window)->Drawing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ScrollBox(window)->viewport()->repaint();
}

// The wait for the exact tiles, within the timed part of the round or outside it.
void WaitForExactTiles(TfrmMain& window, benchmark::State& state, bool timed) {
    if (!timed)
        state.PauseTiming();
    WaitForExactTiles(window);
    if (!timed)
        state.ResumeTiming();
}

// The chart opened, rendered and painted on the Preview page, in a process of its own; run from
// main, once every static of the program is there.
int RunPeakMemoryChild(const char* chart) {
    static int argc = 1;
    static char name[] = "tarvocharts";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTarvoApplication app(argc, argv);
    QTemporaryDir settings;
    TfrmMain window({QString::fromLocal8Bit(chart)},
                    settings.filePath(QStringLiteral("TarvoCharts.ini")));
    window.resize(1280, 800);
    window.show();
    WaitExposedAndPainted(window);
    ShowPage(window, Page(window, "tshPreview"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}

// The numbers of categories of the measures that grow with the chart.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    const char* named = std::getenv("TARVO_BENCH_SIZES");
    std::istringstream sizes(named ? named : "1000 10000");
    for (int count = 0; sizes >> count;)
        benchmark->Arg(count);
    benchmark->Unit(benchmark::kMillisecond);
    // The rounds are counted by the time on the clock: much of the work is on other threads, so
    // the main thread's processor time would have the exports and the preview's tiles run by
    // the hundred.
    benchmark->UseRealTime();
}

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

QString SettingsPath() { return Folder().filePath(QStringLiteral("TarvoCharts.ini")); }

// A chart file of `count` categories as the peers' benchmark draws it, or of a new chart for 0,
// written once.
QString ChartFile(int count) {
    static std::map<int, QString> files;
    auto& path = files[count];
    if (path.isEmpty()) {
        BenchApplication();
        TTarvoChart chart;
        chart.Reset();
        TCategoriesCollection& categories = chart.Categories();
        if (count > 0) {
            const TCategoriesUpdate update(categories);
            categories.Clear();
            for (int i = 0; i < count; ++i) {
                TCategory& c = categories.Add();
                c.SetTitle(QStringLiteral("Category %1").arg(i + 1));
                c.Sample1().SetValue(1000 + i * 37 % 500);
                c.Sample2().SetValue(1200 + i * 53 % 700);
                c.SetTitleMode(TTitleMode::tmTitleBoth);
                c.SetGrowthVisible(true);
            }
        }
        path = Folder().filePath(QStringLiteral("chart%1.dtx").arg(count));
        SaveToFile(chart, path);
    }
    return path;
}

// Answers the dialogs of the commands measured: the files to open and to write.
class TBenchDialogs : public TStdDialogs {
public:
    QString OpenPath;
    QString SavePath;
    std::optional<int> Integer;

    TMsgResult MessageBox(QWidget*, const QString&, TMsgIcon, TMsgButtons buttons) override {
        return buttons == TMsgButtons::Ok ? TMsgResult::Ok : TMsgResult::No;
    }
    std::optional<TColor> ChooseColor(QWidget*, TColor, TColorChooserKind) override {
        return std::nullopt;
    }
    std::optional<TTarvoFont> ChooseFont(QWidget*, const TTarvoFont&) override {
        return std::nullopt;
    }
    std::optional<QString> OpenFileName(QWidget*, const TFileDialogOptions&) override {
        return OpenPath;
    }
    std::optional<QString> SaveFileName(QWidget*, const TFileDialogOptions&) override {
        return SavePath;
    }
    std::optional<TFileChoice> SaveFileChoice(QWidget*, const TFileDialogOptions&) override {
        return TFileChoice{SavePath, 0};
    }
    std::optional<int> AskInteger(QWidget*, const TIntegerQuery&) override { return Integer; }
    bool PageSetup(QWidget*, QPrinter&) override { return false; }
    void OpenUrl(const QUrl&) override {}
};

// Installs the answering dialogs for the lifetime of the scope.
class TBenchDialogsScope {
public:
    TBenchDialogsScope() { SetStdDialogs(&Dialogs); }
    ~TBenchDialogsScope() { SetStdDialogs(nullptr); }
    TBenchDialogsScope(const TBenchDialogsScope&) = delete;
    TBenchDialogsScope& operator=(const TBenchDialogsScope&) = delete;
    TBenchDialogs Dialogs;
};

// A shown main window with the chart of `count` categories open, on the Data page: the
// settings, where a window keeps its page, are each window's own.
std::unique_ptr<TfrmMain> WindowWith(int count) {
    BenchApplication();
    const QString path = ChartFile(count);
    QFile::remove(SettingsPath());
    auto window = std::make_unique<TfrmMain>(QStringList{path}, SettingsPath());
    window->resize(1280, 800);
    window->show();
    WaitExposedAndPainted(*window);
    return window;
}

void BM_ProcessStartToFirstWindow(benchmark::State& state) {
    const QByteArray settings = QFile::encodeName(SettingsPath());
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        variables.emplace_back(*e);
    variables.push_back(std::string(StartupChild) + "=1");
    variables.push_back(std::string(StartupSettings) + "=" + settings.toStdString());
    if (!std::getenv("QT_QPA_PLATFORM"))
        variables.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> env;
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* args[] = {self, nullptr};

    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int64_t start = NowNs();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, args, env.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string reply;
        char buffer[64];
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
            reply.append(buffer, size_t(got));
        close(out[0]);
        int status = 0;
        if (spawned == 0)
            waitpid(child, &status, 0);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
            state.SkipWithError("the editor's start in a process of its own failed");
            return;
        }
        state.SetIterationTime(double(std::stoll(reply) - start) / 1e9);
    }
}
BENCHMARK(BM_ProcessStartToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Coming back to the Preview page of an unchanged chart paints the picture drawn before.
void BM_SwitchToPreview(benchmark::State& state) {
    const auto window = WindowWith(int(state.range(0)));
    ShowPage(*window, Page(*window, "tshPreview"));
    WaitForExactTiles(*window);
    for (auto _ : state) {
        state.PauseTiming();
        ShowPage(*window, Page(*window, "tshData"));
        state.ResumeTiming();
        ShowPage(*window, Page(*window, "tshPreview"));
    }
    state.counters["records"] = double(window->Preview().Picture().Records().size());
}
BENCHMARK(BM_SwitchToPreview)->Apply(Sizes);

// After a value was typed on the Data page, the Preview page renders the chart and paints
// what it shows of it: until the view first shows the page, and until it shows the new tiles.
void SwitchToPreviewAfterEdit(benchmark::State& state, bool exact) {
    const auto window = WindowWith(int(state.range(0)));
    ShowPage(*window, Page(*window, "tshPreview"));
    WaitForExactTiles(*window);
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ShowPage(*window, Page(*window, "tshData"));
        window->Document().ChangeCategory(0, QStringLiteral("ввод"), [&typed](TCategory& category) {
            category.Sample1().SetValue(1000 + ++typed % 2);
        });
        state.ResumeTiming();
        ShowPage(*window, Page(*window, "tshPreview"));
        WaitForExactTiles(*window, state, exact);
    }
}
void BM_SwitchToPreviewAfterEdit(benchmark::State& state) {
    SwitchToPreviewAfterEdit(state, false);
}
// Each round waits untimed for the exact tiles as well: a few rounds are timed.
BENCHMARK(BM_SwitchToPreviewAfterEdit)->Apply(Sizes)->MinTime(0.02);
void BM_SwitchToPreviewAfterEditExact(benchmark::State& state) {
    SwitchToPreviewAfterEdit(state, true);
}
BENCHMARK(BM_SwitchToPreviewAfterEditExact)->Apply(Sizes);

// One step in or out, as the toolbar's buttons do, and the repaint of the view: until the view
// first shows the new size, and until it shows the tiles drawn for it.
void ZoomStep(benchmark::State& state, bool exact) {
    const auto window = WindowWith(int(state.range(0)));
    ShowPage(*window, Page(*window, "tshPreview"));
    WaitForExactTiles(*window);
    bool in = true;
    for (auto _ : state) {
        if (in)
            window->Preview().acViewZoomInExecute();
        else
            window->Preview().acViewZoomOutExecute();
        in = !in;
        ScrollBox(*window)->viewport()->repaint();
        WaitForExactTiles(*window, state, exact);
    }
    state.counters["tiles"] = double(PaintBox(*window)->TilesDrawn()) / double(state.iterations());
}
void BM_ZoomStep(benchmark::State& state) { ZoomStep(state, false); }
BENCHMARK(BM_ZoomStep)->Apply(Sizes)->MinTime(0.02);
void BM_ZoomStepExact(benchmark::State& state) { ZoomStep(state, true); }
BENCHMARK(BM_ZoomStepExact)->Apply(Sizes);

// A scroll by a page at the largest zoom: new tiles of the picture are drawn.
void BM_ScrollPage(benchmark::State& state) {
    const auto window = WindowWith(int(state.range(0)));
    ShowPage(*window, Page(*window, "tshPreview"));
    window->Preview().SetZoom(1);
    QScrollBar* bar = ScrollBox(*window)->verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        ScrollBox(*window)->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollPage)->Arg(10000)->Unit(benchmark::kMillisecond);

// Open through the File menu on the Data page: the file read and the grid filled; the picture
// is rendered once the Preview page shows.
void OpenOnPage(benchmark::State& state, const char* page) {
    const auto window = WindowWith(1);
    ShowPage(*window, Page(*window, page));
    TBenchDialogsScope dialogs;
    dialogs.Dialogs.OpenPath = ChartFile(int(state.range(0)));
    for (auto _ : state) {
        window->FileCommands().acFileOpenExecute();
        ScrollBox(*window)->viewport()->repaint();
        QApplication::processEvents();
        WaitForExactTiles(*window, state, false);
    }
}
void BM_Open(benchmark::State& state) { OpenOnPage(state, "tshData"); }
BENCHMARK(BM_Open)->Apply(Sizes);
// The same on the Preview page, which renders and paints the chart opened.
void BM_OpenOnPreview(benchmark::State& state) { OpenOnPage(state, "tshPreview"); }
BENCHMARK(BM_OpenOnPreview)->Apply(Sizes);

void BM_Save(benchmark::State& state) {
    const auto window = WindowWith(int(state.range(0)));
    TBenchDialogsScope dialogs;
    dialogs.Dialogs.SavePath = Folder().filePath(QStringLiteral("saved.dtx"));
    window->FileCommands().acFileSaveAsExecute();
    for (auto _ : state)
        window->FileCommands().acFileSaveExecute();
}
BENCHMARK(BM_Save)->Apply(Sizes);

// The window waits for a command that writes the chart only while it makes its copy of the
// picture; the file or the clipboard's images are written after, on the pool. Each is measured
// both ways: until the window is free again, and until the output is written.
void WaitOrNot(benchmark::State& state, TfrmMain& window, bool untilWritten) {
    if (untilWritten) {
        window.FinishOutput();
        return;
    }
    state.PauseTiming();
    window.FinishOutput();
    state.ResumeTiming();
}

// "Сохранить график как" to each kind of file, a PNG at 300 dots per inch.
void ExportChart(benchmark::State& state, const char* fileName, bool untilWritten) {
    const auto window = WindowWith(int(state.range(0)));
    TBenchDialogsScope dialogs;
    dialogs.Dialogs.SavePath = Folder().filePath(QString::fromLatin1(fileName));
    dialogs.Dialogs.Integer = 300;
    for (auto _ : state) {
        window->FileCommands().acFileSaveChartExecute();
        WaitOrNot(state, *window, untilWritten);
    }
}
// The window's wait alone, at 10,000 categories: each round waits untimed for the output as
// well, so a few rounds are timed.
void WindowWaitAt10000(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.05);
}
// Until the output is written, at 10,000 categories, the rounds counted by the clock.
void WrittenAt10000(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK_CAPTURE(ExportChart, Emf, "chart.emf", false)->Apply(WindowWaitAt10000);
BENCHMARK_CAPTURE(ExportChart, EmfWritten, "chart.emf", true)->Apply(Sizes);
BENCHMARK_CAPTURE(ExportChart, Png300dpi, "chart.png", false)->Apply(WindowWaitAt10000);
BENCHMARK_CAPTURE(ExportChart, Png300dpiWritten, "chart.png", true)->Apply(Sizes);
BENCHMARK_CAPTURE(ExportChart, Svg, "chart.svg", false)->Apply(WindowWaitAt10000);
BENCHMARK_CAPTURE(ExportChart, SvgWritten, "chart.svg", true)->Apply(WrittenAt10000);
BENCHMARK_CAPTURE(ExportChart, Pdf, "chart.pdf", false)->Apply(WindowWaitAt10000);
BENCHMARK_CAPTURE(ExportChart, PdfWritten, "chart.pdf", true)->Apply(Sizes);

// "Копировать график": the picture as SVG and PNG on the clipboard.
void CopyChart(benchmark::State& state, bool untilWritten) {
    const auto window = WindowWith(int(state.range(0)));
    ShowPage(*window, Page(*window, "tshPreview"));
    for (auto _ : state) {
        Action(*window, "acEditCopyChart")->trigger();
        WaitOrNot(state, *window, untilWritten);
    }
}
BENCHMARK_CAPTURE(CopyChart, Copy, false)->Apply(WindowWaitAt10000);
BENCHMARK_CAPTURE(CopyChart, CopyWritten, true)->Apply(WrittenAt10000);

} // namespace

int main(int argc, char** argv) {
    if (const char* chart = std::getenv("TARVO_BENCH_PEAK_CHILD"))
        return RunPeakMemoryChild(chart);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
