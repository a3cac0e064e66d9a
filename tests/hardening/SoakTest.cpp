// A long session in one process: a chart of 1,000 categories opened, edited, shown, exported
// and saved again and again. The resident memory after the first hundred rounds and at the end
// must be about the same: nothing a round does may pile up.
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
    int64_t settledBytes = ResidentBytes();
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

        if (i == settled)
            settledBytes = ResidentBytes();
    }
    const int64_t endBytes = ResidentBytes();
    std::printf("%d rounds of open, edit, render, export and save of %d categories in %lld ms; "
                "resident memory after round %d: %.1f MB, at the end: %.1f MB (%+.1f MB)\n",
                iterations, Categories, static_cast<long long>(timer.elapsed()), settled,
                settledBytes / 1048576.0, endBytes / 1048576.0,
                (endBytes - settledBytes) / 1048576.0);
    EXPECT_LT(endBytes - settledBytes, AllowedGrowth);

    TTarvoChart saved;
    LoadFromFile(saved, chart);
    EXPECT_EQ(saved.Categories()[iterations % Categories].Title(),
              QStringLiteral("Правка %1").arg(iterations));
    EXPECT_TRUE(IsEmf(ReadBytes(picture)));
}

} // namespace
