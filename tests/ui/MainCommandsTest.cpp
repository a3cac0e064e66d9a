/*
 * Checks the commands of the main window: their texts, keys and images, their order in menus and
 * toolbars, and the hints they send to the status bar. The window tests look actions up by object
 * name and compare them with tables written out by hand, so a change to a command has to be
 * matched here. Expected texts are Russian except where the English translators are created first.
 * The ErrorBox tests need no window: they check how a message is worded and that a thrown
 * exception ends in a box instead of reaching the caller.
 */
#include "MainTestSupport.h"

#include "i18n/Translators.h"
#include "model/TarvoError.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace {

// Turns a menu or toolbar into a list that compares in one step. A separator becomes "-", an entry
// that opens a submenu gives its caption, and the rest give their object names. The View menu thus
// ends with "-" and "Оф&ормление", the caption of its submenu.
QStringList Entries(const QList<QAction*>& actions) {
    QStringList entries;
    for (QAction* action : actions)
        entries << (action->isSeparator() ? QStringLiteral("-")
                    : action->menu()      ? action->text()
                                          : action->objectName());
    return entries;
}

} // namespace

TEST_F(MainWindowTest, CommandsCarryTheirCaptionsHintsShortcutsAndImages) {
    auto w = Start();
    // Shortcut is the first key of the command only; further keys are the matter of a later test.
    // An empty QKeySequence states that the command has no key, and a false Image that it has no
    // icon.
    const struct {
        QAction* Action;
        const char* Caption;
        const char* ToolTip;
        const char* StatusTip;
        QKeySequence Shortcut;
        bool Image;
    } commands[] = {
        {Action(*w, "acFileNew"), "&Новый", "Новый", "Создать новую диаграмму",
         QKeySequence("Ctrl+N"), true},
        {Action(*w, "acFileSaveAs"), "Сохранить &как...", "Сохранить как",
         "Сохранить диаграмму в новый файл", QKeySequence("Ctrl+Shift+S"), false},
        {Action(*w, "acFileSaveChart"), "Сохранить &график как...", "Сохранить график в файл",
         "Сохранить график в файл", QKeySequence(), true},
        {Action(*w, "acExit"), "В&ыход", "Выход", "Выход из программы", QKeySequence("Alt+F4"),
         true},
        {Action(*w, "acEditIns"), "Вст&авить категорию", "Вставить категорию",
         "Вставить новую категорию", QKeySequence("Ctrl+Ins"), true},
        {Action(*w, "acEditReverceSample"), "Реверс &значений", "Реверс значений",
         "Поменять местами значения для выделенной категории", QKeySequence("Alt+S"), true},
        {Action(*w, "acEditCopyVector"), "Копировать как в&ектор", "Копировать как вектор",
         "Копировать график в буфер обмена только как векторный рисунок (EMF и SVG)",
         QKeySequence("Ctrl+Shift+C"), false},
        {Action(*w, "acViewZoomIn"), "Ув&еличить", "Увеличить масштаб изображения",
         "Увеличить масштаб изображения", QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), true},
        {Action(*w, "acViewZoomUndo"), "Без &масштабирования", "Без масштабирования",
         "Без масштабирования", QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk), true},
        {Action(*w, "acViewZoomFit"), "По &размеру окна", "По размеру окна",
         "Показать диаграмму в окне целиком", QKeySequence(), true},
        {Action(*w, "acPropVertAxis"), "&Вертикальная ось...", "Свойства вертикальной оси",
         "Свойства вертикальной оси", QKeySequence(), false},
        {Action(*w, "acHelpAbout"), "&О программе...", "О программе...", "О программе...",
         QKeySequence("F1"), true},
    };
    for (const auto& c : commands) {
        // The checks below are the same lines for each command, so the trace is what names the one
        // that failed.
        SCOPED_TRACE(c.Action->objectName().toStdString());
        EXPECT_EQ(c.Action->text(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Action->toolTip(), QString::fromUtf8(c.ToolTip));
        EXPECT_EQ(c.Action->statusTip(), QString::fromUtf8(c.StatusTip));
        EXPECT_EQ(c.Action->shortcut(), c.Shortcut);
        // Compared both ways: an unexpected icon fails just as a missing one does.
        EXPECT_EQ(!c.Action->icon().isNull(), c.Image);
    }
}

TEST_F(MainWindowTest, ACommandsCaptionAndHintAreTranslatedWhole) {
    // Declared before the window, so it is there while the window is built and, as locals are
    // destroyed in reverse order, until the window is gone.
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    ASSERT_TRUE(translators.HasOwn());
    auto w = Start();
    QAction* vector = Action(*w, "acEditCopyVector");
    // The caption has its mnemonic mark inside the word, "v&ector", while the tooltip is the same
    // phrase without the mark.
    EXPECT_EQ(vector->text(), QStringLiteral("Copy as v&ector"));
    EXPECT_EQ(vector->toolTip(), QStringLiteral("Copy as vector"));
    EXPECT_EQ(
        vector->statusTip(),
        QStringLiteral(
            "Copy the chart's picture to the clipboard as a vector drawing only (EMF and SVG)"));
}

