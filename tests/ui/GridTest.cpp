/*
 * Drives the category grid with clicks, keys and direct calls, then checks the chart, the
 * document's modified flag, the dialogs asked for and, in the last group, the painted pixels. Rows
 * are counted as the grid counts them: row 0 is the heading, so row 1 is the category at index 0
 * and model row 0. The tests read the result from the chart through Category() and the displayed
 * text through CellText(), so both ends of an edit are covered. AddCategories clears the modified
 * flag and the change counter, which makes later checks measure the test's own actions.
 */
#include "GridFixture.h"

#include "model/TarvoError.h"

#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>

namespace {

using TColumn = TCategoryGridModel::TColumn;

// RowCount includes the heading, so 2 means the heading and one placeholder row, though the chart
// holds no category. A chooser opened by one of these clicks would also fail the test by itself,
// because no colour answer is queued.
TEST_F(GridFixture, AnEmptyChartShowsOneEmptyRowWhoseCellsDoNothing) {
    EXPECT_EQ(FGrid->RowCount(), 2);
    EXPECT_EQ(FGrid->model()->columnCount(), 12);
    EXPECT_EQ(CellText(1, TColumn::colNumber), QStringLiteral("1"));
    EXPECT_TRUE(CellText(1, TColumn::colTitle).isEmpty());
    for (int column = 1; column < 12; ++column)
        ClickCell(1, column);
    EXPECT_TRUE(FDialogs.ColorsOffered.empty());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(FGrid->CurrentRow(), 1);
    // The last click fell on column 11, yet the current cell is still in a text column: clicking
    // an action cell does not make it current, even on the placeholder row.
    EXPECT_TRUE(TCategoryGridModel::IsTextColumn(FGrid->CurrentColumn()));

    Type(QStringLiteral("x"));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(Modified());
}

// Three categories give 4 rows and two give 3, but none still gives 2, because the placeholder row
// takes the place of the last category removed.
TEST_F(GridFixture, FollowsTheCollectionInRowCount) {
    AddCategories(3);
    EXPECT_EQ(FGrid->RowCount(), 4);
    Edit([](TTarvoChart& chart) { chart.Categories().Delete(0); });
    EXPECT_EQ(FGrid->RowCount(), 3);
    Edit([](TTarvoChart& chart) { chart.Categories().Clear(); });
    EXPECT_EQ(FGrid->RowCount(), 2);
}

TEST_F(GridFixture, ShowsTitlesAndFormattedValues) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Сырьё")); });
    Edit([](TTarvoChart& chart) { chart.Categories()[0].Sample1().SetValue(1234.5); });
    Edit([](TTarvoChart& chart) { chart.Categories()[0].Sample2().SetValue(-5000); });
    EXPECT_EQ(CellText(1, TColumn::colTitle), QStringLiteral("Сырьё"));
    // The fixture's format settings use a comma for decimals and U+00A0 between groups, so 1234.5
    // becomes 1, no-break space, 234,5. An ordinary space in the expected text would not match.
    EXPECT_EQ(CellText(1, TColumn::colValue1), QStringLiteral("1\u00a0234,5"));
    EXPECT_EQ(CellText(1, TColumn::colValue2), QStringLiteral("-5\u00a0000"));
    EXPECT_EQ(FGrid->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Подписи"));
}

TEST_F(GridFixture, StartsWithTheColumnWidthsOfItsTable) {
    // The widths add up to 678 pixels, below the 900 of the fixture's window, so other tests can
    // click the last columns without scrolling first. Keep that in mind when widening a column.
    const int widths[] = {30, 200, 64, 64, 40, 40, 40, 40, 40, 40, 40, 40};
    for (int column = 0; column < 12; ++column)
        EXPECT_EQ(FGrid->columnWidth(column), widths[column]) << column;
    EXPECT_EQ(FGrid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_GE(FGrid->RowHeight(), 17);
}

TEST_F(GridFixture, TitleAndValueCellsBecomeCurrentOnAClick) {
    AddCategories(3);
    for (int column = 1; column <= 3; ++column) {
        ClickCell(3, column);
        EXPECT_EQ(FGrid->CurrentRow(), 3);
        EXPECT_EQ(FGrid->CurrentColumn(), column);
    }
    EXPECT_FALSE(Modified());
}

// Qt's own edit trigger for a click on a selected item waits for the double-click interval before
// it opens the editor. Here the editor must be open as soon as the click returns, and no delayed
// second opening may follow, since it could reset or select the text typed meanwhile.
TEST_F(GridFixture, AClickOnTheCurrentCellOpensItsEditorAtOnceKeepingWhatIsTypedNext) {
    AddCategories(2);
    // Starting on row 1 makes the first click on row 2 a plain move. Were row 2 current already,
    // that click would open the editor and the check after it would fail.
    FGrid->SetCurrentCell(1, TColumn::colTitle);
    ClickCell(2, TColumn::colTitle);
    EXPECT_EQ(Editor(), nullptr);
    ClickCell(2, TColumn::colTitle);
    ASSERT_NE(Editor(), nullptr);
    Type(QStringLiteral("x"));
    // The title was "B", and the check on the ending accepts both "Bx" and "x", so it does not fix
    // whether the opening click selects the old text.
    EXPECT_TRUE(Category(2).Title().endsWith(QLatin1Char('x')))
        << Category(2).Title().toStdString();
    // A double-click interval later nothing opens again over what was typed.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(Editor()->text().endsWith(QLatin1Char('x')));
}

// State returns an int so that booleans and enumerations can go through one table and be compared
// alike.
struct TToggleCase {
    int Column;
    std::function<int(const TCategory&)> State;
};

TEST_F(GridFixture, AClickOnAFlagCellTogglesItAndKeepsTheCurrentCell) {
    AddCategories(2);
    const TToggleCase cases[] = {
        {TColumn::colUseGradient, [](const TCategory& c) { return int(c.UseGradient()); }},
        {TColumn::colOrientation, [](const TCategory& c) { return int(c.GradOrientation()); }},
        {TColumn::colBarVisible, [](const TCategory& c) { return int(c.BarVisible()); }},
        {TColumn::colGrowthVisible, [](const TCategory& c) { return int(c.GrowthVisible()); }},
    };
    // The current cell is put in another row and in a column that is not clicked, so a click that
    // moved it would show in either coordinate.
    FGrid->SetCurrentCell(1, TColumn::colValue2);
    for (const TToggleCase& c : cases) {
        const int before = c.State(Category(2));
        const int other = c.State(Category(1));
        // Cleared in each pass, or the flag left by the previous column would satisfy the check
        // for this one.
        FDocument->SetModified(false);
        ClickCell(2, c.Column);
        EXPECT_NE(c.State(Category(2)), before) << c.Column;
        EXPECT_EQ(c.State(Category(1)), other) << c.Column;
        EXPECT_TRUE(Modified()) << c.Column;
        // The second click must restore the first state, which holds for cells with two states;
        // the label mode has four and is tested separately.
        ClickCell(2, c.Column);
        EXPECT_EQ(c.State(Category(2)), before) << c.Column;
        EXPECT_EQ(FGrid->CurrentRow(), 1);
        EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colValue2);
    }
    // Flag changes mark the document modified but do not raise CategoriesChanged, unlike a changed
    // title, which is counted once per keystroke further down.
    EXPECT_EQ(FCollectionChanges, 0);
}

TEST_F(GridFixture, OrientationClicksAlternateBetweenTheTwoDirections) {
    AddCategories(1);
    // The direction is set first so that the expected order does not rest on the default of a new
    // category.
    Edit([](TTarvoChart& chart) {
        chart.Categories()[0].SetGradOrientation(TGradOrientation::goVert);
    });
    ClickCell(1, TColumn::colOrientation);
    EXPECT_EQ(Category(1).GradOrientation(), TGradOrientation::goHorz);
    EXPECT_EQ(IndexOf(1, TColumn::colOrientation).data(TCategoryGridModel::StateImageRole), 1);
    ClickCell(1, TColumn::colOrientation);
    EXPECT_EQ(Category(1).GradOrientation(), TGradOrientation::goVert);
    EXPECT_EQ(IndexOf(1, TColumn::colOrientation).data(TCategoryGridModel::StateImageRole), 0);
}

// The sequence closes on tmHide, the mode a new category starts from: the first click leads to
// tmLeft and the fourth returns to the start.
TEST_F(GridFixture, LabelModeCyclesThroughTheFourModesMarkingEachClick) {
    AddCategories(1);
    const TTitleMode expected[] = {TTitleMode::tmLeft, TTitleMode::tmRight, TTitleMode::tmTitleBoth,
                                   TTitleMode::tmHide};
    for (TTitleMode mode : expected) {
        FDocument->SetModified(false);
        ClickCell(1, TColumn::colTitleMode);
        EXPECT_EQ(Category(1).TitleMode(), mode);
        // Images 0 and 1 are the two orientations, as the test above shows, so the image of a mode
        // is its numeric value plus 2.
        EXPECT_EQ(IndexOf(1, TColumn::colTitleMode).data(TCategoryGridModel::StateImageRole),
                  int(mode) + 2);
        EXPECT_TRUE(Modified());
    }
}

// From the value 9 a click goes to tmHide and not on to 10, so a chart holding an unknown mode
// gets back into the normal cycle with one click.
TEST_F(GridFixture, ALabelModeOutsideTheListCyclesBackToHidden) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetTitleMode(TTitleMode(9)); });
    ClickCell(1, TColumn::colTitleMode);
    EXPECT_EQ(Category(1).TitleMode(), TTitleMode::tmHide);
}

