/*
 * Puts a chart into its default state, down to a single sample category. Reset walks through the
 * elements and sets them one after another, with helpers for the groups of settings that repeat.
 * The resolution is set ahead of the labels, because their setters work out text rectangles
 * through the owner chart.
 */
#include "model/TarvoChart.h"

namespace {
void SetFont(TTarvoFont& font, int size, TFontStyles style) {
    font.Name = QStringLiteral("Arial");
    font.Size = size;
    font.Color = clBlack;
    font.Style = style;
}

// Axes and walls are pens themselves, so this also sets their line without touching their other
// settings.
void SetPen(TTarvoPen& pen, TColor color, double width) {
    pen.SetColor(color);
    pen.SetWidth(width);
    pen.SetVisible(true);
}

void ResetBar(TTarvoBar& bar, const QString& footerCaption) {
    bar.SetWidth(65.0);
    bar.SetShadow(true);
    SetPen(bar.Frame(), clBlack, 0.4);
    TTarvoBarHeader& header = bar.Header();
    header.SetVisible(true);
    header.SetHeight(10.0);
    header.SetCaption(QString());
    header.SetAlign(TTxtAlign::alMiddleCenter);
    // Font() of a bar header gives the font itself, so it is changed in place.
    SetFont(header.Font(), 10, 0);
    TTarvoBarHeader& footer = bar.Footer();
    footer.SetVisible(true);
    footer.SetCaption(footerCaption);
    footer.SetAlign(TTxtAlign::alMiddleCenter);
    SetFont(footer.Font(), 10, 0);
}

void ResetTableLabel(TTarvoTitle& label, TFontStyles style) {
    label.SetCaption(QString());
    label.SetAlign(TTxtAlign::alMiddleCenter);
    label.SetHeight(7.0);
    // Here the font is changed in a copy and handed back, because SetFont on the label also brings
    // its text rectangle up to date.
    TTarvoFont font = label.Font();
    SetFont(font, 10, style);
    label.SetFont(font);
}
} // namespace

void TTarvoChart::Reset() {
    FWidth = 297.0;
    FHeight = 210.0;
    FColor = clWhite;
    FRightGap = 5.0;
    FBarTopGap = 0.0;
    FPointsPerMm = 24;

    FTitle.SetCaption(QStringLiteral("Заголовок"));
    FTitle.SetAlign(TTxtAlign::alMiddleCenter);
    FTitle.SetHeight(10.0);
    TTarvoFont titleFont = FTitle.Font();
    SetFont(titleFont, 12, fsBold);
    FTitle.SetFont(titleFont);

    SetPen(FHorzAxis, clBlack, 0.5);
    FHorzAxis.SetBottomGap(10.0);

    SetPen(FVertAxis, clBlack, 0.5);
    FVertAxis.SetLeftGap(15.0);
    FVertAxis.SetTickLength(2.0);
    FVertAxis.SetTickStep(5000.0);
    FVertAxis.SetAutoStep(false);
    FVertAxis.Titles().SetAlign(TTxtAlign::alMiddleCenter);
    TTarvoFont tickFont = FVertAxis.Titles().Font();
    SetFont(tickFont, 10, 0);
    FVertAxis.Titles().SetFont(tickFont);

    SetPen(FWalls, clGray, 0.5);
    FWalls.SetWallsColor(clWhite);

    ResetBar(FLeftBar, QStringLiteral("1"));
    ResetBar(FRightBar, QStringLiteral("2"));

    FTable.SetVisible(true);
    FTable.SetBottom(25.0);
    SetPen(FTable.CellFrame(), clBlack, 0.4);
    SetPen(FTable.ValueFrame(), clBlack, 0.4);
    SetPen(FTable.Arrows(), clGray, 0.3);
    FTable.SetCellWidth(40.0);
    FTable.SetCellHeight(7.0);
    FTable.SetCellGap(1.0);
    ResetTableLabel(FTable.CellLabel(), fsItalic);
    FTable.SetValueWidth(15.0);
    ResetTableLabel(FTable.ValueLabel(), 0);

    // Clearing first leaves exactly one category however often the chart is reset.
    FCategories.Clear();
    TCategory& category = FCategories.Add();
    category.SetTitle(QStringLiteral("Новая категория"));
    // The two samples are one and two of the 5000 tick steps set above.
    category.Sample1().SetValue(5000.0);
    category.Sample2().SetValue(10000.0);
    category.SetTitleMode(TTitleMode::tmTitleBoth);
    category.SetGrowthVisible(true);
    category.SetBarVisible(true);
}
