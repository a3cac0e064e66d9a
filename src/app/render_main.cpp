// tarvocharts-render: renders a chart file, or a new chart, without a window and writes it as
// EMF, PNG, SVG or PDF files by their extensions, as a text dump on standard output, or back
// as a chart file; or renders many chart files into one format in one go.

#include "i18n/Translators.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/ChartFile.h"
#include "persistence/FileErrors.h"
#include "render/EmfWriter.h"
#include "render/PictureDump.h"
#include "render/PictureFiles.h"
#include "render/Render.h"

#include "RenderSession.h"
#include "TarvoVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The usage: both forms of the command line, which Qt's usage line cannot show.
QString Synopsis() {
    return TRenderer::tr(
        "Использование: tarvocharts-render (CHART.dtx | --new) [--framed] [--dump]\n"
        "                                  [--num-format P] [--growth-format P] [--dpi N]\n"
        "                                  [--save OUT.dtx] [OUT.emf|OUT.png|OUT.svg|OUT.pdf]...\n"
        "               tarvocharts-render --format emf|png|svg|pdf [--output-dir DIR] [--framed]\n"
        "                                  [--num-format P] [--growth-format P] [--dpi N]\n"
        "                                  CHART.dtx...\n"
        "\n");
}

// A command line that cannot be followed; reported with the usage, exit status 2.
class EUsageError : public ETarvoError {
public:
    using ETarvoError::ETarvoError;
};

struct TRenderOptions {
    bool New = false;
    bool Framed = false;
    bool Dump = false;
    int DotsPerInch = 0;
    std::optional<QString> NumFormat;
    std::optional<QString> GrowthFormat;
    std::optional<QString> Save;
    std::optional<QString> Format;
    std::optional<QString> OutputDir;
    // The one chart of the first form, or every chart of the --format form.
    QStringList Charts;
    QStringList Outputs;
};

// The options of the command line, each with its help.
struct TRenderCommandLine {
    Q_DECLARE_TR_FUNCTIONS(TRenderCommandLine)

public:
    TRenderCommandLine() {
        Parser.setApplicationDescription(
            tr("Каждый файл вывода записывается в формате, который называет его расширение."));
        All << Parser.addHelpOption() << Parser.addVersionOption() << New << Framed << Dump
            << NumFormat << GrowthFormat << Dpi << Save << Format << OutputDir;
        Parser.addOptions(All.mid(2));
        Parser.addPositionalArgument(QStringLiteral("CHART.dtx"),
                                     tr("файл диаграммы; с --format — каждый файл диаграммы"),
                                     QStringLiteral("(CHART.dtx | --new)"));
        Parser.addPositionalArgument(
            QStringLiteral("OUT"),
            tr("файл вывода: .emf, .png, .svg или .pdf; \"--\" перед файлами, чьи имена "
               "начинаются с дефиса"),
            QStringLiteral("[OUT.emf|OUT.png|OUT.svg|OUT.pdf]..."));
    }

    // The option an argument names ("--name", "--name=value", "-n"), if it is one.
    std::optional<QCommandLineOption> Named(const QString& argument) const {
        if (!argument.startsWith(u'-') || argument.size() < 2 || argument == u"--")
            return std::nullopt;
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        if (const qsizetype equals = name.indexOf(u'='); equals >= 0)
            name.truncate(equals);
        if (name == u"help-all")
            return All.constFirst();
        for (const QCommandLineOption& option : All)
            if (option.names().contains(name))
                return option;
        return std::nullopt;
    }

    // The help: the usage, then Qt's list of the options and arguments.
    QString HelpText() const {
        const QString text = Parser.helpText();
        return Synopsis() + text.mid(text.indexOf(u'\n') + 1);
    }

