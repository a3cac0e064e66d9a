// The document's history: each edit one step, undone and redone to the byte of the saved file,
// and the modified mark following the step the document was saved at.

#include "persistence/PersistenceTestUtil.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"

#include <QSignalSpy>

#include <functional>

namespace {

// A saved document of five categories that differ in every field, and elements off their
// defaults, not modified.
class ChartHistoryTest : public ::testing::Test {
protected:
    // Builds the chart apart from the document and hands it over through a file, so each test
    // starts with an empty history, no modified mark and a file name that Save can write back to.
    void SetUp() override {
        FPath = FDir.Path(QStringLiteral("chart.dtx"));
        TTarvoChart chart;
        chart.Reset();
        chart.Title().SetCaption(QStringLiteral("Выручка по регионам"));
        chart.LeftBar().SetWidth(52.5);
        chart.Table().CellLabel().SetCaption(QStringLiteral("Регион"));
        for (int i = 0; i < 5; ++i) {
            TCategory& c = i == 0 ? chart.Categories()[0] : chart.Categories().Add();
            c.SetTitle(QStringLiteral("Категория %1").arg(i));
            c.Sample1().SetValue(100.25 * (i + 1));
            c.Sample2().SetValue(-7.5 * i);
            // The factors are small enough that no colour byte carries into the next: at i = 4 the
            // colour is 0x50A0F0 and the second one 0x120C06.
            c.SetColor(0x102030 * (i + 1));
            c.SetColor2(0x030201 * (i + 2));
            c.SetTableColor(0x111111 * i);
            c.SetTitleMode(TTitleMode(i % 4));
            c.SetGradOrientation(TGradOrientation(i % 2));
            c.SetUseGradient(i % 2 == 0);
            c.SetGrowthVisible(i % 3 == 0);
            c.SetBarVisible(i != 2);
        }
        SaveToFile(chart, FPath);
        FDocument.Open(FPath);
    }

    // The chart file the document would save now.
    QByteArray Saved() {
        // Written beside chart.dtx and with SaveToFile instead of the document's own Save: the
        // step the document counts as saved stays where it was, so a test can take this snapshot
        // between edits and still check Modified afterwards.
        const QString path = FDir.Path(QStringLiteral("now.dtx"));
        SaveToFile(FDocument.Chart(), path);
        return ReadBytes(path);
    }

