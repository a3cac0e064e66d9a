#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "persistence/AppSettings.h"
#include "persistence/ChartFile.h"
#include "ui/main/qoxMruHandler.h"
#include "ui/common/StdDialogs.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/Appearance.h"
#include "ui/main/BackgroundOutput.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/ImageResources.h"
#include "ui/main/Preview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QUrl>

#include <exception>

namespace {

QString FolderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

// A window title shows "[*]" as Qt's modified mark unless it is doubled.
QString LiteralTitle(QString text) {
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : TfrmMain(QCoreApplication::arguments().mid(1), SettingsFilePath(), parent) {}

TfrmMain::TfrmMain(const QStringList& arguments, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), FChart(std::make_unique<TTarvoChart>()), FSettingsPath(settingsPath) {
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
    CreateCommands();
    CreatePages();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();

    FMruHandler = new TqoxMruHandler(this);
    FMruHandler->setObjectName(QStringLiteral("MruHandler"));
    FMruHandler->SetMenuItem(acExit);
    FMruHandler->SetCount(9);
    FMruHandler->SetPathView(TqoxPathView::pvShort);
    FMruHandler->SetIniSection(QStringLiteral("MRU"));
    FMruHandler->OnClick = [this](TqoxMruHandler* sender, const QString& fileName) {
        RunShowingErrors([&] { MruHandlerClick(sender, fileName); });
    };

    FormCreate(arguments);
}

TfrmMain::~TfrmMain() {
    FormDestroy();
    // The grid and the paint box hold on to the document, which goes before the window's
    // children would.
    disconnect(pctrlMain, nullptr, this, nullptr);
    for (QObject* watched : {static_cast<QObject*>(PaintBox1), static_cast<QObject*>(ScrollBox1),
                             static_cast<QObject*>(ScrollBox1->viewport())})
        watched->removeEventFilter(this);
    delete pctrlMain;
    pctrlMain = nullptr;
    DrawGrid1 = nullptr;
    PaintBox1 = nullptr;
}

void TfrmMain::FormCreate(const QStringList& arguments) {
    // Hints reach the window as status-tip events (see event()); the preview's keys and
    // wheel come through the event filter installed with the pages.
    SetZoom(8);
    DrawGrid1->InitColumnWidths();
    FChart->Categories().OnItemChange = [this](TCategory* item) { CategoriesChanged(item); };
    NewDocument();
    RunShowingErrors([this] { LoadSettings(); });
    RunShowingErrors([this] { FMruHandler->SetIniFileName(FSettingsPath); });
    BuildAppearanceMenu();
    setAcceptDrops(true);
    actMainUpdate();

    if (!arguments.isEmpty() && QFileInfo(arguments.constFirst()).isFile()) {
        const QString path = QFileInfo(arguments.constFirst()).absoluteFilePath();
        RunShowingErrors([this, &path] {
            OpenDocument(path);
            FMruHandler->AddFile(path);
        });
    }
}

void TfrmMain::FormDestroy() {
    FChart->Categories().OnItemChange = nullptr;
    RunShowingErrors([this] { SaveSettings(); });
    RunShowingErrors([this] { FMruHandler->SaveToIni(); });
    // Saved above, where a failure can be shown; the handler's own save at its end is spared.
    FMruHandler->SetIniSection(QString());
}

void TfrmMain::LoadSettings() {
    TAppSettings settings;
    settings.Load(FSettingsPath, FSkinManager->SkinName());
    FLastPath = settings.LastPath;
    FChart->SetNumFormat(settings.NumFormat);
    FChart->SetGrowthFormat(settings.GrowthFormat);
    FSkinManager->SetActive(settings.SkinActive);
    FSkinManager->SetSkinName(settings.SkinName);
    FLanguageChoice = settings.Language;
}

void TfrmMain::SaveSettings() {
    TAppSettings settings;
    settings.LastPath = FLastPath;
    settings.NumFormat = FChart->NumFormat();
    settings.GrowthFormat = FChart->GrowthFormat();
    settings.SkinName = FSkinManager->SkinName();
    settings.SkinActive = FSkinManager->Active();
    settings.Language = FLanguageChoice;
    settings.Save(FSettingsPath);
}

void TfrmMain::UpdateCaption() {
    const QString name = IsUntitled() ? UntitledName : QFileInfo(FFileName).fileName();
    setWindowTitle(LiteralTitle(QStringLiteral("%1 - %2").arg(ApplicationTitle, name)));
}

void TfrmMain::NewDocument() {
    FChart->Reset();
    FFileName = UntitledName;
    UpdateCaption();
    SetModified(false);
    SetZoom(8);
    RenderPreview(true);
}

void TfrmMain::OpenDocument(const QString& path) {
    std::exception_ptr failure;
    {
        // The collection reports the whole load once, when the update ends.
        TCategoriesUpdate update(FChart->Categories());
        try {
            LoadFromFile(*FChart, path);
            FFileName = path;
            FLastPath = FolderOf(path);
            UpdateCaption();
            SetZoom(8);
        } catch (...) {
            failure = std::current_exception();
            NewDocument();
        }
    }
    DrawGrid1->RepaintGrid();
    SetModified(false);
    RenderPreview(true);
    if (failure)
        std::rethrow_exception(failure);
}

bool TfrmMain::SaveDocument() {
    if (IsUntitled())
        return SaveDocumentAs();
    SaveToFile(*FChart, FFileName);
    SetModified(false);
    return true;
}

bool TfrmMain::SaveDocumentAs() {
    TStdDialogs::TFileDialogOptions options;
    options.Filter = QStringLiteral("Файлы диаграмм (*.dtx)");
    options.DefaultExtension = QStringLiteral("dtx");
    options.InitialPath =
        IsUntitled() ? QDir(QCoreApplication::applicationDirPath()).filePath(FFileName) : FFileName;
    const auto chosen = StdDialogs().SaveFileName(this, options);
    if (!chosen)
        return false;
    FFileName = *chosen;
    FLastPath = FolderOf(FFileName);
    SaveToFile(*FChart, FFileName);
    UpdateCaption();
    SetModified(false);
    FMruHandler->AddFile(FFileName);
    return true;
}

bool TfrmMain::QuerySaveChanges() {
    if (!FModified)
        return true;
    const auto answer = StdDialogs().MessageBox(
        this, QStringLiteral("Сохранить изменения в документе \"%1\"?").arg(FFileName),
        TStdDialogs::TMsgIcon::Question, TStdDialogs::TMsgButtons::YesNoCancel);
    switch (answer) {
    case TStdDialogs::TMsgResult::Yes:
        return SaveDocument();
    case TStdDialogs::TMsgResult::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::SetModified(bool value) {
    FModified = value;
    sBarPanels[1]->setText(value ? QStringLiteral("Изменен") : QString());
}

void TfrmMain::CategoriesChanged(TCategory*) {
    DrawGrid1->UpdateRowCount();
    SetModified(true);
}

void TfrmMain::ApplicationHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    sBarPanels[2]->setText(bar < 0 ? hint : hint.mid(bar + 1));
}

bool TfrmMain::FormCloseQuery() { return QuerySaveChanges(); }

void TfrmMain::FinishOutput() { FOutput->Finish(); }

void TfrmMain::closeEvent(QCloseEvent* event) {
    // The chart being exported is written, or its error shown, before the window goes.
    FinishOutput();
    // An error while saving keeps the window, and the document, open.
    bool canClose = false;
    RunShowingErrors([&] { canClose = FormCloseQuery(); });
    event->setAccepted(canClose);
}

void TfrmMain::acExitExecute() { close(); }

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    RunShowingErrors([&] { WMDropFiles(urls); });
}

void TfrmMain::WMDropFiles(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    const QString path = urls.constFirst().toLocalFile();
    if (!QFileInfo(path).isFile())
        return;
    OpenDocument(path);
    FMruHandler->AddFile(path);
}

void TfrmMain::MruHandlerClick(TqoxMruHandler*, const QString& fileName) { OpenDocument(fileName); }

bool TfrmMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

QPrinter& TfrmMain::Printer() {
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}