TEST_F(MainWindowTest, CommandsTakeTheDesktopsStandardKeysBesideTheirOwn) {
    auto w = Start();
    // A command may have several rows: one with keys written out here, others with what
    // keyBindings returns. The latter depends on the platform the test runs on and may be empty,
    // in which case the row checks nothing.
    const struct {
        const char* Command;
        QList<QKeySequence> Keys;
    } commands[] = {
        {"acFileSaveAs", {QKeySequence("Ctrl+Shift+S")}},
        {"acFileSaveAs", QKeySequence::keyBindings(QKeySequence::SaveAs)},
        {"acExit", {QKeySequence("Ctrl+Q"), QKeySequence("Ctrl+W")}},
        {"acExit", QKeySequence::keyBindings(QKeySequence::Quit)},
        {"acExit", QKeySequence::keyBindings(QKeySequence::Close)},
        {"acEditPaste", {QKeySequence("Shift+Ins")}},
        {"acEditPaste", QKeySequence::keyBindings(QKeySequence::Paste)},
        {"acViewZoomIn",
         {QKeySequence(Qt::Key_Plus), QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}},
        {"acViewZoomIn", QKeySequence::keyBindings(QKeySequence::ZoomIn)},
        {"acViewZoomOut", {QKeySequence(Qt::Key_Minus), QKeySequence("Ctrl+-")}},
        {"acViewZoomOut", QKeySequence::keyBindings(QKeySequence::ZoomOut)},
        {"acViewZoomUndo", {QKeySequence(Qt::Key_Asterisk), QKeySequence("Ctrl+0")}},
        {"acHelpAbout", {QKeySequence("F1")}},
        {"acHelpAbout", QKeySequence::keyBindings(QKeySequence::HelpContents)},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Command);
        // Each key only has to be among the command's keys; it may have more, and their order is
        // not checked here.
        for (const QKeySequence& key : c.Keys)
            EXPECT_TRUE(Action(*w, c.Command)->shortcuts().contains(key))
                << key.toString().toStdString();
    }
    // Ctrl+Insert, which the desktop also offers for copying, stays the command table's
    // "insert category"; no key belongs to two commands.
    EXPECT_FALSE(Action(*w, "acEditCopyChart")->shortcuts().contains(QKeySequence("Ctrl+Ins")));
    // Maps the text of a key to the first command that claims it. emplace does not overwrite, so
    // on a second claim fresh is false and the iterator still points to the first owner, which
    // lets the message name both commands. If acEditIns came first with Ctrl+Ins and another
    // command listed it too, the message would give the key, then acEditIns, then the other. A key
    // listed twice by one command fails as well.
    std::map<QString, QString> owners;
    // These are the actions added to the window itself; one that sits only in a menu is not in
    // this list.
    for (QAction* action : w->actions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [it, fresh] = owners.emplace(key.toString(), action->objectName());
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << it->second.toStdString()
                               << " and " << action->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, MenusAndToolbarsHoldTheirCommandsInOrder) {
    auto w = Start();
    // Shown because the height of a toolbar is read below, and the layout gives the bars their
    // final sizes when the window is shown.
    w->show();
    QStringList bar;
    for (QAction* top : w->menuBar()->actions())
        bar << top->text();
    EXPECT_EQ(bar, (QStringList{"&Файл", "&Правка", "&Вид", "&Свойства", "&?"}));
    // The File menu ends with Exit; the recent files follow it after a separator.
    EXPECT_EQ(
        Entries(Menu(*w, "mnuFile")->actions()).mid(0, 11),
        (QStringList{"acFileNew", "acFileOpen", "acFileImportCsv", "acFileSave", "acFileSaveAs",
                     "-", "acFileSaveChart", "-", "acFilePrintChart", "-", "acExit"}));
    EXPECT_EQ(
        Entries(Menu(*w, "mnuEdit")->actions()),
        (QStringList{"acEditUndo", "acEditRedo", "-", "acEditIns", "acEditDel", "-", "acEditMoveUp",
                     "acEditMoveDown", "-", "acEditReverceColor", "acEditReverceSample", "-",
                     "acEditCopyChart", "acEditCopyVector", "acEditPaste", "-", "acEditOptions"}));
    EXPECT_EQ(Entries(Menu(*w, "mnuView")->actions()),
              (QStringList{"acViewZoomIn", "acViewZoomOut", "acViewZoomUndo", "acViewZoomFit", "-",
                           "Оф&ормление"}));
    // The popup copies the chart, then offers what the Properties menu offers.
    EXPECT_EQ(Entries(Menu(*w, "mnuProps")->actions()),
              QStringList({"acEditCopyChart", "acEditCopyVector", "-"}) +
                  Entries(Menu(*w, "mnuProperties")->actions()));
    EXPECT_EQ(Entries(Menu(*w, "mnuHelp")->actions()), QStringList{"acHelpAbout"});
    EXPECT_EQ(Entries(Child<QToolBar>(*w, "tbMain")->actions()),
              (QStringList{"acFileNew", "acFileOpen", "-", "acFileSave", "-", "acEditUndo",
                           "acEditRedo", "-", "acEditIns", "acEditDel", "-", "acEditMoveUp",
                           "acEditMoveDown", "-", "acEditReverceSample", "acEditReverceColor"}));
    // The separator at the end belongs to the expected order; dropping it from the bar fails the
    // comparison.
    EXPECT_EQ(Entries(Child<QToolBar>(*w, "ToolBar1")->actions()),
              (QStringList{"acFileOpen", "-", "acFileSave", "-", "acEditUndo", "acEditRedo", "-",
                           "acFileSaveChart", "-", "acFilePrintChart", "-", "acViewZoomIn",
                           "acViewZoomOut", "-", "acViewZoomUndo", "acViewZoomFit", "-"}));
    // An exact height in pixels, so a change of icon size or margins that alters the bar shows up
    // here.
    EXPECT_EQ(Child<QToolBar>(*w, "tbMain")->height(), 31);
    EXPECT_EQ(Pages(*w)->tabText(0), QStringLiteral("Д&анные"));
    EXPECT_EQ(Pages(*w)->tabText(1), QStringLiteral("Прос&мотр"));
}

