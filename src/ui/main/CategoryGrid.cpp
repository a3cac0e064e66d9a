/*
 * Shows the chart's categories as a table and turns clicks, keys, typing and pasting into changes
 * of the document. Text cells are edited in a line editor whose text is written back as it is
 * typed; the other cells act at once, by toggling a setting or opening a colour chooser. Changes
 * go through TChartDocument::ChangeCategory, and the document's signals then bring rows and
 * painting up to date. FEdit describes the open edit and keeps what is needed to undo it. Grid
 * rows count from 1, with the heading as row 0, while model and document indexes count from 0.
 */
#include "ui/main/CategoryGrid.h"

#include "document/ChartDocument.h"
#include "model/FormatSettings.h"
#include "model/NumberEntry.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "ui/common/StdDialogs.h"
#include "ui/main/CategoryGridDelegate.h"
#include "ui/main/CategoryGridHeader.h"
#include "ui/main/CategoryGridModel.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {

constexpr int MinRowHeight = 17;

// Keys compared as shortcuts are: X11 and Wayland leave the keypad modifier out.
QKeyCombination WithoutKeypad(QKeyCombination key) {
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
}

// The keypad modifier is let through, so the keypad's Enter counts as a plain key.
bool IsUnmodified(const QKeyEvent& event) {
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The cycle runs hidden, left, right, both and back to hidden; the default branch closes it and
// also takes in any other value.
TTitleMode NextTitleMode(TTitleMode mode) {
    switch (mode) {
    case TTitleMode::tmHide:
        return TTitleMode::tmLeft;
    case TTitleMode::tmLeft:
        return TTitleMode::tmRight;
    case TTitleMode::tmRight:
        return TTitleMode::tmTitleBoth;
    default:
        return TTitleMode::tmHide;
    }
}

} // namespace

TCategoryGrid::TCategoryGrid(TChartDocument& document, QWidget* parent)
    : QTableView(parent), FDocument(document),
      FModel(new TCategoryGridModel(document.Chart(), this)),
      FHeader(new TCategoryGridHeader(this)) {
    setHorizontalHeader(FHeader);
    // The model has to be in place before the column widths and the current cell are set: both act
    // on its sections, and setModel also makes a new selection model.
    setModel(FModel);
    setItemDelegate(new TCategoryGridDelegate(*this));
    verticalHeader()->hide();
    // The style's own minimum could be taller than the height UpdateRowHeight asks for and would
    // win over it.
    verticalHeader()->setMinimumSectionSize(1);
    // Rows of one fixed height keep scrolling and painting proportional to the visible rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the current cell opens its editor as it ends (see mouseReleaseEvent): Qt's own
    // SelectedClicked waits a double-click interval first, and drops what is typed meanwhile.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setAccessibleName(tr("Категории"));
    UpdateRowHeight();
    InitColumnWidths();
    EnsureCurrentCell();
    // Only a change in the set of categories goes through the row count and the current cell; any
    // other change just needs a repaint.
    connect(&document, &TChartDocument::CategoriesChanged, this, &TCategoryGrid::UpdateRowCount);
    connect(&document, &TChartDocument::Changed, this, &TCategoryGrid::RepaintGrid);
}

TCategoryGrid::~TCategoryGrid() = default;

void TCategoryGrid::InitColumnWidths() {
    for (int column = 0; column < TCategoryGridModel::ColumnCount; ++column)
        setColumnWidth(column, TCategoryGridModel::InitialWidth(column));
}

void TCategoryGrid::UpdateRowCount() {
    // A change the grid did not make itself may have moved or removed the category being
    // edited; what was typed is already written back, so the editor just goes.
    if (!FInWriteBack)
        DiscardEdit();
    // EnsureCurrentCell limits the row by the model's count, so the model must be brought up to
    // date first.
    FModel->UpdateRowCount();
    EnsureCurrentCell();
    RepaintGrid();
}

// The heading is counted too: five categories give six rows.
int TCategoryGrid::RowCount() const { return FModel->rowCount() + 1; }

