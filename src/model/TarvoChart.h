/*
 * Keeps a chart as data: texts, pens, bars, table, axes and categories sit by value inside one
 * TTarvoChart, and the elements hold a link back to their owner. The setters written out here
 * store a value and tell nobody, so a change shows after the next layout and drawing. Lengths are
 * kept as doubles, and the methods with an i prefix give them as int32_t; the chart turns its own
 * gaps into points at PointsPerMm. iWidth, iHeight and PlotRect are stored results instead, so
 * after a change of size or resolution they are out of date until CalcPlotRect runs.
 */
#pragma once

#include "model/Categories.h"
#include "model/OwnerLink.h"
#include "model/TarvoTypes.h"
#include "model/Units.h"

#include <tuple>

// Declared ahead because the elements link to their owners before either class is complete:
// TTarvoBarHeader to the bar that contains it, the others to the chart.
class TTarvoChart;
class TTarvoBar;

// A text drawn in a rectangle.
//
// Each element can take the state of another of its kind by assignment, its owner staying as it
// is; that is how the state of elements is kept apart from their chart and put back.
class TTarvoLabel {
public:
    explicit TTarvoLabel(TTarvoChart* owner);
    // Copy construction is deleted while assignment stays, so an element comes into being through
    // the constructor that names its owner, and cannot be passed by value.
    TTarvoLabel(const TTarvoLabel&) = delete;
    // Copies member by member. Assigning a TTarvoTitle to a plain TTarvoLabel compiles too, but
    // takes the label part alone and drops the height.
    TTarvoLabel& operator=(const TTarvoLabel&) = default;
    virtual ~TTarvoLabel() = default;

    TTarvoChart* Owner() const { return FOwner.Get(); }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    const TTarvoFont& Font() const { return FFont; }
    // Gives the stored font itself, so a caller can change one property in place, as in
    // Font().Size = 12, and leave the rest.
    TTarvoFont& Font() { return FFont; }
    void SetFont(const TTarvoFont& font);
    int32_t iFontHeight() const;
    TTxtAlign Align() const { return FAlign; }
    void SetAlign(TTxtAlign align) { FAlign = align; }
    const TRect& TextRect() const { return FTextRect; }
    void SetTextRect(const TRect& rect) { FTextRect = rect; }

    // Does nothing for a plain label, whose rectangle comes from SetTextRect; TTarvoTitle
    // overrides it. The vertical axis holds its Titles as a plain TTarvoLabel, so a call there has
    // no effect.
    virtual void UpdateRect() {}

private:
    TOwnerLink<TTarvoChart> FOwner;
    QString FCaption;
    TTarvoFont FFont;
    TTxtAlign FAlign = TTxtAlign::alMiddleCenter;
    TRect FTextRect;
};

// A label with a band height of its own: the chart title and the table's two labels.
class TTarvoTitle : public TTarvoLabel {
public:
    explicit TTarvoTitle(TTarvoChart* owner);

    double Height() const { return FHeight; }
    void SetHeight(double height);
    int32_t iRectHeight() const;

    void UpdateRect() override;

private:
    double FHeight = 0;
};

// A line style.
class TTarvoPen {
public:
    explicit TTarvoPen(TTarvoChart* owner) : FOwner(owner) {}
    TTarvoPen(const TTarvoPen&) = delete;
    // The implicit assignments of the axes and of TTarvoWalls go through this one for the pen
    // part, so they keep their owner as well.
    TTarvoPen& operator=(const TTarvoPen&) = default;
    virtual ~TTarvoPen() = default;

    TTarvoChart* Owner() const { return FOwner.Get(); }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    double Width() const { return FWidth; }
    void SetWidth(double width) { FWidth = width; }
    int32_t iWidth() const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

private:
    TOwnerLink<TTarvoChart> FOwner;
    TColor FColor = clBlack;
    double FWidth = 0.5;
    bool FVisible = true;
};

// A pen with ticks. TickLength is a size on the drawing and has the integer form iTickLength;
// TickStep is a distance on the value scale, not a length on paper, and so has no such form.
class TTarvoAxis : public TTarvoPen {
public:
    explicit TTarvoAxis(TTarvoChart* owner) : TTarvoPen(owner) {}

    TAxisKind Kind() const { return FKind; }
    void SetKind(TAxisKind kind) { FKind = kind; }
    double TickLength() const { return FTickLength; }
    void SetTickLength(double length) { FTickLength = length; }
    int32_t iTickLength() const;
    double TickStep() const { return FTickStep; }
    void SetTickStep(double step) { FTickStep = step; }

private:
    TAxisKind FKind = TAxisKind::akHorz;
    double FTickLength = 2.0;
    // In the units of the values. With a taller column of 20000 this step gives five ticks, 0 to
    // 20000; at 250000 it gives 51, one more than MaxFixedStepTicks.
    double FTickStep = 5000.0;
};

