// "Импорт CSV...": a table file of titles and two values becomes a new chart.
#include "MainTestSupport.h"

#include "persistence/ChartFile.h"
#include "persistence/IniEncoding.h"
#include "ui/main/CategoryGrid.h"

#include <QDir>
#include <QScopeGuard>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows one import from the dialog to the chart, the grid, the title, the preview and the list
// of recent files. An existing chart is opened first to show that the import replaces it without
// taking over its file name.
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
    // The path the open dialog will return when the command asks for a file; FDialogs also records
    // each request and message for the checks below.
    FDialogs.OpenAnswers = {csv};
    Trigger(Action(*w, "acFileImportCsv"));
    // The streamed text is evaluated only when the check fails, so Messages[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages[0].Text.toStdString();
    ASSERT_EQ(FDialogs.OpenAsked.size(), 1u);
    EXPECT_TRUE(FDialogs.OpenAsked[0].Filter.startsWith(QStringLiteral("Таблицы CSV и TSV")));
    EXPECT_TRUE(FDialogs.OpenAsked[0].ReadOnlyAllowed);
    // The dialog must start from the path the session remembers as the last one used.
    EXPECT_EQ(FDialogs.OpenAsked[0].InitialPath, w->Session().LastPath);

    const TCategoriesCollection& c = w->Document().Chart().Categories();
    // Five lines give three categories: the header becomes captions and the row of empty cells
    // ";;" is skipped.
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c[0].Title(), QStringLiteral("Север"));
    // "1 200,5" loses its grouping space and has its comma read as the decimal mark, which gives
    // 1200.5.
    EXPECT_EQ(c[0].Sample1().Value(), 1200.5);
    EXPECT_EQ(c[0].Sample2().Value(), 1350);
    // The semicolon inside the quotes belongs to the title and does not start a new cell.
    EXPECT_EQ(c[1].Title(), QStringLiteral("Юг; побережье"));
    EXPECT_EQ(c[1].Sample2().Value(), 760.25);
    // An empty value cell next to a filled one counts as 0 and does not make the row bad.
    EXPECT_EQ(c[2].Sample1().Value(), 0);
    // Each category as the category commands insert one; the header's captions go under the
    // columns.
    for (int i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(c[i].TitleMode(), TTitleMode::tmHide);
        EXPECT_FALSE(c[i].GrowthVisible());
    }
    EXPECT_EQ(w->Document().Chart().LeftBar().Footer().Caption(), QStringLiteral("План"));
    EXPECT_EQ(w->Document().Chart().RightBar().Footer().Caption(), QStringLiteral("Факт"));
    // One row more than the three categories.
    EXPECT_EQ(Grid(*w)->RowCount(), 4);
    // The chart does not take the name of the table, so a later save cannot write a chart over the
    // CSV file.
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    // Nothing of it is saved yet.
    EXPECT_EQ(ShownTitle(*w), QStringLiteral("TarvoCharts - Без имени*"));
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Юг; побережье")));
    // The recent list keeps the chart opened at the start, but a table that was only imported is
    // not added to it.
    EXPECT_TRUE(w->MruHandler().Files().contains(chart));
    EXPECT_FALSE(w->MruHandler().Files().contains(csv));
}

// Cancelling the question must end the command before the open dialog appears, with the edit still
// in the document.
TEST_F(MainWindowTest, ImportAsksTheSaveQuestionFirst) {
    auto w = Start();
    // The question is asked only about unsaved changes, so the test makes one first.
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

// The good rows come in; the others are listed in one message, nothing of them guessed.
TEST_F(MainWindowTest, BadRowsAreListedAndTheGoodOnesImported) {
    auto w = Start();
    // Row 2 has a word where a number belongs and row 4 has a fourth cell, so only A and C can be
    // imported.
    const QString csv =
        WriteFile(QStringLiteral("bad.tsv"),
                  QStringLiteral("A\t1\t2\nB\tдва\t3\nC\t4\t5\nD\t1\t2\tлишняя\n").toUtf8());
    FDialogs.OpenAnswers = {csv};
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    Trigger(Action(*w, "acFileImportCsv"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    // A partial import is a warning; the test below expects an error when no row could be used.
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Warning);
    const QStringList lines = FDialogs.Messages[0].Text.split(u'\n');
    // One summary line followed by one line for each of the two bad rows.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(csv));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("категорий в диаграмме: 2.")));
    // The table has no header, so the message names the column by its default caption. Rows are
    // counted from 1 as they stand in the file, with the good ones included.
    EXPECT_EQ(lines[1], QStringLiteral("Строка 2: \"два\" в столбце \"Значение 1\" не число."));
    EXPECT_EQ(lines[2], QStringLiteral("Строка 4: лишние ячейки после столбца \"Значение 2\"."));
    const TCategoriesCollection& c = w->Document().Chart().Categories();
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c[0].Title(), QStringLiteral("A"));
    EXPECT_EQ(c[1].Title(), QStringLiteral("C"));
    EXPECT_TRUE(w->Document().Modified());
}

// Covers two ways to end up without a category: a table whose rows are all bad, and one that holds
// nothing but a header.
TEST_F(MainWindowTest, AFileWithoutAGoodRowIsReportedAndTheDocumentStays) {
    const QString chart = WriteChart(QStringLiteral("kept.dtx"), QStringLiteral("Прежняя"));
    auto w = Start({chart});
    const QString bad = WriteFile(QStringLiteral("bad.tsv"),
                                  QStringLiteral("A\t1\t2\tлишняя\nB\tдва\t3\n").toUtf8());
    const QString empty = WriteFile(QStringLiteral("empty.csv"), "Категория;Значение 1\n");
    // The answers are used in order, one for each of the two commands triggered below.
    FDialogs.OpenAnswers = {bad, empty};
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok, TStdDialogs::TMsgResult::Ok};
    Trigger(Action(*w, "acFileImportCsv"));
    Trigger(Action(*w, "acFileImportCsv"));
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    const QStringList lines = FDialogs.Messages[0].Text.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(bad));
    // The complaints follow the order of the rows, whatever kind of mistake each row has.
    EXPECT_EQ(lines[1], QStringLiteral("Строка 1: лишние ячейки после столбца \"Значение 2\"."));
    EXPECT_EQ(lines[2], QStringLiteral("Строка 2: \"два\" в столбце \"Значение 1\" не число."));
    // A header alone is no bad row, so the message speaks of missing categories and not of a
    // particular line.
    EXPECT_TRUE(FDialogs.Messages[1].Text.contains(QStringLiteral("нет ни одной категории")));
    EXPECT_EQ(w->Document().FileName(), chart);
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Прежняя"));
    // A failed import must not mark the document as changed, or the user would be asked to save a
    // chart that nobody touched.
    EXPECT_FALSE(w->Document().Modified());
}

