#include "ui/main/MainActions.h"

#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace {

// One command of the table: the member that holds it, its caption, its hint (a short part for
// tooltips, "|", a long part for the status bar), its shortcut and its image.
struct TCommand {
    QAction* TMainActions::*Member;
    const char* Name;
    const char* Caption;
    const char* Hint;
    QKeyCombination Shortcut;
    int Image;
};

constexpr QKeyCombination NoKey{};
constexpr int NoImage = -1;

const TCommand Commands[] = {
    {&TMainActions::acFileNew, "acFileNew", "&Новый", "Новый|Создать новую диаграмму",
     Qt::CTRL | Qt::Key_N, 0},
    {&TMainActions::acFileOpen, "acFileOpen", "&Открыть...", "Открыть|Открыть файл диаграммы",
     Qt::CTRL | Qt::Key_O, 1},
    {&TMainActions::acFileImportCsv, "acFileImportCsv", "&Импорт CSV...",
     "Импорт CSV|Создать диаграмму из таблицы в файле CSV или TSV", NoKey, NoImage},
    {&TMainActions::acFileSave, "acFileSave", "&Сохранить", "Сохранить|Сохранить диаграмму в файл",
     Qt::CTRL | Qt::Key_S, 2},
    {&TMainActions::acFileSaveAs, "acFileSaveAs", "Сохранить &как...",
     "Сохранить как|Сохранить диаграмму в новый файл", NoKey, NoImage},
    {&TMainActions::acFileSaveChart, "acFileSaveChart", "Сохранить &график как...",
     "Сохранить график в файл", NoKey, 3},
    {&TMainActions::acFilePrintChart, "acFilePrintChart", "&Печать...",
     "Печать|Вывести на принтер график диаграммы", Qt::CTRL | Qt::Key_P, 4},
    {&TMainActions::acExit, "acExit", "В&ыход", "Выход|Выход из программы", Qt::ALT | Qt::Key_F4,
     14},
    {&TMainActions::acEditIns, "acEditIns", "Вст&авить категорию",
     "Вставить категорию|Вставить новую категорию", Qt::CTRL | Qt::Key_Insert, 7},
    {&TMainActions::acEditDel, "acEditDel", "Удал&ить категорию",
     "Удалить категорию|Удалить выделенную категорию", Qt::CTRL | Qt::Key_Delete, 8},
    {&TMainActions::acEditMoveUp, "acEditMoveUp", "Переместить &вверх",
     "Переместить вверх|Переместить выделенную категорию вверх", Qt::CTRL | Qt::Key_Up, 9},
    {&TMainActions::acEditMoveDown, "acEditMoveDown", "Переместить в&низ",
     "Переместить вниз|Переместить выделенную категорию вниз", Qt::CTRL | Qt::Key_Down, 10},
    {&TMainActions::acEditReverceColor, "acEditReverceColor", "Реверс &цвета",
     "Реверс цвета|Поменять местами цвета для выделенной категории", Qt::ALT | Qt::Key_C, 12},
    {&TMainActions::acEditReverceSample, "acEditReverceSample", "Реверс &значений",
     "Реверс значений|Поменять местами значения для выделенной категории", Qt::ALT | Qt::Key_S, 13},
    {&TMainActions::acEditCopyChart, "acEditCopyChart", "&Копировать график",
     "Копировать график|Копировать график в буфер обмена", Qt::CTRL | Qt::Key_C, NoImage},
    {&TMainActions::acEditPaste, "acEditPaste", "Вставить из &буфера",
     "Вставить из буфера|Вставить ячейки таблицы из буфера обмена с текущей строки",
     Qt::CTRL | Qt::Key_V, NoImage},
    {&TMainActions::acEditOptions, "acEditOptions", "&Параметры...", "", NoKey, NoImage},
    {&TMainActions::acViewZoomIn, "acViewZoomIn", "Ув&еличить", "Увеличить масштаб изображения",
     Qt::KeypadModifier | Qt::Key_Plus, 5},
    {&TMainActions::acViewZoomOut, "acViewZoomOut", "Уме&ньшить", "Уменьшить масштаб изображения",
     Qt::KeypadModifier | Qt::Key_Minus, 6},
    {&TMainActions::acViewZoomUndo, "acViewZoomUndo", "Без &масштабирования", "Без масштабирования",
     Qt::KeypadModifier | Qt::Key_Asterisk, 15},
    {&TMainActions::acPropChart, "acPropChart", "Область &диаграммы...",
     "Свойства области диаграммы", NoKey, NoImage},
    {&TMainActions::acPropWalls, "acPropWalls", "Область п&остроения...",
     "Свойства области построения", NoKey, NoImage},
    {&TMainActions::acPropTitle, "acPropTitle", "&Заголовок...", "Свойства заголовка", NoKey,
     NoImage},
    {&TMainActions::acPropLeftBar, "acPropLeftBar", "&Левая колонка...", "Свойства левой колонки",
     NoKey, NoImage},
    {&TMainActions::acPropRightBar, "acPropRightBar", "&Правая колонка...",
     "Свойства правой колонки", NoKey, NoImage},
    {&TMainActions::acPropTable, "acPropTable", "&Таблица...", "Свойства таблицы данных", NoKey,
     NoImage},
    {&TMainActions::acPropHorzAxis, "acPropHorzAxis", "&Горизонтальная ось...",
     "Свойства горизонтальной оси", NoKey, NoImage},
    {&TMainActions::acPropVertAxis, "acPropVertAxis", "&Вертикальная ось...",
     "Свойства вертикальной оси", NoKey, NoImage},
    {&TMainActions::acHelpAbout, "acHelpAbout", "&О программе...", "О программе...", NoKey, 11},
};

// A command image by its index; an image that is not there gives an empty icon.
QIcon CommandImage(int index) {
    if (index < 0)
        return QIcon();
    const QString path =
        QStringLiteral(":/images/tools/%1.svg").arg(index, 2, 10, QLatin1Char('0'));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

TMainActions TMainActions::Create(QWidget* window) {
    TMainActions actions;
    for (const TCommand& command : Commands) {
        auto* action =
            new QAction(CommandImage(command.Image), QString::fromUtf8(command.Caption), window);
        action->setObjectName(QString::fromLatin1(command.Name));
        const QString hint = QString::fromUtf8(command.Hint);
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        if (command.Shortcut != NoKey)
            action->setShortcut(QKeySequence(command.Shortcut));
        actions.*command.Member = action;
        window->addAction(action);
    }
    return actions;
}
