#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/Preview.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A toolbar across the top of a page, 31 pixels high. The toolbar sets its own minimum size
// from its buttons, so the height is held by a band around it.
QToolBar* NewToolBar(const QString& name, QVBoxLayout* page) {
    auto* band = new QWidget();
    band->setFixedHeight(31);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(band);
    layout->addWidget(bar);
    page->addWidget(band);
    bar->setObjectName(name);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setStyleSheet(
        QStringLiteral("QToolBar { border: none; } QToolBar::separator { width: 8px; }"));
    return bar;
}

void AddItems(QWidget* container, std::initializer_list<QAction*> actions) {
    for (QAction* action : actions) {
        if (!action) {
            auto* separator = new QAction(container);
            separator->setSeparator(true);
            container->addAction(separator);
        } else {
            container->addAction(action);
        }
    }
}

// Keeps a toolbar button from showing its tooltip.
class TNoToolTip : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

void TfrmMain::CreatePages() {
    pctrlMain = new QTabWidget(this);
    pctrlMain->setObjectName(QStringLiteral("pctrlMain"));
    pctrlMain->setDocumentMode(true);
    setCentralWidget(pctrlMain);

    tshData = new QWidget(pctrlMain);
    tshData->setObjectName(QStringLiteral("tshData"));
    auto* dataLayout = new QVBoxLayout(tshData);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->setSpacing(0);
    tbMain = NewToolBar(QStringLiteral("tbMain"), dataLayout);
    DrawGrid1 = new TCategoryGrid(*FChart, tshData);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    dataLayout->addWidget(DrawGrid1, 1);
    connect(DrawGrid1, &TCategoryGrid::DocumentModified, this, [this] { SetModified(true); });

    tshPreview = new QWidget(pctrlMain);
    tshPreview->setObjectName(QStringLiteral("tshPreview"));
    auto* previewLayout = new QVBoxLayout(tshPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    ToolBar1 = NewToolBar(QStringLiteral("ToolBar1"), previewLayout);
    ScrollBox1 = new QScrollArea(tshPreview);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    previewLayout->addWidget(ScrollBox1, 1);
    PaintBox1 = new TPreviewPaintBox();
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->SetPicture(&FPicture);
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBox1->setWidget(PaintBox1);
    PaintBox1->installEventFilter(this);
    ScrollBox1->installEventFilter(this);
    ScrollBox1->viewport()->installEventFilter(this);
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { mnuProps->popup(PaintBox1->mapToGlobal(pos)); });

    pctrlMain->addTab(tshData, QStringLiteral("Д&анные"));
    pctrlMain->addTab(tshPreview, QStringLiteral("Прос&мотр"));
    pctrlMain->setCurrentWidget(tshData);
    FCurrentPage = pctrlMain->currentIndex();
    connect(pctrlMain, &QTabWidget::currentChanged, this, [this](int index) {
        const int leaving = FCurrentPage;
        FCurrentPage = index;
        RunShowingErrors([&] { pctrlMainChanging(leaving); });
        pctrlMainChange();
    });
}

void TfrmMain::CreateMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    AddItems(mnuFile, {acFileNew, acFileOpen, acFileImportCsv, acFileSave, acFileSaveAs, nullptr,
                       acFileSaveChart, nullptr, acFilePrintChart, nullptr, acExit});

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Правка"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    AddItems(mnuEdit, {acEditIns, acEditDel, nullptr, acEditMoveUp, acEditMoveDown, nullptr,
                       acEditReverceColor, acEditReverceSample, nullptr, acEditCopyChart,
                       acEditPaste, nullptr, acEditOptions});

    mnuView = menuBar()->addMenu(QStringLiteral("&Вид"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    AddItems(mnuView, {acViewZoomIn, acViewZoomOut, acViewZoomUndo, nullptr});
    mnuAppearance = mnuView->addMenu(QStringLiteral("Оф&ормление"));
    mnuAppearance->setObjectName(QStringLiteral("miAppearance"));

    const std::initializer_list<QAction*> properties = {
        acPropChart,    nullptr,        acPropWalls,    nullptr, acPropTitle,
        nullptr,        acPropVertAxis, acPropHorzAxis, nullptr, acPropLeftBar,
        acPropRightBar, nullptr,        acPropTable};
    mnuPropsMain = menuBar()->addMenu(QStringLiteral("&Свойства"));
    mnuPropsMain->setObjectName(QStringLiteral("mnuProperties"));
    AddItems(mnuPropsMain, properties);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&?"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    AddItems(mnuHelp, {acHelpAbout});

    mnuProps = new QMenu(this);
    mnuProps->setObjectName(QStringLiteral("mnuProps"));
    AddItems(mnuProps, {acEditCopyChart, nullptr});
    AddItems(mnuProps, properties);
    for (QMenu* menu : {mnuFile, mnuEdit, mnuView, mnuPropsMain, mnuHelp, mnuProps}) {
        connect(menu, &QMenu::aboutToShow, this, &TfrmMain::actMainUpdate);
        // A menu is a window of its own, so its hints stop there unless taken from it.
        menu->installEventFilter(this);
    }
    mnuAppearance->installEventFilter(this);
}

void TfrmMain::CreateToolBars() {
    AddItems(tbMain,
             {acFileNew, acFileOpen, nullptr, acFileSave, nullptr, acEditIns, acEditDel, nullptr,
              acEditMoveUp, acEditMoveDown, nullptr, acEditReverceSample, acEditReverceColor});
    AddItems(ToolBar1,
             {acFileOpen, nullptr, acFileSave, nullptr, acFileSaveChart, nullptr, acFilePrintChart,
              nullptr, acViewZoomIn, acViewZoomOut, nullptr, acViewZoomUndo, nullptr});
    if (QWidget* open = ToolBar1->widgetForAction(acFileOpen))
        open->installEventFilter(new TNoToolTip(open));
}

void TfrmMain::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sBar"));
    const int widths[] = {48, 80, 0};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("sBarPanel%1").arg(i));
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        else
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (i == 0)
            panel->setAlignment(Qt::AlignCenter);
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        sBarPanels[i] = panel;
    }
}
