// The chart copied to the clipboard from the Preview page, and cells pasted into the grid.
#include "MainTestSupport.h"

#include "model/FormatSettings.h"
#include "persistence/CalcCapture.h"
#include "persistence/ChartFile.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QtEndian>

namespace {

using TColumn = TCategoryGridModel::TColumn;

class ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // A window with categories "A", "B", ... valued 10, 20, ... and 100, 200, ..., shown and
    // active so that its shortcuts work, the grid holding the focus.
    std::unique_ptr<TfrmMain> StartShown(int categories) {
        auto w = Start();
        Edit(*w, [categories](TTarvoChart& chart) {
            TCategoriesCollection& collection = chart.Categories();
            for (int i = 1; i < categories; ++i)
                collection.Add();
            for (int i = 0; i < categories; ++i) {
                collection[i].SetTitle(QString(QChar(u'A' + i)));
                collection[i].Sample1().SetValue(10.0 * (i + 1));
                collection[i].Sample2().SetValue(100.0 * (i + 1));
            }
        });
        w->Document().SetModified(false);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Grid(*w)->setFocus();
        return w;
    }

    static void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Pastes what Calc put on the clipboard for one of the captured blocks.
    static TCalcCapture PasteFromCalc(const char* name) {
        TCalcCapture capture = LoadCalcCapture(QString::fromUtf8(name));
        QGuiApplication::clipboard()->setMimeData(capture.Only(capture.Data->formats()).release());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        return capture;
    }

    static std::vector<std::tuple<QString, double, double>> Rows(TfrmMain& w) {
        std::vector<std::tuple<QString, double, double>> rows;
        const TCategoriesCollection& c = w.Document().Chart().Categories();
        for (int i = 0; i < c.Count(); ++i)
            rows.emplace_back(c[i].Title(), c[i].Sample1().Value(), c[i].Sample2().Value());
        return rows;
    }

    TScopedFormatSettings FFormat{{u',', QChar(0x00A0)}};
};

using TRows = std::vector<std::tuple<QString, double, double>>;

// The frame an enhanced metafile's header gives, in hundredths of a millimetre.
QRect EmfFrame(const QByteArray& emf) {
    const auto at = [&emf](qsizetype offset) {
        return qFromLittleEndian<qint32>(emf.constData() + offset);
    };
    if (emf.size() < 88 || at(0) != 1 || emf.mid(40, 4) != " EMF")
        return {};
    return QRect(QPoint(at(24), at(28)), QPoint(at(32), at(36)));
}

TEST_F(ClipboardTest, ThePictureIsCopiedFromThePreviewWithOrWithoutItsPng) {
    const QString emf =
        QStringLiteral(R"(application/x-openoffice-emf;windows_formatname="Image EMF")");
    const struct {
        QKeyCombination Keys;
        QStringList Flavours;
    } cases[] = {
        {Qt::CTRL | Qt::Key_C, {emf, "image/svg+xml", "image/png"}},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, {emf, "image/svg+xml"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Keys).toString().toStdString());
        auto w = StartShown(1);
        // On the Data page the keys are the grid's: the chart is not copied.
        QTest::keyClick(Grid(*w), c.Keys.key(), c.Keys.keyboardModifiers());
        const QMimeData* before = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(!before || !before->hasFormat("image/svg+xml"));

        Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
        QTest::keyClick(ScrollBox(*w), c.Keys.key(), c.Keys.keyboardModifiers());
        // The images are made while the window goes on, and put on the clipboard when ready.
        w->FinishOutput();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->formats(), c.Flavours);
        const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
        EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
        // In pixels, as Inkscape pastes it, for the chart's 297 × 210 mm.
        EXPECT_TRUE(svg.contains(R"(width="297mm" height="210mm" viewBox="0 0 1122.52 793.7")"))
            << svg.left(300).toStdString();
        EXPECT_TRUE(QString::fromUtf8(svg).contains(QStringLiteral("A")));
        EXPECT_EQ(EmfFrame(data->data(emf)), QRect(QPoint(0, 0), QPoint(29700, 21000)));
        if (data->hasFormat(QStringLiteral("image/png"))) {
            const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
            // A4 landscape at the PNG resolution of 300 dpi.
            EXPECT_EQ(png.size(), QSize(3508, 2480));
            EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 300, 0.5);
            // Copied as exported, without the outline.
            EXPECT_EQ(png.pixelColor(0, 0), QColor(Qt::white));
        }
        // The preview has its outline back.
        EXPECT_TRUE(Framed(w->Preview().Picture()));
        EXPECT_FALSE(w->Document().Modified());
        EXPECT_TRUE(FDialogs.Messages.empty());
        QGuiApplication::clipboard()->clear();
    }
}

