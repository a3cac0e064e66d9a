#include "ui/main/CategoryCommands.h"

#include "document/ChartDocument.h"
#include "persistence/ChartFile.h"
#include "ui/common/StdDialogs.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/MainActions.h"

#include <QWidget>
#include <algorithm>

// The category commands work on the category of the grid's current row (row 1 is index 0).
// An edit in progress is written back first, so that its editor cannot later write its text
// over what the command did.

TCategoryCommands::TCategoryCommands(QWidget& window, TChartDocument& document, TCategoryGrid& grid,
                                     const TMainActions& actions)
    : QObject(&window), FWindow(window), FDocument(document), FGrid(grid) {
    Execute(actions.acEditIns, this, &TCategoryCommands::acEditInsExecute);
    Execute(actions.acEditDel, this, &TCategoryCommands::acEditDelExecute);
    Execute(actions.acEditMoveUp, this, &TCategoryCommands::acEditMoveUpExecute);
    Execute(actions.acEditMoveDown, this, &TCategoryCommands::acEditMoveDownExecute);
    Execute(actions.acEditReverceColor, this, &TCategoryCommands::acEditReverceColorExecute);
    Execute(actions.acEditReverceSample, this, &TCategoryCommands::acEditReverceSampleExecute);
    grid.LeaveKeysTo({actions.acEditIns, actions.acEditDel, actions.acEditMoveUp,
                      actions.acEditMoveDown, actions.acEditReverceColor,
                      actions.acEditReverceSample});
}

void TCategoryCommands::acEditInsExecute() {
    FGrid.CommitEdit();
    // A chart file holds no more categories than its reader takes, so whatever the window makes
    // of a chart, it can open again.
    if (FDocument.Chart().Categories().Count() >= MaxChartCategories) {
        StdDialogs().MessageBox(
            &FWindow,
            tr("Категория не вставлена: в диаграмме может быть не более %1 категорий")
                .arg(MaxChartCategories),
            TStdDialogs::TMsgIcon::Warning, TStdDialogs::TMsgButtons::Ok);
        return;
    }
    FDocument.InsertCategory(std::max(FGrid.CurrentRow() - 1, 0));
}

void TCategoryCommands::acEditDelExecute() {
    FGrid.CommitEdit();
    if (FDocument.Chart().Categories().Count() == 1) {
        StdDialogs().MessageBox(&FWindow, tr("Последняя категория не может быть удалена!"),
                                TStdDialogs::TMsgIcon::Warning, TStdDialogs::TMsgButtons::Ok);
        return;
    }
    FDocument.DeleteCategory(FGrid.CurrentRow() - 1);
}

void TCategoryCommands::acEditMoveUpExecute() {
    FGrid.CommitEdit();
    const int row = FGrid.CurrentRow();
    const int column = FGrid.CurrentColumn();
    if (FDocument.MoveCategory(row - 1, row - 2))
        FGrid.SetCurrentCell(row - 1, column);
}

void TCategoryCommands::acEditMoveDownExecute() {
    FGrid.CommitEdit();
    const int row = FGrid.CurrentRow();
    const int column = FGrid.CurrentColumn();
    if (FDocument.MoveCategory(row - 1, row))
        FGrid.SetCurrentCell(row + 1, column);
}

void TCategoryCommands::acEditReverceColorExecute() {
    FGrid.CommitEdit();
    FDocument.SwapColors(FGrid.CurrentRow() - 1);
}

void TCategoryCommands::acEditReverceSampleExecute() {
    FGrid.CommitEdit();
    FDocument.SwapValues(FGrid.CurrentRow() - 1);
}
