/*
 * Turns a chart into a flat list of text lines, and fills a chart with values chosen to tell its
 * properties apart, so that two documents can be compared as string lists. The listing walks the
 * chart in one fixed order and passes each part to a collector, which builds dotted names such as
 * "LeftBar.Header.Font.Size". The filling goes through the same parts by way of the references the
 * chart hands out. The two walks have to stay in step: a property filled but not listed is never
 * compared, and one listed but not filled keeps whatever value the chart had.
 */
#include "ChartProperties.h"

namespace {

// Collects the lines in the order of the calls. The methods for compound parts append their own
// suffix to the name they are given and end in one of the Add overloads, so the type of a value
// decides how it is spelled.
class TLister {
public:
    QStringList Lines;

    void Add(const QString& name, const QString& value) { Lines << name + "=" + value; }
    // Seventeen significant digits are enough to tell any two different doubles apart, so a value
    // that changed in its last bit gives a different line.
    void Add(const QString& name, double value) { Add(name, QString::number(value, 'g', 17)); }
    void Add(const QString& name, int value) { Add(name, QString::number(value)); }
    // The QString around the literal is needed: a bare const char* converts to bool in preference
    // to QString, so the call would pick this same overload and recurse without end.
    void Add(const QString& name, bool value) { Add(name, QString(value ? "true" : "false")); }
    // Scoped enumerations do not convert to int by themselves, so they come here and are listed by
    // number, which also works for values without a name.
    template <typename E>
    requires std::is_enum_v<E>
    void Add(const QString& name, E value) { Add(name, int(value)); }

    void Pen(const QString& name, const TTarvoPen& pen) {
        Add(name + ".Color", pen.Color());
        Add(name + ".Width", pen.Width());
        Add(name + ".Visible", pen.Visible());
    }
    void Font(const QString& name, const TTarvoFont& font) {
        Add(name + ".Name", font.Name);
        Add(name + ".Size", font.Size);
        Add(name + ".Color", font.Color);
        Add(name + ".Style", int(font.Style));
    }
    void Title(const QString& name, const TTarvoTitle& title) {
        Add(name + ".Caption", title.Caption());
        Add(name + ".Align", title.Align());
        Add(name + ".Height", title.Height());
        Font(name + ".Font", title.Font());
    }
    // The height is optional because a bar's footer is listed without one; FillBar likewise sets a
    // height for the header alone.
    void Header(const QString& name, const TTarvoBarHeader& header, bool withHeight) {
        Add(name + ".Visible", header.Visible());
        if (withHeight)
            Add(name + ".Height", header.Height());
        Add(name + ".Caption", header.Caption());
        Add(name + ".Align", header.Align());
        Font(name + ".Font", header.Font());
    }
    void Bar(const QString& name, const TTarvoBar& bar) {
        Add(name + ".Width", bar.Width());
        Add(name + ".Shadow", bar.Shadow());
        Pen(name + ".Frame", bar.Frame());
        Header(name + ".Header", bar.Header(), true);
        Header(name + ".Footer", bar.Footer(), false);
    }
};

void SetFont(TTarvoFont& font, const QString& name, int size, TColor color, TFontStyles style) {
    font.Name = name;
    font.Size = size;
    font.Color = color;
    font.Style = style;
}

void SetPen(TTarvoPen& pen, TColor color, double width, bool visible) {
    pen.SetColor(color);
    pen.SetWidth(width);
    pen.SetVisible(visible);
}

// Derives a bar's values from n so that the two bars differ. For n = 1 the width is 61.25, the
// shadow is off, and the frame and header are visible; for n = 2 the width is 62.25 and each of
// those flags is reversed. The alignments are 1 and 3 for the first bar, 2 and 4 for the second.
void FillBar(TTarvoBar& bar, int n) {
    bar.SetWidth(60.25 + n);
    bar.SetShadow(n % 2 == 0);
    SetPen(bar.Frame(), 0x010203 * n, 0.125 * n, n % 2 == 1);
    bar.Header().SetVisible(n % 2 == 1);
    bar.Header().SetHeight(8.5 + n);
    bar.Header().SetCaption(QString("Итого %1").arg(n));
    bar.Header().SetAlign(TTxtAlign(n));
    SetFont(bar.Header().Font(), QString("Header %1").arg(n), 11 + n, 0x102030 + n, 8);
    bar.Footer().SetVisible(n % 2 == 0);
    // The outer spaces and inner quotes are part of the caption, so trimming or quote stripping on
    // the way through a file shows up as a difference.
    bar.Footer().SetCaption(QString("  Столбец \"%1\"  ").arg(n));
    bar.Footer().SetAlign(TTxtAlign(n + 2));
    SetFont(bar.Footer().Font(), QString("Footer %1").arg(n), 13 + n, 0x203040 + n, 4 + n);
}

} // namespace

