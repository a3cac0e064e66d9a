/*
 * Builds small pictures record by record, turns them into metafile bytes and checks what the
 * reader in EmfTestReader.h gets back: the header, the objects in force for each draw, clipping,
 * text advances and gradients. Since the reader reports faults in handles, sizes and saved states
 * itself, a test that plays a metafile checks those too. The last two tests write to disk and look
 * at the file and at the errors raised. Expected numbers often rest on the defaults of the helpers
 * below, so a change to a helper means working them out again.
 */
#include "render/EmfWriter.h"

#include "model/TarvoError.h"
#include "render/EmfStream.h"
#include "render/EmfTestReader.h"
#include "render/FontResolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

namespace {
// The default size goes with the default 297 by 210 mm of Play: 7128 / 297 and 5040 / 210 are both
// 24 units a millimetre. Clear sets the size before the records are added.
TPicture Picture(std::vector<TPictureRecord> records, int32_t width = 7128, int32_t height = 5040) {
    TPicture picture;
    picture.Clear(width, height);
    for (auto& record : records)
        picture.Add(std::move(record));
    return picture;
}

TEmfPlayback Play(const TPicture& picture, double widthMm = 297, double heightMm = 210) {
    return PlayEmf(EmfBytes(picture, widthMm, heightMm));
}

// The run starts at (110, 260), inside a clip from (100, 200) to (900, 300); the tests below count
// on these numbers. Advances go by UTF-16 unit. A font without a name is replaced by Arial 64.
TTextRecord Text(const QString& text, std::vector<float> advances, TPictureFont font = {}) {
    if (font.Name.isEmpty())
        font = {QStringLiteral("Arial"), 64, 0, 1, 0};
    return {{100, 200, 900, 300}, {110, 260}, text, font, clBlack, std::move(advances)};
}

// A call instead of a braced list, because the commas in braces would split the arguments of the
// EXPECT macros.
U_RECTL Rectl(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b}; }
} // namespace

TEST(EmfWriter, HeaderBoundsArePictureAndFrameIsChartInHundredthsOfMillimetre) {
    const auto emf = Play(Picture({}), 297, 210);
    const auto& h = emf.Header;
    EXPECT_EQ(h.dSignature, uint32_t(U_ENHMETA_SIGNATURE));
    // To the picture's far edges: emf2svg takes the bounds' difference for its size.
    EXPECT_EQ(h.rclBounds, Rectl(0, 0, 7128, 5040));
    // 297 mm are 29700 hundredths.
    EXPECT_EQ(h.rclFrame, Rectl(0, 0, 29700, 21000));
    // One logical unit is one device unit of a reference device at the picture's resolution.
    EXPECT_EQ(h.szlDevice.cx, 7128);
    EXPECT_EQ(h.szlDevice.cy, 5040);
    EXPECT_EQ(h.szlMillimeters.cx, 297);
    EXPECT_EQ(h.szlMillimeters.cy, 210);
    EXPECT_EQ(h.szlMicrometers.cx, 297000);
    EXPECT_TRUE(emf.Description.startsWith(QStringLiteral("TarvoCharts")));
    EXPECT_EQ(emf.Count(U_EMR_SETBKMODE), 1);
    // The background mode and text alignment come straight after the header, before anything is
    // drawn. The alignment puts the text's reference point on the baseline at the left.
    EXPECT_EQ(emf.Records[1].As<U_EMRSETBKMODE>().iMode, uint32_t(U_TRANSPARENT));
    EXPECT_EQ(emf.Records[2].As<U_EMRSETTEXTALIGN>().iMode, uint32_t(U_TA_BASELINE | U_TA_LEFT));
}

// A side is at least 1 and at most MaxEmfFrameSide. So 0.004 mm, which is 0.4 hundredths, becomes
// 1 rather than 0; negative sizes and NaN give 1 as well, and positive infinity gives the maximum.
TEST(EmfWriter, TheFrameIsTheChartRoundedToHundredthsWithinTheHeadersLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct TCase {
        double WidthMm, HeightMm;
        TEmfFrame Frame;
    };
    for (const TCase c : {
             TCase{297.5, 210.75, {29750, 21075}},
             TCase{297.004, 209.995, {29700, 21000}},
             TCase{0.004, 0.006, {1, 1}},
             TCase{1e12, -1e12, {MaxEmfFrameSide, 1}},
             TCase{infinity, nan, {MaxEmfFrameSide, 1}},
             TCase{-infinity, 1e6, {1, MaxEmfFrameSide}},
         }) {
        SCOPED_TRACE(testing::Message() << c.WidthMm << " x " << c.HeightMm);
        const TEmfFrame frame = EmfFrame(c.WidthMm, c.HeightMm);
        EXPECT_EQ(frame.Width, c.Frame.Width);
        EXPECT_EQ(frame.Height, c.Frame.Height);
        // The header must carry the same frame that EmfFrame computes.
        const auto h = Play(Picture({}), c.WidthMm, c.HeightMm).Header;
        EXPECT_EQ(h.rclFrame, Rectl(0, 0, c.Frame.Width, c.Frame.Height));
        // Multiplied in 64 bits, so a large frame can't overflow the expected value.
        EXPECT_EQ(h.szlMicrometers.cx, int64_t(h.szlMillimeters.cx) * 1000);
        EXPECT_EQ(h.szlMicrometers.cy, int64_t(h.szlMillimeters.cy) * 1000);
    }
}

