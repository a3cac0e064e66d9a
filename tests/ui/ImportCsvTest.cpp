// "Импорт CSV...": a table file of titles and two values becomes a new chart.
#include "MainTestSupport.h"

#include "persistence/IniEncoding.h"
#include "ui/main/CategoryGrid.h"

namespace {

TEST_F(MainWindowTest, ImportingACsvFileMakesANewUntitledChart) {
    const QString chart = WriteChart(QStringLiteral("old.dtx"));
    auto w = Start({chart});
    // Excel and Calc in a Russian locale: semicolons, decimal commas, a header, windows-1251.
    const QString csv = WriteFile(QStringLiteral("regions.csv"),
                                  EncodeIniText(QStringLiteral("Регион;План;Факт\r\n"
                                                               "Север;1 200,5;1 350\r\n"
                                                               "\"Юг; побережье\";800;760,25\r\n"
                                                               ";;\r\n"
                                                               "Запад;;90\r\n")));
    FDialogs.OpenAnswers = {csv};
    Trigger(Action(*w, "acFileImportCsv"));
    EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages[0].Text.toStdString();
    ASSERT_EQ(FDialogs.OpenAsked.size(), 1u);
    EXPECT_TRUE(FDialogs.OpenAsked[0].Filter.startsWith(QStringLiteral("Таблицы CSV и TSV")));
    EXPECT_TRUE(FDialogs.OpenAsked[0].ReadOnlyAllowed);
    EXPECT_EQ(FDialogs.OpenAsked[0].InitialPath, w->Session().LastPath);

    const TCategoriesCollection& c = w->Document().Chart().Categories();
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c[0].Title(), QStringLiteral("Север"));
    EXPECT_EQ(c[0].Sample1().Value(), 1200.5);
    EXPECT_EQ(c[0].Sample2().Value(), 1350);
    EXPECT_EQ(c[1].Title(), QStringLiteral("Юг; побережье"));
    EXPECT_EQ(c[1].Sample2().Value(), 760.25);
    EXPECT_EQ(c[2].Sample1().Value(), 0);
    // Each category looks like the one of a new chart: titles and growth shown.
    for (int i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(c[i].TitleMode(), TTitleMode::tmTitleBoth);
        EXPECT_TRUE(c[i].GrowthVisible());
    }
    EXPECT_EQ(Grid(*w)->RowCount(), 4);
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("TarvoCharts - Без имени"));
    // Nothing of it is saved yet.
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Юг; побережье")));
    EXPECT_TRUE(w->MruHandler().Files().contains(chart));
    EXPECT_FALSE(w->MruHandler().Files().contains(csv));
}

TEST_F(MainWindowTest, ImportAsksTheSaveQuestionFirst) {
    auto w = Start();
    Edit(*w, [&](TTarvoChart& chart) {
        chart.Categories()[0].SetTitle(QStringLiteral("Несохраненная"));
    });
    ASSERT_TRUE(w->Document().Modified());
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Cancel};
    Trigger(Action(*w, "acFileImportCsv"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Question);
    EXPECT_TRUE(FDialogs.OpenAsked.empty());
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Несохраненная"));
}

TEST_F(MainWindowTest, AFileWithBadRowsIsReportedAndTheDocumentStays) {
    const QString chart = WriteChart(QStringLiteral("kept.dtx"), QStringLiteral("Прежняя"));
    auto w = Start({chart});
    const QString csv = WriteFile(QStringLiteral("bad.tsv"),
                                  QStringLiteral("A\t1\t2\nB\tдва\t3\nC\t4\t5\n").toUtf8());
    const QString empty = WriteFile(QStringLiteral("empty.csv"), "Категория;Значение 1\n");
    FDialogs.OpenAnswers = {csv, empty};
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok, TStdDialogs::TMsgResult::Ok};
    Trigger(Action(*w, "acFileImportCsv"));
    Trigger(Action(*w, "acFileImportCsv"));
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    const QStringList lines = FDialogs.Messages[0].Text.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(csv));
    EXPECT_EQ(lines[1], QStringLiteral("Строка 2: \"два\" в столбце \"Значение 1\" не число."));
    EXPECT_TRUE(FDialogs.Messages[1].Text.contains(QStringLiteral("нет ни одной категории")));
    EXPECT_EQ(w->Document().FileName(), chart);
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Прежняя"));
    EXPECT_FALSE(w->Document().Modified());
}

} // namespace
