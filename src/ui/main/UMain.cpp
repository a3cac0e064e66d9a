#include "ui/main/UMain.h"

#include "document/ChartDocument.h"
#include "persistence/AppSettings.h"
#include "ui/main/Appearance.h"
#include "ui/main/AppearanceMenu.h"
#include "ui/main/BackgroundOutput.h"
#include "ui/main/CategoryCommands.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/ClipboardCommands.h"
#include "ui/main/ElementCommands.h"
#include "ui/main/FileCommands.h"
#include "ui/main/HistoryCommands.h"
#include "ui/main/ImageResources.h"
#include "ui/main/PreviewPane.h"
#include "ui/main/Printing.h"
#include "ui/main/RecoveryOffer.h"
#include "ui/main/qoxMruHandler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QUrl>

namespace {

// A window title shows "[*]" as Qt's modified mark unless it is doubled.
QString LiteralTitle(QString text) {
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

TfrmMain::TfrmMain(const QStringList& arguments, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), FDocument(std::make_unique<TChartDocument>()),
      FSettingsPath(settingsPath) {
    static const bool imagesRegistered = (InitImageResources(), true);
    Q_UNUSED(imagesRegistered);

    setObjectName(QStringLiteral("frmMain"));
    resize(720, 480);
    setMinimumSize(720, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FSkinManager = new TSkinManager(this);
    FSkinManager->setObjectName(QStringLiteral("SkinManager"));
    FOutput = std::make_unique<TBackgroundOutput>();
    // The pointer shows that work goes on while the window can still be used.
    connect(FOutput.get(), &TBackgroundOutput::RunningChanged, this, [](bool running) {
        if (running)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    FActions = TMainActions::Create(this);
    CreatePages();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateParts();

    FormCreate(arguments);
}

TfrmMain::~TfrmMain() {
    FormDestroy();
    // The grid holds on to the document, and the paint box to the preview's picture: they go
    // first, before the document would, and the preview with its event filters before them.
    disconnect(pctrlMain, nullptr, this, nullptr);
    delete FPreview;
    FPreview = nullptr;
    delete pctrlMain;
    pctrlMain = nullptr;
    DrawGrid1 = nullptr;
}

void TfrmMain::CreateParts() {
    FMruHandler = new TqoxMruHandler(this);
    FMruHandler->setObjectName(QStringLiteral("MruHandler"));
    FMruHandler->SetMenuItem(FActions.acExit);
    FMruHandler->SetCount(9);
    FMruHandler->SetPathView(TqoxPathView::pvShort);
    FMruHandler->SetIniSection(QStringLiteral("MRU"));

    // Each part carries out its commands as a child of the window.
    FFileCommands =
        new TFileCommands(*this, *FDocument, FSession, *FMruHandler, *FPreview, *FOutput, FActions);
    new THistoryCommands(*this, *FDocument, *DrawGrid1, FActions);
    new TCategoryCommands(*this, *FDocument, *DrawGrid1, FActions);
    auto* clipboard = new TClipboardCommands(*this, *FDocument, *DrawGrid1, *FPreview, *FOutput,
                                             FSession, FActions);
    new TElementCommands(*this, *FDocument, FSession, FActions);
    FPrintCommand = new TPrintCommand(*this, *FDocument, *FPreview, *FOutput, FActions);
    Execute(FActions.acExit, this, &TfrmMain::acExitExecute);

    FMruHandler->OnClick = [this](TqoxMruHandler*, const QString& fileName) {
        RunShowingErrors([&] { FFileCommands->MruHandlerClick(fileName); });
    };
    connect(FFileCommands, &TFileCommands::Status, this, &TfrmMain::ShowStatus);
    connect(clipboard, &TClipboardCommands::Status, this, &TfrmMain::ShowStatus);
    connect(DrawGrid1, &TCategoryGrid::EntryRefused, this, &TfrmMain::ShowStatus);
    connect(FDocument.get(), &TChartDocument::FileNameChanged, this, &TfrmMain::UpdateCaption);
    connect(FDocument.get(), &TChartDocument::ModifiedChanged, this, &TfrmMain::SetModifiedPanel);
    // Typing goes on: the trouble is told where the hints go.
    connect(&FDocument->Recovery(), &TRecoveryWriter::Failed, sBarPanels[2], &QLabel::setText);
    connect(FPreview, &TPreviewPane::ZoomChanged, this, [this](const QString& label) {
        if (FSkinManager->Active())
            FSkinManager->RepaintAll();
        sBarPanels[0]->setText(label);
    });
    connect(FPreview, &TPreviewPane::PopupRequested, this,
            [this](const QPoint& global) { mnuProps->popup(global); });
}

void TfrmMain::FormCreate(const QStringList& arguments) {
    // Hints reach the window as status-tip events (see event()) and, from the menus, through
    // the event filter installed with them.
    FPreview->SetZoom(8);
    DrawGrid1->InitColumnWidths();
    FDocument->New();
    RunShowingErrors([this] { LoadSettings(); });
    RunShowingErrors([this] { FMruHandler->SetIniFileName(FSettingsPath); });
    new TAppearanceMenu(*mnuAppearance, *FSkinManager);
    setAcceptDrops(true);
    actMainUpdate();

    if (!arguments.isEmpty() && QFileInfo(arguments.constFirst()).isFile()) {
        const QString path = QFileInfo(arguments.constFirst()).absoluteFilePath();
        RunShowingErrors([this, &path] { FFileCommands->OpenAndRemember(path); });
    }
}

void TfrmMain::FormDestroy() {
    RunShowingErrors([this] { SaveSettings(); });
    RunShowingErrors([this] { FMruHandler->SaveToIni(); });
    // Saved above, where a failure can be shown; the handler's own save at its end is spared.
    FMruHandler->SetIniSection(QString());
}

void TfrmMain::LoadSettings() {
    const QString problem = SettingsFileProblem(FSettingsPath);
    if (!problem.isEmpty()) {
        qWarning("%s", qUtf8Printable(problem));
        ApplicationHint(problem);
        FSettingsPath.clear();
    }
    TAppSettings settings;
    settings.Load(FSettingsPath, FSkinManager->SkinName());
    FSession.LastPath = settings.LastPath;
    FDocument->TakeNumberPatterns(settings.NumFormat, settings.GrowthFormat);
    FSkinManager->SetActive(settings.SkinActive);
    FSkinManager->SetSkinName(settings.SkinName);
    FSession.Language = settings.Language;
    FDocument->Recovery().SetInterval(settings.RecoveryInterval);
    RestorePlace(settings.WindowGeometry.value_or(QByteArray()), settings.WindowPage.value_or(0));
}

void TfrmMain::RestorePlace(const QByteArray& geometry, int page) {
    // Qt brings a window whose screen is gone, or that would stand beside every screen, back
    // onto one.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (page >= 0 && page < pctrlMain->count())
        pctrlMain->setCurrentIndex(page);
}

void TfrmMain::SaveSettings() {
    if (FSettingsPath.isEmpty())
        return;
    TAppSettings settings;
    settings.LastPath = FSession.LastPath;
    settings.NumFormat = FDocument->Chart().NumFormat();
    settings.GrowthFormat = FDocument->Chart().GrowthFormat();
    settings.SkinName = FSkinManager->SkinName();
    settings.SkinActive = FSkinManager->Active();
    settings.Language = FSession.Language;
    if (FShown) {
        settings.WindowGeometry = saveGeometry();
        settings.WindowPage = pctrlMain->currentIndex();
    }
    settings.Save(FSettingsPath);
}

void TfrmMain::UpdateCaption() {
    const QString name = QFileInfo(FDocument->ShownFileName()).fileName();
    // "[*]" is where the desktop shows the modified mark.
    setWindowTitle(LiteralTitle(QStringLiteral("%1 - %2").arg(ApplicationTitle, name)) +
                   QStringLiteral("[*]"));
}

void TfrmMain::SetModifiedPanel(bool modified) {
    sBarPanels[1]->setText(modified ? tr("Изменен") : QString());
    setWindowModified(modified);
}

void TfrmMain::ApplicationHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    sBarPanels[2]->setText(bar < 0 ? hint : hint.mid(bar + 1));
}

void TfrmMain::ShowStatus(const QString& message) { sBarPanels[2]->setText(message); }

bool TfrmMain::FormCloseQuery() { return FFileCommands->QuerySaveChanges(); }

void TfrmMain::FinishOutput() { FOutput->Finish(); }

void TfrmMain::OfferRecovery() {
    RunShowingErrors([this] { OfferLeftCopies(*this, *FDocument, RecoveryFolderPath()); });
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // The chart being exported is written, or its error shown, before the window goes.
    FinishOutput();
    // An error while saving keeps the window, and the document, open.
    bool canClose = false;
    RunShowingErrors([&] { canClose = FormCloseQuery(); });
    event->setAccepted(canClose);
    // The changes are saved or given up: their copy is no longer wanted.
    if (canClose)
        FDocument->Recovery().Discard();
}

void TfrmMain::acExitExecute() { close(); }

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    RunShowingErrors([&] { FFileCommands->WMDropFiles(urls); });
}

bool TfrmMain::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        FShown = true;
    if (event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QMenu*>(watched) && event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
