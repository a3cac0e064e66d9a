#include "MainTestSupport.h"

#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QLineEdit>
#include <QTest>

namespace {

using TColumn = TCategoryGridModel::TColumn;

// A main window whose chart holds the categories "A", "B", ... with values 1, 2, ... and
// 10, 20, ..., not modified.
class CategoryCommandsTest : public MainWindowTest {
protected:
    std::unique_ptr<TfrmMain> StartWith(int count) {
        auto w = Start();
        TCategoriesCollection& categories = w->Chart().Categories();
        categories.Clear();
        for (int i = 0; i < count; ++i) {
            TCategory& c = categories.Add();
            c.SetTitle(QString(QChar('A' + i)));
            c.Sample1().SetValue(i + 1);
            c.Sample2().SetValue(10.0 * (i + 1));
        }
        w->SetModified(false);
        return w;
    }

    static QString Titles(TfrmMain& w) {
        QString titles;
        const TCategoriesCollection& categories = w.Chart().Categories();
        for (int i = 0; i < categories.Count(); ++i)
            titles += categories[i].Title().isEmpty() ? QStringLiteral("_") : categories[i].Title();
        return titles;
    }
};

TEST_F(CategoryCommandsTest, InsertPutsANewCategoryOnTheCurrentRow) {
    auto w = StartWith(3);
    w->DrawGrid1->SetCurrentCell(3, TColumn::colValue1);
    Trigger(w->acEditIns);
    EXPECT_EQ(Titles(*w), QStringLiteral("AB_C"));
    const TCategory& inserted = w->Chart().Categories()[2];
    EXPECT_EQ(inserted.Sample1().Value(), 0);
    EXPECT_EQ(inserted.Sample2().Value(), 0);
    EXPECT_EQ(w->DrawGrid1->RowCount(), 5);
    EXPECT_EQ(w->DrawGrid1->CurrentRow(), 3);
    EXPECT_EQ(w->DrawGrid1->CurrentColumn(), TColumn::colValue1);
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
}

TEST_F(CategoryCommandsTest, InsertIntoAnEmptyGridGivesItsFirstCategory) {
    auto w = StartWith(0);
    EXPECT_EQ(w->DrawGrid1->RowCount(), 2);
    Trigger(w->acEditIns);
    EXPECT_EQ(w->Chart().Categories().Count(), 1);
    EXPECT_EQ(w->DrawGrid1->RowCount(), 2);
    EXPECT_TRUE(w->Modified());
}

TEST_F(CategoryCommandsTest, TheLastCategoryCannotBeDeleted) {
    auto w = StartWith(1);
    FDialogs.MessageAnswers.push_back(TStdDialogs::TMsgResult::Ok);
    Trigger(w->acEditDel);
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Text,
              QStringLiteral("Последняя категория не может быть удалена!"));
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Warning);
    EXPECT_EQ(FDialogs.Messages[0].Buttons, TStdDialogs::TMsgButtons::Ok);
    EXPECT_EQ(Titles(*w), QStringLiteral("A"));
    EXPECT_FALSE(w->Modified());
}

TEST_F(CategoryCommandsTest, DeletingTheLastRowMovesTheCurrentCellUp) {
    auto w = StartWith(2);
    w->DrawGrid1->SetCurrentCell(2, TColumn::colValue2);
    Trigger(w->acEditDel);
    EXPECT_EQ(Titles(*w), QStringLiteral("A"));
    EXPECT_EQ(w->DrawGrid1->RowCount(), 2);
    EXPECT_EQ(w->DrawGrid1->CurrentRow(), 1);
    EXPECT_EQ(w->DrawGrid1->CurrentColumn(), TColumn::colValue2);
    EXPECT_TRUE(w->Modified());
}

