/*
 * Turns a table of commands into the QActions that menus, toolbars and command handlers share.
 * Create walks the table, makes one action per row with the window as its parent, and stores it in
 * the struct through the row's pointer to member. AddMoreKeys then goes over the finished actions
 * and appends further shortcuts, leaving out those that the command table already gives away. The
 * struct holds plain pointers, so copies of it refer to the same actions, which the window owns.
 */
#include "ui/main/MainActions.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace {

// One command of the table: the member that holds it, its caption, its hint (a short part for
// tooltips, "|", a long part for the status bar), its shortcut and its image; and the desktop's
// standard keys of the command, which come first. The caption and the hint are translated whole,
// the hint with its "|".
struct TCommand {
    // A pointer to member lets a loop fill or read the right field from data alone, with no switch
    // over the commands.
    QAction* TMainActions::*Member;
    const char* Name;
    const char* Caption;
    const char* Hint;
    QKeyCombination Shortcut;
    int Image;
    // Rows that leave this out get UnknownKey, for which Qt has no bindings, so Shortcut is then
    // the only key this table gives them.
    QKeySequence::StandardKey Standard = QKeySequence::UnknownKey;
};

// The default QKeyCombination, which is also what the unfilled places of TMoreKeys::Keys hold, so
// one comparison skips both.
constexpr QKeyCombination NoKey{};
constexpr int NoImage = -1;