// The header gives millimetres as whole numbers, so 100.4 mm can't be written there directly: 2410
// units over 100 mm would be 0.4 percent out, far more than the test allows. The sizes of device
// and millimetres therefore have to be chosen together.
TEST(EmfWriter, ReferenceDeviceKeepsThePicturesResolutionForAnyFrame) {
    struct TCase {
        int32_t Width, Height;
        double WidthMm, HeightMm;
    };
    for (const TCase c : {TCase{2410, 1207, 100.4, 50.3}, TCase{300, 200, 25.0, 16.7},
                          TCase{1, 1, 0.01, 0.01}, TCase{7128, 5040, 0, -5},
                          TCase{std::numeric_limits<int32_t>::max(), 5040, 1e12, -1e12}}) {
        SCOPED_TRACE(testing::Message() << c.WidthMm << " x " << c.HeightMm);
        const auto h = Play(Picture({}, c.Width, c.Height), c.WidthMm, c.HeightMm).Header;
        EXPECT_EQ(h.rclBounds, Rectl(0, 0, c.Width, c.Height));
        EXPECT_GT(h.rclFrame.right, 0);
        EXPECT_GT(h.rclFrame.bottom, 0);
        // A reader maps device units to millimetres by szlMillimeters / szlDevice; the
        // picture then covers the frame to within a hundredth of a percent.
        const double shownX = c.Width * double(h.szlMillimeters.cx) / h.szlDevice.cx;
        // For 7128 units on a device of 7128 units and 297 mm this gives 297 mm, and times 100
        // over a frame of 29700 exactly 1.
        const double shownY = c.Height * double(h.szlMillimeters.cy) / h.szlDevice.cy;
        EXPECT_NEAR(shownX * 100 / h.rclFrame.right, 1.0, 1e-4);
        EXPECT_NEAR(shownY * 100 / h.rclFrame.bottom, 1.0, 1e-4);
        EXPECT_EQ(h.szlMicrometers.cx, h.szlMillimeters.cx * 1000);
    }
}

// Zero and negative widths both give the plain pen of width 0. From width 1 on the pen is an
// extended one and keeps its width.
TEST(EmfWriter, PenWidthZeroIsCosmeticAndWiderPensAreGeometricWithRoundEnds) {
    struct TCase {
        int32_t Width;
        bool Extended;
        uint32_t Style, DrawnWidth;
    };
    const uint32_t round = U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_ROUND | U_PS_JOIN_ROUND;
    for (const TCase c : {TCase{0, false, U_PS_SOLID, 0}, TCase{-3, false, U_PS_SOLID, 0},
                          TCase{1, true, round, 1}, TCase{12, true, round, 12}}) {
        SCOPED_TRACE(c.Width);
        const auto emf = Play(Picture({TLineRecord{{10, 20}, {300, 40}, {0x123456, c.Width}}}));
        const auto lines = emf.DrawsOf(U_EMR_LINETO);
        ASSERT_EQ(lines.size(), 1u);
        // A line record holds only its end; the start comes from the current position that the
        // reader tracks.
        EXPECT_EQ(lines[0].From.x, 10);
        EXPECT_EQ(lines[0].From.y, 20);
        EXPECT_EQ(lines[0].Record.As<U_EMRLINETO>().ptl.x, 300);
        EXPECT_EQ(lines[0].Record.As<U_EMRLINETO>().ptl.y, 40);
        const TEmfPen& pen = lines[0].Pen;
        EXPECT_FALSE(pen.Null);
        EXPECT_EQ(pen.Extended, c.Extended);
        EXPECT_EQ(pen.Style, c.Style);
        EXPECT_EQ(pen.Width, c.DrawnWidth);
        EXPECT_EQ(pen.Color, 0x123456u);
    }
}