TEST_F(CategoryCommandsTest, DeleteRemovesTheCategoryOfTheCurrentRow) {
    auto w = StartWith(3);
    w->DrawGrid1->SetCurrentCell(2, TColumn::colTitle);
    Trigger(w->acEditDel);
    EXPECT_EQ(Titles(*w), QStringLiteral("AC"));
    EXPECT_EQ(w->DrawGrid1->CurrentRow(), 2);
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(CategoryCommandsTest, MovesAtTheEndsDoNothing) {
    auto w = StartWith(3);
    w->DrawGrid1->SetCurrentCell(1, TColumn::colTitle);
    Trigger(w->acEditMoveUp);
    w->DrawGrid1->SetCurrentCell(3, TColumn::colTitle);
    Trigger(w->acEditMoveDown);
    EXPECT_EQ(Titles(*w), QStringLiteral("ABC"));
    EXPECT_EQ(w->DrawGrid1->CurrentRow(), 3);
    EXPECT_FALSE(w->Modified());
}

TEST_F(CategoryCommandsTest, TheSelectionFollowsAMovedCategory) {
    auto w = StartWith(3);
    w->DrawGrid1->SetCurrentCell(2, TColumn::colValue1);
    Trigger(w->acEditMoveUp);
    EXPECT_EQ(Titles(*w), QStringLiteral("BAC"));
    EXPECT_EQ(w->DrawGrid1->CurrentRow(), 1);
    EXPECT_EQ(w->DrawGrid1->CurrentColumn(), TColumn::colValue1);
    EXPECT_TRUE(w->Modified());

    w->SetModified(false);
    Trigger(w->acEditMoveDown);
    Trigger(w->acEditMoveDown);
    EXPECT_EQ(Titles(*w), QStringLiteral("ACB"));
    EXPECT_EQ(w->DrawGrid1->CurrentRow(), 3);
    EXPECT_EQ(w->DrawGrid1->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_TRUE(w->Modified());
}

TEST_F(CategoryCommandsTest, ReversingColoursTwiceRestoresThemAndStillMarks) {
    auto w = StartWith(2);
    TCategory& c = w->Chart().Categories()[1];
    c.SetColor(0x111111);
    c.SetColor2(0x222222);
    w->DrawGrid1->SetCurrentCell(2, TColumn::colTitle);
    Trigger(w->acEditReverceColor);
    EXPECT_EQ(c.Color(), 0x222222);
    EXPECT_EQ(c.Color2(), 0x111111);
    EXPECT_TRUE(w->Modified());
    Trigger(w->acEditReverceColor);
    EXPECT_EQ(c.Color(), 0x111111);
    EXPECT_EQ(c.Color2(), 0x222222);
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(w->Chart().Categories()[0].Color(), clYellow);
}

TEST_F(CategoryCommandsTest, ReversingValuesSwapsTheTwoValuesOfTheCurrentCategory) {
    auto w = StartWith(2);
    w->DrawGrid1->SetCurrentCell(1, TColumn::colTitle);
    Trigger(w->acEditReverceSample);
    const TCategoriesCollection& categories = w->Chart().Categories();
    EXPECT_EQ(categories[0].Sample1().Value(), 10);
    EXPECT_EQ(categories[0].Sample2().Value(), 1);
    EXPECT_EQ(categories[1].Sample1().Value(), 2);
    EXPECT_TRUE(w->Modified());
}

TEST_F(CategoryCommandsTest, CommandsOnAnEmptyGridDoNothing) {
    auto w = StartWith(0);
    for (QAction* action : {w->acEditDel, w->acEditMoveUp, w->acEditMoveDown, w->acEditReverceColor,
                            w->acEditReverceSample})
        Trigger(action);
    EXPECT_EQ(w->Chart().Categories().Count(), 0);
    EXPECT_FALSE(w->Modified());
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(CategoryCommandsTest, ACommandFirstWritesBackAnEditInProgress) {
    auto w = StartWith(2);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->DrawGrid1->setFocus();
    w->DrawGrid1->SetCurrentCell(1, TColumn::colValue1);
    QTest::keyClick(w->DrawGrid1, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("55"));
    Trigger(w->acEditReverceSample);
    QCoreApplication::processEvents();
    const TCategory& c = w->Chart().Categories()[0];
    EXPECT_EQ(c.Sample1().Value(), 10);
    EXPECT_EQ(c.Sample2().Value(), 55);
    EXPECT_NE(QApplication::focusWidget(), editor);
}

} // namespace