    TTempFolder FDir;
    QString FPath;
    TChartDocument FDocument;
};

// Edit returns whether the document took the change. Step is the undo text expected of it, in
// UTF-8, which is why the tests pass it through QString::fromUtf8.
struct TEditCase {
    const char* Name;
    std::function<bool(TChartDocument&)> Edit;
    const char* Step;
};

const std::vector<TCategoryRow> PastedRows = {{1, QStringLiteral("X"), 1.5, 2.5},
                                              {2, QStringLiteral("Y"), 3.5, 4.5},
                                              {3, QStringLiteral("Z"), 5.5, 6.5}};

// Every kind of edit of the document, each on its own and all of them in a row.
std::vector<TEditCase> EditCases() {
    // The indexes fit the five categories of SetUp, so the names hold for a case run alone. In a
    // row the count shifts: after the first insert there are six categories, and inserting at 5
    // then lands before the last. Each edit must still succeed on what the ones before it left, so
    // a new case needs indexes valid in both tests.
    return {
        {"insert", [](TChartDocument& d) { return d.InsertCategory(2); }, "вставка категории"},
        {"insert after the last", [](TChartDocument& d) { return d.InsertCategory(5); },
         "вставка категории"},
        {"delete", [](TChartDocument& d) { return d.DeleteCategory(1); }, "удаление категории"},
        {"delete the last", [](TChartDocument& d) { return d.DeleteCategory(4); },
         "удаление категории"},
        {"move up", [](TChartDocument& d) { return d.MoveCategory(3, 2); },
         "перемещение категории вверх"},
        {"move down", [](TChartDocument& d) { return d.MoveCategory(0, 1); },
         "перемещение категории вниз"},
        {"move far", [](TChartDocument& d) { return d.MoveCategory(4, 0); },
         "перемещение категории вверх"},
        {"reverse colours", [](TChartDocument& d) { return d.SwapColors(2); }, "реверс цвета"},
        {"reverse values", [](TChartDocument& d) { return d.SwapValues(3); }, "реверс значений"},
        {"paste over and past the end",
         [](TChartDocument& d) { return d.PutRows(3, {PastedRows}).Changed; }, "вставка из буфера"},
        {"paste inside", [](TChartDocument& d) { return d.PutRows(0, {{PastedRows[0]}}).Changed; },
         "вставка из буфера"},
        // The captions and the automatic step it turns on are the elements'.
        {"paste of captions and values in the millions",
         [](TChartDocument& d) {
             TCategoryRows rows{{{1, QStringLiteral("M"), 4e7, 5e7}}};
             rows.Value1Caption = QStringLiteral("2024");
             rows.Value2Caption = QStringLiteral("2025");
             const TRowsPut put = d.PutRows(1, rows);
             EXPECT_GT(put.FixedStepTicks, 0);
             return put.Changed;
         },
         "вставка из буфера"},
        {"one category",
         [](TChartDocument& d) {
             // Toggling, unlike setting a fixed value, is a change whatever the earlier edits of
             // the row left in the category.
             return d.ChangeCategory(1, QStringLiteral("изменение «% роста»"),
                                     [](TCategory& c) { c.SetGrowthVisible(!c.GrowthVisible()); });
         },
         "изменение «% роста»"},
        {"a retitled category",
         [](TChartDocument& d) {
             return d.ChangeCategory(4, QStringLiteral("ввод в ячейку «Категория»"),
                                     [](TCategory& c) { c.SetTitle(QStringLiteral("Новое")); });
         },
         "ввод в ячейку «Категория»"},
        {"a property dialog",
         [](TChartDocument& d) {
             return d.EditElements(QStringLiteral("свойства заголовка"), [](TTarvoChart& chart) {
                 chart.Title().SetCaption(QStringLiteral("Другой заголовок"));
                 chart.Title().SetHeight(14.5);
                 chart.Title().Font().Size = 20;
                 return true;
             });
         },
         "свойства заголовка"},
        {"the chart area",
         [](TChartDocument& d) {
             return d.EditElements(QStringLiteral("свойства области диаграммы"),
                                   [](TTarvoChart& chart) {
                                       chart.SetWidth(150.5);
                                       chart.SetPointsPerMm(40);
                                       chart.SetColor(0x00FF00);
                                       return true;
                                   });
         },
         "свойства области диаграммы"},
        {"an edit of any reach",
         [](TChartDocument& d) {
             // Change is given no step text, so the general one is expected. The callback runs
             // under a change of categories but also edits the right bar's footer, and the undo
             // must restore both.
             return d.Change(TChartChange::ccCategories, [](TTarvoChart& chart) {
                 chart.Categories().Delete(0, 2);
                 chart.Categories().Add().SetTitle(QStringLiteral("Добавлена"));
                 chart.RightBar().Footer().SetCaption(QStringLiteral("2025"));
                 return true;
             });
         },
         "изменение диаграммы"},
    };
}

TEST_F(ChartHistoryTest, EachEditUndoneAndRedoneSavesTheSameFileAsBefore) {
    for (const TEditCase& c : EditCases()) {
        SCOPED_TRACE(c.Name);
        // Opening drops the previous case's step, so each edit starts from the five categories in
        // the file even if the case before it was not undone properly.
        FDocument.Open(FPath);
        const QByteArray before = Saved();
        ASSERT_TRUE(c.Edit(FDocument));
        const QByteArray after = Saved();
        // Guards the comparisons that follow: an edit that saved the same bytes would pass the
        // undo check without undoing anything.
        EXPECT_NE(after, before);
        EXPECT_EQ(FDocument.History().count(), 1);
        EXPECT_EQ(FDocument.History().undoText(), QString::fromUtf8(c.Step));

        FDocument.History().undo();
        EXPECT_EQ(Saved(), before);
        EXPECT_FALSE(FDocument.Modified());
        EXPECT_EQ(FDocument.History().redoText(), QString::fromUtf8(c.Step));
        FDocument.History().redo();
        EXPECT_EQ(Saved(), after);
        EXPECT_TRUE(FDocument.Modified());
        FDocument.History().undo();
        EXPECT_EQ(Saved(), before);
    }
}

// saved[0] is the opened chart and saved[i] the chart after edit i - 1, so undoing from saved[i]
// must give saved[i - 1], and redoing walks the same list forwards. Had two neighbouring edits
// merged into one step, the undo over them would miss the state in between.
TEST_F(ChartHistoryTest, EditsInARowAreUndoneAndRedoneInTurn) {
    std::vector<QByteArray> saved = {Saved()};
    for (const TEditCase& c : EditCases()) {
        ASSERT_TRUE(c.Edit(FDocument)) << c.Name;
        saved.push_back(Saved());
    }
    for (size_t i = saved.size() - 1; i > 0; --i) {
        FDocument.History().undo();
        EXPECT_EQ(Saved(), saved[i - 1]) << EditCases()[i - 1].Name;
    }
    EXPECT_FALSE(FDocument.Modified());
    EXPECT_FALSE(FDocument.History().canUndo());
    for (size_t i = 1; i < saved.size(); ++i) {
        FDocument.History().redo();
        EXPECT_EQ(Saved(), saved[i]) << EditCases()[i - 1].Name;
    }
}

TEST_F(ChartHistoryTest, AnEditThatChangesNothingIsNoStep) {
    // With five categories an insert may go as far as index 5, just past the last one; 9 is out of
    // range and is refused with false instead of being moved to the end.
    EXPECT_FALSE(FDocument.InsertCategory(9));
    EXPECT_FALSE(FDocument.MoveCategory(0, 0));
    EXPECT_FALSE(FDocument.PutRows(0, {}).Changed);
    EXPECT_FALSE(FDocument.EditElements(QStringLiteral("свойства заголовка"),
                                        [](TTarvoChart&) { return false; }));
    // The number patterns are settings.
    EXPECT_TRUE(FDocument.Change(TChartChange::ccPatterns, [](TTarvoChart& chart) {
        chart.SetNumFormat(QStringLiteral("0.00"));
        return true;
    }));
    EXPECT_EQ(FDocument.History().count(), 0);
    EXPECT_FALSE(FDocument.Modified());
}

TEST_F(ChartHistoryTest, AnEditThatFailsPartWayIsAStepOfWhatItChanged) {
    const QByteArray before = Saved();
    // The exception passes through EditElements to the caller, but the height set before it stays
    // in the chart and gets a step, so a half-done edit can still be undone. The lambda names its
    // bool result because a body that only throws would be deduced as void.
    EXPECT_THROW(FDocument.EditElements(QStringLiteral("свойства заголовка"),
                                        [](TTarvoChart& chart) -> bool {
                                            chart.Title().SetHeight(20);
                                            throw ETarvoError(QStringLiteral("неверное число"));
                                        }),
                 ETarvoError);
    EXPECT_TRUE(FDocument.Modified());
    FDocument.History().undo();
    EXPECT_EQ(Saved(), before);
}

TEST_F(ChartHistoryTest, TheKeystrokesOfOneTypingAreOneStep) {
    const QByteArray before = Saved();
    // Calls with the same typing number on the same category join into one step; a new number or
    // another category begins a new one.
    const auto type = [this](const QString& title, int typing) {
        FDocument.ChangeCategory(
            2, QStringLiteral("ввод в ячейку «Категория»"),
            [&title](TCategory& c) { c.SetTitle(title); }, typing);
    };
    type(QStringLiteral("Н"), 7);
    type(QStringLiteral("На"), 7);
    type(QStringLiteral("Нал"), 7);
    EXPECT_EQ(FDocument.History().count(), 1);
    const QByteArray typed = Saved();
    // The next opened editor is a typing of its own, and so is another category's cell.
    type(QStringLiteral("Налог"), 8);
    FDocument.ChangeCategory(
        3, QStringLiteral("ввод в ячейку «Категория»"),
        [](TCategory& c) { c.SetTitle(QStringLiteral("Другая")); }, 8);
    // One step for the three keystrokes under 7, one for number 8 on category 2 and one for number
    // 8 on category 3. Two undos therefore end at "Нал", the third at the original title.
    EXPECT_EQ(FDocument.History().count(), 3);
    FDocument.History().undo();
    FDocument.History().undo();
    EXPECT_EQ(Saved(), typed);
    FDocument.History().undo();
    EXPECT_EQ(Saved(), before);

    // A save ends the typing's step: what comes after it is a step of its own.
    type(QStringLiteral("А"), 9);
    FDocument.Save();
    // Same category and same number as before the save. Joined to the saved step, it would leave
    // no way back to the saved "А", and the undo would bring back the title from before the
    // typing.
    type(QStringLiteral("АБ"), 9);
    EXPECT_TRUE(FDocument.Modified());
    FDocument.History().undo();
    EXPECT_FALSE(FDocument.Modified());
    EXPECT_EQ(FDocument.Chart().Categories()[2].Title(), QStringLiteral("А"));
}

TEST_F(ChartHistoryTest, TheMarkFollowsTheStepTheDocumentWasSavedAt) {
    QSignalSpy marks(&FDocument, &TChartDocument::ModifiedChanged);
    FDocument.InsertCategory(0);
    EXPECT_TRUE(FDocument.Save());
    FDocument.SwapValues(1);
    // The history holds the insert, then the saved point, then the swap. Undoing the swap reaches
    // the saved point, undoing the insert goes behind it and is modified again, and the two redos
    // pass the same points on the way back.
    const struct {
        bool Undo;
        bool Modified;
    } moves[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& move : moves) {
        if (move.Undo)
            FDocument.History().undo();
        else
            FDocument.History().redo();
        EXPECT_EQ(FDocument.Modified(), move.Modified);
    }
    // Each change of the mark is reported once.
    ASSERT_EQ(marks.count(), 7);
    // Insert, save and swap give true, false, true, and the four moves false, true, false, true:
    // seven signals, with true at the even places.
    for (int i = 0; i < marks.count(); ++i)
        EXPECT_EQ(marks[i][0].toBool(), i % 2 == 0) << i;
}

TEST_F(ChartHistoryTest, NewAndOpenStartTheHistoryAfresh) {
    for (const auto& replace : std::vector<std::function<void()>>{
             [this] { FDocument.New(); }, [this] { FDocument.Open(FPath); }}) {
        FDocument.InsertCategory(0);
        FDocument.SwapColors(1);
        replace();
        EXPECT_FALSE(FDocument.History().canUndo());
        EXPECT_FALSE(FDocument.History().canRedo());
        EXPECT_FALSE(FDocument.Modified());
    }
}

// The insert is there to be discarded: Import starts over from a new chart, so its single step is
// undone to the fresh chart and not to the one with the inserted category.
TEST_F(ChartHistoryTest, AnImportIsOneStepAfterANewChart) {
    FDocument.New();
    const QByteArray fresh = Saved();
    FDocument.InsertCategory(0);
    std::vector<TCategoryRow> rows;
    for (int i = 0; i < 500; ++i)
        rows.push_back({i + 1, QStringLiteral("Строка %1").arg(i), double(i), 2.0 * i});
    FDocument.Import({rows});
    const QByteArray imported = Saved();
    EXPECT_TRUE(FDocument.IsUntitled());
    EXPECT_TRUE(FDocument.Modified());
    EXPECT_EQ(FDocument.History().count(), 1);
    EXPECT_EQ(FDocument.History().undoText(), QStringLiteral("импорт CSV"));
    FDocument.History().undo();
    EXPECT_EQ(Saved(), fresh);
    EXPECT_FALSE(FDocument.Modified());
    FDocument.History().redo();
    EXPECT_EQ(Saved(), imported);
}

TEST_F(ChartHistoryTest, UndoingACategoryStepTellsWhichCategoryWasCurrent) {
    // Watching starts before the first edit, so the count of three also shows that deleting and
    // moving send nothing themselves; only going through the history does.
    QSignalSpy places(&FDocument, &TChartDocument::CategoryPlaced);
    FDocument.DeleteCategory(4);
    FDocument.MoveCategory(1, 2);
    FDocument.History().undo();
    FDocument.History().undo();
    FDocument.History().redo();
    FDocument.EditElements(QStringLiteral("свойства заголовка"), [](TTarvoChart& chart) {
        chart.Title().SetCaption(QStringLiteral("Иначе"));
        return true;
    });
    FDocument.History().undo();
    // The move back to where it came from, the deleted category back on its row, then the row
    // the deletion left current; a step of the elements has no row.
    ASSERT_EQ(places.count(), 3);
    EXPECT_EQ(places[0][0].toInt(), 1);
    EXPECT_EQ(places[1][0].toInt(), 4);
    // Deleting row 4 of five leaves rows 0 to 3, so the last of them becomes current.
    EXPECT_EQ(places[2][0].toInt(), 3);
}

} // namespace
