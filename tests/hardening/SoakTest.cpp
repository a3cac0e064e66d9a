// A long session in one process: a chart of 1,000 categories opened, edited, shown, exported
// and saved again and again. Nothing a round does may pile up: after the first hundred rounds
// and at the end the heap must hold about as much and the same files must be open.
//
// The resident memory is no measure of that on its own: it climbs in steps of several
// megabytes as the pool's threads come and go, each with a stack and an arena of the allocator,
// by chance more on a loaded machine, and then stays level while the heap does not grow. It is
// held to a wider bound, for what would pile up outside the heap.
#include "WindowFixture.h"

#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"
#include "ui/main/CategoryGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QTabWidget>

#include <cstdio>

namespace {

// TARVO_SOAK_ITERATIONS shortens the session where every round costs more, as under the
// sanitizers.
int Iterations() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TARVO_SOAK_ITERATIONS", &ok);
    return ok && n > 0 ? n : 1000;
}

constexpr int Categories = 1000;
constexpr int64_t AllowedGrowth = 20 * 1024 * 1024;
constexpr int64_t AllowedResidentGrowth = 3 * AllowedGrowth;

class Soak : public THardeningWindowTest {};

TEST_F(Soak, ALongSessionKeepsItsMemoryFlat) {
    const QString chart = Path(QStringLiteral("soak.dtx"));
    const QString picture = Path(QStringLiteral("soak.emf"));
    {
        TTarvoChart document;
        FillChart(document, Categories);
        SaveToFile(document, chart);
    }
    auto w = Start();
    w->show();

    const int iterations = Iterations();
    // The first rounds fill caches and pools; the memory is taken once they are over.
    const int settled = std::min(100, iterations / 2);
    TMemoryUse settledUse = MemoryUse();
    int settledFiles = OpenFileCount();
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= iterations; ++i) {
        FDialogs.OpenAnswers = {chart};
        Trigger(Action(*w, "acFileOpen"));
        ASSERT_EQ(w->Document().Chart().Categories().Count(), Categories);

        const int row = 1 + i % Categories;
        Grid(*w)->DrawGrid1SetEditText(1, row, QStringLiteral("Правка %1").arg(i));
        Grid(*w)->DrawGrid1SetEditText(2, row, QString::number(i * 1.5));
        Edit(*w, [&](TTarvoChart& chart) {
            chart.Categories().Add().SetTitle(QStringLiteral("Добавлена"));
        });
        Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Delete(Categories); });
        ASSERT_TRUE(w->Document().Modified());

        Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
        ASSERT_FALSE(ScrollBox(*w)->viewport()->grab().toImage().isNull());
        Pages(*w)->setCurrentWidget(Page(*w, "tshData"));

        FDialogs.SaveAnswers = {picture};
        Trigger(Action(*w, "acFileSaveChart"));
        Trigger(Action(*w, "acFileSave"));
        ASSERT_FALSE(w->Document().Modified());
        ASSERT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages.front().Text.toStdString();
        // What the stand-in dialogs record is the test's, not the program's.
        FDialogs.OpenAsked.clear();
        FDialogs.SaveAsked.clear();
        // Between two commands the event loop runs: it deletes what was left for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        // The exports run on the pool: the last one is over before the memory is taken.
        if (i == settled) {
            w->FinishOutput();
            settledUse = MemoryUse();
            settledFiles = OpenFileCount();
        }
    }
    w->FinishOutput();
    const TMemoryUse endUse = MemoryUse();
    const auto mb = [](int64_t bytes) { return double(bytes) / 1048576.0; };
    std::printf("%d rounds of open, edit, render, export and save of %d categories in %lld ms; "
                "after round %d and at the end: heap %.1f and %.1f MB (%+.1f MB), resident %.1f "
                "and %.1f MB (%+.1f MB)\n",
                iterations, Categories, static_cast<long long>(timer.elapsed()), settled,
                mb(settledUse.Heap), mb(endUse.Heap), mb(endUse.Heap - settledUse.Heap),
                mb(settledUse.Resident), mb(endUse.Resident),
                mb(endUse.Resident - settledUse.Resident));
    EXPECT_LT(endUse.Heap - settledUse.Heap, AllowedGrowth);
    EXPECT_LT(endUse.Resident - settledUse.Resident, AllowedResidentGrowth);
    EXPECT_EQ(OpenFileCount(), settledFiles);

    TTarvoChart saved;
    LoadFromFile(saved, chart);
    EXPECT_EQ(saved.Categories()[iterations % Categories].Title(),
              QStringLiteral("Правка %1").arg(iterations));
    EXPECT_TRUE(IsEmf(ReadBytes(picture)));
}

} // namespace
