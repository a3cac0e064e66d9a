#pragma once

#include <QObject>

#include <memory>

class QPrinter;
class QWidget;
class TBackgroundOutput;
class TChartDocument;
class TPicture;
class TPreviewPane;
struct TMainActions;

// Prints the picture stretched over the printable area of one page. The job is ended also
// when drawing fails; a job that cannot start raises ETarvoError.
void PrintPicture(const TPicture& picture, QPrinter& printer);

// Prepares the printer for the page-setup dialog: millimetres, margins of 15 mm.
void PreparePageSetup(QPrinter& printer);

// The margins of the dialog only frame its sample page: the picture covers all the paper the
// printer can print on.
void UsePrintableArea(QPrinter& printer);

// The print command: the preview's picture on one page of the printer chosen in the page
// setup, printed while the window goes on.
class TPrintCommand : public QObject {
    Q_OBJECT
public:
    TPrintCommand(QWidget& window, TChartDocument& document, TPreviewPane& preview,
                  TBackgroundOutput& output, const TMainActions& actions);
    ~TPrintCommand() override;

    // The printer of the print command; its choices last for the session.
    QPrinter& Printer();

    void acFilePrintChartExecute();

private:
    QWidget& FWindow;
    TChartDocument& FDocument;
    TPreviewPane& FPreview;
    TBackgroundOutput& FOutput;
    std::unique_ptr<QPrinter> FPrinter;
};
