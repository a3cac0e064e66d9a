/*
 * Exercises saving a chart to an INI-like file and loading it back. Most tests write a file,
 * either with SaveToFile or from literal text through WriteChartFile, load it into a chart, and
 * compare fields, the StoredProperties lines or the raw bytes. Between them they fix the byte
 * layout, the fallback for a missing or malformed key, the refusals that must leave the chart
 * untouched, and the change reports sent while loading. Reals go through the current format
 * settings, so tests that depend on their text put a TScopedFormatSettings in place before the
 * first save or load.
 */
#include "ChartProperties.h"
#include "PersistenceTestUtil.h"

#include "model/FormatSettings.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/ChartFile.h"
#include "persistence/IniEncoding.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The first character is the decimal separator. The two settings differ in it, so a fraction
// written under one cannot be read under the other.
const TFormatSettings Point{QLatin1Char('.'), QLatin1Char(',')};
const TFormatSettings Comma{QLatin1Char(','), QLatin1Char(' ')};

QString FixturePath(const QString& name) {
    return QString(TARVO_TEST_DATA_DIR) + "/persistence/fixtures/" + name;
}

// A chart file of the given text, encoded as the program writes it.
QString WriteChartFile(const TTempFolder& dir, const QString& text, const QString& name = "c.dtx") {
    // The text must come with bare "\n" line ends, since an existing "\r\n" would turn into
    // "\r\r\n" here.
    const QString path = dir.Path(name);
    QString crlf = text;
    crlf.replace("\n", "\r\n");
    WriteBytes(path, EncodeIniText(crlf));
    return path;
}

// Ends inside the [Header] section, so keys appended directly after it, such as Width or
// CategoriesCount, belong to the header until the text opens another section.
const QString SignedHeader = "[Header]\nFileSign=TTarvoChart\n";

// Returns the message of the refusal, or an empty string when the load succeeds. An exception of
// another type passes through and fails the test.
QString LoadError(TTarvoChart& chart, const QString& path) {
    try {
        LoadFromFile(chart, path);
    } catch (const ETarvoError& e) {
        return e.Message();
    }
    return QString();
}

// The comparison is byte for byte, so a change in key order, number format, line ends or encoding
// fails here even if the file still loads. The point separator is set because it shows up in the
// written reals.
TEST(ChartFile, ANewChartIsWrittenExactlyAsTheFixture) {
    TScopedFormatSettings point(Point);
    TTempFolder dir;
    TTarvoChart chart;
    chart.Reset();
    const QString path = dir.Path("new.dtx");
    SaveToFile(chart, path);
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("new_chart.dtx")));
}