// An axis with a gap at the bottom. The constructor sets no kind because TTarvoAxis already starts
// as akHorz; a change of that default would change this class too.
class TTarvoHorzAxis : public TTarvoAxis {
public:
    explicit TTarvoHorzAxis(TTarvoChart* owner) : TTarvoAxis(owner) {}

    double BottomGap() const { return FBottomGap; }
    void SetBottomGap(double gap) { FBottomGap = gap; }
    int32_t iBottomGap() const;

private:
    double FBottomGap = 10.0;
};

// An axis with a gap on the left and a label of its own. The label is a member, so assigning the
// axis carries the label's caption, font and alignment along.
class TTarvoVertAxis : public TTarvoAxis {
public:
    explicit TTarvoVertAxis(TTarvoChart* owner);

    TTarvoLabel& Titles() { return FTitles; }
    const TTarvoLabel& Titles() const { return FTitles; }
    double LeftGap() const { return FLeftGap; }
    void SetLeftGap(double gap) { FLeftGap = gap; }
    int32_t iLeftGap() const;
    // The ticks at a step that fits the scale (AutoTickStep) rather than at TickStep.
    bool AutoStep() const { return FAutoStep; }
    void SetAutoStep(bool automatic) { FAutoStep = automatic; }

private:
    TTarvoLabel FTitles;
    double FLeftGap = 15.0;
    // While false, the ticks follow TickStep. When true and the taller column is 20000,
    // AutoTickStep tries 1000 (21 ticks) and 2000 (11 ticks) and settles on 5000, whose 5 ticks
    // are within its limit of 10.
    bool FAutoStep = false;
};

// The plot area: its pen draws the top and right edges, WallsColor fills it.
class TTarvoWalls : public TTarvoPen {
public:
    explicit TTarvoWalls(TTarvoChart* owner);

    TColor WallsColor() const { return FWallsColor; }
    void SetWallsColor(TColor color) {
        if (color != FWallsColor)
            FWallsColor = color;
    }

private:
    // Separate from the inherited Color, which is the pen's: setting one leaves the other as it
    // is.
    TColor FWallsColor = clWhite;
};

// The total above a column (header) or the caption under it (footer).
class TTarvoBarHeader {
public:
    // Takes the bar and not the chart as its owner, so the chart is reached in two steps, through
    // Owner()->Owner().
    explicit TTarvoBarHeader(TTarvoBar* owner) : FOwner(owner) {}
    TTarvoBarHeader(const TTarvoBarHeader&) = delete;
    TTarvoBarHeader& operator=(const TTarvoBarHeader&) = default;

    TTarvoBar* Owner() const { return FOwner.Get(); }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    const TTarvoFont& Font() const { return FFont; }
    TTarvoFont& Font() { return FFont; }
    void SetFont(const TTarvoFont& font) { FFont = font; }
    TTxtAlign Align() const { return FAlign; }
    void SetAlign(TTxtAlign align) { FAlign = align; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }
    double Height() const { return FHeight; }
    void SetHeight(double height) { FHeight = height; }
    int32_t iHeight() const;

private:
    TOwnerLink<TTarvoBar> FOwner;
    QString FCaption;
    TTarvoFont FFont;
    TTxtAlign FAlign = TTxtAlign::alMiddleCenter;
    bool FVisible = true;
    double FHeight = 7.0;
};

// A column of stacked category segments.
class TTarvoBar {
public:
    explicit TTarvoBar(TTarvoChart* owner);
    TTarvoBar(const TTarvoBar&) = delete;
    TTarvoBar& operator=(const TTarvoBar&) = default;
    virtual ~TTarvoBar() = default;

    TTarvoChart* Owner() const { return FOwner.Get(); }
    TBarKind Kind() const { return FKind; }
    void SetKind(TBarKind kind) { FKind = kind; }
    TTarvoPen& Frame() { return FFrame; }
    const TTarvoPen& Frame() const { return FFrame; }
    TTarvoBarHeader& Header() { return FHeader; }
    const TTarvoBarHeader& Header() const { return FHeader; }
    TTarvoBarHeader& Footer() { return FFooter; }
    const TTarvoBarHeader& Footer() const { return FFooter; }
    double Width() const { return FWidth; }
    void SetWidth(double width) { FWidth = width; }
    int32_t iWidth() const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }
    bool Shadow() const { return FShadow; }
    void SetShadow(bool shadow) { FShadow = shadow; }

