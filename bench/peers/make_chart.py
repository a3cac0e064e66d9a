#!/usr/bin/env python3
"""Writes the same comparison chart of N categories for TarvoCharts, gnuplot and matplotlib.

Usage: make_chart.py N OUTDIR
Creates OUTDIR/chart.dtx (TarvoCharts), OUTDIR/chart.gp with its data files (gnuplot, EMF, to
OUTDIR/gnuplot.emf) and OUTDIR/chart_mpl.py with its data module (matplotlib, SVG, to
OUTDIR/matplotlib.svg); and OUTDIR/chart_gradients.dtx, the same chart in TarvoCharts' own
default look.

Every tool draws the same chart on an A4 landscape page: a title, a value axis with a handful of
ticks, two stacked columns of N segments labelled with the category's title (the right one with
the growth in percent on a second line), the column totals above and the captions "1" and "2"
under the columns, N table rows of a title cell between two value boxes, and two leader lines per
row from the value boxes to the middle of their segments, the segments filled with one colour.
The chart file is a complete one, as the editor saves it; its geometry is the one the peers are
given in millimetres. The default look of a new chart adds what the peers do not draw:
two-colour gradients in the segments and shadows under the segment labels.
"""
import os
import sys

WIDTH_MM, HEIGHT_MM = 297.0, 210.0

# The fixed sections of a new chart, as the editor writes them; the value axis step, the column
# totals and the label shadows are filled in per chart.
CHART_SECTIONS = """\
[Title]
Caption=Заголовок
Align=4
Height=10
[TitleFont]
Name=Arial
Size=12
Color=0
Style=1
[HorzAxis]
Color=0
Width=0.5
Visible=1
BottomGap=10
[VertAxis]
Color=0
Width=0.5
Visible=1
LeftGap=15
Length=2
Step={step}
[VertAxisTitle]
Align=4
[VertAxisTitleFont]
Name=Arial
Size=10
Color=0
Style=0
[Walls]
Color=8421504
WallsColor=16777215
Width=0.5
Visible=1
[LeftBar]
Width=65
TextShadow={shadow}
[LeftBarFrame]
Color=0
Width=0.4
Visible=1
[LeftBarHeader]
Visible=1
Height=10
Caption={total1}
Align=4
[LeftBarHeaderFont]
Name=Arial
Size=10
Color=0
Style=0
[LeftBarFooter]
Visible=1
Caption=1
Align=4
[LeftBarFooterFont]
Name=Arial
Size=10
Color=0
Style=0
[RightBar]
Width=65
TextShadow={shadow}
[RightBarFrame]
Color=0
Width=0.4
Visible=1
[RightBarHeader]
Visible=1
Height=10
Caption={total2}
Align=4
[RightBarHeaderFont]
Name=Arial
Size=10
Color=0
Style=0
[RightBarFooter]
Visible=1
Align=4
Caption=2
[RightBarFooterFont]
Name=Arial
Size=10
Color=0
Style=0
[Table]
Visible=1
Bottom=25
[TableCellFrame]
Color=0
Width=0.4
Visible=1
[TableValueFrame]
Color=0
Width=0.4
Visible=1
[TableArrows]
Color=8421504
Width=0.3
Visible=1
[TableCell]
Width=40
Height=7
Gap=1
[TableCellLabel]
Caption=
Align=4
Height=7
[TableCellLabelFont]
Name=Arial
Size=10
Color=0
Style=2
[TableValue]
Width=15
[TableValueLabel]
Caption=
Align=4
Height=7
[TableValueLabelFont]
Name=Arial
Size=10
Color=0
Style=0
"""

