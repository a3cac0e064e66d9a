// The headless renderer as a script runs it.

#include "TarvoVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace {
// The outcome of one run of the tool. Status keeps its -1 when the process could not start, ran
// out of time or crashed, so it cannot be mistaken for the exit codes 0, 1 and 2 that the tests
// expect.
struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// Adjacent string literals are joined at compile time, so TARVO_BINARY_DIR has to be defined by
// the build as a quoted string.
QString Tool() { return QStringLiteral(TARVO_BINARY_DIR "/src/app/tarvocharts-render"); }

// The renderer's font metrics cache of these tests, apart from the user's.
const QString& CacheHome() {
    // Both are made at the first call and shared by the later runs of this test process. The
    // folder is deleted when the process ends, so it must not be a local of a single run.
    static const QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// The tool run in the locale, by default the C locale, where it speaks Russian.
TRun RunTool(const QStringList& args, const QString& locale = QStringLiteral("C")) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ variables. LANGUAGE is taken out as well, because it
    // can choose the language of messages over the locale, and then the result would depend on the
    // desktop that runs the tests.
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), CacheHome());
    // A platform plugin chosen for the tests must not reach the tool, which has to start on its
    // own as it would from a script.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(Tool(), args);
    TRun run;
    // False means either that the tool did not start or that it still runs after 60 seconds. The
    // run is then returned with Status -1 and empty texts, and the destructor of QProcess kills a
    // process that is still running.
    if (!process.waitForFinished(60000))
        return run;
    // The exit code means something only after a normal exit, so a crash is turned into -1.
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The output is read as UTF-8 whatever locale the tool ran in, so Cyrillic is expected to come
    // out whole even under the C locale.
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// GoogleTest makes a new fixture object for each test, so each starts with an empty Dir, which is
// deleted with the object. A skip in SetUp keeps the test's body from running, so a build without
// the tool reports skipped tests rather than failures.
class RenderTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(Tool()))
            GTEST_SKIP() << "tarvocharts-render is not built";
    }
    QTemporaryDir Dir;
};
} // namespace

TEST_F(RenderTool, DumpsANewChart) {
    const TRun framed = RunTool({"--new", "--framed", "--dump"});
    ASSERT_EQ(framed.Status, 0) << framed.Err.toStdString();
    EXPECT_TRUE(framed.Err.isEmpty()) << framed.Err.toStdString();
    const QStringList lines = framed.Out.split(u'\n', Qt::SkipEmptyParts);
    // Stops the test before lines[0] and lines[1] are read from a list that may be too short.
    ASSERT_GT(lines.size(), 2);
    // A new chart is 297 by 210 mm at 24 drawing points to the millimetre: 297 * 24 = 7128 and 210
    // * 24 = 5040.
    EXPECT_EQ(lines[0], "picture 7128 5040");
    EXPECT_EQ(lines[1], "rect 0 0 7128 5040 pen 0 1 brush 16777215");
    EXPECT_TRUE(framed.Out.contains("\"Новая категория\""));

    // The same options in the other order and without the frame. The page then starts with a plain
    // fill where the framed one has a rectangle with a pen; 16777215 is 0xFFFFFF, white, in both.
    const TRun unframed = RunTool({"--dump", "--new"});
    ASSERT_EQ(unframed.Status, 0);
    EXPECT_EQ(unframed.Out.split(u'\n')[1], "fill 0 0 7128 5040 16777215");
}