TEST(EmfWriter, RectanglesTakeNullPenAndNullBrushWhereThePictureHasNone) {
    const TRect r{10, 20, 110, 220};
    const auto emf = Play(Picture({TRectRecord{r, TPicturePen{clRed, 3}, clYellow},
                                   TRectRecord{r, TPicturePen{clBlue, 0}, std::nullopt},
                                   TRectRecord{r, std::nullopt, clWhite}, TFillRecord{r, clGray},
                                   TRectRecord{r, std::nullopt, std::nullopt}}));
    const auto rects = emf.DrawsOf(U_EMR_RECTANGLE);
    // Five records give four rectangles, as the one with neither pen nor brush leaves nothing to
    // draw. The fill record comes back as a rectangle without a pen, the last of the four.
    ASSERT_EQ(rects.size(), 4u);
    for (const auto& rect : rects)
        EXPECT_EQ(rect.Record.As<U_EMRRECTANGLE>().rclBox, Rectl(10, 20, 110, 220));
    EXPECT_EQ(rects[0].Pen.Color, uint32_t(clRed));
    EXPECT_EQ(rects[0].Pen.Width, 3u);
    EXPECT_EQ(rects[0].Brush.Color, uint32_t(clYellow));
    EXPECT_FALSE(rects[0].Brush.Null);
    EXPECT_EQ(rects[1].Pen.Color, uint32_t(clBlue));
    EXPECT_TRUE(rects[1].Brush.Null);
    EXPECT_TRUE(rects[2].Pen.Null);
    EXPECT_EQ(rects[2].Brush.Color, uint32_t(clWhite));
    EXPECT_TRUE(rects[3].Pen.Null);
    EXPECT_EQ(rects[3].Brush.Color, uint32_t(clGray));
}

// The picture switches between two pens, two brushes and one font, coming back to each pen and to
// the yellow brush after using another.
TEST(EmfWriter, ObjectsAreCreatedOnceAndReusedWhileUnchanged) {
    const TPicturePen a{clBlack, 0}, b{clRed, 4};
    const TRect r{0, 0, 50, 50};
    const auto emf =
        Play(Picture({TLineRecord{{0, 0}, {1, 1}, a}, TLineRecord{{0, 0}, {1, 1}, b},
                      TLineRecord{{0, 0}, {1, 1}, a}, TLineRecord{{0, 0}, {1, 1}, a},
                      TFillRecord{r, clYellow}, TRectRecord{r, b, clWhite},
                      TFillRecord{r, clYellow}, Text("a", {1}), Text("b", {1}), Text("c", {1})}));
    // Pen a has width 0 and pen b width 4, so they are made by different record types and the two
    // counts are added. Null pens and brushes are stock objects and create nothing.
    EXPECT_EQ(emf.Count(U_EMR_CREATEPEN) + emf.Count(U_EMR_EXTCREATEPEN), 2);
    EXPECT_EQ(emf.Count(U_EMR_CREATEBRUSHINDIRECT), 2);
    EXPECT_EQ(emf.Count(U_EMR_EXTCREATEFONTINDIRECTW), 1);
    // Two pens, two brushes and one font, each deleted once.
    EXPECT_EQ(emf.Count(U_EMR_DELETEOBJECT), 5);
    EXPECT_EQ(emf.Count(U_EMR_SETTEXTCOLOR), 1);
    // Only a change of pen selects one: lines 3 and 4 share the selection of line 3.
    const auto lines = emf.DrawsOf(U_EMR_LINETO);
    EXPECT_EQ(lines[2].Pen.Color, uint32_t(clBlack));
    EXPECT_EQ(lines[3].Pen.Color, uint32_t(clBlack));
}

// Draws with far more distinct colours and fonts than the writer may keep alive, so it has to
// delete objects while drawing and create some again. The reader would report a deleted handle
// that is selected, or one deleted while still in use.
TEST(EmfWriter, ManyDistinctObjectsKeepTheTableSmallAndDrawEachWithItsOwn) {
    std::vector<TPictureRecord> records;
    for (int i = 0; i < 300; ++i) {
        const TRect r{i, i, i + 100, i + 100};
        // The multiplier is odd, so the products stay different modulo 2^24 and no two fills of
        // the loop share a colour, even where the mask cuts the product.
        const auto color = TColor(0x010203u * uint32_t(i) & 0xFFFFFF);
        records.push_back(TFillRecord{r, color});
        // The widths run from 0 to 6, so both kinds of pen take part.
        records.push_back(TRectRecord{r, TPicturePen{color ^ 0xFFFFFF, i % 7}, std::nullopt});
        records.push_back(TTextRecord{r, {i, i + 50}, "x", {"Arial", 10 + i, 0, 1, 0}, color, {5}});
        if (i % 3 == 0)
            records.push_back(TFillRecord{r, clWhite}); // an old favourite comes back
    }
    const auto emf = Play(Picture(std::move(records)));
    // Pens, brushes and fonts each have their own limit. The handle count is one more for the
    // reserved handle 0.
    EXPECT_LE(emf.MostObjectsAlive, 3 * TEmfStream::MaxObjectsPerKind);
    EXPECT_LE(emf.Header.nHandles, 3 * TEmfStream::MaxObjectsPerKind + 1);
    const auto rects = emf.DrawsOf(U_EMR_RECTANGLE);
    const auto texts = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
    // A fill and an outline for each of the 300 steps, and a white fill for the 100 values of i
    // that divide by 3.
    ASSERT_EQ(rects.size(), 300u * 2 + 100);
    ASSERT_EQ(texts.size(), 300u);
    // The index of the current step's first rectangle. Step 0 takes rectangles 0 to 2 because of
    // its white fill, step 1 takes 3 and 4, and so on.
    size_t k = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const uint32_t color = 0x010203u * uint32_t(i) & 0xFFFFFF;
        EXPECT_EQ(rects[k].Brush.Color, color);
        EXPECT_TRUE(rects[k].Pen.Null);
        EXPECT_EQ(rects[k + 1].Pen.Color, color ^ 0xFFFFFF);
        EXPECT_EQ(rects[k + 1].Pen.Width, uint32_t(i % 7));
        EXPECT_TRUE(rects[k + 1].Brush.Null);
        // A negative height asks for the size of the characters and not of the line cell.
        EXPECT_EQ(texts[size_t(i)].Font.LogFont.lfHeight, -(10 + i));
        EXPECT_EQ(texts[size_t(i)].TextColor, color);
        k += 2;
        if (i % 3 == 0) {
            EXPECT_EQ(rects[k].Brush.Color, uint32_t(clWhite));
            ++k;
        }
    }
}

