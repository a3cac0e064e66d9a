#include "document/ChartDocument.h"
#include "i18n/Translators.h"
#include "persistence/AppSettings.h"
#include "ui/common/TarvoApplication.h"
#include "ui/common/TerminationSignals.h"
#include "ui/main/UMain.h"

#include "EditorCommandLine.h"
#include "QtArguments.h"
#include "TarvoVersion.h"

#include <QIcon>
#include <QTimer>

#include <cstdio>

namespace {

void NameTheProgram() {
    QCoreApplication::setApplicationName(ApplicationTitle);
    QCoreApplication::setApplicationVersion(QLatin1String(TarvoVersion));
}

TInterfaceLanguage InterfaceLanguage() {
    return ResolveLanguage(ReadLanguageChoice(SettingsFilePath()));
}

// --help and --version are answered before the window's application starts, so that they need
// no display. Arguments that Qt's window system takes (-platform, -style) are read only once it
// has started, below; QCoreApplication takes none of them.
void AnswerWithoutDisplay(int argc, char** argv) {
    const QCoreApplication core(argc, argv);
    NameTheProgram();
    const TTranslators translators(InterfaceLanguage());
    TEditorCommandLine line;
    if (line.Parse(QCoreApplication::arguments()) && line.AsksForAnswer())
        line.Answer();
}

} // namespace

int main(int argc, char** argv) {
    AnswerWithoutDisplay(argc, argv);
    TQtArguments qtArguments(argc, argv);
    TTarvoApplication application(qtArguments.Count(), argv);
    NameTheProgram();
    // A signal that ends the program leaves the copy of a modified chart, written first.
    const TTerminationSignals termination;
    // The texts are translated as the widgets are built, so the language comes first.
    const TTranslators translators(InterfaceLanguage());
    TEditorCommandLine line;
    if (!line.Parse(qtArguments.All(QCoreApplication::arguments()))) {
        std::fprintf(stderr, "tarvocharts: %s\n\n%s", qUtf8Printable(line.ErrorText()),
                     qUtf8Printable(line.HelpText()));
        return 2;
    }
    if (line.AsksForAnswer())
        line.Answer();
    TfrmMain frmMain(line.Files(), SettingsFilePath());
    QObject::connect(&termination, &TTerminationSignals::Caught, &frmMain, [&frmMain](int signal) {
        frmMain.Document().Recovery().WriteNow();
        TTerminationSignals::EndAsDefault(signal);
    });
    // The images are registered by the window.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tarvocharts.svg")));
    frmMain.show();
    QTimer::singleShot(0, &frmMain, &TfrmMain::OfferRecovery);
    return application.exec();
}