// The automatic tick step is a key of its own after the step, there only when it is on: a
// chart with the fixed step is saved as it always was.
TEST(ChartFile, TheAutomaticStepIsSavedOnlyWhenOn) {
    TScopedFormatSettings point(Point);
    TTempFolder dir;
    TTarvoChart chart;
    chart.Reset();
    chart.VertAxis().SetAutoStep(true);
    const QString path = dir.Path("auto.dtx");
    SaveToFile(chart, path);
    QByteArray expected = ReadBytes(FixturePath("new_chart.dtx"));
    // The expected file is the fixture with one line inserted, which checks both the place of the
    // new key and that nothing else in the file moved.
    expected.replace("Step=5000\r\n", "Step=5000\r\nAutoStep=1\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    TTarvoChart loaded;
    LoadFromFile(loaded, path);
    EXPECT_TRUE(loaded.VertAxis().AutoStep());
    // The chart still has the automatic step on from the previous load, so this shows that a
    // missing AutoStep key switches it off. A missing Width, by contrast, leaves the width alone.
    LoadFromFile(loaded, FixturePath("new_chart.dtx"));
    EXPECT_FALSE(loaded.VertAxis().AutoStep());
    loaded.VertAxis().SetAutoStep(true);
    loaded.Reset();
    EXPECT_FALSE(loaded.VertAxis().AutoStep());
}

// Saving and loading happen under the same settings within each pass. The target is reset first,
// so a property that was not stored or not read keeps its initial value and shows up as a
// difference from the distinct values.
TEST(ChartFile, EveryStoredPropertyComesBackUnderEitherSeparator) {
    for (const TFormatSettings& settings : {Point, Comma}) {
        TScopedFormatSettings scoped(settings);
        TTempFolder dir;
        TTarvoChart saved;
        FillDistinct(saved, 7);
        const QString path = dir.Path("all.dtx");
        SaveToFile(saved, path);

        TTarvoChart loaded;
        loaded.Reset();
        LoadFromFile(loaded, path);
        EXPECT_EQ(StoredProperties(loaded), StoredProperties(saved))
            << "separator " << settings.DecimalSeparator.toLatin1();
    }
}

// The double nearest to 1/3 prints as 0.33333333333333331 with 17 digits; the file keeps 15, so
// 0.333333333333333 comes back, which is a different double. Setting the width to 0 before the
// load proves that the result comes from the file.
TEST(ChartFile, RealsComeBackRoundedTo15Digits) {
    TScopedFormatSettings point(Point);
    TTempFolder dir;
    TTarvoChart chart;
    chart.SetWidth(1.0 / 3.0);
    SaveToFile(chart, dir.Path("r.dtx"));
    chart.SetWidth(0);
    LoadFromFile(chart, dir.Path("r.dtx"));
    EXPECT_EQ(chart.Width(), 0.333333333333333);
}

// The signature counts only as the exact value, case included, of FileSign inside [Header]. A
// longer value, another section or a place before the first section is refused, and a missing file
// or a folder gives the same message as a wrong format.
TEST(ChartFile, AFileWithoutTheSignatureIsRefusedAndChangesNothing) {
    TTempFolder dir;
    QDir().mkpath(dir.Path("folder.dtx"));
    const QString paths[] = {
        dir.Path("missing.dtx"),
        dir.Path("folder.dtx"),
        WriteChartFile(dir, "", "empty.dtx"),
        WriteChartFile(dir, "[Header]\nWidth=1\n", "nosign.dtx"),
        WriteChartFile(dir, "[Header]\nFileSign=ttarvochart\n", "case.dtx"),
        WriteChartFile(dir, "[Header]\nFileSign=TTarvoChart2\n", "other.dtx"),
        WriteChartFile(dir, "[Title]\nFileSign=TTarvoChart\n", "section.dtx"),
        WriteChartFile(dir, "FileSign=TTarvoChart\n[Header]\n", "outside.dtx"),
    };
    const QString binary = dir.Path("binary.dtx");
    QByteArray junk;
    // 7919 leaves 239 modulo 256, an odd number, so each run of 256 steps yields every byte value
    // once: 0, 239, 222 and so on. The junk therefore holds zero bytes, control characters and
    // bytes above 127.
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 7919) % 256);
    WriteBytes(binary, junk);

    TTarvoChart chart;
    FillDistinct(chart, 3);
    const QStringList before = StoredProperties(chart);
    for (const QString& path : paths)
        EXPECT_EQ(LoadError(chart, path), "Формат файла \"" + path + "\" не TarvoChart");
    EXPECT_EQ(LoadError(chart, binary), "Формат файла \"" + binary + "\" не TarvoChart");
    EXPECT_EQ(StoredProperties(chart), before);
}

// Only names are matched without regard to case. The signature's value must match exactly, as the
// refused "ttarvochart" shows.
TEST(ChartFile, SignatureCaseOfSectionAndKeyNamesDoesNotMatter) {
    TTempFolder dir;
    TTarvoChart chart;
    LoadFromFile(chart, WriteChartFile(dir, "[HEADER]\nfilesign=TTarvoChart\nwidth=100\n"));
    EXPECT_EQ(chart.Width(), 100);
}

