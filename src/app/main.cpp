#include "ui/common/TarvoApplication.h"
#include "ui/main/UMain.h"

#include <QIcon>

int main(int argc, char** argv) {
    TTarvoApplication application(argc, argv);
    TfrmMain frmMain;
    // The images are registered by the window.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tarvocharts.svg")));
    frmMain.show();
    return application.exec();
}