QStringList StoredProperties(const TTarvoChart& chart) {
    TLister l;
    l.Add("Width", chart.Width());
    l.Add("Height", chart.Height());
    l.Add("Color", chart.Color());
    l.Add("RightGap", chart.RightGap());
    l.Add("BarTopGap", chart.BarTopGap());
    // The cast picks the whole-number overload whatever arithmetic type the accessor returns.
    l.Add("PointsPerMm", int(chart.PointsPerMm()));
    l.Title("Title", chart.Title());
    l.Pen("HorzAxis", chart.HorzAxis());
    l.Add("HorzAxis.BottomGap", chart.HorzAxis().BottomGap());
    l.Pen("VertAxis", chart.VertAxis());
    l.Add("VertAxis.LeftGap", chart.VertAxis().LeftGap());
    l.Add("VertAxis.TickLength", chart.VertAxis().TickLength());
    l.Add("VertAxis.TickStep", chart.VertAxis().TickStep());
    l.Add("VertAxis.AutoStep", chart.VertAxis().AutoStep());
    l.Add("VertAxis.Titles.Align", chart.VertAxis().Titles().Align());
    l.Font("VertAxis.Titles.Font", chart.VertAxis().Titles().Font());
    l.Pen("Walls", chart.Walls());
    l.Add("Walls.WallsColor", chart.Walls().WallsColor());
    l.Bar("LeftBar", chart.LeftBar());
    l.Bar("RightBar", chart.RightBar());
    const TTarvoTable& t = chart.Table();
    l.Add("Table.Visible", t.Visible());
    l.Add("Table.Bottom", t.Bottom());
    l.Pen("Table.CellFrame", t.CellFrame());
    l.Pen("Table.ValueFrame", t.ValueFrame());
    l.Pen("Table.Arrows", t.Arrows());
    l.Add("Table.CellWidth", t.CellWidth());
    l.Add("Table.CellHeight", t.CellHeight());
    l.Add("Table.CellGap", t.CellGap());
    l.Title("Table.CellLabel", t.CellLabel());
    l.Add("Table.ValueWidth", t.ValueWidth());
    l.Title("Table.ValueLabel", t.ValueLabel());
    // The count comes before the items, so documents with different numbers of categories already
    // differ at this line.
    l.Add("Categories", chart.Categories().Count());
    for (int i = 0; i < chart.Categories().Count(); ++i) {
        const TCategory& c = chart.Categories()[i];
        const QString n = QString("Category%1.").arg(i);
        l.Add(n + "Title", c.Title());
        l.Add(n + "Sample1", c.Sample1().Value());
        l.Add(n + "Sample2", c.Sample2().Value());
        l.Add(n + "Color", c.Color());
        l.Add(n + "Color2", c.Color2());
        l.Add(n + "UseGradient", c.UseGradient());
        l.Add(n + "GradOrientation", c.GradOrientation());
        l.Add(n + "GrowthVisible", c.GrowthVisible());
        l.Add(n + "BarVisible", c.BarVisible());
        l.Add(n + "TitleMode", c.TitleMode());
        l.Add(n + "TableColor", c.TableColor());
    }
    return l.Lines;
}

