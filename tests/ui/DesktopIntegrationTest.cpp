// The installed program as the desktop sees it: the menu entry, the icons, the chart file type,
// the manual pages and the AppStream metadata, checked with the desktop's own tools. Each check is
// skipped only when its tool is not there.
#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"

#include "ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// RunTool hands this back to the tests. Both texts come trimmed, so a test can compare Out as a
// whole or ask isEmpty() without a last newline in the way. Status starts at -1, which no check
// takes for success.
struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// The system's data folders, where the shared MIME database knows TeX and the rest.
QString SystemDataDirs() {
    // An unset variable and an empty one both read as an empty string here, so both take the
    // fallback. RunTool must pass on a real list, since its child inherits nothing.
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    return dirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : dirs;
}

// One cmake --install into a temporary prefix serves the whole suite, while each test gets its own
// FHome for charts and configuration. SetUpTestSuite records only how the install went; SetUp
// judges it before each test body. The tests then find files through Installed and start programs
// through RunTool. They share the one installed tree, so a test that changed it would affect those
// after it.
class DesktopIntegration : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FInstall = new QTemporaryDir();
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        // Without cmake FInstalled stays false and FInstallLog stays null. SetUp repeats this
        // lookup and skips before it reads either.
        if (cmake.isEmpty())
            return;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // cmake puts DESTDIR in front of the prefix, so a value left in the caller's environment
        // would send the files somewhere other than FInstall.
        env.remove(QStringLiteral("DESTDIR"));
        process.setProcessEnvironment(env);
        // --install copies what the build tree already holds and builds nothing, so the targets
        // must be built before the suite runs.
        process.start(cmake, {QStringLiteral("--install"), QStringLiteral(TARVO_BINARY_DIR),
                              QStringLiteral("--prefix"), FInstall->path()});
        // The wait gives false after two minutes and also when cmake could not start. The exit
        // code means something only after a normal exit, so that is asked first.
        FInstalled = process.waitForFinished(120000) &&
                     process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        FInstallLog = new QString(QString::fromLocal8Bit(process.readAll()));
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir also removes the installed tree from the disk. FInstallLog
        // may still be null here, which delete accepts.
        delete FInstall;
        delete FInstallLog;
        FInstall = nullptr;
        FInstallLog = nullptr;
    }

    void SetUp() override {
        // This has to come before the assertion on FInstalled, whose message would otherwise
        // dereference a null FInstallLog.
        if (QStandardPaths::findExecutable(QStringLiteral("cmake")).isEmpty())
            GTEST_SKIP() << "cmake is not installed";
        ASSERT_TRUE(FInstalled) << FInstallLog->toStdString();
        ASSERT_TRUE(FHome.isValid());
    }

    static QString Installed(const QString& relative) {
        return QDir(FInstall->path()).filePath(relative);
    }

    // A tool run as outside any desktop session, with the installed share folder as the user's
    // own (as an install into ~/.local is) and the system's folders after it.
    TRun RunTool(const QString& program, const QStringList& args,
                 const QList<std::pair<QString, QString>>& moreEnv = {}) {
        // The environment starts empty, so no variable of the developer's session, such as the one
        // that names the desktop, can steer a tool. PATH has to be copied by hand for the same
        // reason.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), FHome.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Installed(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), SystemDataDirs());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // These go in last, so a caller's value replaces a default of the same name. An empty
        // value sets the variable to nothing; it does not remove it.
        for (const auto& [name, value] : moreEnv)
            env.insert(name, value);
        const TProcessRun ended = RunProcess(program, args, env);
        return {ended.Status, QString::fromLocal8Bit(ended.Out).trimmed(), ended.Err.trimmed()};
    }

    // An installed manual page as man shows it on an 80-column terminal, groff's warnings on.
    // man's own system-call filter fails in some containers; the page's text is the same without.
    TRun ShowManualPage(const char* program) {
        // With -l man reads the named file and does not search the manual path, so a page of the
        // same name on the system cannot stand in for the installed one.
        return RunTool(QStringLiteral("man"),
                       {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                        QStringLiteral("-l"),
                        Installed(QStringLiteral("share/man/man1/%1.1.gz").arg(program))},
                       {{QStringLiteral("MANROFFSEQ"), QString()},
                        {QStringLiteral("MANWIDTH"), QStringLiteral("80")},
                        {QStringLiteral("MAN_DISABLE_SECCOMP"), QStringLiteral("1")}});
    }

    // A chart file and a TeX documented source, both named *.dtx.
    QString WriteChart(const QString& title) {
        TTarvoChart chart;
        // Reset must leave at least one category, for the title goes to index 0. The counter then
        // rises before use, so two charts of one test become chart-1.dtx and chart-2.dtx and do
        // not overwrite each other.
        chart.Reset();
        chart.Categories()[0].SetTitle(title);
        const QString path = FHome.filePath(QStringLiteral("chart-%1.dtx").arg(++FCharts));
        SaveToFile(chart, path);
        return path;
    }
    QString WriteDocstrip() {
        const QString path = FHome.filePath(QStringLiteral("package.dtx"));
        QFile file(path);
        // A fatal ASSERT needs a function that returns void, and this one returns the path. The
        // text is flushed when the QFile goes out of scope, before a tool opens the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("% \\iffalse meta-comment\n"
                   "%\n"
                   "% Copyright (C) 2024 by the package's author\n"
                   "% \\fi\n"
                   "%\n"
                   "% \\iffalse\n"
                   "%<driver>\\documentclass{ltxdoc}\n"
                   "%<driver>\\begin{document}\n"
                   "%<driver>  \\DocInput{package.dtx}\n"
                   "%<driver>\\end{document}\n"
                   "% \\fi\n");
        return path;
    }

    static bool HasTool(const char* name) {
        return !QStandardPaths::findExecutable(QString::fromUtf8(name)).isEmpty();
    }

    static inline QTemporaryDir* FInstall = nullptr;
    static inline bool FInstalled = false;
    static inline QString* FInstallLog = nullptr;
    QTemporaryDir FHome;
    int FCharts = 0;
};

