// The document without a window: its commands, its modified state and its signals.

#include "persistence/PersistenceTestUtil.h"

#include "document/ChartDocument.h"
#include "model/FormatSettings.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"

#include <QSignalSpy>

#include <functional>

namespace {

// The first letter of each category's title, "_" for an empty one.
QString Titles(const TChartDocument& document) {
    // One character for each category, so a single comparison checks their number and order as
    // well as their titles.
    QString titles;
    const TCategoriesCollection& categories = document.Chart().Categories();
    for (int i = 0; i < categories.Count(); ++i)
        titles +=
            categories[i].Title().isEmpty() ? QStringLiteral("_") : categories[i].Title().left(1);
    return titles;
}

// A saved document of the categories "A", "B", "C", not modified.
class ChartDocumentTest : public ::testing::Test {
protected:
    // Reset leaves one category, which becomes "A"; the other two are added. The chart goes
    // through a file so that the document has a name and starts without the modified mark.
    void SetUp() override {
        FPath = FDir.Path(QStringLiteral("abc.dtx"));
        TTarvoChart chart;
        chart.Reset();
        chart.Categories()[0].SetTitle(QStringLiteral("A"));
        chart.Categories().Add().SetTitle(QStringLiteral("B"));
        chart.Categories().Add().SetTitle(QStringLiteral("C"));
        SaveToFile(chart, FPath);
        FDocument.Open(FPath);
    }