TEST_F(RenderTool, NumberPatterns) {
    const TRun run = RunTool({"--new", "--dump", "--num-format", "0.0", "--growth-format", "0%"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // The quotes belong to the search: they make the number the whole text of its record, so
    // "15000.0" would not pass for "5000.0".
    EXPECT_TRUE(run.Out.contains("\"5000.0\""));
    EXPECT_TRUE(run.Out.contains("\"100%\""));
}

TEST_F(RenderTool, WritesEachFileByItsExtension) {
    const QString png = Dir.filePath("chart.png");
    const QString svg = Dir.filePath("chart.svg");
    const QString pdf = Dir.filePath("chart.pdf");
    const TRun run = RunTool({"--new", "--framed", png, svg, pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
    // Three pixels to the millimetre when no --dpi is given: 297 * 3 = 891 and 210 * 3 = 630, an
    // eighth of the 7128 by 5040 drawing points.
    EXPECT_EQ(QImage(png).size(), QSize(891, 630));
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.readAll().startsWith("%PDF-"));
}

TEST_F(RenderTool, AChartReadOnlyAfterARepairIsDrawnAndTheRunSaysSo) {
    const QString saved = Dir.filePath("new.dtx");
    // The tool makes its own input here, so the test needs no chart file kept beside it. The bytes
    // saved are windows-1251, which the decoding below relies on.
    ASSERT_EQ(RunTool({"--new", "--save", saved}).Status, 0);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray windows1251 = file.readAll();
    file.close();
    QStringDecoder fromWindows1251("windows-1251");
    // Decoding and encoding again gives the same chart in valid UTF-8, so the two cases below
    // differ only in how the bytes after the mark encode the texts.
    const QByteArray utf8 = QString(fromWindows1251(windows1251)).toUtf8();
    // A byte-order mark makes the file UTF-8: the Russian texts of windows-1251 are then
    // sequences UTF-8 does not have.
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool Repaired;
    } cases[] = {{"good.dtx", "\xEF\xBB\xBF" + utf8, false},
                 {"bad.dtx", "\xEF\xBB\xBF" + windows1251, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString chart = Dir.filePath(QString::fromLatin1(c.Name));
        QFile out(chart);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Bytes);
        // Closing writes out what QFile still buffers; the tool, another process, would otherwise
        // read a shortened chart.
        out.close();
        const QString emf = Dir.filePath("out.emf");
        const TRun run = RunTool({chart, emf});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(QFileInfo(emf).size() > 0);
        // A repair is a warning and not a failure: the status is 0 in both cases, and only the
        // error stream tells them apart. The whole stream is compared, so nothing may be printed
        // beside this one message.
        if (c.Repaired)
            EXPECT_EQ(run.Err, "tarvocharts-render: В файле \"" + chart +
                                   "\" есть недопустимые для UTF-8 байты: они заменены знаком "
                                   "\"\uFFFD\"\n");
        else
            EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    }
}

TEST_F(RenderTool, FailuresExitWithOneLine) {
    const QString bmp = Dir.filePath("chart.bmp");
    const QString png = Dir.filePath("chart.png");
    // The PNG stands before the BMP on purpose. A tool that wrote its outputs one after another
    // would have left the PNG behind by the time it came to the extension it does not know.
    const TRun unknown = RunTool({"--new", png, bmp});
    EXPECT_EQ(unknown.Status, 1);
    // One newline means the message alone, without the usage text that goes with status 2.
    EXPECT_EQ(unknown.Err.count(u'\n'), 1) << unknown.Err.toStdString();
    EXPECT_TRUE(unknown.Err.contains(bmp));
    EXPECT_FALSE(QFile::exists(png)) << "nothing is written when an output cannot be";

    const TRun unwritable = RunTool({"--new", Dir.filePath("missing/chart.png")});
    EXPECT_EQ(unwritable.Status, 1);
    EXPECT_EQ(unwritable.Err.count(u'\n'), 1) << unwritable.Err.toStdString();
    // Neither run may leave anything in Dir, and the folder "missing" must not have been created
    // to make the write succeed.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(RenderTool, UsageErrors) {
    // In order: no arguments at all, a chart but no output, an unknown option, an option without
    // its value, and an output but no chart. Status 2 keeps such mistakes apart from status 1, a
    // run that was understood but failed.
    for (const QStringList& args :
         {QStringList{}, QStringList{"--new"}, QStringList{"--bogus", "--new", "--dump"},
          QStringList{"--new", "--dump", "--num-format"}, QStringList{"--dump"}}) {
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains("Использование:")) << args.join(' ').toStdString();
    }
    // Help that was asked for is a success and goes to standard output; the same text after a
    // mistake goes to the error stream.
    const TRun help = RunTool({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.startsWith("Использование: tarvocharts-render"));
}

// Russian where the desktop's language is Russian or the C locale, English for any other: the
// help, the usage errors and the system's reason of a failed write.
TEST_F(RenderTool, SpeaksTheDesktopsLanguage) {
    struct TCase {
        const char* Locale;
        const char* Help;
        const char* Usage;
        const char* WriteError;
    };
    // Each row holds the locale, the start of the help, the usage message and the write error,
    // where %1 stands for the path. German has no texts of its own and shows the fallback to
    // English.
    const TCase cases[] = {
        {"C", "Использование: tarvocharts-render", "неизвестный параметр --bogus",
         "Не удалось записать файл «%1»: Нет такого файла или каталога"},
        {"ru_RU.UTF-8", "Использование: tarvocharts-render", "неизвестный параметр --bogus",
         "Не удалось записать файл «%1»: Нет такого файла или каталога"},
        {"en_US.UTF-8", "Usage: tarvocharts-render", "unknown option --bogus",
         "Cannot write \"%1\": No such file or directory"},
        {"de_DE.UTF-8", "Usage: tarvocharts-render", "unknown option --bogus",
         "Cannot write \"%1\": No such file or directory"},
    };
    // The folder is never created, so the write fails for a reason that comes from the system, and
    // its wording has to follow the locale too.
    const QString missing = Dir.filePath("missing/chart.emf");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Locale);
        const QString locale = QString::fromLatin1(c.Locale);
        EXPECT_TRUE(RunTool({"--help"}, locale).Out.startsWith(QString::fromUtf8(c.Help)));
        const TRun usage = RunTool({"--bogus", "--new", "--dump"}, locale);
        // The newline is part of the prefix, so the message must end right there; whatever follows
        // it on the error stream is not compared.
        EXPECT_TRUE(
            usage.Err.startsWith("tarvocharts-render: " + QString::fromUtf8(c.Usage) + "\n"))
            << usage.Err.toStdString();
        EXPECT_EQ(RunTool({"--new", missing}, locale).Err,
                  "tarvocharts-render: " + QString::fromUtf8(c.WriteError).arg(missing) + "\n");
    }
}

