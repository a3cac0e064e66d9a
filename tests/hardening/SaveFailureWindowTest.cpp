// A save that fails in the window shows the error, keeps the document marked modified with its
// caption and status as they were, and loses nothing: the earlier file stays, and a later save
// that can succeed writes the edits.
#include "WindowFixture.h"

#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"
#include "ui/main/CategoryGrid.h"

#include <QApplication>
#include <QCloseEvent>

namespace {

using TMsg = TStdDialogs::TMsgResult;

// Each test starts from a chart saved on disk, whose bytes stay in FEarlier, and a window holding
// one unsaved edit. Answers are queued in FDialogs before the failing action, because the boxes
// take them while it runs. ExpectCannotWrite then consumes the error message, and
// ExpectStillModified compares window, document and folder with the state before the save.
class SaveFailureWindow : public THardeningWindowTest {
protected:
    void SetUp() override {
        THardeningWindowTest::SetUp();
        // Others may read and enter the folder, so a run as root that acts as "nobody" under
        // TReadOnlyFolder can still reach "locked" inside it.
        ASSERT_TRUE(QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadOther |
                                                           QFile::ExeOther));
        TTarvoChart chart;
        chart.Reset();
        FPath = Path(QStringLiteral("report.dtx"));
        SaveToFile(chart, FPath);
        FEarlier = ReadBytes(FPath);
    }

    // A window on the chart with the first value typed anew, as the grid writes it back.
    std::unique_ptr<TfrmMain> StartEdited() {
        auto w = Start({FPath});
        w->show();
        // The grouped text is parsed to 7500 and lands in the first category's Sample1, the value
        // the later checks look for.
        Grid(*w)->DrawGrid1SetEditText(2, 1, QStringLiteral("7 500"));
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not
        // compile in a function that returns the window.
        EXPECT_TRUE(w->Document().Modified());
        return w;
    }

    void ExpectCannotWrite(const QString& path, const QString& reason) {
        // Guards the index below. A failure here leaves only this helper, not the calling test.
        ASSERT_EQ(FDialogs.Messages.size(), 1u);
        EXPECT_EQ(FDialogs.Messages[0].Text,
                  QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, reason));
        EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
        // Emptied so that a later check counts only messages raised after this point.
        FDialogs.Messages.clear();
    }

    void ExpectStillModified(TfrmMain& w, const QString& caption) {
        EXPECT_TRUE(w.Document().Modified());
        EXPECT_EQ(Panel(w, 1), QStringLiteral("Изменен"));
        EXPECT_EQ(ShownTitle(w), caption);
        EXPECT_EQ(w.Document().Chart().Categories()[0].Sample1().Value(), 7500);
        EXPECT_EQ(ReadBytes(FPath), FEarlier);
        // "locked" exists in one test only; a name that is absent does no harm in this list.
        // Anything else, such as a leftover temporary file, fails the check.
        EXPECT_EQ(OtherEntries(FDir.path(),
                               {QStringLiteral("report.dtx"), QStringLiteral("TarvoCharts.ini"),
                                QStringLiteral("locked")}),
                  QStringList());
    }

    QString FPath;
    QByteArray FEarlier;
};

TEST_F(SaveFailureWindow, ASaveOntoAFullDiskKeepsTheDocumentModifiedUntilASaveSucceeds) {
    auto w = StartEdited();
    const QString caption = ShownTitle(*w);
    FDialogs.MessageAnswers = {TMsg::Ok};
    {
        // The limit must stay below the size of the saved chart, or the save would succeed. It
        // ends with this block, so the retry below can write.
        TFileSizeLimit fullDisk(1024);
        ASSERT_TRUE(fullDisk.Active());
        Trigger(Action(*w, "acFileSave"));
    }
    ExpectCannotWrite(FPath, QStringLiteral("Файл слишком велик"));
    ExpectStillModified(*w, caption);

    Trigger(Action(*w, "acFileSave"));
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_FALSE(w->Document().Modified());
    TTarvoChart saved;
    LoadFromFile(saved, FPath);
    EXPECT_EQ(saved.Categories()[0].Sample1().Value(), 7500);
}

TEST_F(SaveFailureWindow, SaveAsIntoAFolderThatMayNotBeWrittenKeepsTheDocumentModified) {
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("locked")));
    const QString locked = Path(QStringLiteral("locked"));
    // This temporary object is gone once the condition is evaluated, so permissions and user are
    // restored before the window starts.
    if (!TReadOnlyFolder(locked).Active())
        GTEST_SKIP() << "writing cannot be refused here";
    auto w = StartEdited();
    const QString caption = ShownTitle(*w);
    const QStringList recent = w->MruHandler().Files();
    const QString target = QDir(locked).filePath(QStringLiteral("copy.dtx"));
    FDialogs.SaveAnswers = {target};
    FDialogs.MessageAnswers = {TMsg::Ok};
    {
        // Only the save runs under the restriction, as the process may be acting as another user
        // meanwhile.
        const TReadOnlyFolder readOnly(locked);
        Trigger(Action(*w, "acFileSaveAs"));
    }
    ExpectCannotWrite(target, QStringLiteral("Отказано в доступе"));
    ExpectStillModified(*w, caption);
    EXPECT_EQ(w->MruHandler().Files(), recent);
    EXPECT_FALSE(QFileInfo::exists(target));
    // ExpectStillModified skips "locked" by name, so its contents are checked here.
    EXPECT_EQ(OtherEntries(locked, {}), QStringList());
}

TEST_F(SaveFailureWindow, ClosingWhenTheSaveFailsKeepsTheWindowAndTheDocument) {
    auto w = StartEdited();
    const QString caption = ShownTitle(*w);
    // Yes answers the question whether to save, Ok dismisses the error that follows.
    FDialogs.MessageAnswers = {TMsg::Yes, TMsg::Ok};
    QCloseEvent close;
    {
        TFileSizeLimit fullDisk(1024);
        ASSERT_TRUE(fullDisk.Active());
        // As the application object delivers it: an error from the handler goes to the box.
        RunShowingErrors([&] { QApplication::instance()->notify(w.get(), &close); });
    }
    // A QCloseEvent starts out accepted, so this shows that the handler refused it.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Question);
    // Drops the question, leaving the error as the single message ExpectCannotWrite requires.
    FDialogs.Messages.erase(FDialogs.Messages.begin());
    ExpectCannotWrite(FPath, QStringLiteral("Файл слишком велик"));
    ExpectStillModified(*w, caption);

    // Asked again, the save succeeds and the window may close.
    FDialogs.MessageAnswers = {TMsg::Yes};
    EXPECT_TRUE(w->close());
    TTarvoChart saved;
    LoadFromFile(saved, FPath);
    EXPECT_EQ(saved.Categories()[0].Sample1().Value(), 7500);
}

} // namespace
