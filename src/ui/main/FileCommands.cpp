#include "ui/main/UMain.h"

#include "model/TarvoChart.h"
#include "persistence/qoxMruHandler.h"
#include "render/EmfWriter.h"
#include "ui/main/StdDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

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
    options.Filter = QStringLiteral("Enhanced Metafiles (*.emf)");
    options.DefaultExtension = QStringLiteral("emf");
    const QFileInfo document(FFileName);
    if (!IsUntitled() && document.isFile())
        options.InitialPath =
            document.dir().filePath(document.completeBaseName() + QStringLiteral(".emf"));
    else
        options.InitialPath = ProgramFolder();
    const auto chosen = StdDialogs().SaveFileName(this, options);
    if (!chosen)
        return;
    // The exported picture has no outline around the chart area; the preview gets its
    // outlined picture back only when the file is written.
    FChart->Render(false);
    SavePictureAsEmf(FChart->Picture(), *chosen, FChart->Width(), FChart->Height());
    RenderPreview(true);
}