// Without a current cell this gives 0, the heading's row, so a caller that subtracts 1 gets -1 as
// the index.
int TCategoryGrid::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int TCategoryGrid::CurrentColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : TCategoryGridModel::colTitle;
}

// Cells outside the table, the heading and the number column are ignored without a word. With
// three categories, rows 1 to 3 are taken and 4 is not.
void TCategoryGrid::SetCurrentCell(int row, int column) {
    if (column <= TCategoryGridModel::colNumber || column >= TCategoryGridModel::ColumnCount ||
        row < 1 || row > FModel->rowCount())
        return;
    const QModelIndex index = FModel->index(row - 1, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void TCategoryGrid::RepaintGrid() { viewport()->update(); }

void TCategoryGrid::CommitEdit() {
    if (!FEdit || !FEdit->Editor)
        return;
    QLineEdit* editor = FEdit->Editor;
    // commitData makes the delegate write the editor's text back, so it must come before the
    // editor is closed. NoHint keeps Qt from moving on to another cell or undoing the edit.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TCategoryGrid::LeaveKeysTo(const QList<QAction*>& commands) { FCommands = commands; }

// Tells whether a key is the shortcut of an enabled command. Only shortcuts of a single key
// combination can match, and the key of a disabled command is not claimed.
bool TCategoryGrid::IsCommandKey(const QKeyEvent& event) const {
    const QKeyCombination pressed = WithoutKeypad(event.keyCombination());
    for (const QAction* command : FCommands) {
        if (!command->isEnabled())
            continue;
        for (const QKeySequence& keys : command->shortcuts())
            if (keys.count() == 1 && WithoutKeypad(keys[0]) == pressed)
                return true;
    }
    return false;
}

// An editor opened but not typed in is dropped without writing, so its shown text never goes back
// into the cell.
void TCategoryGrid::CommitTyping() {
    if (FEdit && FEdit->Typed)
        CommitEdit();
    else
        DiscardEdit();
}

int TCategoryGrid::CheckSize() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

// Returns true for a text cell, which is left to be selected and edited. For any other column it
// carries out the cell's action, if it has one, and returns false.
bool TCategoryGrid::DrawGrid1SelectCell(int column, int row) {
    if (TCategoryGridModel::IsTextColumn(column))
        return true;
    const int index = row - 1;
    const QString step = ChangeStepName(column);
    switch (column) {
    case TCategoryGridModel::colColor:
    case TCategoryGridModel::colColor2:
    case TCategoryGridModel::colTableColor:
        EditCategoryColor(column, row);
        break;
    case TCategoryGridModel::colUseGradient:
        FDocument.ChangeCategory(index, step,
                                 [](TCategory& c) { c.SetUseGradient(!c.UseGradient()); });
        break;
    case TCategoryGridModel::colOrientation:
        FDocument.ChangeCategory(index, step, [](TCategory& c) {
            // Anything other than vertical turns vertical, so repeated clicks alternate between
            // the two.
            c.SetGradOrientation(c.GradOrientation() == TGradOrientation::goVert
                                     ? TGradOrientation::goHorz
                                     : TGradOrientation::goVert);
        });
        break;
    case TCategoryGridModel::colBarVisible:
        FDocument.ChangeCategory(index, step,
                                 [](TCategory& c) { c.SetBarVisible(!c.BarVisible()); });
        break;
    case TCategoryGridModel::colTitleMode:
        FDocument.ChangeCategory(
            index, step, [](TCategory& c) { c.SetTitleMode(NextTitleMode(c.TitleMode())); });
        break;
    case TCategoryGridModel::colGrowthVisible:
        FDocument.ChangeCategory(index, step,
                                 [](TCategory& c) { c.SetGrowthVisible(!c.GrowthVisible()); });
        break;
    default:
        break;
    }
    return false;
}

QString TCategoryGrid::DrawGrid1GetEditText(int column, int row) const {
    if (!TCategoryGridModel::IsTextColumn(column))
        return {};
    return FModel->data(FModel->index(row - 1, column), Qt::EditRole).toString();
}

void TCategoryGrid::DrawGrid1SetEditText(int column, int row, const QString& text) {
    // Each write of the open edit passes the same typing key, which marks them as one edit; a
    // write to any other cell passes 0.
    const bool editing = FEdit && FEdit->Column == column && FEdit->Row == row;
    WriteText(column, row, text, TypingStepName(column), editing ? FEdit->TypingKey : 0);
}

// Checks the text before anything is written: a value column throws ETarvoError for a text that is
// no number, leaving the cell untouched. A row without a category or a column without text is
// ignored.
void TCategoryGrid::WriteText(int column, int row, const QString& text, const QString& stepName,
                              int typingKey) {
    if (!FModel->CategoryAt(row - 1) || !TCategoryGridModel::IsTextColumn(column))
        return;
    // The 0 is a filler, as WriteCell uses only the title for this column.
    if (column == TCategoryGridModel::colTitle)
        return WriteCell(column, row, text, 0, stepName, typingKey);
    const TNumberEntry number = ReadTypedNumber(text);
    if (!number.IsNumber())
        throw ETarvoError(NumberEntryProblem(text, number.Result));
    WriteCell(column, row, text, number.Value, stepName, typingKey);
}

void TCategoryGrid::PasteCell(int column, int row, const TTextRow& cell) {
    // A title, or a cell with no stored number, is pasted as text and read just as if typed.
    // Otherwise the stored number is used, read with the current decimal separator. Either way, an
    // entry that cannot be read is refused with a message.
    if (column == TCategoryGridModel::colTitle || cell.Numbers.empty() || !cell.Numbers[0]) {
        WriteOrRefuse(true, [&] {
            WriteText(column, row, cell.Cells.value(0), TChartDocument::PasteStepName(), 0);
        });
        return;
    }
    if (!FModel->CategoryAt(row - 1))
        return;
    const TNumberEntry number = ReadCellNumber(cell, 0, CurrentFormatSettings().DecimalSeparator);
    if (number.IsNumber())
        WriteCell(column, row, QString(), number.Value, TChartDocument::PasteStepName(), 0);
    else
        emit EntryRefused(Refusal(NumberEntryProblem(cell.Cells.value(0), number.Result)));
}

void TCategoryGrid::WriteCell(int column, int row, const QString& title, double value,
                              const QString& stepName, int typingKey) {
    // The document may report the change while it is being made. The flag tells UpdateRowCount
    // that the grid itself is writing, so the editor being typed in is not closed. The rollback
    // puts the former value back even if the write throws.
    const QScopedValueRollback<bool> writing(FInWriteBack, true);
    FDocument.ChangeCategory(
        row - 1, stepName,
        [column, &title, value](TCategory& category) {
            switch (column) {
            case TCategoryGridModel::colTitle:
                category.SetTitle(title);
                break;
            case TCategoryGridModel::colValue1:
                category.Sample1().SetValue(value);
                break;
            // Every column but the title and the first value lands here, so callers must pass only
            // the title or one of the two value columns.
            default:
                category.Sample2().SetValue(value);
                break;
            }
        },
        typingKey);
}

QString TCategoryGrid::TypingStepName(int column) {
    return tr("ввод в ячейку «%1»").arg(TCategoryGridModel::HeaderText(column));
}

QString TCategoryGrid::ChangeStepName(int column) {
    return tr("изменение «%1»").arg(TCategoryGridModel::HeaderText(column));
}

void TCategoryGrid::EditCategoryColor(int column, int row) {
    const TCategory* category = FModel->CategoryAt(row - 1);
    if (!category)
        return;
    TColor initial;
    switch (column) {
    case TCategoryGridModel::colColor:
        initial = category->Color();
        break;
    case TCategoryGridModel::colColor2:
        initial = category->Color2();
        break;
    case TCategoryGridModel::colTableColor:
        initial = category->TableColor();
        break;
    default:
        return;
    }
    const std::optional<TColor> chosen =
        StdDialogs().ChooseColor(window(), initial, TStdDialogs::TColorChooserKind::Grid);
    // An empty answer means no colour was chosen, and the document is left alone.
    if (!chosen)
        return;
    // The chooser is modal: the category may have gone meanwhile, so it is looked up again.
    FDocument.ChangeCategory(row - 1, ChangeStepName(column),
                             [column, color = *chosen](TCategory& category) {
                                 switch (column) {
                                 case TCategoryGridModel::colColor:
                                     category.SetColor(color);
                                     break;
                                 case TCategoryGridModel::colColor2:
                                     category.SetColor2(color);
                                     break;
                                 default:
                                     category.SetTableColor(color);
                                     break;
                                 }
                             });
}

void TCategoryGrid::keyPressEvent(QKeyEvent* event) {
    // An editor's Enter passes on to the grid while the editor closes.
    const QModelIndex current = currentIndex();
    // Keys with Ctrl, Alt, Shift or Meta, and keys arriving while an editor is open, keep Qt's
    // handling.
    if (state() != EditingState && current.isValid() && IsUnmodified(*event)) {
        if (IsActionCell(current) &&
            (event->key() == Qt::Key_Space || event->key() == Qt::Key_F2 || IsEnter(*event))) {
            event->accept();
            DrawGrid1SelectCell(current.column(), current.row() + 1);
            return;
        }
        // On most platforms Qt only reports Enter as an activation; here it opens the cell's
        // editor, as F2 does.
        if (!IsActionCell(current) && IsEnter(*event)) {
            event->accept();
            edit(current, EditKeyPressed, event);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// False for a place outside the cells as well as for a text cell, so the mouse handlers also test
// isValid to tell the two apart.
bool TCategoryGrid::IsActionCell(const QModelIndex& index) const {
    return index.isValid() && !TCategoryGridModel::IsTextColumn(index.column());
}

void TCategoryGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !IsActionCell(index)) {
        // Must be worked out before the base class sees the press, which makes the pressed cell
        // current: afterwards a first click on a cell would look like a click on the current one.
        FPressedCurrent =
            event->button() == Qt::LeftButton && index == currentIndex() && state() != EditingState;
        QTableView::mousePressEvent(event);
        return;
    }
    event->accept();
    if (IsActionCell(index) && event->button() == Qt::LeftButton &&
        index.column() != TCategoryGridModel::colNumber) {
        // What is being typed is written back before the action changes the category or opens the
        // modal chooser. The base class is not called, so the current cell stays where it was.
        CommitEdit();
        DrawGrid1SelectCell(index.column(), index.row() + 1);
    }
}

void TCategoryGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging over the action cells must not carry the current cell onto them.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !IsActionCell(index))
        QTableView::mouseMoveEvent(event);
    else
        event->accept();
}

void TCategoryGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The flag is cleared on every release, wherever it happens, so it cannot carry over to a
    // later click.
    const bool clickedCurrent = std::exchange(FPressedCurrent, false);
    if (index.isValid() && !IsActionCell(index)) {
        QTableView::mouseReleaseEvent(event);
        // A press on the current cell that is let go over another one opens nothing.
        // AllEditTriggers forces the editor open, since a plain click is not among the triggers
        // set in the constructor.
        if (clickedCurrent && event->button() == Qt::LeftButton && index == currentIndex())
            edit(index, AllEditTriggers, event);
    } else {
        event->accept();
    }
}

void TCategoryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click has already acted on an action cell, so a quick
    // second click counts once more, as on a check box.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !IsActionCell(index))
        QTableView::mouseDoubleClickEvent(event);
    else
        event->accept();
}

