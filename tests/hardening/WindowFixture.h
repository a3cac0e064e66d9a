#pragma once

#include "HardeningSupport.h"
#include "persistence/qoxMruHandler.h"
#include "ui/FakeStdDialogs.h"
#include "ui/main/TarvoApplication.h"
#include "ui/main/UMain.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A main window on a settings file of its own in a temporary folder, with the standard dialogs
// answered by the test. The dialogs outlive every window a test starts.
class THardeningWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FSettings = FDir.filePath(QStringLiteral("TarvoCharts.ini"));
    }

    std::unique_ptr<TfrmMain> Start(const QStringList& arguments = {}) {
        return std::make_unique<TfrmMain>(arguments, FSettings);
    }

    // Runs a command as the event loop would, and waits for what it writes: an error it raises
    // goes to the error box.
    static void Trigger(QAction* action) {
        RunShowingErrors([action] { action->trigger(); });
        if (auto* window = qobject_cast<TfrmMain*>(action->parent()))
            window->FinishOutput();
    }

    static QString Panel(TfrmMain& w, int index) { return w.sBarPanels[index]->text(); }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    TFakeStdDialogs FDialogs;
    QTemporaryDir FDir;
    QString FSettings;
};

// The file starts with the header record of an enhanced metafile.
inline bool IsEmf(const QByteArray& bytes) {
    return bytes.size() > 44 && bytes.mid(0, 4) == QByteArray("\x01\0\0\0", 4) &&
           bytes.mid(40, 4) == " EMF";
}
