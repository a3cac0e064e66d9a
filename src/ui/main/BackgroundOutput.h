#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <memory>

// Writes one output of the chart at a time (a file, the clipboard's images) on a thread of the
// pool while the window goes on. The work must use only what it was given, never the document
// or a widget. When it has ended, its ending runs in the window's thread; or, when the work
// raised an error, its failing runs there and the error goes to the error box. A new output,
// closing the window and Finish wait for the one before.
class TBackgroundOutput : public QObject {
    Q_OBJECT
public:
    explicit TBackgroundOutput(QObject* parent = nullptr);
    // Waits for the work; its ending does not run, but RunningChanged(false) is sent.
    ~TBackgroundOutput() override;

    void Start(std::function<void()> work, std::function<void()> ending = {},
               std::function<void()> failing = {});
    bool Running() const { return FRunning != nullptr; }
    // Waits for the running work, if any, and ends it now.
    void Finish();

signals:
    void RunningChanged(bool running);

private:
    struct TRun;
    void End(const std::shared_ptr<TRun>& run);

    std::shared_ptr<TRun> FRunning;
};