    QCommandLineParser Parser;
    const QCommandLineOption New{QStringLiteral("new"),
                                 tr("отрисовать содержимое новой диаграммы")};
    const QCommandLineOption Framed{QStringLiteral("framed"),
                                    tr("обвести область диаграммы, как в окне просмотра")};
    const QCommandLineOption Dump{QStringLiteral("dump"),
                                  tr("вывести записи рисунка на стандартный вывод")};
    const QCommandLineOption NumFormat{QStringLiteral("num-format"),
                                       tr("шаблон чисел значений, итогов и подписей шкалы"),
                                       QStringLiteral("P")};
    const QCommandLineOption GrowthFormat{QStringLiteral("growth-format"),
                                          tr("шаблон чисел процентов роста"), QStringLiteral("P")};
    const QCommandLineOption Dpi{
        QStringLiteral("dpi"),
        tr("PNG с N точками на дюйм размера диаграммы (по умолчанию пиксель на восемь точек "
           "рисунка, как в окне просмотра при 100%)"),
        QStringLiteral("N")};
    const QCommandLineOption Save{QStringLiteral("save"),
                                  tr("записать диаграмму обратно в файл диаграммы"),
                                  QStringLiteral("OUT.dtx")};
    const QCommandLineOption Format{QStringLiteral("format"),
                                    tr("отрисовать каждую данную диаграмму в ИМЯ.F рядом с ней"),
                                    QStringLiteral("F")};
    const QCommandLineOption OutputDir{QStringLiteral("output-dir"),
                                       tr("с --format: записать файлы в папку DIR"),
                                       QStringLiteral("DIR")};
    // Every option the parser knows, help and version first.
    QList<QCommandLineOption> All;
};

bool IsChartFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".dtx"), Qt::CaseInsensitive);
}

bool IsEmfFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive);
}

int DotsPerInch(const QString& text) {
    bool ok = false;
    const int dpi = text.toInt(&ok);
    if (!ok || dpi < MinPngDotsPerInch || dpi > MaxPngDotsPerInch)
        throw EUsageError(TRenderer::tr("--dpi требует целого числа от %1 до %2")
                              .arg(MinPngDotsPerInch)
                              .arg(MaxPngDotsPerInch));
    return dpi;
}

// Why the parser refused the arguments, worded as the tool has always worded it: the first
// argument that names no option, or the option whose value is missing.
QString ParseError(const TRenderCommandLine& line, const QStringList& args) {
    for (qsizetype i = 1; i < args.size() && args[i] != u"--"; ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(u'-') || arg == u"-")
            continue;
        const std::optional<QCommandLineOption> option = line.Named(arg);
        if (!option)
            return TRenderer::tr("неизвестный параметр %1").arg(arg);
        if (!option->valueName().isEmpty() && !arg.contains(u'=')) {
            if (i + 1 == args.size())
                return TRenderer::tr("%1 требует значения").arg(arg);
            ++i;
        }
    }
    return line.Parser.errorText();
}

// The options of a command line that asks for a rendering; the parser has been given it.
TRenderOptions RenderOptions(const TRenderCommandLine& line) {
    const QCommandLineParser& parser = line.Parser;
    const auto value = [&parser](const QCommandLineOption& option) -> std::optional<QString> {
        if (!parser.isSet(option))
            return std::nullopt;
        return parser.value(option);
    };
    TRenderOptions options;
    options.New = parser.isSet(line.New);
    options.Framed = parser.isSet(line.Framed);
    options.Dump = parser.isSet(line.Dump);
    options.NumFormat = value(line.NumFormat);
    options.GrowthFormat = value(line.GrowthFormat);
    options.Save = value(line.Save);
    if (const std::optional<QString> dpi = value(line.Dpi))
        options.DotsPerInch = DotsPerInch(*dpi);
    if (const std::optional<QString> format = value(line.Format))
        options.Format = format->toLower();
    options.OutputDir = value(line.OutputDir);
    const QStringList positional = parser.positionalArguments();
    if (options.Format) {
        if (!QStringList{"emf", "png", "svg", "pdf"}.contains(*options.Format))
            throw EUsageError(TRenderer::tr("--format принимает emf, png, svg или pdf"));
        if (options.New || options.Dump || options.Save)
            throw EUsageError(TRenderer::tr("--format принимает файлы диаграмм, а не --new, --dump "
                                            "или --save"));
        if (positional.isEmpty())
            throw EUsageError(TRenderer::tr("--format требует хотя бы одного файла диаграммы"));
        options.Charts = positional;
        return options;
    }
    if (options.OutputDir)
        throw EUsageError(TRenderer::tr("--output-dir используется только с --format"));
    for (const QString& arg : positional) {
        if (options.Charts.isEmpty() && options.Outputs.isEmpty() && IsChartFileName(arg))
            options.Charts << arg;
        else
            options.Outputs << arg;
    }
    if (options.New == !options.Charts.isEmpty())
        throw EUsageError(TRenderer::tr("укажите либо файл диаграммы, либо --new"));
    if (!options.Dump && !options.Save && options.Outputs.isEmpty())
        throw EUsageError(TRenderer::tr("нечего выводить: укажите --dump, --save или файл вывода"));
    return options;
}

