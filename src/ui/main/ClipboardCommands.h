#pragma once

#include <QObject>

class QWidget;
class TBackgroundOutput;
class TCategoryGrid;
class TChartDocument;
class TPreviewPane;
struct TMainActions;
struct TSession;

// The clipboard's commands: the chart's picture copied, for every program or for vector programs
// only, and cells of a spreadsheet pasted into the categories.
class TClipboardCommands : public QObject {
    Q_OBJECT
public:
    TClipboardCommands(QWidget& window, TChartDocument& document, TCategoryGrid& grid,
                       TPreviewPane& preview, TBackgroundOutput& output, const TSession& session,
                       const TMainActions& actions);

    void acEditCopyChartExecute();
    void acEditCopyVectorExecute();
    void acEditPasteExecute();

signals:
    // What the window's status bar tells of the paste.
    void Status(const QString& message);

private:
    // The picture as metafile and SVG, and with a PNG for the programs that take images only.
    // LibreOffice Writer pastes a PNG whenever there is one, so only the picture without it
    // pastes there as a vector drawing.
    enum class TPictureFlavours { WithPng, VectorOnly };
    void CopyPicture(TPictureFlavours flavours);

    TChartDocument& FDocument;
    TCategoryGrid& FGrid;
    TPreviewPane& FPreview;
    TBackgroundOutput& FOutput;
    const TSession& FSession;
};
