/*
 * Carries out the file commands: it opens, replaces, saves and imports the document and exports
 * its picture. Commands that replace the document ask QuerySaveChanges, which may save through
 * SaveDocument and SaveDocumentAs; only OpenDocument and OpenAndRemember leave the asking to their
 * caller. Both ways of opening end in Opened, which records the folder and passes on a note.
 * Failures travel as exceptions, so the steps after a failing call, such as adding a recent file,
 * are skipped. The session carries the last folder and the PNG resolution from one command to the
 * next.
 */
#include "ui/main/FileCommands.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"
#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "ui/common/StdDialogs.h"
#include "ui/main/BackgroundOutput.h"
#include "ui/main/MainActions.h"
#include "ui/main/PreviewPane.h"
#include "ui/main/Session.h"
#include "ui/main/qoxMruHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

// Makes the path absolute, drops the file name and ends in a separator: "/home/charts/sales.dtx"
// gives "/home/charts/". On Windows the slashes become backslashes.
QString FolderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

// The folder the Open dialogs start in: the last one used while it is there.
QString OpenFolder(const QString& lastPath) {
    return !lastPath.isEmpty() && QFileInfo(lastPath).isDir() ? lastPath : ProgramFolder();
}

// The filter number a dialog returns is an index into ChartFileTypes, not a value of this type;
// convert it through the table.
enum class TChartFileFormat : uint8_t { ffEmf, ffSvg, ffPdf, ffPng };

// The picture formats of "Сохранить график как", the enhanced metafile first and the default.
struct TChartFileType {
    TChartFileFormat Format;
    // Marked for translation here and translated only when the dialog's filter list is built.
    const char* Filter;
    // Lower case and without a dot, because it is compared with a suffix that has been lowered.
    const char* Extension;
};
// The dialog's filters are listed in this order and the chosen number indexes the same table, so
// moving a row moves both together.
const TChartFileType ChartFileTypes[] = {
    {TChartFileFormat::ffEmf, QT_TRANSLATE_NOOP("TFileCommands", "Enhanced Metafiles (*.emf)"),
     "emf"},
    {TChartFileFormat::ffSvg,
     QT_TRANSLATE_NOOP("TFileCommands", "Scalable Vector Graphics (*.svg)"), "svg"},
    {TChartFileFormat::ffPdf,
     QT_TRANSLATE_NOOP("TFileCommands", "Portable Document Format (*.pdf)"), "pdf"},
    {TChartFileFormat::ffPng,
     QT_TRANSLATE_NOOP("TFileCommands", "Portable Network Graphics (*.png)"), "png"},
};

// A name's own extension names the format; a name with another one is written in the format
// of the filter chosen.
TChartFileFormat ChartFileFormat(const TStdDialogs::TFileChoice& choice) {
    // Takes what follows the last dot, in lower case: "sales.v2.PNG" gives "png", and a name
    // without a dot gives an empty text that matches no row.
    const QString extension = QFileInfo(choice.Path).suffix().toLower();
    for (const TChartFileType& type : ChartFileTypes)
        if (extension == QLatin1String(type.Extension))
            return type.Format;
    const int count = int(std::size(ChartFileTypes));
    // The clamp keeps the index within the table: -1 falls to row 0, the metafile, and 9 falls to
    // row 3, PNG. A name "sales.txt" with filter 2 is written as PDF, and its name stays as typed.
    return ChartFileTypes[std::clamp(choice.Filter, 0, count - 1)].Format;
}

} // namespace

// The window owns this object as its QObject parent. The other arguments except the actions are
// kept as references, so they must outlive it.
TFileCommands::TFileCommands(QWidget& window, TChartDocument& document, TSession& session,
                             TqoxMruHandler& recentFiles, TPreviewPane& preview,
                             TBackgroundOutput& output, const TMainActions& actions)
    : QObject(&window), FWindow(window), FDocument(document), FSession(session),
      FRecentFiles(recentFiles), FPreview(preview), FOutput(output) {
    Execute(actions.acFileNew, this, &TFileCommands::acFileNewExecute);
    Execute(actions.acFileOpen, this, &TFileCommands::acFileOpenExecute);
    Execute(actions.acFileImportCsv, this, &TFileCommands::acFileImportCsvExecute);
    Execute(actions.acFileSave, this, &TFileCommands::acFileSaveExecute);
    Execute(actions.acFileSaveAs, this, &TFileCommands::acFileSaveAsExecute);
    Execute(actions.acFileSaveChart, this, &TFileCommands::acFileSaveChartExecute);
}

// The document opens the file before Opened is entered, so after an error the last folder is still
// the old one.
void TFileCommands::OpenDocument(const QString& path) { Opened(path, FDocument.Open(path)); }

bool TFileCommands::ReplaceWithFile(const QString& path) {
    // Holds the new chart apart from the document while the question is asked, so an answer of
    // Cancel costs nothing.
    TReadChart read = FDocument.ReadFile(path);
    if (!QuerySaveChanges())
        return false;
    // Hands over the chart already read; after the move the local one must not be used.
    Opened(path, FDocument.Open(path, std::move(read)));
    return true;
}