// The CSV files LibreOffice writes of one sheet captioned "Название;2023;2024", in a Russian
// locale (windows-1251, ";", decimal comma) and an English one (UTF-8, ",", decimal point).
TEST_F(MainWindowTest, CalcsCsvFilesInEitherLocaleImportTheSameChart) {
    auto w = Start();
    // Holds one list of categories per file, so that the two results can be compared after the
    // loop.
    std::vector<QStringList> charts;
    for (const char* name : {"calc-ru-windows-1251.csv", "calc-en-utf-8.csv"}) {
        SCOPED_TRACE(name);
        FDialogs.OpenAnswers = {QStringLiteral(TARVO_TEST_DATA_DIR "/persistence/fixtures/calc/") +
                                QString::fromUtf8(name)};
        // The second pass finds the unsaved chart of the first one and is asked about saving it;
        // "No" lets the import go on.
        FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::No};
        Trigger(Action(*w, "acFileImportCsv"));
        EXPECT_TRUE(FDialogs.Messages.empty() ||
                    FDialogs.Messages.back().Icon == TStdDialogs::TMsgIcon::Question);
        // Leaves the next pass with only its own messages to check.
        FDialogs.Messages.clear();
        const TTarvoChart& chart = w->Document().Chart();
        // The header cells are numbers themselves, yet they must become captions and not the
        // values of a first category.
        EXPECT_EQ(chart.LeftBar().Footer().Caption(), QStringLiteral("2023"));
        EXPECT_EQ(chart.RightBar().Footer().Caption(), QStringLiteral("2024"));
        QStringList categories;
        for (int i = 0; i < chart.Categories().Count(); ++i) {
            const TCategory& c = chart.Categories()[i];
            // Joins a category into one string, such as "Север; Запад|1234.5|12". Fifteen
            // significant digits are asked for because the default of six would turn 1234567 into
            // "1.23457e+06".
            categories << QStringLiteral("%1|%2|%3")
                              .arg(c.Title())
                              .arg(QString::number(c.Sample1().Value(), 'g', 15))
                              .arg(QString::number(c.Sample2().Value(), 'g', 15));
        }
        charts.push_back(categories);
    }
    // The titles contain a separator, quotation marks and a line break, each of which has to
    // survive the quoting used in CSV.
    EXPECT_EQ(charts[0], (QStringList{"Север; Запад|1234.5|12", "\"Север\"|1234567|50",
                                      "Две\nстроки|-3.75|0"}));
    // The first list was checked against fixed values, so equality here pins down the second file
    // too.
    EXPECT_EQ(charts[1], charts[0]);
}

// Values in the millions at the fixed step of a new chart would draw hundreds of tick labels.
TEST_F(MainWindowTest, AnImportOfLargeValuesTurnsTheAutomaticStepOnAndSaysSo) {
    auto w = Start();
    const QString csv = WriteFile(QStringLiteral("large.csv"),
                                  "Region;2023;2024\nNorth;4200000;3900000\nSouth;10;20\n");
    FDialogs.OpenAnswers = {csv};
    Trigger(Action(*w, "acFileImportCsv"));
    // The change of step is told in the status panel read below and not in a message box the user
    // would have to close.
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_TRUE(w->Document().Chart().VertAxis().AutoStep());
    EXPECT_TRUE(Panel(*w, 2).startsWith(
        QStringLiteral("Шаг меток по вертикальной оси теперь выбирается автоматически")))
        << Panel(*w, 2).toStdString();
    // 841 is the number of labels that the old fixed step would have drawn for these values.
    EXPECT_TRUE(Panel(*w, 2).endsWith(QStringLiteral("меток было бы 841")));
}

