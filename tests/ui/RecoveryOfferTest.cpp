// The recovery copies at start: offered in one dialog, restored under their own file's name,
// removed or kept; and the copy of the window's own chart.
#include "DialogTestSupport.h"
#include "MainTestSupport.h"

#include "i18n/Translators.h"
#include "persistence/RecoveryFolder.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

using TMsg = TStdDialogs::TMsgResult;

// Lays recovery copies into a folder of the test's own and follows what the main window does with
// them at start. LeaveCopy writes a copy under a fixed name, Offer runs the window's recovery and
// hands each dialog to the next step of a script, and Listed, Choose and Click work the dialog
// from within that script. The tests then compare the document, the window title and the files
// left in the folder. Copies are laid down before Offer, which blocks until its last dialog is
// closed.
class RecoveryOfferTest : public MainWindowTest {
protected:
    // The variable is redirected before RecoveryFolderPath is asked, so that FFolder lies under
    // the test's directory and not among the user's real copies.
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(FDir.filePath(QStringLiteral("state"))));
        FFolder = RecoveryFolderPath();
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", FSavedState); }

    // A copy of a chart whose first category has the title, as an editor that was killed
    // leaves it behind.
    QString LeaveCopy(const QString& id, const QString& title, const QString& original,
                      const QDateTime& time) {
        TTarvoChart chart;
        chart.Reset();
        chart.Categories()[0].SetTitle(title);
        // The files are written under a name that TRecoveryCopy picks and then duplicated under
        // the fixed `id`. The writer ends with this method, and the tests that list the folder
        // afterwards find none of its own files.
        TRecoveryCopy copy(FFolder);
        copy.Write(ChartFileBytes(chart), {original, time, 4242});
        const QString path = QDir(FFolder).filePath(id + QStringLiteral(".dtx"));
        EXPECT_TRUE(QFile::copy(copy.ChartPath(), path));
        EXPECT_TRUE(QFile::copy(copy.ChartPath().chopped(4) + QStringLiteral(".info"),
                                QDir(FFolder).filePath(id + QStringLiteral(".info"))));
        return path;
    }

    QStringList Folder() const { return QDir(FFolder).entryList(QDir::Files, QDir::Name); }

    // Offers the copies, driving each dialog that comes up with the next of `drives`.
    void Offer(TfrmMain& w, std::vector<std::function<void(QDialog&)>> drives) {
        // Counts dialogs beyond the script's length too, so that one too many fails the comparison
        // at the end just as one too few does.
        size_t driven = 0;
        QTimer poll;
        // OfferRecovery blocks in the dialog's own event loop; a timer of zero interval still
        // fires there and can reach the dialog from inside.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->property("driven").toBool())
                return;
            // Marked before the step runs, so that later ticks pass over this dialog. A dialog
            // opened anew carries no mark and gets the next step.
            dialog->setProperty("driven", true);
            if (driven < drives.size())
                drives[driven](*dialog);
            ++driven;
            // A dialog that its step left open, or that has no step, is rejected; otherwise
            // OfferRecovery would not return and the test would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        w.OfferRecovery();
        EXPECT_EQ(driven, drives.size());
    }

    static QStringList Listed(QDialog& dialog) {
        QStringList rows;
        auto* list = Child<QTreeWidget>(dialog, QStringLiteral("lvCopies"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    static void Choose(QDialog& dialog, int row) {
        auto* list = Child<QTreeWidget>(dialog, QStringLiteral("lvCopies"));
        // The dialog opens with the newest copy selected. Without clearing, two rows could be
        // chosen, and then btnRestore is disabled.
        list->clearSelection();
        list->topLevelItem(row)->setSelected(true);
    }
    static void Click(QDialog& dialog, const char* button) {
        QTest::mouseClick(Child<QPushButton>(dialog, QString::fromLatin1(button)), Qt::LeftButton);
    }

    QByteArray FSavedState;
    QString FFolder;
};

// The two times lie on one day, 09:30 and 17:45; the list puts the copy with the later one first.
const QDateTime Earlier(QDate(2025, 3, 14), QTime(9, 30));
const QDateTime Later(QDate(2025, 3, 14), QTime(17, 45));

TEST_F(RecoveryOfferTest, RestoreBringsTheChartBackUnderItsOwnNameAndSaveWritesItThere) {
    // The file holds «Старое» and its copy «Несохранённое», so the title read later tells which of
    // the two the window took.
    const QString original = WriteChart(QStringLiteral("report.dtx"), QStringLiteral("Старое"));
    LeaveCopy(QStringLiteral("11-aaaaaa"), QStringLiteral("Несохранённое"), original, Earlier);
    LeaveCopy(QStringLiteral("12-bbbbbb"), QStringLiteral("Черновик"), UntitledName, Later);
    auto w = Start();
    Offer(*w, {[](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Восстановление диаграмм"));
        // The newest first, and chosen.
        EXPECT_EQ(Listed(dialog), (QStringList{UntitledName, QStringLiteral("report.dtx")}));
        auto* list = Child<QTreeWidget>(dialog, QStringLiteral("lvCopies"));
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        EXPECT_EQ(list->topLevelItem(1)->text(1),
                  QLocale().toString(Earlier, QLocale::ShortFormat));
        // Row 1 is the older copy, that of report.dtx; choosing it shows that the restore follows
        // the selection and not the top row.
        Choose(dialog, 1);
        Click(dialog, "btnRestore");
    }});
    // The document takes the original's path, not the copy's, and counts as modified because the
    // file keeps the old title until the save below.
    EXPECT_EQ(w->Document().FileName(), original);
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - report.dtx*"));
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Несохранённое"));
    // The copy is this editor's own now; the other one waits for the next start.
    const QString own = QFileInfo(w->Document().Recovery().CopyPath()).fileName();
    // Nothing of copy 11 is left. Copy 12 stays, with a .lock that LeaveCopy did not make.
    QStringList expected{"12-bbbbbb.dtx",          "12-bbbbbb.info",        "12-bbbbbb.lock", own,
                         own.chopped(4) + ".info", own.chopped(4) + ".lock"};
    // The folder lists by name, and this editor's names begin with its process number.
    expected.sort();
    EXPECT_EQ(Folder(), expected);

    Trigger(Action(*w, "acFileSave"));
    TTarvoChart saved;
    LoadFromFile(saved, original);
    EXPECT_EQ(saved.Categories()[0].Title(), QStringLiteral("Несохранённое"));
    EXPECT_FALSE(QFileInfo::exists(w->Document().Recovery().CopyPath()));
}

TEST_F(RecoveryOfferTest, AnUntitledChartIsListedByTheInterfacesName) {
    // Made before the window and alive to the end of the test, so that the dialog comes up in
    // English. The copy is written with UntitledName, yet its row reads "Untitled".
    const TTranslators translators(TInterfaceLanguage::ilEnglish);
    LeaveCopy(QStringLiteral("13-cccccc"), QStringLiteral("Draft"), UntitledName, Later);
    auto w = Start();
    Offer(*w, {[](QDialog& dialog) {
        EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("Untitled")});
        dialog.reject();
    }});
}

