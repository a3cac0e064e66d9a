// Every hostile settings file is read by the settings and by the recent-files list, and the
// window starts on it, shows its chart and ends: the next start finds the same settings.
#include "WindowFixture.h"

#include "persistence/AppSettings.h"
#include "ui/main/qoxMruHandler.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QTabWidget>

namespace {

struct TSettingsCase {
    std::string Name;
    QString Path;
};

// Tests are listed by name, not by the bytes of their parameter.
void PrintTo(const TSettingsCase& c, std::ostream* os) { *os << c.Name; }

std::vector<TSettingsCase> SettingsCases() {
    std::vector<TSettingsCase> cases;
    const QDir corpus(CorpusFolder());
    for (const QString& name :
         corpus.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        std::string test = QFileInfo(name).completeBaseName().toStdString();
        for (char& c : test)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        cases.push_back({test, corpus.filePath(name)});
    }
    return cases;
}

class SettingsCorpus : public THardeningWindowTest,
                       public ::testing::WithParamInterface<TSettingsCase> {};

TEST_P(SettingsCorpus, LoadsStartsTheWindowAndSurvivesTheRun) {
    // The corpus names its folder @DIR@; some of the recent files it names exist, so that the
    // list keeps them.
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("charts")));
    for (const QString& name : {QStringLiteral("charts/report.dtx"),
                                QStringLiteral("with\ttab.dtx"), QStringLiteral("[brackets]=.dtx")})
        WriteBytes(Path(name), "[Header]\r\nFileSign=TTarvoChart\r\n");
    WriteBytes(FSettings,
               ReadBytes(GetParam().Path).replace("@DIR@", QFile::encodeName(FDir.path())));

    TAppSettings before;
    ASSERT_NO_THROW(before.Load(FSettings, QStringLiteral("skin")));
    {
        TqoxMruHandler mru;
        mru.SetIniSection(QStringLiteral("MRU"));
        ASSERT_NO_THROW(mru.SetIniFileName(FSettings));
        mru.SetIniSection(QString());
    }

    QStringList recent;
    {
        auto w = Start();
        EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages.front().Text.toStdString();
        w->show();
        Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
        EXPECT_FALSE(ScrollBox(*w)->viewport()->grab().toImage().isNull());
        Menu(*w, "mnuFile")->grab();
        recent = w->MruHandler().Files();
    }
    EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages.front().Text.toStdString();

    TAppSettings after;
    ASSERT_NO_THROW(after.Load(FSettings, QStringLiteral("other skin")));
    EXPECT_EQ(after.LastPath, before.LastPath);
    EXPECT_EQ(after.NumFormat, before.NumFormat);
    EXPECT_EQ(after.GrowthFormat, before.GrowthFormat);
    EXPECT_EQ(after.SkinActive, before.SkinActive);
    auto w = Start();
    EXPECT_EQ(w->MruHandler().Files(), recent);
}

INSTANTIATE_TEST_SUITE_P(Hostile, SettingsCorpus, ::testing::ValuesIn(SettingsCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