// Qt delivers the second press of a double click as a double-click event and not as another press.
// A grid that handled presses alone would toggle once and leave the flag changed; two toggles
// bring it back to where it was.
TEST_F(GridFixture, ADoubleClickOnAFlagCountsAsTwoClicks) {
    AddCategories(1);
    const bool before = Category(1).BarVisible();
    QTest::mouseDClick(FGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                       CellRect(1, TColumn::colBarVisible).center());
    EXPECT_EQ(Category(1).BarVisible(), before);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colTitle);
}

TEST_F(GridFixture, OtherButtonsOnActionCellsDoNothing) {
    AddCategories(1);
    const bool before = Category(1).UseGradient();
    QTest::mouseClick(FGrid->viewport(), Qt::RightButton, Qt::NoModifier,
                      CellRect(1, TColumn::colUseGradient).center());
    EXPECT_EQ(Category(1).UseGradient(), before);
    EXPECT_FALSE(Modified());
}

// Get points to a TCategory getter, called as (category.*Get)(), so one loop can check the three
// colour columns.
struct TColorCase {
    int Column;
    TColor (TCategory::*Get)() const;
};

TEST_F(GridFixture, ColourCellsOpenTheChooserAndTakeTheColourOnOk) {
    AddCategories(2);
    const TColorCase cases[] = {{TColumn::colColor, &TCategory::Color},
                                {TColumn::colColor2, &TCategory::Color2},
                                {TColumn::colTableColor, &TCategory::TableColor}};
    for (const TColorCase& c : cases) {
        // Read before the click, because by the time the chooser's record is checked the category
        // already holds the new colour.
        const TColor initial = (Category(2).*c.Get)();
        FDialogs.ColorAnswers.push_back(0x123456);
        FDocument->SetModified(false);
        ClickCell(2, c.Column);
        // Fatal on purpose: back() on an empty vector is undefined behaviour, so the test must
        // stop here if the click opened no chooser.
        ASSERT_FALSE(FDialogs.ColorsOffered.empty());
        EXPECT_EQ(FDialogs.ColorsOffered.back(), initial);
        EXPECT_EQ(FDialogs.ColorKinds.back(), TStdDialogs::TColorChooserKind::Grid);
        EXPECT_EQ((Category(2).*c.Get)(), 0x123456);
        EXPECT_EQ(IndexOf(2, c.Column).data(TCategoryGridModel::ColorRole).toInt(), 0x123456);
        EXPECT_TRUE(Modified());
        EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colTitle);
    }
    // Row 1 still has the default colour, which shows that the answers went to the clicked row and
    // not to the current or first one.
    EXPECT_EQ(Category(1).Color(), clYellow);
}