TEST_F(RenderTool, RendersAChartFileAndSavesItBack) {
    const QString saved = Dir.filePath("new.dtx");
    const QString emf = Dir.filePath("new.emf");
    const TRun fromNew = RunTool({"--new", "--save", saved, emf});
    ASSERT_EQ(fromNew.Status, 0) << fromNew.Err.toStdString();
    QFile emfFile(emf);
    ASSERT_TRUE(emfFile.open(QIODevice::ReadOnly));
    // EMR_HEADER, then the " EMF" signature at offset 40.
    EXPECT_EQ(emfFile.read(44).mid(40), QByteArray(" EMF"));

    const QString again = Dir.filePath("again.dtx");
    const QString emfAgain = Dir.filePath("again.emf");
    const TRun fromFile = RunTool({saved, "--save", again, emfAgain});
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err.toStdString();
    QFile a(saved), b(again), c(emfAgain);
    // The signature check left emfFile at offset 44, so it has to go back to the start before the
    // whole files are compared.
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) &&
                c.open(QIODevice::ReadOnly) && emfFile.seek(0));
    EXPECT_EQ(a.readAll(), b.readAll()) << "a new chart read back is saved unchanged";
    EXPECT_EQ(emfFile.readAll(), c.readAll()) << "and draws the same picture";
}

