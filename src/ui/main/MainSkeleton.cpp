/*
 * Builds the main window's frame: two tab pages with their toolbars, the menus and the status bar.
 * CreatePages has to come before CreateToolBars and actMainUpdate, which use the widgets it makes,
 * while menus and toolbars share the actions in FActions. A change of tab passes through
 * pctrlMainChanging, which may render the preview, and then pctrlMainChange, which updates the
 * commands and calls on the preview for the focus. Opening one of the main menus or the popup menu
 * updates the commands as well.
 */
#include "ui/main/UMain.h"

#include "ui/main/CategoryGrid.h"
#include "ui/main/PreviewPane.h"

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

#include <algorithm>

namespace {

// A toolbar across the top of a page, 31 pixels high. The toolbar sets its own minimum size
// from its buttons, so the height is held by a band around it.
QToolBar* NewToolBar(const QString& name, QVBoxLayout* page) {
    // Made without a parent; adding it to the page's layout hands it to the page's widget.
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
    // The button that shows the commands a narrow window leaves out.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(TfrmMain::tr("Другие команды"));
    return bar;
}

// A screen reader hears a toolbar button by its command's short hint and, as its description,
// the long one that the status bar shows.
void DescribeButtons(QToolBar* bar) {
    // The description is copied once. That is enough for undo and redo too, as a new step name
    // alters their caption and tooltip but not the status tip.
    for (QAction* action : bar->actions())
        if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
            button->setAccessibleDescription(action->statusTip());
}

// A null in the list stands for a separator. A widget does not take ownership of the actions added
// to it, so one command can sit in several menus and toolbars, while each separator is made anew
// and belongs to its container.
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
    // Returning true ends the event's handling, so the tooltip request does not reach the button;
    // other events pass through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

// FDocument and FActions must be ready, as the grid and the preview pane receive them here.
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
    tbMain->setAccessibleName(tr("Команды данных"));
    DrawGrid1 = new TCategoryGrid(*FDocument, tshData);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    dataLayout->addWidget(DrawGrid1, 1);