TEST_F(GridFixture, CancellingTheColourChooserChangesNothing) {
    AddCategories(1);
    for (int column :
         {int(TColumn::colColor), int(TColumn::colColor2), int(TColumn::colTableColor)}) {
        FDialogs.ColorAnswers.push_back(std::nullopt);
        ClickCell(1, column);
    }
    // Three requests prove that the choosers did open. Without this check, clicks that missed
    // their cells would pass as cancelled.
    EXPECT_EQ(FDialogs.ColorsOffered.size(), 3u);
    EXPECT_EQ(Category(1).Color(), clYellow);
    EXPECT_EQ(Category(1).Color2(), clOrange);
    EXPECT_EQ(Category(1).TableColor(), clWhite);
    EXPECT_FALSE(Modified());
}

// From the title, three steps right pass the two value columns and land on the first colour. Left
// and Home stop at the title, since the row number cannot be current, and Down stops at row 3, the
// last category. Moving onto an action cell must neither open a chooser nor mark the document.
TEST_F(GridFixture, KeyboardMovesReachEveryCellButTheRowNumbersAndActOnNone) {
    AddCategories(3);
    FGrid->SetCurrentCell(2, TColumn::colTitle);
    Press(Qt::Key_Left);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colTitle);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colColor);
    EXPECT_TRUE(FGrid->selectionModel()->isSelected(IndexOf(2, TColumn::colColor)));
    Press(Qt::Key_Down);
    EXPECT_EQ(FGrid->CurrentRow(), 3);
    Press(Qt::Key_Down);
    EXPECT_EQ(FGrid->CurrentRow(), 3);
    Press(Qt::Key_End);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colTableColor);
    Press(Qt::Key_Home);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colTitle);
    Press(Qt::Key_Up);
    EXPECT_EQ(FGrid->CurrentRow(), 2);
    EXPECT_TRUE(FDialogs.ColorsOffered.empty());
    EXPECT_FALSE(Modified());
}