// Qt calls this for typed text that opened no editor, such as a letter on an action cell. The
// empty body keeps the current cell from jumping to a row that matches it.
void TCategoryGrid::keyboardSearch(const QString&) {}

void TCategoryGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
}

// Qt's delegates report Escape with the RevertModelCache hint, and since the text was written as
// it was typed, the old content has to be written back. That needs FEdit, so it is emptied only
// afterwards. An editor that is not the one in FEdit is just closed.
void TCategoryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (FEdit && FEdit->Editor == editor) {
        if (hint == QAbstractItemDelegate::RevertModelCache)
            RestoreEdited();
        FEdit.reset();
    }
    QTableView::closeEditor(editor, hint);
}

// Records the cell's content before the first keystroke, for RestoreEdited, and gives the edit a
// number of its own, so that two edits of the same cell stay apart.
void TCategoryGrid::EditorOpened(QLineEdit* editor, int column, int row) {
    TEdit edit;
    edit.Editor = editor;
    edit.Column = column;
    edit.Row = row;
    edit.TypingKey = ++FTypings;
    if (const TCategory* category = FModel->CategoryAt(row - 1)) {
        edit.OriginalTitle = category->Title();
        // For the title column this holds the second value, which does no harm because WriteCell
        // ignores the value there.
        edit.OriginalValue = column == TCategoryGridModel::colValue1 ? category->Sample1().Value()
                                                                     : category->Sample2().Value();
    }
    FEdit = edit;
}

