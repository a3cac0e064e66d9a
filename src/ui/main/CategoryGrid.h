#pragma once

#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QLineEdit;
struct TTextRow;
class TChartDocument;
class TCategoryGridModel;
class TCategoryGridHeader;

// The Data page's grid: one row per category, its title and values typed in place, its flags
// toggled, its label mode cycled and its colours chosen with a click or a key.
//
// Rows and columns are numbered as the user sees them: row 0 is the header row, rows from 1
// show the categories (an empty chart shows one empty row), column 0 holds the row numbers.
// A click on a colour, flag or mode cell performs that cell's action and leaves the current cell
// where it was. The keyboard moves the current cell onto every cell but the row numbers; there
// Space, Enter or F2 performs a colour, flag or mode cell's action, and Enter or F2 opens the
// editor of a title or value cell. Every change goes straight into the category through the
// document, which the grid follows.
class TCategoryGrid : public QTableView {
    Q_OBJECT
public:
    explicit TCategoryGrid(TChartDocument& document, QWidget* parent = nullptr);
    ~TCategoryGrid() override;

    void InitColumnWidths();
    // Follows the number of categories, as the collection reports its changes.
    void UpdateRowCount();
    // The number of rows, the header row included.
    int RowCount() const;
    int CurrentRow() const;
    int CurrentColumn() const;
    // Makes a cell current and the only selected one; the row numbers and rows outside the
    // grid are refused.
    void SetCurrentCell(int row, int column);
    void RepaintGrid();
    // Writes an open editor's text back and closes it.
    void CommitEdit();
    // The keys of these commands reach them also from inside an open cell editor, which would
    // otherwise keep some for itself (Ctrl+Insert copies there, Ctrl+Delete deletes a word).
    void LeaveKeysTo(const QList<QAction*>& commands);
    // Whether the key is one of an enabled command the editor leaves it to.
    bool IsCommandKey(const QKeyEvent& event) const;
    // Writes back what was typed into an open editor and closes it; an editor nothing was typed
    // into closes without writing.
    void CommitTyping();
    int RowHeight() const { return FRowHeight; }
    // The side of a drawn check box: the style's check-box indicator.
    int CheckSize() const;

    // Whether the cell is a title or value cell; for any other cell its action is performed.
    bool DrawGrid1SelectCell(int column, int row);
    QString DrawGrid1GetEditText(int column, int row) const;
    // A value is read as typed (ReadTypedNumber); a text that is no number, or a value beyond
    // the range of a double, raises ETarvoError and leaves the value as it was. What an opened
    // editor writes back, keystroke by keystroke, is one step.
    void DrawGrid1SetEditText(int column, int row, const QString& text);
    // A cell copied from a spreadsheet, into the cell, in a step of its own: a value by the
    // number the spreadsheet holds behind it, where it gave one, or else as typed; one that is
    // no number is refused.
    void PasteCell(int column, int row, const TTextRow& cell);
    void EditCategoryColor(int column, int row);

signals:
    // A value typed or pasted into a cell was no number; the cell keeps its value.
    void EntryRefused(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TCategoryGridDelegate;

    // An edit in progress: where, and what the cell held when it began.
    struct TEdit {
        QPointer<QLineEdit> Editor;
        int Column = 0;
        int Row = 0;
        QString OriginalTitle;
        double OriginalValue = 0;
        bool Typed = false;
        // What the document knows this typing by, to make one step of it.
        int TypingKey = 0;
    };
    void EditorOpened(QLineEdit* editor, int column, int row);
    void EditorTextEdited(int column, int row, const QString& text);
    void EditorClosing(int column, int row, const QString& text);
    // Whether the text went into the cell; report says why not when not.
    bool WriteBack(int column, int row, const QString& text, bool report = true);
    // Runs the write; a text it raises ETarvoError for is reported when asked, not raised.
    bool WriteOrRefuse(bool report, const std::function<void()>& write);
    static QString Refusal(const QString& problem);
    void RestoreEdited();
    void DiscardEdit();
    void EnsureCurrentCell();
    bool IsActionCell(const QModelIndex& index) const;
    void UpdateRowHeight();
    void WriteText(int column, int row, const QString& text, const QString& stepName,
                   int typingKey);
    // Writes the title or a value of the row's category, as a cell shows it.
    void WriteCell(int column, int row, const QString& title, double value, const QString& stepName,
                   int typingKey);
    // The names of the steps of typing into a cell of the column and of a click on one.
    static QString TypingStepName(int column);
    static QString ChangeStepName(int column);

    TChartDocument& FDocument;
    TCategoryGridModel* FModel;
    TCategoryGridHeader* FHeader;
    int FRowHeight = 17;
    bool FInWriteBack = false;
    // The left button went down on the current title or value cell.
    bool FPressedCurrent = false;
    std::optional<TEdit> FEdit;
    QList<QAction*> FCommands;
    int FTypings = 0;
};