TEST(ChartFile, AFileOfOnlyTheHeaderKeepsEverythingButAlignmentsStylesAutoStepAndCategories) {
    TScopedFormatSettings point(Point);
    TTempFolder dir;
    TTarvoChart chart;
    FillDistinct(chart, 2);
    QStringList expected = StoredProperties(chart);
    LoadFromFile(chart, WriteChartFile(dir, SignedHeader));

    // What a load without keys sets: each Align to alTopLeft, each Style to none, the fixed
    // tick step, and no categories.
    for (QString& line : expected) {
        if (line.startsWith("VertAxis.AutoStep="))
            line = "VertAxis.AutoStep=false";
        // Keeps the name before the first "=" and replaces the value, so "Title.Align=4" becomes
        // "Title.Align=0".
        if (line.contains(".Align="))
            line = line.section('=', 0, 0) + "=0";
        if (line.contains(".Style="))
            line = line.section('=', 0, 0) + "=0";
    }
    // "Categories=" does not start with "Category", so the line with the count survives this
    // removal and is set to 0 just below.
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const QString& l) { return l.startsWith("Category"); }),
                   expected.end());
    expected.replaceInStrings(QRegularExpression("^Categories=.*"), "Categories=0");
    EXPECT_EQ(StoredProperties(chart), expected);
}

// The count alone creates the categories. Those without a section take fixed fallback values
// rather than values from the chart's earlier categories.
TEST(ChartFile, MissingCategorySectionsGetTheFallbackValues) {
    TTempFolder dir;
    TTarvoChart chart;
    LoadFromFile(chart, WriteChartFile(dir, SignedHeader + "CategoriesCount=3\n"
                                                           "[Category0]\nTitle=Первая\n"));
    ASSERT_EQ(chart.Categories().Count(), 3);
    EXPECT_EQ(chart.Categories()[0].Title(), "Первая");
    for (int i : {1, 2}) {
        const TCategory& c = chart.Categories()[i];
        EXPECT_EQ(c.Title(), "");
        EXPECT_EQ(c.Sample1().Value(), 0);
        EXPECT_EQ(c.Sample2().Value(), 0);
        EXPECT_EQ(c.Color(), 255);
        EXPECT_EQ(c.Color2(), 16711680);
        EXPECT_TRUE(c.UseGradient());
        EXPECT_EQ(c.GradOrientation(), TGradOrientation::goVert);
        EXPECT_TRUE(c.GrowthVisible());
        EXPECT_TRUE(c.BarVisible());
        EXPECT_EQ(c.TitleMode(), TTitleMode::tmHide);
        EXPECT_EQ(c.TableColor(), 0);
    }
}

// The file holds sections c0 to c4 each time, so only the count line varies. A negative, missing
// or non-numeric count gives no categories, and because the chart is reset first, this also shows
// that its earlier categories are removed.
TEST(ChartFile, CategoriesCountDecidesHowManyCategoriesAreRead) {
    QString sections;
    for (int i = 0; i < 5; ++i)
        sections += QString("[Category%1]\nTitle=c%1\n").arg(i);
    struct TCase {
        QString CountLine;
        int Count;
    };
    const TCase cases[] = {
        {"CategoriesCount=1\n", 1},
        {"CategoriesCount=5\n", 5},
        {"CategoriesCount=0\n", 0},
        {"CategoriesCount=-3\n", 0},
        {"", 0},
        {"CategoriesCount=x\n", 0},
    };
    for (const TCase& c : cases) {
        TTempFolder dir;
        TTarvoChart chart;
        chart.Reset();
        LoadFromFile(chart, WriteChartFile(dir, SignedHeader + c.CountLine + sections));
        ASSERT_EQ(chart.Categories().Count(), c.Count) << c.CountLine.toStdString();
        if (c.Count > 0) {
            EXPECT_EQ(chart.Categories()[c.Count - 1].Title(), QString("c%1").arg(c.Count - 1));
        }
    }
}

// Width=1 stands before the count in the file, yet the width must not change: the count has to be
// checked before the first property is assigned. The limit itself is still accepted, and one more
// is refused.
TEST(ChartFile, ACategoriesCountBeyondTheLimitIsRefusedBeforeAnythingChanges) {
    TTempFolder dir;
    TTarvoChart chart;
    FillDistinct(chart, 2);
    const QStringList before = StoredProperties(chart);
    for (const QString& count : {QString::number(MaxChartCategories + 1), QString("2147483647")}) {
        const QString path =
            WriteChartFile(dir, SignedHeader + "Width=1\nCategoriesCount=" + count + "\n");
        EXPECT_EQ(LoadError(chart, path),
                  "Файл \"" + path + "\" содержит слишком много категорий: " + count +
                      ", допустимо не более " + QString::number(MaxChartCategories));
        EXPECT_EQ(StoredProperties(chart), before);
    }
    LoadFromFile(chart, WriteChartFile(dir, SignedHeader + "CategoriesCount=" +
                                                QString::number(MaxChartCategories) + "\n"));
    EXPECT_EQ(chart.Categories().Count(), MaxChartCategories);
}