// Pitch values change places on the way: 1 in the picture font is written as 2, variable, and 2 as
// 1, fixed. Bold gives the weight 700, otherwise it is 400.
TEST(EmfWriter, FontsCarryHeightStylesCharsetPitchAndFaceName) {
    struct TCase {
        TPictureFont Font;
        int32_t Weight;
        bool Italic, Underline, StrikeOut;
        uint8_t Pitch;
        QString Face;
    };
    // The face name has room for 31 UTF-16 units and a terminator, so 40 letters are cut to 31.
    const QString longName = QString(40, QChar('N'));
    // 30 letters and a surrogate pair make 32 units. A cut at 31 would leave half a pair, so the
    // name has to end after the 30 letters.
    const QString pairAtEnd = QString(30, QChar('N')) + QString::fromUtf16(u"\U0001D400");
    for (const TCase& c : {
             TCase{{"Arial", 64, 0, 1, 0}, 400, false, false, false, 0, "Arial"},
             TCase{{"Times New Roman", 27, fsBold | fsItalic, 204, 1},
                   700,
                   true,
                   false,
                   false,
                   2,
                   "Times New Roman"},
             // Underline and strike-out are drawn as bars of their own.
             TCase{{"Courier", 13, fsUnderline | fsStrikeOut, 0, 2},
                   400,
                   false,
                   false,
                   false,
                   1,
                   "Courier"},
             TCase{{longName, 10, 0, 1, 0}, 400, false, false, false, 0, longName.left(31)},
             TCase{{pairAtEnd, 10, 0, 1, 0}, 400, false, false, false, 0, pairAtEnd.left(30)},
         }) {
        SCOPED_TRACE(c.Face.toStdString());
        const auto emf = Play(Picture({Text("A", {10}, c.Font)}));
        const auto texts = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
        ASSERT_EQ(texts.size(), 1u);
        const U_LOGFONT& lf = texts[0].Font.LogFont;
        EXPECT_EQ(lf.lfHeight, -c.Font.Height);
        // Width 0 leaves the glyphs in the font's own proportions.
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfWeight, c.Weight);
        EXPECT_EQ(lf.lfItalic != 0, c.Italic);
        EXPECT_EQ(lf.lfUnderline != 0, c.Underline);
        EXPECT_EQ(lf.lfStrikeOut != 0, c.StrikeOut);
        EXPECT_EQ(lf.lfCharSet, c.Font.Charset);
        EXPECT_EQ(lf.lfPitchAndFamily, c.Pitch);
        EXPECT_EQ(texts[0].Font.Face(), c.Face);
    }
}

// Positions are rounded, not advances, so that errors don't add up along the run. Three advances
// of 1.4 end at 1.4, 2.8 and 4.2, rounded to 1, 3 and 4, hence 1, 2, 1; rounding each alone would
// give 1, 1, 1 and a run one unit short. In the third case the pair's 7 + 7 falls to its first
// unit and the second gets 0: the positions are 11, 25 and 28.
TEST(EmfWriter, TextIsClippedOnTheBaselineWithRoundedPositionsAsAdvances) {
    struct TCase {
        QString Text;
        std::vector<float> Advances;
        std::vector<uint32_t> Dx;
    };
    for (const TCase& c : {
             TCase{"abc", {1.4f, 1.4f, 1.4f}, {1, 2, 1}}, // positions 0, 1, 3, 4
             TCase{"Wi", {30.5f, 10.25f}, {31, 10}},      // positions 0, 31, 41
             TCase{"a\U0001D400b", {10.6f, 7.0f, 7.0f, 3.0f}, {11, 14, 0, 3}},
             TCase{"xyz", {5.0f}, {5, 0, 0}}, // missing advances add nothing
         }) {
        SCOPED_TRACE(c.Text.toStdString());
        const auto emf = Play(Picture({Text(c.Text, c.Advances)}));
        const auto texts = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
        ASSERT_EQ(texts.size(), 1u);
        const auto record = texts[0].Record.As<U_EMREXTTEXTOUTW>();
        EXPECT_EQ(record.emrtext.ptlReference.x, 110);
        EXPECT_EQ(record.emrtext.ptlReference.y, 260);
        // Only clipping is asked for.
        EXPECT_EQ(record.emrtext.fOptions, uint32_t(U_ETO_CLIPPED));
        EXPECT_EQ(texts[0].TextClip(), Rectl(100, 200, 900, 300));
        EXPECT_EQ(texts[0].Text(), c.Text);
        EXPECT_EQ(texts[0].TextDx(), c.Dx);
    }
}

