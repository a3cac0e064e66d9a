// "Отменить" and "Повторить" in the main window: every action of the user a step, undone and
// redone on the real widgets to the byte of the saved file.
#include "DialogTestSupport.h"
#include "MainTestSupport.h"

#include "model/FormatSettings.h"
#include "persistence/IniEncoding.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace {

using TColumn = TCategoryGridModel::TColumn;
using TMsg = TStdDialogs::TMsgResult;

// Keys as the user presses them, to what has the focus in the window.
QWidget* Focused(TfrmMain& w) { return w.focusWidget() ? w.focusWidget() : &w; }

// Sends the key to whatever holds the focus at that moment, for a press may open or close a cell
// editor and move it. Waiting events are then handled, so that the caller can check the result at
// once.
void Press(TfrmMain& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(w), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Characters go as text with no key code, so Cyrillic ones need no keyboard layout. The focus is
// asked for again at each character: the first may open a cell editor, and the following ones must
// reach that editor.
void Type(TfrmMain& w, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, Focused(w), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Rows count from 1 here, as in SetCurrentCell, and from 0 in the model: row 3 clicks the model's
// row 2. visualRect gives viewport coordinates, which is why the click goes to the viewport and
// not to the grid.
void ClickCell(TfrmMain& w, int row, int column) {
    TCategoryGrid* grid = Grid(w);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(row - 1, column)).center());
}

// Each test begins with StartShown, works the window by keys, clicks and actions, and then looks
// at the document, the undo and redo actions or the current cell. Saved gives the chart as file
// bytes, so that two states are compared whole and not field by field.
class UndoTest : public MainWindowTest {
protected:
    // The clipboard belongs to the whole application, so text left there by a paste case would
    // reach later tests.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // A window on a saved chart of four categories, shown and active so that its shortcuts
    // work, the grid holding the focus on row 2.
    std::unique_ptr<TfrmMain> StartShown() {
        TTarvoChart chart;
        chart.Reset();
        for (int i = 0; i < 4; ++i) {
            // Reset already leaves one category, so the first pass fills that one and the other
            // three add their own. Row 3, for one, becomes "C" with 30, 300 and colour 0x203042;
            // the differing values and colours make a move or a reversal show in the file.
            TCategory& c = i == 0 ? chart.Categories()[0] : chart.Categories().Add();
            c.SetTitle(QString(QChar(u'A' + i)));
            c.Sample1().SetValue(10.0 * (i + 1));
            c.Sample2().SetValue(100.0 * (i + 1));
            c.SetColor(0x203040 + i);
        }
        FPath = FDir.filePath(QStringLiteral("chart.dtx"));
        SaveToFile(chart, FPath);
        auto w = Start({FPath});
        w->show();
        // The picture sets the columns' totals into their headers, which the file keeps; it is
        // drawn once first, so that only the step itself tells the files apart.
        Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
        Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Grid(*w)->setFocus();
        Grid(*w)->SetCurrentCell(2, TColumn::colTitle);
        return w;
    }

