/*
 * Carries out the edits of one chart and keeps them undoable. A command states its reach, the
 * private Change copies that part of the chart before and after the edit, Record pushes the two
 * copies as one step, and Changed goes out; undo and redo report back through StepPut. New, Open,
 * Restore and Import swap in a whole chart through Replace, which empties the history. Whether the
 * document is modified is read from the clean state of FHistory alone, so saving, restoring and
 * replacing work by moving that mark. Number patterns stay outside the history.
 */
#include "document/ChartDocument.h"

#include "document/ChartStep.h"
#include "model/NumberPicture.h"
#include "model/TickSteps.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"
#include "render/Render.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {

// Copies the contents of the categories at to at + count - 1. A count of zero or less gives an
// empty vector, but a positive one must stay inside the collection, as no bound is checked here.
std::vector<TCategoryContents> ContentsOf(const TCategoriesCollection& categories, int at,
                                          int count) {
    std::vector<TCategoryContents> contents;
    contents.reserve(size_t(std::max(count, 0)));
    for (int i = at; i < at + count; ++i)
        contents.push_back(categories[i].Contents());
    return contents;
}

// The copy is a separate chart filled by AssignElements alone, so a step can hold the elements
// while the categories travel in its splice.
std::unique_ptr<TTarvoChart> ElementsOf(const TTarvoChart& chart) {
    auto elements = std::make_unique<TTarvoChart>();
    elements->AssignElements(chart);
    return elements;
}

} // namespace