// Besides the clip rectangle that the text record always carries here, a run that may reach
// outside it is wrapped in a saved state with a clip region.
TEST(EmfWriter, ARunThatMayPassItsClipIsDrawnInAClipRegionAsWell) {
    TResolvedFont font({QStringLiteral("Arial"), 64, 0, 1, 0});
    // Measured from the resolved font, because ascent and descent depend on the fonts installed on
    // the machine.
    const int32_t top = 260 - font.Ascent(), bottom = 260 + font.Descent();
    struct TCase {
        const char* Name;
        TRect Clip;
        bool Region;
    };
    // The run: from 110 to 150 on the baseline 260, overhanging by up to 16 on either side.
    for (const TCase& c : {
             // The first case fits exactly: 110 - 16 = 94 and 150 + 16 = 166. Three of the others
             // take a single unit off one side, which is enough to need the region; the third ends
             // at 149, one short of the run's own end.
             TCase{"room all round", {94, top, 166, bottom}, false},
             TCase{"the overhang cut on the left", {95, top, 166, bottom}, true},
             TCase{"the last glyph cut", {94, top, 149, bottom}, true},
             TCase{"the ascent cut", {94, top + 1, 166, bottom}, true},
             TCase{"the descent cut", {94, top, 166, bottom - 1}, true},
         }) {
        SCOPED_TRACE(c.Name);
        auto run = Text("abcd", std::vector<float>(4, 10));
        run.Clip = c.Clip;
        const auto emf = Play(Picture({run}));
        const auto texts = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Record.As<U_EMREXTTEXTOUTW>().emrtext.fOptions, uint32_t(U_ETO_CLIPPED));
        EXPECT_EQ(texts[0].ClipRegion.has_value(), c.Region);
        if (c.Region) {
            EXPECT_EQ(*texts[0].ClipRegion,
                      Rectl(c.Clip.Left, c.Clip.Top, c.Clip.Right, c.Clip.Bottom));
        }
        // The region can only be undone by restoring the state, so the two records come as a pair,
        // and neither is written where no region is needed.
        EXPECT_EQ(emf.Count(U_EMR_SAVEDC), c.Region ? 1 : 0);
        EXPECT_EQ(emf.Count(U_EMR_RESTOREDC), c.Region ? 1 : 0);
    }
    // The region goes with the text: what follows is drawn unclipped, with the objects that
    // were selected.
    auto wide = Text("abcdefghijklmnopqrstuvwxyz", std::vector<float>(26, 40));
    const auto emf = Play(Picture({wide, TFillRecord{{0, 0, 10, 10}, clRed}, wide}));
    ASSERT_EQ(emf.DrawsOf(U_EMR_RECTANGLE).size(), 1u);
    EXPECT_FALSE(emf.DrawsOf(U_EMR_RECTANGLE)[0].ClipRegion);
    EXPECT_EQ(emf.DrawsOf(U_EMR_RECTANGLE)[0].Brush.Color, uint32_t(clRed));
    // The font must survive the restore and serve the second run too, rather than being created
    // again.
    EXPECT_EQ(emf.Count(U_EMR_EXTCREATEFONTINDIRECTW), 1);
    EXPECT_EQ(emf.Count(U_EMR_SAVEDC), 2);
}

// The bars are rectangles without a pen in the text's colour, underline first and strike-out
// second. Their expected places come from the metrics of the resolved font.
TEST(EmfWriter, UnderlineAndStrikeOutAreBarsWhereTheTextEngineDrawsThem) {
    const TPictureFont font{QStringLiteral("Arial"), 64, fsUnderline | fsStrikeOut, 1, 0};
    TResolvedFont metrics(font);
    auto run = Text("abcd", std::vector<float>(4, 10.25f), font);
    run.Color = clRed;
    const auto emf = Play(Picture({run}));
    const auto texts = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    const auto bars = emf.DrawsOf(U_EMR_RECTANGLE);
    ASSERT_EQ(bars.size(), 2u);
    // Y grows downwards, so the underline's offset is added to the baseline and the strike-out's
    // is subtracted.
    const double middles[] = {260 + metrics.UnderlineOffset(), 260 - metrics.StrikeOutOffset()};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const U_RECTL box = bars[i].Record.As<U_EMRRECTANGLE>().rclBox;
        EXPECT_TRUE(bars[i].Pen.Null);
        EXPECT_EQ(bars[i].Brush.Color, uint32_t(clRed));
        EXPECT_EQ(box.left, 110);
        // Four advances of 10.25 make 41, and 110 + 41 = 151.
        EXPECT_EQ(box.right, 151); // the run's width, 41
        // Edges are whole units, so the middle may be half a unit off and the thickness a whole
        // one. However thin the font's line is, the bar keeps at least one unit.
        EXPECT_NEAR((box.top + box.bottom) / 2.0, middles[i], 0.5);
        EXPECT_NEAR(box.bottom - box.top, metrics.DecorationWidth(), 1.0);
        EXPECT_GE(box.bottom - box.top, 1);
    }
    EXPECT_GT(bars[0].Record.As<U_EMRRECTANGLE>().rclBox.top, 260); // under the baseline
    EXPECT_LT(bars[1].Record.As<U_EMRRECTANGLE>().rclBox.bottom, 260);

    // Cut to the clip, or left out where the clip leaves nothing of them.
    run.Clip = {120, 200, 140, 260};
    const auto cut = Play(Picture({run}));
    const auto cutBars = cut.DrawsOf(U_EMR_RECTANGLE);
    ASSERT_EQ(cutBars.size(), 1u);
    EXPECT_EQ(cutBars[0].Record.As<U_EMRRECTANGLE>().rclBox.left, 120);
    EXPECT_EQ(cutBars[0].Record.As<U_EMRRECTANGLE>().rclBox.right, 140);
    EXPECT_LT(cutBars[0].Record.As<U_EMRRECTANGLE>().rclBox.bottom, 260);
}

