/*
 * Saves a chart as sections of named keys and loads it back. Each part of the chart has a writing
 * and a reading helper that share the section and key constants, and WriteChart and LoadFromFile
 * call them for the parts in the same order. Saving to a path and making the bytes in memory both
 * go through WriteChart. Loading checks the file sign and the number of categories first and only
 * then changes the chart, mostly falling back to the chart's present values for missing keys. A
 * change to what is stored has to be made on both sides, or the value is lost on the way.
 */
#include "persistence/ChartFile.h"

#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/IniFile.h"

#include <QCoreApplication>

namespace {

// Section and key names, spelled as every chart file has them.
const QString sHeader = QStringLiteral("Header");
const QString sTitle = QStringLiteral("Title");
// Each font has a section of its own beside that of its part, so its Name, Size, Color and Style
// keys cannot meet keys of the part.
const QString sTitleFont = QStringLiteral("TitleFont");
const QString sHorzAxis = QStringLiteral("HorzAxis");
const QString sVertAxis = QStringLiteral("VertAxis");
const QString sVertAxisTitle = QStringLiteral("VertAxisTitle");
const QString sVertAxisTitleFont = QStringLiteral("VertAxisTitleFont");
const QString sWalls = QStringLiteral("Walls");
const QString sLeftBar = QStringLiteral("LeftBar");
// The frame needs its own section because a pen has a Width as well: LeftBar holds the width of
// the bar, LeftBarFrame that of its line.
const QString sLeftBarFrame = QStringLiteral("LeftBarFrame");
const QString sLeftBarHeader = QStringLiteral("LeftBarHeader");
const QString sLeftBarHeaderFont = QStringLiteral("LeftBarHeaderFont");
const QString sLeftBarFooter = QStringLiteral("LeftBarFooter");
const QString sLeftBarFooterFont = QStringLiteral("LeftBarFooterFont");
const QString sRightBar = QStringLiteral("RightBar");
const QString sRightBarFrame = QStringLiteral("RightBarFrame");
const QString sRightBarHeader = QStringLiteral("RightBarHeader");
const QString sRightBarHeaderFont = QStringLiteral("RightBarHeaderFont");
const QString sRightBarFooter = QStringLiteral("RightBarFooter");
const QString sRightBarFooterFont = QStringLiteral("RightBarFooterFont");
const QString sTable = QStringLiteral("Table");
const QString sTableCellFrame = QStringLiteral("TableCellFrame");
const QString sTableValueFrame = QStringLiteral("TableValueFrame");
const QString sTableArrows = QStringLiteral("TableArrows");
const QString sTableCell = QStringLiteral("TableCell");
const QString sTableCellLabel = QStringLiteral("TableCellLabel");
const QString sTableCellLabelFont = QStringLiteral("TableCellLabelFont");
const QString sTableValue = QStringLiteral("TableValue");
const QString sTableValueLabel = QStringLiteral("TableValueLabel");
const QString sTableValueLabelFont = QStringLiteral("TableValueLabelFont");
// Only a prefix: CategorySection puts the number of the category behind it.
const QString sCategory = QStringLiteral("Category");

const QString kFileSign = QStringLiteral("FileSign");
// One key name serves many sections, which give it its meaning: the chart's width in Header, the
// line's in a pen section, the cell's in TableCell.
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kColor = QStringLiteral("Color");
const QString kRightGap = QStringLiteral("RightGap");
const QString kBarTopGap = QStringLiteral("BarTopGap");
const QString kPointsPerMm = QStringLiteral("PointsPerMm");
// Decides how many category sections a load asks for; sections numbered beyond it are not read.
const QString kCategoriesCount = QStringLiteral("CategoriesCount");
const QString kCaption = QStringLiteral("Caption");
const QString kAlign = QStringLiteral("Align");
const QString kName = QStringLiteral("Name");
const QString kSize = QStringLiteral("Size");
const QString kStyle = QStringLiteral("Style");
const QString kVisible = QStringLiteral("Visible");
const QString kBottomGap = QStringLiteral("BottomGap");
const QString kLeftGap = QStringLiteral("LeftGap");
const QString kLength = QStringLiteral("Length");
const QString kStep = QStringLiteral("Step");
const QString kAutoStep = QStringLiteral("AutoStep");
const QString kWallsColor = QStringLiteral("WallsColor");
const QString kTextShadow = QStringLiteral("TextShadow");
const QString kBottom = QStringLiteral("Bottom");
const QString kGap = QStringLiteral("Gap");
const QString kTitle = QStringLiteral("Title");
const QString kSample1 = QStringLiteral("Sample1");
const QString kSample2 = QStringLiteral("Sample2");
const QString kColor2 = QStringLiteral("Color2");
const QString kUseGradient = QStringLiteral("UseGradient");
const QString kGradOrientation = QStringLiteral("GradOrientation");
const QString kGrowthVisible = QStringLiteral("GrowthVisible");
const QString kBarVisible = QStringLiteral("BarVisible");
const QString kTitleMode = QStringLiteral("TitleMode");
const QString kTableColor = QStringLiteral("TableColor");

// Numbers start at 0 and are not padded: the first section is Category0, the thirteenth
// Category12.
QString CategorySection(int index) { return sCategory + QString::number(index); }

// Enumerations and style sets keep the low 8 bits of what the file holds, unchecked.
template <typename E> E ReadEnum(const TIniFile& ini, const QString& section, const QString& key) {
    // A missing key gives the value 0, not the one the chart has now. A stored 258 becomes 2 and
    // -1 becomes 255, so a setter may get a value that no enumerator names.
    return static_cast<E>(static_cast<uint8_t>(ini.ReadInteger(section, key, 0)));
}

template <typename E>
void WriteEnum(TIniWriter& ini, const QString& section, const QString& key, E value) {
    // Goes through the same 8 bits as ReadEnum, so a written value of 0 to 255 comes back
    // unchanged.
    ini.WriteInteger(section, key, static_cast<uint8_t>(value));
}

// Also takes the two axes, which are pens themselves; their further keys are then added to the
// same section by WriteChart.
void WritePen(TIniWriter& ini, const QString& section, const TTarvoPen& pen) {
    ini.WriteInteger(section, kColor, pen.Color());
    ini.WriteFloat(section, kWidth, pen.Width());
    ini.WriteBool(section, kVisible, pen.Visible());
}

// The present value is the fallback of each key, so a missing one sets the pen to what it already
// was.
void ReadPen(const TIniFile& ini, const QString& section, TTarvoPen& pen) {
    pen.SetColor(ini.ReadInteger(section, kColor, pen.Color()));
    pen.SetWidth(ini.ReadFloat(section, kWidth, pen.Width()));
    pen.SetVisible(ini.ReadBool(section, kVisible, pen.Visible()));
}

// Does not know which part the font belongs to: the caller passes the font's own section, the same
// one it passes to ReadFont.
void WriteFont(TIniWriter& ini, const QString& section, const TTarvoFont& font) {
    ini.WriteString(section, kName, font.Name);
    ini.WriteInteger(section, kSize, font.Size);
    ini.WriteInteger(section, kColor, font.Color);
    ini.WriteInteger(section, kStyle, font.Style);
}

// Attribute by attribute, so the attributes a file does not hold stay as they are; an empty
// face name is no face name and leaves the one the font has.
void ReadFont(const TIniFile& ini, const QString& section, TTarvoFont& font) {
    const QString name = ini.ReadString(section, kName, font.Name);
    if (!name.isEmpty())
        font.Name = name;
    font.Size = ini.ReadInteger(section, kSize, font.Size);
    font.Color = ini.ReadInteger(section, kColor, font.Color);
    // Unlike the attributes above, a missing Style reads as 0 and replaces the style the font had.
    font.Style = static_cast<TFontStyles>(ini.ReadInteger(section, kStyle, 0));
}

// The font is not included; callers write it after the title into a section of its own.
void WriteTitle(TIniWriter& ini, const QString& section, const TTarvoTitle& title) {
    ini.WriteString(section, kCaption, title.Caption());
    WriteEnum(ini, section, kAlign, title.Align());
    ini.WriteFloat(section, kHeight, title.Height());
}

void ReadTitle(const TIniFile& ini, const QString& section, TTarvoTitle& title) {
    title.SetCaption(ini.ReadString(section, kCaption, title.Caption()));
    // Align is the one key here without the present value as its fallback: a file that lacks it
    // sets the alignment to 0.
    title.SetAlign(ReadEnum<TTxtAlign>(ini, section, kAlign));
    title.SetHeight(ini.ReadFloat(section, kHeight, title.Height()));
}

void WriteHeader(TIniWriter& ini, const QString& section, const TTarvoBarHeader& header) {
    ini.WriteBool(section, kVisible, header.Visible());
    ini.WriteFloat(section, kHeight, header.Height());
    ini.WriteString(section, kCaption, header.Caption());
    WriteEnum(ini, section, kAlign, header.Align());
}

// The counterpart of WriteHeader, for the headers above the bars only. Footers have the same type
// but go through ReadFooter, which handles fewer keys.
void ReadHeader(const TIniFile& ini, const QString& section, TTarvoBarHeader& header) {
    header.SetVisible(ini.ReadBool(section, kVisible, header.Visible()));
    header.SetHeight(ini.ReadFloat(section, kHeight, header.Height()));
    header.SetCaption(ini.ReadString(section, kCaption, header.Caption()));
    header.SetAlign(ReadEnum<TTxtAlign>(ini, section, kAlign));
}

// The left footer stores Caption before Align, the right one Align before Caption.
void WriteFooter(TIniWriter& ini, const QString& section, const TTarvoBarHeader& footer,
                 bool alignFirst) {
    // A footer's height is neither written here nor read by ReadFooter, so a load leaves it as it
    // is in the chart.
    ini.WriteBool(section, kVisible, footer.Visible());
    if (alignFirst)
        WriteEnum(ini, section, kAlign, footer.Align());
    ini.WriteString(section, kCaption, footer.Caption());
    if (!alignFirst)
        WriteEnum(ini, section, kAlign, footer.Align());
}

void ReadFooter(const TIniFile& ini, const QString& section, TTarvoBarHeader& footer,
                bool alignFirst) {
    // The values are asked for by section and key; alignFirst only repeats the order of
    // WriteFooter and changes the order in which the setters run.
    footer.SetVisible(ini.ReadBool(section, kVisible, footer.Visible()));
    if (alignFirst)
        footer.SetAlign(ReadEnum<TTxtAlign>(ini, section, kAlign));
    footer.SetCaption(ini.ReadString(section, kCaption, footer.Caption()));
    if (!alignFirst)
        footer.SetAlign(ReadEnum<TTxtAlign>(ini, section, kAlign));
}

// What differs between the two bars in the file, so that one WriteBar and one ReadBar serve both
// sides. The members refer to the section constants above instead of copying them.
struct TBarSections {
    const QString& Bar;
    const QString& Frame;
    const QString& Header;
    const QString& HeaderFont;
    const QString& Footer;
    const QString& FooterFont;
    bool FooterAlignFirst;
};

// Filled by position: two names swapped here would still compile, but would send a part of the bar
// to another part's section, and older files would be read wrongly.
const TBarSections LeftBarSections{
    sLeftBar,       sLeftBarFrame,      sLeftBarHeader, sLeftBarHeaderFont,
    sLeftBarFooter, sLeftBarFooterFont, false};
const TBarSections RightBarSections{sRightBar,
                                    sRightBarFrame,
                                    sRightBarHeader,
                                    sRightBarHeaderFont,
                                    sRightBarFooter,
                                    sRightBarFooterFont,
                                    true};

// Spreads one bar over six sections. Header and footer give up their fonts separately, since a
// font has its own section.
void WriteBar(TIniWriter& ini, const TBarSections& s, const TTarvoBar& bar) {
    ini.WriteFloat(s.Bar, kWidth, bar.Width());
    ini.WriteBool(s.Bar, kTextShadow, bar.Shadow());
    WritePen(ini, s.Frame, bar.Frame());
    WriteHeader(ini, s.Header, bar.Header());
    WriteFont(ini, s.HeaderFont, bar.Header().Font());
    WriteFooter(ini, s.Footer, bar.Footer(), s.FooterAlignFirst);
    WriteFont(ini, s.FooterFont, bar.Footer().Font());
}

// Must ask for the same sections as WriteBar, which is assured by passing the same TBarSections to
// both. The nested parts are changed in place through the references the bar returns.
void ReadBar(const TIniFile& ini, const TBarSections& s, TTarvoBar& bar) {
    bar.SetWidth(ini.ReadFloat(s.Bar, kWidth, bar.Width()));
    bar.SetShadow(ini.ReadBool(s.Bar, kTextShadow, bar.Shadow()));
    ReadPen(ini, s.Frame, bar.Frame());
    ReadHeader(ini, s.Header, bar.Header());
    ReadFont(ini, s.HeaderFont, bar.Header().Font());
    ReadFooter(ini, s.Footer, bar.Footer(), s.FooterAlignFirst);
    ReadFont(ini, s.FooterFont, bar.Footer().Font());
}

// The section name comes from the caller, so the category itself does not know its number; its
// place in the file is its index in the collection.
void WriteCategory(TIniWriter& ini, const QString& s, const TCategory& c) {
    ini.WriteString(s, kTitle, c.Title());
    ini.WriteFloat(s, kSample1, c.Sample1().Value());
    ini.WriteFloat(s, kSample2, c.Sample2().Value());
    ini.WriteInteger(s, kColor, c.Color());
    ini.WriteInteger(s, kColor2, c.Color2());
    ini.WriteBool(s, kUseGradient, c.UseGradient());
    WriteEnum(ini, s, kGradOrientation, c.GradOrientation());
    ini.WriteBool(s, kGrowthVisible, c.GrowthVisible());
    ini.WriteBool(s, kBarVisible, c.BarVisible());
    WriteEnum(ini, s, kTitleMode, c.TitleMode());
    ini.WriteInteger(s, kTableColor, c.TableColor());
}

// A category section falls back to fixed values, not to those of a new category.
void ReadCategory(const TIniFile& ini, const QString& s, TCategory& c) {
    // A section that is missing altogether therefore still gives a complete category: no title,
    // both values 0, a red to blue gradient, bar and growth shown, and a black table colour.
    c.SetTitle(ini.ReadString(s, kTitle, QString()));
    c.Sample1().SetValue(ini.ReadFloat(s, kSample1, 0.0));
    c.Sample2().SetValue(ini.ReadFloat(s, kSample2, 0.0));
    c.SetColor(ini.ReadInteger(s, kColor, clRed));
    c.SetColor2(ini.ReadInteger(s, kColor2, clBlue));
    c.SetUseGradient(ini.ReadBool(s, kUseGradient, true));
    // The two enumerations follow the same rule through ReadEnum, whose fixed value is 0.
    c.SetGradOrientation(ReadEnum<TGradOrientation>(ini, s, kGradOrientation));
    c.SetGrowthVisible(ini.ReadBool(s, kGrowthVisible, true));
    c.SetBarVisible(ini.ReadBool(s, kBarVisible, true));
    c.SetTitleMode(ReadEnum<TTitleMode>(ini, s, kTitleMode));
    c.SetTableColor(ini.ReadInteger(s, kTableColor, clBlack));
}

QString FormatError(const QString& path) {
    return QCoreApplication::translate("ChartFile", "Формат файла \"%1\" не TarvoChart").arg(path);
}

// Used for the file and for the bytes in memory, so both hold the same content. Each key written
// here needs its reading in LoadFromFile under the same section and name.
void WriteChart(TIniWriter& ini, const TTarvoChart& chart) {
    const TTarvoHorzAxis& horzAxis = chart.HorzAxis();
    const TTarvoVertAxis& vertAxis = chart.VertAxis();
    const TTarvoWalls& walls = chart.Walls();
    const TTarvoTable& table = chart.Table();
    const TCategoriesCollection& categories = chart.Categories();
    // LoadFromFile compares this before anything else and refuses a file where it differs.
    ini.WriteString(sHeader, kFileSign, ChartFileSign);
    ini.WriteFloat(sHeader, kWidth, chart.Width());
    ini.WriteFloat(sHeader, kHeight, chart.Height());
    ini.WriteInteger(sHeader, kColor, chart.Color());
    ini.WriteFloat(sHeader, kRightGap, chart.RightGap());
    ini.WriteFloat(sHeader, kBarTopGap, chart.BarTopGap());
    ini.WriteInteger(sHeader, kPointsPerMm, chart.PointsPerMm());
    // Must equal the number of sections the loop at the end writes: 3 here goes with Category0 to
    // Category2.
    ini.WriteInteger(sHeader, kCategoriesCount, categories.Count());

    WriteTitle(ini, sTitle, chart.Title());
    WriteFont(ini, sTitleFont, chart.Title().Font());

    // The axis is passed as the pen it is, and its gap joins the pen's Color, Width and Visible in
    // one section.
    WritePen(ini, sHorzAxis, horzAxis);
    ini.WriteFloat(sHorzAxis, kBottomGap, horzAxis.BottomGap());

    WritePen(ini, sVertAxis, vertAxis);
    ini.WriteFloat(sVertAxis, kLeftGap, vertAxis.LeftGap());
    // Length and Step belong to the tick marks of the axis, not to the axis line.
    ini.WriteFloat(sVertAxis, kLength, vertAxis.TickLength());
    ini.WriteFloat(sVertAxis, kStep, vertAxis.TickStep());
    // Written only when on, so that a chart with a fixed step keeps the file it always had.
    if (vertAxis.AutoStep())
        ini.WriteBool(sVertAxis, kAutoStep, true);
    // The axis titles store an alignment and a font but no caption or height, hence no WriteTitle
    // here.
    WriteEnum(ini, sVertAxisTitle, kAlign, vertAxis.Titles().Align());
    WriteFont(ini, sVertAxisTitleFont, vertAxis.Titles().Font());

    ini.WriteInteger(sWalls, kColor, walls.Color());
    ini.WriteInteger(sWalls, kWallsColor, walls.WallsColor());
    ini.WriteFloat(sWalls, kWidth, walls.Width());
    ini.WriteBool(sWalls, kVisible, walls.Visible());

    WriteBar(ini, LeftBarSections, chart.LeftBar());
    WriteBar(ini, RightBarSections, chart.RightBar());

    ini.WriteBool(sTable, kVisible, table.Visible());
    ini.WriteFloat(sTable, kBottom, table.Bottom());
    WritePen(ini, sTableCellFrame, table.CellFrame());
    WritePen(ini, sTableValueFrame, table.ValueFrame());
    WritePen(ini, sTableArrows, table.Arrows());
    // Cell and value sizes use the same key names in two sections. The value part has only a
    // width; height and gap are stored for the cells alone.
    ini.WriteFloat(sTableCell, kWidth, table.CellWidth());
    ini.WriteFloat(sTableCell, kHeight, table.CellHeight());
    ini.WriteFloat(sTableCell, kGap, table.CellGap());
    WriteTitle(ini, sTableCellLabel, table.CellLabel());
    WriteFont(ini, sTableCellLabelFont, table.CellLabel().Font());
    ini.WriteFloat(sTableValue, kWidth, table.ValueWidth());
    WriteTitle(ini, sTableValueLabel, table.ValueLabel());
    WriteFont(ini, sTableValueLabelFont, table.ValueLabel().Font());

    for (int i = 0; i < categories.Count(); ++i)
        WriteCategory(ini, CategorySection(i), categories[i]);
}

} // namespace