private:
    TOwnerLink<TTarvoChart> FOwner;
    TBarKind FKind = TBarKind::bkLeft;
    TTarvoPen FFrame;
    // Header and footer are two objects of one type with no flag to tell them apart; which one
    // holds the total and which the caption depends on the member it is stored in.
    TTarvoBarHeader FHeader;
    TTarvoBarHeader FFooter;
    double FWidth = 65.0;
    bool FVisible = true;
    bool FShadow = true;
};

// Sets no kind because bkLeft is what TTarvoBar starts with.
class TTarvoLeftBar : public TTarvoBar {
public:
    explicit TTarvoLeftBar(TTarvoChart* owner) : TTarvoBar(owner) {}
};

// The base is built as bkLeft first and SetKind then replaces that. Left and right bars are
// distinct types, so assigning one to the other does not compile; through TTarvoBar references it
// does, and copies the kind as well.
class TTarvoRightBar : public TTarvoBar {
public:
    explicit TTarvoRightBar(TTarvoChart* owner) : TTarvoBar(owner) { SetKind(TBarKind::bkRight); }
};

// The data table between the columns: a title cell and two value boxes per category.
class TTarvoTable {
public:
    explicit TTarvoTable(TTarvoChart* owner);
    TTarvoTable(const TTarvoTable&) = delete;
    TTarvoTable& operator=(const TTarvoTable&) = default;

    TTarvoChart* Owner() const { return FOwner.Get(); }
    TTarvoPen& CellFrame() { return FCellFrame; }
    const TTarvoPen& CellFrame() const { return FCellFrame; }
    TTarvoPen& ValueFrame() { return FValueFrame; }
    const TTarvoPen& ValueFrame() const { return FValueFrame; }
    TTarvoPen& Arrows() { return FArrows; }
    const TTarvoPen& Arrows() const { return FArrows; }
    TTarvoTitle& CellLabel() { return FCellLabel; }
    const TTarvoTitle& CellLabel() const { return FCellLabel; }
    TTarvoTitle& ValueLabel() { return FValueLabel; }
    const TTarvoTitle& ValueLabel() const { return FValueLabel; }
    double CellGap() const { return FCellGap; }
    void SetCellGap(double gap) { FCellGap = gap; }
    int32_t iCellGap() const;
    double Bottom() const { return FBottom; }
    void SetBottom(double bottom) { FBottom = bottom; }
    int32_t iBottom() const;
    double CellWidth() const { return FCellWidth; }
    void SetCellWidth(double width) { FCellWidth = width; }
    int32_t iCellWidth() const;
    double CellHeight() const { return FCellHeight; }
    void SetCellHeight(double height) { FCellHeight = height; }
    int32_t iCellHeight() const;
    double ValueWidth() const { return FValueWidth; }
    void SetValueWidth(double width) { FValueWidth = width; }
    int32_t iValueWidth() const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

private:
    TOwnerLink<TTarvoChart> FOwner;
    // The pens and titles of the table take the chart as their owner, not the table, so there is
    // no way back from them to the table that holds them.
    TTarvoPen FCellFrame;
    TTarvoPen FValueFrame;
    TTarvoPen FArrows;
    TTarvoTitle FCellLabel;
    TTarvoTitle FValueLabel;
    // The setters store these lengths as given and do not compare them with one another or with
    // the chart's width, so a caller that widens one part has to see to it that the row still
    // fits.
    double FCellGap = 4.0;
    double FBottom = 40.0;
    double FCellWidth = 40.0;
    double FCellHeight = 6.0;
    double FValueWidth = 15.0;
    bool FVisible = true;
};

// Inline variables, so the files that include this header share one object for each pattern.
// TAppSettings starts from the same two and falls back on them when a key is missing, which keeps
// a new chart and new settings alike.
inline const QString DefaultNumFormat = QStringLiteral("#,##0.#########");
inline const QString DefaultGrowthFormat = QStringLiteral("+0.#%;-0.#%");

// The chart document: every element and the categories, and where the layout leaves its results.
class TTarvoChart {
public:
    TTarvoChart();
    // The elements are linked to this very object, so a chart can be neither copied nor moved.
    // AssignElements and TakeContents transfer the state instead and leave the links alone.
    TTarvoChart(const TTarvoChart&) = delete;
    TTarvoChart& operator=(const TTarvoChart&) = delete;