TEST_F(GridFixture, SpaceEnterAndF2PerformTheActionOfAColourFlagOrModeCell) {
    AddCategories(2);
    const TToggleCase cases[] = {
        {TColumn::colUseGradient, [](const TCategory& c) { return int(c.UseGradient()); }},
        {TColumn::colOrientation, [](const TCategory& c) { return int(c.GradOrientation()); }},
        {TColumn::colBarVisible, [](const TCategory& c) { return int(c.BarVisible()); }},
        {TColumn::colTitleMode, [](const TCategory& c) { return int(c.TitleMode()); }},
        {TColumn::colGrowthVisible, [](const TCategory& c) { return int(c.GrowthVisible()); }},
    };
    for (const TToggleCase& c : cases) {
        // The state is read anew before each key and only has to differ afterwards, so the four
        // keys can follow one another without a reset and the four-state label mode fits the same
        // loop as the flags.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}) {
            SCOPED_TRACE(std::to_string(c.Column) + " " + std::to_string(key));
            FGrid->SetCurrentCell(2, c.Column);
            const int before = c.State(Category(2));
            FDocument->SetModified(false);
            // Enter on the numeric keypad arrives from Qt with KeypadModifier, so a grid that
            // insists on no modifiers would ignore that key.
            Press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_NE(c.State(Category(2)), before);
            EXPECT_TRUE(Modified());
            EXPECT_EQ(FGrid->CurrentColumn(), c.Column);
            EXPECT_EQ(Editor(), nullptr);
        }
    }
    const TColorCase colours[] = {{TColumn::colColor, &TCategory::Color},
                                  {TColumn::colColor2, &TCategory::Color2},
                                  {TColumn::colTableColor, &TCategory::TableColor}};
    // The answer grows by one before each press, from 0x102031 to 0x102039, so a key that did
    // nothing would leave the previous colour and be caught. Three cells by three keys give the 9
    // requests checked below.
    TColor chosen = 0x102030;
    for (const TColorCase& c : colours) {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_F2}) {
            SCOPED_TRACE(std::to_string(c.Column) + " " + std::to_string(key));
            FGrid->SetCurrentCell(1, c.Column);
            FDialogs.ColorAnswers.push_back(++chosen);
            Press(key);
            EXPECT_EQ((Category(1).*c.Get)(), chosen);
        }
    }
    EXPECT_EQ(FDialogs.ColorsOffered.size(), 9u);
    EXPECT_EQ(Category(2).Color(), clYellow);
}

TEST_F(GridFixture, EnterOpensTheEditorOfATitleOrValueCell) {
    AddCategories(1);
    for (int column : {int(TColumn::colTitle), int(TColumn::colValue1), int(TColumn::colValue2)}) {
        FGrid->SetCurrentCell(1, column);
        Press(Qt::Key_Return);
        ASSERT_NE(Editor(), nullptr) << column;
        // DrawGrid1GetEditText takes the column first and the row second, the reverse of
        // SetCurrentCell and CellText.
        EXPECT_EQ(Editor()->text(), FGrid->DrawGrid1GetEditText(column, 1));
        Press(Qt::Key_Escape);
        EXPECT_EQ(Editor(), nullptr);
    }
    EXPECT_FALSE(Modified());
}

// The four refused calls try the row number column, the heading row, row 3 with two categories,
// and the column one past the last. A refused call must leave the whole position alone: none of
// them may move just the row or just the column.
TEST_F(GridFixture, SetCurrentCellRefusesTheRowNumbersAndRowsOutsideTheGrid) {
    AddCategories(2);
    FGrid->SetCurrentCell(1, TColumn::colColor);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colColor);
    FGrid->SetCurrentCell(2, TColumn::colValue1);
    FGrid->SetCurrentCell(1, TColumn::colNumber);
    FGrid->SetCurrentCell(0, TColumn::colTitle);
    FGrid->SetCurrentCell(3, TColumn::colTitle);
    FGrid->SetCurrentCell(1, TColumn::ColumnCount);
    EXPECT_EQ(FGrid->CurrentRow(), 2);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colValue1);
    EXPECT_TRUE(FGrid->selectionModel()->isSelected(IndexOf(2, TColumn::colValue1)));
    EXPECT_EQ(FGrid->selectionModel()->selectedIndexes().size(), 1);
}