// A block copied in Calc goes in from the current row: the cells pasted into change, and
// nothing else of their categories; rows past the last category add categories as the
// category commands insert them; the captions over the values go under the columns.
TEST_F(ClipboardTest, CellsCopiedInCalcFillAndAddCategoriesFromTheCurrentRow) {
    auto w = StartShown(3);
    Edit(*w, [](TTarvoChart& chart) {
        chart.Categories()[1].SetColor(0x123456);
        chart.Categories()[1].SetTitleMode(TTitleMode::tmTitleBoth);
    });
    w->Document().SetModified(false);
    Grid(*w)->SetCurrentCell(2, TColumn::colTitle);
    const TCalcCapture calc = PasteFromCalc("ru-titles");
    EXPECT_TRUE(FDialogs.Messages.empty());
    TRows expected{{"A", 10, 100}};
    for (size_t r = 1; r < calc.Cells.size(); ++r)
        expected.emplace_back(calc.Cells[r][0].Shown, calc.Cells[r][1].Value,
                              calc.Cells[r][2].Value);
    EXPECT_EQ(Rows(*w), expected);
    EXPECT_EQ(std::get<0>(expected[2]), QStringLiteral("Филиал \"Север\"\tг. Мурманск\nи область"));
    const TTarvoChart& chart = w->Document().Chart();
    EXPECT_EQ(chart.Categories()[1].Color(), 0x123456);
    EXPECT_EQ(chart.Categories()[1].TitleMode(), TTitleMode::tmTitleBoth);
    EXPECT_EQ(chart.Categories()[3].TitleMode(), TTitleMode::tmHide);
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), QStringLiteral("Значение 1"));
    EXPECT_EQ(Grid(*w)->RowCount(), 9);
    EXPECT_EQ(Grid(*w)->CurrentRow(), 2);
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
    // The picture shows the pasted categories once the Preview page is entered.
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("q\"uote")));
}

// Years over the columns are their captions; values in the millions turn the automatic tick
// step on, which the status bar tells.
TEST_F(ClipboardTest, YearsAndValuesInTheMillionsFromCalc) {
    auto w = StartShown(1);
    const TCalcCapture calc = PasteFromCalc("ru-years");
    const TTarvoChart& chart = w->Document().Chart();
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), QStringLiteral("2023"));
    EXPECT_EQ(chart.RightBar().Footer().Caption(), QStringLiteral("2024"));
    ASSERT_EQ(chart.Categories().Count(), int(calc.Cells.size()) - 1);
    EXPECT_EQ(chart.Categories()[0].Title(), QStringLiteral("Москва"));
    EXPECT_EQ(chart.Categories()[0].Sample1().Value(), 1234567.89);
    EXPECT_TRUE(chart.VertAxis().AutoStep());
    EXPECT_TRUE(Panel(*w, 2).contains(QStringLiteral("автоматически")))
        << Panel(*w, 2).toStdString();
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("2\u00a0000\u00a0000")));
}

