// The recovery copy of a modified document: written when asked and every interval, gone once the
// document is no longer modified, and put back in the document's place.

#include "persistence/PersistenceTestUtil.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "persistence/ChartFile.h"
#include "persistence/IniFile.h"
#include "persistence/RecoveryFolder.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A document whose recovery folder is in a state folder of the test's own.
class RecoveryWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedState = qgetenv("XDG_STATE_HOME");
        // Set before the document is made. FDocument is a pointer for this order: a plain member
        // would be constructed before SetUp runs, while the variable still has its outside value.
        qputenv("XDG_STATE_HOME", QFile::encodeName(FState.Path(QStringLiteral("state"))));
        FDocument = std::make_unique<TChartDocument>();
        FPath = FState.Path(QStringLiteral("chart.dtx"));
        TTarvoChart chart;
        chart.Reset();
        SaveToFile(chart, FPath);
        FDocument->Open(FPath);
    }
    void TearDown() override {
        // The document goes first, while the variable still points into the test's folder, so what
        // it cleans up on its way out is looked for there.
        FDocument.reset();
        qputenv("XDG_STATE_HOME", FSavedState);
    }

    QString CopyPath() const { return FDocument->Recovery().CopyPath(); }
    // Replaces the last four characters, the length of ".dtx", so the side file carries the name
    // of its copy.
    QString InfoPath() const { return CopyPath().chopped(4) + QStringLiteral(".info"); }
    QString Folder() const { return FState.Path(QStringLiteral("state/TarvoCharts/recovery")); }
    void Retitle(const QString& title) {
        FDocument->ChangeCategory(0, QStringLiteral("ввод"),
                                  [&title](TCategory& c) { c.SetTitle(title); });
    }

    TTempFolder FState;
    QByteArray FSavedState;
    std::unique_ptr<TChartDocument> FDocument;
    QString FPath;
};

TEST_F(RecoveryWriterTest, TheCopyIsTheChartFileOfTheModifiedDocumentAndChangesNothingOfIt) {
    // An unmodified document has nothing to recover: the call returns false and does not even
    // create the folder.
    EXPECT_FALSE(FDocument->Recovery().WriteNow());
    EXPECT_FALSE(QFileInfo::exists(Folder()));

    Retitle(QStringLiteral("Первая правка"));
    ASSERT_TRUE(FDocument->Recovery().WriteNow());
    EXPECT_TRUE(CopyPath().startsWith(Folder() + QLatin1Char('/')));
    EXPECT_EQ(ReadBytes(CopyPath()), ChartFileBytes(FDocument->Chart()));
    const TIniFile side(InfoPath());
    EXPECT_EQ(side.ReadString(QStringLiteral("Recovery"), QStringLiteral("Original"), {}), FPath);
    EXPECT_EQ(side.ReadString(QStringLiteral("Recovery"), QStringLiteral("Process"), {}),
              QString::number(QCoreApplication::applicationPid()));
    EXPECT_TRUE(FDocument->Modified());
    EXPECT_EQ(FDocument->FileName(), FPath);
    EXPECT_EQ(FDocument->History().count(), 1);

    // Written again only once the chart has changed.
    WriteBytes(CopyPath(), "left alone");
    EXPECT_TRUE(FDocument->Recovery().WriteNow());
    EXPECT_EQ(ReadBytes(CopyPath()), "left alone");
    // Undoing the only edit reaches the saved step, which takes the copy away, and redoing it
    // makes the document modified again. The chart is the same as before, but the next WriteNow
    // must write a real copy.
    FDocument->History().undo();
    FDocument->History().redo();
    EXPECT_TRUE(FDocument->Recovery().WriteNow());
    EXPECT_EQ(ReadBytes(CopyPath()), ChartFileBytes(FDocument->Chart()));
}