TEST_F(DesktopIntegration, TheInstallPutsTheProgramsTheEntryTheIconsAndTheType) {
    for (const char* file :
         {"bin/tarvocharts", "bin/tarvocharts-render", "share/applications/tarvocharts.desktop",
          "share/mime/packages/tarvocharts.xml",
          "share/icons/hicolor/scalable/apps/tarvocharts.svg",
          "share/icons/hicolor/scalable/mimetypes/application-x-tarvochart.svg",
          "share/man/man1/tarvocharts.1.gz", "share/man/man1/tarvocharts-render.1.gz",
          "share/metainfo/org.tarvocharts.TarvoCharts.metainfo.xml",
          "share/doc/tarvocharts/copyright", "share/doc/tarvocharts/changelog.gz"})
        EXPECT_TRUE(QFileInfo(Installed(QString::fromUtf8(file))).isFile()) << file;
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/tarvocharts"))).isExecutable());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        for (const char* icon :
             {"apps/tarvocharts.png", "mimetypes/application-x-tarvochart.png"}) {
            // One arg(size) fills both %1 marks: size 16 with the first icon gives
            // share/icons/hicolor/16x16/apps/tarvocharts.png. A missing or unreadable picture
            // loads as a null image of size 0 by 0, so the size check also proves that the file is
            // there.
            const QImage image(
                Installed(QStringLiteral("share/icons/hicolor/%1x%1/%2").arg(size).arg(icon)));
            EXPECT_EQ(image.size(), QSize(size, size)) << size << " " << icon;
        }
    // The installed renderer runs from its new place.
    const TRun render = RunTool(Installed(QStringLiteral("bin/tarvocharts-render")),
                                {QStringLiteral("--new"), QStringLiteral("--dump")});
    EXPECT_EQ(render.Status, 0) << render.Err.toStdString();
    EXPECT_TRUE(render.Out.startsWith(QStringLiteral("picture 7128 5040")));
}

