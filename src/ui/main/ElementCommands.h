#pragma once

#include <QObject>

#include <functional>

class QWidget;
class TChartDocument;
class TTarvoChart;
struct TMainActions;
struct TSession;

// The Properties menu's dialogs on the chart's elements, the options dialog and the About box.
class TElementCommands : public QObject {
    Q_OBJECT
public:
    TElementCommands(QWidget& window, TChartDocument& document, TSession& session,
                     const TMainActions& actions);

    void acPropChartExecute();
    void acPropWallsExecute();
    void acPropTitleExecute();
    void acPropLeftBarExecute();
    void acPropRightBarExecute();
    void acPropTableExecute();
    void acPropHorzAxisExecute();
    void acPropVertAxisExecute();
    void acEditOptionsExecute();
    void acHelpAboutExecute();

private:
    // Runs a property dialog on the document's chart: a confirmed one, or one that failed after
    // OK while writing its fields back, is the step of that name and leaves the document
    // modified.
    void EditElement(const QString& stepName,
                     const std::function<bool(TTarvoChart& chart, QWidget* parent)>& edit);

    QWidget& FWindow;
    TChartDocument& FDocument;
    TSession& FSession;
};
