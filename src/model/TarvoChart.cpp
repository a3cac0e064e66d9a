/*
 * Builds the chart's elements and converts their sizes from millimetres to points. The elements
 * ask their owner chart for the conversion on each call, so these results follow its resolution.
 * Label rectangles and the chart's own size and plot rectangle are stored instead, and are
 * recomputed by UpdateRect and CalcPlotRect.
 */
#include "model/TarvoChart.h"

TTarvoLabel::TTarvoLabel(TTarvoChart* owner) : FOwner(owner) { UpdateRect(); }

void TTarvoLabel::SetFont(const TTarvoFont& font) {
    FFont = font;
    UpdateRect();
}

int32_t TTarvoLabel::iFontHeight() const {
    return FontHeightForResolution(Owner()->PointsPerMm(), FFont.Size);
}

TTarvoTitle::TTarvoTitle(TTarvoChart* owner) : TTarvoLabel(owner) {
    FHeight = 10.0;
    // The base constructor runs its own class's UpdateRect, so the rectangle is worked out again
    // here, once FHeight is set.
    UpdateRect();
}

void TTarvoTitle::SetHeight(double height) {
    if (height == FHeight)
        return;
    FHeight = height;
    UpdateRect();
}

int32_t TTarvoTitle::iRectHeight() const { return Owner()->MmToPoints(FHeight); }

void TTarvoTitle::UpdateRect() { SetTextRect({0, 0, Owner()->iWidth(), iRectHeight()}); }

int32_t TTarvoPen::iWidth() const { return Owner()->MmToPoints(FWidth); }

int32_t TTarvoAxis::iTickLength() const { return Owner()->MmToPoints(FTickLength); }

int32_t TTarvoHorzAxis::iBottomGap() const { return Owner()->MmToPoints(FBottomGap); }

TTarvoVertAxis::TTarvoVertAxis(TTarvoChart* owner) : TTarvoAxis(owner), FTitles(owner) {
    SetKind(TAxisKind::akVert);
}

int32_t TTarvoVertAxis::iLeftGap() const { return Owner()->MmToPoints(FLeftGap); }

TTarvoWalls::TTarvoWalls(TTarvoChart* owner) : TTarvoPen(owner) { SetColor(clGray); }

// A header belongs to a bar, so the chart is two owners up.
int32_t TTarvoBarHeader::iHeight() const { return Owner()->Owner()->MmToPoints(FHeight); }

TTarvoBar::TTarvoBar(TTarvoChart* owner)
    : FOwner(owner), FFrame(owner), FHeader(this), FFooter(this) {}

int32_t TTarvoBar::iWidth() const { return Owner()->MmToPoints(FWidth); }

TTarvoTable::TTarvoTable(TTarvoChart* owner)
    : FOwner(owner), FCellFrame(owner), FValueFrame(owner), FArrows(owner), FCellLabel(owner),
      FValueLabel(owner) {
    FArrows.SetColor(clGray);
    FArrows.SetWidth(0.3);
}

int32_t TTarvoTable::iCellGap() const { return Owner()->MmToPoints(FCellGap); }
int32_t TTarvoTable::iBottom() const { return Owner()->MmToPoints(FBottom); }
int32_t TTarvoTable::iCellWidth() const { return Owner()->MmToPoints(FCellWidth); }
int32_t TTarvoTable::iCellHeight() const { return Owner()->MmToPoints(FCellHeight); }
int32_t TTarvoTable::iValueWidth() const { return Owner()->MmToPoints(FValueWidth); }

// Members are initialised in the order of their declaration, not of this list. The width, height
// and resolution must be declared before the sizes derived from them, and those before FTitle,
// whose constructor asks the chart for its width.
TTarvoChart::TTarvoChart()
    : FiWidth(::MmToPoints(FPointsPerMm, FWidth)), FiHeight(::MmToPoints(FPointsPerMm, FHeight)),
      FTitle(this), FCategories(this), FLeftBar(this), FRightBar(this), FTable(this),
      FHorzAxis(this), FVertAxis(this), FWalls(this) {
    CalcPlotRect();
}

void TTarvoChart::CalcPlotRect() {
    FiWidth = MmToPoints(FWidth);
    FiHeight = MmToPoints(FHeight);
    // The left gap and the title's height give the left and top edges. Right and bottom are
    // measured back from the page size, so that has to be refreshed first.
    FPlotRect = {FVertAxis.iLeftGap(), FTitle.iRectHeight(), SaturatingSub(FiWidth, iRightGap()),
                 SaturatingSub(FiHeight, FHorzAxis.iBottomGap())};
}

void TTarvoChart::AssignElements(const TTarvoChart& other) {
    ElementsOf(*this) = ElementsOf(other);
}

void TTarvoChart::TakeContents(TTarvoChart& other) {
    // The categories are not copied with the elements but taken from the other chart's list, which
    // is why it is passed as non-const.
    AssignElements(other);
    FCategories.TakeItems(other.FCategories);
}