TEST_F(DesktopIntegration, TheDesktopEntryIsValid) {
    if (!HasTool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    const TRun run = RunTool(QStringLiteral("desktop-file-validate"),
                             {Installed(QStringLiteral("share/applications/tarvocharts.desktop"))});
    EXPECT_EQ(run.Status, 0) << run.Out.toStdString() << run.Err.toStdString();
    // The validator can print warnings and hints and still end with status 0, so its silence is
    // checked as well.
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
}

TEST_F(DesktopIntegration, TheDesktopEntrySpeaksEnglishAndRussian) {
    QFile file(Installed(QStringLiteral("share/applications/tarvocharts.desktop")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QString> entry;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        // Lines without an equals sign give -1 and are passed over, group headers among them. The
        // split is at the first sign, so a value may hold more of them. A translated key keeps its
        // suffix and is stored as Name[ru], for example; a key that comes twice keeps its last
        // value.
        if (equals > 0)
            entry.insert(line.left(equals), line.mid(equals + 1));
    }
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        const QString english = entry.value(QString::fromUtf8(key));
        const QString russian = entry.value(QStringLiteral("%1[ru]").arg(key));
        EXPECT_FALSE(english.isEmpty()) << key;
        EXPECT_FALSE(english.contains(cyrillic)) << key;
        EXPECT_FALSE(russian.isEmpty()) << key << "[ru]";
    }
    // Of the Russian values only the comment must hold Cyrillic letters. The others need just be
    // present, so a name kept in Latin letters passes.
    EXPECT_TRUE(entry.value(QStringLiteral("Comment[ru]")).contains(cyrillic));
}

TEST_F(DesktopIntegration, TheManualPagesShowWithoutWarnings) {
    if (!HasTool("man"))
        GTEST_SKIP() << "man (man-db) is not installed";
    for (const char* program : {"tarvocharts", "tarvocharts-render"}) {
        const TRun run = ShowManualPage(program);
        EXPECT_EQ(run.Status, 0) << program;
        // groff's warnings arrive on standard error and need not change the exit status, so this
        // line is what catches them.
        EXPECT_TRUE(run.Err.isEmpty()) << program << ": " << run.Err.toStdString();
        // The page header opens with the title in capitals and the section, as TARVOCHARTS(1).
        // RunTool's trimming has removed any blank lines above it.
        EXPECT_TRUE(
            run.Out.startsWith(QString::fromUtf8(program).toUpper() + QStringLiteral("(1)")))
            << run.Out.left(200).toStdString();
    }
}

TEST_F(DesktopIntegration, TheRenderersManualPageNamesEveryOptionOfItsHelp) {
    if (!HasTool("man"))
        GTEST_SKIP() << "man (man-db) is not installed";
    const TRun help =
        RunTool(Installed(QStringLiteral("bin/tarvocharts-render")), {QStringLiteral("--help")});
    ASSERT_EQ(help.Status, 0) << help.Err.toStdString();
    const TRun page = ShowManualPage("tarvocharts-render");
    ASSERT_EQ(page.Status, 0);
    // The match must end in a letter, so punctuation after an option stays out: "--dump," gives
    // --dump. An option with digits or capitals would not be matched whole.
    static const QRegularExpression longOption(QStringLiteral("--[a-z][a-z-]*[a-z]"));
    QSet<QString> options;
    for (const QRegularExpressionMatch& match : longOption.globalMatch(help.Out))
        options.insert(match.captured());
    for (const QString& option : options)
        EXPECT_TRUE(page.Out.contains(option)) << option.toStdString();
    // If the pattern found nothing in the help, the loop above would check nothing and pass. Nine
    // is a lower bound, so a new option needs no change here.
    EXPECT_GE(options.size(), 9) << help.Out.toStdString();
}

// The metadata of software centres, read with the launchable entry and the icons beside it.
TEST_F(DesktopIntegration, TheAppStreamMetadataIsValid) {
    if (!HasTool("appstreamcli"))
        GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    // --no-net lets the test run offline. --no-color keeps escape sequences out of the output,
    // where they would stand before the E: or W: that the pattern looks for at the start of a
    // line.
    const TRun run = RunTool(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate-tree"), QStringLiteral("--no-net"),
                              QStringLiteral("--no-color"), FInstall->path()});
    EXPECT_EQ(run.Status, 0) << run.Out.toStdString() << run.Err.toStdString();
    // Shows that the metadata file was found and read, which a clean status alone would not tell.
    EXPECT_TRUE(run.Out.contains(QStringLiteral("org.tarvocharts.TarvoCharts.metainfo.xml")))
        << run.Out.toStdString();
    static const QRegularExpression problem(QStringLiteral("^\\s*[EW]: "),
                                            QRegularExpression::MultilineOption);
    EXPECT_FALSE(run.Out.contains(problem)) << run.Out.toStdString();
}