// Runs for each change of the text. While the text cannot be read, the cell keeps the last number
// that could be: with 5 in the cell, typing 12 writes 1 and then 12, and if the next character is
// refused, 12 stays until the editor closes and EditorClosing puts back 5.
void TCategoryGrid::EditorTextEdited(int column, int row, const QString& text) {
    if (FEdit && FEdit->Column == column && FEdit->Row == row)
        FEdit->Typed = true;
    WriteBack(column, row, text, true);
}

void TCategoryGrid::EditorClosing(int column, int row, const QString& text) {
    // A text that is no number leaves the cell the value it had before the edit; the editor
    // opened on the shown value and closed untouched changes nothing and says nothing.
    if (WriteBack(column, row, text, FEdit && FEdit->Typed))
        return;
    if (FEdit && FEdit->Column == column && FEdit->Row == row)
        RestoreEdited();
}

bool TCategoryGrid::WriteBack(int column, int row, const QString& text, bool report) {
    return WriteOrRefuse(report, [&] { DrawGrid1SetEditText(column, row, text); });
}

// Turns an ETarvoError into a false result, with a message if asked for; any other exception
// passes on to the caller.
bool TCategoryGrid::WriteOrRefuse(bool report, const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const ETarvoError& error) {
        if (report)
            emit EntryRefused(Refusal(error.Message()));
        return false;
    }
}

