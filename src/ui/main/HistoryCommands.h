#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;
class TCategoryGrid;
class TChartDocument;
struct TMainActions;

// The Edit menu's "Отменить" and "Повторить": the document's history stepped back and forth.
// Each command carries the name of the step it would undo or redo and is unavailable while
// there is none; undoing or redoing a step of the categories brings the grid's current row back
// to where the step left it.
class THistoryCommands : public QObject {
    Q_OBJECT
public:
    THistoryCommands(QWidget& window, TChartDocument& document, TCategoryGrid& grid,
                     const TMainActions& actions);

    void acEditUndoExecute();
    void acEditRedoExecute();

private:
    // The command's caption and hint with the step's name, or as the command table has them
    // when there is no step.
    static void Name(QAction* action, const QString& caption, const QString& hint,
                     const QString& step);

    TChartDocument& FDocument;
    TCategoryGrid& FGrid;
};
