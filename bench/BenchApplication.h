#pragma once

#include "render/QtFonts.h"

#include <QApplication>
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
        auto application = std::make_unique<QApplication>(argc, argv);
        UseQtFontMetrics();
        return application;
    }();
    return *app;
}
