#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QUrl;
class QWidget;
class TBackgroundOutput;
class TChartDocument;
class TPreviewPane;
class TqoxMruHandler;
struct TMainActions;
struct TSession;

// The File menu's commands on the document: new, open, save, save as, import, the export of
// the chart's picture, and the recent files; and the question whether to save the changes.
class TFileCommands : public QObject {
    Q_OBJECT
public:
    // The dialogs come up over the window.
    TFileCommands(QWidget& window, TChartDocument& document, TSession& session,
                  TqoxMruHandler& recentFiles, TPreviewPane& preview, TBackgroundOutput& output,
                  const TMainActions& actions);

    // Opens the chart file into the document without asking about unsaved changes; its folder
    // becomes the one the Open dialog starts in. A file that fails leaves a new chart and
    // raises its error.
    void OpenDocument(const QString& path);
    // Opens the chart file and adds it to the recent files.
    void OpenAndRemember(const QString& path);
    bool SaveDocument();
    bool SaveDocumentAs();
    // Whether the document may be replaced or closed: asks about unsaved changes and saves them
    // when the user wants it.
    bool QuerySaveChanges();
    // The first file of a drop: opened when it is a file, with no question asked.
    void WMDropFiles(const QList<QUrl>& urls);
    // A recent file picked from the menu: opened with no question asked.
    void MruHandlerClick(const QString& fileName);

    void acFileNewExecute();
    void acFileOpenExecute();
    void acFileImportCsvExecute();
    void acFileSaveExecute();
    void acFileSaveAsExecute();
    void acFileSaveChartExecute();

signals:
    // What the window's status bar tells of a command's outcome.
    void Status(const QString& message);

private:
    QWidget& FWindow;
    TChartDocument& FDocument;
    TSession& FSession;
    TqoxMruHandler& FRecentFiles;
    TPreviewPane& FPreview;
    TBackgroundOutput& FOutput;
};
