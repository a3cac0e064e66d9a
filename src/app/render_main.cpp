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

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
QString Usage() {
    return TRenderer::tr(
        "Использование: tarvocharts-render (CHART.dtx | --new) [--framed] [--dump]\n"
        "                                  [--num-format P] [--growth-format P] [--dpi N]\n"
        "                                  [--save OUT.dtx] [OUT.emf|OUT.png|OUT.svg|OUT.pdf]...\n"
        "               tarvocharts-render --format emf|png|svg|pdf [--output-dir DIR] [--framed]\n"
        "                                  [--num-format P] [--growth-format P] [--dpi N]\n"
        "                                  CHART.dtx...\n"
        "  CHART.dtx          файл диаграммы, которую нужно отрисовать\n"
        "  --new              отрисовать содержимое новой диаграммы\n"
        "  --framed           обвести область диаграммы, как в окне просмотра\n"
        "  --dump             вывести записи рисунка на стандартный вывод\n"
        "  --num-format P     шаблон чисел значений, итогов и подписей шкалы\n"
        "  --growth-format P  шаблон чисел процентов роста\n"
        "  --dpi N            PNG с N точками на дюйм размера диаграммы (по умолчанию пиксель\n"
        "                     на восемь точек рисунка, как в окне просмотра при 100%)\n"
        "  --save OUT.dtx     записать диаграмму обратно в файл диаграммы\n"
        "  --format F         отрисовать каждую данную диаграмму в ИМЯ.F рядом с ней\n"
        "  --output-dir DIR   с --format: записать файлы в папку DIR\n"
        "Каждый файл вывода записывается в формате, который называет его расширение.\n");
}

// A command line that cannot be followed; reported with the usage, exit status 2.
class EUsageError : public ETarvoError {
public:
    using ETarvoError::ETarvoError;
};

struct TRenderOptions {
    bool Help = false;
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

TRenderOptions ParseRenderOptions(const QStringList& args) {
    TRenderOptions options;
    bool optionsEnded = false;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw EUsageError(TRenderer::tr("%1 требует значения").arg(arg));
            return args[++i];
        };
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-")
            positional << arg;
        else if (arg == u"--")
            optionsEnded = true;
        else if (arg == u"--help" || arg == u"-h")
            options.Help = true;
        else if (arg == u"--new")
            options.New = true;
        else if (arg == u"--framed")
            options.Framed = true;
        else if (arg == u"--dump")
            options.Dump = true;
        else if (arg == u"--num-format")
            options.NumFormat = value();
        else if (arg == u"--growth-format")
            options.GrowthFormat = value();
        else if (arg == u"--save")
            options.Save = value();
        else if (arg == u"--dpi")
            options.DotsPerInch = DotsPerInch(value());
        else if (arg == u"--format")
            options.Format = value().toLower();
        else if (arg == u"--output-dir")
            options.OutputDir = value();
        else
            throw EUsageError(TRenderer::tr("неизвестный параметр %1").arg(arg));
    }
    if (options.Help)
        return options;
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

void PrintError(const QString& message) {
    QString line = message;
    line.replace(u'\n', u' ');
    std::fprintf(stderr, "tarvocharts-render: %s\n", line.toLocal8Bit().constData());
}

// Qt's own notes (a missing runtime folder and the like) would mix with the tool's one-line
// error messages; only its critical and fatal messages get through.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message);
}

// A chart file read into a new chart, as the editor opens one, or a new chart; rendered.
TPicture LoadAndRender(TRenderSession& session, TTarvoChart& chart, const QString& path,
                       const TRenderOptions& options) {
    chart.Reset();
    if (!path.isEmpty()) {
        TCategoriesUpdate update(chart.Categories());
        LoadFromFile(chart, path);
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

void RunOne(TRenderSession& session, const TRenderOptions& options) {
    for (const QString& output : options.Outputs)
        if (!IsEmfFileName(output) && !session.WritesPicture(output))
            throw ETarvoError(CannotWriteMessage(
                output,
                TRenderer::tr("неизвестный тип файла, ожидается .emf, .png, .svg или .pdf")));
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
    if (options.OutputDir && !folder.mkpath(QStringLiteral(".")))
        throw ETarvoError(TRenderer::tr("Не удалось создать папку «%1»").arg(*options.OutputDir));
    bool allWritten = true;
    for (qsizetype i = 0; i < options.Charts.size(); ++i) {
        try {
            TTarvoChart chart;
            const TPicture picture = LoadAndRender(session, chart, options.Charts[i], options);
            WriteOutput(session, chart, picture, outputs[i], options.DotsPerInch);
        } catch (const ETarvoError& error) {
            PrintError(error.Message());
            allWritten = false;
        } catch (const std::exception& error) {
            PrintError(QString::fromLocal8Bit(error.what()));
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
    TRenderOptions options;
    try {
        options = ParseRenderOptions(session.Arguments().mid(1));
    } catch (const EUsageError& error) {
        PrintError(error.Message());
        std::fputs(Usage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (options.Help) {
        std::fputs(Usage().toLocal8Bit().constData(), stdout);
        return 0;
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
        PrintError(error.Message());
        return 1;
    } catch (const std::exception& error) {
        PrintError(QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}
