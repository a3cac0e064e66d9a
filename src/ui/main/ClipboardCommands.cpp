#include "ui/main/ClipboardCommands.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"
#include "persistence/ClipboardCells.h"
#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "ui/main/BackgroundOutput.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/MainActions.h"
#include "ui/main/PreviewPane.h"
#include "ui/main/Session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// LibreOffice's own name for an enhanced metafile on the clipboard, the only one it pastes a
// metafile from.
const QString LibreOfficeEmfFlavour =
    QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\"");

} // namespace

TClipboardCommands::TClipboardCommands(QWidget& window, TChartDocument& document,
                                       TCategoryGrid& grid, TPreviewPane& preview,
                                       TBackgroundOutput& output, const TSession& session,
                                       const TMainActions& actions)
    : QObject(&window), FDocument(document), FGrid(grid), FPreview(preview), FOutput(output),
      FSession(session) {
    Execute(actions.acEditCopyChart, this, &TClipboardCommands::acEditCopyChartExecute);
    Execute(actions.acEditCopyVector, this, &TClipboardCommands::acEditCopyVectorExecute);
    Execute(actions.acEditPaste, this, &TClipboardCommands::acEditPasteExecute);
}

void TClipboardCommands::acEditCopyChartExecute() { CopyPicture(TPictureFlavours::WithPng); }

void TClipboardCommands::acEditCopyVectorExecute() { CopyPicture(TPictureFlavours::VectorOnly); }

// The picture without the outline of its chart area, as it is exported, in the flavours other
// programs take: LibreOffice its own flavour of EMF, but Writer a PNG whenever there is one;
// Inkscape the SVG before any other; image editors and browsers the PNG. The images are made
// from a copy while the window goes on, and put on the clipboard when all are ready.
void TClipboardCommands::CopyPicture(TPictureFlavours flavours) {
    const std::shared_ptr<const TPicture> picture = FPreview.ExportPicture();
    const TTarvoChart& chart = FDocument.Chart();
    const int pointsPerMm = chart.PointsPerMm();
    const double widthMm = chart.Width();
    const double heightMm = chart.Height();
    std::optional<TPngFormat> png;
    if (flavours == TPictureFlavours::WithPng)
        png = PngFormatAt(*picture, pointsPerMm, FSession.PngResolution);
    using TImages = std::vector<std::pair<QString, QByteArray>>;
    auto images = std::make_shared<TImages>();
    FOutput.Start(
        [=] {
            images->emplace_back(LibreOfficeEmfFlavour, EmfBytes(*picture, widthMm, heightMm));
            images->emplace_back(QStringLiteral("image/svg+xml"),
                                 PictureSvgBytes(*picture, pointsPerMm, TSvgUnit::CssPixel));
            if (png)
                images->emplace_back(QStringLiteral("image/png"), PicturePngBytes(*picture, *png));
        },
        [images] {
            auto data = std::make_unique<QMimeData>();
            for (const auto& [flavour, bytes] : *images)
                data->setData(flavour, bytes);
            QGuiApplication::clipboard()->setMimeData(data.release());
        });
}

// Cells copied from a spreadsheet, from the current cell on, read from the richest flavour the
// clipboard offers. One cell goes into the current cell. Three columns or more are whole
// categories (title, value 1, value 2); fewer go in from the current column, as a spreadsheet
// pastes them. Rows past the last category add categories; a first row of captions goes under
// the columns. A row that is no category stops the whole paste with a message naming it.
void TClipboardCommands::acEditPasteExecute() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    const TTextTable table = ReadClipboardCells(*data);
    if (table.Rows.empty())
        return;
    FGrid.CommitEdit();
    const int row = std::max(FGrid.CurrentRow(), 1);
    const int column = FGrid.CurrentColumn();
    if (table.Rows.size() == 1 && table.Rows[0].Cells.size() == 1 && !table.Rows[0].UnclosedQuote)
        return FGrid.PasteCell(column, row, table.Rows[0]);
    qsizetype width = 1;
    for (const TTextRow& line : table.Rows)
        width = std::max(width, line.Cells.size());
    TCategoryColumns columns;
    if (width < CategoryFieldCount) {
        const int first = std::clamp(column - 1, 0, CategoryFieldCount - 1);
        if (first + width > CategoryFieldCount)
            throw ETarvoError(tr("Данные не вставлены: два столбца ячеек не помещаются начиная "
                                 "со столбца \"Значение 2\""));
        columns.First = TCategoryField(first);
        columns.Count = int(width);
    }
    const TCategoryRows rows = ReadCategoryRows(table, columns);
    if (!rows.Problems.empty())
        throw ETarvoError(RowProblemsMessage(
            tr("Данные не вставлены: не все строки из буфера обмена читаются как категории "
               "(название, значение 1, значение 2)."),
            rows.Problems));
    if (row - 1 + qsizetype(rows.Rows.size()) > MaxChartCategories)
        throw ETarvoError(tr("Данные не вставлены: в диаграмме может быть не более %1 категорий")
                              .arg(MaxChartCategories));
    const TRowsPut put = FDocument.PutRows(row - 1, rows);
    if (put.FixedStepTicks > 0)
        emit Status(AutoStepMessage(FDocument.Chart(), put));
}