// A pipe would block the reading, a link to /dev/zero would fill the memory: only a regular file
// of at most 64 MB is read, anything else is answered at once with the error box, the document
// stays and the window goes on.
TEST_F(MainWindowTest, ImportReadsOnlyARegularFileOfBoundedSize) {
    // A read that blocked would hang the test; the process ends instead.
    ::alarm(60);
    // Cancels the alarm on every way out, including a failed assertion; a pending one would end
    // the process during a later test.
    const auto disarm = qScopeGuard([] { ::alarm(0); });
    const QString chart = WriteChart(QStringLiteral("kept.dtx"), QStringLiteral("Прежняя"));
    auto w = Start({chart});
    const QString fifo = FDir.filePath(QStringLiteral("pipe.csv"));
    // Opening a pipe for reading waits until something opens it for writing, and nothing does so
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = FDir.filePath(QStringLiteral("zero.csv"));
    // The link has an ordinary name ending in ".csv", so the check has to look at what it points
    // to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString folder = FDir.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = WriteFile(QStringLiteral("huge.csv"), "A;1;2\n");
    // One byte over the limit, 67108865 in all. The file begins with a good row, so its size is
    // the reason for the refusal.
    ASSERT_TRUE(QFile::resize(huge, 64 * 1024 * 1024 + 1));
    // A path and the message expected for it, written without the final full stop that the
    // comparison adds.
    struct TCase {
        QString Path;
        QString Message;
    };
    const QString special =
        QStringLiteral(" не прочитан: это не обычный файл, а канал или устройство");
    const TCase cases[] = {
        {fifo, "Файл \"" + fifo + "\"" + special},
        {zero, "Файл \"" + zero + "\"" + special},
        {folder, "Не удалось прочитать файл «" + folder + "»: Это каталог"},
        {huge, "Файл \"" + huge + "\" слишком велик: допустимо не более 64 МБ"},
    };
    // All cases share one window, so each of them also shows that the refusal before it left the
    // command usable.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // Cleared for each case because the check below expects exactly one message.
        FDialogs.Messages.clear();
        FDialogs.OpenAnswers = {c.Path};
        FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
        Trigger(Action(*w, "acFileImportCsv"));
        ASSERT_EQ(FDialogs.Messages.size(), 1u);
        EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
        EXPECT_EQ(FDialogs.Messages[0].Text, c.Message + '.');
        EXPECT_EQ(w->Document().FileName(), chart);
        EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Прежняя"));
    }
    // The window goes on: the next import of a table file is done.
    FDialogs.Messages.clear();
    // No answer for a message box is prepared: the refused imports left the document unmodified,
    // so no save question is due.
    FDialogs.OpenAnswers = {WriteFile(QStringLiteral("good.csv"), "Север;1;2\n")};
    Trigger(Action(*w, "acFileImportCsv"));
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Север"));
}

// An import makes no chart its reader refuses: a file of as many rows as a chart file may hold
// goes in, one of a row more is refused and the document stays.
TEST_F(MainWindowTest, AnImportOfMoreCategoriesThanAChartFileHoldsIsRefused) {
    const QString chart = WriteChart(QStringLiteral("kept.dtx"), QStringLiteral("Прежняя"));
    // Tests both sides of the limit: the largest count that is accepted and the smallest that is
    // refused.
    for (const int rows : {MaxChartCategories, MaxChartCategories + 1}) {
        SCOPED_TRACE(rows);
        QByteArray table;
        for (int i = 0; i < rows; ++i)
            table += "R" + QByteArray::number(i) + ";1;2\n";
        const QString csv = WriteFile(QStringLiteral("rows.csv"), table);
        // Each pass gets a new window with the saved chart, since the successful import leaves an
        // unsaved one that would bring up the save question.
        auto w = Start({chart});
        FDialogs.OpenAnswers = {csv};
        FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
        Trigger(Action(*w, "acFileImportCsv"));
        if (rows == MaxChartCategories) {
            EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages[0].Text.toStdString();
            EXPECT_EQ(w->Document().Chart().Categories().Count(), MaxChartCategories);
        } else {
            ASSERT_EQ(FDialogs.Messages.size(), 1u);
            // The expected text is built with the actual number of rows, so the message must
            // report the real count and not just the limit.
            EXPECT_EQ(FDialogs.Messages[0].Text,
                      TooManyCategoriesMessage(csv, MaxChartCategories + 1) + '.');
            EXPECT_EQ(w->Document().FileName(), chart);
            EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Прежняя"));
        }
        // FDialogs outlives the window of a single pass, so its messages are removed before the
        // next one.
        FDialogs.Messages.clear();
    }
}

} // namespace