void TFileCommands::Opened(const QString& path, const QString& note) {
    FSession.LastPath = FolderOf(path);
    if (!note.isEmpty())
        emit Status(note);
}

// The order matters: a file that fails to open throws before it can get into the recent files.
void TFileCommands::OpenAndRemember(const QString& path) {
    OpenDocument(path);
    FRecentFiles.AddFile(path);
}

// Save answering false leads on to the Save As dialog, but an error it throws does not. The result
// is false only when that dialog is cancelled.
bool TFileCommands::SaveDocument() { return FDocument.Save() || SaveDocumentAs(); }

bool TFileCommands::SaveDocumentAs() {
    TStdDialogs::TFileDialogOptions options;
    options.Filter = tr("Файлы диаграмм (*.dtx)");
    options.DefaultExtension = QStringLiteral("dtx");
    // An untitled document is offered under its shown name in the program's folder, a named one
    // under its present path.
    options.InitialPath =
        FDocument.IsUntitled()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(FDocument.ShownFileName())
            : FDocument.FileName();
    const auto chosen = StdDialogs().SaveFileName(&FWindow, options);
    if (!chosen)
        return false;
    // The folder is remembered before the write, so it stays even if SaveAs throws; the recent
    // files get the name only after a successful save.
    FSession.LastPath = FolderOf(*chosen);
    FDocument.SaveAs(*chosen);
    FRecentFiles.AddFile(*chosen);
    return true;
}

bool TFileCommands::QuerySaveChanges() {
    if (!FDocument.Modified())
        return true;
    const auto answer = StdDialogs().MessageBox(
        &FWindow, tr("Сохранить изменения в документе \"%1\"?").arg(FDocument.ShownFileName()),
        TStdDialogs::TMsgIcon::Question, TStdDialogs::TMsgButtons::YesNoCancel);
    // Yes gives the result of the save, so cancelling the Save As dialog also stops the caller
    // from replacing the document. No goes on without saving, and any other answer stops it.
    switch (answer) {
    case TStdDialogs::TMsgResult::Yes:
        return SaveDocument();
    case TStdDialogs::TMsgResult::No:
        return true;
    default:
        return false;
    }
}

void TFileCommands::WMDropFiles(const QList<QUrl>& urls) {
    // The empty test must come first, since constFirst needs an element. Only the first address
    // counts, and one that is not a local file, such as a web page, is ignored.
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    const QString path = urls.constFirst().toLocalFile();
    // Folders are passed over without a message. The file is remembered only if it really took the
    // document's place, not when the user cancelled.
    if (QFileInfo(path).isFile() && ReplaceWithFile(path))
        FRecentFiles.AddFile(path);
}

void TFileCommands::MruHandlerClick(const QString& fileName) { ReplaceWithFile(fileName); }

void TFileCommands::acFileNewExecute() {
    if (QuerySaveChanges())
        FDocument.New();
}

// Asks about changes before the dialog comes up, unlike ReplaceWithFile. Answering No discards
// nothing yet: the document stays if the dialog is then cancelled or the file fails.
void TFileCommands::acFileOpenExecute() {
    if (!QuerySaveChanges())
        return;
    TStdDialogs::TFileDialogOptions options;
    options.Filter = tr("Файлы диаграмм (*.dtx)");
    options.DefaultExtension = QStringLiteral("dtx");
    options.InitialPath = OpenFolder(FSession.LastPath);
    const auto chosen = StdDialogs().OpenFileName(&FWindow, options);
    if (chosen)
        OpenAndRemember(*chosen);
}

void TFileCommands::acFileSaveExecute() { SaveDocument(); }

void TFileCommands::acFileSaveAsExecute() { SaveDocumentAs(); }