// One line of the tool's own on standard error: an error, or a note on a run that goes on.
void PrintMessage(const QString& message) {
    QString line = message;
    line.replace(u'\n', u' ');
    std::fprintf(stderr, "tarvocharts-render: %s\n", line.toLocal8Bit().constData());
}

// Qt's own notes (a missing runtime folder and the like) would mix with the tool's one-line
// error messages; only its critical and fatal messages get through.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintMessage(message);
}

// A chart file read into a new chart, as the editor opens one, or a new chart; rendered.
TPicture LoadAndRender(TRenderSession& session, TTarvoChart& chart, const QString& path,
                       const TRenderOptions& options) {
    chart.Reset();
    if (!path.isEmpty()) {
        TCategoriesUpdate update(chart.Categories());
        // A file read only after a repair is drawn as read, and the run says so.
        const QString note = LoadFromFile(chart, path);
        if (!note.isEmpty())
            PrintMessage(note);
    }
    if (options.NumFormat)
        chart.SetNumFormat(*options.NumFormat);
    if (options.GrowthFormat)
        chart.SetGrowthFormat(*options.GrowthFormat);
    return session.Render(chart, options.Framed);
}

void WriteOutput(TRenderSession& session, const TTarvoChart& chart, const TPicture& picture,
                 const QString& output, int dotsPerInch) {
    if (IsEmfFileName(output))
        SavePictureAsEmf(picture, output, chart.Width(), chart.Height());
    else
        session.WritePicture(chart, picture, output, dotsPerInch);
}

// The charts a run reads, found again under any other name: another spelling of the path, a
// symbolic or a hard link, by device and inode as well as by canonical path. An output that is
// one of them would replace the chart with its picture, so the run is refused, before anything
// is written.
class TInputFiles {
public:
    explicit TInputFiles(const QStringList& paths) {
        for (const QString& path : paths) {
            if (const std::optional<TNode> node = NodeOf(path))
                FByNode.insert(*node, path);
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (!canonical.isEmpty())
                FByCanonical.insert(canonical, path);
        }
    }

    void RefuseAsOutputs(const QStringList& outputs) const {
        for (const QString& output : outputs) {
            std::optional<QString> input;
            if (const std::optional<TNode> node = NodeOf(output); node && FByNode.contains(*node))
                input = FByNode.value(*node);
            const QString canonical = QFileInfo(output).canonicalFilePath();
            if (!input && !canonical.isEmpty() && FByCanonical.contains(canonical))
                input = FByCanonical.value(canonical);
            if (input)
                throw ETarvoError(CannotWriteMessage(
                    output, TRenderer::tr("это тот же файл, что и диаграмма «%1», ничего не "
                                          "записано")
                                .arg(*input)));
        }
    }

private:
    using TNode = std::pair<quint64, quint64>;

    static std::optional<TNode> NodeOf(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return std::nullopt;
        return TNode{quint64(st.st_dev), quint64(st.st_ino)};
    }

    QHash<TNode, QString> FByNode;
    QHash<QString, QString> FByCanonical;
};

void RunOne(TRenderSession& session, const TRenderOptions& options) {
    for (const QString& output : options.Outputs)
        if (!IsEmfFileName(output) && !session.WritesPicture(output))
            throw ETarvoError(CannotWriteMessage(
                output,
                TRenderer::tr("неизвестный тип файла, ожидается .emf, .png, .svg или .pdf")));
    QStringList outputs = options.Outputs;
    if (options.Save)
        outputs << *options.Save;
    TInputFiles(options.Charts).RefuseAsOutputs(outputs);
    TTarvoChart chart;
    const TPicture picture = LoadAndRender(session, chart, options.Charts.value(0), options);
    if (options.Dump) {
        const QByteArray dump = DumpPicture(picture).toUtf8();
        if (std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout) != size_t(dump.size()) ||
            std::fflush(stdout) != 0)
            throw ETarvoError(
                TRenderer::tr("Не удалось вывести записи рисунка на стандартный вывод"));
    }
    for (const QString& output : options.Outputs)
        WriteOutput(session, chart, picture, output, options.DotsPerInch);
    if (options.Save)
        SaveToFile(chart, *options.Save);
}