// Each value is taken modulo 256: 300 gives 44, 260 gives 4, 257 gives 1, -1 gives 255, 259 gives
// 3 and 513 gives 1. There is no range check after that, so an alignment of 255 is kept as it is.
TEST(ChartFile, ByteSizedFieldsKeepTheirLow8Bits) {
    TTempFolder dir;
    TTarvoChart chart;
    LoadFromFile(chart,
                 WriteChartFile(dir, SignedHeader +
                                         "PointsPerMm=300\nCategoriesCount=1\n"
                                         "[Title]\nAlign=260\n[TitleFont]\nStyle=257\n"
                                         "[LeftBarFooter]\nAlign=-1\n"
                                         "[Category0]\nTitleMode=259\nGradOrientation=513\n"));
    EXPECT_EQ(chart.PointsPerMm(), 44);
    EXPECT_EQ(chart.Title().Align(), TTxtAlign::alMiddleCenter);
    EXPECT_EQ(chart.Title().Font().Style, fsBold);
    EXPECT_EQ(int(chart.LeftBar().Footer().Align()), 255);
    EXPECT_EQ(chart.Categories()[0].TitleMode(), TTitleMode::tmTitleBoth);
    EXPECT_EQ(chart.Categories()[0].GradOrientation(), TGradOrientation::goHorz);
}

// Under the comma, 180.5 is saved as "180,5", which is no number under the point, so the width
// keeps the 1 set before the load. The height is saved without a separator and reads back as 180
// under both settings.
TEST(ChartFile, RealsReadOnlyUnderTheSeparatorTheyWereWrittenWith) {
    TTempFolder dir;
    TTarvoChart chart;
    {
        TScopedFormatSettings comma(Comma);
        chart.SetWidth(180.5);
        chart.SetHeight(180);
        SaveToFile(chart, dir.Path("comma.dtx"));
    }
    TScopedFormatSettings point(Point);
    chart.SetWidth(1);
    chart.SetHeight(1);
    LoadFromFile(chart, dir.Path("comma.dtx"));
    EXPECT_EQ(chart.Width(), 1);
    EXPECT_EQ(chart.Height(), 180);
}

// "0x0000FF" and "$FF" both read as 255. The negative value must survive as a signed number and go
// back to the file in decimal, not be masked to a plain colour.
TEST(ChartFile, ColoursMayBeHexadecimalOrNegative) {
    TTempFolder dir;
    TTarvoChart chart;
    LoadFromFile(
        chart,
        WriteChartFile(dir, SignedHeader +
                                "Color=0x0000FF\n[Walls]\nColor=$FF\nWallsColor=-2147483643\n"));
    EXPECT_EQ(chart.Color(), 255);
    EXPECT_EQ(chart.Walls().Color(), 255);
    EXPECT_EQ(chart.Walls().WallsColor(), -2147483643);
    // A system colour is drawn as the system's, and saved as it was read.
    const QString saved = dir.Path("saved.dtx");
    SaveToFile(chart, saved);
    EXPECT_TRUE(ReadBytes(saved).contains("\r\nWallsColor=-2147483643\r\n"));
}

