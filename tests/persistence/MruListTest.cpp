/*
 * Checks the recent-files list and its path shortening through the public interface. The first
 * test calls the static shortening alone with a length limit; the others fill a list through
 * AddFile and read it back with Files, newest first. The last test needs real files, because paths
 * differing in letter case are one entry when they lead to the same file. It relies on the test
 * folder telling report.dtx from REPORT.dtx.
 */
#include "PersistenceTestUtil.h"

#include "persistence/qoxMruList.h"

namespace {

// Folders give way to dots first, and a long file name is then cut before its extension with a
// tilde. In the server\share row, 15 characters of root, "fol", three dots, a separator and the 8
// of file.dtx make exactly 30.
TEST(MruShortenPath, ShortensAsTheTableSays) {
    struct TCase {
        QString Path;
        int Max;
        QString Shortened;
    };
    const TCase cases[] = {
        {"C:\\Charts\\report.dtx", 48, "C:\\Charts\\report.dtx"},
        {"C:\\Documents and Settings\\User\\My Documents\\Charts\\report 2005.dtx", 48,
         "C:\\Documents and Settings\\...\\report 2005.dtx"},
        {"C:\\Program Files\\Charts\\Quarterly results by region and product.dtx", 48,
         "C:\\Program Files\\...\\Quarterly results~.dtx"},
        {"C:\\Data\\a very long file name for the annual report of the company 2005.dtx", 48,
         "C:\\...\\a very long file name for the annual~.dtx"},
        {"C:\\a very long file name for the annual report of the company 2005.dtx", 48,
         "C:\\a very long file name for the annual rep~.dtx"},
        {"D:\\Work\\2005\\Budget\\Sales\\North\\summary.dtx", 30,
         "D:\\Work\\2005\\...\\summary.dtx"},
        {"\\\\server\\share\\folder\\sub folder\\deep\\file.dtx", 30,
         "\\\\server\\share\\fol...\\file.dtx"},
        // The same shapes on Linux.
        {"/home/user/Charts/report.dtx", 48, "/home/user/Charts/report.dtx"},
        {"/home/user/Documents and Settings/My Documents/Charts/report 2005.dtx", 48,
         "/home/user/Documents and.../report 2005.dtx"},
        {"/srv/Program Files/Charts/Quarterly results by region and product.dtx", 48,
         "/srv/Program Files/.../Quarterly results~.dtx"},
        {"/data/a very long file name for the annual report of the company 2005.dtx", 48,
         "/.../a very long file name for the annual r~.dtx"},
        {"/a very long file name for the annual report of the company 2005.dtx", 48,
         "/a very long file name for the annual repor~.dtx"},
        {"/home/work/2005/Budget/Sales/North/summary.dtx", 30, "/home/work/.../summary.dtx"},
        {"//server/share/folder/sub folder/deep/file.dtx", 30, "//server/share/fol.../file.dtx"},
        {"/home/user/Charts/a name without extension that is long enough", 30,
         "/h.../a name without extension"},
        // A path without a root keeps its first folder whole.
        {"relative/folder/and/more/folders/file.dtx", 20, "relative.../file.dtx"},
        {"C:file name that is far too long.dtx", 20, "C:file name tha~.dtx"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TqoxMruList::ShortenPath(c.Path, c.Max), c.Shortened) << c.Path.toStdString();
}

// Values out of range are moved to the nearest bound: 4 to 20 entries, 20 to 80 characters.
TEST(MruList, TheSettersHoldTheirRanges) {
    TqoxMruList mru;
    EXPECT_EQ(mru.Count(), 4);
    EXPECT_EQ(mru.ShortLen(), 48);
    EXPECT_EQ(mru.PathView(), TqoxPathView::pvFull);
    // Five paths go into a list of four, so /f0.dtx falls off.
    for (int i = 0; i < 5; ++i)
        mru.AddFile(QString("/f%1.dtx").arg(i));
    // 2 is raised to 4, so the four entries stay.
    mru.SetCount(2);
    EXPECT_EQ(mru.Count(), 4);
    EXPECT_EQ(mru.Files(), (QStringList{"/f4.dtx", "/f3.dtx", "/f2.dtx", "/f1.dtx"}));
    mru.SetCount(25);
    EXPECT_EQ(mru.Count(), 20);
    mru.SetShortLen(10);
    EXPECT_EQ(mru.ShortLen(), 20);
    mru.SetShortLen(100);
    EXPECT_EQ(mru.ShortLen(), 80);
}

TEST(MruList, AddFilePutsThePathOnTopAndDropsTheOldest) {
    TqoxMruList mru;
    mru.SetCount(9);
    // Ten paths into nine places push out /charts/1.dtx.
    for (int i = 1; i <= 10; ++i)
        mru.AddFile(QString("/charts/%1.dtx").arg(i));
    ASSERT_EQ(mru.Files().size(), 9);
    EXPECT_EQ(mru.Files().front(), "/charts/10.dtx");
    EXPECT_EQ(mru.Files().back(), "/charts/2.dtx");
    // Adding a listed path moves it up without a second entry.
    mru.AddFile("/charts/5.dtx");
    EXPECT_EQ(mru.Files().size(), 9);
    EXPECT_EQ(mru.Files().front(), "/charts/5.dtx");
    EXPECT_EQ(mru.Files().count("/charts/5.dtx"), 1);
    // An empty path is ignored and takes no place.
    mru.AddFile("");
    EXPECT_EQ(mru.Files().front(), "/charts/5.dtx");
}

TEST(MruList, PathsDifferingInLetterCaseAreOneEntryOnlyWhenTheyNameOneFile) {
    TChartFiles files;
    const QString lower = files.Make("report.dtx");
    const QString upper = files.Make("REPORT.dtx");
    TqoxMruList mru;
    mru.AddFile(lower);
    mru.AddFile(upper);
    EXPECT_EQ(mru.Files(), (QStringList{upper, lower}));

    // A file system that ignores letter case shows one file under both spellings; a link
    // gives this file system the same view.
    const QString mixed = files.Path("Report.dtx");
    ASSERT_TRUE(QFile::link(lower, mixed));
    // The link leads to the lower-case file, so the new spelling replaces that entry and moves to
    // the top, while REPORT.dtx, another file, stays.
    mru.AddFile(mixed);
    EXPECT_EQ(mru.Files(), (QStringList{mixed, upper}));
}

} // namespace
