#include "i18n/Translators.h"
#include "persistence/AppSettings.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/UMain.h"

#include "QtArguments.h"
#include "TarvoVersion.h"

#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char** argv) {
    TQtArguments arguments(argc, argv);
    TTarvoApplication application(arguments.Count(), argv);
    QCoreApplication::setApplicationVersion(QLatin1String(TarvoVersion));
    // The texts are translated as the widgets are built, so the language comes first.
    const QString settings = SettingsFilePath();
    const TTranslators translators(ResolveLanguage(ReadLanguageChoice(settings)));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Редактор двухколонных диаграмм сравнения."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("CHART.dtx"),
        QCoreApplication::translate("main", "файл диаграммы, который открыть; \"--\" перед ним, "
                                            "если его имя начинается с дефиса"),
        QStringLiteral("[CHART.dtx]"));
    // Help, the version and an unknown option are answered on the terminal, as Qt does.
    parser.process(arguments.All(QCoreApplication::arguments()));

    TfrmMain frmMain(parser.positionalArguments(), settings);
    // The images are registered by the window.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tarvocharts.svg")));
    frmMain.show();
    return application.exec();
}
