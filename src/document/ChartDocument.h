#pragma once

#include "document/RecoveryWriter.h"
#include "model/TarvoChart.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TChartStep;
class TPicture;
struct TCategoryRows;

// The text a document is known by until it is first saved. The interface shows it translated
// (ShownFileName).
inline const QString UntitledName = QStringLiteral("Без имени");

// What a change of the chart touched, so that each view redoes only what it shows of it.
enum class TChartChange : uint8_t {
    // The categories: their number, order, titles, values, flags or colours.
    ccCategories,
    // The chart's elements, as a property dialog leaves them.
    ccElements,
    // The number patterns: settings of the program, not contents of the document, so they do
    // not leave it modified.
    ccPatterns,
};

// What putting a table's rows into the chart did besides.
struct TRowsPut {
    bool Changed = false;
    // The ticks the fixed step would have drawn over the new values, had the automatic step
    // not come on for their number; 0 where the step stayed as it was.
    int64_t FixedStepTicks = 0;
};

// What the status bar says when a paste or an import turned the automatic tick step on.
QString AutoStepMessage(const TTarvoChart& chart, const TRowsPut& put);

// A chart file read apart from the document: the chart, and the note of a file that loaded only
// after a repair (see LoadFromFile), empty otherwise.
struct TReadChart {
    std::unique_ptr<TTarvoChart> Chart;
    QString Note;
};

// The place of the grid's current category before and after a step, or none.
struct TStepPlace {
    int Before = -1;
    int After = -1;
};

// The one chart document of the editor: the chart, the file it belongs to, the history of its
// changes and whether it has changed since it was last saved. It carries out the commands that
// change it; the window, the grid and the preview show it and follow its signals. Every edit
// reaches the chart through Change and becomes one step of the history, which keeps what the
// edit touched; New, Open and Import put a chart in its place through Replace, which clears it.
//
// The document is modified while its history is away from the step it was last saved at (or
// opened, or made new at): undoing back to that step leaves it unmodified again.
class TChartDocument : public QObject {
    Q_OBJECT
public:
    explicit TChartDocument(QObject* parent = nullptr);
    ~TChartDocument() override;

    const TTarvoChart& Chart() const { return FChart; }
    // The path the document was opened from or saved to; UntitledName before either.
    const QString& FileName() const { return FFileName; }
    bool IsUntitled() const { return FFileName == UntitledName; }
    // The path as the interface shows it; for an untitled document the untitled name in the
    // interface's language.
    QString ShownFileName() const;
    // A document's file name as the interface shows it.
    static QString ShownName(const QString& fileName);
    bool Modified() const { return !FHistory.isClean(); }
    // Not modified: the present step counts as saved. Modified: no step of the history does.
    void SetModified(bool modified);
    // The steps, each named for the Edit menu's "Отменить" and "Повторить"; undoing and redoing
    // them goes through the history's own undo() and redo().
    QUndoStack& History() { return FHistory; }
    // Counts the changes of the chart's contents: every step done, undone or redone, and every
    // chart put in place of another.
    uint64_t Generation() const { return FGeneration; }
    // The recovery copy of the chart while it is modified, in RecoveryFolderPath().
    TRecoveryWriter& Recovery() { return FRecovery; }

    // Runs an edit whose reach is not known beforehand; one step keeps all of the chart's
    // categories and elements from before and after it. The edit says whether it changed
    // anything. A changed chart, or one whose edit raised an error part way, is modified and
    // Changed is sent; the error goes on to the caller. An edit of the number patterns alone is
    // no step and leaves the document as modified as it was: they are settings, not contents.
    bool Change(TChartChange change, const std::function<bool(TTarvoChart&)>& edit);
    // A property dialog on the chart's elements, one step named stepName when confirmed.
    bool EditElements(const QString& stepName, const std::function<bool(TTarvoChart&)>& edit);