TEST_F(RecoveryOfferTest, DeleteRemovesTheChosenCopiesAndLaterKeepsTheRest) {
    LeaveCopy(QStringLiteral("21-aaaaaa"), QStringLiteral("A"), UntitledName, Earlier);
    LeaveCopy(QStringLiteral("22-bbbbbb"), QStringLiteral("B"), UntitledName, Later);
    LeaveCopy(QStringLiteral("23-cccccc"), QStringLiteral("C"), UntitledName, Later.addDays(1));
    auto w = Start();
    Offer(*w,
          {[](QDialog& dialog) {
               auto* list = Child<QTreeWidget>(dialog, QStringLiteral("lvCopies"));
               // Newest first, the rows are C, B, A. Row 0 is selected from the start and this
               // adds row 1, so the deletion takes 23 and 22 and leaves 21.
               list->topLevelItem(1)->setSelected(true);
               // Two chosen: they can go, but only one can be restored.
               EXPECT_FALSE(Child<QPushButton>(dialog, QStringLiteral("btnRestore"))->isEnabled());
               Click(dialog, "btnDelete");
           },
           [](QDialog& dialog) {
               EXPECT_EQ(Listed(dialog).size(), 1);
               Click(dialog, "btnLater");
           }});
    EXPECT_EQ(Folder(), (QStringList{"21-aaaaaa.dtx", "21-aaaaaa.info", "21-aaaaaa.lock"}));
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_TRUE(w->Document().IsUntitled());
    // Offered again at the next start.
    Offer(*w, {[](QDialog& dialog) {
        EXPECT_EQ(Listed(dialog).size(), 1);
        dialog.reject();
    }});
}

