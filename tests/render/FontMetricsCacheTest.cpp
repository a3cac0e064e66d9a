// The headless renderer's font metrics cache: metafiles the same as those measured by Qt,
// fonts measured once, and measured again when a font or the fonts installed change.

#include "render/FontMetricsCache.h"
#include "ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utime.h>

namespace {
// Runs the built renderers as child processes on one small chart and compares the metafiles they
// write, then checks the cache's byte form directly in the last test. Each fixture test has a
// temporary folder that also holds the cache, through XDG_CACHE_HOME, so it starts with nothing
// measured. A full run measures the fonts and fills the cache; a run of the copy made by Alone()
// then shows whether the cache suffices, as it has no measuring helper beside it.
const QString BuildApps = QStringLiteral(TARVO_BINARY_DIR "/src/app");
const QString Liberation =
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A chart whose title has characters beyond the common ones and whose labels use sizes and
// styles of their own.
QByteArray ChartFile() {
    // The caption ends in f0 9d 90 80, UTF-8 for U+1D400, which lies above the 16-bit range and
    // takes two QChars, so measuring by single UTF-16 units would not do for it.
    return "[Header]\r\nFileSign=TTarvoChart\r\nCategoriesCount=2\r\n"
           "[Title]\r\nCaption=\xe2\x82\xac \xe2\x9c\x93 \xce\xa9 \xe6\x97\xa5\xe6\x9c\xac "
           "\xf0\x9d\x90\x80\r\n"
           "[TitleFont]\r\nName=Arial\r\nSize=17\r\nStyle=3\r\n"
           "[Category0]\r\nTitle=First\r\nSample1=10\r\nSample2=20\r\n"
           "[Category1]\r\nTitle=Second\r\nSample1=30\r\nSample2=5\r\n";
}

class FontMetricsCacheRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        for (const char* program : {"tarvocharts-render", "tarvocharts-render-qt"})
            if (!QFile::exists(BuildApps + u'/' + QLatin1String(program)))
                GTEST_SKIP() << program << " is not built";
        Chart = Dir.filePath(QStringLiteral("chart.dtx"));
        ASSERT_TRUE(WriteAll(Chart, ChartFile()));
        Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("XDG_CACHE_HOME"), Dir.filePath(QStringLiteral("cache")));
        Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The C locale, where the renderer speaks Russian.
        Env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        Env.remove(QStringLiteral("LANGUAGE"));
    }

    TProcessRun Run(const QString& program, const QStringList& args) const {
        return RunProcess(program, args, Env);
    }

    // The renderer without its helpers beside it: it writes only what the cache can measure.
    QString Alone() {
        // QFile::copy() neither creates folders nor overwrites, hence the mkpath() and the check
        // that lets a test call this repeatedly. It carries over the permissions, so the copy can
        // be executed.
        const QString alone = Dir.filePath(QStringLiteral("alone/tarvocharts-render"));
        if (!QFile::exists(alone)) {
            QDir().mkpath(QFileInfo(alone).absolutePath());
            QFile::copy(BuildApps + QStringLiteral("/tarvocharts-render"), alone);
        }
        return alone;
    }

    QByteArray Metafile(const QString& program, const QString& name) {
        const QString path = Dir.filePath(name);
        const TProcessRun run = Run(program, {Chart, path});
        // EXPECT and not ASSERT, as a fatal assertion needs a function returning void; a failed
        // run still goes on to the read below.
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        return ReadAll(path);
    }

    QTemporaryDir Dir;
    QString Chart;
    QProcessEnvironment Env;
};
} // namespace

TEST_F(FontMetricsCacheRun, MetafilesAreThoseOfQtsFontEnginesWhetherMeasuredOrCached) {
    const QByteArray qt = Metafile(BuildApps + QStringLiteral("/tarvocharts-render-qt"), "qt.emf");
    // ReadAll() gives an empty array for a file it cannot open, so without this check runs that
    // wrote nothing would compare equal.
    ASSERT_FALSE(qt.isEmpty());
    const QString renderer = BuildApps + QStringLiteral("/tarvocharts-render");
    EXPECT_EQ(Metafile(renderer, "measured.emf"), qt);
    EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("cache/TarvoCharts/font-metrics"))));
    // Now from the cache alone: the renderer without its helpers still writes it.
    EXPECT_EQ(Metafile(Alone(), "cached.emf"), qt);
}

