#pragma once

#include "document/ChartDocument.h"
#include "model/TarvoChart.h"

#include <QUndoCommand>

#include <memory>
#include <vector>

// What a step changed of the categories: from At on, the categories it found and those it left.
// A step that inserts a category found none there and left one; a move found and left the
// categories between its two places.
struct TCategorySplice {
    int At = 0;
    std::vector<TCategoryContents> Before;
    std::vector<TCategoryContents> After;
};

// One step of the document's history: what one action of the user changed, kept as it was
// before and after the action. It keeps the categories it touched, and the chart's elements only
// when it changed them (a property dialog, say): never the whole document.
class TChartStep : public QUndoCommand {
public:
    // The action has already changed the chart; the step's first redo, as it is pushed, leaves
    // it be. Typing keeps one step for each opened editor: the steps of one typing (TypingKey
    // other than 0) into one category merge.
    TChartStep(TChartDocument& document, const QString& name, TChartChange change,
               TCategorySplice categories, std::unique_ptr<TTarvoChart> elementsBefore,
               std::unique_ptr<TTarvoChart> elementsAfter, TStepPlace place, int typingKey);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Put(const std::vector<TCategoryContents>& found,
             const std::vector<TCategoryContents>& left, const TTarvoChart* elements, int place);

    TChartDocument& FDocument;
    TChartChange FChange;
    TCategorySplice FCategories;
    std::unique_ptr<TTarvoChart> FElementsBefore;
    std::unique_ptr<TTarvoChart> FElementsAfter;
    TStepPlace FPlace;
    int FTypingKey;
    bool FPushed = false;
};