// The names of a cell's header cells. Qt makes them anew for each question and leaves them to
// the one who asked, so they are handed to its cache to be deleted.
QStringList HeaderNames(const QList<QAccessibleInterface*>& headers) {
    QStringList names;
    for (QAccessibleInterface* header : headers) {
        names << header->text(QAccessible::Name);
        // deleteAccessibleInterface wants an id, which registering the interface provides. The
        // name has to be read before this, as the interface is gone afterwards.
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return names;
}

TEST_F(GridFixture, AScreenReaderHearsEveryCellWithItsColumnAndRow) {
    AddCategories(2);
    Edit([](TTarvoChart& chart) {
        TCategory& c = chart.Categories()[1];
        c.SetColor(clRed);
        // Colours hold red in the lowest byte: 0x00FF8000 has red 00, green 80 and blue FF, so it
        // is spoken as #0080ff. An asymmetric value like this one exposes a swapped red and blue,
        // which white could not.
        c.SetColor2(0x00FF8000);
        c.SetTableColor(clWhite);
        c.SetUseGradient(false);
        c.SetGradOrientation(TGradOrientation::goVert);
        c.SetBarVisible(true);
        c.SetTitleMode(TTitleMode::tmLeft);
        c.SetGrowthVisible(false);
    });
    // An empty Checked means that the cell must not present itself as checkable. This includes the
    // orientation: it has two states, but they are two directions and not on and off.
    const struct {
        int Column;
        const char* Spoken;
        std::optional<bool> Checked;
    } cases[] = {
        {TColumn::colNumber, "2", {}},
        {TColumn::colTitle, "B", {}},
        {TColumn::colValue1, "20", {}},
        {TColumn::colColor, "#ff0000", {}},
        {TColumn::colColor2, "#0080ff", {}},
        {TColumn::colUseGradient, "Нет", false},
        {TColumn::colOrientation, "Вертикальная", {}},
        {TColumn::colBarVisible, "Да", true},
        {TColumn::colTitleMode, "В левой колонке", {}},
        {TColumn::colGrowthVisible, "Нет", false},
        {TColumn::colTableColor, "#ffffff", {}},
    };
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(FGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Категории"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Column);
        // The table interface counts rows from 0 without the heading, so 1 is the second category,
        // whose row header reads "2".
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(1, c.Column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.Spoken));
        EXPECT_EQ(HeaderNames(cell->tableCellInterface()->columnHeaderCells()),
                  QStringList{TCategoryGridModel::HeaderText(c.Column)});
        EXPECT_EQ(HeaderNames(cell->tableCellInterface()->rowHeaderCells()),
                  QStringList{QStringLiteral("2")});
        EXPECT_EQ(cell->state().checkable, c.Checked.has_value());
        if (c.Checked) {
            EXPECT_EQ(bool(cell->state().checked), *c.Checked);
        }
    }
}