    // The chart file the window would save now.
    QByteArray Saved(TfrmMain& w) {
        // Written beside chart.dtx and straight from the chart, past the window's save command, so
        // that looking changes neither the opened file nor the modified state.
        const QString path = FDir.filePath(QStringLiteral("now.dtx"));
        SaveToFile(w.Document().Chart(), path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QString FPath;
};

// One user action, with the text its step must bear in the undo and redo commands.
struct TActionCase {
    // Shown in the trace of a failure, and also searched for "CSV" to tell the import apart, so
    // that word must stay in the import's name and out of the others.
    const char* Name;
    std::function<void(TfrmMain&, TFakeStdDialogs&)> Act;
    const char* Step;
};

// The actions rely on the state StartShown leaves: the focus on the grid, at the title of row 2.
// `csv` is copied into its lambda, so the table does not depend on the argument's lifetime.
std::vector<TActionCase> ActionCases(const QString& csv) {
    return {
        {"a typed value",
         [](TfrmMain& w, TFakeStdDialogs&) {
             // One step right of the title lies «Значение 1», the column that the step's text
             // names.
             Press(w, Qt::Key_Right);
             Type(w, QStringLiteral("1234,5"));
             Press(w, Qt::Key_Return);
         },
         "ввод в ячейку «Значение 1»"},
        {"a typed title",
         [](TfrmMain& w, TFakeStdDialogs&) {
             Type(w, QStringLiteral("Север"));
             Press(w, Qt::Key_Return);
         },
         "ввод в ячейку «Категория»"},
        {"a toggled flag",
         [](TfrmMain& w, TFakeStdDialogs&) { ClickCell(w, 3, TColumn::colUseGradient); },
         "изменение «Градиентная заливка»"},
        {"the next label mode",
         [](TfrmMain& w, TFakeStdDialogs&) { ClickCell(w, 1, TColumn::colTitleMode); },
         "изменение «Подписи»"},
        {"a colour chosen",
         [](TfrmMain& w, TFakeStdDialogs& dialogs) {
             // The answer is queued before the click, because the click itself asks for the
             // colour.
             dialogs.ColorAnswers = {0x00FF00};
             ClickCell(w, 2, TColumn::colTableColor);
         },
         "изменение «Цвет в таблице»"},
        {"insert",
         [](TfrmMain& w, TFakeStdDialogs&) { Press(w, Qt::Key_Insert, Qt::ControlModifier); },
         "вставка категории"},
        {"delete",
         [](TfrmMain& w, TFakeStdDialogs&) { Press(w, Qt::Key_Delete, Qt::ControlModifier); },
         "удаление категории"},
        {"move up",
         [](TfrmMain& w, TFakeStdDialogs&) { Press(w, Qt::Key_Up, Qt::ControlModifier); },
         "перемещение категории вверх"},
        {"move down",
         [](TfrmMain& w, TFakeStdDialogs&) { Press(w, Qt::Key_Down, Qt::ControlModifier); },
         "перемещение категории вниз"},
        {"reverse colours",
         [](TfrmMain& w, TFakeStdDialogs&) { Press(w, Qt::Key_C, Qt::AltModifier); },
         "реверс цвета"},
        {"reverse values",
         [](TfrmMain& w, TFakeStdDialogs&) { Press(w, Qt::Key_S, Qt::AltModifier); },
         "реверс значений"},
        {"a paste of rows",
         [](TfrmMain& w, TFakeStdDialogs&) {
             // Four rows of three cells, parted by tabs and line breaks; together they must make a
             // single step.
             QGuiApplication::clipboard()->setText(
                 QStringLiteral("Х\t1\t2\nУ\t3\t4\nЦ\t5\t6\nЧ\t7\t8\n"));
             Press(w, Qt::Key_V, Qt::ControlModifier);
         },
         "вставка из буфера"},
        {"a paste of one cell",
         [](TfrmMain& w, TFakeStdDialogs&) {
             QGuiApplication::clipboard()->setText(QStringLiteral("Одна\n"));
             Press(w, Qt::Key_V, Qt::ControlModifier);
         },
         "вставка из буфера"},
        {"a CSV import",
         [csv](TfrmMain& w, TFakeStdDialogs& dialogs) {
             dialogs.OpenAnswers = {csv};
             Action(w, "acFileImportCsv")->trigger();
         },
         "импорт CSV"},
        {"a property dialog closed with OK",
         [](TfrmMain& w, TFakeStdDialogs&) {
             Pages(w)->setCurrentWidget(Page(w, "tshPreview"));
             // The first function opens the dialog and the second works it while it is open. Title
             // and height both change, yet one undo must bring both back.
             RunModal<void>(
                 [&] { Action(w, "acPropTitle")->trigger(); },
                 [](QDialog& dialog) {
                     TypeInto(dialog, QStringLiteral("edTitle"), QStringLiteral("Новый заголовок"));
                     TypeInto(dialog, QStringLiteral("edHeight"), QStringLiteral("14,5"));
                     ClickOk(dialog);
                 });
         },
         "свойства заголовка"},
    };
}

// Runs the same round for each case: action, undo, redo by one key, undo, redo by the other. Each
// case gets a new window on a freshly written chart, so its history starts empty.
TEST_F(UndoTest, EachActionUndoneAndRedoneSavesTheSameFileAsBefore) {
    // Fixes the number separators for the whole test, so that "1234,5" does not depend on the
    // desktop's locale.
    const TScopedFormatSettings format({u',', u' '});
    const QString csv = WriteFile(QStringLiteral("rows.csv"),
                                  EncodeIniText(QStringLiteral("Север;1;2\r\nЮг;3;4\r\n")));
    for (const TActionCase& c : ActionCases(csv)) {
        SCOPED_TRACE(c.Name);
        auto w = StartShown();
        QAction* undo = Action(*w, "acEditUndo");
        QAction* redo = Action(*w, "acEditRedo");
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_FALSE(redo->isEnabled());
        EXPECT_EQ(undo->text(), QStringLiteral("&Отменить"));
        const QByteArray before = Saved(*w);
        const bool imported = QString::fromUtf8(c.Name).contains(QStringLiteral("CSV"));

        c.Act(*w, FDialogs);
        const QByteArray after = Saved(*w);
        // Without this, an action that did nothing could pass the comparisons of files below.
        EXPECT_NE(after, before);
        EXPECT_TRUE(w->Document().Modified());
        EXPECT_TRUE(undo->isEnabled());
        // The action's text carries & for its access key; the tool tip has the same words without
        // it.
        EXPECT_EQ(undo->text(), QStringLiteral("&Отменить: %1").arg(QString::fromUtf8(c.Step)));
        EXPECT_EQ(undo->toolTip(), QStringLiteral("Отменить: %1").arg(QString::fromUtf8(c.Step)));

        // Back on the grid, as after a dialog.
        Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Grid(*w)->setFocus();
        Press(*w, Qt::Key_Z, Qt::ControlModifier);
        // An import is undone to a new chart; everything else to the saved file.
        if (!imported) {
            EXPECT_EQ(Saved(*w), before);
            EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - chart.dtx"));
        }
        EXPECT_FALSE(w->Document().Modified());
        // A single undo has emptied the history, which shows that the action made one step and not
        // several.
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_TRUE(redo->isEnabled());
        EXPECT_EQ(redo->text(), QStringLiteral("Пов&торить: %1").arg(QString::fromUtf8(c.Step)));

        Press(*w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Saved(*w), after);
        EXPECT_TRUE(w->Document().Modified());
        EXPECT_EQ(ShownTitle(*w).endsWith(QLatin1Char('*')), true);
        // Undone once more, so that Ctrl+Y, the second redo key, has a step to redo as well.
        Press(*w, Qt::Key_Z, Qt::ControlModifier);
        Press(*w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Saved(*w), after);
        EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
    }
}

TEST_F(UndoTest, UndoingACategoryCommandBringsBackTheCurrentRow) {
    auto w = StartShown();
    TCategoryGrid* grid = Grid(*w);
    grid->SetCurrentCell(3, TColumn::colValue2);
    // C moves from row 3 to row 2, the chart becoming A, C, B, D, and the cursor goes with it.
    Press(*w, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), 2);
    grid->SetCurrentCell(4, TColumn::colValue2);
    // D is the last row, so after its deletion the cursor falls back to row 3.
    Press(*w, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), 3);
    // The cursor is taken away from the rows the commands worked on, so that undo has to bring it
    // back.
    grid->SetCurrentCell(1, TColumn::colTitle);

