/*
 * Runs the main window's export and print commands with dialog answers prepared in advance, then
 * judges the files written, the questions and messages recorded, and whether the preview picture
 * carries its outline. A test puts its answers into FDialogs before it triggers a command, because
 * the command asks for them while it runs, and reads back afterwards what was asked. Metafiles are
 * recognised by their header bytes, and PDF files by the page boxes found in their text.
 */
#include "MainTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// A file that cannot be opened reads as empty, so missing output makes IsEmf return false and
// PdfPages return no pages.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsEmf(const QString& path) {
    // The length 4 is given because the literal contains zero bytes, at the first of which it
    // would otherwise end. The size test comes first, so bytes 40 to 43 exist when they are
    // compared.
    const QByteArray bytes = ReadAll(path);
    // The header record comes first and carries the signature " EMF" at offset 40.
    return bytes.size() > 44 && bytes.mid(0, 4) == QByteArray("\x01\0\0\0", 4) &&
           bytes.mid(40, 4) == " EMF";
}

// The sizes of the pages of a PDF file, in points.
QList<QSizeF> PdfPages(const QString& path) {
    QList<QSizeF> pages;
    // Latin-1 maps each byte to one character, so binary data in the file cannot upset the search.
    // Only boxes written as plain text with their origin at 0 0 match: "/MediaBox [0 0 595 842]"
    // gives a size of 595 by 842.
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    auto matches = box.globalMatch(QString::fromLatin1(ReadAll(path)));
    while (matches.hasNext()) {
        const auto m = matches.next();
        pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return pages;
}

} // namespace

TEST_F(MainWindowTest, ExportingAnUntitledChartProposesNoName) {
    auto w = Start();
    const QString target = FDir.filePath(QStringLiteral("picture.emf"));
    FDialogs.SaveAnswers = {target};
    Trigger(Action(*w, "acFileSaveChart"));
    ASSERT_EQ(FDialogs.SaveAsked.size(), 1u);
    const auto& asked = FDialogs.SaveAsked[0];
    EXPECT_EQ(asked.Title, QStringLiteral("Сохранить график как"));
    // The enhanced metafile comes first and is the default.
    EXPECT_EQ(asked.Filter.split(QStringLiteral(";;")).value(0),
              QStringLiteral("Enhanced Metafiles (*.emf)"));
    EXPECT_EQ(asked.DefaultExtension, QStringLiteral("emf"));
    EXPECT_EQ(asked.InitialPath, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(IsEmf(target));
    EXPECT_TRUE(Framed(w->Preview().Picture()));
    // An export is not a save: the document keeps its name and state, and the picture's path stays
    // out of the recent files.
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    EXPECT_TRUE(w->MruHandler().Files().isEmpty());
}

TEST_F(MainWindowTest, ExportingATitledChartProposesItsNameWithTheExtensionEmf) {
    const QString path = WriteChart(QStringLiteral("quarter.report.dtx"));
    auto w = Start({path});
    // The edit sets the modified flag, which must still be set after the export command.
    Edit(*w, [&](TTarvoChart& chart) { chart.Categories().Add(); });
    FDialogs.SaveAnswers = {std::nullopt};
    Trigger(Action(*w, "acFileSaveChart"));
    // Only the last suffix is replaced, so the dot inside "quarter.report" survives.
    EXPECT_EQ(FDialogs.SaveAsked.back().InitialPath, FDir.filePath("quarter.report.emf"));
    EXPECT_TRUE(w->Document().Modified());

    // A document file deleted meanwhile is treated as untitled.
    QFile::remove(path);
    FDialogs.SaveAnswers = {std::nullopt};
    Trigger(Action(*w, "acFileSaveChart"));
    EXPECT_EQ(FDialogs.SaveAsked.back().InitialPath, QCoreApplication::applicationDirPath());
}

TEST_F(MainWindowTest, AFailedExportLeavesThePictureWithoutOutline) {
    auto w = Start();
    // Nothing here creates the folder "none", so the file cannot be written. The error message
    // needs an answer of its own.
    FDialogs.SaveAnswers = {FDir.filePath(QStringLiteral("none/picture.emf"))};
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    Trigger(Action(*w, "acFileSaveChart"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    EXPECT_FALSE(Framed(w->Preview().Picture()));
}

TEST_F(MainWindowTest, PrintingToAPdfFileStretchesThePictureOverOnePage) {
    const QString path = WriteChart(QStringLiteral("printed.dtx"));
    auto w = Start({path});
    const QString pdf = FDir.filePath(QStringLiteral("printed.pdf"));
    // The command prints through this same printer object, so setting it up beforehand sends the
    // job to a file.
    QPrinter& printer = w->PrintCommand().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);

    FDialogs.PageSetupAnswers = {true};
    Trigger(Action(*w, "acFilePrintChart"));
    EXPECT_EQ(FDialogs.PageSetupCount, 1);
    EXPECT_TRUE(FDialogs.Messages.empty());
    // The dialog was offered margins of 15 mm in millimetres; the printout ignores them.
    ASSERT_EQ(FDialogs.PageSetupLayouts.size(), 1u);
    const QPageLayout offered = FDialogs.PageSetupLayouts[0];
    EXPECT_EQ(offered.units(), QPageLayout::Millimeter);
    EXPECT_EQ(offered.margins(), QMarginsF(15, 15, 15, 15));
    EXPECT_EQ(printer.pageLayout().margins(), printer.pageLayout().minimumMargins());
    // The print job carries the document's full path as its name.
    EXPECT_EQ(printer.docName(), path);

    const QList<QSizeF> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // A landscape chart on a portrait A4 page.
    EXPECT_NEAR(pages[0].width(), 595.3, 1.0);
    // A4 is 210 by 297 mm; at 72 points to 25.4 mm that makes 595.3 by 841.9 points.
    EXPECT_NEAR(pages[0].height(), 841.9, 1.0);
    // A rough check that the page has content and is not just an empty sheet.
    EXPECT_GT(QFileInfo(pdf).size(), 2000);
    // After a completed print the preview shows the picture without its outline.
    EXPECT_FALSE(Framed(w->Preview().Picture()));
    EXPECT_FALSE(w->Document().Modified());
}

TEST_F(MainWindowTest, CancellingThePageSetupPrintsNothing) {
    auto w = Start();
    const QString pdf = FDir.filePath(QStringLiteral("never.pdf"));
    w->PrintCommand().Printer().setOutputFormat(QPrinter::PdfFormat);
    w->PrintCommand().Printer().setOutputFileName(pdf);
    // Gives the preview a picture before the command, so the last check reads what the cancelled
    // command left there.
    w->Preview().RenderPreview(false);
    FDialogs.PageSetupAnswers = {false};
    Trigger(Action(*w, "acFilePrintChart"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(Framed(w->Preview().Picture()));
}

TEST_F(MainWindowTest, APrintJobThatCannotStartIsReported) {
    auto w = Start();
    w->PrintCommand().Printer().setOutputFormat(QPrinter::PdfFormat);
    // The folders do not exist, so the printer cannot open its output file.
    w->PrintCommand().Printer().setOutputFileName(
        FDir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    FDialogs.PageSetupAnswers = {true};
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    Trigger(Action(*w, "acFilePrintChart"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    // Unlike a failed export, a failed print leaves the picture with its outline.
    EXPECT_TRUE(Framed(w->Preview().Picture()));
}
