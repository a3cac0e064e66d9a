#include "ui/main/Printing.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "render/PainterPlayback.h"
#include "render/Picture.h"
#include "ui/common/StdDialogs.h"
#include "ui/main/BackgroundOutput.h"
#include "ui/main/MainActions.h"
#include "ui/main/PreviewPane.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <memory>

namespace {

// Ends the print job on every path out of the drawing.
class TPrintJob {
public:
    explicit TPrintJob(QPrinter& printer) {
        if (!FPainter.begin(&printer)) {
            const QString target = printer.outputFormat() == QPrinter::PdfFormat
                                       ? printer.outputFileName()
                                       : printer.printerName();
            throw ETarvoError(TPrintCommand::tr("Не удалось начать печать на \"%1\"").arg(target));
        }
    }
    ~TPrintJob() { FPainter.end(); }
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;
    QPainter& Painter() { return FPainter; }

private:
    QPainter FPainter;
};

} // namespace

void PreparePageSetup(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(15, 15, 15, 15));
    printer.setPageLayout(layout);
}

void UsePrintableArea(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
}

void PrintPicture(const TPicture& picture, QPrinter& printer) {
    TPrintJob job(printer);
    // The printable area in printer pixels: the picture takes the page's proportions.
    PlayPicture(picture, job.Painter(), QRectF(0, 0, printer.width(), printer.height()));
}

TPrintCommand::TPrintCommand(QWidget& window, TChartDocument& document, TPreviewPane& preview,
                             TBackgroundOutput& output, const TMainActions& actions)
    : QObject(&window), FWindow(window), FDocument(document), FPreview(preview), FOutput(output) {
    Execute(actions.acFilePrintChart, this, &TPrintCommand::acFilePrintChartExecute);
}

TPrintCommand::~TPrintCommand() = default;

QPrinter& TPrintCommand::Printer() {
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

void TPrintCommand::acFilePrintChartExecute() {
    // The printer is set up only once it has printed what it was given before.
    FOutput.Finish();
    FPreview.RenderPreview(true);
    QPrinter& printer = Printer();
    PreparePageSetup(printer);
    if (!StdDialogs().PageSetup(&FWindow, printer))
        return;
    printer.setDocName(FDocument.ShownFileName());
    UsePrintableArea(printer);
    // The page is drawn from a copy while the window goes on; once it is printed the preview
    // shows the picture without its outline until it is next rebuilt.
    auto picture = std::make_shared<const TPicture>(FPreview.Picture());
    FOutput.Start([picture, &printer] { PrintPicture(*picture, printer); },
                  [this] { FPreview.RenderPreview(false); });
}