// Outside the unnamed namespace, so that other code can refuse a chart with the same words. The
// count is wider than the 32 bits a file's number is read with.
QString TooManyCategoriesMessage(const QString& path, qsizetype count) {
    return QCoreApplication::translate(
               "ChartFile",
               "Файл \"%1\" содержит слишком много категорий: %2, допустимо не более %3")
        .arg(path)
        .arg(count)
        .arg(MaxChartCategories);
}

void SaveToFile(const TTarvoChart& chart, const QString& path) {
    // Written anew: nothing of an earlier file at the path survives the save.
    TIniWriter ini(path);
    // The whole content is handed to the writer first; UpdateFile comes once, after the last
    // category.
    WriteChart(ini, chart);
    ini.UpdateFile();
}

QByteArray ChartFileBytes(const TTarvoChart& chart) {
    // Needs no path, as UpdateFile is never called on it. The braces matter: with round brackets
    // the line would declare a function named ini instead of a writer.
    TIniWriter ini{QString()};
    WriteChart(ini, chart);
    return ini.Bytes();
}

// Throws ETarvoError when the file is refused. Otherwise the chart is loaded, and the result is
// empty or a warning to show to the user, so a text returned does not mean that the load failed.
QString LoadFromFile(TTarvoChart& chart, const QString& path) {
    const TIniFile ini(path);
    if (ini.ReadString(sHeader, kFileSign, QString()) != ChartFileSign)
        throw ETarvoError(FormatError(path));
    // Checked before anything changes: a refused file leaves the document as it was.
    const int32_t count = ini.ReadInteger(sHeader, kCategoriesCount, 0);
    // Exactly MaxChartCategories is still accepted.
    if (count > MaxChartCategories)
        throw ETarvoError(TooManyCategoriesMessage(path, count));

    TTarvoHorzAxis& horzAxis = chart.HorzAxis();
    TTarvoVertAxis& vertAxis = chart.VertAxis();
    TTarvoWalls& walls = chart.Walls();
    TTarvoTable& table = chart.Table();
    TCategoriesCollection& categories = chart.Categories();
    // From here on the chart changes. Since missing keys mostly keep the present values, the
    // result for an incomplete file depends on the chart passed in: a new one supplies its
    // defaults, a used one its last settings.
    chart.SetWidth(ini.ReadFloat(sHeader, kWidth, chart.Width()));
    chart.SetHeight(ini.ReadFloat(sHeader, kHeight, chart.Height()));
    chart.SetColor(ini.ReadInteger(sHeader, kColor, chart.Color()));
    chart.SetRightGap(ini.ReadFloat(sHeader, kRightGap, chart.RightGap()));
    chart.SetBarTopGap(ini.ReadFloat(sHeader, kBarTopGap, chart.BarTopGap()));
    // Only the low 8 bits are kept: a stored 300 becomes 300 - 256 = 44.
    chart.SetPointsPerMm(
        static_cast<uint8_t>(ini.ReadInteger(sHeader, kPointsPerMm, chart.PointsPerMm())));

    ReadTitle(ini, sTitle, chart.Title());
    ReadFont(ini, sTitleFont, chart.Title().Font());

    ReadPen(ini, sHorzAxis, horzAxis);
    horzAxis.SetBottomGap(ini.ReadFloat(sHorzAxis, kBottomGap, horzAxis.BottomGap()));

    ReadPen(ini, sVertAxis, vertAxis);
    vertAxis.SetLeftGap(ini.ReadFloat(sVertAxis, kLeftGap, vertAxis.LeftGap()));
    vertAxis.SetTickLength(ini.ReadFloat(sVertAxis, kLength, vertAxis.TickLength()));
    vertAxis.SetTickStep(ini.ReadFloat(sVertAxis, kStep, vertAxis.TickStep()));
    // Falls back to false, not to the present value, because WriteChart leaves the key out when
    // the step is fixed. Otherwise loading such a file into a chart with an automatic step would
    // leave it automatic.
    vertAxis.SetAutoStep(ini.ReadBool(sVertAxis, kAutoStep, false));
    vertAxis.Titles().SetAlign(ReadEnum<TTxtAlign>(ini, sVertAxisTitle, kAlign));
    ReadFont(ini, sVertAxisTitleFont, vertAxis.Titles().Font());

    walls.SetColor(ini.ReadInteger(sWalls, kColor, walls.Color()));
    walls.SetWallsColor(ini.ReadInteger(sWalls, kWallsColor, walls.WallsColor()));
    walls.SetWidth(ini.ReadFloat(sWalls, kWidth, walls.Width()));
    walls.SetVisible(ini.ReadBool(sWalls, kVisible, walls.Visible()));

    // Each side takes the same table of sections as in WriteChart, which also carries the footer's
    // order.
    ReadBar(ini, LeftBarSections, chart.LeftBar());
    ReadBar(ini, RightBarSections, chart.RightBar());

    table.SetVisible(ini.ReadBool(sTable, kVisible, table.Visible()));
    table.SetBottom(ini.ReadFloat(sTable, kBottom, table.Bottom()));
    ReadPen(ini, sTableCellFrame, table.CellFrame());
    ReadPen(ini, sTableValueFrame, table.ValueFrame());
    ReadPen(ini, sTableArrows, table.Arrows());
    table.SetCellWidth(ini.ReadFloat(sTableCell, kWidth, table.CellWidth()));
    table.SetCellHeight(ini.ReadFloat(sTableCell, kHeight, table.CellHeight()));
    table.SetCellGap(ini.ReadFloat(sTableCell, kGap, table.CellGap()));
    ReadTitle(ini, sTableCellLabel, table.CellLabel());
    ReadFont(ini, sTableCellLabelFont, table.CellLabel().Font());
    // The width of the value part, from TableValue; the Width read above came from TableCell.
    table.SetValueWidth(ini.ReadFloat(sTableValue, kWidth, table.ValueWidth()));
    ReadTitle(ini, sTableValueLabel, table.ValueLabel());
    ReadFont(ini, sTableValueLabelFont, table.ValueLabel().Font());

    // The old categories go only now, after the checks that can refuse the file, and before the
    // loop, since Add would otherwise put the new ones behind them.
    categories.Clear();
    // Adds exactly as many categories as the header tells, whether or not each has a section: a
    // count of 3 with only Category0 and Category1 present gives a third one made of the fallbacks
    // in ReadCategory.
    for (int32_t i = 0; i < count; ++i)
        ReadCategory(ini, CategorySection(i), categories.Add());
    // Asked at the end, because bad bytes do not stop a load: the chart is complete by now and the
    // caller only gets the warning below.
    if (!ini.InvalidUtf8())
        return QString();
    return QCoreApplication::translate(
               "ChartFile", "В файле \"%1\" есть недопустимые для UTF-8 байты: они заменены "
                            "знаком \"�\"")
        .arg(path);
}
