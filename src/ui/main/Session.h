#pragma once

#include "i18n/LanguageChoice.h"

#include <QString>

// What the main window's commands remember while the program runs.
struct TSession {
    // The folder of the chart last opened or saved, where the Open dialog starts; kept in the
    // settings between runs.
    QString LastPath;
    // The resolution of exported and copied PNG images.
    int PngResolution = 300;
    // The interface language chosen in the options dialog; kept in the settings, it is taken
    // at the next start.
    TLanguageChoice Language = TLanguageChoice::lcSystem;
};
