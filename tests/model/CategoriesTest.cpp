/*
 * Checks the categories of a chart: their defaults, the growth and sums computed from their two
 * samples, and the notifications their collection sends. The tests reach the collection through a
 * TTarvoChart, fill it with AddWith or Add, and read the results back. TNotifications hooks into
 * OnItemChange and keeps what arrives: a null pointer stands for a change of structure, a category
 * for a change of its title. When it is attached matters, since earlier changes are not recorded.
 */
#include "model/TarvoChart.h"

#include <gtest/gtest.h>

namespace {

// Records every notification of a collection.
struct TNotifications {
    // Kept in order of arrival, with null entries included, so a test can compare both the number
    // and the kind of notifications.
    std::vector<TCategory*> Items;
    explicit TNotifications(TCategoriesCollection& c) {
        // The handler holds this object's address, so a copy of the recorder would not be the one
        // that gets filled.
        c.OnItemChange = [this](TCategory* item) { Items.push_back(item); };
    }
};

// The returned reference is to the category inside the collection, not to a copy.
TCategory& AddWith(TCategoriesCollection& c, double v1, double v2, bool visible = true) {
    TCategory& cat = c.Add();
    cat.Sample1().SetValue(v1);
    cat.Sample2().SetValue(v2);
    cat.SetBarVisible(visible);
    return cat;
}

TEST(Category, ConstructorDefaults) {
    TTarvoChart chart;
    TCategory& c = chart.Categories().Add();
    EXPECT_EQ(c.Title(), QString());
    EXPECT_EQ(c.TitleMode(), TTitleMode::tmHide);
    EXPECT_EQ(c.Sample1().Value(), 0);
    EXPECT_EQ(c.Sample2().Value(), 0);
    EXPECT_EQ(c.Color(), 0x00FFFF);
    EXPECT_EQ(c.Color2(), 0x00AAFF);
    EXPECT_EQ(c.TableColor(), 0xFFFFFF);
    EXPECT_EQ(c.GradOrientation(), TGradOrientation::goHorz);
    EXPECT_TRUE(c.UseGradient());
    EXPECT_FALSE(c.GrowthVisible());
    EXPECT_TRUE(c.BarVisible());
    EXPECT_EQ(c.Collection(), &chart.Categories());
    EXPECT_EQ(chart.Categories().Owner(), &chart);
}

// Growth is the change from the first sample to the second in percent of the first: 5000 to 10000
// gives 100, 10000 to 5000 gives -50. A first value of zero, negative zero included, has no
// percentage and yields GrowthNone.
TEST(Category, Growth) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    EXPECT_DOUBLE_EQ(AddWith(c, 5000, 10000).Growth(), 100);
    EXPECT_DOUBLE_EQ(AddWith(c, 10000, 5000).Growth(), -50);
    EXPECT_EQ(AddWith(c, 0, 5000).Growth(), GrowthNone);
    EXPECT_EQ(AddWith(c, -0.0, 5000).Growth(), GrowthNone);
    EXPECT_DOUBLE_EQ(AddWith(c, 3, 4).Growth(), 100.0 / 3);
}

TEST(Collection, SumsSkipHiddenCategories) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    // Starts as true to show that an empty collection makes MaxSum write false, not leave the flag
    // alone.
    bool rightTaller = true;
    EXPECT_EQ(c.MaxSum(rightTaller), 0);
    EXPECT_FALSE(rightTaller);
    AddWith(c, 4, 6);
    // The hidden values are far larger than the others, so counting them would be plain to see.
    // The visible ones give 4 + 8 = 12 and 6 + 4 = 10.
    AddWith(c, 1000, 2000, false);
    AddWith(c, 8, 4);
    EXPECT_EQ(c.Sample1Sum(), 12);
    EXPECT_EQ(c.Sample2Sum(), 10);
}

struct TMaxCase {
    double Left, Right, Max;
    bool RightTaller;
};

class MaxSumTest : public ::testing::TestWithParam<TMaxCase> {};

