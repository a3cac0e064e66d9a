#include "ui/main/BackgroundOutput.h"

#include "ui/common/TarvoApplication.h"

#include <QSemaphore>
#include <QThreadPool>

struct TBackgroundOutput::TRun {
    std::function<void()> Work;
    std::function<void()> Ending;
    std::function<void()> Failing;
    std::exception_ptr Error;
    QSemaphore Done;
};

TBackgroundOutput::TBackgroundOutput(QObject* parent) : QObject(parent) {}

TBackgroundOutput::~TBackgroundOutput() {
    if (!FRunning)
        return;
    FRunning->Done.acquire();
    emit RunningChanged(false);
}

void TBackgroundOutput::Start(std::function<void()> work, std::function<void()> ending,
                              std::function<void()> failing) {
    Finish();
    auto run = std::make_shared<TRun>();
    run->Work = std::move(work);
    run->Ending = std::move(ending);
    run->Failing = std::move(failing);
    FRunning = run;
    emit RunningChanged(true);
    QThreadPool::globalInstance()->start([this, run] {
        try {
            run->Work();
        } catch (...) {
            run->Error = std::current_exception();
        }
        // Posted before the work counts as done, so this object, which waits for that before
        // it goes, is still there; a message left for it then is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, run] { End(run); }, Qt::QueuedConnection);
        run->Done.release();
    });
}

void TBackgroundOutput::Finish() {
    if (!FRunning)
        return;
    const std::shared_ptr<TRun> run = FRunning;
    run->Done.acquire();
    run->Done.release();
    End(run);
}

void TBackgroundOutput::End(const std::shared_ptr<TRun>& run) {
    // A run ended by Finish is not ended again when its message arrives.
    if (FRunning != run)
        return;
    FRunning.reset();
    emit RunningChanged(false);
    RunShowingErrors([&run] {
        if (run->Error) {
            if (run->Failing)
                run->Failing();
            std::rethrow_exception(run->Error);
        }
        if (run->Ending)
            run->Ending();
    });
}
