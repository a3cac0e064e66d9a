// tarvocharts-render: renders a chart file, or a new chart, without a window and writes it as
// EMF, PNG, SVG or PDF files by their extensions, as a text dump on standard output, or back
// as a chart file.

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "render/EmfWriter.h"
#include "render/PictureDump.h"
#include "render/PictureFiles.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {
const char* const Usage =
    "Usage: tarvocharts-render (CHART.dtx | --new) [--framed] [--dump] [--num-format P]\n"
    "                          [--growth-format P] [--save OUT.dtx]\n"
    "                          [OUT.emf|OUT.png|OUT.svg|OUT.pdf]...\n"
    "  CHART.dtx          the chart file to render\n"
    "  --new              render the contents of a new chart\n"
    "  --framed           outline the chart area as the preview does\n"
    "  --dump             write the picture's records to standard output\n"
    "  --num-format P     number pattern of values, totals and tick labels\n"
    "  --growth-format P  number pattern of growth percentages\n"
    "  --save OUT.dtx     write the chart back as a chart file\n"
    "Each output file is written in the format its extension names.\n";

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
    std::optional<QString> NumFormat;
    std::optional<QString> GrowthFormat;
    std::optional<QString> Save;
    QString Chart;
    QStringList Outputs;
};

bool IsChartFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".dtx"), Qt::CaseInsensitive);
}

bool IsEmfFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive);
}

TRenderOptions ParseRenderOptions(const QStringList& args) {
    TRenderOptions options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw EUsageError(QStringLiteral("%1 needs a value").arg(arg));
            return args[++i];
        };
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
            if (options.Chart.isEmpty() && options.Outputs.isEmpty() && IsChartFileName(arg))
                options.Chart = arg;
            else
                options.Outputs << arg;
        } else if (arg == u"--")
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
        else
            throw EUsageError(QStringLiteral("unknown option %1").arg(arg));
    }
    if (options.Help)
        return options;
    if (options.New == !options.Chart.isEmpty())
        throw EUsageError(QStringLiteral("give either a chart file or --new"));
    if (!options.Dump && !options.Save && options.Outputs.isEmpty())
        throw EUsageError(QStringLiteral("no output: give --dump, --save or an output file"));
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

void Run(const TRenderOptions& options) {
    for (const QString& output : options.Outputs)
        if (!IsEmfFileName(output) && !IsPictureFileType(output))
            throw ETarvoError(
                QStringLiteral(
                    "Cannot write \"%1\": unknown file type, expected .emf, .png, .svg or .pdf")
                    .arg(output));
    // A chart file is read into a new chart, as the editor opens one.
    TTarvoChart chart;
    chart.Reset();
    if (!options.Chart.isEmpty()) {
        TCategoriesUpdate update(chart.Categories());
        chart.LoadFromFile(options.Chart);
    }
    if (options.NumFormat)
        chart.SetNumFormat(*options.NumFormat);
    if (options.GrowthFormat)
        chart.SetGrowthFormat(*options.GrowthFormat);
    chart.Render(options.Framed);
    if (options.Dump) {
        const QByteArray dump = DumpPicture(chart.Picture()).toUtf8();
        if (std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout) != size_t(dump.size()) ||
            std::fflush(stdout) != 0)
            throw ETarvoError(QStringLiteral("Cannot write the dump to standard output"));
    }
    for (const QString& output : options.Outputs) {
        if (IsEmfFileName(output))
            SavePictureAsEmf(chart.Picture(), output, chart.Width(), chart.Height());
        else
            SavePictureFile(chart.Picture(), output, chart.PointsPerMm());
    }
    if (options.Save)
        chart.SaveToFile(*options.Save);
}
} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QGuiApplication app(argc, argv);
    TRenderOptions options;
    try {
        options = ParseRenderOptions(QGuiApplication::arguments().mid(1));
    } catch (const EUsageError& error) {
        PrintError(error.Message());
        std::fputs(Usage, stderr);
        return 2;
    }
    if (options.Help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    try {
        Run(options);
    } catch (const ETarvoError& error) {
        PrintError(error.Message());
        return 1;
    } catch (const std::exception& error) {
        PrintError(QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}