TEST(EmfWriter, TextColourIsSetOnlyWhenItChangesAndEmptyTextsAreLeftOut) {
    auto white = Text("shadow", std::vector<float>(6, 10));
    white.Color = clWhite;
    auto black = Text("shadow", std::vector<float>(6, 10));
    auto empty = Text("", {});
    auto clipped = Text("gone", std::vector<float>(4, 10));
    // A clip of no width: left and right are both 100.
    clipped.Clip = {100, 200, 100, 300};
    const auto emf = Play(Picture({white, black, black, empty, clipped, white}));
    const auto texts = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
    // Six texts go in and four come out, without the empty one and the one whose clip is empty.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].TextColor, uint32_t(clWhite));
    EXPECT_EQ(texts[1].TextColor, uint32_t(clBlack));
    EXPECT_EQ(texts[2].TextColor, uint32_t(clBlack));
    EXPECT_EQ(texts[3].TextColor, uint32_t(clWhite));
    // White, black, then white again; the second black run needs no record.
    EXPECT_EQ(emf.Count(U_EMR_SETTEXTCOLOR), 3);
}

// A gradient is written twice over: as plain bands and as a gradient record. The second gradient
// of the picture has no width and must leave nothing behind. From 0x00FFFF to 0x00AAFF only the
// green changes, from 255 to 170.
TEST(EmfWriter, GradientsAreRectanglesBlendingAcrossOrDown) {
    for (const bool vertical : {false, true}) {
        const auto emf =
            Play(Picture({TGradientRecord{{10, 20, 50, 220}, 0x00FFFF, 0x00AAFF, vertical},
                          TGradientRecord{{10, 20, 10, 220}, clRed, clBlue, vertical}}));
        const auto gradients = emf.DrawsOf(U_EMR_GRADIENTFILL);
        ASSERT_EQ(gradients.size(), 1u);
        const auto& bytes = gradients[0].Record;
        const auto record = bytes.As<U_EMRGRADIENTFILL>();
        EXPECT_EQ(record.ulMode,
                  uint32_t(vertical ? U_GRADIENT_FILL_RECT_V : U_GRADIENT_FILL_RECT_H));
        EXPECT_EQ(record.nTriVert, 2u);
        EXPECT_EQ(record.nGradObj, 1u);
        // The bounds include their last unit, hence 49 and 219, while the vertices below name the
        // far corner itself, 50 and 220.
        EXPECT_EQ(record.rclBounds, Rectl(10, 20, 49, 219));
        U_TRIVERTEX v[2];
        // The two vertices follow the fixed part of the record: first the top left corner with the
        // first colour, then the bottom right one with the second.
        std::memcpy(v, bytes.Bytes.constData() + sizeof(U_EMRGRADIENTFILL), sizeof(v));
        EXPECT_EQ(v[0].x, 10);
        EXPECT_EQ(v[0].y, 20);
        EXPECT_EQ(v[1].x, 50);
        EXPECT_EQ(v[1].y, 220);
        // Vertex channels have 16 bits, and the 8-bit value goes into the upper byte: 0xFF becomes
        // 0xFF00.
        EXPECT_EQ(v[0].Red, 0xFF00);
        EXPECT_EQ(v[0].Green, 0xFF00);
        EXPECT_EQ(v[0].Blue, 0);
        EXPECT_EQ(v[1].Red, 0xFF00);
        EXPECT_EQ(v[1].Green, 0xAA00);
        EXPECT_EQ(v[1].Alpha, 0);

        // Under it, for readers without gradients: plain bands from the first colour to the
        // second, each starting further along the blend and reaching to the far edge.
        const auto bands = emf.DrawsOf(U_EMR_RECTANGLE);
        // Widest step 85: a band for every three steps, both across 40 points and down 200.
        ASSERT_EQ(bands.size(), 29u);
        // Both start outside the possible values, so the first band passes the comparisons as
        // well: starts are at least 10 and green is at most 0xFF.
        int32_t lastStart = -1;
        uint32_t lastGreen = 0x100;
        // Bands overlap, since each reaches to the far edge, so they have to come in order: a
        // later one covers the rest of those before it. Strictly growing starts and falling greens
        // also show that no band is wasted.
        for (const auto& band : bands) {
            const U_RECTL box = band.Record.As<U_EMRRECTANGLE>().rclBox;
            const int32_t start = vertical ? box.top : box.left;
            EXPECT_TRUE(band.Pen.Null);
            EXPECT_EQ(vertical ? Rectl(10, start, 50, 220) : Rectl(start, 20, 50, 220), box);
            EXPECT_GT(start, lastStart);
            lastStart = start;
            const uint32_t green = (band.Brush.Color >> 8) & 0xFF;
            // Red stays full and blue stays zero throughout.
            EXPECT_EQ(band.Brush.Color & 0xFF00FF, 0x0000FFu);
            EXPECT_LT(green, lastGreen);
            lastGreen = green;
        }
        EXPECT_EQ(vertical ? bands.front().Record.As<U_EMRRECTANGLE>().rclBox.top
                           : bands.front().Record.As<U_EMRRECTANGLE>().rclBox.left,
                  vertical ? 20 : 10);
        // The first and last bands lie within two steps of the gradient's ends, 0xFF and 0xAA.
        EXPECT_GE((bands.front().Brush.Color >> 8) & 0xFF, 0xFDu);
        EXPECT_LE((bands.back().Brush.Color >> 8) & 0xFF, 0xACu);
        EXPECT_LT(emf.Records.size(), 5 * bands.size() + 10); // one pen selection for all
    }
    // A gradient narrower than its steps gets a band a point.
    const auto narrow =
        Play(Picture({TGradientRecord{{10, 20, 20, 220}, 0x00FFFF, 0x00AAFF, false}}));
    // 85 steps would give 29 bands, but there are only 10 points across.
    EXPECT_EQ(narrow.DrawsOf(U_EMR_RECTANGLE).size(), 10u);
}

