#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

void TfrmMain::EditElement(bool confirmed) {
    if (!confirmed)
        return;
    SetModified(true);
    RenderPreview(true);
}

void TfrmMain::acPropChartExecute() { EditElement(Edit(*FChart, this)); }
void TfrmMain::acPropWallsExecute() { EditElement(Edit(FChart->Walls(), this)); }
void TfrmMain::acPropTitleExecute() { EditElement(Edit(FChart->Title(), this)); }
void TfrmMain::acPropLeftBarExecute() { EditElement(Edit(FChart->LeftBar(), this)); }
void TfrmMain::acPropRightBarExecute() { EditElement(Edit(FChart->RightBar(), this)); }
void TfrmMain::acPropTableExecute() { EditElement(Edit(FChart->Table(), this)); }
void TfrmMain::acPropHorzAxisExecute() { EditElement(Edit(FChart->HorzAxis(), this)); }
void TfrmMain::acPropVertAxisExecute() { EditElement(Edit(FChart->VertAxis(), this)); }

// The number patterns are settings, not document contents: the document stays as it was.
void TfrmMain::acEditOptionsExecute() {
    if (EditOptions(*FChart, this))
        RenderPreview(true);
}

void TfrmMain::acHelpAboutExecute() { ShowAbout(this); }