// Reading strips outer blanks and a surrounding pair of quotes, double or single. A caption that
// really has them must therefore be protected when written, or it would lose them on the next
// load.
TEST(ChartFile, CaptionsAreTrimmedAndUnquotedOnReadAndWrittenSoTheyComeBackWhole) {
    TTempFolder dir;
    TTarvoChart chart;
    LoadFromFile(chart, WriteChartFile(dir, SignedHeader + "[Title]\nCaption=  blanks  \n"
                                                           "[LeftBarHeader]\nCaption=\"double\"\n"
                                                           "[LeftBarFooter]\nCaption='single'\n"));
    EXPECT_EQ(chart.Title().Caption(), "blanks");
    EXPECT_EQ(chart.LeftBar().Header().Caption(), "double");
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), "single");

    // The last two captions are long, 2048 and 100000 characters, to catch a fixed-size buffer or
    // a cut line. The failure message shows just the first 20 characters.
    const QString captions[] = {"  blanks  ", "\"double\"", "'single'", QString(2048, 'x'),
                                QString(100000, QChar(0x0416))};
    for (const QString& caption : captions) {
        chart.Title().SetCaption(caption);
        SaveToFile(chart, dir.Path("q.dtx"));
        chart.Title().SetCaption("");
        LoadFromFile(chart, dir.Path("q.dtx"));
        EXPECT_EQ(chart.Title().Caption(), caption) << caption.left(20).toStdString();
    }
}

// One title outside windows-1251 switches the encoding of the whole file, so the default Cyrillic
// caption must come back intact as well as the title itself.
TEST(ChartFile, TextThatDoesNotFitWindows1251IsSavedAsUtf8) {
    TTempFolder dir;
    TTarvoChart chart;
    chart.Reset();
    chart.Categories()[0].SetTitle("Доля 日本");
    const QString path = dir.Path("u.dtx");
    SaveToFile(chart, path);
    EXPECT_TRUE(ReadBytes(path).contains(QString("Title=Доля 日本\r\n").toUtf8()));
    TTarvoChart loaded;
    LoadFromFile(loaded, path);
    EXPECT_EQ(loaded.Categories()[0].Title(), "Доля 日本");
    EXPECT_EQ(loaded.Title().Caption(), "Заголовок");
}

// An empty Name counts as missing, but the other keys of the same section still apply, so the size
// changes to 20.
TEST(ChartFile, AnEmptyFaceNameKeepsTheFontsFaceName) {
    TTempFolder dir;
    TTarvoChart chart;
    chart.Title().Font().Name = "Liberation Serif";
    LoadFromFile(chart, WriteChartFile(dir, SignedHeader + "[TitleFont]\nName=\nSize=20\n"));
    EXPECT_EQ(chart.Title().Font().Name, "Liberation Serif");
    EXPECT_EQ(chart.Title().Font().Size, 20);
}

// The changed attributes are not carried by the file: the second chart keeps its own values for
// them. Its charset is set to 0 explicitly so that a stored 204 would be noticed.
TEST(ChartFile, FontAttributesWithoutKeysStayAsTheyWere) {
    TTempFolder dir;
    TTarvoChart chart;
    chart.Title().Font().Charset = 204;
    chart.Title().Font().Pitch = 2;
    chart.LeftBar().SetVisible(false);
    chart.LeftBar().Footer().SetHeight(3.5);
    chart.SetNumFormat("0.00");
    SaveToFile(chart, dir.Path("f.dtx"));
    TTarvoChart loaded;
    loaded.Title().Font().Charset = 0;
    LoadFromFile(loaded, dir.Path("f.dtx"));
    EXPECT_EQ(loaded.Title().Font().Charset, 0);
    EXPECT_EQ(loaded.Title().Font().Pitch, 0);
    EXPECT_TRUE(loaded.LeftBar().Visible());
    EXPECT_EQ(loaded.LeftBar().Footer().Height(), 7.0);
    EXPECT_EQ(loaded.NumFormat(), DefaultNumFormat);
    EXPECT_FALSE(ReadBytes(dir.Path("f.dtx")).contains("0.00"));
}

// Saving replaces the file instead of updating its sections; otherwise Category2 to Category4 of
// the first save would remain beside a count of 2.
TEST(ChartFile, ASmallerSaveLeavesNoCategoryOfTheEarlierFile) {
    TTempFolder dir;
    const QString path = dir.Path("s.dtx");
    TTarvoChart chart;
    FillDistinct(chart, 5);
    SaveToFile(chart, path);
    FillDistinct(chart, 2);
    SaveToFile(chart, path);
    const QByteArray bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.contains("[Category1]"));
    for (const char* gone : {"[Category2]", "[Category3]", "[Category4]"})
        EXPECT_FALSE(bytes.contains(gone)) << gone;
    EXPECT_TRUE(bytes.contains("CategoriesCount=2\r\n"));
}

