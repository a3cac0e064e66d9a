// Every hostile chart file goes the way a user's file goes: picked in the Open command, shown on
// the Preview page, exported as a picture and saved under a new name. Each must end in a loaded
// document or in an error box with a new untitled document, and what is saved must load again.
#include "WindowFixture.h"

#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"
#include "ui/main/CategoryGrid.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TOutcome : uint8_t {
    Loads,       // the document is the file's
    FormatError, // "Формат файла ... не TarvoChart" and a new document
    Refused,     // another error (too large, too many categories) and a new document
};

// A chart file made when the test runs: too large to commit, or not a plain file at all.
using TMaker = std::function<QString(const QString& folder)>;

struct TCorpusCase {
    std::string Name;
    TOutcome Outcome;
    QString CommittedPath; // empty for a made case
    TMaker Make;
};

std::string TestName(const QString& fileName) {
    std::string name = QFileInfo(fileName).completeBaseName().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A committed file's outcome is the start of its name: "ok-", "bad-" or "big-".
TOutcome OutcomeOf(const QString& fileName) {
    if (fileName.startsWith(QLatin1String("ok-")))
        return TOutcome::Loads;
    if (fileName.startsWith(QLatin1String("bad-")))
        return TOutcome::FormatError;
    return TOutcome::Refused;
}

QByteArray NewChartBytes(const std::function<void(TTarvoChart&)>& change = {}) {
    QTemporaryDir dir;
    TTarvoChart chart;
    chart.Reset();
    if (change)
        change(chart);
    const QString path = dir.filePath(QStringLiteral("chart.dtx"));
    SaveToFile(chart, path);
    return ReadBytes(path);
}

QString Made(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    WriteBytes(path, bytes);
    return path;
}

// A chart file of categories titled by `title`, each with its label shown in the columns.
QByteArray WithCategories(int count, const std::function<QString(int)>& title) {
    return NewChartBytes([&](TTarvoChart& chart) {
        chart.Categories().Clear();
        for (int i = 0; i < count; ++i) {
            TCategory& c = chart.Categories().Add();
            c.SetTitle(title(i));
            c.Sample1().SetValue(1000 + i);
            c.Sample2().SetValue(2000 + i);
            c.SetTitleMode(TTitleMode::tmTitleBoth);
        }
    });
}

// Tests are listed by name, not by the bytes of their parameter.
void PrintTo(const TCorpusCase& c, std::ostream* os) { *os << c.Name; }

std::vector<TCorpusCase> MadeCases() {
    std::vector<TCorpusCase> cases;
    cases.push_back(
        {"made_caption_of_two_million_characters", TOutcome::Loads, {}, [](const QString& folder) {
             return Made(folder, QStringLiteral("caption.dtx"), NewChartBytes([](TTarvoChart& c) {
                             c.Title().SetCaption(QString(2'000'000, QLatin1Char('W')));
                         }));
         }});
    cases.push_back({"made_titles_of_many_words", TOutcome::Loads, {}, [](const QString& folder) {
                         const QString words = QStringLiteral("слово ").repeated(20'000);
                         return Made(folder, QStringLiteral("words.dtx"),
                                     WithCategories(20, [&](int) { return words; }));
                     }});
    cases.push_back(
        {"made_twenty_thousand_categories", TOutcome::Loads, {}, [](const QString& folder) {
             return Made(folder, QStringLiteral("many.dtx"), WithCategories(20'000, [](int i) {
                             return QStringLiteral("Категория %1").arg(i);
                         }));
         }});
    cases.push_back({"made_line_of_eight_megabytes_of_junk",
                     TOutcome::FormatError,
                     {},
                     [](const QString& folder) {
                         QByteArray junk(8 * 1024 * 1024, Qt::Uninitialized);
                         QRandomGenerator random(1251);
                         for (char& c : junk)
                             c = char(' ' + random.bounded(95));
                         return Made(folder, QStringLiteral("junk.dtx"), junk);
                     }});
    cases.push_back(
        {"made_a_million_lines_after_the_chart", TOutcome::Loads, {}, [](const QString& folder) {
             QByteArray bytes = NewChartBytes() + "[Unknown]\r\n";
             bytes.reserve(bytes.size() + 1'000'000 * 8);
             for (int i = 0; i < 1'000'000; ++i)
                 bytes += "k=v\r\n;\r\n";
             return Made(folder, QStringLiteral("lines.dtx"), bytes);
         }});
    cases.push_back(
        {"made_sparse_file_beyond_the_size_limit",
         TOutcome::Refused,
         {},
         [](const QString& folder) {
             const QString path = Made(folder, QStringLiteral("sparse.dtx"), NewChartBytes());
             EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(600) * 1024 * 1024),
                       0);
             return path;
         }});
    cases.push_back({"made_folder", TOutcome::FormatError, {}, [](const QString& folder) {
                         const QString path = QDir(folder).filePath(QStringLiteral("folder.dtx"));
                         QDir().mkpath(path);
                         return path;
                     }});
    cases.push_back({"made_named_pipe", TOutcome::FormatError, {}, [](const QString& folder) {
                         const QString path = QDir(folder).filePath(QStringLiteral("pipe.dtx"));
                         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                         return path;
                     }});
    cases.push_back({"made_device", TOutcome::FormatError, {}, [](const QString&) {
                         return QStringLiteral("/dev/urandom");
                     }});
    cases.push_back({"made_dangling_link", TOutcome::FormatError, {}, [](const QString& folder) {
                         const QString path = QDir(folder).filePath(QStringLiteral("dangling.dtx"));
                         QFile::link(QDir(folder).filePath(QStringLiteral("nowhere.dtx")), path);
                         return path;
                     }});
    cases.push_back({"made_link_loop", TOutcome::FormatError, {}, [](const QString& folder) {
                         const QString a = QDir(folder).filePath(QStringLiteral("loop-a.dtx"));
                         const QString b = QDir(folder).filePath(QStringLiteral("loop-b.dtx"));
                         QFile::link(b, a);
                         QFile::link(a, b);
                         return a;
                     }});
    cases.push_back({"made_link_to_a_chart", TOutcome::Loads, {}, [](const QString& folder) {
                         const QString target =
                             Made(folder, QStringLiteral("target.dtx"), NewChartBytes());
                         const QString path = QDir(folder).filePath(QStringLiteral("link.dtx"));
                         QFile::link(target, path);
                         return path;
                     }});
    return cases;
}