TEST_F(FontMetricsCacheRun, WithoutItsMeasurerAFontNotMetFailsWithAMessage) {
    const TProcessRun run = Run(Alone(), {Chart, Dir.filePath(QStringLiteral("chart.emf"))});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains("нет программы tarvocharts-measure-fonts"))
        << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("chart.emf"))));
}

TEST_F(FontMetricsCacheRun, AChangedFontOrANewOneIsMeasuredAgain) {
    if (!QFile::exists(Liberation))
        GTEST_SKIP() << "Liberation Sans is not installed";
    // A fontconfig of its own, with one font in a folder of the test's.
    const QString fonts = Dir.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    const QString font = fonts + QStringLiteral("/Sans.ttf");
    ASSERT_TRUE(QFile::copy(Liberation, font));
    const QString config = Dir.filePath(QStringLiteral("fonts.conf"));
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sequence within the first
    // path is not taken for a place marker.
    ASSERT_TRUE(WriteAll(config, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                                                "<cachedir>%2</cachedir></fontconfig>\n")
                                     .arg(fonts, Dir.filePath(QStringLiteral("fccache")))
                                     .toUtf8()));
    Env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const QString output = Dir.filePath(QStringLiteral("chart.emf"));
    const auto writtenAlone = [&] { return Run(Alone(), {Chart, output}).Status == 0; };

    ASSERT_EQ(Run(BuildApps + QStringLiteral("/tarvocharts-render"), {Chart, output}).Status, 0);
    EXPECT_TRUE(writtenAlone());
    // The font file changed: its time is another.
    const utimbuf earlier{1'000'000'000, 1'000'000'000};
    // The bytes of the font stay as they were: a different modification time alone must make the
    // cached measurements stale.
    ASSERT_EQ(::utime(QFile::encodeName(font).constData(), &earlier), 0);
    EXPECT_FALSE(writtenAlone());
    // A full run measures again and renews the stale cache, which the lone copy then accepts.
    ASSERT_EQ(Run(BuildApps + QStringLiteral("/tarvocharts-render"), {Chart, output}).Status, 0);
    EXPECT_TRUE(writtenAlone());
    // A font installed beside it.
    ASSERT_TRUE(QFile::copy(Liberation, fonts + QStringLiteral("/Other.ttf")));
    // Sans.ttf is untouched this time; a new file in its folder is enough for the cache to be
    // refused.
    EXPECT_FALSE(writtenAlone());
}

TEST(FontMetricsCache, DamagedBytesAreNoCache) {
    TFontMetricsCache cache;
    cache.Environment = FontEnvironment();
    cache.Watched.push_back(WatchedFile(QStringLiteral("/")));
    TMeasuredFont font{{QStringLiteral("Arial"), 13, 1}, 12.5, 3.25, 1.5, 4.0, 0.75, {}, {}};
    // Eighths are exact in binary, so the advances can be compared with EXPECT_EQ after the round
    // trip: 'A' is 65, giving 8.125.
    for (char32_t code = 0; code < TMeasuredFont::CommonCodes; ++code)
        font.SetAdvance(code, code / 8.0);
    font.SetAdvance(0x1D400, 9.75);
    cache.Fonts.push_back(font);
    const QByteArray bytes = cache.ToBytes();

    const std::optional<TFontMetricsCache> read = TFontMetricsCache::FromBytes(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Fonts.size(), 1u);
    EXPECT_EQ(read->Fonts[0].Key, font.Key);
    EXPECT_EQ(read->Fonts[0].Advance(u'A'), 65 / 8.0);
    EXPECT_EQ(read->Fonts[0].Advance(0x1D400), 9.75);
    EXPECT_FALSE(read->Fonts[0].Advance(0x1D401));
    EXPECT_EQ(read->Watched, cache.Watched);
    // Every shorter piece, and a byte changed in the counts, is refused without harm.
    for (qsizetype size = 0; size < bytes.size(); size += 7)
        EXPECT_FALSE(TFontMetricsCache::FromBytes(bytes.left(size))) << size;
    QByteArray huge = bytes;
    // Finds the first 00 00 00 01 from offset 8 on and makes it 7f 00 00 01: with the high byte
    // first, 1 becomes 2130706433, far more entries than the bytes can hold. The length 4 is
    // explicit because the literal begins with zero bytes.
    huge[int(bytes.indexOf(QByteArray("\x00\x00\x00\x01", 4), 8))] = '\x7f';
    EXPECT_FALSE(TFontMetricsCache::FromBytes(huge));
    // One byte too many is refused as well, so the reader must account for the whole input.
    EXPECT_FALSE(TFontMetricsCache::FromBytes(bytes + "x"));
}