// The first key opens the editor and replaces the old title "B" instead of adding to it. The
// counter starts at 0 after AddCategories, so one letter gives 1 and the four that follow bring it
// to 5: one change per keystroke, with no wait for Enter.
TEST_F(GridFixture, TypingATitleWritesItAtEveryKeystroke) {
    AddCategories(2);
    FGrid->SetCurrentCell(2, TColumn::colTitle);
    Type(QStringLiteral("Н"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Category(2).Title(), QStringLiteral("Н"));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(FCollectionChanges, 1);
    Type(QStringLiteral("ефть"));
    EXPECT_EQ(Category(2).Title(), QStringLiteral("Нефть"));
    EXPECT_EQ(FCollectionChanges, 5);
    Press(Qt::Key_Return);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(CellText(2, TColumn::colTitle), QStringLiteral("Нефть"));
    EXPECT_EQ(Category(1).Title(), QStringLiteral("A"));
}

// Typing "A" over a selected "A" leaves the title as it was, so no collection change is reported,
// but the document still counts as modified because the user has typed into it.
TEST_F(GridFixture, TypingTheSameTitleStillMarksTheDocument) {
    AddCategories(1);
    Press(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("A"));
    Editor()->selectAll();
    Type(QStringLiteral("A"));
    EXPECT_EQ(FCollectionChanges, 0);
    EXPECT_TRUE(Modified());
}

// An ordinary space is accepted as a group separator while typing, and the editor keeps it as
// typed. The no-break space appears only once Down has closed the editor and the cell formats the
// value itself. Down also moves to row 2, whose 200 must survive the move.
TEST_F(GridFixture, TypingAValueWritesItAndTheCellShowsItFormattedAfterwards) {
    AddCategories(2);
    FGrid->SetCurrentCell(1, TColumn::colValue2);
    Type(QStringLiteral("1"));
    EXPECT_EQ(Category(1).Sample2().Value(), 1);
    EXPECT_TRUE(Modified());
    Type(QStringLiteral(" 234,5"));
    EXPECT_EQ(Category(1).Sample2().Value(), 1234.5);
    EXPECT_EQ(Editor()->text(), QStringLiteral("1 234,5"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(FGrid->CurrentRow(), 2);
    EXPECT_EQ(CellText(1, TColumn::colValue2), QStringLiteral("1\u00a0234,5"));
    EXPECT_EQ(Category(2).Sample2().Value(), 200);
}

// A value takes the forms people type: groups, a sign or accounting parentheses, a percent or
// currency sign left out of the value.
TEST_F(GridFixture, TypedValuesTakeTheirSignsAndSeparators) {
    AddCategories(1);
    const struct {
        const char* Text;
        double Value;
    } cases[] = {{"(300)", -300},
                 {"12%", 12},
                 {"1\u202f234,5", 1234.5},
                 {"1 234,00 ₽", 1234},
                 {"-$1 234,5", -1234.5},
                 {"1.5", 1.5},
                 {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        FGrid->SetCurrentCell(1, TColumn::colValue1);
        Press(Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        Editor()->selectAll();
        // Cleared explicitly because the last case types nothing: without this its editor would
        // still hold the old text, and Enter would write that back.
        Editor()->del();
        Type(QString::fromUtf8(c.Text));
        Press(Qt::Key_Return);
        EXPECT_EQ(Category(1).Sample1().Value(), c.Value);
    }
}

// A text that is no number is refused, never taken for zero: while typing the value stays the
// last one that was a number, and closed on it the cell keeps what it held before the edit.
TEST_F(GridFixture, TextThatIsNoNumberKeepsTheValueAndSaysWhy) {
    AddCategories(1);
    QSignalSpy refused(FGrid, &TCategoryGrid::EntryRefused);
    FGrid->SetCurrentCell(1, TColumn::colValue1);
    Type(QStringLiteral("12"));
    EXPECT_EQ(Category(1).Sample1().Value(), 12);
    EXPECT_EQ(refused.count(), 0);
    Type(QStringLiteral("a"));
    EXPECT_EQ(Category(1).Sample1().Value(), 12);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toString(),
              QStringLiteral("\"12a\" не число: в ячейке осталось прежнее значение"));
    Press(Qt::Key_Return);
    // The 10 comes from AddCategories. Typing had already put 12 into the chart, so closing on
    // "12a" undoes the whole edit and not just the last key.
    EXPECT_EQ(Category(1).Sample1().Value(), 10);
    EXPECT_EQ(CellText(1, TColumn::colValue1), QStringLiteral("10"));

    Type(QStringLiteral("abc"));
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Category(1).Sample1().Value(), 10);
    EXPECT_TRUE(FDialogs.Messages.empty());
}

// Enter takes the editor's text even if no key was typed, so the rounding of the format becomes
// the value: 2.34567 is shown as 2,35 and stored as 2.35. Opening alone writes nothing, as the
// modified flag shows, and Escape is the way to leave without this.
TEST_F(GridFixture, OpeningAndClosingTheEditorWritesTheShownValueBack) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.SetNumFormat(QStringLiteral("#,##0.##")); });
    Edit([](TTarvoChart& chart) { chart.Categories()[0].Sample1().SetValue(2.34567); });
    FGrid->SetCurrentCell(1, TColumn::colValue1);
    Press(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("2,35"));
    EXPECT_FALSE(Modified());
    Press(Qt::Key_Return);
    EXPECT_EQ(Category(1).Sample1().Value(), 2.35);
    EXPECT_TRUE(Modified());
}

