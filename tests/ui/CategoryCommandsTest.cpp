/*
 * Drives the category commands of the main window through its actions and keys, then checks the
 * chart, the grid, the modified mark and the message box. A test takes a window from StartWith,
 * makes a cell current and triggers a command, and often compares the titles that Titles joins
 * into one string. Grid row r shows category r - 1, so the first category is on row 1. StartWith
 * leaves the document unmodified, so the mark tells whether the command changed anything. Tests
 * that send keys need the window shown and active first.
 */
#include "MainTestSupport.h"

#include "persistence/ChartFile.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

using TColumn = TCategoryGridModel::TColumn;

// A main window whose chart holds the categories "A", "B", ... with values 1, 2, ... and
// 10, 20, ..., not modified.
class CategoryCommandsTest : public MainWindowTest {
protected:
    // Category i gets the letter 'A' + i, the value i + 1 and ten times that: for i = 2 these are
    // "C", 3 and 30. The chart is cleared first, so the count holds whatever a new chart contains,
    // and a count of 0 gives an empty grid.
    std::unique_ptr<TfrmMain> StartWith(int count) {
        auto w = Start();
        Edit(*w, [count](TTarvoChart& chart) {
            TCategoriesCollection& categories = chart.Categories();
            categories.Clear();
            for (int i = 0; i < count; ++i) {
                TCategory& c = categories.Add();
                c.SetTitle(QString(QChar('A' + i)));
                c.Sample1().SetValue(i + 1);
                c.Sample2().SetValue(10.0 * (i + 1));
            }
        });
        // Filling the chart is not part of what a test checks, so the mark is taken off after it.
        w->Document().SetModified(false);
        return w;
    }

    // The window shown and active, with the editor of the first row's cell open in the column.
    static QLineEdit* OpenEditor(TfrmMain& w, TColumn column) {
        w.show();
        w.activateWindow();
        // Without an active window no widget has the keyboard focus, and the editor could not be
        // found through it. Callers assert that the result is not null.
        if (!QTest::qWaitForWindowActive(&w))
            return nullptr;
        Grid(w)->setFocus();
        Grid(w)->SetCurrentCell(1, column);
        QTest::keyClick(Grid(w), Qt::Key_F2);
        // F2 opens the editor and moves the focus into it. If no editor opened, the focus is on
        // another kind of widget and the cast gives null.
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    // An empty title is shown as "_", so a category without one still counts in the string: "AB_C"
    // is four categories, the third untitled.
    static QString Titles(TfrmMain& w) {
        QString titles;
        const TCategoriesCollection& categories = w.Document().Chart().Categories();
        for (int i = 0; i < categories.Count(); ++i)
            titles += categories[i].Title().isEmpty() ? QStringLiteral("_") : categories[i].Title();
        return titles;
    }
};

TEST_F(CategoryCommandsTest, InsertPutsANewCategoryOnTheCurrentRow) {
    auto w = StartWith(3);
    // Row 3 holds "C", so the new category goes in at index 2 and pushes "C" down.
    Grid(*w)->SetCurrentCell(3, TColumn::colValue1);
    Trigger(Action(*w, "acEditIns"));
    EXPECT_EQ(Titles(*w), QStringLiteral("AB_C"));
    const TCategory& inserted = w->Document().Chart().Categories()[2];
    EXPECT_EQ(inserted.Sample1().Value(), 0);
    EXPECT_EQ(inserted.Sample2().Value(), 0);
    // Four categories and the heading row.
    EXPECT_EQ(Grid(*w)->RowCount(), 5);
    EXPECT_EQ(Grid(*w)->CurrentRow(), 3);
    EXPECT_EQ(Grid(*w)->CurrentColumn(), TColumn::colValue1);
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
}

// The window makes no chart its reader refuses: Ctrl+Insert, from the main keys or the keypad,
// stops at the most categories a chart file may hold, with a message.
TEST_F(CategoryCommandsTest, InsertStopsAtTheMostCategoriesAChartFileHolds) {
    auto w = StartWith(0);
    // One below the limit, so the first insert of each pass fits and the second is refused.
    GrowTo(*w, MaxChartCategories - 1);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    Grid(*w)->setFocus();
    const QString refused = QStringLiteral("Категория не вставлена: в диаграмме может быть не "
                                           "более %1 категорий")
                                .arg(MaxChartCategories);
    // The first element is wrapped explicitly because a braced list in a range-for needs one type,
    // and the bare enumerator differs from the flags that the | gives.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
        SCOPED_TRACE(int(modifiers));
        FDialogs.Messages.clear();
        QTest::keyClick(Grid(*w), Qt::Key_Insert, modifiers);
        EXPECT_EQ(w->Document().Chart().Categories().Count(), MaxChartCategories);
        EXPECT_TRUE(FDialogs.Messages.empty()) << "the last one still goes in";
        // The answer is supplied only now, since the insert before it must not open a box.
        FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
        QTest::keyClick(Grid(*w), Qt::Key_Insert, modifiers);
        EXPECT_EQ(w->Document().Chart().Categories().Count(), MaxChartCategories);
        ASSERT_EQ(FDialogs.Messages.size(), 1u);
        EXPECT_EQ(FDialogs.Messages[0].Text, refused);
        EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Warning);
        // Takes the chart back to one below the limit, so the keypad pass starts where the first
        // one did.
        QTest::keyClick(Grid(*w), Qt::Key_Delete, modifiers);
        ASSERT_EQ(w->Document().Chart().Categories().Count(), MaxChartCategories - 1);
    }
}

