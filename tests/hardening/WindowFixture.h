#pragma once

#include "HardeningSupport.h"
#include "ui/MainTestSupport.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/UMain.h"
#include "ui/main/qoxMruHandler.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The main window of the UI tests; commands run as the event loop runs them.
class THardeningWindowTest : public MainWindowTest {
protected:
    // Runs a command as the event loop would, and waits for what it writes: an error it raises
    // goes to the error box.
    static void Trigger(QAction* action) {
        RunShowingErrors([action] { action->trigger(); });
        FinishOutputOf(action);
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }
};

// The file starts with the header record of an enhanced metafile.
inline bool IsEmf(const QByteArray& bytes) {
    return bytes.size() > 44 && bytes.mid(0, 4) == QByteArray("\x01\0\0\0", 4) &&
           bytes.mid(40, 4) == " EMF";
}
