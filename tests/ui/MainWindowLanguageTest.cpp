// The main window speaks the interface language: in English its menus, commands, hints, pages,
// status bar, grid headers and every message it shows hold no Russian but the chart's data; in
// Russian the boxes and dialogs Qt draws for it show none of Qt's English button texts.
#include "DialogTestSupport.h"
#include "LanguageTestSupport.h"
#include "MainTestSupport.h"

#include "i18n/Translators.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>

#include <map>
#include <optional>

namespace {

using TMsg = TStdDialogs::TMsgResult;

// Each text in turn, failing on those with Russian letters; the texts expected among them must
// be there, so that a walk that found nothing cannot pass.
void ExpectEnglish(const std::vector<TShownText>& texts, const QStringList& expected) {
    // Texts are kept whole so that the second loop looks for exact matches: "&File" is found only
    // with its ampersand, and a longer text that merely contains it does not count.
    QStringList seen;
    for (const TShownText& shown : texts) {
        EXPECT_FALSE(HasCyrillic(shown.Text)) << shown.Where << ": " << shown.Text.toStdString();
        seen << shown.Text;
    }
    for (const QString& text : expected)
        EXPECT_TRUE(seen.contains(text)) << "missing: " << text.toStdString();
}

TEST_F(MainWindowTest, TheMainWindowSpeaksEnglish) {
    // Declared before the window and so destroyed after it: the window lives wholly within the
    // chosen language.
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    auto w = Start();
    // The chart's own texts are its data; the preview is described by its title.
    Edit(*w, [](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("North")); });
    // Edit reports ccCategories only, so the caption is changed through the document itself, with
    // ccElements.
    w->Document().Change(TChartChange::ccElements, [](TTarvoChart& chart) {
        chart.Title().SetCaption(QStringLiteral("Sales"));
        return true;
    });
    // The two changes above leave the document modified, hence the asterisk in the window title
    // and the text "Modified".
    ExpectEnglish(InterfaceTexts(*w),
                  {"Sales", "TarvoCharts - Untitled*", "Modified", "&File", "&Edit", "&View",
                   "&Properties", "&Help", "&Appearance", "&Data", "P&review", "Save &as...",
                   "Save the chart to a new file", "Category", "Growth %", "Standard",
                   "TheFrog (built-in)", "&Chart area..."});
}

TEST_F(MainWindowTest, TheRussianMainWindowShowsNoneOfQtsEnglishButtonTexts) {
    const TTranslators translators(TInterfaceLanguage::ilRussian);
    auto w = Start();
    const std::vector<TShownText> texts = InterfaceTexts(*w);
    EXPECT_FALSE(texts.empty());
    for (const TShownText& shown : texts)
        EXPECT_FALSE(IsQtEnglishButtonText(shown.Text))
            << shown.Where << ": " << shown.Text.toStdString();
}

// Each command of a menu has an access key of its own, as have the menus of the menu bar with
// the page tabs beside them, in both languages. The recent files are numbered instead.
TEST_F(MainWindowTest, EveryMenuGivesEachOfItsItemsAnAccessKeyOfItsOwn) {
    for (const TInterfaceLanguage language :
         {TInterfaceLanguage::ilRussian, TInterfaceLanguage::ilEnglish}) {
        const TTranslators translators(language);
        auto w = Start();
        // Maps each access key to the first text that uses it. emplace leaves an existing entry
        // alone, so with "&File" and then "&Find" in one list the second insert fails, and
        // it->second still gives "&File" for the message.
        const auto expectOwn = [](const std::string& where, const QStringList& texts) {
            std::map<QChar, QString> seen;
            for (const QString& text : texts) {
                const std::optional<QChar> key = Mnemonic(text);
                EXPECT_TRUE(key) << where << ": " << text.toStdString();
                if (!key)
                    continue;
                const auto [it, fresh] = seen.emplace(*key, text);
                EXPECT_TRUE(fresh) << where << ": \"" << text.toStdString() << "\" and \""
                                   << it->second.toStdString() << "\" share an access key";
            }
        };
        // Menu titles and page tabs go into one list, since a key pressed with Alt must lead to
        // just one of them.
        QStringList bar;
        for (const QAction* action : w->menuBar()->actions())
            bar << action->text();
        for (int i = 0; i < Pages(*w)->count(); ++i)
            bar << Pages(*w)->tabText(i);
        expectOwn("the menu bar", bar);
        // findChildren searches the whole tree below the window, so submenus are checked too. Each
        // menu gets a call, and thus a map, of its own: the same key may appear in two menus.
        for (const QMenu* menu : w->findChildren<QMenu*>()) {
            if (menu->objectName() == QLatin1String("miAppearance"))
                continue;
            QStringList items;
            for (const QAction* action : menu->actions())
                if (!action->isSeparator() && !qobject_cast<const TqoxMruMenuItem*>(action))
                    items << action->text();
            expectOwn(menu->objectName().toStdString(), items);
        }
    }
}

// A window whose test reaches its messages one way after the other.
class MainWindowMessages : public MainWindowTest {
public:
    // WriteFile and FDir are protected in the base class; these public methods open them to the
    // scenario lambdas, which are not members.
    QString File(const QString& name, const QByteArray& contents) {
        return WriteFile(name, contents);
    }
    // The fixture does not create the folder "gone", so opening a file in it fails, for reading as
    // for writing.
    QString Missing(const QString& name) { return FDir.filePath(QStringLiteral("gone/") + name); }
    TMainFakeDialogs& Dialogs() { return FDialogs; }
    // The command, answering every message with OK.
    void Run(TfrmMain& w, const char* command) {
        // Assigning replaces the answers left from before, so an answer set by a caller would be
        // lost here.
        FDialogs.MessageAnswers = {TMsg::Ok};
        Trigger(Action(w, command));
    }
    void Import(TfrmMain& w, const QString& path) {
        FDialogs.OpenAnswers = {path};
        Run(w, "acFileImportCsv");
    }
    using MainWindowTest::Edit;

protected:
    // Has to come before Start, which hands FSettings to the window's constructor.
    void SetSettings(const QString& path) { FSettings = path; }
};