TEST_F(CategoryCommandsTest, InsertIntoAnEmptyGridGivesItsFirstCategory) {
    auto w = StartWith(0);
    // An empty grid still has one blank row below the heading, so the row count is 2 both before
    // and after the first insert.
    EXPECT_EQ(Grid(*w)->RowCount(), 2);
    Trigger(Action(*w, "acEditIns"));
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);
    EXPECT_EQ(Grid(*w)->RowCount(), 2);
    EXPECT_TRUE(w->Document().Modified());
}

TEST_F(CategoryCommandsTest, TheLastCategoryCannotBeDeleted) {
    auto w = StartWith(1);
    FDialogs.MessageAnswers.push_back(TStdDialogs::TMsgResult::Ok);
    Trigger(Action(*w, "acEditDel"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Text,
              QStringLiteral("Последняя категория не может быть удалена!"));
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Warning);
    EXPECT_EQ(FDialogs.Messages[0].Buttons, TStdDialogs::TMsgButtons::Ok);
    EXPECT_EQ(Titles(*w), QStringLiteral("A"));
    EXPECT_FALSE(w->Document().Modified());
}

TEST_F(CategoryCommandsTest, DeletingTheLastRowMovesTheCurrentCellUp) {
    auto w = StartWith(2);
    // Row 2 is the last and vanishes with its category, so the current cell has to go to row 1.
    // The column is kept.
    Grid(*w)->SetCurrentCell(2, TColumn::colValue2);
    Trigger(Action(*w, "acEditDel"));
    EXPECT_EQ(Titles(*w), QStringLiteral("A"));
    EXPECT_EQ(Grid(*w)->RowCount(), 2);
    EXPECT_EQ(Grid(*w)->CurrentRow(), 1);
    EXPECT_EQ(Grid(*w)->CurrentColumn(), TColumn::colValue2);
    EXPECT_TRUE(w->Document().Modified());
}