    tshPreview = new QWidget(pctrlMain);
    tshPreview->setObjectName(QStringLiteral("tshPreview"));
    auto* previewLayout = new QVBoxLayout(tshPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    ToolBar1 = NewToolBar(QStringLiteral("ToolBar1"), previewLayout);
    ToolBar1->setAccessibleName(tr("Команды просмотра"));
    FPreview = new TPreviewPane(*FDocument, *previewLayout, FActions, this);

    pctrlMain->addTab(tshData, tr("Д&анные"));
    pctrlMain->addTab(tshPreview, tr("Прос&мотр"));
    // Chosen before the signal is connected, so building the window does not run the page-change
    // handlers.
    pctrlMain->setCurrentWidget(tshData);
    FCurrentPage = pctrlMain->currentIndex();
    // The signal tells only the new index, so FCurrentPage remembers the page being left. It is
    // updated before the handlers run, so an error while rendering cannot leave it behind.
    connect(pctrlMain, &QTabWidget::currentChanged, this, [this](int index) {
        const int leaving = FCurrentPage;
        FCurrentPage = index;
        RunShowingErrors([&] { pctrlMainChanging(leaving); });
        // Kept out of the guarded call: after an error in rendering has been shown, the commands
        // are still updated for the new page.
        pctrlMainChange();
    });
}

void TfrmMain::CreateMenus() {
    const TMainActions& a = FActions;
    mnuFile = menuBar()->addMenu(tr("&Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    AddItems(mnuFile, {a.acFileNew, a.acFileOpen, a.acFileImportCsv, a.acFileSave, a.acFileSaveAs,
                       nullptr, a.acFileSaveChart, nullptr, a.acFilePrintChart, nullptr, a.acExit});

    mnuEdit = menuBar()->addMenu(tr("&Правка"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    AddItems(mnuEdit, {a.acEditUndo, a.acEditRedo, nullptr, a.acEditIns, a.acEditDel, nullptr,
                       a.acEditMoveUp, a.acEditMoveDown, nullptr, a.acEditReverceColor,
                       a.acEditReverceSample, nullptr, a.acEditCopyChart, a.acEditCopyVector,
                       a.acEditPaste, nullptr, a.acEditOptions});

    mnuView = menuBar()->addMenu(tr("&Вид"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    // The closing null puts a separator between the zoom commands and the submenu added next.
    AddItems(mnuView,
             {a.acViewZoomIn, a.acViewZoomOut, a.acViewZoomUndo, a.acViewZoomFit, nullptr});
    mnuAppearance = mnuView->addMenu(tr("Оф&ормление"));
    mnuAppearance->setObjectName(QStringLiteral("miAppearance"));

    // Used for both the Properties menu and the popup menu, so the two offer the same commands in
    // the same order.
    const std::initializer_list<QAction*> properties = {
        a.acPropChart,    nullptr,          a.acPropWalls,    nullptr, a.acPropTitle,
        nullptr,          a.acPropVertAxis, a.acPropHorzAxis, nullptr, a.acPropLeftBar,
        a.acPropRightBar, nullptr,          a.acPropTable};
    mnuPropsMain = menuBar()->addMenu(tr("&Свойства"));
    mnuPropsMain->setObjectName(QStringLiteral("mnuProperties"));
    AddItems(mnuPropsMain, properties);

    mnuHelp = menuBar()->addMenu(tr("&?"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    AddItems(mnuHelp, {a.acHelpAbout});

    // Belongs to the window but is not in the menu bar, so code has to pop it up.
    mnuProps = new QMenu(this);
    mnuProps->setObjectName(QStringLiteral("mnuProps"));
    AddItems(mnuProps, {a.acEditCopyChart, a.acEditCopyVector, nullptr});
    AddItems(mnuProps, properties);
    for (QMenu* menu : {mnuFile, mnuEdit, mnuView, mnuPropsMain, mnuHelp, mnuProps}) {
        connect(menu, &QMenu::aboutToShow, this, &TfrmMain::actMainUpdate);
        // A menu is a window of its own, so its hints stop there unless taken from it.
        menu->installEventFilter(this);
    }
    // Only the hints are needed here: the commands were already updated when the View menu around
    // it opened.
    mnuAppearance->installEventFilter(this);
}

void TfrmMain::CreateToolBars() {
    const TMainActions& a = FActions;
    AddItems(tbMain, {a.acFileNew, a.acFileOpen, nullptr, a.acFileSave, nullptr, a.acEditUndo,
                      a.acEditRedo, nullptr, a.acEditIns, a.acEditDel, nullptr, a.acEditMoveUp,
                      a.acEditMoveDown, nullptr, a.acEditReverceSample, a.acEditReverceColor});
    AddItems(ToolBar1,
             {a.acFileOpen, nullptr, a.acFileSave, nullptr, a.acEditUndo, a.acEditRedo, nullptr,
              a.acFileSaveChart, nullptr, a.acFilePrintChart, nullptr, a.acViewZoomIn,
              a.acViewZoomOut, nullptr, a.acViewZoomUndo, a.acViewZoomFit, nullptr});
    DescribeButtons(tbMain);
    DescribeButtons(ToolBar1);
    // The filter is a child of the button and goes when the button does. The Open button on tbMain
    // keeps its tooltip.
    if (QWidget* open = ToolBar1->widgetForAction(a.acFileOpen))
        open->installEventFilter(new TNoToolTip(open));
}

// The two lists are enabled in opposition, by the page in front. Commands in neither list keep
// their state; undo and redo follow the history instead.
void TfrmMain::actMainUpdate() {
    const TMainActions& a = FActions;
    const bool data = pctrlMain->currentWidget() == tshData;
    for (QAction* action : {a.acEditIns, a.acEditDel, a.acEditMoveUp, a.acEditMoveDown,
                            a.acEditReverceColor, a.acEditReverceSample, a.acEditPaste})
        action->setEnabled(data);
    // Ctrl+C copies the chart on the Preview page only; on the Data page it is the grid's.
    for (QAction* action :
         {a.acViewZoomIn, a.acViewZoomOut, a.acViewZoomUndo, a.acViewZoomFit, a.acPropChart,
          a.acPropWalls, a.acPropTitle, a.acPropLeftBar, a.acPropRightBar, a.acPropTable,
          a.acPropHorzAxis, a.acPropVertAxis, a.acEditCopyChart, a.acEditCopyVector})
        action->setEnabled(!data);
}

// Going from Data to Preview, leaving is 0, whose widget is not tshPreview, so the preview is
// rendered; on the way back nothing is.
void TfrmMain::pctrlMainChanging(int leaving) {
    if (pctrlMain->widget(leaving) != tshPreview)
        FPreview->RenderPreview(true);
}

void TfrmMain::pctrlMainChange() {
    actMainUpdate();
    FPreview->TakeFocus();
}

void TfrmMain::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sBar"));
    const int widths[] = {48, 80, 0};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("sBarPanel%1").arg(i));
        // The panels name files: markup in a name is shown as it stands.
        panel->setTextFormat(Qt::PlainText);
        // A width of 0 marks the panel that takes the remaining space. Its Ignored policy keeps a
        // long file name from forcing the window wider.
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        else
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (i == 0) {
            panel->setAlignment(Qt::AlignCenter);
            // As wide as its widest label needs in a large desktop font.
            panel->setText(TPreviewPane::ZoomLabel(1));
            // The label was set only to be measured and is cleared next. If it needs 61 pixels the
            // panel gets 61; if it needs 40, the 48 stays.
            panel->setFixedWidth(std::max(widths[i], panel->sizeHint().width()));
            panel->clear();
        }
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        sBarPanels[i] = panel;
    }
}