// Every member of TMainActions needs a row here: one without a row would stay null, and AddItems,
// which fills the menus, reads a null as a separator. QT_TRANSLATE_NOOP only marks the texts for
// the translation tools; Create looks them up under the same "TMainActions" context. The order of
// the rows does not set the order in the menus.
const TCommand Commands[] = {
    {&TMainActions::acFileNew, "acFileNew", QT_TRANSLATE_NOOP("TMainActions", "&Новый"),
     QT_TRANSLATE_NOOP("TMainActions", "Новый|Создать новую диаграмму"), Qt::CTRL | Qt::Key_N, 0},
    {&TMainActions::acFileOpen, "acFileOpen", QT_TRANSLATE_NOOP("TMainActions", "&Открыть..."),
     QT_TRANSLATE_NOOP("TMainActions", "Открыть|Открыть файл диаграммы"), Qt::CTRL | Qt::Key_O, 1},
    {&TMainActions::acFileImportCsv, "acFileImportCsv",
     QT_TRANSLATE_NOOP("TMainActions", "&Импорт CSV..."),
     QT_TRANSLATE_NOOP("TMainActions",
                       "Импорт CSV|Создать диаграмму из таблицы в файле CSV или TSV"),
     NoKey, NoImage},
    {&TMainActions::acFileSave, "acFileSave", QT_TRANSLATE_NOOP("TMainActions", "&Сохранить"),
     QT_TRANSLATE_NOOP("TMainActions", "Сохранить|Сохранить диаграмму в файл"),
     Qt::CTRL | Qt::Key_S, 2},
    {&TMainActions::acFileSaveAs, "acFileSaveAs",
     QT_TRANSLATE_NOOP("TMainActions", "Сохранить &как..."),
     QT_TRANSLATE_NOOP("TMainActions", "Сохранить как|Сохранить диаграмму в новый файл"), NoKey,
     NoImage},
    {&TMainActions::acFileSaveChart, "acFileSaveChart",
     QT_TRANSLATE_NOOP("TMainActions", "Сохранить &график как..."),
     QT_TRANSLATE_NOOP("TMainActions", "Сохранить график в файл"), NoKey, 3},
    {&TMainActions::acFilePrintChart, "acFilePrintChart",
     QT_TRANSLATE_NOOP("TMainActions", "&Печать..."),
     QT_TRANSLATE_NOOP("TMainActions", "Печать|Вывести на принтер график диаграммы"),
     Qt::CTRL | Qt::Key_P, 4},
    {&TMainActions::acExit, "acExit", QT_TRANSLATE_NOOP("TMainActions", "В&ыход"),
     QT_TRANSLATE_NOOP("TMainActions", "Выход|Выход из программы"), Qt::ALT | Qt::Key_F4, 14},
    {&TMainActions::acEditUndo, "acEditUndo", QT_TRANSLATE_NOOP("TMainActions", "&Отменить"),
     QT_TRANSLATE_NOOP("TMainActions", "Отменить|Отменить последнее действие"),
     Qt::CTRL | Qt::Key_Z, 17, QKeySequence::Undo},
    {&TMainActions::acEditRedo, "acEditRedo", QT_TRANSLATE_NOOP("TMainActions", "Пов&торить"),
     QT_TRANSLATE_NOOP("TMainActions", "Повторить|Повторить отменённое действие"),
     Qt::CTRL | Qt::Key_Y, 18, QKeySequence::Redo},
    {&TMainActions::acEditIns, "acEditIns",
     QT_TRANSLATE_NOOP("TMainActions", "Вст&авить категорию"),
     QT_TRANSLATE_NOOP("TMainActions", "Вставить категорию|Вставить новую категорию"),
     Qt::CTRL | Qt::Key_Insert, 7},
    {&TMainActions::acEditDel, "acEditDel", QT_TRANSLATE_NOOP("TMainActions", "Удал&ить категорию"),
     QT_TRANSLATE_NOOP("TMainActions", "Удалить категорию|Удалить выделенную категорию"),
     Qt::CTRL | Qt::Key_Delete, 8},
    {&TMainActions::acEditMoveUp, "acEditMoveUp",
     QT_TRANSLATE_NOOP("TMainActions", "Переместить &вверх"),
     QT_TRANSLATE_NOOP("TMainActions", "Переместить вверх|Переместить выделенную категорию вверх"),
     Qt::CTRL | Qt::Key_Up, 9},
    {&TMainActions::acEditMoveDown, "acEditMoveDown",
     QT_TRANSLATE_NOOP("TMainActions", "Переместить в&низ"),
     QT_TRANSLATE_NOOP("TMainActions", "Переместить вниз|Переместить выделенную категорию вниз"),
     Qt::CTRL | Qt::Key_Down, 10},
    {&TMainActions::acEditReverceColor, "acEditReverceColor",
     QT_TRANSLATE_NOOP("TMainActions", "Реверс &цвета"),
     QT_TRANSLATE_NOOP("TMainActions",
                       "Реверс цвета|Поменять местами цвета для выделенной категории"),
     Qt::ALT | Qt::Key_C, 12},
    {&TMainActions::acEditReverceSample, "acEditReverceSample",
     QT_TRANSLATE_NOOP("TMainActions", "Реверс &значений"),
     QT_TRANSLATE_NOOP("TMainActions",
                       "Реверс значений|Поменять местами значения для выделенной категории"),
     Qt::ALT | Qt::Key_S, 13},
    {&TMainActions::acEditCopyChart, "acEditCopyChart",
     QT_TRANSLATE_NOOP("TMainActions", "&Копировать график"),
     QT_TRANSLATE_NOOP("TMainActions", "Копировать график|Копировать график в буфер обмена"),
     Qt::CTRL | Qt::Key_C, NoImage},
    {&TMainActions::acEditCopyVector, "acEditCopyVector",
     QT_TRANSLATE_NOOP("TMainActions", "Копировать как в&ектор"),
     QT_TRANSLATE_NOOP("TMainActions", "Копировать как вектор|Копировать график в буфер обмена "
                                       "только как векторный рисунок (EMF и SVG)"),
     Qt::CTRL | Qt::SHIFT | Qt::Key_C, NoImage},
    {&TMainActions::acEditPaste, "acEditPaste",
     QT_TRANSLATE_NOOP("TMainActions", "Вставить из &буфера"),
     QT_TRANSLATE_NOOP(
         "TMainActions",
         "Вставить из буфера|Вставить ячейки таблицы из буфера обмена с текущей строки"),
     Qt::CTRL | Qt::Key_V, NoImage},
    {&TMainActions::acEditOptions, "acEditOptions",
     QT_TRANSLATE_NOOP("TMainActions", "&Параметры..."), "", NoKey, NoImage},
    {&TMainActions::acViewZoomIn, "acViewZoomIn", QT_TRANSLATE_NOOP("TMainActions", "Ув&еличить"),
     QT_TRANSLATE_NOOP("TMainActions", "Увеличить масштаб изображения"),
     Qt::KeypadModifier | Qt::Key_Plus, 5},
    {&TMainActions::acViewZoomOut, "acViewZoomOut", QT_TRANSLATE_NOOP("TMainActions", "Уме&ньшить"),
     QT_TRANSLATE_NOOP("TMainActions", "Уменьшить масштаб изображения"),
     Qt::KeypadModifier | Qt::Key_Minus, 6},
    {&TMainActions::acViewZoomUndo, "acViewZoomUndo",
     QT_TRANSLATE_NOOP("TMainActions", "Без &масштабирования"),
     QT_TRANSLATE_NOOP("TMainActions", "Без масштабирования"),
     Qt::KeypadModifier | Qt::Key_Asterisk, 15},
    {&TMainActions::acViewZoomFit, "acViewZoomFit",
     QT_TRANSLATE_NOOP("TMainActions", "По &размеру окна"),
     QT_TRANSLATE_NOOP("TMainActions", "По размеру окна|Показать диаграмму в окне целиком"), NoKey,
     16},
    {&TMainActions::acPropChart, "acPropChart",
     QT_TRANSLATE_NOOP("TMainActions", "Область &диаграммы..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства области диаграммы"), NoKey, NoImage},
    {&TMainActions::acPropWalls, "acPropWalls",
     QT_TRANSLATE_NOOP("TMainActions", "Область п&остроения..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства области построения"), NoKey, NoImage},
    {&TMainActions::acPropTitle, "acPropTitle", QT_TRANSLATE_NOOP("TMainActions", "&Заголовок..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства заголовка"), NoKey, NoImage},
    {&TMainActions::acPropLeftBar, "acPropLeftBar",
     QT_TRANSLATE_NOOP("TMainActions", "&Левая колонка..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства левой колонки"), NoKey, NoImage},
    {&TMainActions::acPropRightBar, "acPropRightBar",
     QT_TRANSLATE_NOOP("TMainActions", "&Правая колонка..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства правой колонки"), NoKey, NoImage},
    {&TMainActions::acPropTable, "acPropTable", QT_TRANSLATE_NOOP("TMainActions", "&Таблица..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства таблицы данных"), NoKey, NoImage},
    {&TMainActions::acPropHorzAxis, "acPropHorzAxis",
     QT_TRANSLATE_NOOP("TMainActions", "&Горизонтальная ось..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства горизонтальной оси"), NoKey, NoImage},
    {&TMainActions::acPropVertAxis, "acPropVertAxis",
     QT_TRANSLATE_NOOP("TMainActions", "&Вертикальная ось..."),
     QT_TRANSLATE_NOOP("TMainActions", "Свойства вертикальной оси"), NoKey, NoImage},
    {&TMainActions::acHelpAbout, "acHelpAbout",
     QT_TRANSLATE_NOOP("TMainActions", "&О программе..."),
     QT_TRANSLATE_NOOP("TMainActions", "О программе..."), NoKey, 11},
};

