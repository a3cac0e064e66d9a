#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT, brought from their handler to the event loop: the handler only
// writes the signal's number into a pipe, whose reading end a QSocketNotifier watches, so that
// what the program does about it runs as any other event.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    // The signals get their default handling back.
    ~TTerminationSignals() override;

    // Ends the process as the signal would have ended it unhandled.
    [[noreturn]] static void EndAsDefault(int signal);

signals:
    void Caught(int signal);

private:
    void Read();

    QSocketNotifier* FNotifier;
};