TEST_F(RenderTool, AFileThatIsNoChartFailsWithTheFormatMessage) {
    const QString junk = Dir.filePath("junk.dtx");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a chart\n");
    file.close();
    const TRun run = RunTool({junk, "--dump"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "tarvocharts-render: Формат файла \"" + junk + "\" не TarvoChart\n");
    // The same junk file gives 2 here and not 1, so the arguments are judged before the chart is
    // read.
    const TRun both = RunTool({junk, "--new", "--dump"});
    EXPECT_EQ(both.Status, 2) << "a chart file and --new exclude each other";
}

TEST_F(RenderTool, RendersManyChartsIntoOneFormat) {
    ASSERT_TRUE(QDir(Dir.path()).mkpath("a") && QDir(Dir.path()).mkpath("b"));
    const QString first = Dir.filePath("a/north.dtx");
    // The second dot shows that only the last suffix is replaced: quarter.report.dtx becomes
    // quarter.report.png, not quarter.png.
    const QString second = Dir.filePath("b/quarter.report.dtx");
    for (const QString& chart : {first, second})
        ASSERT_EQ(RunTool({"--new", "--save", chart}).Status, 0);

    // The format is accepted in capitals, and without --output-dir each picture goes into the
    // folder of its own chart, under the extension in small letters.
    const TRun beside = RunTool({"--format", "PNG", "--dpi", "300", first, second});
    ASSERT_EQ(beside.Status, 0) << beside.Err.toStdString();
    EXPECT_TRUE(beside.Err.isEmpty() && beside.Out.isEmpty());
    // A4 landscape at 300 dpi, which the file records.
    const QImage north(Dir.filePath("a/north.png"));
    // 297 / 25.4 * 300 = 3507.9 and 210 / 25.4 * 300 = 2480.3, rounded to whole pixels.
    EXPECT_EQ(north.size(), QSize(3508, 2480));
    // PNG keeps its resolution as whole pixels per metre, so 300 dpi is stored as 11811 and comes
    // back as slightly less than 300; hence the tolerance.
    EXPECT_NEAR(north.dotsPerMeterX() * 0.0254, 300, 0.5);
    EXPECT_EQ(QImage(Dir.filePath("b/quarter.report.png")).size(), QSize(3508, 2480));

    // Neither "out" nor "charts" exists yet: the tool has to create the whole path.
    const QString out = Dir.filePath("out/charts");
    const TRun into = RunTool({"--format", "emf", "--output-dir", out, first, second});
    ASSERT_EQ(into.Status, 0) << into.Err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              (QStringList{"north.emf", "quarter.report.emf"}));
    // The same picture as the single form writes.
    const QString single = Dir.filePath("single.emf");
    ASSERT_EQ(RunTool({first, single}).Status, 0);
    QFile a(single), b(QDir(out).filePath("north.emf"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(RenderTool, AChartThatFailsInABatchIsReportedAndTheOthersAreWritten) {
    const QString good = Dir.filePath("good.dtx");
    ASSERT_EQ(RunTool({"--new", "--save", good}).Status, 0);
    const QString junk = Dir.filePath("junk.dtx");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\\iffalse meta-comment\n");
    file.close();
    const QString out = Dir.filePath("svg");
    // The junk comes first, so the good chart is written only if the batch goes on after a
    // failure. The status is still 1, so a script notices that one chart is lacking.
    const TRun run = RunTool({"--format", "svg", "--output-dir", out, junk, good});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "tarvocharts-render: Формат файла \"" + junk + "\" не TarvoChart\n");
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"good.svg"});

    // Two charts of one name into one folder would overwrite each other: nothing is written.
    ASSERT_TRUE(QDir(Dir.path()).mkpath("other"));
    const QString twin = Dir.filePath("other/good.dtx");
    ASSERT_TRUE(QFile::copy(good, twin));
    const QString clash = Dir.filePath("clash");
    const TRun twice = RunTool({"--format", "pdf", "--output-dir", clash, good, twin});
    EXPECT_EQ(twice.Status, 1);
    EXPECT_TRUE(twice.Err.contains("good.pdf")) << twice.Err.toStdString();
    // Even the output folder is absent, so the clash has to be found before the folder is created.
    EXPECT_FALSE(QFileInfo::exists(clash));
}