    Press(*w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), 4);
    EXPECT_EQ(w->Document().Chart().Categories()[3].Title(), QStringLiteral("D"));
    Press(*w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), 3);
    // Only the row comes back: the commands ran in colValue2, but the cursor keeps the title
    // column it was last put in.
    EXPECT_EQ(grid->CurrentColumn(), TColumn::colTitle);
    EXPECT_EQ(w->Document().Chart().Categories()[2].Title(), QStringLiteral("C"));
    Press(*w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), 2);
}

TEST_F(UndoTest, TypingIntoACellIsOneStepAndAnUntouchedEditorIsNone) {
    auto w = StartShown();
    // «Юг» less its last letter and with «ж» added gives «Юж». The old «B» is replaced, not added
    // to, and the correction with Backspace makes no step of its own.
    Type(*w, QStringLiteral("Юг"));
    Press(*w, Qt::Key_Backspace);
    Type(*w, QStringLiteral("ж"));
    Press(*w, Qt::Key_Return);
    EXPECT_EQ(w->Document().Chart().Categories()[1].Title(), QStringLiteral("Юж"));
    EXPECT_EQ(w->Document().History().count(), 1);

    // An editor opened and left untouched is no step: undo goes to the typing before it.
    Press(*w, Qt::Key_F2);
    // Makes sure that an editor is really open; otherwise the undo below would not test the
    // untouched editor.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    Trigger(Action(*w, "acEditUndo"));
    EXPECT_EQ(w->Document().Chart().Categories()[1].Title(), QStringLiteral("B"));
    EXPECT_FALSE(w->Document().Modified());

    // What is typed when the command comes is undone with it.
    Type(*w, QStringLiteral("Запад"));
    // No Return was pressed, so the text is still in the editor when the command comes; the title
    // ends as «B», not as «Запад».
    Trigger(Action(*w, "acEditUndo"));
    EXPECT_EQ(w->Document().Chart().Categories()[1].Title(), QStringLiteral("B"));
    EXPECT_EQ(Grid(*w)->CurrentRow(), 2);
}