    // Declared before the document and so destroyed after it: the folder is there as long as the
    // document is.
    TTempFolder FDir;
    QString FPath;
    TChartDocument FDocument;
};

TEST(ChartDocument, StartsAsAnUntitledNewChart) {
    TChartDocument document;
    EXPECT_TRUE(document.IsUntitled());
    EXPECT_EQ(document.FileName(), UntitledName);
    EXPECT_FALSE(document.Modified());
    // Stops the test here if the count is wrong, since the next line reads category 0.
    ASSERT_EQ(document.Chart().Categories().Count(), 1);
    EXPECT_EQ(document.Chart().Categories()[0].Title(), QStringLiteral("Новая категория"));
}

TEST_F(ChartDocumentTest, OpenReadsTheFileAndNewGivesANewChart) {
    EXPECT_EQ(FDocument.FileName(), FPath);
    EXPECT_FALSE(FDocument.Modified());
    EXPECT_EQ(Titles(FDocument), QStringLiteral("ABC"));

    // Made after SetUp has opened the file, so the spies count only what this test does.
    QSignalSpy replaced(&FDocument, &TChartDocument::Replaced);
    QSignalSpy rows(&FDocument, &TChartDocument::CategoriesChanged);
    // Sets the modified mark first; without it, the check after New would pass even if New left
    // the mark alone.
    FDocument.InsertCategory(0);
    FDocument.New();
    EXPECT_TRUE(FDocument.IsUntitled());
    EXPECT_FALSE(FDocument.Modified());
    // The Cyrillic first letter of "Новая категория", not a Latin H.
    EXPECT_EQ(Titles(FDocument), QStringLiteral("Н"));
    EXPECT_EQ(replaced.count(), 1);
    // The insertion, and the whole new chart at once.
    EXPECT_EQ(rows.count(), 2);
}

TEST_F(ChartDocumentTest, AFailedOpenLeavesTheDocumentAsItWasAndRaises) {
    // Leaves a mark, an undo step and an untitled category behind, so that a failed Open that
    // reset any of them would be noticed.
    FDocument.InsertCategory(0);
    const QString other = FDir.Path(QStringLiteral("other.dtx"));
    // A file that exists and can be read but carries another signature; the loop's second path
    // fails because there is no file at all.
    WriteBytes(other, "[Header]\r\nFileSign=Other\r\n");
    QSignalSpy names(&FDocument, &TChartDocument::FileNameChanged);
    QSignalSpy replaced(&FDocument, &TChartDocument::Replaced);
    for (const QString& path : {other, FDir.Path(QStringLiteral("missing.dtx"))}) {
        EXPECT_THROW(FDocument.Open(path), ETarvoError);
        EXPECT_EQ(FDocument.FileName(), FPath);
        EXPECT_TRUE(FDocument.Modified());
        EXPECT_EQ(Titles(FDocument), QStringLiteral("_ABC"));
        EXPECT_TRUE(FDocument.History().canUndo());
    }
    // Neither failure may announce a new name or a new chart, or listeners would refresh for
    // something that did not happen.
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(replaced.count(), 0);
}

TEST_F(ChartDocumentTest, AnEditModifiesTheDocumentAndSavingClearsTheMark) {
    QSignalSpy changes(&FDocument, &TChartDocument::Changed);
    QSignalSpy marks(&FDocument, &TChartDocument::ModifiedChanged);
    // The edit's return value tells Change whether anything was altered; true leads to the signal
    // and the mark checked below.
    EXPECT_TRUE(FDocument.Change(TChartChange::ccElements, [](TTarvoChart& chart) {
        chart.Title().SetCaption(QStringLiteral("Выручка"));
        return true;
    }));
    EXPECT_TRUE(FDocument.Modified());
    ASSERT_EQ(changes.count(), 1);
    // The signal carries the kind of change passed to Change, so listeners can tell what to
    // refresh.
    EXPECT_EQ(changes[0][0].value<TChartChange>(), TChartChange::ccElements);
    ASSERT_EQ(marks.count(), 1);
    EXPECT_TRUE(marks[0][0].toBool());

    EXPECT_TRUE(FDocument.Save());
    EXPECT_FALSE(FDocument.Modified());
    // Read into a fresh chart, so the caption can only have come from the file.
    TTarvoChart saved;
    LoadFromFile(saved, FPath);
    EXPECT_EQ(saved.Title().Caption(), QStringLiteral("Выручка"));
}

TEST_F(ChartDocumentTest, WhatAnEditLeavesDecidesTheMark) {
    // Changed is both the result expected from Change and whether its signal is expected. In the
    // case that raises there is no result, so only the signal and the mark are checked.
    const struct {
        const char* Name;
        TChartChange Change;
        std::function<bool(TTarvoChart&)> Edit;
        bool Raises;
        bool Changed;
        bool Modified;
    } cases[] = {
        {"nothing changed", TChartChange::ccElements, [](TTarvoChart&) { return false; }, false,
         false, false},
        {"the number patterns", TChartChange::ccPatterns,
         [](TTarvoChart& chart) {
             // The patterns are announced as a change, yet do not mark the document as modified.
             chart.SetNumFormat(QStringLiteral("0.00"));
             return true;
         },
         false, true, false},
        // A dialog whose write-back stops at a field that does not convert: the fields before
        // it are in the chart.
        {"an error part way", TChartChange::ccElements,
         [](TTarvoChart& chart) -> bool {
             // The height is already set when the exception comes, so the document has to signal
             // the change and take the mark although the caller gets an error.
             chart.Title().SetHeight(20);
             throw ETarvoError(QStringLiteral("1,2,3 - неверное число"));
         },
         true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases run on the same document, so the mark left by one is cleared before the next.
        // The edits themselves stay in the chart.
        FDocument.SetModified(false);
        QSignalSpy changes(&FDocument, &TChartDocument::Changed);
        if (c.Raises)
            EXPECT_THROW(FDocument.Change(c.Change, c.Edit), ETarvoError);
        else
            EXPECT_EQ(FDocument.Change(c.Change, c.Edit), c.Changed);
        EXPECT_EQ(changes.count(), c.Changed ? 1 : 0);
        EXPECT_EQ(FDocument.Modified(), c.Modified);
    }
}

TEST_F(ChartDocumentTest, TheCategoryCommandsChangeOnlyWhatTheyCan) {
    TCategoryRows rows;
    // Two rows, so that putting them at the last category shows both outcomes: X overwrites C and
    // Y, which has no category to go to, adds one. ABC becomes ABXY.
    rows.Rows = {{1, QStringLiteral("X"), 1.0, 2.0}, {2, QStringLiteral("Y"), 3.0, 4.0}};
    // Titles is what the command leaves of ABC. An index outside the chart is refused with false
    // and changes nothing, while moving category 2 to 1 puts C before B and gives ACB.
    const struct {
        const char* Name;
        std::function<bool(TChartDocument&)> Command;
        bool Changed;
        const char* Titles;
    } cases[] = {
        {"insert", [](TChartDocument& d) { return d.InsertCategory(1); }, true, "A_BC"},
        {"insert past the end", [](TChartDocument& d) { return d.InsertCategory(4); }, false,
         "ABC"},
        {"delete", [](TChartDocument& d) { return d.DeleteCategory(2); }, true, "AB"},
        {"delete past the end", [](TChartDocument& d) { return d.DeleteCategory(3); }, false,
         "ABC"},
        {"move up", [](TChartDocument& d) { return d.MoveCategory(2, 1); }, true, "ACB"},
        {"move past the end", [](TChartDocument& d) { return d.MoveCategory(2, 3); }, false, "ABC"},
        {"put rows", [&rows](TChartDocument& d) { return d.PutRows(2, rows).Changed; }, true,
         "ABXY"},
        {"put no rows", [](TChartDocument& d) { return d.PutRows(0, {}).Changed; }, false, "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Brings back ABC and an unmodified document, so no case depends on the one before it.
        FDocument.Open(FPath);
        EXPECT_EQ(c.Command(FDocument), c.Changed);
        // A refused command must not set the mark either, or the user would be asked to save a
        // chart that did not change.
        EXPECT_EQ(FDocument.Modified(), c.Changed);
        EXPECT_EQ(Titles(FDocument), QString::fromUtf8(c.Titles));
    }
    // The last category stays.
    FDocument.New();
    // New leaves one category, so this would empty the chart; it is refused although the index is
    // valid.
    EXPECT_FALSE(FDocument.DeleteCategory(0));
    EXPECT_EQ(FDocument.Chart().Categories().Count(), 1);
}

TEST_F(ChartDocumentTest, SwapsExchangeTheColoursOrTheValuesOfOneCategory) {
    // Gives each pair two different values, since a swap of equal ones could not be seen.
    FDocument.ChangeCategory(1, QStringLiteral("цвета и значения"), [](TCategory& c) {
        c.SetColor(0x111111);
        c.SetColor2(0x222222);
        c.Sample1().SetValue(1);
        c.Sample2().SetValue(2);
    });
    EXPECT_TRUE(FDocument.SwapColors(1));
    EXPECT_TRUE(FDocument.SwapValues(1));
    const TCategory& c = FDocument.Chart().Categories()[1];
    EXPECT_EQ(c.Color(), 0x222222);
    EXPECT_EQ(c.Color2(), 0x111111);
    EXPECT_EQ(c.Sample1().Value(), 2);
    EXPECT_EQ(c.Sample2().Value(), 1);
    // Three categories end at index 2, so 3 is refused.
    EXPECT_FALSE(FDocument.SwapColors(3));
}

TEST_F(ChartDocumentTest, AnImportIsANewUntitledChartThatIsModified) {
    TCategoryRows rows;
    rows.Rows = {{1, QStringLiteral("X"), 1.0, 2.0}, {2, QStringLiteral("Y"), 3.0, 4.0}};
    // Only the second caption is given. It becomes the right bar's footer, while the left one is
    // expected to read "1".
    rows.Value2Caption = QStringLiteral("2024");
    const TRowsPut put = FDocument.Import(rows);
    EXPECT_TRUE(FDocument.IsUntitled());
    EXPECT_TRUE(FDocument.Modified());
    EXPECT_EQ(Titles(FDocument), QStringLiteral("XY"));
    // Every category as the category commands insert one.
    TTarvoChart inserted;
    for (const TCategory* category :
         {&FDocument.Chart().Categories()[0], &FDocument.Chart().Categories()[1]}) {
        // A category is added here for each one imported, in the same order, so a property that
        // depended on the position would match too.
        const TCategory& model = inserted.Categories().Add();
        EXPECT_EQ(category->TitleMode(), model.TitleMode());
        EXPECT_EQ(category->GrowthVisible(), model.GrowthVisible());
        EXPECT_EQ(category->Color(), model.Color());
        EXPECT_EQ(category->TableColor(), model.TableColor());
    }
    EXPECT_EQ(FDocument.Chart().LeftBar().Footer().Caption(), QStringLiteral("1"));
    EXPECT_EQ(FDocument.Chart().RightBar().Footer().Caption(), QStringLiteral("2024"));
    // Zero says that the values did not turn the automatic step on, and the axis confirms it on
    // the next line.
    EXPECT_EQ(put.FixedStepTicks, 0);
    EXPECT_FALSE(FDocument.Chart().VertAxis().AutoStep());
}

// A paste changes only the cells pasted into, and with values in the millions turns the
// automatic step on: all of it one change of the document.
TEST_F(ChartDocumentTest, RowsInTheMillionsTurnTheAutomaticStepOnInTheSameChange) {
    // The message checked below writes 5000 with a thousands separator, so the test sets the
    // separators itself instead of relying on those in force.
    const TScopedFormatSettings russian({u',', u' '});
    // Gives the category a colour and a title mode of its own; a paste that set up the category
    // anew would lose them.
    FDocument.ChangeCategory(0, QStringLiteral("изменение"), [](TCategory& c) {
        c.SetColor(0x123456);
        c.SetTitleMode(TTitleMode::tmTitleBoth);
    });
    // The edit above set the mark; cleared here, it can only come back through the paste.
    FDocument.SetModified(false);
    QSignalSpy changes(&FDocument, &TChartDocument::Changed);
    TCategoryRows rows;
    // An empty optional is a cell that was not pasted. Here only the first value is given, so the
    // title "A" has to stay.
    rows.Rows = {{1, std::nullopt, 4'200'000.0, std::nullopt}};
    rows.Value1Caption = QStringLiteral("2023");
    const TRowsPut put = FDocument.PutRows(0, rows);
    EXPECT_TRUE(put.Changed);
    // 4 200 000 at a step of 5 000 makes 840 intervals, and so 841 ticks with the one at zero.
    EXPECT_EQ(put.FixedStepTicks, 841);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(FDocument.Modified());
    const TTarvoChart& chart = FDocument.Chart();
    EXPECT_TRUE(chart.VertAxis().AutoStep());
    // Turning the automatic step on leaves the fixed step stored as it was.
    EXPECT_EQ(chart.VertAxis().TickStep(), 5000);
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), QStringLiteral("2023"));
    const TCategory& pasted = chart.Categories()[0];
    EXPECT_EQ(pasted.Title(), QStringLiteral("A"));
    EXPECT_EQ(pasted.Sample1().Value(), 4'200'000);
    EXPECT_EQ(pasted.Color(), 0x123456);
    EXPECT_EQ(pasted.TitleMode(), TTitleMode::tmTitleBoth);
    EXPECT_EQ(AutoStepMessage(chart, put),
              QStringLiteral("Шаг меток по вертикальной оси теперь выбирается автоматически: с "
                             "шагом 5 000 меток было бы 841"));

    // Already on, or with few ticks, the step is left as it is.
    EXPECT_EQ(FDocument.PutRows(0, rows).FixedStepTicks, 0);
    // Starts again from a chart whose automatic step is off, as the paste above left it on.
    FDocument.New();
    // At a step of 5 000 this value makes 49 intervals, so 50 ticks against the 841 above: few
    // enough to keep the fixed step.
    rows.Rows = {{1, std::nullopt, 245'000.0, std::nullopt}};
    EXPECT_EQ(FDocument.PutRows(0, rows).FixedStepTicks, 0);
    EXPECT_FALSE(FDocument.Chart().VertAxis().AutoStep());
}

TEST_F(ChartDocumentTest, AFailedSaveKeepsTheMarkAndTheFileAsTheyWere) {
    // Makes the document differ from its file, so that a write to the old path would show in the
    // bytes compared below.
    FDocument.InsertCategory(0);
    const QByteArray before = ReadBytes(FPath);
    QSignalSpy names(&FDocument, &TChartDocument::FileNameChanged);
    // The folders in this path do not exist, so the file cannot be created.
    const QString missing = FDir.Path(QStringLiteral("no/such/folder/x.dtx"));
    EXPECT_THROW(FDocument.SaveAs(missing), ETarvoError);
    EXPECT_TRUE(FDocument.Modified());
    // The new name is announced only once the file is written; otherwise the document would be
    // titled with a file that is not there.
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(ReadBytes(FPath), before);
    EXPECT_FALSE(QFile::exists(missing));

    // Saved under a name that can be written, the document is titled with it and clean.
    const QString other = FDir.Path(QStringLiteral("other.dtx"));
    FDocument.SaveAs(other);
    EXPECT_FALSE(FDocument.Modified());
    // One signal in all: the spy has been counting since before the failed attempt, which added
    // none.
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names[0][0].toString(), other);
    EXPECT_TRUE(QFile::exists(other));
}

TEST(ChartDocument, AnUntitledDocumentIsNotSavedWithoutAName) {
    TChartDocument document;
    document.InsertCategory(0);
    // The missing name is reported by false, not by an exception, and the mark stays because
    // nothing was written.
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.Modified());
}

} // namespace
