#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "ui/common/StdDialogs.h"
#include "ui/main/CategoryGrid.h"

#include <algorithm>

// The category commands work on the category of the grid's current row (row 1 is index 0).
// An edit in progress is written back first, so that its editor cannot later write its text
// over what the command did.

void TfrmMain::acEditInsExecute() {
    DrawGrid1->CommitEdit();
    FChart->Categories().Insert(std::max(DrawGrid1->CurrentRow() - 1, 0));
    DrawGrid1->RepaintGrid();
}

void TfrmMain::acEditDelExecute() {
    DrawGrid1->CommitEdit();
    TCategoriesCollection& categories = FChart->Categories();
    if (categories.Count() == 1) {
        StdDialogs().MessageBox(this, QStringLiteral("Последняя категория не может быть удалена!"),
                                TStdDialogs::TMsgIcon::Warning, TStdDialogs::TMsgButtons::Ok);
        return;
    }
    const int index = DrawGrid1->CurrentRow() - 1;
    if (index >= 0 && index < categories.Count() && categories.Count() >= 2) {
        categories.Delete(index);
        DrawGrid1->RepaintGrid();
    }
}

void TfrmMain::acEditMoveUpExecute() {
    DrawGrid1->CommitEdit();
    const int row = DrawGrid1->CurrentRow();
    TCategoriesCollection& categories = FChart->Categories();
    if (row <= 1 || row > categories.Count())
        return;
    const int column = DrawGrid1->CurrentColumn();
    categories[row - 1].SetIndex(row - 2);
    DrawGrid1->SetCurrentCell(row - 1, column);
    DrawGrid1->RepaintGrid();
}

void TfrmMain::acEditMoveDownExecute() {
    DrawGrid1->CommitEdit();
    const int row = DrawGrid1->CurrentRow();
    TCategoriesCollection& categories = FChart->Categories();
    if (row < 1 || row >= DrawGrid1->RowCount() - 1 || row >= categories.Count())
        return;
    const int column = DrawGrid1->CurrentColumn();
    categories[row - 1].SetIndex(row);
    DrawGrid1->SetCurrentCell(row + 1, column);
    DrawGrid1->RepaintGrid();
}

void TfrmMain::acEditReverceColorExecute() {
    DrawGrid1->CommitEdit();
    const int index = DrawGrid1->CurrentRow() - 1;
    TCategoriesCollection& categories = FChart->Categories();
    if (index < 0 || index >= categories.Count())
        return;
    TCategory& category = categories[index];
    const TColor color = category.Color();
    category.SetColor(category.Color2());
    category.SetColor2(color);
    DrawGrid1->RepaintGrid();
    SetModified(true);
}

void TfrmMain::acEditReverceSampleExecute() {
    DrawGrid1->CommitEdit();
    const int index = DrawGrid1->CurrentRow() - 1;
    TCategoriesCollection& categories = FChart->Categories();
    if (index < 0 || index >= categories.Count())
        return;
    TCategory& category = categories[index];
    const double value1 = category.Sample1().Value();
    category.Sample1().SetValue(category.Sample2().Value());
    category.Sample2().SetValue(value1);
    DrawGrid1->RepaintGrid();
    SetModified(true);
}
