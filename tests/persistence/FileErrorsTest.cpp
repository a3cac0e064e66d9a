// A file that cannot be written or read is refused with the system's reason, in the interface's
// language: saving a chart, saving the settings and importing a table.
#include "PersistenceTestUtil.h"

#include "i18n/Translators.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/AppSettings.h"
#include "persistence/ChartFile.h"
#include "persistence/TabularText.h"

#include <functional>
#include <optional>

namespace {

// One row of the table of failures. Target prepares the path, Work is run on it and is expected to
// throw, and the remaining fields give the pieces of the expected message.
struct TFailure {
    const char* Name;
    // The file the work fails on, made ready in the folder.
    std::function<QString(const TTempFolder&)> Target;
    std::function<void(const QString&)> Work;
    // Chooses the verb of the expected message, "write" or "read", in both languages.
    bool Writes;
    const char* RussianReason;
    const char* EnglishReason;
    // A limit on the size of the files written meanwhile, as a full disk sets one.
    std::optional<rlim_t> FileSizeLimit;
};

// The saved text has to be longer than the 512 bytes allowed in the full-disk row, or that row
// would meet no error.
void SaveChart(const QString& path) {
    TTarvoChart chart;
    chart.Reset();
    SaveToFile(chart, path);
}

// Puts a directory where a file is expected, for the rows that write to it and read from it.
QString Folder(const TTempFolder& dir) {
    const QString path = dir.Path("folder");
    QDir().mkpath(path);
    return path;
}

const TFailure Failures[] = {
    {"chart into a missing folder",
     [](const TTempFolder& d) { return d.Path("gone/a.dtx"); },
     SaveChart,
     true,
     "Нет такого файла или каталога",
     "No such file or directory",
     {}},
    {"chart onto a full disk", [](const TTempFolder& d) { return d.Path("a.dtx"); }, SaveChart,
     true, "Файл слишком велик", "File too large", 512},
    {"settings onto a folder",
     Folder,
     [](const QString& path) { TAppSettings().Save(path); },
     true,
     "Это каталог",
     "Is a directory",
     {}},
    {"import of a missing file",
     [](const TTempFolder& d) { return d.Path("gone.csv"); },
     [](const QString& path) { ReadTextFile(path); },
     false,
     "Нет такого файла или каталога",
     "No such file or directory",
     {}},
    {"import of a folder",
     Folder,
     [](const QString& path) { ReadTextFile(path); },
     false,
     "Это каталог",
     "Is a directory",
     {}},
};

// Runs one row and returns the error's text. The limit sits in an optional so that it is set only
// for rows that ask for it, and it lasts until the function returns. If nothing is thrown, the
// returned "no error" makes the caller's comparison fail with a readable text.
QString FailureMessage(const TFailure& failure, const QString& path) {
    std::optional<TFileSizeLimit> limit;
    if (failure.FileSizeLimit)
        limit.emplace(*failure.FileSizeLimit);
    try {
        failure.Work(path);
    } catch (const ETarvoError& error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

TEST(FileErrors, TheSystemsReasonIsGivenInTheInterfacesLanguage) {
    for (const TFailure& failure : Failures) {
        SCOPED_TRACE(failure.Name);
        for (const TInterfaceLanguage language :
             {TInterfaceLanguage::ilRussian, TInterfaceLanguage::ilEnglish}) {
            // Has to outlive the call to FailureMessage, since the message is put together while
            // the work fails.
            const TTranslators translators(language);
            // A new folder for each language, so the second pass does not find what the first one
            // left.
            TTempFolder dir;
            const QString path = failure.Target(dir);
            const bool russian = language == TInterfaceLanguage::ilRussian;
            // The three arguments go in with a single arg call, which substitutes them in one
            // pass; a percent sign in the path is then not taken for a placeholder.
            const QString expected =
                russian ? QStringLiteral("Не удалось %1 файл «%2»: %3")
                              .arg(failure.Writes ? "записать" : "прочитать", path,
                                   failure.RussianReason)
                        : QStringLiteral("Cannot %1 \"%2\": %3")
                              .arg(failure.Writes ? "write" : "read", path, failure.EnglishReason);
            EXPECT_EQ(FailureMessage(failure, path), expected);
        }
    }
}

} // namespace
