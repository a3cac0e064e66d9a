#pragma once

#include "i18n/LanguageChoice.h"
#include "render/Picture.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QUrl;
class TBackgroundOutput;
class TCategory;
class TCategoryGrid;
class TPreviewPaintBox;
class TSkinManager;
class TTarvoChart;
class TqoxMruHandler;

// The text a document is known by until it is first saved.
inline const QString UntitledName = QStringLiteral("Без имени");

// The main window: the one chart document, its grid on the Data page, its picture on the
// Preview page, and the commands of the menus and toolbars.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Takes the program's arguments (without the program's own name): the first one, when it
    // names a file, is opened. The settings and the recent files live in settingsPath.
    TfrmMain(const QStringList& arguments, const QString& settingsPath, QWidget* parent = nullptr);
    // The program's own arguments and settings file.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Waits until the chart being exported or copied is written, and ends its command.
    void FinishOutput();

    TTarvoChart& Chart() { return *FChart; }
    // The picture the preview shows.
    const TPicture& Picture() const { return FPicture; }
    const QString& FileName() const { return FFileName; }
    const QString& LastPath() const { return FLastPath; }
    bool Modified() const { return FModified; }
    uint8_t Zoom() const { return FZoom; }
    TqoxMruHandler& MruHandler() { return *FMruHandler; }
    TSkinManager& SkinManager() { return *FSkinManager; }
    // The printer of the print command; its choices last for the session.
    QPrinter& Printer();

    void NewDocument();
    void OpenDocument(const QString& path);
    bool SaveDocument();
    bool SaveDocumentAs();
    bool QuerySaveChanges();
    void SetModified(bool value);
    void CategoriesChanged(TCategory* item);
    void ApplicationHint(const QString& hint);

    void SetZoom(int divisor);
    void RenderPreview(bool Framed);

    void LoadSettings();
    void SaveSettings();
    void BuildAppearanceMenu();
    void AppearanceItemClick(QObject* sender);
    // The first file of a drop: opened when it is a file, with no question asked.
    void WMDropFiles(const QList<QUrl>& urls);
    void MruHandlerClick(TqoxMruHandler* sender, const QString& fileName);

    // The enabling of the commands by the page shown.
    void actMainUpdate();

    void acFileNewExecute();
    void acFileOpenExecute();
    void acFileImportCsvExecute();
    void acFileSaveExecute();
    void acFileSaveAsExecute();
    void acFileSaveChartExecute();
    void acFilePrintChartExecute();
    void acExitExecute();
    void acEditInsExecute();
    void acEditDelExecute();
    void acEditMoveUpExecute();
    void acEditMoveDownExecute();
    void acEditReverceColorExecute();
    void acEditReverceSampleExecute();
    void acEditCopyChartExecute();
    void acEditPasteExecute();
    void acEditOptionsExecute();
    void acViewZoomInExecute();
    void acViewZoomOutExecute();
    void acViewZoomUndoExecute();
    void acPropChartExecute();
    void acPropWallsExecute();
    void acPropTitleExecute();
    void acPropLeftBarExecute();
    void acPropRightBarExecute();
    void acPropTableExecute();
    void acPropHorzAxisExecute();
    void acPropVertAxisExecute();
    void acHelpAboutExecute();

    // The preview's page switch, pan, wheel and keys.
    void pctrlMainChanging(int leaving);
    void pctrlMainChange();
    void PaintBox1MouseDown(Qt::MouseButtons buttons, QPoint pos);
    void PaintBox1MouseMove(Qt::MouseButtons buttons, QPoint pos);
    void PaintBox1MouseUp();
    void ScrollBox1MouseWheelDown();
    void ScrollBox1MouseWheelUp();
    bool ScrollBoxKeyDown(int key);

    QAction* acFileNew = nullptr;
    QAction* acFileOpen = nullptr;
    QAction* acFileImportCsv = nullptr;
    QAction* acFileSave = nullptr;
    QAction* acFileSaveAs = nullptr;
    QAction* acFileSaveChart = nullptr;
    QAction* acFilePrintChart = nullptr;
    QAction* acExit = nullptr;
    QAction* acEditIns = nullptr;
    QAction* acEditDel = nullptr;
    QAction* acEditMoveUp = nullptr;
    QAction* acEditMoveDown = nullptr;
    QAction* acEditReverceColor = nullptr;
    QAction* acEditReverceSample = nullptr;
    QAction* acEditCopyChart = nullptr;
    QAction* acEditPaste = nullptr;
    QAction* acEditOptions = nullptr;
    QAction* acViewZoomIn = nullptr;
    QAction* acViewZoomOut = nullptr;
    QAction* acViewZoomUndo = nullptr;
    QAction* acPropChart = nullptr;
    QAction* acPropWalls = nullptr;
    QAction* acPropTitle = nullptr;
    QAction* acPropLeftBar = nullptr;
    QAction* acPropRightBar = nullptr;
    QAction* acPropTable = nullptr;
    QAction* acPropHorzAxis = nullptr;
    QAction* acPropVertAxis = nullptr;
    QAction* acHelpAbout = nullptr;

    QTabWidget* pctrlMain = nullptr;
    QWidget* tshData = nullptr;
    QWidget* tshPreview = nullptr;
    QToolBar* tbMain = nullptr;
    TCategoryGrid* DrawGrid1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TPreviewPaintBox* PaintBox1 = nullptr;
    QLabel* sBarPanels[3] = {};
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuAppearance = nullptr;
    QMenu* mnuPropsMain = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuProps = nullptr;
    QActionGroup* AppearanceGroup = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateCommands();
    void CreateMenus();
    void CreateToolBars();
    void CreatePages();
    void CreateStatusBar();
    void FormCreate(const QStringList& arguments);
    bool FormCloseQuery();
    void FormDestroy();
    void UpdateCaption();
    bool IsUntitled() const { return FFileName == UntitledName; }
    // Runs a property dialog; a confirmed one, or one that failed after OK while writing its
    // fields back, leaves the document modified and the preview rebuilt.
    void EditElement(const std::function<bool()>& edit);
    void PrintChart();
    void SetMoveCursor(bool on);
    void ScrollBy(int dx, int dy);

    // The document lives from the window's creation to the end of its destruction; the grid
    // holds a reference to it, so it is made first.
    std::unique_ptr<TTarvoChart> FChart;
    TPicture FPicture;
    uint8_t FZoom = 8;
    QString FFileName;
    QString FLastPath;
    TLanguageChoice FLanguageChoice = TLanguageChoice::lcSystem;
    bool FModified = false;
    bool FDragging = false;
    int32_t FDragX = 0;
    int32_t FDragY = 0;

    QString FSettingsPath;
    TqoxMruHandler* FMruHandler = nullptr;
    TSkinManager* FSkinManager = nullptr;
    std::unique_ptr<QPrinter> FPrinter;
    int FCurrentPage = 0;
    bool FMoveCursor = false;
    int FWheelRemainder = 0;
    // The resolution of exported PNG images, kept for the session.
    int FPngResolution = 300;
    // Exported files and copied images are written while the window goes on; gone first, it
    // waits for the one being written.
    std::unique_ptr<TBackgroundOutput> FOutput;
};