TEST_F(RecoveryWriterTest, TheCopyGoesOnceTheDocumentIsNoLongerModified) {
    const std::vector<std::pair<const char*, std::function<void(TChartDocument&)>>> ways = {
        {"saved", [](TChartDocument& d) { d.Save(); }},
        {"undone to the saved step", [](TChartDocument& d) { d.History().undo(); }},
        {"new", [](TChartDocument& d) { d.New(); }},
        {"opened", [this](TChartDocument& d) { d.Open(FPath); }},
        {"given up", [](TChartDocument& d) { d.Recovery().Discard(); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        FDocument->Open(FPath);
        // The first way saves this title into the file, so from the second round on the edit sets
        // what is already there. It must still count as a modification, or WriteNow would return
        // false.
        Retitle(QStringLiteral("Правка"));
        ASSERT_TRUE(FDocument->Recovery().WriteNow());
        ASSERT_TRUE(QFileInfo::exists(CopyPath()));
        way(*FDocument);
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
        EXPECT_FALSE(QFileInfo::exists(InfoPath()));
    }
    // The two files were checked in each round; this looks for anything else left in the folder
    // once the document is gone.
    FDocument.reset();
    EXPECT_TRUE(QDir(Folder()).isEmpty());
}

TEST_F(RecoveryWriterTest, EveryIntervalAModifiedChartIsCopied) {
    FDocument->Recovery().SetInterval(1);
    Retitle(QStringLiteral("Раз"));
    // qWaitFor keeps the event loop running, which lets the timed copy happen, and returns as soon
    // as the condition holds, so the full minute is spent only on a failure. The second wait
    // compares bytes because the first copy already exists.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(CopyPath()); }, 60000));
    Retitle(QStringLiteral("Два"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return ReadBytes(CopyPath()) == ChartFileBytes(FDocument->Chart()); }, 60000));
}

TEST_F(RecoveryWriterTest, AFailureIsToldOnceUntilACopyIsWrittenAgain) {
    QSignalSpy failures(&FDocument->Recovery(), &TRecoveryWriter::Failed);
    // A file where the folder should be.
    ASSERT_TRUE(QDir().mkpath(FState.Path(QStringLiteral("state/TarvoCharts"))));
    WriteBytes(Folder(), "no folder");
    for (const QString& title : {QStringLiteral("Раз"), QStringLiteral("Два")}) {
        Retitle(title);
        EXPECT_FALSE(FDocument->Recovery().WriteNow());
    }
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures[0][0].toString().startsWith(
        QStringLiteral("Копия для восстановления не записана: ")));
    EXPECT_TRUE(FDocument->Modified());

    QFile::remove(Folder());
    // This success arms the signal again, so the next failure is told as the second.
    EXPECT_TRUE(FDocument->Recovery().WriteNow());
    // A folder where the copy should be.
    ASSERT_TRUE(QFile::remove(CopyPath()));
    ASSERT_TRUE(QDir().mkdir(CopyPath()));
    Retitle(QStringLiteral("Три"));
    EXPECT_FALSE(FDocument->Recovery().WriteNow());
    EXPECT_EQ(failures.count(), 2);
    QDir().rmdir(CopyPath());
}

TEST_F(RecoveryWriterTest, ARestoredCopyIsTheModifiedChartOfItsOwnFile) {
    Retitle(QStringLiteral("Несохранённое"));
    ASSERT_TRUE(FDocument->Recovery().WriteNow());
    // Kept under another name because New, below, removes the recovery copy.
    const QString kept = FState.Path(QStringLiteral("kept.dtx"));
    ASSERT_TRUE(QFile::copy(CopyPath(), kept));
    FDocument->New();

    FDocument->Restore(kept, FPath);
    EXPECT_EQ(FDocument->FileName(), FPath);
    EXPECT_TRUE(FDocument->Modified());
    // Modified without a step to undo: the restored changes are not in the history, so undoing
    // cannot take the mark away.
    EXPECT_FALSE(FDocument->History().canUndo());
    EXPECT_EQ(FDocument->Chart().Categories()[0].Title(), QStringLiteral("Несохранённое"));
    EXPECT_TRUE(FDocument->Save());
    TTarvoChart saved;
    LoadFromFile(saved, FPath);
    EXPECT_EQ(saved.Categories()[0].Title(), QStringLiteral("Несохранённое"));

    // An untitled chart comes back untitled; a damaged copy leaves the document as it was.
    FDocument->Restore(kept, UntitledName);
    EXPECT_TRUE(FDocument->IsUntitled());
    WriteBytes(kept, "\x01\x02 damaged");
    // The call names FPath while the document is untitled, so a name taken over before the copy
    // proved readable would show in the check below.
    EXPECT_THROW(FDocument->Restore(kept, FPath), ETarvoError);
    EXPECT_TRUE(FDocument->IsUntitled());
    EXPECT_TRUE(FDocument->Modified());
}

} // namespace
