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
    // becomes the one the Open dialog starts in. A file that fails leaves the document as it
    // was and raises its error.
    void OpenDocument(const QString& path);
    // Reads the chart file first, then asks about unsaved changes: the file takes the
    // document's place only once it has been read and the user agrees. A file that fails
    // raises its error before anything is asked. Returns whether the file took its place.
    bool ReplaceWithFile(const QString& path);
    // Opens the chart file and adds it to the recent files.
    void OpenAndRemember(const QString& path);
    bool SaveDocument();
    bool SaveDocumentAs();
    // Whether the document may be replaced or closed: asks about unsaved changes and saves them
    // when the user wants it.
    bool QuerySaveChanges();
    // The first file of a drop: put in the document's place when it is a file, and remembered.
    void WMDropFiles(const QList<QUrl>& urls);
    // A recent file picked from the menu, by a click or Alt and its digit: put in the
    // document's place.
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
    // A file took the document's place: its folder is the Open dialog's, its repair is told.
    void Opened(const QString& path, const QString& note);

    QWidget& FWindow;
    TChartDocument& FDocument;
    TSession& FSession;
    TqoxMruHandler& FRecentFiles;
    TPreviewPane& FPreview;
    TBackgroundOutput& FOutput;
};