TEST_F(RecoveryOfferTest, ADamagedCopyIsReportedAndKept) {
    const QString damaged =
        LeaveCopy(QStringLiteral("31-aaaaaa"), QStringLiteral("A"), UntitledName, Earlier);
    // Only the chart is spoilt and its .info stays as written, so the copy is still listed and the
    // failure comes at the restore.
    WriteFile(QStringLiteral("state/TarvoCharts/recovery/31-aaaaaa.dtx"), "\x01 not a chart");
    FDialogs.MessageAnswers = {TMsg::Ok};
    auto w = Start();
    // After the failed restore the offer comes up again, hence the second step.
    Offer(*w, {[](QDialog& dialog) { Click(dialog, "btnRestore"); },
               [](QDialog& dialog) { Click(dialog, "btnLater"); }});
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    EXPECT_TRUE(FDialogs.Messages[0].Text.contains(QDir::toNativeSeparators(FFolder)));
    EXPECT_TRUE(QFileInfo::exists(damaged));
    EXPECT_FALSE(w->Document().Modified());
}

TEST_F(RecoveryOfferTest, TheCopyOfAnEditorThatRunsIsNotOffered) {
    // `running` must live through the offer: it stands for an editor still at work on its copy.
    // The empty script then demands that no dialog appears.
    TRecoveryCopy running(FFolder);
    running.Write("[Header]\r\nFileSign=TTarvoChart\r\n", {UntitledName, Later, 4242});
    auto w = Start();
    Offer(*w, {});
    EXPECT_TRUE(QFileInfo::exists(running.ChartPath()));
}

TEST_F(RecoveryOfferTest, ANormalCloseRemovesTheCopyAndAFailureIsToldInTheStatusBar) {
    auto w = Start();
    w->show();
    Edit(*w, [](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Правка")); });
    ASSERT_TRUE(w->Document().Recovery().WriteNow());
    const QString copy = w->Document().Recovery().CopyPath();
    ASSERT_TRUE(QFileInfo::exists(copy));
    // The copy cannot be replaced while a folder stands in its place.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QDir().mkdir(copy));
    Edit(*w, [](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Ещё")); });
    // A failed write returns false and puts a line in the status bar, with no message box to
    // interrupt the user.
    EXPECT_FALSE(w->Document().Recovery().WriteNow());
    EXPECT_TRUE(Panel(*w, 2).startsWith(QStringLiteral("Копия для восстановления не записана")));
    EXPECT_TRUE(FDialogs.Messages.empty());
    ASSERT_TRUE(QDir().rmdir(copy));

    // The failure is not final: with the folder gone, the same path is written again. The chart is
    // still unsaved, so the close below is answered with No, and the copy goes with the discarded
    // changes.
    ASSERT_TRUE(w->Document().Recovery().WriteNow());
    FDialogs.MessageAnswers = {TMsg::No};
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(QFileInfo::exists(copy));
}

} // namespace