    // A new chart, untitled and not modified.
    void New();
    // Reads the chart file apart from the document, which stays as it was when the file cannot
    // be read: its error is raised. Keys the file lacks keep the document's values.
    TReadChart ReadFile(const QString& path) const;
    // Puts the chart read from the path in the document's place: titled with the path and not
    // modified. Returns the note of a file that loaded only after a repair.
    QString Open(const QString& path, TReadChart read);
    // Reads the chart file and puts it in place; a file that fails leaves the document as it
    // was and raises its error. Returns the note of a file that loaded only after a repair.
    QString Open(const QString& path);
    // Puts the recovery copy in the document's place as the chart of its original file, or as an
    // untitled chart when it had none: modified, since none of it is saved there, with a fresh
    // history. A copy that cannot be read leaves the document as it was and raises its error.
    void Restore(const QString& copyPath, const QString& original);
    // Writes the chart to its file. An untitled document has none: nothing is written, and the
    // result is false.
    bool Save();
    // Takes the path as the document's file, then writes the chart to it; FileNameChanged comes
    // only once it is written.
    void SaveAs(const QString& path);
    // A new untitled chart of the rows, each category as the category commands insert one, and
    // modified, since none of it is saved yet; the header's captions go under the columns and
    // values too many ticks apart for the fixed step turn the automatic step on. The rows come
    // in one step after a new chart, so that undoing it leaves the new chart.
    TRowsPut Import(const TCategoryRows& rows);

    // The category commands; each says whether it changed the chart. An index outside the
    // categories changes nothing.
    bool InsertCategory(int index);
    // The last category is never deleted.
    bool DeleteCategory(int index);
    bool MoveCategory(int from, int to);
    bool SwapColors(int index);
    bool SwapValues(int index);
    // The rows from the category at index on, each changing only the fields it has, adding
    // categories past the last one as the category commands insert them; with the header's
    // captions and the automatic step as Import, in one step.
    TRowsPut PutRows(int index, const TCategoryRows& rows);
    // The name of the step of a paste.
    static QString PasteStepName();
    // An edit of one category, as the grid makes them, as the step of that name. The edits of one
    // typing into a cell (the same typingKey other than 0, one for each opened editor) make one
    // step.
    bool ChangeCategory(int index, const QString& stepName,
                        const std::function<void(TCategory&)>& edit, int typingKey = 0);

    // The number patterns the settings hold, taken as the program starts. They are settings, not
    // contents: nothing is modified, and Changed is sent for what shows them.
    void TakeNumberPatterns(const QString& numFormat, const QString& growthFormat);

    // Lays the chart out and draws it into the picture. The layout's results and the column
    // totals are kept in the chart; they follow from what it holds, so it stays unmodified.
    void Render(TPicture& picture, bool Framed);

signals:
    void Changed(TChartChange change);
    // The category collection reported a change of its own: a category added, removed, moved
    // or retitled.
    void CategoriesChanged();
    // A chart in the place of the one before: new, opened or imported.
    void Replaced();
    void ModifiedChanged(bool modified);
    void FileNameChanged(const QString& fileName);
    // A step of the categories was undone or redone: the category that was current in the grid
    // when the chart was as it is now.
    void CategoryPlaced(int index);

private:
    friend class TChartStep;

    // What an edit may touch: the categories from At on, Count of them as they are before it,
    // which it may change, remove or add to; and the elements, when Elements is set.
    struct TReach {
        int At = 0;
        int Count = 0;
        bool Elements = false;
    };
    struct TStepSpec {
        QString Name;
        TChartChange Change = TChartChange::ccCategories;
        TReach Reach;
        TStepPlace Place;
        int TypingKey = 0;
    };
    bool Change(const TStepSpec& step, const std::function<bool(TTarvoChart&)>& edit);
    // Puts the step of an edit already made on the history.
    void Record(TChartStep* step);
    void Replace(TTarvoChart& contents, const QString& fileName);
    // A step was undone or redone.
    void StepPut(TChartChange change, int place);
    // The rows put into the chart at index, their captions, and the automatic step where the
    // fixed one would crowd the axis.
    static TRowsPut PutRowsInto(TTarvoChart& chart, int index, const TCategoryRows& rows);

    TTarvoChart FChart;
    QString FFileName = UntitledName;
    uint64_t FGeneration = 0;
    // After the chart, so that its steps go before it.
    QUndoStack FHistory;
    TRecoveryWriter FRecovery{*this, RecoveryFolderPath()};
};