// A way to a message of the window, in a window on a new chart.
struct TMessageScenario {
    const char* Name;
    std::function<void(MainWindowMessages& test, TfrmMain& w)> Run;
};

const TMessageScenario MessageScenarios[] = {
    {"the save question",
     [](MainWindowMessages& test, TfrmMain& w) {
         MainWindowMessages::Edit(
             w, [](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("x")); });
         test.Dialogs().MessageAnswers = {TMsg::Cancel};
         // Triggered directly, because Run would replace the Cancel with OK.
         Action(w, "acFileNew")->trigger();
     }},
    {"the last category",
     [](MainWindowMessages& test, TfrmMain& w) {
         // With three categories the loop deletes the first one twice; the delete command then
         // meets a chart with one left.
         MainWindowMessages::Edit(w, [](TTarvoChart& chart) {
             while (chart.Categories().Count() > 1)
                 chart.Categories().Delete(0);
         });
         test.Run(w, "acEditDel");
     }},
    {"a file that is no chart",
     [](MainWindowMessages& test, TfrmMain& w) {
         test.Dialogs().OpenAnswers = {test.File("junk.dtx", "junk")};
         test.Run(w, "acFileOpen");
     }},
    {"a save into a missing folder",
     [](MainWindowMessages& test, TfrmMain& w) {
         test.Dialogs().SaveAnswers = {test.Missing("a.dtx")};
         test.Run(w, "acFileSaveAs");
     }},
    {"an export into a missing folder",
     [](MainWindowMessages& test, TfrmMain& w) {
         test.Dialogs().SaveAnswers = {test.Missing("a.emf")};
         test.Run(w, "acFileSaveChart");
     }},
    {"an import of a missing file",
     [](MainWindowMessages& test, TfrmMain& w) { test.Import(w, test.Missing("a.csv")); }},
    {"an import of rows that are no categories",
     [](MainWindowMessages& test, TfrmMain& w) {
         // The first row has a word where the others have numbers, the second has four fields
         // instead of three.
         test.Import(w, test.File("rows.csv", "North;abc;1\nSouth;2;3;4\n"));
     }},
    {"an import of a file without categories",
     [](MainWindowMessages& test, TfrmMain& w) { test.Import(w, test.File("empty.csv", "")); }},
    {"a paste of rows that are no categories",
     [](MainWindowMessages& test, TfrmMain& w) {
         QGuiApplication::clipboard()->setText(QStringLiteral("North\tabc\t1\nSouth\t2\t3\t4"));
         test.Run(w, "acEditPaste");
     }},
    {"a number field that holds no number",
     [](MainWindowMessages& test, TfrmMain& w) {
         Pages(w)->setCurrentWidget(Page(w, "tshPreview"));
         // The first function opens the dialog, the second acts in it. Run queues its OK before
         // the dialog appears, so the answer is ready for the message raised by clicking OK with
         // "abc" in the height field.
         RunModal<void>([&] { test.Run(w, "acPropTitle"); },
                        [](QDialog& dialog) {
                            TypeInto(dialog, QStringLiteral("edHeight"), QStringLiteral("abc"));
                            ClickOk(dialog);
                        });
     }},
    {"a print job that cannot start",
     [](MainWindowMessages& test, TfrmMain& w) {
         // PDF output to a file in a folder that does not exist makes the job fail without a real
         // printer. The page setup has to be accepted first for the command to go on to printing.
         w.PrintCommand().Printer().setOutputFormat(QPrinter::PdfFormat);
         w.PrintCommand().Printer().setOutputFileName(test.Missing("a.pdf"));
         test.Dialogs().PageSetupAnswers = {true};
         test.Run(w, "acFilePrintChart");
     }},
};

TEST_F(MainWindowMessages, EveryMessageOfTheWindowSpeaksEnglish) {
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    for (const TMessageScenario& scenario : MessageScenarios) {
        SCOPED_TRACE(scenario.Name);
        // FDialogs outlives the windows of the loop; a message left from an earlier scenario would
        // satisfy the check for a message below.
        FDialogs.Messages.clear();
        {
            // The block destroys the window before the checks, so messages from its closing are
            // checked as well.
            auto w = Start();
            scenario.Run(*this, *w);
            w->Document().SetModified(false);
        }
        ASSERT_FALSE(FDialogs.Messages.empty());
        for (const auto& message : FDialogs.Messages)
            EXPECT_FALSE(HasCyrillic(message.Text)) << message.Text.toStdString();
    }
}

TEST_F(MainWindowMessages, SettingsThatCannotBeSavedAreReportedInEnglish) {
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    const QString settings = Missing(QStringLiteral("TarvoCharts.ini"));
    SetSettings(settings);
    FDialogs.MessageAnswers = {TMsg::Ok, TMsg::Ok};
    // The window is built and destroyed at once without being shown. That brings two messages, one
    // for each queued answer, both naming the same path.
    Start().reset();
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    for (const auto& message : FDialogs.Messages)
        EXPECT_EQ(message.Text,
                  QStringLiteral("Cannot write \"%1\": No such file or directory.").arg(settings));
}

} // namespace
