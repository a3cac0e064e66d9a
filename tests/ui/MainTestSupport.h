#pragma once

#include "FakeStdDialogs.h"
#include "MainWindowParts.h"
#include "document/ChartDocument.h"
#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"
#include "render/Picture.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/FileCommands.h"
#include "ui/main/PreviewPane.h"
#include "ui/main/Printing.h"
#include "ui/main/UMain.h"
#include "ui/main/qoxMruHandler.h"

#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The dialogs of the tests, also keeping the page layout that the page setup was shown with.
class TMainFakeDialogs : public TFakeStdDialogs {
public:
    bool PageSetup(QWidget* parent, QPrinter& printer) override {
        PageSetupLayouts.push_back(printer.pageLayout());
        return TFakeStdDialogs::PageSetup(parent, printer);
    }
    std::vector<QPageLayout> PageSetupLayouts;
};

// A main window on a settings file of its own in a temporary folder, with the standard
// dialogs answered by the test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FSettings = FDir.filePath(QStringLiteral("TarvoCharts.ini"));
    }

    std::unique_ptr<TfrmMain> Start(const QStringList& arguments = {}) {
        return std::make_unique<TfrmMain>(arguments, FSettings);
    }

    // A chart file of a new chart whose first category has the given title.
    QString WriteChart(const QString& name, const QString& title = QStringLiteral("Первая")) {
        TTarvoChart chart;
        chart.Reset();
        chart.Categories()[0].SetTitle(title);
        const QString path = FDir.filePath(name);
        SaveToFile(chart, path);
        return path;
    }

    QString WriteFile(const QString& name, const QByteArray& contents) {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    static QString Panel(TfrmMain& w, int index) {
        return Child<QLabel>(w, QStringLiteral("sBarPanel%1").arg(index).toLatin1().constData())
            ->text();
    }

    // Changes the window's chart as an edit of its categories does.
    static void Edit(TfrmMain& w, const std::function<void(TTarvoChart& chart)>& edit) {
        w.Document().Change(TChartChange::ccCategories, [&](TTarvoChart& chart) {
            edit(chart);
            return true;
        });
    }

    // Adds blank categories until the chart holds count, the document then not modified.
    static void GrowTo(TfrmMain& w, int count) {
        Edit(w, [count](TTarvoChart& chart) {
            TCategoriesUpdate update(chart.Categories());
            while (chart.Categories().Count() < count)
                chart.Categories().Add();
        });
        w.Document().SetModified(false);
    }

    // The picture has the outline of its chart area: it starts with an outlined rectangle.
    static bool Framed(const TPicture& picture) {
        const auto& records = picture.Records();
        if (records.empty())
            return false;
        const auto* area = std::get_if<TRectRecord>(&records.front());
        return area && area->Pen.has_value();
    }

    // Whether the picture shows the text somewhere.
    static bool ShowsText(const TPicture& picture, const QString& text) {
        for (const TPictureRecord& record : picture.Records())
            if (const auto* run = std::get_if<TTextRecord>(&record); run && run->Text == text)
                return true;
        return false;
    }

    // Runs a command as the user does, and waits for what it writes; an error it raises must
    // end in the error box.
    static void Trigger(QAction* action) {
        try {
            action->trigger();
            FinishOutputOf(action);
        } catch (...) {
            ADD_FAILURE() << "an error left " << action->objectName().toStdString();
        }
    }

    // Waits for what the command of the action's window writes in the background.
    static void FinishOutputOf(QAction* action) {
        if (auto* window = qobject_cast<TfrmMain*>(action->parent()))
            window->FinishOutput();
    }

    TMainFakeDialogs FDialogs;
    QTemporaryDir FDir;
    QString FSettings;
};
