// What a picture keeps of the records it is given, and which of them a window of it shows.

#include "RenderTestSupport.h"

using namespace render_test;

namespace {

// Clip and origin are given apart, so a case can put the glyph inside its clip, outside it, or
// both of them beside the picture.
TTextRecord Text(TRect clip, TPoint origin) {
    return TTextRecord{
        clip, origin, QStringLiteral("x"), {QStringLiteral("Arial"), 100, 0, 1, 0}, clBlack, {50}};
}

// A pen reaches half its width to each side, and one point more is allowed. A pen of 10 at x = -6
// reaches -1 and is kept, while at -7 it reaches -2 and is dropped, just like thin lines at -1 and
// -2. A fill has no pen and gets no such margin: it is kept with its right edge at 0 and dropped
// at -1.
TEST(PictureReach, ARecordIsKeptWhenItsPenOrItsGlyphsReachThePicture) {
    const struct {
        const char* Name;
        TPictureRecord Record;
        bool Kept;
    } cases[] = {
        {"a thin line a point outside", TLineRecord{{-1, 0}, {-1, 100}, {clBlack, 0}}, true},
        {"a thin line two points outside", TLineRecord{{-2, 0}, {-2, 100}, {clBlack, 0}}, false},
        {"a wide pen reaching in", TLineRecord{{-6, 0}, {-6, 100}, {clBlack, 10}}, true},
        {"a wide pen falling short", TLineRecord{{-7, 0}, {-7, 100}, {clBlack, 10}}, false},
        {"an outline reaching in", TRectRecord{{-30, 0, -6, 10}, TPicturePen{clBlack, 10}, {}},
         true},
        {"a fill touching the edge", TFillRecord{{-10, 0, 0, 10}, clRed}, true},
        {"a fill beside the picture", TFillRecord{{-10, 0, -1, 10}, clRed}, false},
        {"a gradient below the picture", TGradientRecord{{0, 401, 10, 500}, clRed, clBlue, false},
         false},
        {"a text inside", Text({0, 0, 800, 200}, {10, 150}), true},
        {"glyphs outside their clip", Text({0, 0, 100, 100}, {500, 300}), false},
        {"a clip beside the picture", Text({-300, 0, -200, 200}, {-290, 150}), false},
    };
    for (const auto& c : cases) {
        TPicture picture;
        // The size comes first, because Add measures each record against it.
        picture.Clear(800, 400);
        picture.Add(c.Record);
        EXPECT_EQ(picture.Records().size(), c.Kept ? 1u : 0u) << c.Name;
    }
}

TEST(PictureReach, AWindowShowsTheRecordsThatReachIntoIt) {
    const TPicture picture = Picture({
        TLineRecord{{0, 100}, {800, 100}, {clBlack, 4}},
        TFillRecord{{500, 200, 600, 300}, clRed},
        Text({0, 0, 800, 60}, {10, 50}),
    });
    // Shows takes a record's index, so a record dropped by Add would shift the ones after it.
    ASSERT_EQ(picture.Records().size(), 3u);
    // A window touching the line's pen, one beside everything, and one over the fill.
    EXPECT_TRUE(picture.Shows(0, {0, 103, 100, 150}));
    // The line at 100 with a pen of 4 reaches 102, and 103 with the extra point. A window from 103
    // down shows it, one from 104 down doesn't.
    EXPECT_FALSE(picture.Shows(0, {0, 104, 100, 150}));
    EXPECT_FALSE(picture.Shows(1, {0, 104, 100, 150}));
    EXPECT_TRUE(picture.Shows(1, {550, 250, 560, 260}));
    EXPECT_FALSE(picture.Shows(2, {550, 250, 560, 260}));
}

} // namespace
