#include "document/ChartStep.h"

#include <algorithm>

namespace {

// Every step of one typing has this id, so that the history offers each to the one before it.
constexpr int TypingStepId = 1;

// Puts the contents in place of the `found` categories from `at` on, changing those that stay
// where they are and inserting or removing the rest in one go.
void PutCategories(TCategoriesCollection& categories, int at, size_t found,
                   const std::vector<TCategoryContents>& contents) {
    TCategoriesUpdate update(categories);
    const size_t kept = std::min(found, contents.size());
    if (contents.size() > found)
        categories.Insert(at + int(kept), int(contents.size() - kept));
    else if (contents.size() < found)
        categories.Delete(at + int(kept), int(found - kept));
    for (size_t i = 0; i < contents.size(); ++i)
        categories[at + int(i)].SetContents(contents[i]);
}

} // namespace

TChartStep::TChartStep(TChartDocument& document, const QString& name, TChartChange change,
                       TCategorySplice categories, std::unique_ptr<TTarvoChart> elementsBefore,
                       std::unique_ptr<TTarvoChart> elementsAfter, TStepPlace place, int typingKey)
    : QUndoCommand(name), FDocument(document), FChange(change), FCategories(std::move(categories)),
      FElementsBefore(std::move(elementsBefore)), FElementsAfter(std::move(elementsAfter)),
      FPlace(place), FTypingKey(typingKey) {}

void TChartStep::undo() {
    Put(FCategories.After, FCategories.Before, FElementsBefore.get(), FPlace.Before);
}

void TChartStep::redo() {
    if (!FPushed) {
        FPushed = true;
        return;
    }
    Put(FCategories.Before, FCategories.After, FElementsAfter.get(), FPlace.After);
}

int TChartStep::id() const { return FTypingKey != 0 ? TypingStepId : -1; }

bool TChartStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const TChartStep*>(other);
    if (next->FTypingKey != FTypingKey || next->FCategories.At != FCategories.At ||
        next->FCategories.Before.size() != FCategories.After.size())
        return false;
    FCategories.After = next->FCategories.After;
    return true;
}

void TChartStep::Put(const std::vector<TCategoryContents>& found,
                     const std::vector<TCategoryContents>& left, const TTarvoChart* elements,
                     int place) {
    TTarvoChart& chart = FDocument.FChart;
    if (!found.empty() || !left.empty())
        PutCategories(chart.Categories(), FCategories.At, found.size(), left);
    if (elements)
        chart.AssignElements(*elements);
    FDocument.StepPut(FChange, place);
}