namespace {
// The two colours a gradient record blends, as 0x00BBGGRR from the vertices' upper bytes.
std::pair<uint32_t, uint32_t> GradientColours(const TEmfDraw& draw) {
    // Copied out of the record, as its bytes needn't be aligned for the struct.
    U_TRIVERTEX v[2];
    std::memcpy(v, draw.Record.Bytes.constData() + sizeof(U_EMRGRADIENTFILL), sizeof(v));
    const auto colour = [](const U_TRIVERTEX& t) {
        return uint32_t(t.Red >> 8) | uint32_t(t.Green >> 8) << 8 | uint32_t(t.Blue >> 8) << 16;
    };
    return {colour(v[0]), colour(v[1])};
}

// The largest difference of one channel between two colours.
int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}
} // namespace

// Gradients that blend the same colours in one direction may share a colour pair only if they also
// start and end at the same place along the blend; otherwise the ends are shifted slightly. All
// six here have blends of equal length and so equally many bands, which makes the band a third of
// the way through the first one of the third gradient, whose record has shifted colours.
TEST(EmfWriter, EachSpanOfABlendIsWrittenInColoursOfItsOwn) {
    const uint32_t from = 0x3060C0, to = 0xC06030;
    // Across, the spans are 10 to 50 twice and then 70 to 110, so the third differs. Down, they
    // are 20 to 60, 80 to 120 and 20 to 60 again, so the fifth differs.
    const auto emf = Play(Picture({
        TGradientRecord{{10, 20, 50, 60}, from, to, false},
        TGradientRecord{{10, 80, 50, 300}, from, to, false}, // across the same span
        TGradientRecord{{70, 20, 110, 60}, from, to, false},
        TGradientRecord{{10, 20, 50, 60}, from, to, true},
        TGradientRecord{{10, 80, 50, 120}, from, to, true},
        TGradientRecord{{70, 20, 110, 60}, from, to, true}, // down the same span
    }));
    const auto gradients = emf.DrawsOf(U_EMR_GRADIENTFILL);
    ASSERT_EQ(gradients.size(), 6u);
    std::vector<std::pair<uint32_t, uint32_t>> colours;
    for (const auto& g : gradients)
        colours.push_back(GradientColours(g));
    const std::pair<uint32_t, uint32_t> own{from, to};
    EXPECT_EQ(colours[0], own);
    EXPECT_EQ(colours[1], own);
    EXPECT_NE(colours[2], own);
    EXPECT_EQ(colours[3], own); // the other direction is a blend of its own
    EXPECT_NE(colours[4], own);
    EXPECT_EQ(colours[5], own);
    // The shift is at most one step in a channel, shifted pair or not.
    for (const auto& [first, second] : colours) {
        EXPECT_LE(Distance(first, from), 1);
        EXPECT_LE(Distance(second, to), 1);
    }
    // The bands under them keep the blend's own colours.
    EXPECT_EQ(emf.DrawsOf(U_EMR_RECTANGLE).front().Brush.Color,
              emf.DrawsOf(U_EMR_RECTANGLE)[emf.DrawsOf(U_EMR_RECTANGLE).size() / 3].Brush.Color);

    // A column of segments of one blend down: a pair of colours for each, at most two steps
    // from the blend's for a thousand of them, whatever colours of their own come between.
    std::vector<TPictureRecord> column;
    // A thousand spans of 5 units follow one another. Every hundredth step adds a gradient with
    // red one higher and a span of 7, whose own colours are close enough to clash with a shifted
    // pair.
    for (int32_t i = 0; i < 1000; ++i) {
        column.push_back(TGradientRecord{{10, i * 5, 50, i * 5 + 5}, from, to, true});
        if (i % 100 == 0)
            column.push_back(TGradientRecord{{10, i * 5, 50, i * 5 + 7}, from + 1, to, true});
    }
    const auto many = Play(Picture(column));
    std::set<std::pair<uint32_t, uint32_t>> distinct;
    for (const auto& g : many.DrawsOf(U_EMR_GRADIENTFILL)) {
        const auto [first, second] = GradientColours(g);
        // Measured from the main blend for the added gradients too, which start one step away from
        // it.
        EXPECT_LE(std::max(Distance(first, from), Distance(second, to)), 2);
        distinct.insert({first, second});
    }
    // 1000 segments and 10 added gradients must give 1010 different pairs, so the added ones may
    // not share a pair with the column either.
    EXPECT_EQ(distinct.size(), column.size());
}

