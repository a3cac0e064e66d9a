#include "i18n/Translators.h"
#include "persistence/AppSettings.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/UMain.h"

#include <QIcon>

int main(int argc, char** argv) {
    TTarvoApplication application(argc, argv);
    // The texts are translated as the widgets are built, so the language comes first.
    const TTranslators translators(ResolveLanguage(ReadLanguageChoice(SettingsFilePath())));
    TfrmMain frmMain;
    // The images are registered by the window.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tarvocharts.svg")));
    frmMain.show();
    return application.exec();
}
