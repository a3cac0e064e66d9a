/*
 * Ties the document's undo stack to the Undo and Redo actions and to the grid. The constructor
 * makes the connections once; afterwards the stack's signals keep the actions' state and wording
 * current, and a triggered command commits the grid's typing before it steps the history. When the
 * document reports a category placed, the grid's current row moves to it.
 */
#include "ui/main/HistoryCommands.h"

#include "document/ChartDocument.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/MainActions.h"

#include <QUndoStack>
#include <QWidget>

THistoryCommands::THistoryCommands(QWidget& window, TChartDocument& document, TCategoryGrid& grid,
                                   const TMainActions& actions)
    : QObject(&window), FDocument(document), FGrid(grid) {
    Execute(actions.acEditUndo, this, &THistoryCommands::acEditUndoExecute);
    Execute(actions.acEditRedo, this, &THistoryCommands::acEditRedoExecute);

    QUndoStack& history = document.History();
    const auto follow = [&history](QAction* action, auto canChanged, auto textChanged, bool can,
                                   const QString& text) {
        // Read before Name first runs, since Name overwrites both texts; later step names are
        // joined to these originals and so do not pile up.
        const QString caption = action->text();
        const QString hint = action->toolTip();
        action->setEnabled(can);
        Name(action, caption, hint, text);
        connect(&history, canChanged, action, &QAction::setEnabled);
        connect(&history, textChanged, action, [action, caption, hint](const QString& step) {
            Name(action, caption, hint, step);
        });
    };
    follow(actions.acEditUndo, &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged,
           history.canUndo(), history.undoText());
    follow(actions.acEditRedo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged,
           history.canRedo(), history.redoText());
    // Category 0 sits in grid row 1, hence the added one; the current column stays as it was.
    connect(&document, &TChartDocument::CategoryPlaced, this,
            [this](int index) { FGrid.SetCurrentCell(index + 1, FGrid.CurrentColumn()); });
}

// What is being typed becomes a step of its own before the history moves.
void THistoryCommands::acEditUndoExecute() {
    FGrid.CommitTyping();
    FDocument.History().undo();
}

void THistoryCommands::acEditRedoExecute() {
    FGrid.CommitTyping();
    FDocument.History().redo();
}

void THistoryCommands::Name(QAction* action, const QString& caption, const QString& hint,
                            const QString& step) {
    if (step.isEmpty()) {
        action->setText(caption);
        action->setToolTip(hint);
        return;
    }
    //: A command of the Edit menu and the step it undoes or redoes.
    action->setText(tr("%1: %2").arg(caption, step));
    // Both places are filled in one call, so a "%2" within a step's name stays plain text.
    action->setToolTip(tr("%1: %2").arg(hint, step));
}