QString TCategoryGrid::Refusal(const QString& problem) {
    return tr("%1: в ячейке осталось прежнее значение").arg(problem);
}

// Callers must make sure that FEdit is set. Without typing nothing was written, so there is
// nothing to put back. The step name and typing key are those of the typing, so the restoring
// write belongs to the same edit.
void TCategoryGrid::RestoreEdited() {
    if (FEdit->Typed)
        WriteCell(FEdit->Column, FEdit->Row, FEdit->OriginalTitle, FEdit->OriginalValue,
                  TypingStepName(FEdit->Column), FEdit->TypingKey);
}

void TCategoryGrid::DiscardEdit() {
    if (!FEdit)
        return;
    // The editor is copied out because emptying FEdit would lose it. The base class's closeEditor
    // is called directly, so our own does not run and nothing is restored into a category that may
    // have moved.
    QPointer<QLineEdit> editor = FEdit->Editor;
    FEdit.reset();
    if (editor)
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TCategoryGrid::EnsureCurrentCell() {
    QModelIndex current = currentIndex();
    // Without a current cell its row is -1, which the clamp turns into the first row; from the
    // number column the cell moves to the title of the same row. The clamp needs at least one
    // category, or its upper bound would fall below 0.
    if (!current.isValid() || current.column() == TCategoryGridModel::colNumber)
        current = FModel->index(std::clamp(current.row(), 0, FModel->rowCount() - 1),
                                TCategoryGridModel::colTitle);
    if (!selectionModel()->isSelected(current) || current != currentIndex())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

void TCategoryGrid::UpdateRowHeight() {
    // A font 15 pixels high gives rows of 19; one of 12 would give 16 and is raised to 17. The
    // header gets the same height, and updateGeometries lays the view out anew with it.
    FRowHeight = std::max(MinRowHeight, fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(FRowHeight);
    FHeader->SetRowHeight(FRowHeight);
    updateGeometries();
}