TEST_F(ClipboardTest, ASingleCellPastesIntoTheCurrentCell) {
    auto w = StartShown(2);
    const struct {
        int Row;
        TColumn Column;
        const char* Clipboard;
        TRows Expected;
    } cases[] = {
        {2, TColumn::colTitle, "Новое \"имя\"\n", {{"A", 10, 100}, {"Новое \"имя\"", 20, 200}}},
        {1, TColumn::colValue2, "1 234,5", {{"A", 10, 1234.5}, {"Новое \"имя\"", 20, 200}}},
        {1, TColumn::colValue1, "(12%)\n", {{"A", -12, 1234.5}, {"Новое \"имя\"", 20, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clipboard);
        w->Document().SetModified(false);
        Grid(*w)->SetCurrentCell(c.Row, c.Column);
        Paste(QString::fromUtf8(c.Clipboard));
        EXPECT_EQ(Rows(*w), c.Expected);
        EXPECT_TRUE(w->Document().Modified());
    }
    EXPECT_EQ(Grid(*w)->RowCount(), 3);

    // A percentage copied in Calc: the number it shows.
    Grid(*w)->SetCurrentCell(2, TColumn::colValue2);
    PasteFromCalc("ru-single-percent");
    EXPECT_EQ(std::get<2>(Rows(*w)[1]), 12);

    // A cell that is no number leaves the value, and the status bar says why.
    for (const char* text : {"много", "\"1\n2\"\r\n"}) {
        SCOPED_TRACE(text);
        w->Document().SetModified(false);
        Paste(QString::fromUtf8(text));
        EXPECT_EQ(std::get<2>(Rows(*w)[1]), 12);
        EXPECT_FALSE(w->Document().Modified());
        EXPECT_TRUE(FDialogs.Messages.empty());
        EXPECT_TRUE(Panel(*w, 2).endsWith(QStringLiteral("не число: в ячейке осталось прежнее "
                                                         "значение")))
            << Panel(*w, 2).toStdString();
    }
}

TEST_F(ClipboardTest, FewerColumnsGoInFromTheCurrentColumn) {
    auto w = StartShown(2);
    Grid(*w)->SetCurrentCell(1, TColumn::colValue2);
    Paste(QStringLiteral("Факт\n5\n6\n7\n"));
    EXPECT_EQ(Rows(*w), (TRows{{"A", 10, 5}, {"B", 20, 6}, {"", 0, 7}}));
    EXPECT_EQ(w->Document().Chart().RightBar().Footer().Caption(), QStringLiteral("Факт"));

    Grid(*w)->SetCurrentCell(2, TColumn::colValue1);
    Paste(QStringLiteral("1\t2\n3\t4\n"));
    EXPECT_EQ(Rows(*w), (TRows{{"A", 10, 5}, {"B", 1, 2}, {"", 3, 4}}));
    EXPECT_TRUE(FDialogs.Messages.empty());

    // Two columns do not fit from "Значение 2" on.
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    Grid(*w)->SetCurrentCell(1, TColumn::colValue2);
    Paste(QStringLiteral("8\t9\n"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages[0].Text.contains(QStringLiteral("не помещаются")));
    EXPECT_EQ(Rows(*w), (TRows{{"A", 10, 5}, {"B", 1, 2}, {"", 3, 4}}));
}

TEST_F(ClipboardTest, BadRowsAreReportedAndNothingIsPasted) {
    auto w = StartShown(2);
    Grid(*w)->SetCurrentCell(1, TColumn::colTitle);
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    Paste(QStringLiteral("X\t1\t2\nY\tмного\t3\nZ\t4\t5\t6\n"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    const TFakeStdDialogs::TMessage& box = FDialogs.Messages[0];
    EXPECT_EQ(box.Icon, TStdDialogs::TMsgIcon::Error);
    const QStringList lines = box.Text.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Данные не вставлены")));
    EXPECT_EQ(lines[1], QStringLiteral("Строка 2: \"много\" в столбце \"Значение 1\" не число."));
    EXPECT_EQ(lines[2], QStringLiteral("Строка 3: лишние ячейки после столбца \"Значение 2\"."));
    EXPECT_EQ(Rows(*w), (TRows{{"A", 10, 100}, {"B", 20, 200}}));
    EXPECT_FALSE(w->Document().Modified());
}

// A paste stops where a chart file's reader would: onto the last of one category short of the
// cap, two rows fill it up and three are refused, the chart as it was.
TEST_F(ClipboardTest, APasteThatWouldPassTheCategoryCapIsRefused) {
    struct TCase {
        QString Text;
        int Count; // the categories after the paste
        bool Refused;
    };
    const TCase cases[] = {
        {QStringLiteral("X\t1\t2\nY\t3\t4\n"), MaxChartCategories, false},
        {QStringLiteral("X\t1\t2\nY\t3\t4\nZ\t5\t6\n"), MaxChartCategories - 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        auto w = StartShown(1);
        GrowTo(*w, MaxChartCategories - 1);
        Grid(*w)->SetCurrentCell(MaxChartCategories - 1, TColumn::colTitle);
        FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
        Paste(c.Text);
        EXPECT_EQ(w->Document().Chart().Categories().Count(), c.Count);
        EXPECT_EQ(w->Document().Modified(), !c.Refused);
        if (c.Refused) {
            ASSERT_EQ(FDialogs.Messages.size(), 1u);
            EXPECT_EQ(FDialogs.Messages[0].Text,
                      QStringLiteral("Данные не вставлены: в диаграмме может быть не более %1 "
                                     "категорий.")
                          .arg(MaxChartCategories));
        } else {
            EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages[0].Text.toStdString();
        }
        FDialogs.Messages.clear();
    }
}

TEST_F(ClipboardTest, PasteIsTheDataPagesAndAnOpenEditorPastesItsOwn) {
    auto w = StartShown(1);
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    Paste(QStringLiteral("X\t1\t2\nY\t3\t4\n"));
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);

    Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
    Grid(*w)->setFocus();
    Grid(*w)->SetCurrentCell(1, TColumn::colTitle);
    QTest::keyClick(Grid(*w), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    Paste(QStringLiteral("yz"));
    EXPECT_EQ(editor->text(), QStringLiteral("Ayz"));
    EXPECT_EQ(w->Document().Chart().Categories()[0].Title(), QStringLiteral("Ayz"));
    EXPECT_EQ(w->Document().Chart().Categories().Count(), 1);
}

} // namespace
