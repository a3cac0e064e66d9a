/*
 * Connects the actions for chart properties, options and About to their dialogs. A property
 * handler gives EditElement a step name and a small function that picks one part of the chart;
 * EditElement has the document run that function and adds the window as the dialog's parent. The
 * options go through the document's Change instead, and the About box does not touch the document
 * at all.
 */
#include "ui/main/ElementCommands.h"

#include "document/ChartDocument.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/main/MainActions.h"
#include "ui/main/Session.h"

#include <QWidget>

// The window is the QObject parent and so deletes this object. The document and the session are
// kept as references and must outlive it, while the actions are read only during construction.
TElementCommands::TElementCommands(QWidget& window, TChartDocument& document, TSession& session,
                                   const TMainActions& actions)
    : QObject(&window), FWindow(window), FDocument(document), FSession(session) {
    Execute(actions.acPropChart, this, &TElementCommands::acPropChartExecute);
    Execute(actions.acPropWalls, this, &TElementCommands::acPropWallsExecute);
    Execute(actions.acPropTitle, this, &TElementCommands::acPropTitleExecute);
    Execute(actions.acPropLeftBar, this, &TElementCommands::acPropLeftBarExecute);
    Execute(actions.acPropRightBar, this, &TElementCommands::acPropRightBarExecute);
    Execute(actions.acPropTable, this, &TElementCommands::acPropTableExecute);
    Execute(actions.acPropHorzAxis, this, &TElementCommands::acPropHorzAxisExecute);
    Execute(actions.acPropVertAxis, this, &TElementCommands::acPropVertAxisExecute);
    Execute(actions.acEditOptions, this, &TElementCommands::acEditOptionsExecute);
    Execute(actions.acHelpAbout, this, &TElementCommands::acHelpAboutExecute);
}

void TElementCommands::EditElement(
    const QString& stepName, const std::function<bool(TTarvoChart& chart, QWidget* parent)>& edit) {
    // The function is captured by reference, so the document has to call it before EditElements
    // returns; a call put off until later would use a dead reference. Its bool result goes back to
    // the document unchanged.
    FDocument.EditElements(stepName,
                           [this, &edit](TTarvoChart& chart) { return edit(chart, &FWindow); });
}

// The chart itself is the element here, where the other property handlers pass one of its parts.
// Edit is overloaded, so the type of the argument decides which dialog opens.
void TElementCommands::acPropChartExecute() {
    EditElement(tr("свойства области диаграммы"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart, parent); });
}
void TElementCommands::acPropWallsExecute() {
    EditElement(tr("свойства области построения"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.Walls(), parent); });
}
void TElementCommands::acPropTitleExecute() {
    EditElement(tr("свойства заголовка"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.Title(), parent); });
}
// This handler and the next differ only in the column they pick and in the step name, so the two
// have to be changed together.
void TElementCommands::acPropLeftBarExecute() {
    EditElement(tr("свойства левой колонки"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.LeftBar(), parent); });
}
void TElementCommands::acPropRightBarExecute() {
    EditElement(tr("свойства правой колонки"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.RightBar(), parent); });
}
void TElementCommands::acPropTableExecute() {
    EditElement(tr("свойства таблицы данных"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.Table(), parent); });
}
void TElementCommands::acPropHorzAxisExecute() {
    EditElement(tr("свойства горизонтальной оси"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.HorzAxis(), parent); });
}
void TElementCommands::acPropVertAxisExecute() {
    EditElement(tr("свойства вертикальной оси"),
                [](TTarvoChart& chart, QWidget* parent) { return Edit(chart.VertAxis(), parent); });
}

// The number patterns and the language are settings, not document contents: the document stays
// as it was. The grid shows its values in the pattern, so it is drawn again.
void TElementCommands::acEditOptionsExecute() {
    // Bypasses EditElement, so no step name is given; the kind of change passed is ccPatterns. The
    // patterns come from the chart, but the language belongs to the session.
    FDocument.Change(TChartChange::ccPatterns, [this](TTarvoChart& chart) {
        return EditOptions(chart, FSession.Language, &FWindow);
    });
}

void TElementCommands::acHelpAboutExecute() { ShowAbout(&FWindow); }
