// The state a chart file keeps, taken from one chart into another: its elements by assignment,
// its categories by their contents or whole.
#include "ChartProperties.h"
#include "PersistenceTestUtil.h"

#include <QRegularExpression>

namespace {

// The stored properties before those of the categories.
QStringList ElementProperties(const TTarvoChart& chart) {
    const QStringList all = StoredProperties(chart);
    return all.mid(0, all.indexOf(QRegularExpression(QStringLiteral("Categories=.*"))));
}

TEST(ChartContents, AssigningTheElementsTakesEveryStoredPropertyButTheCategories) {
    TTarvoChart from;
    FillDistinct(from, 3);
    TTarvoChart to;
    to.Reset();
    to.SetNumFormat(QStringLiteral("0.00"));
    const QStringList categories = StoredProperties(to).mid(ElementProperties(to).size());
    to.AssignElements(from);
    EXPECT_EQ(ElementProperties(to), ElementProperties(from));
    EXPECT_EQ(StoredProperties(to).mid(ElementProperties(to).size()), categories);
    EXPECT_EQ(to.NumFormat(), QStringLiteral("0.00"));
    // Each element still belongs to its own chart.
    EXPECT_EQ(to.Title().Owner(), &to);
    EXPECT_EQ(to.LeftBar().Owner(), &to);
    EXPECT_EQ(to.RightBar().Footer().Owner(), &to.RightBar());
    EXPECT_EQ(to.Table().CellFrame().Owner(), &to);
    EXPECT_EQ(to.VertAxis().Titles().Owner(), &to);
}

TEST(ChartContents, TakingTheContentsMovesTheCategoriesAndReportsOnce) {
    TTarvoChart from;
    FillDistinct(from, 4);
    const QStringList expected = StoredProperties(from);
    TTarvoChart to;
    to.Reset();
    int reports = 0;
    to.Categories().OnItemChange = [&reports](TCategory*) { ++reports; };
    to.TakeContents(from);
    EXPECT_EQ(StoredProperties(to), expected);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(from.Categories().Count(), 0);
    for (int i = 0; i < to.Categories().Count(); ++i)
        EXPECT_EQ(to.Categories()[i].Collection(), &to.Categories());
    // A title set afterwards is reported by its new collection.
    to.Categories()[2].SetTitle(QStringLiteral("Иное"));
    EXPECT_EQ(reports, 2);
}

TEST(ChartContents, ACategorysContentsPutIntoAnotherMakeItTheSame) {
    TTarvoChart from;
    FillDistinct(from, 3);
    TTarvoChart to;
    to.Reset();
    to.Categories().Insert(1, 2);
    ASSERT_EQ(to.Categories().Count(), 3);
    int reports = 0;
    to.Categories().OnItemChange = [&reports](TCategory*) { ++reports; };
    for (int i = 0; i < 3; ++i)
        to.Categories()[i].SetContents(from.Categories()[i].Contents());
    to.AssignElements(from);
    EXPECT_EQ(StoredProperties(to), StoredProperties(from));
    // Each changed title is reported, as SetTitle reports it.
    EXPECT_EQ(reports, 3);
    to.Categories()[0].SetContents(from.Categories()[0].Contents());
    EXPECT_EQ(reports, 3);
    to.Categories().Delete(0, 2);
    EXPECT_EQ(to.Categories().Count(), 1);
    EXPECT_EQ(to.Categories()[0].Title(), from.Categories()[2].Title());
}

} // namespace
