// Saves, exports and the settings on a full disk and on a read-only one: the window reports
// each with the system's reason in the interface's language, and the document stays modified.
// The file systems are those tests/hardening/on_small_disks.sh mounts for the test
// saves_on_small_disks, which alone runs these tests; without them they are skipped.
#include "WindowFixture.h"

#include "i18n/Translators.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <functional>

namespace {

using TMsg = TStdDialogs::TMsgResult;

// Gives an empty string when the variable is unset, which the fixture takes as the sign to skip.
QString Folder(const char* variable) { return qEnvironmentVariable(variable); }

// The file system of the folder filled to its last byte while the object lives.
class TFilledDisk {
public:
    // Filling goes in two passes, blocks of 4096 bytes and then single bytes. If the file cannot
    // be created, as on a read-only disk, both loops are passed over and Full() stays false.
    explicit TFilledDisk(const QString& folder)
        : FPath(QDir(folder).filePath(QStringLiteral("filler"))) {
        const int fd =
            ::open(QFile::encodeName(FPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray block(4096, 'x');
        while (fd >= 0) {
            // A short write counts as progress, so the loop goes on until a write fails. With
            // 10,000 bytes free the results may be 4096, 4096, 1808 and then -1.
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written <= 0) {
                // Only ENOSPC proves the disk full; after another error, or a write of nothing,
                // the test must not go on as if it were.
                FFull = written < 0 && errno == ENOSPC;
                break;
            }
        }
        // Smaller pieces fill what a whole block could not.
        while (fd >= 0 && ::write(fd, block.constData(), 1) == 1) {
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~TFilledDisk() { QFile::remove(FPath); }
    // A copy would remove the filler when it dies and free the space while the first object still
    // lives.
    TFilledDisk(const TFilledDisk&) = delete;
    TFilledDisk& operator=(const TFilledDisk&) = delete;
    bool Full() const { return FFull; }

private:
    QString FPath;
    bool FFull = false;
};

struct TSmallDiskCase {
    const char* Name;
    // The save and what it writes to, in the folder given.
    const char* Command;
    const char* File;
    // Chooses the folder and waives the check that the disk was filled.
    bool ReadOnly;
    // Both texts are UTF-8, with %1 standing for the full path of the target.
    const char* Russian;
    const char* English;
};

constexpr char RussianFull[] =
    "Не удалось записать файл «%1»: На устройстве не осталось свободного места.";
constexpr char EnglishFull[] = "Cannot write \"%1\": No space left on device.";

const TSmallDiskCase Cases[] = {
    {"save as onto a full disk", "acFileSaveAs", "chart.dtx", false, RussianFull, EnglishFull},
    {"export as EMF onto a full disk", "acFileSaveChart", "chart.emf", false, RussianFull,
     EnglishFull},
    {"export as PNG onto a full disk", "acFileSaveChart", "chart.png", false, RussianFull,
     EnglishFull},
    {"save as onto a read-only disk", "acFileSaveAs", "chart.dtx", true,
     "Не удалось записать файл «%1»: Файловая система доступна только для чтения.",
     "Cannot write \"%1\": Read-only file system."},
};

class SmallDisks : public THardeningWindowTest {
protected:
    void SetUp() override {
        THardeningWindowTest::SetUp();
        if (Folder("TARVO_FULL_FOLDER").isEmpty() || Folder("TARVO_READ_ONLY_FOLDER").isEmpty())
            GTEST_SKIP() << "run by the test saves_on_small_disks";
    }
};

TEST_F(SmallDisks, AFailedSaveNamesTheReasonInTheInterfacesLanguage) {
    for (const TInterfaceLanguage language :
         {TInterfaceLanguage::ilRussian, TInterfaceLanguage::ilEnglish}) {
        // Lives for all the cases of one language, and each window is started and destroyed within
        // its life.
        const TTranslators translators(language);
        for (const TSmallDiskCase& c : Cases) {
            SCOPED_TRACE(c.Name);
            const QString folder =
                Folder(c.ReadOnly ? "TARVO_READ_ONLY_FOLDER" : "TARVO_FULL_FOLDER");
            const QString target = QDir(folder).filePath(QString::fromLatin1(c.File));
            auto w = Start();
            // The document has to be modified before the command, or the later check that it still
            // is would prove nothing.
            Edit(*w, [](TTarvoChart& chart) { chart.Categories().Add(); });
            FDialogs.Messages.clear();
            FDialogs.SaveAnswers = {target};
            FDialogs.IntegerAnswers = {96};
            FDialogs.MessageAnswers = {TMsg::Ok};
            {
                // The disk is filled only after the window has started and the edit is made. The
                // block ends before the folder is listed, because the filler itself would
                // otherwise count as a leftover entry.
                const TFilledDisk filled(folder);
                ASSERT_TRUE(c.ReadOnly || filled.Full());
                Trigger(Action(*w, c.Command));
            }
            ASSERT_EQ(FDialogs.Messages.size(), 1u);
            const bool russian = language == TInterfaceLanguage::ilRussian;
            EXPECT_EQ(FDialogs.Messages[0].Text,
                      QString::fromUtf8(russian ? c.Russian : c.English).arg(target));
            EXPECT_TRUE(w->Document().Modified());
            // A failed save leaves nothing behind, neither a partial target nor a temporary file.
            EXPECT_EQ(OtherEntries(folder, {}), QStringList());
            w->Document().SetModified(false);
        }
    }
}

TEST_F(SmallDisks, SettingsOnAReadOnlyDiskAreReportedInTheInterfacesLanguage) {
    for (const TInterfaceLanguage language :
         {TInterfaceLanguage::ilRussian, TInterfaceLanguage::ilEnglish}) {
        const TTranslators translators(language);
        FSettings =
            QDir(Folder("TARVO_READ_ONLY_FOLDER")).filePath(QStringLiteral("TarvoCharts.ini"));
        FDialogs.Messages.clear();
        // Two answers are ready, but only the first message is checked, so a second one is
        // allowed.
        FDialogs.MessageAnswers = {TMsg::Ok, TMsg::Ok};
        // The window is destroyed at once, so messages from both its start and its end are
        // recorded before the checks.
        Start().reset();
        ASSERT_FALSE(FDialogs.Messages.empty());
        EXPECT_EQ(FDialogs.Messages[0].Text,
                  (language == TInterfaceLanguage::ilRussian
                       ? QStringLiteral("Не удалось записать файл «%1»: Файловая система доступна "
                                        "только для чтения.")
                       : QStringLiteral("Cannot write \"%1\": Read-only file system."))
                      .arg(FSettings));
        FDialogs.MessageAnswers.clear();
    }
}

} // namespace
