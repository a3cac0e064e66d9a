#include "render/QtFonts.h"

#ifdef TARVO_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Tests need no display, unless a run on a real one asks for its platform.
    const QByteArray platform = qgetenv("TARVO_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // The recovery copies of the tests' charts stay apart from the user's.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    TTestApplication app(argc, argv);
    UseQtFontMetrics();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
