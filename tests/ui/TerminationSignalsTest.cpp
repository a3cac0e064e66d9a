// SIGTERM, SIGHUP and SIGINT come to the event loop instead of ending the program at once.
#include "ui/common/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TerminationSignals, EachSignalComesToTheEventLoopInTurn) {
    const TTerminationSignals termination;
    QSignalSpy caught(&termination, &TTerminationSignals::Caught);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM})
        ASSERT_EQ(::raise(signal), 0);
    // Nothing runs inside the handlers: the signals wait for the event loop.
    EXPECT_EQ(caught.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caught.count() == 3; }, 60000));
    EXPECT_EQ(caught[0][0].toInt(), SIGHUP);
    EXPECT_EQ(caught[1][0].toInt(), SIGINT);
    EXPECT_EQ(caught[2][0].toInt(), SIGTERM);
}

} // namespace
