#pragma once

#include "ui/main/MainActions.h"
#include "ui/main/Session.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class TAppearanceMenu;
class TBackgroundOutput;
class TCategoryGrid;
class TChartDocument;
class TFileCommands;
class TPreviewPane;
class TPrintCommand;
class TSkinManager;
class TqoxMruHandler;

// The main window: the one chart document, its grid on the Data page and its picture on the
// Preview page, the menus and toolbars, and the parts that carry out their commands. It shows
// the document's name in its caption and whether it is modified in its status bar.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Takes the program's arguments (without the program's own name): the first one, when it
    // names a file, is opened. The settings and the recent files live in settingsPath.
    TfrmMain(const QStringList& arguments, const QString& settingsPath, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TChartDocument& Document() { return *FDocument; }
    TPreviewPane& Preview() { return *FPreview; }
    TFileCommands& FileCommands() { return *FFileCommands; }
    TPrintCommand& PrintCommand() { return *FPrintCommand; }
    TqoxMruHandler& MruHandler() { return *FMruHandler; }
    TSkinManager& SkinManager() { return *FSkinManager; }
    const TSession& Session() const { return FSession; }

    // Waits until the chart being exported or copied is written, and ends its command.
    void FinishOutput();
    // Offers the recovery copies that editors no longer running left behind; the program calls
    // it once its window is up.
    void OfferRecovery();
    // Shows the long part of a hint (after its "|") in the status bar.
    void ApplicationHint(const QString& hint);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreatePages();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateParts();
    void FormCreate(const QStringList& arguments);
    bool FormCloseQuery();
    void FormDestroy();
    void LoadSettings();
    void SaveSettings();
    // Puts the window where the settings file says it stood, on a screen that is there.
    void RestorePlace(const QByteArray& geometry, int page);
    void UpdateCaption();
    void SetModifiedPanel(bool modified);
    // A message of a command or an entry, in the status bar until the next hint.
    void ShowStatus(const QString& message);
    void acExitExecute();
    // The enabling of the commands by the page shown.
    void actMainUpdate();
    // The page switch: the picture is rendered when the Data page is left.
    void pctrlMainChanging(int leaving);
    void pctrlMainChange();

    // The document lives from the window's creation to the end of its destruction; the grid
    // and the preview hold on to it, so it is made first.
    std::unique_ptr<TChartDocument> FDocument;
    TSession FSession;
    QString FSettingsPath;
    TMainActions FActions;
    TSkinManager* FSkinManager = nullptr;
    TqoxMruHandler* FMruHandler = nullptr;
    TPreviewPane* FPreview = nullptr;
    TFileCommands* FFileCommands = nullptr;
    TPrintCommand* FPrintCommand = nullptr;

    QTabWidget* pctrlMain = nullptr;
    QWidget* tshData = nullptr;
    QWidget* tshPreview = nullptr;
    QToolBar* tbMain = nullptr;
    QToolBar* ToolBar1 = nullptr;
    TCategoryGrid* DrawGrid1 = nullptr;
    QLabel* sBarPanels[3] = {};
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuAppearance = nullptr;
    QMenu* mnuPropsMain = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuProps = nullptr;
    int FCurrentPage = 0;
    // The window has been on the screen, so its place is kept in the settings.
    bool FShown = false;
    // Exported files and copied images are written while the window goes on; gone first, it
    // waits for the one being written.
    std::unique_ptr<TBackgroundOutput> FOutput;
};
