/*
 * Turns a constant table of commands into the main window's QAction objects and switches them on
 * and off with the page shown. CreateCommands walks the table: it builds an action from a row's
 * texts, key and image, ties its trigger to the row's method and stores the pointer in the
 * window's own member. actMainUpdate works through those members, so it must not run before
 * CreateCommands has filled them. A new command needs a row, a member and a method of the window,
 * and a place in actMainUpdate if it depends on the page.
 */
#include "ui/main/UMain.h"

#include "ui/common/TarvoApplication.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QTabWidget>

namespace {

// One command of the table: the window's member that holds it, its caption, its hint (a
// short part for tooltips, "|", a long part for the status bar), its shortcut, its image and
// what it does.
struct TCommand {
    // A pointer to member names a place in the window without needing a window, so the table can
    // be constant; CreateCommands writes the new action through it.
    QAction* TfrmMain::*Member;
    const char* Name;
    const char* Caption;
    // Without a "|" the whole text serves as both tooltip and status tip.
    const char* Hint;
    QKeyCombination Shortcut;
    int Image;
    void (TfrmMain::*Execute)();
};

// Marks a row without a shortcut; CreateCommands compares with it and then sets none.
constexpr QKeyCombination NoKey{};
// Has to be negative, because 0 is a real image index, the one acFileNew uses.
constexpr int NoImage = -1;

// The row order is the order in which the actions are created and added to the window. The
// captions and hints hold Cyrillic and are decoded as UTF-8, while the names are decoded as
// Latin-1 and so must stay plain ASCII.
const TCommand Commands[] = {
    {&TfrmMain::acFileNew, "acFileNew", "&Новый", "Новый|Создать новую диаграмму",
     Qt::CTRL | Qt::Key_N, 0, &TfrmMain::acFileNewExecute},
    {&TfrmMain::acFileOpen, "acFileOpen", "&Открыть...", "Открыть|Открыть файл диаграммы",
     Qt::CTRL | Qt::Key_O, 1, &TfrmMain::acFileOpenExecute},
    {&TfrmMain::acFileImportCsv, "acFileImportCsv", "&Импорт CSV...",
     "Импорт CSV|Создать диаграмму из таблицы в файле CSV или TSV", NoKey, NoImage,
     &TfrmMain::acFileImportCsvExecute},
    {&TfrmMain::acFileSave, "acFileSave", "&Сохранить", "Сохранить|Сохранить диаграмму в файл",
     Qt::CTRL | Qt::Key_S, 2, &TfrmMain::acFileSaveExecute},
    {&TfrmMain::acFileSaveAs, "acFileSaveAs", "Сохранить &как...",
     "Сохранить как|Сохранить диаграмму в новый файл", NoKey, NoImage,
     &TfrmMain::acFileSaveAsExecute},
    {&TfrmMain::acFileSaveChart, "acFileSaveChart", "Сохранить &график как...",
     "Сохранить график в файл", NoKey, 3, &TfrmMain::acFileSaveChartExecute},
    {&TfrmMain::acFilePrintChart, "acFilePrintChart", "&Печать...",
     "Печать|Вывести на принтер график диаграммы", Qt::CTRL | Qt::Key_P, 4,
     &TfrmMain::acFilePrintChartExecute},
    {&TfrmMain::acExit, "acExit", "В&ыход", "Выход|Выход из программы", Qt::ALT | Qt::Key_F4, 14,
     &TfrmMain::acExitExecute},
    {&TfrmMain::acEditIns, "acEditIns", "Вст&авить категорию",
     "Вставить категорию|Вставить новую категорию", Qt::CTRL | Qt::Key_Insert, 7,
     &TfrmMain::acEditInsExecute},
    {&TfrmMain::acEditDel, "acEditDel", "Удал&ить категорию",
     "Удалить категорию|Удалить выделенную категорию", Qt::CTRL | Qt::Key_Delete, 8,
     &TfrmMain::acEditDelExecute},
    {&TfrmMain::acEditMoveUp, "acEditMoveUp", "Переместить &вверх",
     "Переместить вверх|Переместить выделенную категорию вверх", Qt::CTRL | Qt::Key_Up, 9,
     &TfrmMain::acEditMoveUpExecute},
    {&TfrmMain::acEditMoveDown, "acEditMoveDown", "Переместить в&низ",
     "Переместить вниз|Переместить выделенную категорию вниз", Qt::CTRL | Qt::Key_Down, 10,
     &TfrmMain::acEditMoveDownExecute},
    {&TfrmMain::acEditReverceColor, "acEditReverceColor", "Реверс &цвета",
     "Реверс цвета|Поменять местами цвета для выделенной категории", Qt::ALT | Qt::Key_C, 12,
     &TfrmMain::acEditReverceColorExecute},
    {&TfrmMain::acEditReverceSample, "acEditReverceSample", "Реверс &значений",
     "Реверс значений|Поменять местами значения для выделенной категории", Qt::ALT | Qt::Key_S, 13,
     &TfrmMain::acEditReverceSampleExecute},
    {&TfrmMain::acEditCopyChart, "acEditCopyChart", "&Копировать график",
     "Копировать график|Копировать график в буфер обмена", Qt::CTRL | Qt::Key_C, NoImage,
     &TfrmMain::acEditCopyChartExecute},
    {&TfrmMain::acEditPaste, "acEditPaste", "Вставить из &буфера",
     "Вставить из буфера|Вставить ячейки таблицы из буфера обмена с текущей строки",
     Qt::CTRL | Qt::Key_V, NoImage, &TfrmMain::acEditPasteExecute},
    {&TfrmMain::acEditOptions, "acEditOptions", "&Параметры...", "", NoKey, NoImage,
     &TfrmMain::acEditOptionsExecute},
    {&TfrmMain::acViewZoomIn, "acViewZoomIn", "Ув&еличить", "Увеличить масштаб изображения",
     Qt::KeypadModifier | Qt::Key_Plus, 5, &TfrmMain::acViewZoomInExecute},
    {&TfrmMain::acViewZoomOut, "acViewZoomOut", "Уме&ньшить", "Уменьшить масштаб изображения",
     Qt::KeypadModifier | Qt::Key_Minus, 6, &TfrmMain::acViewZoomOutExecute},
    {&TfrmMain::acViewZoomUndo, "acViewZoomUndo", "Без &масштабирования", "Без масштабирования",
     Qt::KeypadModifier | Qt::Key_Asterisk, 15, &TfrmMain::acViewZoomUndoExecute},
    {&TfrmMain::acPropChart, "acPropChart", "Область &диаграммы...", "Свойства области диаграммы",
     NoKey, NoImage, &TfrmMain::acPropChartExecute},
    {&TfrmMain::acPropWalls, "acPropWalls", "Область п&остроения...", "Свойства области построения",
     NoKey, NoImage, &TfrmMain::acPropWallsExecute},
    {&TfrmMain::acPropTitle, "acPropTitle", "&Заголовок...", "Свойства заголовка", NoKey, NoImage,
     &TfrmMain::acPropTitleExecute},
    {&TfrmMain::acPropLeftBar, "acPropLeftBar", "&Левая колонка...", "Свойства левой колонки",
     NoKey, NoImage, &TfrmMain::acPropLeftBarExecute},
    {&TfrmMain::acPropRightBar, "acPropRightBar", "&Правая колонка...", "Свойства правой колонки",
     NoKey, NoImage, &TfrmMain::acPropRightBarExecute},
    {&TfrmMain::acPropTable, "acPropTable", "&Таблица...", "Свойства таблицы данных", NoKey,
     NoImage, &TfrmMain::acPropTableExecute},
    {&TfrmMain::acPropHorzAxis, "acPropHorzAxis", "&Горизонтальная ось...",
     "Свойства горизонтальной оси", NoKey, NoImage, &TfrmMain::acPropHorzAxisExecute},
    {&TfrmMain::acPropVertAxis, "acPropVertAxis", "&Вертикальная ось...",
     "Свойства вертикальной оси", NoKey, NoImage, &TfrmMain::acPropVertAxisExecute},
    {&TfrmMain::acHelpAbout, "acHelpAbout", "&О программе...", "О программе...", NoKey, 11,
     &TfrmMain::acHelpAboutExecute},
};

// A command image by its index; an image that is not there gives an empty icon.
QIcon CommandImage(int index) {
    // NoImage ends here, before a negative number could be formatted into a path.
    if (index < 0)
        return QIcon();
    // The index is padded with zeros to two digits: 3 gives ":/images/tools/03.svg" and 14 gives
    // ":/images/tools/14.svg".
    const QString path =
        QStringLiteral(":/images/tools/%1.svg").arg(index, 2, 10, QLatin1Char('0'));
    // The file is looked for first because QIcon takes a path without reporting that nothing is
    // there.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

// Meant to run once for a window: a second run would create another set of actions and overwrite
// the members, while the first set stayed on as children of the window. The window is the parent
// of the actions and deletes them.
void TfrmMain::CreateCommands() {
    for (const TCommand& command : Commands) {
        auto* action =
            new QAction(CommandImage(command.Image), QString::fromUtf8(command.Caption), this);
        // The object name lets an action be found by text, as with findChild, so it has to be
        // unique within the table.
        action->setObjectName(QString::fromLatin1(command.Name));
        const QString hint = QString::fromUtf8(command.Hint);
        // Splits the hint at its first bar. For "Выход|Выход из программы" the bar is at 5, so the
        // tooltip is the first 5 characters, "Выход", and the status tip starts at 6, "Выход из
        // программы". With no bar the index is -1 and both take the whole hint.
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        // Without this test the placeholder combination would be set as if it were a real key.
        if (command.Shortcut != NoKey)
            action->setShortcut(QKeySequence(command.Shortcut));
        // Qt's own code does not pass errors on, so a command shows its error where it fails.
        connect(action, &QAction::triggered, this, [this, execute = command.Execute] {
            RunShowingErrors([this, execute] { (this->*execute)(); });
        });
        // From here on the window's named member, such as acFileNew, points to this action.
        this->*command.Member = action;
        // A shortcut works only while its action belongs to some widget; adding it to the window
        // makes the key work even if no menu or toolbar shows the action.
        addAction(action);
    }
}

// Sets two groups of actions to opposite states from a single flag. Actions in neither list, such
// as the file commands, the options and the About box, keep the state they have.
void TfrmMain::actMainUpdate() {
    // The test is for the Data page alone, so whichever other page is current counts as the
    // Preview side.
    const bool data = pctrlMain->currentWidget() == tshData;
    // A disabled action does not answer its shortcut either, so away from the Data page keys such
    // as Ctrl+V and Ctrl+Delete do not reach the categories.
    for (QAction* action : {acEditIns, acEditDel, acEditMoveUp, acEditMoveDown, acEditReverceColor,
                            acEditReverceSample, acEditPaste})
        action->setEnabled(data);
    // Ctrl+C copies the chart on the Preview page only; on the Data page it is the grid's.
    for (QAction* action : {acViewZoomIn, acViewZoomOut, acViewZoomUndo, acPropChart, acPropWalls,
                            acPropTitle, acPropLeftBar, acPropRightBar, acPropTable, acPropHorzAxis,
                            acPropVertAxis, acEditCopyChart})
        action->setEnabled(!data);
}
