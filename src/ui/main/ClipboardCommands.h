#pragma once

#include <QObject>

class QWidget;
class TBackgroundOutput;
class TCategoryGrid;
class TChartDocument;
class TPreviewPane;
struct TMainActions;
struct TSession;

// The clipboard's commands: the chart's picture copied, cells of a spreadsheet pasted into
// the categories.
class TClipboardCommands : public QObject {
    Q_OBJECT
public:
    TClipboardCommands(QWidget& window, TChartDocument& document, TCategoryGrid& grid,
                       TPreviewPane& preview, TBackgroundOutput& output, const TSession& session,
                       const TMainActions& actions);

    void acEditCopyChartExecute();
    void acEditPasteExecute();

private:
    TChartDocument& FDocument;
    TCategoryGrid& FGrid;
    TPreviewPane& FPreview;
    TBackgroundOutput& FOutput;
    const TSession& FSession;
};
