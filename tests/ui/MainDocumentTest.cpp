/*
 * Follows a document through the main window: opened from the command line, the dialog, the recent
 * files or a drop, then edited, saved, replaced or closed. A test queues the answers of the fake
 * dialogs in FDialogs, acts on the window, and compares the recorded questions with the title, the
 * status panels, the document and the files on disk. The records add up over a whole test unless
 * it clears them, so counts include earlier commands. Settings and recent files are written when a
 * window is destroyed, which is why a test ends one window before it starts another to see what
 * was kept.
 */
#include "MainTestSupport.h"

#include "persistence/ChartFile.h"
#include "persistence/IniFile.h"
#include "ui/main/Appearance.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/Preview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <functional>

using TMsg = TStdDialogs::TMsgResult;

TEST_F(MainWindowTest, StartsWithAnUntitledNewChartOnTheDataPage) {
    auto w = Start();
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени"));
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("100%"));
    EXPECT_EQ(Panel(*w, 1), QString());
    EXPECT_EQ(Panel(*w, 2), QString());
    EXPECT_EQ(Pages(*w)->currentWidget(), Page(*w, "tshData"));
    // An untitled document has UntitledName for its file name, not an empty string, and the later
    // tests compare with that constant.
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    EXPECT_FALSE(w->Document().Modified());
    // Zoom is a divisor: 8 is shown as 100%, and a smaller number gives a larger picture. The
    // paint box below follows from it, 297 * 24 / 8 = 891 by 210 * 24 / 8 = 630.
    EXPECT_EQ(w->Preview().Zoom(), 8);
    // A new chart has one category already, so the tests can use index 0 at once, and one Add
    // makes two.
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);
    // The default chart, 297 x 210 mm at 24 points a millimetre, at divisor 8.
    EXPECT_EQ(PaintBox(*w)->size(), QSize(891, 630));
    EXPECT_TRUE(Framed(w->Preview().Picture()));
    EXPECT_EQ(w->size(), QSize(720, 480));
    EXPECT_EQ(w->minimumSize(), QSize(720, 480));
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(MainWindowTest, ACommandLineFileThatIsMissingIsIgnoredSilently) {
    auto w = Start({FDir.filePath(QStringLiteral("missing.dtx"))});
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени"));
    EXPECT_TRUE(FDialogs.Messages.empty());
    // The name of a missing file must not get into the recent files either.
    EXPECT_TRUE(w->MruHandler().Files().isEmpty());
}

TEST_F(MainWindowTest, ACommandLineChartIsOpenedAndRemembered) {
    const QString path = WriteChart(QStringLiteral("report.dtx"), QStringLiteral("Выручка"));
    // Only the first argument is opened; the second has no effect on the title, the document or
    // the messages.
    auto w = Start({path, QStringLiteral("ignored.dtx")});
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - report.dtx"));
    EXPECT_EQ(w->Document().FileName(), path);
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QString());
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Выручка"));
    // Looks at the drawn picture as well as the model, since a chart could be loaded without the
    // preview being redrawn.
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Выручка")));
    ASSERT_FALSE(w->MruHandler().Files().isEmpty());
    EXPECT_EQ(w->MruHandler().Files().constFirst(), path);
    // The folder is kept with a slash at its end, and the open dialog is later given it in that
    // form.
    EXPECT_EQ(w->Session().LastPath, FDir.path() + QLatin1Char('/'));
}

TEST_F(MainWindowTest, ACommandLineFileOfAnotherKindShowsTheErrorAndANewChart) {
    // The file has a header with a FileSign, but one that is not a chart's, so it is refused for
    // its kind and not for being unreadable.
    const QString path = WriteFile(QStringLiteral("notes.dtx"), "[Header]\nFileSign=Other\n");
    // Queued before Start, because the box comes up while the window is still being started.
    FDialogs.MessageAnswers = {TMsg::Ok};
    auto w = Start({path});
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Text,
              QStringLiteral("Формат файла \"%1\" не TarvoChart.").arg(path));
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    EXPECT_EQ(FDialogs.Messages[0].Buttons, TStdDialogs::TMsgButtons::Ok);
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени"));
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_TRUE(w->MruHandler().Files().isEmpty());
}