# Millimetres of the page, y upward from the bottom edge, as the chart file above lays it out.
PLOT_LEFT, PLOT_RIGHT = 15.0, WIDTH_MM - 5.0
PLOT_BOTTOM, PLOT_TOP = 10.0, HEIGHT_MM - 10.0
HEADER_MM = 10.0
LEFT_X = (PLOT_LEFT + 5.0, PLOT_LEFT + 70.0)
RIGHT_X = (PLOT_RIGHT - 70.0, PLOT_RIGHT - 5.0)
CENTRE = (PLOT_LEFT + PLOT_RIGHT) / 2
TABLE_BOTTOM, ROW_HEIGHT, ROW_GAP = 25.0, 7.0, 1.0
CELL_HALF, VALUE_WIDTH = 20.0, 15.0
FONT_PT = 10  # the chart's labels: Arial 10
FILL = "#ffcc00"  # the segments' colour in all three
FILL_TCOLOR = 0x00CCFF  # the same as a chart file's colour, 0x00BBGGRR


def values(n):
    return [(1000 + (i * 37) % 500, 1200 + (i * 53) % 700) for i in range(n)]


def growth(v1, v2):
    """The growth text of the chart's default pattern "+0.#%;-0.#%"."""
    g = round((v2 - v1) / v1 * 100, 1)
    text = f"{abs(g):.1f}".rstrip("0").rstrip(".")
    return ("-" if g < 0 else "+") + text + "%"


def nice_step(top):
    """A round tick step that gives the value axis about five ticks."""
    raw = top / 5
    power = 10 ** (len(str(int(raw))) - 1)
    for m in (1, 2, 5, 10):
        if m * power >= raw:
            return m * power
    return 10 * power


def write_chart_file(path, n, default_look):
    """The chart as the peers draw it, or in the default look of a new chart: gradients from
    yellow to orange and label shadows."""
    vals = values(n)
    s1, s2 = sum(v for v, _ in vals), sum(v for _, v in vals)
    lines = ["[Header]", "FileSign=TTarvoChart", "Width=297", "Height=210", "Color=16777215",
             "RightGap=5", "BarTopGap=0", "PointsPerMm=24", f"CategoriesCount={n}"]
    lines += CHART_SECTIONS.format(step=nice_step(max(s1, s2)), total1=f"{s1:,}",
                                   total2=f"{s2:,}", shadow=int(default_look)).splitlines()
    fill = ["Color=65535", "Color2=43775", "UseGradient=1"] if default_look else [
        f"Color={FILL_TCOLOR}", f"Color2={FILL_TCOLOR}", "UseGradient=0"]
    for i, (v1, v2) in enumerate(vals):
        lines += [f"[Category{i}]", f"Title=Category {i + 1}", f"Sample1={v1}",
                  f"Sample2={v2}"] + fill + [
                  "GradOrientation=1", "GrowthVisible=1", "BarVisible=1", "TitleMode=3",
                  "TableColor=16777215"]
    with open(path, "w", newline="\r\n", encoding="cp1251") as f:
        f.write("\n".join(lines) + "\n")