std::vector<TCorpusCase> ChartCases() {
    std::vector<TCorpusCase> cases;
    const QDir corpus(CorpusFolder());
    for (const QString& name : corpus.entryList({QStringLiteral("*.dtx")}, QDir::Files, QDir::Name))
        cases.push_back({TestName(name), OutcomeOf(name), corpus.filePath(name), {}});
    for (TCorpusCase& made : MadeCases())
        cases.push_back(std::move(made));
    return cases;
}

class ChartCorpus : public THardeningWindowTest,
                    public ::testing::WithParamInterface<TCorpusCase> {};

TEST_P(ChartCorpus, OpensRendersExportsAndSaves) {
    const TCorpusCase& c = GetParam();
    const QString path = c.CommittedPath.isEmpty() ? c.Make(FDir.path()) : c.CommittedPath;
    ASSERT_FALSE(HasFailure());
    auto w = Start();
    w->show();

    FDialogs.OpenAnswers = {path};
    if (c.Outcome != TOutcome::Loads)
        FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    Trigger(Action(*w, "acFileOpen"));
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QString());
    if (c.Outcome == TOutcome::Loads) {
        EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages.front().Text.toStdString();
        EXPECT_EQ(w->Document().FileName(), path);
        EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - ") + QFileInfo(path).fileName());
        ASSERT_FALSE(w->MruHandler().Files().isEmpty());
    } else {
        ASSERT_EQ(FDialogs.Messages.size(), 1u);
        EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
        const QString formatError = QStringLiteral("Формат файла \"%1\" не TarvoChart.").arg(path);
        if (c.Outcome == TOutcome::FormatError)
            EXPECT_EQ(FDialogs.Messages[0].Text, formatError);
        else
            EXPECT_NE(FDialogs.Messages[0].Text, formatError);
        EXPECT_EQ(w->Document().FileName(), UntitledName);
        EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени"));
        EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);
        EXPECT_TRUE(w->MruHandler().Files().isEmpty());
    }
    FDialogs.Messages.clear();

    // The Preview page renders the picture; the visible part is painted. However long and
    // tall the chart, its picture grows with the file only: some records for each category,
    // one for each line of text the file holds, and a bounded number of ticks.
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    EXPECT_LE(w->Preview().Picture().Records().size(),
              20 * size_t(w->Document().Chart().Categories().Count()) +
                  size_t(QFileInfo(path).size()) / 4 + 30'000);
    const QImage shown = ScrollBox(*w)->viewport()->grab().toImage();
    EXPECT_FALSE(shown.isNull());
    Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
    Grid(*w)->grab();

    const QString emf = Path(QStringLiteral("picture.emf"));
    FDialogs.SaveAnswers = {emf};
    Trigger(Action(*w, "acFileSaveChart"));
    EXPECT_TRUE(IsEmf(ReadBytes(emf)));

    const QString saved = Path(QStringLiteral("saved.dtx"));
    FDialogs.SaveAnswers = {saved};
    Trigger(Action(*w, "acFileSaveAs"));
    EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages.front().Text.toStdString();
    EXPECT_EQ(w->Document().FileName(), saved);
    EXPECT_FALSE(w->Document().Modified());

    // What was saved loads, and saves again to the same bytes; a document of very many
    // categories is only loaded, as its bytes would take long to compare and say nothing new.
    TTarvoChart reloaded;
    ASSERT_NO_THROW(LoadFromFile(reloaded, saved));
    EXPECT_EQ(reloaded.Categories().Count(), w->Document().Chart().Categories().Count());
    if (reloaded.Categories().Count() <= 100'000) {
        const QString again = Path(QStringLiteral("again.dtx"));
        SaveToFile(reloaded, again);
        EXPECT_TRUE(ReadBytes(again) == ReadBytes(saved));
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, ChartCorpus, ::testing::ValuesIn(ChartCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