TEST_P(MaxSumTest, LeftWinsTies) {
    TTarvoChart chart;
    AddWith(chart.Categories(), GetParam().Left, GetParam().Right);
    // The flag starts at the opposite of the expected answer, so the test fails if MaxSum does not
    // write it.
    bool rightTaller = !GetParam().RightTaller;
    EXPECT_EQ(chart.Categories().MaxSum(rightTaller), GetParam().Max);
    EXPECT_EQ(rightTaller, GetParam().RightTaller);
}

// Equal sums of 10 leave the flag false. The row with -5 and -3 expects -3, so the maximum is not
// held at zero from below.
INSTANTIATE_TEST_SUITE_P(Table, MaxSumTest,
                         ::testing::Values(TMaxCase{10, 10, 10, false}, TMaxCase{10, 12, 12, true},
                                           TMaxCase{12, 10, 12, false},
                                           TMaxCase{-5, -3, -3, true}));

TEST(Collection, NotifiesStructuralChangesWithoutItem) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    TNotifications n(c);
    c.Add();
    c.Add();
    c.Insert(1);
    c.Move(0, 2);
    c.Move(1, 1); // no move, no notification
    c.Delete(0);
    // Two adds, the insert, the first move and the delete make five; three categories less one
    // leave two.
    EXPECT_EQ(n.Items, std::vector<TCategory*>(5, nullptr));
    EXPECT_EQ(c.Count(), 2);
}

TEST(Collection, TitleNotifiesWithTheCategoryOnlyWhenChanged) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    TCategory& cat = c.Add();
    // Attached after Add, so the new category's own notification is not in the list.
    TNotifications n(c);
    cat.SetTitle("A");
    cat.SetTitle("A");
    cat.SetTitle("B");
    EXPECT_EQ(n.Items, (std::vector<TCategory*>{&cat, &cat}));
}

TEST(Collection, ValueAndSwitchWritesAreSilent) {
    TTarvoChart chart;
    TCategory& cat = chart.Categories().Add();
    TNotifications n(chart.Categories());
    cat.Sample1().SetValue(3);
    cat.SetColor(1);
    cat.SetColor2(2);
    cat.SetBarVisible(false);
    cat.SetTitleMode(TTitleMode::tmLeft);
    cat.SetGrowthVisible(true);
    EXPECT_TRUE(n.Items.empty());
}

TEST(Collection, ClearNotifiesOnceAndOnlyWhenNotEmpty) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    TNotifications n(c);
    c.Clear();
    EXPECT_TRUE(n.Items.empty());
    for (int i = 0; i < 3; ++i)
        c.Add();
    // Drops the three notifications of the adds, leaving just what Clear sends.
    n.Items.clear();
    c.Clear();
    EXPECT_EQ(n.Items, std::vector<TCategory*>{nullptr});
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, BatchNotifiesOnceAtItsEnd) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    TNotifications n(c);
    {
        // Batches nest: the end of the inner one stays silent while this one is open. The adds,
        // the title change and the delete then merge into one null entry, even though a title
        // change alone would name its category.
        TCategoriesUpdate outer(c);
        TCategory& cat = c.Add();
        {
            TCategoriesUpdate inner(c);
            cat.SetTitle("X");
            c.Add();
        }
        EXPECT_TRUE(n.Items.empty()) << "nested batch end must not notify";
        c.Delete(0);
    }
    EXPECT_EQ(n.Items, std::vector<TCategory*>{nullptr});
}

TEST(Collection, IndexFollowsMoves) {
    TTarvoChart chart;
    auto& c = chart.Categories();
    TCategory& a = c.Add();
    TCategory& b = c.Add();
    TCategory& d = c.Add();
    // The order a, b, d becomes b, a, d, so a moves up to index 1 and d keeps index 2.
    b.SetIndex(0);
    EXPECT_EQ(b.Index(), 0);
    EXPECT_EQ(a.Index(), 1);
    EXPECT_EQ(&c[2], &d);
    d.SetIndex(99); // beyond the end stays last
    EXPECT_EQ(d.Index(), 2);
}

} // namespace