def geometry(n):
    """Segments, table rows, leader lines, the black lines (axes, plot frame, ticks) and the
    other texts (title, tick labels, totals, captions) of the chart, in millimetres."""
    vals = values(n)
    s1 = sum(v for v, _ in vals)
    s2 = sum(v for _, v in vals)
    top = max(s1, s2)
    scale = (PLOT_TOP - PLOT_BOTTOM - HEADER_MM) / top
    left, right, rows, leaders = [], [], [], []
    y1 = y2 = PLOT_BOTTOM
    for i, (v1, v2) in enumerate(vals):
        h1, h2 = v1 * scale, v2 * scale
        left.append((LEFT_X, y1, y1 + h1, f"Category {i + 1}", ""))
        right.append((RIGHT_X, y2, y2 + h2, f"Category {i + 1}", growth(v1, v2)))
        row_bottom = PLOT_BOTTOM + TABLE_BOTTOM + i * (ROW_HEIGHT + ROW_GAP)
        rows.append((row_bottom, f"Category {i + 1}", f"{v1:,}", f"{v2:,}"))
        mid = row_bottom + ROW_HEIGHT / 2
        leaders.append(((CENTRE - CELL_HALF - VALUE_WIDTH, mid), (LEFT_X[1], y1 + h1 / 2)))
        leaders.append(((CENTRE + CELL_HALF + VALUE_WIDTH, mid), (RIGHT_X[0], y2 + h2 / 2)))
        y1 += h1
        y2 += h2
    step = nice_step(top)
    axes = [((PLOT_LEFT, PLOT_BOTTOM - 2.0), (PLOT_LEFT, PLOT_TOP)),
            ((PLOT_LEFT - 2.0, PLOT_BOTTOM), (PLOT_RIGHT, PLOT_BOTTOM)),
            ((PLOT_LEFT, PLOT_TOP), (PLOT_RIGHT, PLOT_TOP)),
            ((PLOT_RIGHT, PLOT_BOTTOM), (PLOT_RIGHT, PLOT_TOP))]
    texts = [(WIDTH_MM / 2, HEIGHT_MM - 5.0, "Заголовок")]
    for k in range(int(top // step) + 1):
        y = PLOT_BOTTOM + k * step * scale
        axes.append(((PLOT_LEFT - 2.0, y), (PLOT_LEFT, y)))
        texts.append(((PLOT_LEFT - 2.0) / 2, y, f"{k * step:,}"))
    texts += [(sum(LEFT_X) / 2, y1 + HEADER_MM / 2, f"{s1:,}"),
              (sum(RIGHT_X) / 2, y2 + HEADER_MM / 2, f"{s2:,}"),
              (sum(LEFT_X) / 2, PLOT_BOTTOM - 3.0, "1"), (sum(RIGHT_X) / 2, PLOT_BOTTOM - 3.0, "2")]
    return left, right, rows, leaders, axes, texts


def write_gnuplot(outdir, n):
    left, right, rows, leaders, axes, texts = geometry(n)

    def data(name):
        return os.path.join(outdir, name)

    for name, segs in (("left.dat", left), ("right.dat", right)):
        with open(data(name), "w") as f:
            for (x0, x1), y0, y1, title, second in segs:
                f.write(f'{(x0 + x1) / 2} {(y0 + y1) / 2} {x0} {x1} {y0} {y1} "{title}" '
                        f'"{second}"\n')
    with open(data("rows.dat"), "w") as f:
        lv, rv = CENTRE - CELL_HALF - VALUE_WIDTH / 2, CENTRE + CELL_HALF + VALUE_WIDTH / 2
        for bottom, title, v1, v2 in rows:
            mid, top = bottom + ROW_HEIGHT / 2, bottom + ROW_HEIGHT
            for x, half, text in ((CENTRE, CELL_HALF, title), (lv, VALUE_WIDTH / 2, v1),
                                  (rv, VALUE_WIDTH / 2, v2)):
                f.write(f'{x} {mid} {x - half} {x + half} {bottom} {top} "{text}"\n')
    for name, lines in (("leaders.dat", leaders), ("axes.dat", axes)):
        with open(data(name), "w") as f:
            for (x0, y0), (x1, y1) in lines:
                f.write(f"{x0} {y0} {x1 - x0} {y1 - y0}\n")
    with open(data("texts.dat"), "w") as f:
        for x, y, text in texts:
            f.write(f'{x} {y} "{text}"\n')
    # The page is the plot: no margins, border or tics of gnuplot's own; the chart's axes,
    # frame, ticks and title are drawn from the data like everything else.
    with open(data("chart.gp"), "w") as f:
        f.write(f"""set terminal emf color size 1123,794 font "Arial,{FONT_PT}"
set output "{data('gnuplot.emf')}"
set margins 0, 0, 0, 0
set xrange [0:{WIDTH_MM}]
set yrange [0:{HEIGHT_MM}]
unset border
unset tics
unset key
set style fill solid 1.0 border lc rgb "black"
plot "{data('left.dat')}" using 1:2:3:4:5:6 with boxxyerror lc rgb "{FILL}", \\
     "" using 1:2:7 with labels, \\
     "{data('right.dat')}" using 1:2:3:4:5:6 with boxxyerror lc rgb "{FILL}", \\
     "" using 1:2:(strcol(7)."\\n".strcol(8)) with labels, \\
     "{data('rows.dat')}" using 1:2:3:4:5:6 with boxxyerror fs solid 1.0 lc rgb "white", \\
     "" using 1:2:3:4:5:6 with boxxyerror fs empty lc rgb "black", \\
     "" using 1:2:7 with labels, \\
     "{data('leaders.dat')}" using 1:2:3:4 with vectors nohead lc rgb "gray", \\
     "{data('axes.dat')}" using 1:2:3:4 with vectors nohead lc rgb "black", \\
     "{data('texts.dat')}" using 1:2:3 with labels
""")


def write_matplotlib(outdir, n):
    left, right, rows, leaders, axes, texts = geometry(n)
    with open(os.path.join(outdir, "mpl_data.py"), "w") as f:
        f.write(f"SEGS = {left + right!r}\nROWS = {rows!r}\nLEADERS = {leaders!r}\n"
                f"AXES = {axes!r}\nTEXTS = {texts!r}\n")
    lv, rv = CENTRE - CELL_HALF - VALUE_WIDTH / 2, CENTRE + CELL_HALF + VALUE_WIDTH / 2
    with open(os.path.join(outdir, "chart_mpl.py"), "w") as f:
        f.write(f"""import sys
sys.path.insert(0, {outdir!r})
import matplotlib
matplotlib.use("svg")
import matplotlib.pyplot as plt
from matplotlib.collections import LineCollection, PatchCollection
from matplotlib.patches import Rectangle
from mpl_data import SEGS, ROWS, LEADERS, AXES, TEXTS

# The page is the plot, as in the chart: the axes, frame, ticks and title come from the data.
fig = plt.figure(figsize=({WIDTH_MM / 25.4}, {HEIGHT_MM / 25.4}))
ax = fig.add_axes([0, 0, 1, 1])
ax.set_xlim(0, {WIDTH_MM})
ax.set_ylim(0, {HEIGHT_MM})
ax.set_axis_off()
segs = [Rectangle((x0, y0), x1 - x0, y1 - y0) for (x0, x1), y0, y1, _, _ in SEGS]
ax.add_collection(PatchCollection(segs, facecolor="{FILL}", edgecolor="black", linewidth=0.4))
for (x0, x1), y0, y1, title, second in SEGS:
    ax.text((x0 + x1) / 2, (y0 + y1) / 2, title + "\\n" + second if second else title,
            ha="center", va="center", fontsize={FONT_PT})
cells = []
for bottom, title, v1, v2 in ROWS:
    mid = bottom + {ROW_HEIGHT / 2}
    cells += [Rectangle(({CENTRE - CELL_HALF}, bottom), {2 * CELL_HALF}, {ROW_HEIGHT}),
              Rectangle(({CENTRE - CELL_HALF - VALUE_WIDTH}, bottom), {VALUE_WIDTH}, {ROW_HEIGHT}),
              Rectangle(({CENTRE + CELL_HALF}, bottom), {VALUE_WIDTH}, {ROW_HEIGHT})]
    ax.text({CENTRE}, mid, title, ha="center", va="center", fontsize={FONT_PT}, style="italic")
    ax.text({lv}, mid, v1, ha="center", va="center", fontsize={FONT_PT})
    ax.text({rv}, mid, v2, ha="center", va="center", fontsize={FONT_PT})
ax.add_collection(PatchCollection(cells, facecolor="white", edgecolor="black", linewidth=0.4))
ax.add_collection(LineCollection(LEADERS, colors="gray", linewidths=0.3))
ax.add_collection(LineCollection(AXES, colors="black", linewidths=0.5))
for x, y, text in TEXTS:
    ax.text(x, y, text, ha="center", va="center", fontsize={FONT_PT})
fig.savefig({os.path.join(outdir, 'matplotlib.svg')!r})
""")


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1:
        sys.exit("usage: make_chart.py N OUTDIR  (N: the number of categories, at least 1)")
    n, outdir = int(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(outdir, exist_ok=True)
    write_chart_file(os.path.join(outdir, "chart.dtx"), n, default_look=False)
    write_chart_file(os.path.join(outdir, "chart_gradients.dtx"), n, default_look=True)
    write_gnuplot(outdir, n)
    write_matplotlib(outdir, n)


if __name__ == "__main__":
    main()