TChartDocument::TChartDocument(QObject* parent) : QObject(parent) {
    FChart.Reset();
    FChart.Categories().OnItemChange = [this](TCategory*) { emit CategoriesChanged(); };
    connect(&FHistory, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

TChartDocument::~TChartDocument() {
    // The steps are gone before the chart they would put back, and say nothing on the way.
    FHistory.disconnect(this);
    FHistory.clear();
}

void TChartDocument::SetModified(bool modified) {
    if (modified)
        FHistory.resetClean();
    else
        FHistory.setClean();
}

// Since this edit may touch anything, the reach is the full category range plus the elements. The
// place stays at -1, so undoing such a step moves no current category.
bool TChartDocument::Change(TChartChange change, const std::function<bool(TTarvoChart&)>& edit) {
    if (change == TChartChange::ccPatterns) {
        if (!edit(FChart))
            return false;
        emit Changed(change);
        return true;
    }
    return Change(
        {tr("изменение диаграммы"), change, {0, FChart.Categories().Count(), true}, {}, 0}, edit);
}

bool TChartDocument::EditElements(const QString& stepName,
                                  const std::function<bool(TTarvoChart&)>& edit) {
    return Change({stepName, TChartChange::ccElements, {0, 0, true}, {}, 0}, edit);
}

// Only what step.Reach covers is copied, so an edit that writes outside it makes a change that
// undo cannot take back. An edit returning false must have left the chart as it was: the copies
// are dropped, with no step and no signal.
bool TChartDocument::Change(const TStepSpec& step, const std::function<bool(TTarvoChart&)>& edit) {
    const TCategoriesCollection& categories = FChart.Categories();
    const int countBefore = categories.Count();
    TCategorySplice splice{
        step.Reach.At, ContentsOf(categories, step.Reach.At, step.Reach.Count), {}};
    // Copied before the edit runs, like the categories above; both pointers stay null when the
    // elements are out of reach.
    std::unique_ptr<TTarvoChart> elementsBefore =
        step.Reach.Elements ? ElementsOf(FChart) : nullptr;
    // Runs at most once per call, either after a failed edit or after a successful one, because it
    // moves the earlier copies into the step.
    const auto record = [&] {
        // The reach grows or shrinks by the change in the number of categories. Inserting at 2
        // among 5 gives 0 + 6 - 5 = 1 category after; deleting one there gives 1 + 4 - 5 = 0.
        splice.After = ContentsOf(categories, step.Reach.At,
                                  step.Reach.Count + categories.Count() - countBefore);
        Record(new TChartStep(
            *this, step.Name, step.Change, std::move(splice), std::move(elementsBefore),
            step.Reach.Elements ? ElementsOf(FChart) : nullptr, step.Place, step.TypingKey));
        emit Changed(step.Change);
    };
    try {
        if (!edit(FChart))
            return false;
    } catch (...) {
        // What the edit wrote before it failed is in the chart, and must not be lost without
        // the save question.
        record();
        throw;
    }
    record();
    return true;
}

QString TChartDocument::ShownFileName() const { return ShownName(FFileName); }

// UntitledName itself is kept untranslated in FFileName, because IsUntitled compares against it;
// the translation is made only for display.
QString TChartDocument::ShownName(const QString& fileName) {
    return fileName == UntitledName ? tr("Без имени") : fileName;
}

// The stack takes ownership and may delete the step at once if it merges with the one before, so
// the pointer must not be used after the push. The generation rises first because the push can
// send ModifiedChanged, whose listeners then read the new number.
void TChartDocument::Record(TChartStep* step) {
    ++FGeneration;
    FHistory.push(step);
}

// Changed goes first, so views have the chart's present categories before they are asked to make
// one current. A negative place means the step has none.
void TChartDocument::StepPut(TChartChange change, int place) {
    ++FGeneration;
    emit Changed(change);
    if (place >= 0)
        emit CategoryPlaced(place);
}

// Takes the contents out of the chart passed in, so callers read FChart afterwards. Chart and name
// are set before the history is cleared, since clearing can send ModifiedChanged and listeners
// should then find the new document.
void TChartDocument::Replace(TTarvoChart& contents, const QString& fileName) {
    FChart.TakeContents(contents);
    FFileName = fileName;
    FHistory.clear();
    ++FGeneration;
    emit FileNameChanged(FFileName);
    emit Replaced();
}

void TChartDocument::New() {
    TTarvoChart chart;
    chart.Reset();
    Replace(chart, UntitledName);
}

// The file is loaded over a copy of the present elements, which is how keys it lacks keep their
// values.
TReadChart TChartDocument::ReadFile(const QString& path) const {
    TReadChart read{ElementsOf(FChart), QString()};
    read.Note = LoadFromFile(*read.Chart, path);
    return read;
}

QString TChartDocument::Open(const QString& path, TReadChart read) {
    Replace(*read.Chart, path);
    return read.Note;
}

// ReadFile finishes before the other Open starts, so an error leaves before anything is replaced.
QString TChartDocument::Open(const QString& path) { return Open(path, ReadFile(path)); }

void TChartDocument::Restore(const QString& copyPath, const QString& original) {
    const TReadChart read = ReadFile(copyPath);
    Replace(*read.Chart, original.isEmpty() ? UntitledName : original);
    // Has to follow Replace, because clearing the history makes it clean again.
    SetModified(true);
}

bool TChartDocument::Save() {
    if (IsUntitled())
        return false;
    SaveToFile(FChart, FFileName);
    // Reached only when the write returned without an error; otherwise the document stays as
    // modified as it was.
    FHistory.setClean();
    return true;
}

void TChartDocument::SaveAs(const QString& path) {
    FFileName = path;
    SaveToFile(FChart, FFileName);
    emit FileNameChanged(FFileName);
    FHistory.setClean();
}

// Meant for a result whose FixedStepTicks is not 0. Being a free function it has no tr(), so it
// names the translation context itself.
QString AutoStepMessage(const TTarvoChart& chart, const TRowsPut& put) {
    return QCoreApplication::translate("TChartDocument",
                                       "Шаг меток по вертикальной оси теперь выбирается "
                                       "автоматически: с шагом %1 меток было бы %2")
        .arg(FormatFloat(chart.NumFormat(), chart.VertAxis().TickStep()),
             QLocale().toString(qlonglong(put.FixedStepTicks)));
}

// Neither records nor signals: PutRows calls it inside Change, and Import on a chart of its own.
TRowsPut TChartDocument::PutRowsInto(TTarvoChart& chart, int index, const TCategoryRows& rows) {
    TRowsPut put;
    PutCategoryRows(chart.Categories(), index, rows.Rows);
    PutColumnCaptions(chart, rows);
    TTarvoVertAxis& axis = chart.VertAxis();
    bool rightTaller = false;
    // Measured once the rows are in, so it covers both the new categories and those that were
    // already there.
    const double max = chart.Categories().MaxSum(rightTaller);
    if (!axis.AutoStep() && FixedStepDrawsTooManyTicks(max, axis.TickStep())) {
        // Counted while the fixed step is still in force, before the automatic one comes on.
        put.FixedStepTicks = TickCount(max, axis.TickStep());
        axis.SetAutoStep(true);
    }
    put.Changed = true;
    return put;
}

TRowsPut TChartDocument::Import(const TCategoryRows& rows) {
    TTarvoChart chart;
    chart.Reset();
    TCategoriesCollection& categories = chart.Categories();
    // The new chart's elements and categories are copied before Clear and PutRowsInto alter them;
    // they are what undoing the import brings back.
    std::unique_ptr<TTarvoChart> fresh = ElementsOf(chart);
    TCategorySplice splice{0, ContentsOf(categories, 0, categories.Count()), {}};
    categories.Clear();
    const TRowsPut put = PutRowsInto(chart, 0, rows);
    Replace(chart, UntitledName);
    // The rows are the step after a new chart.
    splice.After = ContentsOf(FChart.Categories(), 0, FChart.Categories().Count());
    // Pushed directly, as the edit was already made outside Change. Replace left the history
    // clean, so this one step makes the document modified and undoing it makes it unmodified.
    Record(new TChartStep(*this, tr("импорт CSV"), TChartChange::ccCategories, std::move(splice),
                          std::move(fresh), ElementsOf(FChart), {0, 0}, 0));
    return put;
}

// An index equal to the count appends. The reach holds no categories, as nothing existing is
// altered.
bool TChartDocument::InsertCategory(int index) {
    if (index < 0 || index > FChart.Categories().Count())
        return false;
    return Change(
        {tr("вставка категории"), TChartChange::ccCategories, {index, 0, false}, {index, index}, 0},
        [index](TTarvoChart& chart) {
            chart.Categories().Insert(index);
            return true;
        });
}

// The category that moves up becomes current, or the new last one if the last was deleted: with 5
// categories, deleting 4 gives min(4, 3) = 3.
bool TChartDocument::DeleteCategory(int index) {
    const int count = FChart.Categories().Count();
    if (index < 0 || index >= count || count < 2)
        return false;
    return Change({tr("удаление категории"),
                   TChartChange::ccCategories,
                   {index, 1, false},
                   {index, std::min(index, count - 2)},
                   0},
                  [index](TTarvoChart& chart) {
                      chart.Categories().Delete(index);
                      return true;
                  });
}

bool TChartDocument::MoveCategory(int from, int to) {
    const int count = FChart.Categories().Count();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    // Every category between the two ends shifts by one, so the reach spans them all: moving 4 to
    // 1 covers 4 categories from 1 on.
    const int first = std::min(from, to);
    return Change({to < from ? tr("перемещение категории вверх") : tr("перемещение категории вниз"),
                   TChartChange::ccCategories,
                   {first, std::max(from, to) - first + 1, false},
                   {from, to},
                   0},
                  [from, to](TTarvoChart& chart) {
                      chart.Categories()[from].SetIndex(to);
                      return true;
                  });
}

bool TChartDocument::SwapColors(int index) {
    return ChangeCategory(index, tr("реверс цвета"), [](TCategory& category) {
        const TColor color = category.Color();
        category.SetColor(category.Color2());
        category.SetColor2(color);
    });
}

// Exchanges only the two numbers. Equal values still make a step, as ChangeCategory does not
// compare.
bool TChartDocument::SwapValues(int index) {
    return ChangeCategory(index, tr("реверс значений"), [](TCategory& category) {
        const double value1 = category.Sample1().Value();
        category.Sample1().SetValue(category.Sample2().Value());
        category.Sample2().SetValue(value1);
    });
}

TRowsPut TChartDocument::PutRows(int index, const TCategoryRows& rows) {
    TRowsPut put;
    const int count = FChart.Categories().Count();
    if (index < 0 || index > count ||
        (rows.Rows.empty() && rows.Value1Caption.isEmpty() && rows.Value2Caption.isEmpty()))
        return put;
    // Rows that land on existing categories; the rest are added. Three rows at index 4 of 5 give
    // min(3, 1) = 1, and the step then holds 1 category before and 3 after.
    const int found = std::min(int(rows.Rows.size()), count - index);
    // The captions and the automatic step are the elements'.
    Change({PasteStepName(), TChartChange::ccCategories, {index, found, true}, {index, index}, 0},
           [index, &rows, &put](TTarvoChart& chart) {
               put = PutRowsInto(chart, index, rows);
               return true;
           });
    return put;
}

QString TChartDocument::PasteStepName() { return tr("вставка из буфера"); }

// The edit must stay within its one category: the elements and the other categories are not in the
// step. It returns nothing, so any call with a valid index counts as a change.
bool TChartDocument::ChangeCategory(int index, const QString& stepName,
                                    const std::function<void(TCategory&)>& edit, int typingKey) {
    if (index < 0 || index >= FChart.Categories().Count())
        return false;
    return Change(
        {stepName, TChartChange::ccCategories, {index, 1, false}, {index, index}, typingKey},
        [index, &edit](TTarvoChart& chart) {
            edit(chart.Categories()[index]);
            return true;
        });
}

// Goes past Change, so no step is made and the generation stays the same.
void TChartDocument::TakeNumberPatterns(const QString& numFormat, const QString& growthFormat) {
    FChart.SetNumFormat(numFormat);
    FChart.SetGrowthFormat(growthFormat);
    emit Changed(TChartChange::ccPatterns);
}

// The leading :: is needed, as the plain name would find this member instead of the drawing
// function.
void TChartDocument::Render(TPicture& picture, bool Framed) { ::Render(FChart, picture, Framed); }
