#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/main/CategoryGrid.h"

void TfrmMain::EditElement(const std::function<bool()>& edit) {
    bool confirmed = false;
    try {
        confirmed = edit();
    } catch (const ETarvoError&) {
        // A number that does not convert stops the write-back after OK; the fields before it
        // are in the document already, which must not be lost without the save question.
        SetModified(true);
        RenderPreview(true);
        throw;
    }
    if (!confirmed)
        return;
    SetModified(true);
    RenderPreview(true);
}

void TfrmMain::acPropChartExecute() {
    EditElement([this] { return Edit(*FChart, this); });
}
void TfrmMain::acPropWallsExecute() {
    EditElement([this] { return Edit(FChart->Walls(), this); });
}
void TfrmMain::acPropTitleExecute() {
    EditElement([this] { return Edit(FChart->Title(), this); });
}
void TfrmMain::acPropLeftBarExecute() {
    EditElement([this] { return Edit(FChart->LeftBar(), this); });
}
void TfrmMain::acPropRightBarExecute() {
    EditElement([this] { return Edit(FChart->RightBar(), this); });
}
void TfrmMain::acPropTableExecute() {
    EditElement([this] { return Edit(FChart->Table(), this); });
}
void TfrmMain::acPropHorzAxisExecute() {
    EditElement([this] { return Edit(FChart->HorzAxis(), this); });
}
void TfrmMain::acPropVertAxisExecute() {
    EditElement([this] { return Edit(FChart->VertAxis(), this); });
}

// The number patterns and the language are settings, not document contents: the document stays
// as it was. The grid shows its values in the pattern, so it is drawn again.
void TfrmMain::acEditOptionsExecute() {
    if (!EditOptions(*FChart, FLanguageChoice, this))
        return;
    DrawGrid1->RepaintGrid();
    RenderPreview(true);
}

void TfrmMain::acHelpAboutExecute() { ShowAbout(this); }