// Typing writes straight into the chart, so Escape has to put the earlier value back. It returns
// the stored number with all its digits, 2.34567, and not one read back from a formatted text.
TEST_F(GridFixture, EscapeGivesTheCellBackWhatItHeld) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].Sample1().SetValue(2.34567); });
    FGrid->SetCurrentCell(1, TColumn::colValue1);
    Type(QStringLiteral("99"));
    EXPECT_EQ(Category(1).Sample1().Value(), 99);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Category(1).Sample1().Value(), 2.34567);

    FGrid->SetCurrentCell(1, TColumn::colTitle);
    Type(QStringLiteral("Z"));
    EXPECT_EQ(Category(1).Title(), QStringLiteral("Z"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(Category(1).Title(), QStringLiteral("A"));
}

// Called directly, the write-back throws and leaves reporting to its caller; in the typing tests a
// refusal arrives as the EntryRefused signal instead. "9e308" is well formed but lies above the
// largest double, about 1.8e308.
TEST_F(GridFixture, SetEditTextRaisesForAValueThatIsNoNumberAndKeepsTheValue) {
    AddCategories(1);
    for (const char* text : {"9e308", "abc", "5 руб."})
        EXPECT_THROW(FGrid->DrawGrid1SetEditText(TColumn::colValue1, 1, QString::fromUtf8(text)),
                     ETarvoError)
            << text;
    EXPECT_EQ(Category(1).Sample1().Value(), 10);
    EXPECT_FALSE(Modified());
}

// "9e30" is a valid number and is written; one more key makes it "9e308", which no double can
// hold, so the chart keeps 9e30 until Enter restores the 10 from before the edit.
TEST_F(GridFixture, AnOverflowWhileTypingIsRefusedInTheStatusBarNotInABox) {
    AddCategories(1);
    QSignalSpy refused(FGrid, &TCategoryGrid::EntryRefused);
    FGrid->SetCurrentCell(1, TColumn::colValue1);
    Type(QStringLiteral("9e30"));
    EXPECT_EQ(Category(1).Sample1().Value(), 9e30);
    Type(QStringLiteral("8"));
    EXPECT_EQ(Category(1).Sample1().Value(), 9e30);
    // The number of refusals is left open because the typing also passes through "9e". The check
    // is fatal since last() needs at least one entry.
    ASSERT_GE(refused.count(), 1);
    EXPECT_TRUE(refused.last()[0].toString().contains(QStringLiteral("9e308")));
    EXPECT_TRUE(refused.last()[0].toString().contains(QStringLiteral("выходит за пределы")));
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(Category(1).Sample1().Value(), 10);
}

// Row 1 is the placeholder of an empty chart and row 5 lies outside the grid. Both calls must
// return quietly, without adding a category or marking the document.
TEST_F(GridFixture, WriteBackOnARowWithoutACategoryDoesNothing) {
    FGrid->DrawGrid1SetEditText(TColumn::colTitle, 1, QStringLiteral("x"));
    FGrid->DrawGrid1SetEditText(TColumn::colValue1, 5, QStringLiteral("1"));
    EXPECT_EQ(FDocument->Chart().Categories().Count(), 0);
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(FGrid->DrawGrid1GetEditText(TColumn::colTitle, 1).isEmpty());
}

// Deleting index 1 removes the category being edited and moves "C" up into its row. If the edit
// outlived the deletion, a late write of "Q" would land in "C"; the Down key afterwards gives such
// a write its chance to happen.
TEST_F(GridFixture, AChangeFromElsewhereEndsTheEditWithoutWritingIntoAnotherCategory) {
    AddCategories(3);
    FGrid->SetCurrentCell(2, TColumn::colTitle);
    Type(QStringLiteral("Q"));
    ASSERT_NE(Editor(), nullptr);
    Edit([](TTarvoChart& chart) { chart.Categories().Delete(1); });
    EXPECT_EQ(Editor(), nullptr);
    FGrid->setFocus();
    Press(Qt::Key_Down);
    EXPECT_EQ(Category(1).Title(), QStringLiteral("A"));
    EXPECT_EQ(Category(2).Title(), QStringLiteral("C"));
}

TEST_F(GridFixture, CommitEditWritesTheEditorBackAndClosesIt) {
    AddCategories(1);
    FGrid->SetCurrentCell(1, TColumn::colValue1);
    Press(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    // setText fills the editor without keystrokes, so the test exercises CommitEdit reading the
    // editor's text, and not the key-by-key writing covered above.
    Editor()->setText(QStringLiteral("77"));
    FGrid->CommitEdit();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Category(1).Sample1().Value(), 77);
}

// Deleting index 2 takes away row 3 under the current cell. The row falls back to 2 while the
// column stays, and the selection must follow, or the highlight and the keyboard position would
// part.
TEST_F(GridFixture, RemovingTheCurrentRowMovesTheCurrentCellToTheNewLastRow) {
    AddCategories(3);
    FGrid->SetCurrentCell(3, TColumn::colValue1);
    Edit([](TTarvoChart& chart) { chart.Categories().Delete(2); });
    EXPECT_EQ(FGrid->CurrentRow(), 2);
    EXPECT_EQ(FGrid->CurrentColumn(), TColumn::colValue1);
    EXPECT_TRUE(FGrid->selectionModel()->isSelected(IndexOf(2, TColumn::colValue1)));
}

// Paints the grid and reads its pixels, as the user sees them.
class GridPaintTest : public GridFixture {
protected:
    // The image starts at the viewport's corner, as CellRect's coordinates do, so at a device
    // pixel ratio of 1 a cell position can be used as a pixel position directly.
    QImage Grab() { return FGrid->viewport()->grab().toImage(); }
};

// The shade is checked as ranges, near white at the top and a mid grey at the bottom. Samples are
// taken one pixel inside the left edge, away from the text, and the header is read from its own
// viewport, with its own section positions.
TEST_F(GridPaintTest, DrawsFixedCellsAsALightBlend) {
    AddCategories(1);
    const QImage image = Grab();
    const QRect number = CellRect(1, TColumn::colNumber);
    const QColor top = image.pixelColor(number.left() + 1, number.top());
    const QColor bottom = image.pixelColor(number.left() + 1, number.bottom());
    EXPECT_GT(top.red(), 245);
    EXPECT_LT(bottom.red(), 210);
    EXPECT_GT(bottom.red(), 185);

    const QImage header = FGrid->horizontalHeader()->viewport()->grab().toImage();
    const int x = FGrid->horizontalHeader()->sectionViewportPosition(4) + 1;
    EXPECT_GT(header.pixelColor(x, 0).red(), 245);
    EXPECT_LT(header.pixelColor(x, FGrid->RowHeight() - 1).red(), 210);
}

// The value is not a plain colour: read byte by byte it would give a nearly black red of 15. The
// swatch must show the resolved grey 240 instead.
TEST_F(GridPaintTest, DrawsASystemColourAsThePictureDoes) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetColor2(TColor(0x8000000F)); });
    EXPECT_EQ(Grab().pixelColor(CellRect(1, TColumn::colColor2).center()), QColor(240, 240, 240));
}