TEST(ChartFile, EachFontIsSavedToAndLoadedFromItsOwnSection) {
    TScopedFormatSettings point(Point);
    TTempFolder dir;
    TTarvoChart chart;
    chart.Reset();
    SaveToFile(chart, dir.Path("before.dtx"));
    chart.RightBar().Footer().Font().Style = fsUnderline;
    SaveToFile(chart, dir.Path("after.dtx"));
    QString before = DecodeIniText(ReadBytes(dir.Path("before.dtx")));
    const QString after = DecodeIniText(ReadBytes(dir.Path("after.dtx")));
    // The section name is part of the searched text because other font sections may hold the same
    // lines. Only this font's style may change, from 0 to 4, and the rest of the two files must be
    // equal.
    const QString section = "[RightBarFooterFont]\r\nName=Arial\r\nSize=10\r\nColor=0\r\nStyle=";
    ASSERT_TRUE(before.contains(section + "0\r\n"));
    EXPECT_EQ(before.replace(section + "0\r\n", section + "4\r\n"), after);

    // Fonts differing in every attribute land in their own fonts.
    TTarvoChart distinct;
    FillDistinct(distinct, 0);
    SaveToFile(distinct, dir.Path("fonts.dtx"));
    TTarvoChart loaded;
    LoadFromFile(loaded, dir.Path("fonts.dtx"));
    EXPECT_EQ(loaded.LeftBar().Header().Font(), distinct.LeftBar().Header().Font());
    EXPECT_EQ(loaded.LeftBar().Footer().Font(), distinct.LeftBar().Footer().Font());
    EXPECT_EQ(loaded.RightBar().Header().Font(), distinct.RightBar().Header().Font());
    EXPECT_EQ(loaded.Table().ValueLabel().Font(), distinct.Table().ValueLabel().Font());
}

// The two footers differ in key order: the left one puts Caption before Align, the right one Align
// before Caption. Writing both through one shared order would change the saved bytes.
TEST(ChartFile, TheRightFooterStoresAlignBeforeCaption) {
    TTempFolder dir;
    TTarvoChart chart;
    chart.Reset();
    SaveToFile(chart, dir.Path("o.dtx"));
    const QByteArray bytes = ReadBytes(dir.Path("o.dtx"));
    EXPECT_TRUE(bytes.contains("[LeftBarFooter]\r\nVisible=1\r\nCaption=1\r\nAlign=4\r\n"));
    EXPECT_TRUE(bytes.contains("[RightBarFooter]\r\nVisible=1\r\nAlign=4\r\nCaption=2\r\n"));
}

// A null item reports a change of the collection as a whole, such as a clear or an addition, while
// a changed title reports its own category.
TEST(ChartFile, LoadingNotifiesTheCollectionsListenerUnlessAnUpdateIsHeld) {
    TTempFolder dir;
    const QString path = WriteChartFile(dir, SignedHeader + "CategoriesCount=2\n"
                                                            "[Category0]\nTitle=a\n");
    TTarvoChart chart;
    chart.Reset();
    std::vector<TCategory*> items;
    chart.Categories().OnItemChange = [&items](TCategory* item) { items.push_back(item); };
    LoadFromFile(chart, path);
    // The clear, the first addition, its title, the second addition (whose title stays empty).
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], nullptr);
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(items[2], &chart.Categories()[0]);
    EXPECT_EQ(items[3], nullptr);

    items.clear();
    {
        TCategoriesUpdate update(chart.Categories());
        LoadFromFile(chart, path);
    }
    // Checked after the update's scope has closed, because the single report for the whole load is
    // sent at its end in place of the four separate ones.
    EXPECT_EQ(items, std::vector<TCategory*>{nullptr});
}