TEST_F(MainWindowTest, EditsMarkTheDocumentAndSavingClearsTheMark) {
    auto w = Start();
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
    // The grid has one row more than the chart has categories, so two categories give 3.
    EXPECT_EQ(Grid(*w)->RowCount(), 3);

    // Untitled: the save asks for a name in the program's folder, proposing the untitled name.
    const QString path = FDir.filePath(QStringLiteral("saved.dtx"));
    // A save of an untitled document cannot go on without a name, so the answer has to be queued
    // before the command is triggered.
    FDialogs.SaveAnswers = {path};
    Trigger(Action(*w, "acFileSave"));
    ASSERT_EQ(FDialogs.SaveAsked.size(), 1u);
    EXPECT_EQ(FDialogs.SaveAsked[0].Filter, QStringLiteral("Файлы диаграмм (*.dtx)"));
    EXPECT_EQ(FDialogs.SaveAsked[0].DefaultExtension, QStringLiteral("dtx"));
    EXPECT_EQ(FDialogs.SaveAsked[0].InitialPath,
              QDir(QCoreApplication::applicationDirPath()).filePath(UntitledName));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - saved.dtx"));
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QString());
    EXPECT_EQ(w->MruHandler().Files(), QStringList{path});
    EXPECT_EQ(w->Session().LastPath, FDir.path() + QLatin1Char('/'));

    // Titled: the save writes the same file without a dialog.
    Edit(*w,
         [&](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Изменено")); });
    EXPECT_TRUE(w->Document().Modified());
    Trigger(Action(*w, "acFileSave"));
    // The records were not cleared, so 1 is still the question of the first save and the second
    // save asked nothing.
    EXPECT_EQ(FDialogs.SaveAsked.size(), 1u);
    EXPECT_FALSE(w->Document().Modified());
    // Reads the file into a fresh chart: a cleared mark alone does not prove that the edit reached
    // the disk.
    TTarvoChart reread;
    LoadFromFile(reread, path);
    EXPECT_EQ(reread.Categories()[0].Title(), QStringLiteral("Изменено"));

    // Save as proposes the document's own path.
    const QString other = FDir.filePath(QStringLiteral("other.dtx"));
    FDialogs.SaveAnswers = {other};
    Trigger(Action(*w, "acFileSaveAs"));
    EXPECT_EQ(FDialogs.SaveAsked.back().InitialPath, path);
    EXPECT_EQ(w->Document().FileName(), other);
    // The newest file comes first, and the name used before stays in the list behind it.
    EXPECT_EQ(w->MruHandler().Files(), (QStringList{other, path}));

    // New gives an untitled document again.
    Trigger(Action(*w, "acFileNew"));
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени"));
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheMarkAndTellsWhy) {
    auto w = Start();
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    // The folders do not exist, so the dialog is answered but the write fails. The document must
    // then keep its old name and its mark, and the path must not enter the recent files.
    const QString path = FDir.filePath(QStringLiteral("no/such/folder/x.dtx"));
    FDialogs.SaveAnswers = {path};
    FDialogs.MessageAnswers = {TMsg::Ok};
    Trigger(Action(*w, "acFileSaveAs"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    EXPECT_TRUE(w->Document().Modified());
    // A modified document shows a star after its name in the title.
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени*"));
    EXPECT_TRUE(w->MruHandler().Files().isEmpty());
}

TEST_F(MainWindowTest, ClosingAnUnmodifiedDocumentAsksNothing) {
    auto w = Start();
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(MainWindowTest, TheSaveQuestionHasThreeAnswers) {
    const QString path = WriteChart(QStringLiteral("kept.dtx"));
    // One row for each way through the save question. SaveDialogs is the number of file dialogs
    // expected, so SaveDialogAnswered has a meaning only where that is 1.
    struct TCase {
        const char* Name;
        bool Titled;
        TMsg Answer;
        bool SaveDialogAnswered; // when a dialog comes up: true picks a path, false cancels
        bool Closes;
        int SaveDialogs;
    };
    const TCase cases[] = {
        {"no", false, TMsg::No, false, true, 0},
        {"cancel", false, TMsg::Cancel, false, false, 0},
        {"yes-untitled-cancelled", false, TMsg::Yes, false, false, 1},
        {"yes-untitled-saved", false, TMsg::Yes, true, true, 1},
        {"yes-titled", true, TMsg::Yes, false, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The records outlive the window of the row before; without clearing them the counts below
        // would grow from row to row.
        FDialogs.Messages.clear();
        FDialogs.SaveAsked.clear();
        auto w = Start(c.Titled ? QStringList{path} : QStringList{});
        w->show();
        Edit(*w,
             [&](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Правка")); });
        ASSERT_TRUE(w->Document().Modified());
        FDialogs.MessageAnswers = {c.Answer};
        // Queued only when a file dialog is due, so that no unused answer is left for the next
        // row. An empty optional stands for a cancelled dialog.
        if (c.SaveDialogs)
            FDialogs.SaveAnswers = {c.SaveDialogAnswered
                                        ? std::optional<QString>(FDir.filePath("answer.dtx"))
                                        : std::nullopt};
        // close returns false when the window refuses. That happens on Cancel, and also when the
        // answer was Yes but the file dialog was then cancelled: nothing has been saved, so
        // closing would lose the edit.
        EXPECT_EQ(w->close(), c.Closes);
        ASSERT_EQ(FDialogs.Messages.size(), 1u);
        // The question names a titled document by its full path, while the window title shows the
        // file name alone.
        const QString shown = c.Titled ? path : UntitledName;
        EXPECT_EQ(FDialogs.Messages[0].Text,
                  QStringLiteral("Сохранить изменения в документе \"%1\"?").arg(shown));
        EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Question);
        EXPECT_EQ(FDialogs.Messages[0].Buttons, TStdDialogs::TMsgButtons::YesNoCancel);
        EXPECT_EQ(int(FDialogs.SaveAsked.size()), c.SaveDialogs);
        // Yes on a titled document saves without a file dialog, so the file itself has to show
        // that the edit was written.
        if (c.Titled) {
            TTarvoChart reread;
            LoadFromFile(reread, path);
            EXPECT_EQ(reread.Categories()[0].Title(), QStringLiteral("Правка"));
        }
        Edit(*w,
             [&](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Первая")); });
        // Comes after the edit above, since an edit marks the document again. No row then ends
        // with unsaved changes when its window is destroyed.
        w->Document().SetModified(false);
    }
}

TEST_F(MainWindowTest, ExitAsksAsTheCloseBoxDoes) {
    auto w = Start();
    w->show();
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    FDialogs.MessageAnswers = {TMsg::Cancel};
    Trigger(Action(*w, "acExit"));
    EXPECT_TRUE(w->isVisible());
    // After the Cancel the window is still open and the edit unsaved, so Exit can ask once more,
    // and No lets the window close.
    FDialogs.MessageAnswers = {TMsg::No};
    Trigger(Action(*w, "acExit"));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, AFileThatFailsToOpenLeavesTheChartAsItWas) {
    const QString good = WriteChart(QStringLiteral("good.dtx"));
    const QString bad = WriteFile(QStringLiteral("bad.dtx"), "just text\n");
    auto w = Start({good});
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    // A value other than the initial 8, so that a failed open which reset the preview would be
    // noticed.
    w->Preview().SetZoom(3);
    // Noted before the attempt, as the bad file must leave neither a new entry nor a changed
    // order.
    const QStringList remembered = w->MruHandler().Files();

    // The order counts: No answers the save question and Ok the error. The open command asks about
    // the changes before it shows its file dialog, whereas a recent or dropped file is read first.
    FDialogs.MessageAnswers = {TMsg::No, TMsg::Ok};
    FDialogs.OpenAnswers = {bad};
    Trigger(Action(*w, "acFileOpen"));
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(FDialogs.Messages[1].Text,
              QStringLiteral("Формат файла \"%1\" не TarvoChart.").arg(bad));
    EXPECT_EQ(w->Document().FileName(), good);
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - good.dtx*"));
    EXPECT_TRUE(w->Document().Modified());
    // The answer No did not throw the edit away, because the new file never took the document's
    // place: the added category is still there.
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 2);
    EXPECT_EQ(Grid(*w)->RowCount(), 3);
    EXPECT_EQ(w->Preview().Zoom(), 3);
    EXPECT_EQ(w->MruHandler().Files(), remembered);
    // The edit can still be undone.
    Trigger(Action(*w, "acEditUndo"));
    // One undo leads back to the chart as it was loaded, and the mark goes with the change.
    EXPECT_FALSE(w->Document().Modified());
}

// A chart marked as UTF-8 with a byte that is not loads, the byte read as U+FFFD, and the
// status bar says so, whichever way the chart is opened. The note names the file as it stands,
// markup and all.
TEST_F(MainWindowTest, AUtf8ChartWithABadByteOpensWithANoteInTheStatusBar) {
    const QString path = FDir.filePath(QStringLiteral("<a href=\"mailto:x@example.org\">bom.dtx"));
    // Copied under the awkward name, so the stored sample is not the file the window opens.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(TARVO_TEST_DATA_DIR "/hardening/corpus/ok-utf8-bom-bad-byte.dtx"), path));
    const QString note = "В файле \"" + path +
                         "\" есть недопустимые для UTF-8 байты: они заменены знаком \"\uFFFD\"";
    const QString title = QString::fromUtf16(u"За\uFFFDголовок");
    // The two ways to open in a running window. The command line acts during Start, so it is
    // checked on its own below.
    const std::function<void(TfrmMain&)> opens[] = {
        [&](TfrmMain& w) {
            FDialogs.OpenAnswers = {path};
            Trigger(Action(w, "acFileOpen"));
        },
        [&](TfrmMain& w) { w.FileCommands().MruHandlerClick(path); },
    };
    {
        auto w = Start({path});
        EXPECT_EQ(Panel(*w, 2), note);
        // With automatic detection a label could take this file name for rich text and hide the
        // tag; as plain text the name appears letter for letter.
        EXPECT_EQ(Child<QLabel>(*w, "sBarPanel2")->textFormat(), Qt::PlainText);
        EXPECT_EQ(w->Document().Chart().Title().Caption(), title);
    }
    for (const auto& open : opens) {
        auto w = Start();
        open(*w);
        // The bad byte is worth a note but not an error box, and the replaced character does not
        // count as an edit: the document stays unmarked.
        EXPECT_TRUE(FDialogs.Messages.empty());
        EXPECT_EQ(w->Document().FileName(), path);
        EXPECT_FALSE(w->Document().Modified());
        EXPECT_EQ(Panel(*w, 2), note);
        EXPECT_EQ(w->Document().Chart().Title().Caption(), title);
    }
}

TEST_F(MainWindowTest, OpenStartsInTheLastFolderOrInTheProgramsFolder) {
    const QString path = WriteChart(QStringLiteral("a.dtx"));
    auto w = Start();
    // An empty optional is a dialog the user cancelled. The question is recorded all the same, and
    // its starting folder is what the test is after.
    FDialogs.OpenAnswers = {std::nullopt};
    Trigger(Action(*w, "acFileOpen"));
    ASSERT_EQ(FDialogs.OpenAsked.size(), 1u);
    // Writing the chart to disk is not opening it, so there is no last folder yet and the
    // program's own is used.
    EXPECT_EQ(FDialogs.OpenAsked[0].InitialPath, QCoreApplication::applicationDirPath());
    EXPECT_EQ(FDialogs.OpenAsked[0].Filter, QStringLiteral("Файлы диаграмм (*.dtx)"));
    EXPECT_EQ(FDialogs.OpenAsked[0].DefaultExtension, QStringLiteral("dtx"));

    FDialogs.OpenAnswers = {path};
    Trigger(Action(*w, "acFileOpen"));
    EXPECT_EQ(w->Document().FileName(), path);
    EXPECT_EQ(w->MruHandler().Files().constFirst(), path);

    FDialogs.OpenAnswers = {std::nullopt};
    Trigger(Action(*w, "acFileOpen"));
    // The file opened in between has set the last folder, which now replaces the program's.
    EXPECT_EQ(FDialogs.OpenAsked.back().InitialPath, FDir.path() + QLatin1Char('/'));

    // Answering Cancel to the save question shows no dialog and keeps the document.
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    FDialogs.MessageAnswers = {TMsg::Cancel};
    // Earlier dialogs are still in the records, so the check compares with the count taken here
    // instead of with zero.
    const size_t asked = FDialogs.OpenAsked.size();
    Trigger(Action(*w, "acFileOpen"));
    EXPECT_EQ(FDialogs.OpenAsked.size(), asked);
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 2);
}

namespace {
// Plays a drop with the two events Qt would send: a drag enter, which has to be accepted, and then
// the drop. sendEvent returns after the event was handled, so the mime data on this stack lives
// long enough. The enter is expected to be accepted for a folder too; that a folder is not opened
// shows only after the drop.
void Drop(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

// The entry of the File menu that Alt and the digit pick.
QAction* RecentEntry(TfrmMain& w, int digit) {
    // The codes of the digit keys follow each other, so a digit of 1 gives Qt::Key_1. The result
    // is right for 0 to 9 only.
    const QKeySequence keys(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_0 + digit)));
    for (QAction* action : Menu(w, "mnuFile")->actions())
        if (action->shortcut() == keys)
            return action;
    ADD_FAILURE() << "no recent file on Alt+" << digit;
    return nullptr;
}

// The ways a file takes the place of the document: a recent file picked from the menu, by Alt
// and its digit, and a file dropped on the window.
enum class TReplacement : uint8_t { Recent, Dropped };

// For a recent file the path is not used: the entry on Alt+1 is triggered, whatever it is. The
// caller must therefore have added the path last, so that it heads the list.
void Replace(TfrmMain& w, TReplacement way, const QString& path) {
    if (way == TReplacement::Recent)
        RecentEntry(w, 1)->trigger();
    else
        Drop(w, {QUrl::fromLocalFile(path)});
}
} // namespace

TEST_F(MainWindowTest, ARecentOrDroppedFileAsksBeforeItReplacesAModifiedChart) {
    const QString other = WriteChart(QStringLiteral("other.dtx"), QStringLiteral("Чужая"));
    // Both ways are tried with each of the three answers. Replaced is false only for Cancel, and
    // Saved is true only for Yes.
    const struct {
        TReplacement Way;
        TMsg Answer;
        bool Replaced;
        bool Saved;
    } cases[] = {
        {TReplacement::Recent, TMsg::Yes, true, true},
        {TReplacement::Recent, TMsg::No, true, false},
        {TReplacement::Recent, TMsg::Cancel, false, false},
        {TReplacement::Dropped, TMsg::Yes, true, true},
        {TReplacement::Dropped, TMsg::No, true, false},
        {TReplacement::Dropped, TMsg::Cancel, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Way) << " answered " << int(c.Answer));
        // Written anew for each row, because the rows answered Yes save the edit into this file.
        const QString edited = WriteChart(QStringLiteral("edited.dtx"), QStringLiteral("Своя"));
        auto w = Start({edited});
        // Opening the edited file put it at the head of the recent files; adding the other one now
        // moves that to Alt+1, where Replace looks for it.
        w->MruHandler().AddFile(other);
        Edit(*w,
             [&](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Правка")); });
        FDialogs.Messages.clear();
        FDialogs.MessageAnswers = {c.Answer};
        Replace(*w, c.Way, other);
        ASSERT_EQ(FDialogs.Messages.size(), 1u);
        EXPECT_EQ(FDialogs.Messages[0].Text,
                  QStringLiteral("Сохранить изменения в документе \"%1\"?").arg(edited));
        EXPECT_EQ(w->Document().FileName(), c.Replaced ? other : edited);
        EXPECT_EQ(w->Document().Chart().Categories()[0].Title(),
                  c.Replaced ? QStringLiteral("Чужая") : QStringLiteral("Правка"));
        // The opposite of Replaced: a file just loaded has no changes, and a cancelled replacement
        // keeps the edit and its mark.
        EXPECT_EQ(w->Document().Modified(), !c.Replaced);
        // Reads the former document from disk. It holds "Правка" only after Yes; after No and
        // Cancel it must still hold "Своя".
        TTarvoChart saved;
        LoadFromFile(saved, edited);
        EXPECT_EQ(saved.Categories()[0].Title(),
                  c.Saved ? QStringLiteral("Правка") : QStringLiteral("Своя"));
    }
}

TEST_F(MainWindowTest, ARecentOrDroppedFileThatCannotBeReadIsReportedBeforeAnyQuestion) {
    const QString notChart = WriteFile(QStringLiteral("notes.dtx"), "just text\n");
    const QString missing = WriteChart(QStringLiteral("gone.dtx"));
    for (const TReplacement way : {TReplacement::Recent, TReplacement::Dropped}) {
        for (const QString& path : {notChart, missing}) {
            SCOPED_TRACE(path.toStdString());
            auto w = Start();
            w->MruHandler().AddFile(path);
            // Removed only after it was added, so the entry stands in the menu while its file is
            // gone.
            if (path == missing)
                QFile::remove(missing);
            Edit(*w, [&](TTarvoChart& chart) {
                chart.Categories()[0].SetTitle(QStringLiteral("Правка"));
            });
            FDialogs.Messages.clear();
            // A single Ok for the error box. No answer is queued for a save question, although the
            // chart is modified, because an unreadable file must not lead to one.
            FDialogs.MessageAnswers = {TMsg::Ok};
            Replace(*w, way, path);
            // A dropped file that is not there is no file: nothing happens at all.
            const bool reported = way == TReplacement::Recent || path == notChart;
            ASSERT_EQ(FDialogs.Messages.size(), reported ? 1u : 0u);
            if (reported) {
                EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
            }
            // Where nothing was reported the Ok is still queued; it is dropped so that no later
            // box takes it.
            FDialogs.MessageAnswers.clear();
            EXPECT_EQ(w->Document().FileName(), UntitledName);
            EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Правка"));
            EXPECT_TRUE(w->Document().Modified());
            // Put back, since the file is needed again when the second way of replacing is tried.
            if (path == missing)
                WriteChart(QStringLiteral("gone.dtx"));
        }
    }
}

TEST_F(MainWindowTest, ADroppedFileTakesOnlyTheFirstOfTheDropAndIsRemembered) {
    // A path longer than 260 characters is taken whole.
    QString folder = FDir.path();
    // Each round adds 31 characters, 248 in all, and the file name adds 11 more. That makes 259,
    // so even a very short temporary folder takes the path beyond 260.
    for (int i = 0; i < 8; ++i)
        folder += QStringLiteral("/папка-с-длинным-именем-номер-%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    TTarvoChart chart;
    // The next line titles category 0, which the reset chart has.
    chart.Reset();
    chart.Categories()[0].SetTitle(QStringLiteral("Брошенный"));
    const QString first = folder + QStringLiteral("/первый.dtx");
    SaveToFile(chart, first);
    // Makes sure of the length the test depends on, instead of trusting the sum.
    ASSERT_GT(first.size(), 260);
    const QString second = WriteChart(QStringLiteral("second.dtx"), QStringLiteral("Второй"));

    auto w = Start();
    Drop(*w, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(w->Document().FileName(), first);
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Брошенный"));
    // The second file of the drop is neither opened nor remembered.
    EXPECT_EQ(w->MruHandler().Files(), QStringList{first});
    EXPECT_FALSE(w->Document().Modified());
}

TEST_F(MainWindowTest, ADroppedFolderDoesNothing) {
    auto w = Start();
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    // A folder comes first and a real chart second. The chart is not taken in its place, as only
    // the first entry counts, and no save question comes up although the document is modified.
    Drop(*w, {QUrl::fromLocalFile(FDir.path()), QUrl::fromLocalFile(WriteChart("x.dtx"))});
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_TRUE(w->MruHandler().Files().isEmpty());
}

TEST_F(MainWindowTest, TheSettingsAndRecentFilesAreSavedAtTheEnd) {
    const QString path = WriteChart(QStringLiteral("kept.dtx"));
    {
        auto w = Start({path});
        // Changes the number format only in memory; the chart file itself is not saved in this
        // test.
        Edit(*w, [&](TTarvoChart& chart) { chart.SetNumFormat(QStringLiteral("0.00")); });
    }
    auto w = Start();
    EXPECT_EQ(w->Session().LastPath, FDir.path() + QLatin1Char('/'));
    // This window was started without a file, so its chart is a new one, and the format can only
    // have come from the saved settings.
    EXPECT_EQ(w->Document().Chart().NumFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(w->MruHandler().Files(), QStringList{path});
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheListIsStillSaved) {
    // The folder "gone" does not exist, so no file can be created in it.
    FSettings = FDir.filePath(QStringLiteral("gone/TarvoCharts.ini"));
    auto w = Start();
    // Queued before the reset, since destroying the window is what writes the settings and raises
    // both boxes.
    FDialogs.MessageAnswers = {TMsg::Ok, TMsg::Ok};
    w.reset();
    // One box for the settings, then one for the recent files, whose save was still tried.
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    // Both boxes name the same path, because the settings and the recent files are kept in one
    // file.
    for (const auto& message : FDialogs.Messages) {
        EXPECT_EQ(message.Text,
                  QStringLiteral("Не удалось записать файл «%1»: Нет такого файла или каталога.")
                      .arg(FSettings));
        EXPECT_EQ(message.Icon, TStdDialogs::TMsgIcon::Error);
    }
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadIsReportedAndTheWindowStarts) {
    // Larger than any settings file may be; sparse, so it costs no disk.
    QFile huge(FSettings);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte beyond the limit, so the check is made right at its edge.
    ASSERT_TRUE(huge.resize(TIniFile::MaxFileSize + 1));
    huge.close();
    // Two answers for the failed reads at the start and two for the boxes that come up when the
    // window ends.
    FDialogs.MessageAnswers.assign(4, TMsg::Ok);
    auto w = Start();
    // One box for the settings and one for the recent files; the defaults stand.
    EXPECT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени"));
    EXPECT_EQ(w->Document().Chart().NumFormat(), DefaultNumFormat);
    EXPECT_TRUE(w->SkinManager().Active());
    w.reset();
    // Counts the two boxes from the start as well, as the records were not cleared in between.
    EXPECT_EQ(FDialogs.Messages.size(), 4u);
}