TEST_F(MainWindowTest, HintsGoToTheStatusBarWithTheirLongPart) {
    auto w = Start();
    // A hint may hold a short and a long part divided by "|". Here "Открыть" is dropped and the
    // text after the bar is shown; the next hint has no bar and is shown whole.
    w->ApplicationHint(QStringLiteral("Открыть|Открыть файл диаграммы"));
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("Открыть файл диаграммы"));
    w->ApplicationHint(QStringLiteral("Без масштабирования"));
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("Без масштабирования"));
    // A highlighted command shows its long hint.
    Action(*w, "acFileSave")->showStatusText(w->menuBar());
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("Сохранить диаграмму в файл"));
    for (QMenu* menu : {Menu(*w, "mnuFile"), Menu(*w, "mnuView"), Menu(*w, "miAppearance"),
                        Menu(*w, "mnuProps")}) {
        // The expected text is the same for each menu, so one left over from the round before
        // would hide a hint that got lost.
        w->ApplicationHint(QString());
        // showStatusText sends the hint as an event to the widget it is given. What matters is the
        // menu that receives it, not whether acPropTitle is an item of that menu.
        Action(*w, "acPropTitle")->showStatusText(menu);
        EXPECT_EQ(Panel(*w, 2), QStringLiteral("Свойства заголовка"));
    }
}

// The last character is compared with the full stop by its place in the character set. A letter,
// "5" and "?" come after "." and get a full stop, so "why?" becomes "why?."; "!", ")" and "-" come
// before it and the message stays as it is, as does one that ends in "." already. An empty message
// has no last character and stays empty.
TEST(ErrorBox, AFullStopIsAddedAfterALastCharacterThatSortsAfterIt) {
    const struct {
        const char* Message;
        const char* Shown;
    } cases[] = {{"abc", "abc."},         {"Ошибка", "Ошибка."}, {"done.", "done."},
                 {"stop!", "stop!"},      {"(x)", "(x)"},        {"", ""},
                 {"value 5", "value 5."}, {"why?", "why?."},     {"a-", "a-"}};
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.Message)), QString::fromUtf8(c.Shown))
            << c.Message;
}

TEST(ErrorBox, AnErrorIsShownAndTheProgramGoesOn) {
    TFakeStdDialogs dialogs;
    // One answer for each of the two calls that throw; the third call raises no box.
    dialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok, TStdDialogs::TMsgResult::Ok};
    // The result tells whether the function ran to its end: false after an exception, which is not
    // passed on.
    EXPECT_FALSE(RunShowingErrors([] { throw ETarvoError(QStringLiteral("Файл не найден")); }));
    EXPECT_FALSE(RunShowingErrors([] { throw std::runtime_error("disk full"); }));
    EXPECT_TRUE(RunShowingErrors([] {}));
    // Two boxes after three calls, so the one that succeeded showed none.
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Файл не найден."));
    EXPECT_EQ(dialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    EXPECT_EQ(dialogs.Messages[0].Buttons, TStdDialogs::TMsgButtons::Ok);
    // An ordinary standard exception gets the same treatment as the program's own: its text is
    // shown with the full stop added.
    EXPECT_EQ(dialogs.Messages[1].Text, QStringLiteral("disk full."));
}