void TFileCommands::acFileSaveChartExecute() {
    TStdDialogs::TFileDialogOptions options;
    options.Title = tr("Сохранить график как");
    QStringList filters;
    for (const TChartFileType& type : ChartFileTypes)
        filters << tr(type.Filter);
    // Qt file dialogs separate their filters with a double semicolon.
    options.Filter = filters.join(QStringLiteral(";;"));
    options.DefaultExtension = QStringLiteral("emf");
    const QFileInfo document(FDocument.FileName());
    // completeBaseName drops only the last extension, so "sales.v2.dtx" proposes "sales.v2.emf"
    // beside the document. An untitled document, or one whose file is gone, gets just the
    // program's folder.
    if (!FDocument.IsUntitled() && document.isFile())
        options.InitialPath =
            document.dir().filePath(document.completeBaseName() + QStringLiteral(".emf"));
    else
        options.InitialPath = ProgramFolder();
    const auto chosen = StdDialogs().SaveFileChoice(&FWindow, options);
    if (!chosen)
        return;
    const TChartFileFormat format = ChartFileFormat(*chosen);
    // Only PNG needs a resolution. The answer is kept in the session, where the next export and
    // the copying of the chart as PNG find it; cancelling here ends the export before a picture is
    // taken.
    if (format == TChartFileFormat::ffPng) {
        const auto resolution = StdDialogs().AskInteger(
            &FWindow, {tr("Сохранить график как"), tr("Разрешение PNG, точек на дюйм:"),
                       FSession.PngResolution, MinPngDotsPerInch, MaxPngDotsPerInch});
        if (!resolution)
            return;
        FSession.PngResolution = *resolution;
    }
    // The exported picture has no outline around the chart area; it is written from a copy
    // while the preview gets its outlined picture back. After a failed write the preview shows
    // the picture without its outline until it is next rebuilt.
    const std::shared_ptr<const TPicture> picture = FPreview.ExportPicture();
    // From here to the PNG format, the values the job needs are copied into locals. The job
    // captures them by value and so reads neither the document nor the session, which may change
    // while it runs.
    const QString path = chosen->Path;
    const TTarvoChart& chart = FDocument.Chart();
    const int pointsPerMm = chart.PointsPerMm();
    const double widthMm = chart.Width();
    const double heightMm = chart.Height();
    const QSizeF pageMm(widthMm, heightMm);
    const TPngFormat png = PngFormatAt(*picture, pointsPerMm, FSession.PngResolution);
    FOutput.Start(
        [=] {
            // The metafile is the default case, so a format added to the enumeration without a
            // case of its own would be written as EMF.
            switch (format) {
            case TChartFileFormat::ffSvg:
                SavePictureSvg(*picture, path, pointsPerMm);
                break;
            case TChartFileFormat::ffPdf:
                SavePicturePdf(*picture, path, pageMm);
                break;
            case TChartFileFormat::ffPng:
                SavePicturePng(*picture, path, png);
                break;
            default:
                SavePictureAsEmf(*picture, path, widthMm, heightMm);
                break;
            }
        },
        {}, [this] { FPreview.RenderPreview(false); });
}

// Bad lines do not stop the import as long as one line is good: with 5 lines of which 2 are
// unreadable, 3 categories go in and a warning names the 2. Only a file without a single category,
// or with too many, is refused.
void TFileCommands::acFileImportCsvExecute() {
    if (!QuerySaveChanges())
        return;
    TStdDialogs::TFileDialogOptions options;
    options.Title = tr("Импорт CSV");
    options.Filter = tr("Таблицы CSV и TSV (*.csv *.tsv *.txt);;Все файлы (*)");
    options.DefaultExtension = QStringLiteral("csv");
    options.InitialPath = OpenFolder(FSession.LastPath);
    options.ReadOnlyAllowed = true;
    const auto chosen = StdDialogs().OpenFileName(&FWindow, options);
    if (!chosen)
        return;

    // The whole file is read before the document changes: a file that fails leaves it be.
    const QString text = ReadTextFile(*chosen);
    // The separator is worked out from the text itself, so the file's extension plays no part in
    // it.
    const TCategoryRows rows = ReadCategoryRows(
        ParseDelimitedText(text, DetectSeparator(text), TDelimitedSource::dsCsvFile),
        {TCategoryField::cfTitle, CategoryFieldCount, true});
    // Tested before the plain empty case below, so that a file with nothing but unreadable lines
    // is refused with those lines named.
    if (rows.Rows.empty() && !rows.Problems.empty())
        throw ETarvoError(RowProblemsMessage(
            tr("Файл \"%1\" не импортирован: ни одна его строка не читается как категория "
               "(название, значение 1, значение 2).")
                .arg(*chosen),
            rows.Problems));
    if (rows.Rows.empty())
        throw ETarvoError(tr("В файле \"%1\" нет ни одной категории").arg(*chosen));
    // Exactly MaxChartCategories rows still pass. The test has to stay ahead of Import, the first
    // step that changes the document.
    if (rows.Rows.size() > size_t(MaxChartCategories))
        throw ETarvoError(TooManyCategoriesMessage(*chosen, qsizetype(rows.Rows.size())));

    const TRowsPut put = FDocument.Import(rows);
    // The step message is sent before the warning box opens, so it does not wait for the user to
    // close the box.
    if (put.FixedStepTicks > 0)
        emit Status(AutoStepMessage(FDocument.Chart(), put));
    // The good rows are in; the others are named, nothing of them guessed.
    if (!rows.Problems.empty())
        StdDialogs().MessageBox(
            &FWindow,
            RowProblemsMessage(tr("Файл \"%1\" импортирован без строк, которые не читаются как "
                                  "категории (название, значение 1, значение 2); категорий в "
                                  "диаграмме: %2.")
                                   .arg(*chosen)
                                   .arg(rows.Rows.size()),
                               rows.Problems),
            TStdDialogs::TMsgIcon::Warning, TStdDialogs::TMsgButtons::Ok);
}
