#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"
#include "ui/main/qoxMruHandler.h"
#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "render/Render.h"
#include "ui/common/StdDialogs.h"
#include "ui/main/BackgroundOutput.h"
#include "ui/main/CategoryGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

enum class TChartFileFormat : uint8_t { ffEmf, ffSvg, ffPdf, ffPng };

// The picture formats of "Сохранить график как", the enhanced metafile first and the default.
struct TChartFileType {
    TChartFileFormat Format;
    const char* Filter;
    const char* Extension;
};
const TChartFileType ChartFileTypes[] = {
    {TChartFileFormat::ffEmf, "Enhanced Metafiles (*.emf)", "emf"},
    {TChartFileFormat::ffSvg, "Scalable Vector Graphics (*.svg)", "svg"},
    {TChartFileFormat::ffPdf, "Portable Document Format (*.pdf)", "pdf"},
    {TChartFileFormat::ffPng, "Portable Network Graphics (*.png)", "png"},
};

// A name's own extension names the format; a name with another one is written in the format
// of the filter chosen.
TChartFileFormat ChartFileFormat(const TStdDialogs::TFileChoice& choice) {
    const QString extension = QFileInfo(choice.Path).suffix().toLower();
    for (const TChartFileType& type : ChartFileTypes)
        if (extension == QLatin1String(type.Extension))
            return type.Format;
    const int count = int(std::size(ChartFileTypes));
    return ChartFileTypes[std::clamp(choice.Filter, 0, count - 1)].Format;
}

} // namespace

void TfrmMain::acFileNewExecute() {
    if (QuerySaveChanges())
        NewDocument();
}

void TfrmMain::acFileOpenExecute() {
    if (!QuerySaveChanges())
        return;
    TStdDialogs::TFileDialogOptions options;
    options.Filter = QStringLiteral("Файлы диаграмм (*.dtx)");
    options.DefaultExtension = QStringLiteral("dtx");
    options.InitialPath =
        !FLastPath.isEmpty() && QFileInfo(FLastPath).isDir() ? FLastPath : ProgramFolder();
    const auto chosen = StdDialogs().OpenFileName(this, options);
    if (!chosen)
        return;
    OpenDocument(*chosen);
    FMruHandler->AddFile(*chosen);
}

void TfrmMain::acFileSaveExecute() { SaveDocument(); }

void TfrmMain::acFileSaveAsExecute() { SaveDocumentAs(); }

void TfrmMain::acFileSaveChartExecute() {
    TStdDialogs::TFileDialogOptions options;
    options.Title = QStringLiteral("Сохранить график как");
    QStringList filters;
    for (const TChartFileType& type : ChartFileTypes)
        filters << QString::fromUtf8(type.Filter);
    options.Filter = filters.join(QStringLiteral(";;"));
    options.DefaultExtension = QStringLiteral("emf");
    const QFileInfo document(FFileName);
    if (!IsUntitled() && document.isFile())
        options.InitialPath =
            document.dir().filePath(document.completeBaseName() + QStringLiteral(".emf"));
    else
        options.InitialPath = ProgramFolder();
    const auto chosen = StdDialogs().SaveFileChoice(this, options);
    if (!chosen)
        return;
    const TChartFileFormat format = ChartFileFormat(*chosen);
    if (format == TChartFileFormat::ffPng) {
        const auto resolution =
            StdDialogs().AskInteger(this, {QStringLiteral("Сохранить график как"),
                                           QStringLiteral("Разрешение PNG, точек на дюйм:"),
                                           FPngResolution, MinPngDotsPerInch, MaxPngDotsPerInch});
        if (!resolution)
            return;
        FPngResolution = *resolution;
    }
    // The exported picture has no outline around the chart area; it is written from a copy
    // while the preview gets its outlined picture back. After a failed write the preview shows
    // the picture without its outline until it is next rebuilt.
    auto picture = std::make_shared<const TPicture>(Render(*FChart, false));
    RenderPreview(true);
    const QString path = chosen->Path;
    const int pointsPerMm = FChart->PointsPerMm();
    const double widthMm = FChart->Width();
    const double heightMm = FChart->Height();
    const TPngFormat png = PngFormatAt(*picture, pointsPerMm, FPngResolution);
    FOutput->Start(
        [=] {
            switch (format) {
            case TChartFileFormat::ffSvg:
                SavePictureSvg(*picture, path, pointsPerMm);
                break;
            case TChartFileFormat::ffPdf:
                SavePicturePdf(*picture, path, pointsPerMm);
                break;
            case TChartFileFormat::ffPng:
                SavePicturePng(*picture, path, png);
                break;
            default:
                SavePictureAsEmf(*picture, path, widthMm, heightMm);
                break;
            }
        },
        {}, [this] { RenderPreview(false); });
}

void TfrmMain::acFileImportCsvExecute() {
    if (!QuerySaveChanges())
        return;
    TStdDialogs::TFileDialogOptions options;
    options.Title = QStringLiteral("Импорт CSV");
    options.Filter = QStringLiteral("Таблицы CSV и TSV (*.csv *.tsv *.txt);;Все файлы (*)");
    options.DefaultExtension = QStringLiteral("csv");
    options.InitialPath =
        !FLastPath.isEmpty() && QFileInfo(FLastPath).isDir() ? FLastPath : ProgramFolder();
    options.ReadOnlyAllowed = true;
    const auto chosen = StdDialogs().OpenFileName(this, options);
    if (!chosen)
        return;

    // The whole file is read before the document changes: a file that fails leaves it be.
    const QString text = ReadTextFile(*chosen);
    const TCategoryRows rows =
        ReadCategoryRows(ParseDelimitedText(text, DetectSeparator(text)),
                         {TCategoryField::cfTitle, CategoryFieldCount, true});
    if (!rows.Problems.empty())
        throw ETarvoError(RowProblemsMessage(
            QStringLiteral("Файл \"%1\" не импортирован: не все его строки читаются как "
                           "категории (название, значение 1, значение 2).")
                .arg(*chosen),
            rows.Problems));
    if (rows.Rows.empty())
        throw ETarvoError(QStringLiteral("В файле \"%1\" нет ни одной категории").arg(*chosen));
    if (rows.Rows.size() > size_t(MaxChartCategories))
        throw ETarvoError(QStringLiteral("Файл \"%1\" содержит слишком много категорий: %2, "
                                         "допустимо не более %3")
                              .arg(*chosen)
                              .arg(rows.Rows.size())
                              .arg(MaxChartCategories));

    {
        TCategoriesUpdate update(FChart->Categories());
        FChart->Reset();
        TCategoriesCollection& categories = FChart->Categories();
        PutCategoryRows(categories, 0, rows.Rows);
        // Every imported category looks like the one of a new chart.
        const TCategory& model = categories[0];
        for (int i = 1; i < categories.Count(); ++i) {
            TCategory& category = categories[i];
            category.SetTitleMode(model.TitleMode());
            category.SetGrowthVisible(model.GrowthVisible());
            category.SetBarVisible(model.BarVisible());
            category.SetUseGradient(model.UseGradient());
            category.SetGradOrientation(model.GradOrientation());
            category.SetColor(model.Color());
            category.SetColor2(model.Color2());
            category.SetTableColor(model.TableColor());
        }
    }
    FFileName = UntitledName;
    UpdateCaption();
    DrawGrid1->RepaintGrid();
    // Nothing of it is saved yet, so closing asks.
    SetModified(true);
    SetZoom(8);
    RenderPreview(true);
}
