#pragma once

#include <QApplication>
#include <QString>

#include <functional>

// The program's title: the caption of the main window and of every message box.
inline const QString ApplicationTitle = QStringLiteral("TarvoCharts");

// The text of the error box: the message with "." added when its last character sorts after
// ".", so that a message ending in a full stop, "!" or ")" is shown as it stands.
QString ErrorBoxText(const QString& message);

// Shows the error in flight (call it inside a catch handler) in the error box.
void ShowCurrentError();

// Runs work; an error it raises is shown in the error box and the program goes on. Returns
// whether the work ended without error.
bool RunShowingErrors(const std::function<void()>& work);

// The application object: every error that reaches the event loop is shown in the error box
// and the program goes on.
class TTarvoApplication : public QApplication {
    Q_OBJECT
public:
    TTarvoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
