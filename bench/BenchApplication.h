#pragma once

#include "render/QtFonts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Fonts, widgets and the clipboard need an application object; one serves a benchmark's run.
// It starts on the offscreen platform unless QT_QPA_PLATFORM names another.
inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "tarvocharts-bench";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The recovery copies of the benchmarks' charts stay apart from the user's.
        static const QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        auto application = std::make_unique<QApplication>(argc, argv);
        UseQtFontMetrics();
        return application;
    }();
    return *app;
}