// The chart passes through three states: before the insertion, after it, and after the reversal of
// values. The save marks the middle one, so the star is missing there and shows on either side of
// it.
TEST_F(UndoTest, SavingMarksTheStepThatUndoingComesBackTo) {
    auto w = StartShown();
    Press(*w, Qt::Key_Insert, Qt::ControlModifier);
    Trigger(Action(*w, "acFileSave"));
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - chart.dtx"));
    Press(*w, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - chart.dtx*"));
    Press(*w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - chart.dtx"));
    EXPECT_EQ(Panel(*w, 1), QString());
    // Before the save, the chart differs from the file again.
    Press(*w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - chart.dtx*"));
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
    // Opening a file starts the history afresh.
    FDialogs.MessageAnswers = {TMsg::No};
    FDialogs.OpenAnswers = {FPath};
    // The chart is modified here, so the question about saving gets the queued No. Two undone
    // steps were still waiting to be redone, and opening the file must drop them.
    Trigger(Action(*w, "acFileOpen"));
    EXPECT_FALSE(Action(*w, "acEditUndo")->isEnabled());
    EXPECT_FALSE(Action(*w, "acEditRedo")->isEnabled());
}

TEST_F(UndoTest, TheCommandsTakeTheDesktopsKeys) {
    auto w = StartShown();
    // A standard key stands for the platform's own sequence, which differs between platforms; the
    // fixed sequences are therefore asked for as well.
    EXPECT_TRUE(Action(*w, "acEditUndo")->shortcuts().contains(QKeySequence::Undo));
    EXPECT_TRUE(
        Action(*w, "acEditUndo")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
    for (const char* key : {"Ctrl+Shift+Z", "Ctrl+Y"})
        EXPECT_TRUE(
            Action(*w, "acEditRedo")->shortcuts().contains(QKeySequence(QString::fromLatin1(key))))
            << key;
    EXPECT_TRUE(Action(*w, "acEditRedo")->shortcuts().contains(QKeySequence::Redo));
    // Both tool bars must hold the very same action objects, so that the enabled state and the
    // text change in both places at once.
    for (const char* bar : {"tbMain", "ToolBar1"})
        for (const char* command : {"acEditUndo", "acEditRedo"})
            EXPECT_TRUE(Child<QToolBar>(*w, bar)->actions().contains(Action(*w, command)));
}

} // namespace