// Keys beside the table's: the keys a desktop's programs share for these commands, and the
// desktop's own standard keys for them where it has any (Qt knows them for each desktop). X11 and
// Wayland leave the keypad modifier out when they match shortcuts, so the keypad's +, - and * are
// held as the plain keys too. A key that a command of the table holds stays that command's alone.
struct TMoreKeys {
    // A command may have several rows, as acExit does; each adds to the keys that the earlier ones
    // gave.
    QAction* TMainActions::*Member;
    QKeySequence::StandardKey Standard;
    QKeyCombination Keys[3];
};

// Keys are checked against the command table but not between the rows of different commands here.
// A key offered to two commands would be given to both, and Qt treats such a shortcut as
// ambiguous.
const TMoreKeys MoreKeys[] = {
    {&TMainActions::acFileSaveAs, QKeySequence::SaveAs, {Qt::CTRL | Qt::SHIFT | Qt::Key_S}},
    {&TMainActions::acExit, QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q}},
    {&TMainActions::acExit, QKeySequence::Close, {Qt::CTRL | Qt::Key_W}},
    {&TMainActions::acEditCopyChart, QKeySequence::Copy, {}},
    {&TMainActions::acEditPaste, QKeySequence::Paste, {Qt::SHIFT | Qt::Key_Insert}},
    {&TMainActions::acViewZoomIn,
     QKeySequence::ZoomIn,
     {Qt::Key_Plus, Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}},
    {&TMainActions::acViewZoomOut,
     QKeySequence::ZoomOut,
     {Qt::Key_Minus, Qt::CTRL | Qt::Key_Minus}},
    {&TMainActions::acViewZoomUndo,
     QKeySequence::UnknownKey,
     {Qt::Key_Asterisk, Qt::CTRL | Qt::Key_0}},
    {&TMainActions::acHelpAbout, QKeySequence::HelpContents, {Qt::Key_F1}},
};