TEST(ChartFile, AFailedSaveSaysSoAndLeavesTheEarlierFile) {
    TTempFolder dir;
    const QString path = dir.Path("kept.dtx");
    TTarvoChart chart;
    chart.Reset();
    SaveToFile(chart, path);
    const QByteArray old = ReadBytes(path);
    FillDistinct(chart, 200);
    {
        // The limit equals the size of the existing file, and 200 categories need more than that,
        // so the write fails partway. The scope ends before the file is read back.
        TFileSizeLimit fullDisk(old.size());
        try {
            SaveToFile(chart, path);
            FAIL() << "no error";
        } catch (const ETarvoError& e) {
            EXPECT_EQ(e.Message(), "Не удалось записать файл «" + path + "»: Файл слишком велик");
        }
    }
    EXPECT_EQ(ReadBytes(path), old);
    // The failed save must also leave no partly written file of another name in the folder.
    EXPECT_EQ(QDir(dir.Path("")).entryList(QDir::Files), QStringList{"kept.dtx"});
}

// The first occurrence wins: Width stays 200 despite the second [Header], and the caption stays
// "first". Width=5 stands before any section and is ignored, and "[Category0" without its bracket
// opens no section, so that title stays empty. 1e400 exceeds a double, nan is not accepted and
// 99999999999 exceeds 32 bits, so these three take the fallbacks 0, 0 and 255.
TEST(ChartFile, DamagedFilesLoadWhatTheyCanWithoutAnError) {
    TTempFolder dir;
    QString text = "Width=5\n[Header]\nFileSign=TTarvoChart\nWidth=200\nCategoriesCount=2\n"
                   "[Header]\nWidth=300\n[Title]\nCaption=first\nCaption=second\n"
                   "garbage without equals\n[Category0\nTitle=broken header\n"
                   "[Category1]\nSample1=1e400\nSample2=nan\nColor=99999999999\n";
    // The zero character is appended separately because a string literal converted to QString
    // would end at it.
    text += QString(QChar(0)) + "\x01\x02[]=\n";
    TTarvoChart chart;
    LoadFromFile(chart, WriteChartFile(dir, text));
    EXPECT_EQ(chart.Width(), 200);
    EXPECT_EQ(chart.Title().Caption(), "first");
    ASSERT_EQ(chart.Categories().Count(), 2);
    EXPECT_EQ(chart.Categories()[0].Title(), "");
    EXPECT_EQ(chart.Categories()[1].Sample1().Value(), 0);
    EXPECT_EQ(chart.Categories()[1].Sample2().Value(), 0);
    EXPECT_EQ(chart.Categories()[1].Color(), 255);
}

} // namespace

// Damaged text is no reason to refuse a file: the load goes through and returns a note for the
// user, which is empty when nothing was replaced.
TEST(ChartFile, AUtf8FileWithABadByteLoadsWithANote) {
    TTempFolder dir;
    TTarvoChart written;
    written.Reset();
    written.Title().SetCaption(QStringLiteral("Выручка за год"));
    written.Categories()[0].SetTitle(QStringLiteral("Север 日本"));
    const QString path = dir.Path("bom.dtx");
    SaveToFile(written, path);
    QByteArray bytes = ReadBytes(path);
    // The save writes no byte order mark, so the test puts one in front itself; if the save wrote
    // one too, the file would begin with two.
    ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "a title outside windows-1251 is UTF-8";
    TTarvoChart loaded;
    WriteBytes(path, "\xEF\xBB\xBF" + bytes);
    EXPECT_EQ(LoadFromFile(loaded, path), "");
    EXPECT_EQ(loaded.Title().Caption(), "Выручка за год");

    const QByteArray year = QString("год").toUtf8();
    // Each of the three letters takes two bytes, so 0xFF lands between the first and the second.
    // That byte cannot occur in UTF-8, and exactly one replacement character must appear there,
    // with the letters around it unharmed.
    bytes.replace(year, year.left(2) + "\xFF" + year.mid(2));
    WriteBytes(path, "\xEF\xBB\xBF" + bytes);
    EXPECT_EQ(LoadFromFile(loaded, path),
              "В файле \"" + path +
                  "\" есть недопустимые для UTF-8 байты: они заменены знаком "
                  "\"\uFFFD\"");
    EXPECT_EQ(loaded.Title().Caption(), QString::fromUtf16(u"Выручка за г\uFFFDод"));
    EXPECT_EQ(loaded.Categories()[0].Title(), "Север 日本");
}