// The top byte marks a system colour. It is dropped and the lower three bytes are drawn as an
// ordinary colour: 0x8000000F becomes 0x0F, a red of 15.
TEST(EmfWriter, SystemColoursAreDrawnAsThePreviewDrawsThem) {
    const TColor btnFace = TColor(0x8000000F);
    const auto emf = Play(Picture({TFillRecord{{0, 0, 10, 10}, btnFace},
                                   TLineRecord{{0, 0}, {5, 5}, {TColor(0x80000008), 2}},
                                   TGradientRecord{{0, 0, 10, 10}, btnFace, clWhite, false}}));
    EXPECT_EQ(emf.DrawsOf(U_EMR_RECTANGLE)[0].Brush.Color, 0x0Fu);
    EXPECT_EQ(emf.DrawsOf(U_EMR_LINETO)[0].Pen.Color, 0x08u);
    U_TRIVERTEX v;
    std::memcpy(
        &v, emf.DrawsOf(U_EMR_GRADIENTFILL)[0].Record.Bytes.constData() + sizeof(U_EMRGRADIENTFILL),
        sizeof(v));
    // 15 in the upper byte of the 16-bit channel.
    EXPECT_EQ(v.Red, 0x0F00);
    EXPECT_EQ(v.Green, 0);
}

TEST(EmfWriter, SaveWritesTheWholeFileAndReplacesAnEarlierOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("chart.emf");
    {
        // The block closes the file before it is replaced. Its 100000 bytes would show up after
        // the new content if the old file were overwritten without being cut.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(100000, 'x'));
    }
    const TPicture picture = Picture({TFillRecord{{0, 0, 10, 10}, clRed}, Text("a", {3})});
    SavePictureAsEmf(picture, path, 297, 210);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Also requires that two runs over one picture give the same bytes.
    EXPECT_EQ(written.readAll(), EmfBytes(picture, 297, 210));
    // Hidden files are listed too, so a temporary file left by the save would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.emf"});
}

TEST(EmfWriter, FailedSaveRaisesAnErrorNamingThePathAndLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory that bears the name of the file to be written, so the save can't replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.emf"));
    const TPicture picture = Picture({TFillRecord{{0, 0, 10, 10}, clRed}});
    // A target that is a directory, one whose parent directory doesn't exist, and an empty path.
    // The expected reasons are Russian texts, compared word for word.
    const std::pair<QString, QString> failures[] = {
        {dir.filePath("taken.emf"), "Это каталог"},
        {dir.filePath("missing/chart.emf"), "Нет такого файла или каталога"},
        {QString(), "Нет такого файла или каталога"},
    };
    for (const auto& [path, reason] : failures) {
        SCOPED_TRACE(path.toStdString());
        try {
            SavePictureAsEmf(picture, path, 297, 210);
            // Reached only if the save didn't throw.
            ADD_FAILURE() << "no error";
        } catch (const ETarvoError& error) {
            // The message shows the path with the platform's own separators.
            EXPECT_EQ(error.Message(), QStringLiteral("Не удалось записать файл «%1»: %2")
                                           .arg(QDir::toNativeSeparators(path), reason));
        }
        // Checked after each failure: the directory made above is still there and nothing has been
        // added beside it, hidden files included.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"taken.emf"});
    }
}
