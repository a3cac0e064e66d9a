// The interface language chosen in the options is kept in the settings file for the next start.
#include "DialogTestSupport.h"
#include "MainTestSupport.h"

#include "persistence/AppSettings.h"

#include <QComboBox>

namespace {

// Picks an entry of the options dialog's language list with the keyboard, and confirms.
void ChooseLanguage(QDialog& dialog, TLanguageChoice choice) {
    auto* box = Child<QComboBox>(dialog, QStringLiteral("cbLanguage"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    while (box->currentData().toInt() != int(choice) && box->currentIndex() < box->count() - 1)
        QTest::keyClick(box, Qt::Key_Down);
    ClickOk(dialog);
}

TEST_F(MainWindowTest, TheLanguageChosenInTheOptionsIsKeptForTheNextStart) {
    {
        auto w = Start();
        RunModal<void>([&] { Trigger(Action(*w, "acEditOptions")); },
                       [](QDialog& dialog) { ChooseLanguage(dialog, TLanguageChoice::lcEnglish); });
        // The window speaks on in its language until the next start.
        EXPECT_EQ(Action(*w, "acEditOptions")->text(), QStringLiteral("&Параметры..."));
        EXPECT_EQ(ReadLanguageChoice(FSettings), TLanguageChoice::lcSystem);
    }
    EXPECT_EQ(ReadLanguageChoice(FSettings), TLanguageChoice::lcEnglish);

    auto w = Start();
    int shown = -1;
    RunModal<void>([&] { Trigger(Action(*w, "acEditOptions")); },
                   [&](QDialog& dialog) {
                       shown = Child<QComboBox>(dialog, "cbLanguage")->currentData().toInt();
                       ChooseLanguage(dialog, TLanguageChoice::lcSystem);
                   });
    EXPECT_EQ(shown, int(TLanguageChoice::lcEnglish));
    w.reset();
    EXPECT_EQ(ReadLanguageChoice(FSettings), TLanguageChoice::lcSystem);
}

TEST_F(MainWindowTest, ASettingsFileWithoutALanguageStaysWithoutOne) {
    {
        auto w = Start();
        RunModal<void>([&] { Trigger(Action(*w, "acEditOptions")); },
                       [](QDialog& dialog) { ClickOk(dialog); });
    }
    QFile file(FSettings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Language"));
}

} // namespace
