// The platform's own message boxes, as the window shows them: whatever a file's name holds, its
// text is plain text, so markup in a name is shown as it stands and is no link.
#include "DialogTestSupport.h"
#include "MainWindowParts.h"

#include "model/TarvoChart.h"
#include "persistence/ChartFile.h"
#include "ui/main/UMain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// No "/" can stand in a file name, so the markup does without closing tags.
const QString LinkName = QStringLiteral("<a href=\"mailto:x@example.org\">click.dtx");

void ExpectPlainText(QDialog& dialog, const QString& name) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->text().contains(name)) << label->text().toStdString();
}

TEST(PlatformMessageBoxes, TheErrorBoxShowsAFileNameAsItStands) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString junk = dir.filePath(LinkName);
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no chart");
    file.close();
    std::unique_ptr<TfrmMain> window;
    RunModal<void>(
        [&] {
            window = std::make_unique<TfrmMain>(QStringList{junk},
                                                dir.filePath(QStringLiteral("TarvoCharts.ini")));
        },
        [&](QDialog& dialog) { ExpectPlainText(dialog, junk); });
}

TEST(PlatformMessageBoxes, TheSaveQuestionShowsAFileNameAsItStands) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chart = dir.filePath(QStringLiteral("<b>bold<i>.dtx"));
    TTarvoChart written;
    written.Reset();
    SaveToFile(written, chart);
    TfrmMain window({chart}, dir.filePath(QStringLiteral("TarvoCharts.ini")));
    Action(window, "acEditIns")->trigger();
    RunModal<void>([&] { Action(window, "acFileNew")->trigger(); },
                   [&](QDialog& dialog) { ExpectPlainText(dialog, chart); });
    // Cancelled: the changed chart stays.
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("<b>bold<i>.dtx")));
}

} // namespace