TEST_F(RenderTool, BatchUsageErrors) {
    // This chart is never created, and yet the expected status is 2 and not 1: a wrong combination
    // of options is reported without opening the file.
    const QString chart = Dir.filePath("c.dtx");
    for (const QStringList& args :
         {QStringList{"--format", "bmp", chart}, QStringList{"--format", "png"},
          QStringList{"--format", "png", "--new"}, QStringList{"--format", "png", "--dump", chart},
          QStringList{"--format", "png", "--save", "x.dtx", chart},
          QStringList{"--output-dir", Dir.path(), "--new", "--dump"},
          QStringList{"--new", "--dpi", "0", "x.png"},
          QStringList{"--new", "--dpi", "many", "x.png"}, QStringList{"--format"}}) {
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains("Использование:")) << args.join(' ').toStdString();
    }
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    const TRun help = RunTool({"--help"});
    EXPECT_TRUE(help.Out.contains("--format emf|png|svg|pdf"));
}

TEST_F(RenderTool, TheEmfFrameIsTheChartsSizeToTheHundredthOfAMillimetre) {
    const QString chart = Dir.filePath("chart.dtx"), emf = Dir.filePath("chart.emf");
    ASSERT_EQ(RunTool({"--new", "--save", chart}).Status, 0);
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The line ends are part of the patterns, so only a value of exactly 297 or 210 is replaced.
    // If the saved form of a new chart changed, nothing would be replaced and the frame checks
    // below would fail.
    text.replace("Width=297\r\n", "Width=297.5\r\n").replace("Height=210\r\n", "Height=210.75\r\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    const TRun run = RunTool({chart, emf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    QFile written(emf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The frame takes the 16 bytes from offset 24, so 40 bytes must be there before they are
    // copied.
    ASSERT_GE(bytes.size(), 40);
    int32_t frame[4];
    // In the EMF header the frame follows the record's type and size (8 bytes) and the bounds (16
    // bytes). It is left, top, right and bottom in hundredths of a millimetre, so 297.5 mm gives
    // 29750 and 210.75 mm gives 21075. Copying avoids reading integers through a byte pointer.
    std::memcpy(frame, bytes.constData() + 24, sizeof frame);
    EXPECT_EQ(frame[2], 29750);
    EXPECT_EQ(frame[3], 21075);
}

TEST_F(RenderTool, HelpListsEveryOptionAndVersionNamesTheProgram) {
    const TRun help = RunTool({"--help"});
    ASSERT_EQ(help.Status, 0);
    for (const char* option :
         {"--new", "--framed", "--dump", "--num-format <P>", "--growth-format <P>", "--dpi <N>",
          "--save <OUT.dtx>", "--format <F>", "--output-dir <DIR>", "-h, --help", "--help-all",
          "-v, --version"})
        EXPECT_TRUE(help.Out.contains(QLatin1String(option))) << option;
    for (const char* option : {"--version", "-v"}) {
        const TRun version = RunTool({QLatin1String(option)});
        EXPECT_EQ(version.Status, 0);
        // The whole output is compared: the name, the version and one newline, with nothing around
        // them.
        EXPECT_EQ(version.Out, QStringLiteral("tarvocharts-render %1\n").arg(TarvoVersion));
    }
}

// After "--" every argument is a file, even one named like an option of the tool or of Qt,
// which takes its own options from anywhere on the command line.
TEST_F(RenderTool, DoubleDashEndsTheOptions) {
    const QString chart = Dir.filePath("-x.dtx");
    ASSERT_EQ(RunTool({"--new", "--save", chart}).Status, 0);
    const QString current = QDir::currentPath();
    // The tool inherits the working directory of the tests. The guard puts it back even when an
    // ASSERT leaves the test early, and before the fixture deletes the folder.
    const auto back = qScopeGuard([&current] { QDir::setCurrent(current); });
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    // The names have to be relative: an absolute path starts with a slash and could never be taken
    // for an option.
    const TRun one = RunTool({"--", "-x.dtx", "-out.png"});
    EXPECT_EQ(one.Status, 0) << one.Err.toStdString();
    EXPECT_FALSE(QImage(Dir.filePath("-out.png")).isNull());
    for (const char* name : {"-reverse", "-platform", "--framed"})
        ASSERT_TRUE(QFile::copy(chart, Dir.filePath(QLatin1String(name))));
    // These charts have no extension to replace, so ".svg" is added to the whole name.
    const TRun many = RunTool({"--format", "svg", "--", "-reverse", "-platform", "--framed"});
    EXPECT_EQ(many.Status, 0) << many.Err.toStdString();
    for (const char* name : {"-reverse.svg", "-platform.svg", "--framed.svg"})
        EXPECT_TRUE(QFileInfo(Dir.filePath(QLatin1String(name))).size() > 0) << name;
    EXPECT_EQ(RunTool({"-x.dtx", "-out.png"}).Status, 2) << "without \"--\" it is an option";
}

// An output that is the same file as a chart the run reads is refused before anything is
// written, whichever way it is named.
TEST_F(RenderTool, AnOutputThatIsAChartIsRefused) {
    const QString chart = Dir.filePath("charts/chart.dtx");
    ASSERT_TRUE(QDir(Dir.path()).mkpath("charts"));
    ASSERT_EQ(RunTool({"--new", "--save", chart}).Status, 0);
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Copies the chart under a picture's extension. The copy is still a readable chart, but the
    // output derived from its name in a batch is the chart itself.
    const auto copy = [&](const char* name) {
        const QString path = Dir.filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::copy(chart, path));
        return path;
    };
    const QString report = copy("charts/report.png");
    const QString q = copy("charts/q.pdf");
    const QString picture = Dir.filePath("charts/picture.png");
    ASSERT_TRUE(QFile::link(chart, picture));
    const QString hard = Dir.filePath("charts/hard.emf");
    // QFile::link makes symbolic links on Unix, so the hard link needs the system call. It has a
    // path of its own that resolves to no other, so comparing resolved paths would not show that
    // both names are one file.
    ASSERT_EQ(::link(QFile::encodeName(chart).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::link(Dir.filePath("charts"), Dir.filePath("out")));
    const QString svgChart = copy("charts/s.svg");
    struct TCase {
        QStringList Args;
        QString Output, Input;
    };
    // The cases reach the same file by an equal name, a path through "..", a linked folder, a
    // symbolic link, a hard link and a path through ".", the last one with --save. Output and
    // Input are expected in the message as they were spelled on the command line or derived from
    // it, not resolved.
    const TCase cases[] = {
        {{"--format", "png", report}, Dir.filePath("charts/report.png"), report},
        {{"--format", "pdf", Dir.filePath("charts/../charts/q.pdf")},
         Dir.filePath("charts/../charts/q.pdf"),
         Dir.filePath("charts/../charts/q.pdf")},
        {{"--format", "svg", "--output-dir", Dir.filePath("out"), chart, svgChart},
         Dir.filePath("out/s.svg"),
         svgChart},
        {{chart, Dir.filePath("fine.svg"), picture}, picture, chart},
        {{chart, hard}, hard, chart},
        {{chart, "--save", Dir.filePath("charts/./chart.dtx")},
         Dir.filePath("charts/./chart.dtx"),
         chart},
    };
    const QStringList before = QDir(Dir.filePath("charts")).entryList(QDir::Files);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args.join(u' ').toStdString());
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "tarvocharts-render: Не удалось записать файл «" + c.Output +
                               "»: это тот же файл, что и диаграмма «" + c.Input +
                               "», ничего не записано\n");
        // All names in the folder are copies of the chart or links to it, so one set of bytes
        // serves for checking each of them.
        for (const QString& name : before) {
            QFile kept(Dir.filePath("charts/" + name));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), bytes) << name.toStdString();
        }
        EXPECT_EQ(QDir(Dir.filePath("charts")).entryList(QDir::Files), before);
        // In the fourth case fine.svg is a proper output named before the refused one; it must not
        // be written either.
        EXPECT_FALSE(QFileInfo::exists(Dir.filePath("fine.svg")));
    }
}