    uint8_t PointsPerMm() const { return FPointsPerMm; }
    // The type limits the resolution to 255 points per millimetre. The value is not checked: at 0,
    // MmToPoints gives 0 for whatever length it gets.
    void SetPointsPerMm(uint8_t ppm) { FPointsPerMm = ppm; }
    double Width() const { return FWidth; }
    void SetWidth(double width) { FWidth = width; }
    double Height() const { return FHeight; }
    void SetHeight(double height) { FHeight = height; }
    double RightGap() const { return FRightGap; }
    void SetRightGap(double gap) { FRightGap = gap; }
    // Worked out on each call, so it follows a new resolution at once: 5.0 mm at 24 points per
    // millimetre is 120 points.
    int32_t iRightGap() const { return MmToPoints(FRightGap); }
    double BarTopGap() const { return FBarTopGap; }
    void SetBarTopGap(double gap) { FBarTopGap = gap; }
    int32_t iBarTopGap() const { return MmToPoints(FBarTopGap); }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    const QString& NumFormat() const { return FNumFormat; }
    void SetNumFormat(const QString& format) { FNumFormat = format; }
    const QString& GrowthFormat() const { return FGrowthFormat; }
    void SetGrowthFormat(const QString& format) { FGrowthFormat = format; }

    TTarvoTitle& Title() { return FTitle; }
    const TTarvoTitle& Title() const { return FTitle; }
    TCategoriesCollection& Categories() { return FCategories; }
    const TCategoriesCollection& Categories() const { return FCategories; }
    TTarvoLeftBar& LeftBar() { return FLeftBar; }
    const TTarvoLeftBar& LeftBar() const { return FLeftBar; }
    TTarvoRightBar& RightBar() { return FRightBar; }
    const TTarvoRightBar& RightBar() const { return FRightBar; }
    TTarvoTable& Table() { return FTable; }
    const TTarvoTable& Table() const { return FTable; }
    TTarvoHorzAxis& HorzAxis() { return FHorzAxis; }
    const TTarvoHorzAxis& HorzAxis() const { return FHorzAxis; }
    TTarvoVertAxis& VertAxis() { return FVertAxis; }
    const TTarvoVertAxis& VertAxis() const { return FVertAxis; }
    TTarvoWalls& Walls() { return FWalls; }
    const TTarvoWalls& Walls() const { return FWalls; }

    // Computed by the layout; they hold their last values between renders.
    int32_t iWidth() const { return FiWidth; }
    int32_t iHeight() const { return FiHeight; }
    const TRect& PlotRect() const { return FPlotRect; }
    double Scale() const { return FScale; }
    // The scale is the one result here with a setter; the size and the plot rectangle are written
    // from inside the class.
    void SetScale(double scale) { FScale = scale; }

    // The leading :: is needed because this member hides the free function of the same name.
    // Halves go to the even neighbour, and a result too large for 32 bits is held at the end of
    // the range.
    int32_t MmToPoints(double mm) const { return ::MmToPoints(FPointsPerMm, mm); }

    // The chart's size and plot rectangle in drawing points, from its millimetres.
    void CalcPlotRect();
    void Reset();

    // Takes the other chart's own settings and the state of each of its elements: everything a
    // chart file keeps but the categories. The number patterns and what the layout computed stay.
    void AssignElements(const TTarvoChart& other);
    // Takes the other chart's elements and categories, which that chart loses; the categories
    // report the change once.
    void TakeContents(TTarvoChart& other);

private:
    // A template, so that a const chart gives const references and can be the source, while a
    // plain one can be the target. The tuple holds references: assigning one to another assigns
    // the elements in place, and it must not outlive its chart. A new element or setting has to be
    // added here to be carried along; the categories, the number patterns and the layout's results
    // are left out on purpose.
    template <typename TChart> static auto ElementsOf(TChart& chart) {
        return std::tie(chart.FColor, chart.FPointsPerMm, chart.FWidth, chart.FHeight,
                        chart.FRightGap, chart.FBarTopGap, chart.FTitle, chart.FLeftBar,
                        chart.FRightBar, chart.FTable, chart.FHorzAxis, chart.FVertAxis,
                        chart.FWalls);
    }

    TColor FColor = clWhite;
    // Declared ahead of the elements, so it already has its value while they are being constructed
    // with a pointer to this chart.
    uint8_t FPointsPerMm = 24;
    // At 24 points per millimetre this width comes to 7128 points, and the height of 210.0 to
    // 5040.
    double FWidth = 297.0;
    double FHeight = 210.0;
    double FRightGap = 5.0;
    double FBarTopGap = 0.0;
    int32_t FiWidth = 0;
    int32_t FiHeight = 0;
    TRect FPlotRect;
    double FScale = 0;
    QString FNumFormat = DefaultNumFormat;
    QString FGrowthFormat = DefaultGrowthFormat;

    // Declared in construction order; destroyed in the reverse order.
    TTarvoTitle FTitle;
    // Built before the bars, table, axes and walls and destroyed after them, so the categories
    // exist for as long as those elements do.
    TCategoriesCollection FCategories;
    TTarvoLeftBar FLeftBar;
    TTarvoRightBar FRightBar;
    TTarvoTable FTable;
    TTarvoHorzAxis FHorzAxis;
    TTarvoVertAxis FVertAxis;
    TTarvoWalls FWalls;
};
