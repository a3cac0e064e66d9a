#pragma once

#include "model/TarvoChart.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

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

// The one chart document of the editor: the chart, the file it belongs to and whether it has
// changed since it was last saved. It carries out the commands that change it; the window, the
// grid and the preview show it and follow its signals. Every edit reaches the chart through
// Change; New, Open and Import put a chart in its place through Replace.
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
    bool Modified() const { return FModified; }
    void SetModified(bool modified);

    // Runs the edit on the chart; the edit says whether it changed anything. A changed chart,
    // or one whose edit raised an error part way, is modified (unless only its number patterns
    // changed) and Changed is sent; the error goes on to the caller.
    bool Change(TChartChange change, const std::function<bool(TTarvoChart&)>& edit);

    // A new chart, untitled and not modified.
    void New();
    // Reads the chart file into the chart: titled with the path and not modified. A file that
    // fails leaves a new chart and raises its error. Returns the note of a file that loaded
    // only after a repair (see LoadFromFile), empty otherwise.
    QString Open(const QString& path);
    // Writes the chart to its file. An untitled document has none: nothing is written, and the
    // result is false.
    bool Save();
    // Takes the path as the document's file, then writes the chart to it; FileNameChanged comes
    // only once it is written.
    void SaveAs(const QString& path);
    // A new untitled chart of the rows, each category as the category commands insert one, and
    // modified, since none of it is saved yet; the header's captions go under the columns and
    // values too many ticks apart for the fixed step turn the automatic step on.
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
    // captions and the automatic step as Import, in one change.
    TRowsPut PutRows(int index, const TCategoryRows& rows);
    // An edit of one category, as the grid makes them.
    bool ChangeCategory(int index, const std::function<void(TCategory&)>& edit);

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

private:
    void Replace(const std::function<void()>& load);
    // The rows put into the chart at index, their captions, and the automatic step where the
    // fixed one would crowd the axis.
    static TRowsPut PutRowsInto(TTarvoChart& chart, int index, const TCategoryRows& rows);

    TTarvoChart FChart;
    QString FFileName = UntitledName;
    bool FModified = false;
};