// Every chart into NAME.FORMAT beside it or in the output folder. A chart that fails is
// reported and the others are still written; the result says whether all were.
bool RunMany(TRenderSession& session, const TRenderOptions& options) {
    const QDir folder(options.OutputDir.value_or(QString()));
    QStringList outputs;
    QSet<QString> taken;
    for (const QString& path : options.Charts) {
        const QFileInfo chart(path);
        const QString name = chart.completeBaseName() + u'.' + *options.Format;
        const QString output =
            options.OutputDir ? folder.filePath(name) : chart.dir().filePath(name);
        const QString key = QDir::cleanPath(QFileInfo(output).absoluteFilePath());
        // Two charts of one name would overwrite each other's picture; nothing is written then.
        if (taken.contains(key))
            throw ETarvoError(CannotWriteMessage(
                output, TRenderer::tr("это имя получают две диаграммы, ничего не записано")));
        taken.insert(key);
        outputs << output;
    }
    TInputFiles(options.Charts).RefuseAsOutputs(outputs);
    if (options.OutputDir && !folder.mkpath(QStringLiteral(".")))
        throw ETarvoError(TRenderer::tr("Не удалось создать папку «%1»").arg(*options.OutputDir));
    bool allWritten = true;
    for (qsizetype i = 0; i < options.Charts.size(); ++i) {
        try {
            TTarvoChart chart;
            const TPicture picture = LoadAndRender(session, chart, options.Charts[i], options);
            WriteOutput(session, chart, picture, outputs[i], options.DotsPerInch);
        } catch (const ETarvoError& error) {
            PrintMessage(error.Message());
            allWritten = false;
        } catch (const std::exception& error) {
            PrintMessage(QString::fromLocal8Bit(error.what()));
            allWritten = false;
        }
    }
    return allWritten;
}
} // namespace

namespace {
// A run is short, and the memory the chart file took is what the picture and the metafile take
// next: freed memory stays with the process for reuse rather than going back to the system, to
// be faulted in again page by page.
void KeepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}
} // namespace

int main(int argc, char** argv) {
    KeepFreedMemory();
    qInstallMessageHandler(QtMessages);
    TRenderSession session(argc, argv);
    // The tool's texts in the desktop's language, as the editor's.
    const TTranslators translators(ResolveLanguage(TLanguageChoice::lcSystem));
    QCoreApplication::setApplicationName(QStringLiteral("tarvocharts-render"));
    QCoreApplication::setApplicationVersion(QLatin1String(TarvoVersion));
    TRenderCommandLine line;
    const QStringList args = session.Arguments();
    TRenderOptions options;
    try {
        if (!line.Parser.parse(args))
            throw EUsageError(ParseError(line, args));
        if (line.Parser.isSet(QStringLiteral("help"))) {
            std::fputs(line.HelpText().toLocal8Bit().constData(), stdout);
            return 0;
        }
        // Qt prints its own options and the version itself, and ends the run.
        if (line.Parser.isSet(QStringLiteral("help-all")) ||
            line.Parser.isSet(QStringLiteral("version")))
            line.Parser.process(args);
        options = RenderOptions(line);
    } catch (const EUsageError& error) {
        PrintMessage(error.Message());
        std::fputs(line.HelpText().toLocal8Bit().constData(), stderr);
        return 2;
    }
    try {
        session.WriteHere(options.Format ? QStringList{u'.' + *options.Format} : options.Outputs);
        if (options.Format) {
            if (!RunMany(session, options))
                return 1;
        } else {
            RunOne(session, options);
        }
    } catch (const ETarvoError& error) {
        PrintMessage(error.Message());
        return 1;
    } catch (const std::exception& error) {
        PrintMessage(QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}