// xdg-mime outside a desktop session asks File::MimeInfo's mimetype, which reads the shared
// MIME database; without it xdg-mime falls back to file(1), which knows nothing of the type.
TEST_F(DesktopIntegration, XdgMimeTellsChartsFromTexSourcesByTheSignature) {
    if (!HasTool("xdg-mime"))
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    if (!HasTool("mimetype"))
        GTEST_SKIP() << "mimetype (libfile-mimeinfo-perl) is not installed";
    // update-mime-database writes this cache; it is not one of the copied files. Without it each
    // lookup below would fail for the same reason, so the test stops here.
    ASSERT_TRUE(QFileInfo::exists(Installed(QStringLiteral("share/mime/mime.cache"))))
        << "update-mime-database did not run at install";
    const QString chart = WriteChart(QStringLiteral("Продажи"));
    const QString unicode = WriteChart(QStringLiteral("Sales 売上"));
    const QString tex = WriteDocstrip();
    // All three files end in .dtx, so the name cannot decide between the types and the content has
    // to.
    const struct {
        QString File;
        const char* Type;
    } cases[] = {{chart, "application/x-tarvochart"},
                 {unicode, "application/x-tarvochart"},
                 {tex, "text/x-tex"}};
    for (const auto& c : cases) {
        const TRun run = RunTool(QStringLiteral("xdg-mime"), {"query", "filetype", c.File});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out.toStdString(), c.Type) << c.File.toStdString();
    }
    // FHome has no saved choice of application, so the answer has to come from the installed
    // entry.
    const TRun opener =
        RunTool(QStringLiteral("xdg-mime"), {"query", "default", "application/x-tarvochart"});
    EXPECT_EQ(opener.Out.toStdString(), "tarvocharts.desktop") << opener.Err.toStdString();
}

// GLib's reading of the same database, which GTK file managers go by.
TEST_F(DesktopIntegration, GioTellsChartsFromTexSourcesByTheSignature) {
    if (!HasTool("gio"))
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    const QString chart = WriteChart(QStringLiteral("Продажи"));
    const QString tex = WriteDocstrip();
    // Both pairs deduce to QString and const char*, which the braced list needs, as its elements
    // must have one type.
    for (const auto& [file, type] :
         {std::pair{chart, "application/x-tarvochart"}, std::pair{tex, "text/x-tex"}}) {
        const TRun run =
            RunTool(QStringLiteral("gio"), {"info", "--attributes=standard::content-type", file});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        // gio prints other lines about the file too, so the attribute is searched for together
        // with its name.
        EXPECT_TRUE(
            run.Out.contains(QStringLiteral("standard::content-type: ") + QLatin1String(type)))
            << file.toStdString() << "\n"
            << run.Out.toStdString();
    }
}

} // namespace
