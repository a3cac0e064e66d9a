/*
 * Exports rendered charts as EMF and checks that the file draws what the picture holds. Each chart
 * is reset, changed by its case and rendered to a TPicture, whose EMF bytes are then played back
 * into a list of drawing records. TFollower walks picture and list together with one cursor in
 * each, and the first mismatch ends the walk. A second test takes the way through a file on disk
 * and checks the header's sizes for a new chart.
 */
#include "render/EmfWriter.h"

#include "render/EmfTestCharts.h"
#include "render/EmfTestReader.h"
#include "render/Render.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// Empty and inverted rectangles both count as having no area; fills, gradients and text clips like
// that are expected to leave no drawing record.
bool HasArea(const TRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

U_RECTL Rectl(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// The mask drops the top byte of the picture's colour, leaving the three colour bytes that the
// file stores. A negative width is expected as 0.
bool SamePen(const TEmfPen& drawn, const TPicturePen& pen) {
    return !drawn.Null && drawn.Color == (uint32_t(pen.Color) & 0xFFFFFF) &&
           drawn.Width == uint32_t(std::max(pen.Width, 0));
}

// Walks the picture and the file's drawing records side by side: every record the picture
// shows is drawn, in its order, at its place, with its pen, brush, font and colour.
class TFollower {
public:
    explicit TFollower(const TEmfPlayback& emf) : FDraws(emf.Draws) {}

    // Each Check moves FDraw past the drawing records that belong to its picture record, which may
    // be none. Only FIndex starts again here, while FDraw and FOk carry on, so every walk needs a
    // new follower.
    bool Follow(const TPicture& picture) {
        for (FIndex = 0; FIndex < picture.Records().size() && FOk; ++FIndex)
            std::visit([this](const auto& r) { Check(r); }, picture.Records()[FIndex]);
        // Without this, a file that draws the whole picture and then something more would pass.
        if (FOk && FDraw != FDraws.size())
            Fail("extra drawing records");
        return FOk;
    }

private:
    // The cursor moves only on a match, so a failure message names the drawing record that did not
    // fit. On null the caller skips its own checks.
    const TEmfDraw* Next(uint32_t type) {
        if (FDraw >= FDraws.size() || FDraws[FDraw].Record.Type != type) {
            Fail("expected record type " + std::to_string(type));
            return nullptr;
        }
        return &FDraws[FDraw++];
    }
    void Expect(bool condition, const char* what) {
        if (!condition)
            Fail(what);
    }
    // ADD_FAILURE does not leave the function, so FOk is what stops the loops. Other expectations
    // in the same Check can still report.
    void Fail(const std::string& what) {
        ADD_FAILURE() << "picture record " << FIndex << ", drawing record " << FDraw << ": "
                      << what;
        FOk = false;
    }

    void Check(const TLineRecord& r) {
        if (const TEmfDraw* d = Next(U_EMR_LINETO)) {
            // A line-to record holds only its end point; the start is the position that the
            // playback kept in From.
            const U_POINTL to = d->Record.As<U_EMRLINETO>().ptl;
            Expect(d->From.x == r.From.X && d->From.y == r.From.Y && to.x == r.To.X &&
                       to.y == r.To.Y,
                   "line ends");
            Expect(SamePen(d->Pen, r.Pen), "line pen");
        }
    }
    void Check(const TRectRecord& r) {
        // A rectangle with neither outline nor filling leaves no record. Area is not asked for
        // here, because an outline of zero width still shows as a line.
        if (!r.Pen && !r.Brush)
            return;
        if (const TEmfDraw* d = Next(U_EMR_RECTANGLE)) {
            Expect(d->Record.As<U_EMRRECTANGLE>().rclBox == Rectl(r.Rect), "rectangle");
            Expect(r.Pen ? SamePen(d->Pen, *r.Pen) : d->Pen.Null, "rectangle pen");
            Expect(r.Brush ? !d->Brush.Null && d->Brush.Color == (uint32_t(*r.Brush) & 0xFFFFFF)
                           : d->Brush.Null,
                   "rectangle brush");
        }
    }
    void Check(const TFillRecord& r) {
        if (!HasArea(r.Rect))
            return;
        if (const TEmfDraw* d = Next(U_EMR_RECTANGLE)) {
            Expect(d->Record.As<U_EMRRECTANGLE>().rclBox == Rectl(r.Rect), "fill");
            Expect(d->Pen.Null && d->Brush.Color == (uint32_t(r.Color) & 0xFFFFFF), "fill brush");
        }
    }
    void Check(const TGradientRecord& r) {
        if (!HasArea(r.Rect))
            return;
        // Any number of plain bands may come before the gradient record, so they are consumed
        // first, each one having to lie inside the gradient's rectangle. The gradient record
        // itself must still follow.
        while (FOk && FDraw < FDraws.size() && FDraws[FDraw].Record.Type == U_EMR_RECTANGLE) {
            const U_RECTL band = FDraws[FDraw++].Record.As<U_EMRRECTANGLE>().rclBox;
            Expect(band.left >= r.Rect.Left && band.right <= r.Rect.Right &&
                       band.top >= r.Rect.Top && band.bottom <= r.Rect.Bottom,
                   "band inside its gradient");
        }
        if (const TEmfDraw* d = Next(U_EMR_GRADIENTFILL)) {
            const auto g = d->Record.As<U_EMRGRADIENTFILL>();
            // These bounds include their last row and column: a gradient from 10 to 30 has a right
            // bound of 29.
            Expect(g.rclBounds.left == r.Rect.Left && g.rclBounds.top == r.Rect.Top &&
                       g.rclBounds.right == r.Rect.Right - 1 &&
                       g.rclBounds.bottom == r.Rect.Bottom - 1,
                   "gradient bounds");
            Expect(g.ulMode == (r.Vertical ? U_GRADIENT_FILL_RECT_V : U_GRADIENT_FILL_RECT_H),
                   "gradient direction");
        }
    }
    void Check(const TTextRecord& r) {
        if (r.Text.isEmpty() || !HasArea(r.Clip))
            return;
        if (const TEmfDraw* d = Next(U_EMR_EXTTEXTOUTW)) {
            const auto t = d->Record.As<U_EMREXTTEXTOUTW>().emrtext;
            Expect(d->Text() == r.Text, "text");
            Expect(t.ptlReference.x == r.Origin.X && t.ptlReference.y == r.Origin.Y, "origin");
            Expect(d->TextClip() == Rectl(r.Clip), "clip");
            // In a LOGFONT a negative height means the character height without internal leading,
            // so a font height of 85 is written as -85.
            Expect(d->Font.LogFont.lfHeight == -r.Font.Height && d->Font.Face() == r.Font.Name,
                   "font");
            Expect(!d->Font.LogFont.lfUnderline && !d->Font.LogFont.lfStrikeOut,
                   "decorations drawn as bars, not by the font");
            Expect(!d->ClipRegion || *d->ClipRegion == Rectl(r.Clip), "clip region");
            Expect(d->TextColor == (uint32_t(r.Color) & 0xFFFFFF), "text colour");
            double width = 0;
            for (float advance : r.Advances)
                width += advance;
            int64_t steps = 0;
            for (uint32_t dx : d->TextDx())
                steps += int32_t(dx);
            // Only the total is compared, as the steps are whole numbers and the advances are not.
            // Three advances of 10.4 make 31.2, so the steps must add up to 31, where rounding
            // each alone would give 30.
            Expect(steps == std::llround(width), "glyph steps add up to the line's width");
        }
        // Then a bar for each decoration that its clip leaves something of.
        const auto isBar = [&](const TEmfDraw& d) {
            const U_RECTL box = d.Record.As<U_EMRRECTANGLE>().rclBox;
            return d.Record.Type == U_EMR_RECTANGLE && d.Pen.Null &&
                   d.Brush.Color == (uint32_t(r.Color) & 0xFFFFFF) && box.left >= r.Clip.Left &&
                   box.right <= r.Clip.Right && box.top >= r.Clip.Top &&
                   box.bottom <= r.Clip.Bottom;
        };
        // The style sets the most bars to take, two for underline with strike-out. Finding fewer
        // is no failure, since the clip may hide a bar; the loop stops at the first record that is
        // not one.
        for (int bar =
                 ((r.Font.Style & fsUnderline) ? 1 : 0) + ((r.Font.Style & fsStrikeOut) ? 1 : 0);
             bar > 0 && FDraw < FDraws.size() && isBar(FDraws[FDraw]); --bar)
            ++FDraw;
    }

    // A reference, so the playback has to outlive the follower.
    const std::vector<TEmfDraw>& FDraws;
    size_t FIndex = 0;
    size_t FDraw = 0;
    bool FOk = true;
};

// Build changes a chart that has just been reset, so a case states only how it differs from a new
// chart.
struct TChartCase {
    const char* Name;
    std::function<void(TTarvoChart&)> Build;
};

const TChartCase ChartCases[] = {
    {"new chart", [](TTarvoChart&) {}},
    {"every switch off",
     [](TTarvoChart& chart) {
         emf_test::AddCategories(chart, 5);
         emf_test::SwitchEverythingOff(chart);
     }},
    {"1000 categories", [](TTarvoChart& chart) { emf_test::AddCategories(chart, 1000); }},
    {"underlined and struck-out texts",
     [](TTarvoChart& chart) {
         emf_test::AddCategories(chart, 5);
         chart.Table().CellLabel().Font().Style = fsUnderline | fsStrikeOut;
         chart.Table().ValueLabel().Font().Style = fsUnderline;
         chart.LeftBar().Header().Font().Style = fsStrikeOut | fsItalic;
     }},
};
} // namespace

TEST(EmfChart, ChartsExportToFilesThatDrawWhatThePictureHolds) {
    for (const TChartCase& c : ChartCases) {
        SCOPED_TRACE(c.Name);
        TTarvoChart chart;
        chart.Reset();
        c.Build(chart);
        const TPicture picture = Render(chart, false);
        // An empty picture would match a file without drawings and prove nothing.
        ASSERT_FALSE(picture.Records().empty());

        const TEmfPlayback emf = PlayEmf(EmfBytes(picture, chart.Width(), chart.Height()));
        EXPECT_EQ(emf.Header.rclBounds, (U_RECTL{0, 0, chart.iWidth(), chart.iHeight()}));
        // The frame is in hundredths of a millimetre, hence the factor of 100, while the bounds
        // above are in the chart's own points.
        EXPECT_EQ(emf.Header.rclFrame, (U_RECTL{0, 0, int32_t(std::lround(chart.Width() * 100)),
                                                int32_t(std::lround(chart.Height() * 100))}));
        EXPECT_TRUE(TFollower(emf).Follow(picture));
    }
}

TEST(EmfChart, NewChartOpensAsLandscapeA4) {
    TTarvoChart chart;
    chart.Reset();
    const TPicture picture = Render(chart, false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("new.emf");
    SavePictureAsEmf(picture, path, chart.Width(), chart.Height());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TEmfPlayback emf = PlayEmf(file.readAll());
    // A4 on its side is 297 by 210 mm, which gives 29700 by 21000. The bounds below work out at 24
    // points to the millimetre: 297 * 24 = 7128 and 210 * 24 = 5040.
    EXPECT_EQ(emf.Header.rclFrame, (U_RECTL{0, 0, 29700, 21000}));
    EXPECT_EQ(emf.Header.rclBounds, (U_RECTL{0, 0, 7128, 5040}));
    EXPECT_FALSE(emf.DrawsOf(U_EMR_GRADIENTFILL).empty());
    EXPECT_FALSE(emf.DrawsOf(U_EMR_EXTTEXTOUTW).empty());
}