void FillDistinct(TTarvoChart& chart, int categories) {
    chart.SetWidth(180.5);
    chart.SetHeight(-12.25);
    chart.SetColor(-2147483643); // a system colour
    chart.SetRightGap(0.0001);
    // Large and small magnitudes are mixed on purpose of coverage: this one needs fifteen digits,
    // and a writer that keeps fewer would change it.
    chart.SetBarTopGap(123456789012345.0);
    chart.SetPointsPerMm(200);
    chart.Title().SetCaption("'Отчёт' за 2005 год");
    chart.Title().SetAlign(TTxtAlign(12));
    chart.Title().SetHeight(9E-5);
    SetFont(chart.Title().Font(), "Liberation Serif", 14, 0x0000FF, fsBold | fsItalic);
    SetPen(chart.HorzAxis(), 0x111111, 0.75, false);
    chart.HorzAxis().SetBottomGap(11.5);
    SetPen(chart.VertAxis(), 0x222222, 1.5, false);
    chart.VertAxis().SetLeftGap(16.5);
    chart.VertAxis().SetTickLength(2.5);
    // Beyond the range of a 64-bit integer, so it survives only as a real number.
    chart.VertAxis().SetTickStep(2.5E20);
    chart.VertAxis().SetAutoStep(true);
    chart.VertAxis().Titles().SetAlign(TTxtAlign::alBotRight);
    SetFont(chart.VertAxis().Titles().Font(), "Ticks", 7, 0x333333, fsUnderline);
    SetPen(chart.Walls(), 0x444444, 0.2, false);
    chart.Walls().SetWallsColor(0xABCDEF);
    FillBar(chart.LeftBar(), 1);
    FillBar(chart.RightBar(), 2);
    TTarvoTable& t = chart.Table();
    t.SetVisible(false);
    t.SetBottom(30.5);
    SetPen(t.CellFrame(), 0x555555, 0.45, false);
    SetPen(t.ValueFrame(), 0x666666, 0.55, false);
    SetPen(t.Arrows(), 0x777777, 0.65, false);
    t.SetCellWidth(41.5);
    t.SetCellHeight(6.5);
    t.SetCellGap(1.75);
    t.CellLabel().SetCaption("cell & label");
    t.CellLabel().SetAlign(TTxtAlign::alTopRight);
    t.CellLabel().SetHeight(5.5);
    SetFont(t.CellLabel().Font(), "Cell", 9, 0x888888, fsStrikeOut);
    t.SetValueWidth(16.5);
    t.ValueLabel().SetCaption("value;label");
    t.ValueLabel().SetAlign(TTxtAlign::alBotLeft);
    t.ValueLabel().SetHeight(4.5);
    SetFont(t.ValueLabel().Font(), "Value", 8, 0x999999, 0xF0);

    TCategoriesCollection& cats = chart.Categories();
    // Without this, categories the chart already holds would stay in front of the new ones and the
    // count would be wrong.
    cats.Clear();
    for (int i = 0; i < categories; ++i) {
        TCategory& c = cats.Add();
        c.SetTitle(QString("Категория %1").arg(i));
        // Gives -3, 997.5 and 1998 for the first three categories, so negative, fractional and
        // whole values all occur.
        c.Sample1().SetValue(1000.5 * i - 3);
        c.Sample2().SetValue(-0.0625 * i);
        c.SetColor(0x010101 * i);
        c.SetColor2(0xFFFFFF - i);
        // The flags and enumerations repeat with periods of 2, 3, 4 and 5, so their combination
        // recurs only after 60 categories; the title, samples and colours also depend on i itself.
        c.SetUseGradient(i % 2 == 1);
        c.SetGradOrientation(TGradOrientation(i % 3));
        c.SetGrowthVisible(i % 3 == 0);
        c.SetBarVisible(i % 4 != 0);
        c.SetTitleMode(TTitleMode(i % 5));
        c.SetTableColor(0x0A0B0C + i);
    }
}
