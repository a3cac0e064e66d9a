// tarvocharts-render: renders a chart without a window and writes it as PNG, SVG or PDF files
// by their extensions, or as a text dump on standard output.

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "render/PictureDump.h"
#include "render/PictureFiles.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {
const char* const Usage =
    "Usage: tarvocharts-render [--new] [--framed] [--dump] [--num-format P] [--growth-format P]\n"
    "                          [OUT.png|OUT.svg|OUT.pdf]...\n"
    "  --new              render the contents of a new chart\n"
    "  --framed           outline the chart area as the preview does\n"
    "  --dump             write the picture's records to standard output\n"
    "  --num-format P     number pattern of values, totals and tick labels\n"
    "  --growth-format P  number pattern of growth percentages\n"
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
    QStringList Outputs;
};

TRenderOptions ParseRenderOptions(const QStringList& args) {
    TRenderOptions options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw EUsageError(QStringLiteral("%1 needs a pattern").arg(arg));
            return args[++i];
        };
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-")
            options.Outputs << arg;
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
        else
            throw EUsageError(QStringLiteral("unknown option %1").arg(arg));
    }
    if (options.Help)
        return options;
    if (!options.New)
        throw EUsageError(QStringLiteral("nothing to render: give --new"));
    if (!options.Dump && options.Outputs.isEmpty())
        throw EUsageError(QStringLiteral("no output: give --dump or an output file"));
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
        if (!IsPictureFileType(output))
            throw ETarvoError(
                QStringLiteral(
                    "Cannot write \"%1\": unknown file type, expected .png, .svg or .pdf")
                    .arg(output));
    TTarvoChart chart;
    if (options.New)
        chart.Reset();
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
    for (const QString& output : options.Outputs)
        SavePictureFile(chart.Picture(), output, chart.PointsPerMm());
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
