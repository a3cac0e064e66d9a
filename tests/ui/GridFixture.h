#pragma once

#include "FakeStdDialogs.h"
#include "document/ChartDocument.h"
#include "model/FormatSettings.h"
#include "model/TarvoChart.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"
#include "ui/main/ImageResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

// A document of an empty chart and its grid in a window of their own. The grid follows the
// document; FCollectionChanges counts the changes the category collection reports.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitImageResources();
        FDocument = std::make_unique<TChartDocument>();
        Edit([](TTarvoChart& chart) { chart.Categories().Clear(); });
        FWindow = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(FWindow.get());
        FGrid = new TCategoryGrid(*FDocument, FWindow.get());
        layout->addWidget(FGrid);
        QObject::connect(FDocument.get(), &TChartDocument::CategoriesChanged,
                         [this] { ++FCollectionChanges; });
        FWindow->resize(900, 400);
        FWindow->show();
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        FGrid->setFocus();
    }

    void TearDown() override { FWindow.reset(); }

    // Changes the chart as the other views of the document do, leaving it modified or not as
    // it was.
    void Edit(const std::function<void(TTarvoChart& chart)>& edit) {
        const bool modified = FDocument->Modified();
        FDocument->Change(TChartChange::ccCategories, [&](TTarvoChart& chart) {
            edit(chart);
            return true;
        });
        FDocument->SetModified(modified);
    }
    bool Modified() const { return FDocument->Modified(); }

    // Adds categories titled "A", "B", ... with values 10, 20, ... and 100, 200, ...
    void AddCategories(int count) {
        Edit([count](TTarvoChart& chart) {
            for (int i = 0; i < count; ++i) {
                TCategory& c = chart.Categories().Add();
                c.SetTitle(QString(QChar('A' + i % 26)));
                c.Sample1().SetValue(10.0 * (i + 1));
                c.Sample2().SetValue(100.0 * (i + 1));
            }
        });
        FDocument->SetModified(false);
        FCollectionChanges = 0;
    }

    const TCategory& Category(int row) const { return FDocument->Chart().Categories()[row - 1]; }

    QModelIndex IndexOf(int row, int column) const {
        return FGrid->model()->index(row - 1, column);
    }
    QRect CellRect(int row, int column) const { return FGrid->visualRect(IndexOf(row, column)); }
    void ClickCell(int row, int column) {
        QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellRect(row, column).center());
    }
    // Sends each key to whatever has the focus, as a user's typing goes.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : FGrid;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        // The editor's Enter is handled by a queued call.
        QCoreApplication::processEvents();
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : FGrid;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    QString CellText(int row, int column) const {
        return IndexOf(row, column).data(Qt::DisplayRole).toString();
    }

    TScopedFormatSettings FFormat{{QLatin1Char(','), QChar(0x00A0)}};
    TFakeStdDialogs FDialogs;
    std::unique_ptr<TChartDocument> FDocument;
    std::unique_ptr<QWidget> FWindow;
    TCategoryGrid* FGrid = nullptr;
    int FCollectionChanges = 0;
};
