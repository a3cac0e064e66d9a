// Outputs written on the pool while the window goes on: their endings, their errors, and the
// waiting that keeps one output from overtaking another or outliving its window.

#include "FakeStdDialogs.h"

#include "model/TarvoError.h"
#include "ui/main/BackgroundOutput.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {
// Work that runs until the test opens its gate.
struct TGate {
    // Starts with no permits, so the first acquire blocks until a test calls release.
    QSemaphore Open;
    // Atomic because the work sets it in a pool thread while the test polls it in the window's
    // thread.
    std::atomic<bool> Started = false;
    // The returned function holds a pointer to this gate, so the gate has to live until the work
    // has run.
    std::function<void()> Work() {
        return [this] {
            Started = true;
            Open.acquire();
        };
    }
};

// Lets the event loop run until the condition holds, for at most a few seconds.
template <typename F> bool EventuallyHolds(F condition) {
    // Up to 5000 rounds with a sleep of 1 ms each, so a condition that never holds fails the test
    // after some seconds instead of hanging it.
    for (int i = 0; i < 5000 && !condition(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return condition();
}
} // namespace

TEST(BackgroundOutput, TheWindowGoesOnAndTheEndingRunsInItsThreadOnce) {
    TBackgroundOutput output;
    TGate gate;
    int endings = 0;
    std::vector<bool> running;
    QObject::connect(&output, &TBackgroundOutput::RunningChanged,
                     [&](bool on) { running.push_back(on); });
    const Qt::HANDLE windowThread = QThread::currentThreadId();
    Qt::HANDLE endedIn = nullptr;
    output.Start(gate.Work(), [&] {
        ++endings;
        endedIn = QThread::currentThreadId();
    });
    ASSERT_TRUE(EventuallyHolds([&] { return gate.Started.load(); }));
    // Gives an ending that came too early the chance to run, so the count of 0 below means
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(output.Running());
    EXPECT_EQ(endings, 0);
    gate.Open.release();
    ASSERT_TRUE(EventuallyHolds([&] { return endings > 0; }));
    EXPECT_FALSE(output.Running());
    EXPECT_EQ(endedIn, windowThread);
    // Finishing after the ending has run must not run it again: the count stays 1.
    output.Finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
}

TEST(BackgroundOutput, AnErrorRunsTheFailingAndGoesToTheErrorBox) {
    TFakeStdDialogs dialogs;
    dialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    TBackgroundOutput output;
    bool ended = false;
    bool failed = false;
    output.Start([] { throw ETarvoError(QStringLiteral("Cannot write \"x.emf\"")); },
                 [&] { ended = true; }, [&] { failed = true; });
    // No events are processed after this, so the failing and the error box must both be done when
    // Finish returns.
    output.Finish();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(failed);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Cannot write \"x.emf\"")));
    EXPECT_EQ(dialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
}

TEST(BackgroundOutput, ANewOutputWaitsForTheOneBefore) {
    TBackgroundOutput output;
    std::string order;
    TGate gate;
    output.Start(
        [&] {
            gate.Work()();
            order += "work 1, ";
        },
        [&] { order += "end 1, "; });
    ASSERT_TRUE(EventuallyHolds([&] { return gate.Started.load(); }));
    // Opened before the second Start, which waits for the first output in this same thread: a
    // release placed after it would never be reached.
    gate.Open.release();
    output.Start([&] { order += "work 2, "; }, [&] { order += "end 2"; });
    output.Finish();
    EXPECT_EQ(order, "work 1, end 1, work 2, end 2");
}

TEST(BackgroundOutput, GoingAwayWaitsForTheWorkWithoutEndingIt) {
    TGate gate;
    std::atomic<bool> worked = false;
    bool ended = false;
    std::vector<bool> running;
    // Declared outside the block so that it can be joined once the output is gone.
    std::thread opener;
    {
        TBackgroundOutput output;
        QObject::connect(&output, &TBackgroundOutput::RunningChanged,
                         [&](bool on) { running.push_back(on); });
        output.Start(
            [&] {
                gate.Work()();
                worked = true;
            },
            [&] { ended = true; });
        ASSERT_TRUE(EventuallyHolds([&] { return gate.Started.load(); }));
        // The gate opens only after the output has begun to go away.
        opener = std::thread([&] {
            QThread::msleep(50);
            gate.Open.release();
        });
    }
    opener.join();
    EXPECT_TRUE(worked);
    // An ending still waiting in the event queue would run here and set the flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ended);
    // Listeners are told that the running is over even though the ending is dropped.
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
}