TEST_F(CategoryCommandsTest, DeleteRemovesTheCategoryOfTheCurrentRow) {
    auto w = StartWith(3);
    Grid(*w)->SetCurrentCell(2, TColumn::colTitle);
    Trigger(Action(*w, "acEditDel"));
    EXPECT_EQ(Titles(*w), QStringLiteral("AC"));
    // The row number stays and "C" has moved up into it.
    EXPECT_EQ(Grid(*w)->CurrentRow(), 2);
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(CategoryCommandsTest, MovesAtTheEndsDoNothing) {
    auto w = StartWith(3);
    Grid(*w)->SetCurrentCell(1, TColumn::colTitle);
    Trigger(Action(*w, "acEditMoveUp"));
    Grid(*w)->SetCurrentCell(3, TColumn::colTitle);
    Trigger(Action(*w, "acEditMoveDown"));
    EXPECT_EQ(Titles(*w), QStringLiteral("ABC"));
    EXPECT_EQ(Grid(*w)->CurrentRow(), 3);
    EXPECT_FALSE(w->Document().Modified());
}

TEST_F(CategoryCommandsTest, TheSelectionFollowsAMovedCategory) {
    auto w = StartWith(3);
    Grid(*w)->SetCurrentCell(2, TColumn::colValue1);
    Trigger(Action(*w, "acEditMoveUp"));
    EXPECT_EQ(Titles(*w), QStringLiteral("BAC"));
    EXPECT_EQ(Grid(*w)->CurrentRow(), 1);
    EXPECT_EQ(Grid(*w)->CurrentColumn(), TColumn::colValue1);
    EXPECT_TRUE(w->Document().Modified());

    // Cleared so that the check at the end speaks for the moves down alone. "B" is on row 1 now,
    // and two moves take it through "ABC" to "ACB", ending on row 3.
    w->Document().SetModified(false);
    Trigger(Action(*w, "acEditMoveDown"));
    Trigger(Action(*w, "acEditMoveDown"));
    EXPECT_EQ(Titles(*w), QStringLiteral("ACB"));
    EXPECT_EQ(Grid(*w)->CurrentRow(), 3);
    // One selected cell shows that the selection moved along and left nothing selected on the rows
    // it passed.
    EXPECT_EQ(Grid(*w)->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_TRUE(w->Document().Modified());
}

TEST_F(CategoryCommandsTest, ReversingColoursTwiceRestoresThemAndStillMarks) {
    auto w = StartWith(2);
    Edit(*w, [](TTarvoChart& chart) {
        chart.Categories()[1].SetColor(0x111111);
        chart.Categories()[1].SetColor2(0x222222);
    });
    // A reference into the chart, so it shows the colours after each command without being fetched
    // again.
    const TCategory& c = w->Document().Chart().Categories()[1];
    Grid(*w)->SetCurrentCell(2, TColumn::colTitle);
    Trigger(Action(*w, "acEditReverceColor"));
    EXPECT_EQ(c.Color(), 0x222222);
    EXPECT_EQ(c.Color2(), 0x111111);
    EXPECT_TRUE(w->Document().Modified());
    Trigger(Action(*w, "acEditReverceColor"));
    EXPECT_EQ(c.Color(), 0x111111);
    EXPECT_EQ(c.Color2(), 0x222222);
    // The mark stays on although both colours are back to what they were.
    EXPECT_TRUE(w->Document().Modified());
    // The other category keeps its colour, as only the current row is reversed.
    EXPECT_EQ(w->Document().Chart().Categories()[0].Color(), clYellow);
}

TEST_F(CategoryCommandsTest, ReversingValuesSwapsTheTwoValuesOfTheCurrentCategory) {
    auto w = StartWith(2);
    Grid(*w)->SetCurrentCell(1, TColumn::colTitle);
    Trigger(Action(*w, "acEditReverceSample"));
    const TCategoriesCollection& categories = w->Document().Chart().Categories();
    // The first category's 1 and 10 change places, while the second keeps its 2.
    EXPECT_EQ(categories[0].Sample1().Value(), 10);
    EXPECT_EQ(categories[0].Sample2().Value(), 1);
    EXPECT_EQ(categories[1].Sample1().Value(), 2);
    EXPECT_TRUE(w->Document().Modified());
}

TEST_F(CategoryCommandsTest, CommandsOnAnEmptyGridDoNothing) {
    auto w = StartWith(0);
    for (QAction* action :
         {Action(*w, "acEditDel"), Action(*w, "acEditMoveUp"), Action(*w, "acEditMoveDown"),
          Action(*w, "acEditReverceColor"), Action(*w, "acEditReverceSample")})
        Trigger(action);
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 0);
    EXPECT_FALSE(w->Document().Modified());
    // Deleting is silent here, unlike on a chart with one category, where a warning appears.
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(CategoryCommandsTest, ACommandFirstWritesBackAnEditInProgress) {
    auto w = StartWith(2);
    QLineEdit* editor = OpenEditor(*w, TColumn::colValue1);
    ASSERT_NE(editor, nullptr);
    // The text is only in the editor until the command writes it back. The first value then goes
    // from 1 to 55 and is swapped with 10, giving 10 and 55; a swap without the write-back would
    // give 10 and 1.
    editor->setText(QStringLiteral("55"));
    Trigger(Action(*w, "acEditReverceSample"));
    QCoreApplication::processEvents();
    const TCategory& c = w->Document().Chart().Categories()[0];
    EXPECT_EQ(c.Sample1().Value(), 10);
    EXPECT_EQ(c.Sample2().Value(), 55);
    // Only the pointer is compared, as the editor may no longer exist once the command has closed
    // it.
    EXPECT_NE(QApplication::focusWidget(), editor);
}

// Ctrl+Insert copies and Ctrl+Delete deletes a word in a line edit; in the grid's editor they
// insert and delete categories, after what was typed is written back.
TEST_F(CategoryCommandsTest, TheCategoryKeysWorkFromInsideAnOpenEditor) {
    // Each case starts from "AB" with "Q" typed over the first title. Inserting puts an untitled
    // category before it, deleting removes it, and Ctrl+Down moves it below "B". Alt+S leaves the
    // order alone, so only the written-back "Q" shows.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Titles;
    } cases[] = {
        {Qt::Key_Insert, Qt::ControlModifier, "_QB"},
        {Qt::Key_Insert, Qt::ControlModifier | Qt::KeypadModifier, "_QB"},
        {Qt::Key_Delete, Qt::ControlModifier, "B"},
        {Qt::Key_Down, Qt::ControlModifier, "BQ"},
        {Qt::Key_S, Qt::AltModifier, "QB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Modifiers | c.Key).toString().toStdString());
        // A new window for each case, since every key changes the chart.
        auto w = StartWith(2);
        QLineEdit* editor = OpenEditor(*w, TColumn::colTitle);
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Q"));
        // Sent to the editor and not to the grid, because the editor is what has the focus while a
        // user types.
        QTest::keyClick(editor, c.Key, c.Modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(Titles(*w), QString::fromLatin1(c.Titles));
        EXPECT_TRUE(w->Document().Modified());
        EXPECT_NE(QApplication::focusWidget(), editor);
    }
}

TEST_F(CategoryCommandsTest, TheEditorKeepsItsOwnCopyAndPaste) {
    auto w = StartWith(2);
    QLineEdit* editor = OpenEditor(*w, TColumn::colTitle);
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    // Emptied so that the text holds the pastes alone: "xy" from Ctrl+V and "xy" again from
    // Shift+Insert.
    editor->setText(QString());
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("xyxy"));
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 2);
}

} // namespace
