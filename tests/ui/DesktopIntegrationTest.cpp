// The installed program as the desktop sees it: the menu entry, the icons and the chart file
// type, checked with the desktop's own tools. Each check is skipped only when its tool is not
// there.
#include "model/TarvoChart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// The system's data folders, where the shared MIME database knows TeX and the rest.
QString SystemDataDirs() {
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    return dirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : dirs;
}

class DesktopIntegration : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FInstall = new QTemporaryDir();
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        if (cmake.isEmpty())
            return;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DESTDIR"));
        process.setProcessEnvironment(env);
        process.start(cmake, {QStringLiteral("--install"), QStringLiteral(TARVO_BINARY_DIR),
                              QStringLiteral("--prefix"), FInstall->path()});
        FInstalled = process.waitForFinished(120000) &&
                     process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        FInstallLog = new QString(QString::fromLocal8Bit(process.readAll()));
    }
    static void TearDownTestSuite() {
        delete FInstall;
        delete FInstallLog;
        FInstall = nullptr;
        FInstallLog = nullptr;
    }

    void SetUp() override {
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
    TRun RunTool(const QString& program, const QStringList& args) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), FHome.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Installed(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), SystemDataDirs());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        TRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.Out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        run.Err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return run;
    }

    // A chart file and a TeX documented source, both named *.dtx.
    QString WriteChart(const QString& title) {
        TTarvoChart chart;
        chart.Reset();
        chart.Categories()[0].SetTitle(title);
        const QString path = FHome.filePath(QStringLiteral("chart-%1.dtx").arg(++FCharts));
        chart.SaveToFile(path);
        return path;
    }
    QString WriteDocstrip() {
        const QString path = FHome.filePath(QStringLiteral("package.dtx"));
        QFile file(path);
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
          "share/icons/hicolor/scalable/mimetypes/application-x-tarvochart.svg"})
        EXPECT_TRUE(QFileInfo(Installed(QString::fromUtf8(file))).isFile()) << file;
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/tarvocharts"))).isExecutable());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        for (const char* icon :
             {"apps/tarvocharts.png", "mimetypes/application-x-tarvochart.png"}) {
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
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
}

// xdg-mime outside a desktop session asks File::MimeInfo's mimetype, which reads the shared
// MIME database; without it xdg-mime falls back to file(1), which knows nothing of the type.
TEST_F(DesktopIntegration, XdgMimeTellsChartsFromTexSourcesByTheSignature) {
    if (!HasTool("xdg-mime"))
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    if (!HasTool("mimetype"))
        GTEST_SKIP() << "mimetype (libfile-mimeinfo-perl) is not installed";
    ASSERT_TRUE(QFileInfo::exists(Installed(QStringLiteral("share/mime/mime.cache"))))
        << "update-mime-database did not run at install";
    const QString chart = WriteChart(QStringLiteral("Продажи"));
    const QString unicode = WriteChart(QStringLiteral("Sales 売上"));
    const QString tex = WriteDocstrip();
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
    for (const auto& [file, type] :
         {std::pair{chart, "application/x-tarvochart"}, std::pair{tex, "text/x-tex"}}) {
        const TRun run =
            RunTool(QStringLiteral("gio"), {"info", "--attributes=standard::content-type", file});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(
            run.Out.contains(QStringLiteral("standard::content-type: ") + QLatin1String(type)))
            << file.toStdString() << "\n"
            << run.Out.toStdString();
    }
}

} // namespace