// Needs the fields of actions already set, since it follows them without a null check. For acExit
// the list starts with Alt+F4, gains Ctrl+Q from one row and Ctrl+W from the next, plus whatever
// the desktop binds to quitting and closing.
void AddMoreKeys(const TMainActions& actions) {
    // Gathered from the whole command table first, so the order of its rows cannot matter. Where
    // the desktop's copy keys include Ctrl+Insert, that key is dropped for acEditCopyChart,
    // because acEditIns holds it.
    QList<QKeySequence> taken;
    for (const TCommand& command : Commands)
        if (command.Shortcut != NoKey)
            taken << QKeySequence(command.Shortcut);
    for (const TMoreKeys& more : MoreKeys) {
        QAction* action = actions.*more.Member;
        // setShortcuts replaces the whole list, so the keys already set are the starting point;
        // they also stay in front.
        QList<QKeySequence> keys = action->shortcuts();
        QList<QKeySequence> offered;
        for (QKeyCombination key : more.Keys)
            if (key != NoKey)
                offered << QKeySequence(key);
        offered << QKeySequence::keyBindings(more.Standard);
        // The list grows during the loop, so a key offered twice, such as Shift+Insert by both the
        // row and the desktop's paste keys, is added once.
        for (const QKeySequence& key : offered)
            if (!taken.contains(key) && !keys.contains(key))
                keys << key;
        action->setShortcuts(keys);
    }
}

// A command image by its index; an image that is not there gives an empty icon.
QIcon CommandImage(int index) {
    if (index < 0)
        return QIcon();
    // The index is written with two decimal digits: 5 gives "05.svg" and 14 gives "14.svg".
    const QString path =
        QStringLiteral(":/images/tools/%1.svg").arg(index, 2, 10, QLatin1Char('0'));
    // QIcon takes a path without reporting that nothing is there, so the file is looked for first.
    // The images must be registered before Create runs, or the commands come out without icons.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

// Texts are looked up once, here, so a translator installed later does not change actions already
// made.
TMainActions TMainActions::Create(QWidget* window) {
    TMainActions actions;
    for (const TCommand& command : Commands) {
        auto* action =
            new QAction(CommandImage(command.Image),
                        QCoreApplication::translate("TMainActions", command.Caption), window);
        action->setObjectName(QString::fromLatin1(command.Name));
        const QString hint =
            *command.Hint ? QCoreApplication::translate("TMainActions", command.Hint) : QString();
        // In "Новый|Создать новую диаграмму" the bar is at 5: the tooltip becomes "Новый" and the
        // status tip what follows the bar. Without a bar, as in "Свойства заголовка", indexOf
        // gives -1 and both take the whole hint. The split comes after translation, so a
        // translated hint has to keep its bar.
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        // A menu shows the first key of the list, so the desktop's own binding goes ahead of the
        // table's. Where redo is bound to Ctrl+Shift+Z alone, Ctrl+Y is appended after it; where
        // Ctrl+Y is among the bindings already, it is not added twice.
        QList<QKeySequence> keys = QKeySequence::keyBindings(command.Standard);
        if (command.Shortcut != NoKey && !keys.contains(QKeySequence(command.Shortcut)))
            keys.append(QKeySequence(command.Shortcut));
        action->setShortcuts(keys);
        actions.*command.Member = action;
        // A shortcut works only through a widget that holds its action; with the window holding
        // them, the keys do not depend on a menu or toolbar being in view.
        window->addAction(action);
    }
    AddMoreKeys(actions);
    return actions;
}
