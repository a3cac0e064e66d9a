/*
 * Turns exceptions into message boxes, so that a failed action does not end the program. Both
 * RunShowingErrors and the application's notify catch everything and pass it to ShowCurrentError,
 * which picks the text and shows it through StdDialogs().
 */
#include "ui/common/TarvoApplication.h"

#include "model/TarvoError.h"
#include "render/QtFonts.h"
#include "ui/common/StdDialogs.h"

#include <exception>
#include <new>

QString ErrorBoxText(const QString& message) {
    // The test is by character code: "t" sorts after "." and gets a full stop, while ")" and "!"
    // sort before it.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowCurrentError() {
    QString message;
    try {
        // Rethrows the error being handled to sort it by type; with none in flight this ends the
        // process. bad_alloc must stand before its base std::exception.
        throw;
    } catch (const ETarvoError& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        message = TTarvoApplication::tr("Недостаточно памяти");
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = TTarvoApplication::tr("Неизвестная ошибка");
    }
    StdDialogs().MessageBox(QApplication::activeWindow(), ErrorBoxText(message),
                            TStdDialogs::TMsgIcon::Error, TStdDialogs::TMsgButtons::Ok);
}

bool RunShowingErrors(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        ShowCurrentError();
        return false;
    }
}

TTarvoApplication::TTarvoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle);
    // Ties the windows to the desktop's menu entry and its icon.
    setDesktopFileName(QStringLiteral("tarvocharts"));
    UseQtFontMetrics();
}

bool TTarvoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentError();
        return false;
    }
}