TEST_F(GridPaintTest, DrawsSwatchesCentredWithABlackOutline) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetColor(clRed); });
    const QImage image = Grab();
    const QRect cell = CellRect(1, TColumn::colColor);
    // The swatch is a square two pixels lower than the cell at top and bottom, centred across it.
    // For a cell of 39 by 17, dx is 22 / 2 + 2 = 13, which leaves a swatch 13 wide and 13 high.
    // The pixels at dx are its outline, and those one step further out must still be background.
    const int dx = (cell.width() - cell.height()) / 2 + 2;
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(cell.left() + dx, cell.center().y()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cell.right() - dx, cell.center().y()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.top() + 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom() - 2), QColor(Qt::black));
    const QColor base = FGrid->palette().color(QPalette::Base);
    EXPECT_EQ(image.pixelColor(cell.left() + dx - 1, cell.center().y()), base);
    EXPECT_EQ(image.pixelColor(cell.center().x(), cell.top() + 1), base);
}

// The two states are compared across two columns of equal width, so the box is the one thing that
// can differ between the copies. Both states are set explicitly and do not rest on defaults.
TEST_F(GridPaintTest, DrawsCheckBoxesDifferentlyForTheTwoStates) {
    AddCategories(1);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetUseGradient(true); });
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetBarVisible(false); });
    const QImage image = Grab();
    const QRect on = CellRect(1, TColumn::colUseGradient);
    const QRect off = CellRect(1, TColumn::colBarVisible);
    EXPECT_NE(image.copy(on), image.copy(off));
    // Outside the centred box the cell keeps its background.
    const QColor base = FGrid->palette().color(QPalette::Base);
    // With a box of 13 in a cell 39 wide the margin is 13: the box covers offsets 13 to 25, and
    // the pixels tested are 12 and 26, just outside it.
    const int margin = (on.width() - FGrid->CheckSize()) / 2;
    EXPECT_EQ(image.pixelColor(on.left() + margin - 1, on.center().y()), base);
    EXPECT_EQ(image.pixelColor(on.right() - margin + 1, on.center().y()), base);
}

// The title is emptied so that the centre pixel is background and not part of a letter. The Active
// palette group applies because the fixture waits until the window is active; an inactive one may
// use another highlight. In row 2 the sample lies near the right end, clear of the "B".
TEST_F(GridPaintTest, DrawsTheSelectedCellInTheHighlightColour) {
    AddCategories(2);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QString()); });
    FGrid->SetCurrentCell(1, TColumn::colTitle);
    const QImage image = Grab();
    const QRect selected = CellRect(1, TColumn::colTitle);
    const QRect other = CellRect(2, TColumn::colTitle);
    const QColor highlight = FGrid->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(image.pixelColor(selected.center()), highlight);
    EXPECT_EQ(image.pixelColor(other.right() - 3, other.center().y()),
              FGrid->palette().color(QPalette::Base));
}

// The images are compared with each other and not with stored pictures, so the test shows that the
// two modes look different, not what they look like. The cell's rectangle can be taken once,
// because a change of mode does not move it.
TEST_F(GridPaintTest, DrawsTheStateImagesOfTheLabelModes) {
    AddCategories(1);
    const QRect cell = CellRect(1, TColumn::colTitleMode);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetTitleMode(TTitleMode::tmHide); });
    const QImage hidden = Grab().copy(cell);
    Edit([](TTarvoChart& chart) { chart.Categories()[0].SetTitleMode(TTitleMode::tmTitleBoth); });
    FGrid->RepaintGrid();
    const QImage both = Grab().copy(cell);
    EXPECT_NE(hidden, both);
}

// 200 letters W cannot fit into a column 200 pixels wide, so the text must be cut. Row 2 is made
// current to give row 1 the plain background, and the two rightmost pixels of the cell must keep
// it on every line from top to bottom.
TEST_F(GridPaintTest, CutsALongTitleAtTheCellsInnerEdge) {
    AddCategories(2);
    Edit(
        [](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QString(200, QLatin1Char('W'))); });
    FGrid->SetCurrentCell(2, TColumn::colTitle);
    const QImage image = Grab();
    const QRect cell = CellRect(1, TColumn::colTitle);
    const QColor base = FGrid->palette().color(QPalette::Base);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        EXPECT_EQ(image.pixelColor(cell.right(), y), base) << y;
        EXPECT_EQ(image.pixelColor(cell.right() - 1, y), base) << y;
    }
}

} // namespace
