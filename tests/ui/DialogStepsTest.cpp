// Every property dialog against its element: what each control loads, what OK writes back and
// in which order, and that every way of cancelling writes nothing.
#include "DialogTestSupport.h"

#include "model/FormatSettings.h"
#include "model/NumberText.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "ui/dialogs/ColorSwatch.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/FontButton.h"

#include <QComboBox>
#include <QToolButton>
#include <variant>

namespace {

// A wrapper gives a colour its own alternative in TValue. The visitors then choose the swatch
// handling by type, and a colour can't be taken for another kind of value.
struct TColour {
    TColor Value;
    bool operator==(const TColour&) const = default;
};
// Kept apart from the plain numbers because its control is worked differently: Change clicks a
// button instead of typing, and ExpectLoaded reads a whole number from a field of another name
// than the step's.
struct TResolution {
    int Value;
    bool operator==(const TResolution&) const = default;
};
using TValue = std::variant<double, QString, bool, TColour, TTxtAlign, TTarvoFont, TResolution,
                            TLanguageChoice>;

// The tests compare values through this text as well as print them, so two values count as equal
// when their descriptions match. The word in front keeps most kinds apart, and a font lists six of
// its fields so that a difference in one of them shows up.
std::string Describe(const TValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The separator is passed explicitly here, while the field texts in ExpectLoaded and
            // Change use the one-argument form of FloatToText.
            if constexpr (std::is_same_v<T, double>)
                return "number " + FloatToText(v, QLatin1Char('.')).toStdString();
            else if constexpr (std::is_same_v<T, QString>)
                return "text '" + v.toStdString() + "'";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "on" : "off";
            else if constexpr (std::is_same_v<T, TColour>)
                return "colour " + std::to_string(v.Value);
            else if constexpr (std::is_same_v<T, TTxtAlign>)
                return "align " + std::to_string(int(v));
            else if constexpr (std::is_same_v<T, TTarvoFont>)
                return "font " + v.Name.toStdString() + " " + std::to_string(v.Size) + " " +
                       std::to_string(v.Color) + " " + std::to_string(v.Style) + " " +
                       std::to_string(v.Charset) + " " + std::to_string(v.Pitch);
            else if constexpr (std::is_same_v<T, TResolution>)
                return "resolution " + std::to_string(v.Value);
            else
                return "language " + LanguageSettingValue(v).toStdString();
        },
        value);
}

// One control of a dialog, in the order the dialog writes it back: the control, the property it
// edits, and a value different from the fixture's that the test gives it.
struct TStep {
    // The object name of the control, with two exceptions. For an alignment it is a prefix that
    // PadButton completes, and for a resolution it only labels the trace, since the code then
    // looks up edPntsPerMm and btnUp by fixed names.
    QString Control;
    // Reads the property from the chart it is handed, not from the dialog. The same step therefore
    // serves the fixture's chart and the fresh charts of BadNumberStopsAtItsStep.
    std::function<TValue(TTarvoChart&)> Read;
    // The alternative held here decides how Change works the control, so it has to be the same one
    // that Read returns. A double also marks the step as one that can be given a bad number.
    TValue New;
};

struct TDialogCase {
    const char* Name;
    // Runs the whole modal edit and returns true when it was confirmed. The chart is a parameter
    // because the cases are built without one.
    std::function<bool(TTarvoChart&)> Edit;
    // The order is part of the expectation: BadNumberStopsAtItsStep takes the steps before the bad
    // one as written and the rest as untouched. A step moved out of write order makes that test
    // fail.
    std::vector<TStep> Steps;
};

// GoogleTest finds this by argument-dependent lookup and uses it for the parameter in its
// messages. The struct holds functions, which have no useful printed form, so the name stands for
// the case.
void PrintTo(const TDialogCase& dialog, std::ostream* os) { *os << dialog.Name; }

// Charset and Pitch are the same in every font made here, so fixture and new fonts differ by name,
// size, colour or style. The two fixed fields still go into Describe, and so must survive the trip
// through a dialog.
TTarvoFont MakeFont(const QString& name, int size, TColor color, TFontStyles style) {
    TTarvoFont font;
    font.Name = name;
    font.Size = size;
    font.Color = color;
    font.Style = style;
    font.Charset = 204;
    font.Pitch = 2;
    return font;
}

// The interface language the options dialog edits beside the chart.
TLanguageChoice OptionsLanguage = TLanguageChoice::lcSystem;

// A chart whose every edited property differs from its default and from the steps' new values.
void FillChart(TTarvoChart& c) {
    // This variable lives outside the chart and keeps what an earlier confirmed options dialog
    // wrote, for example lcEnglish. Setting it with the chart gives each test the same start and
    // keeps it different from the new value of the cbLanguage step.
    OptionsLanguage = TLanguageChoice::lcRussian;
    // Tied to the resolution step: Change makes a single click on btnUp and the step expects 28
    // afterwards. Another starting value here needs another expected value there.
    c.SetPointsPerMm(24);
    c.SetWidth(280.5);
    c.SetHeight(190.25);
    c.SetRightGap(6.5);
    c.SetBarTopGap(1.5);
    c.SetColor(0x102030);
    c.SetNumFormat(QStringLiteral("0.00"));
    c.SetGrowthFormat(QStringLiteral("0%"));
    c.Title().SetCaption(QStringLiteral("Выручка"));
    c.Title().SetFont(MakeFont(QStringLiteral("Liberation Serif"), 14, 0x0000AA, fsBold));
    c.Title().SetAlign(TTxtAlign::alTopRight);
    c.Title().SetHeight(12.5);
    // Both bars get the same values, so BarSteps can use one set of new values for either bar and
    // each still differs from what the fixture holds.
    for (TTarvoBar* bar : std::initializer_list<TTarvoBar*>{&c.LeftBar(), &c.RightBar()}) {
        bar->SetVisible(true);
        bar->SetWidth(60.5);
        bar->Frame().SetVisible(true);
        bar->Frame().SetWidth(0.25);
        bar->Frame().SetColor(0x111111);
        bar->SetShadow(false);
        bar->Header().SetCaption(QStringLiteral("Итого"));
        bar->Header().SetFont(MakeFont(QStringLiteral("Header Face"), 9, 0x222222, fsItalic));
        bar->Header().SetHeight(6.5);
        bar->Header().SetVisible(true);
        bar->Header().SetAlign(TTxtAlign::alBotLeft);
        bar->Footer().SetCaption(QStringLiteral("2023"));
        bar->Footer().SetFont(MakeFont(QStringLiteral("Footer Face"), 11, 0x333333, 0));
        bar->Footer().SetHeight(8.5);
        // The footer starts hidden and the header shown, so their check boxes are tested in
        // opposite directions: the header's step switches off, the footer's switches on.
        bar->Footer().SetVisible(false);
        bar->Footer().SetAlign(TTxtAlign::alTopCenter);
    }
    TTarvoTable& t = c.Table();
    t.SetVisible(true);
    t.SetCellWidth(41.5);
    t.SetValueWidth(16.5);
    t.SetCellHeight(5.5);
    t.SetBottom(39.5);
    t.SetCellGap(3.5);
    // The cell frame starts off while the value frame and the arrows start on. The flags that
    // TableSteps passes to PenSteps are the opposites of these three and have to stay so, or
    // Change would find nothing to click.
    t.CellFrame().SetVisible(false);
    t.CellFrame().SetWidth(0.75);
    t.CellFrame().SetColor(0x010101);
    t.ValueFrame().SetVisible(true);
    t.ValueFrame().SetWidth(1.75);
    t.ValueFrame().SetColor(0x020202);
    t.Arrows().SetVisible(true);
    t.Arrows().SetWidth(0.35);
    t.Arrows().SetColor(0x030303);
    t.CellLabel().SetFont(MakeFont(QStringLiteral("Cell Face"), 8, 0x0000FF, fsUnderline));
    t.CellLabel().SetAlign(TTxtAlign::alMiddleLeft);
    t.ValueLabel().SetFont(MakeFont(QStringLiteral("Value Face"), 7, 0x00FF00, fsStrikeOut));
    t.ValueLabel().SetAlign(TTxtAlign::alMiddleRight);
    TTarvoHorzAxis& h = c.HorzAxis();
    h.SetBottomGap(9.5);
    h.SetTickLength(2.25);
    h.SetVisible(true);
    h.SetWidth(0.45);
    h.SetColor(0x040404);
    TTarvoVertAxis& v = c.VertAxis();
    v.SetLeftGap(14.5);
    v.SetTickStep(2500);
    v.SetTickLength(1.25);
    v.SetVisible(false);
    v.SetWidth(0.55);
    v.SetColor(0x050505);
    v.Titles().SetFont(MakeFont(QStringLiteral("Tick Face"), 6, 0x060606, fsBold | fsItalic));
    v.Titles().SetAlign(TTxtAlign::alBotRight);
    TTarvoWalls& w = c.Walls();
    w.SetVisible(true);
    w.SetWidth(0.65);
    w.SetColor(0x070707);
    w.SetWallsColor(0x080808);
}

// Takes a function that finds the bar rather than the bar itself, because the steps are made
// before the chart they will run on. The lambdas copy that function pointer, so they remain valid
// after this call returns.
std::vector<TStep> BarSteps(TTarvoBar& (*bar)(TTarvoChart&)) {
    // The steps go through the bar's own properties and frame, then the header, then the footer.
    // With a bad edHeaderHeight, for instance, the header's caption and font are expected to be
    // new, while its visibility, its alignment and the whole footer stay old.
    return {
        {"chbVisible", [=](TTarvoChart& c) { return TValue(bar(c).Visible()); }, false},
        {"edWidth", [=](TTarvoChart& c) { return TValue(bar(c).Width()); }, 70.25},
        {"chbFrameVisible", [=](TTarvoChart& c) { return TValue(bar(c).Frame().Visible()); },
         false},
        {"edFrameWidth", [=](TTarvoChart& c) { return TValue(bar(c).Frame().Width()); }, 0.125},
        {"shFrameColor", [=](TTarvoChart& c) { return TValue(TColour{bar(c).Frame().Color()}); },
         TColour{0x00AA00}},
        {"chbShadow", [=](TTarvoChart& c) { return TValue(bar(c).Shadow()); }, true},
        {"edHeaderCaption", [=](TTarvoChart& c) { return TValue(bar(c).Header().Caption()); },
         QStringLiteral("Сумма")},
        {"btnHeaderFont", [=](TTarvoChart& c) { return TValue(bar(c).Header().Font()); },
         MakeFont(QStringLiteral("New Header"), 12, 0x0A0A0A, fsBold)},
        {"edHeaderHeight", [=](TTarvoChart& c) { return TValue(bar(c).Header().Height()); }, 9.75},
        {"chbHeaderVisible", [=](TTarvoChart& c) { return TValue(bar(c).Header().Visible()); },
         false},
        {"btnHeader", [=](TTarvoChart& c) { return TValue(bar(c).Header().Align()); },
         TTxtAlign::alTopLeft},
        {"edFooterCaption", [=](TTarvoChart& c) { return TValue(bar(c).Footer().Caption()); },
         QStringLiteral("2024")},
        {"btnFooterFont", [=](TTarvoChart& c) { return TValue(bar(c).Footer().Font()); },
         MakeFont(QStringLiteral("New Footer"), 13, 0x0B0B0B, fsItalic)},
        {"edFooterHeight", [=](TTarvoChart& c) { return TValue(bar(c).Footer().Height()); }, 4.75},
        {"chbFooterVisible", [=](TTarvoChart& c) { return TValue(bar(c).Footer().Visible()); },
         true},
        {"btnFooter", [=](TTarvoChart& c) { return TValue(bar(c).Footer().Align()); },
         TTxtAlign::alBotRight},
    };
}

// Named functions that supply BarSteps with the plain function pointer it asks for, one for each
// bar.
TTarvoBar& LeftBarOf(TTarvoChart& c) { return c.LeftBar(); }
TTarvoBar& RightBarOf(TTarvoChart& c) { return c.RightBar(); }

// Builds the three control names around the part: "CellFrame" gives chbCellFrameVisible,
// edCellFrameWidth and shCellFrameColor. The visible, width and colour arguments are the new
// values, so each has to differ from what FillChart sets for the same pen.
std::vector<TStep> PenSteps(const QString& part, TTarvoPen& (*pen)(TTarvoChart&), bool visible,
                            double width, TColor color) {
    return {
        {"chb" + part + "Visible", [=](TTarvoChart& c) { return TValue(pen(c).Visible()); },
         visible},
        {"ed" + part + "Width", [=](TTarvoChart& c) { return TValue(pen(c).Width()); }, width},
        {"sh" + part + "Color", [=](TTarvoChart& c) { return TValue(TColour{pen(c).Color()}); },
         TColour{color}},
    };
}

// Starts with the table's own fields and appends the three pens and the labels, keeping the order
// in which OK writes them.
std::vector<TStep> TableSteps() {
    std::vector<TStep> steps = {
        {"chbVisible", [](TTarvoChart& c) { return TValue(c.Table().Visible()); }, false},
        {"edCellWidth", [](TTarvoChart& c) { return TValue(c.Table().CellWidth()); }, 30.5},
        {"edValueWidth", [](TTarvoChart& c) { return TValue(c.Table().ValueWidth()); }, 12.5},
        {"edCellHeight", [](TTarvoChart& c) { return TValue(c.Table().CellHeight()); }, 7.5},
        {"edBottom", [](TTarvoChart& c) { return TValue(c.Table().Bottom()); }, 35.5},
        {"edCellGap", [](TTarvoChart& c) { return TValue(c.Table().CellGap()); }, 2.5},
    };
    // Adds a group at the end, so the order of the calls below is the order of the steps.
    const auto append = [&](std::vector<TStep> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    // The return type has to be spelled out as a reference. A lambda without it would return the
    // pen by value and would not convert to the function pointer that PenSteps takes.
    append(PenSteps(
        "CellFrame", [](TTarvoChart& c) -> TTarvoPen& { return c.Table().CellFrame(); }, true, 0.5,
        0x0C0C0C));
    append(PenSteps(
        "ValueFrame", [](TTarvoChart& c) -> TTarvoPen& { return c.Table().ValueFrame(); }, false,
        1.5, 0x0D0D0D));
    append(PenSteps(
        "Arrows", [](TTarvoChart& c) -> TTarvoPen& { return c.Table().Arrows(); }, false, 0.45,
        0x0E0E0E));
    // These four steps come after the last number field, edArrowsWidth, so with any bad number in
    // the table dialog they are expected to keep their old values. "btnCell" and "btnValue" are
    // prefixes, completed to names such as btnCellMiddleCenter.
    append({
        {"btnCellFont", [](TTarvoChart& c) { return TValue(c.Table().CellLabel().Font()); },
         MakeFont(QStringLiteral("New Cell"), 9, 0x0F0F0F, fsBold)},
        {"btnCell", [](TTarvoChart& c) { return TValue(c.Table().CellLabel().Align()); },
         TTxtAlign::alMiddleCenter},
        {"btnValueFont", [](TTarvoChart& c) { return TValue(c.Table().ValueLabel().Font()); },
         MakeFont(QStringLiteral("New Value"), 10, 0x101010, fsItalic)},
        {"btnValue", [](TTarvoChart& c) { return TValue(c.Table().ValueLabel().Align()); },
         TTxtAlign::alTopLeft},
    });
    return steps;
}

// Called to generate the test parameters, when no fixture exists yet. That is why the lambdas
// written here take the chart as an argument and capture nothing; the options case reaches its
// language through the namespace variable.
std::vector<TDialogCase> DialogCases() {
    // Measures are written with a decimal part even when whole, as in 210.0 or 1000.0, so that
    // they become the double alternative of TValue and are typed as numbers.
    return {
        {"Title",
         [](TTarvoChart& c) { return EditTitle(c.Title(), nullptr); },
         {
             {"edTitle", [](TTarvoChart& c) { return TValue(c.Title().Caption()); },
              QStringLiteral("Прибыль")},
             {"btnTitleFont", [](TTarvoChart& c) { return TValue(c.Title().Font()); },
              MakeFont(QStringLiteral("New Title"), 16, 0x123456, fsItalic)},
             {"btn", [](TTarvoChart& c) { return TValue(c.Title().Align()); },
              TTxtAlign::alBotCenter},
             {"edHeight", [](TTarvoChart& c) { return TValue(c.Title().Height()); }, 15.25},
         }},
        {"LeftBar", [](TTarvoChart& c) { return EditBar(c.LeftBar(), nullptr); },
         BarSteps(LeftBarOf)},
        {"RightBar", [](TTarvoChart& c) { return EditBar(c.RightBar(), nullptr); },
         BarSteps(RightBarOf)},
        {"Table", [](TTarvoChart& c) { return EditTable(c.Table(), nullptr); }, TableSteps()},
        {"HorzAxis",
         [](TTarvoChart& c) { return EditHorzAxis(c.HorzAxis(), nullptr); },
         {
             {"edGap", [](TTarvoChart& c) { return TValue(c.HorzAxis().BottomGap()); }, 11.5},
             {"edTickLength", [](TTarvoChart& c) { return TValue(c.HorzAxis().TickLength()); },
              3.5},
             {"chbVisible", [](TTarvoChart& c) { return TValue(c.HorzAxis().Visible()); }, false},
             {"edLineWidth", [](TTarvoChart& c) { return TValue(c.HorzAxis().Width()); }, 0.85},
             {"shLineColor", [](TTarvoChart& c) { return TValue(TColour{c.HorzAxis().Color()}); },
              TColour{0x111213}},
         }},
        {"VertAxis",
         [](TTarvoChart& c) { return EditVertAxis(c.VertAxis(), nullptr); },
         {
             {"edGap", [](TTarvoChart& c) { return TValue(c.VertAxis().LeftGap()); }, 16.5},
             {"edTickStep", [](TTarvoChart& c) { return TValue(c.VertAxis().TickStep()); }, 1000.0},
             {"chbAutoStep", [](TTarvoChart& c) { return TValue(c.VertAxis().AutoStep()); }, true},
             {"edTickLength", [](TTarvoChart& c) { return TValue(c.VertAxis().TickLength()); },
              2.75},
             {"chbVisible", [](TTarvoChart& c) { return TValue(c.VertAxis().Visible()); }, true},
             {"edLineWidth", [](TTarvoChart& c) { return TValue(c.VertAxis().Width()); }, 0.95},
             {"shLineColor", [](TTarvoChart& c) { return TValue(TColour{c.VertAxis().Color()}); },
              TColour{0x141516}},
             {"btnTitleFont", [](TTarvoChart& c) { return TValue(c.VertAxis().Titles().Font()); },
              MakeFont(QStringLiteral("New Tick"), 7, 0x171819, fsUnderline)},
             {"btnTitle", [](TTarvoChart& c) { return TValue(c.VertAxis().Titles().Align()); },
              TTxtAlign::alMiddleLeft},
         }},
        {"Walls",
         [](TTarvoChart& c) { return EditWalls(c.Walls(), nullptr); },
         {
             {"chbVisible", [](TTarvoChart& c) { return TValue(c.Walls().Visible()); }, false},
             {"edLineWidth", [](TTarvoChart& c) { return TValue(c.Walls().Width()); }, 1.25},
             {"shLineColor", [](TTarvoChart& c) { return TValue(TColour{c.Walls().Color()}); },
              TColour{0x1A1B1C}},
             {"shWallsColor",
              [](TTarvoChart& c) { return TValue(TColour{c.Walls().WallsColor()}); },
              TColour{0x1D1E1F}},
         }},
        {"Chart",
         [](TTarvoChart& c) { return EditChart(c, nullptr); },
         {
             {"udPntsPerMm", [](TTarvoChart& c) { return TValue(TResolution{c.PointsPerMm()}); },
              TResolution{28}},
             {"edWidth", [](TTarvoChart& c) { return TValue(c.Width()); }, 210.0},
             {"edHeight", [](TTarvoChart& c) { return TValue(c.Height()); }, 297.0},
             {"edRightGap", [](TTarvoChart& c) { return TValue(c.RightGap()); }, 4.5},
             {"shColor", [](TTarvoChart& c) { return TValue(TColour{c.Color()}); },
              TColour{0x202122}},
             {"edBarTopGap", [](TTarvoChart& c) { return TValue(c.BarTopGap()); }, 2.5},
         }},
        {"Options",
         [](TTarvoChart& c) { return EditOptions(c, OptionsLanguage, nullptr); },
         {
             {"edNumFormat", [](TTarvoChart& c) { return TValue(c.NumFormat()); },
              QStringLiteral("#,##0.00")},
             {"edGrowthFormat", [](TTarvoChart& c) { return TValue(c.GrowthFormat()); }, QString()},
             {"cbLanguage", [](TTarvoChart&) { return TValue(OptionsLanguage); },
              TLanguageChoice::lcEnglish},
         }},
    };
}

// Every way out of an edit routine destroys its dialog.
void ExpectNoDialogLeft() {
    // Qt lists hidden top-level widgets here too, so a dialog that was closed but not destroyed is
    // still found.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(widget), nullptr) << "a dialog outlived its edit";
}

// One line of text for each step, read from the chart, so a single comparison covers the whole
// dialog and a failure names the control. A property without a step is not covered.
std::string Snapshot(const TDialogCase& dialog, TTarvoChart& chart) {
    std::string text;
    for (const TStep& step : dialog.Steps)
        text += step.Control.toStdString() + ": " + Describe(step.Read(chart)) + "\n";
    return text;
}

// Uses the number of the alignment as an index: the prefix "btnTitle" with value 3 gives
// btnTitleMiddleLeft. The value must lie between 0 and 8, as nothing here checks the range.
QToolButton* PadButton(QDialog& dialog, const QString& prefix, TTxtAlign align) {
    // Row by row from the top left. The order has to follow the numeric values of TTxtAlign, or
    // the tests would look at and press the wrong buttons.
    static const char* const endings[] = {"TopLeft",    "TopCenter",    "TopRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "BotLeft",    "BotCenter",    "BotRight"};
    return Child<QToolButton>(dialog, prefix + QLatin1String(endings[int(align)]));
}

// Checks that the control shows `value`, the property as it was when the dialog opened.
void ExpectLoaded(QDialog& dialog, const TStep& step, const TValue& value) {
    SCOPED_TRACE(step.Control.toStdString());
    // The visitor chooses the check by the type of the value that was read, not by the step's new
    // value. Each branch tests the pointer it looked up before using it, so a control that is not
    // found does not crash the run and the later steps are still checked.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                if (auto* field = Child<QLineEdit>(dialog, step.Control)) {
                    EXPECT_EQ(field->text(), FloatToText(v));
                }
            } else if constexpr (std::is_same_v<T, QString>) {
                if (auto* field = Child<QLineEdit>(dialog, step.Control)) {
                    EXPECT_EQ(field->text(), v);
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                if (auto* box = Child<QCheckBox>(dialog, step.Control)) {
                    EXPECT_EQ(box->isChecked(), v);
                }
            } else if constexpr (std::is_same_v<T, TColour>) {
                if (auto* swatch = Child<TColorSwatch>(dialog, step.Control)) {
                    EXPECT_EQ(swatch->Color(), v.Value);
                }
            } else if constexpr (std::is_same_v<T, TTxtAlign>) {
                // Looks at all nine buttons, not just the expected one, so a pad with two buttons
                // down fails as surely as one with none.
                for (int tag = 0; tag < 9; ++tag) {
                    if (auto* button = PadButton(dialog, step.Control, TTxtAlign(tag))) {
                        EXPECT_EQ(button->isChecked(), tag == int(v)) << "tag " << tag;
                    }
                }
            } else if constexpr (std::is_same_v<T, TTarvoFont>) {
                if (auto* button = Child<TFontButton>(dialog, step.Control)) {
                    // Comparing the descriptions covers the name, size, colour, style, charset and
                    // pitch together and prints both fonts legibly when they differ.
                    EXPECT_EQ(Describe(button->WorkingFont()), Describe(v));
                }
            } else if constexpr (std::is_same_v<T, TResolution>) {
                // The step is named after udPntsPerMm, but the number is shown in this field, so
                // the name is given here.
                if (auto* field = Child<QLineEdit>(dialog, QStringLiteral("edPntsPerMm"))) {
                    EXPECT_EQ(field->text(), QString::number(v.Value));
                }
            } else {
                // Compares the data stored with the current item, which makes the check
                // independent of the item's wording and its place in the list.
                if (auto* box = Child<QComboBox>(dialog, step.Control)) {
                    EXPECT_EQ(box->currentData().toInt(), int(v));
                }
            }
        },
        value);
}

// Gives the control the step's new value the way the user would.
void Change(QDialog& dialog, TFakeStdDialogs& fake, const TStep& step) {
    SCOPED_TRACE(step.Control.toStdString());
    // Here the new value chooses the branch. The controls are worked through typing, clicks and
    // keys, so the dialog's own handlers run as they would for a user.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                TypeInto(dialog, step.Control, FloatToText(v));
            } else if constexpr (std::is_same_v<T, QString>) {
                TypeInto(dialog, step.Control, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (auto* box = Child<QCheckBox>(dialog, step.Control)) {
                    // Brings up the page that holds the control first, since it may lie on one
                    // that is not showing.
                    ShowPageOf(dialog, box);
                    // A click toggles the box, so it is made only when the state is wrong. An
                    // unconditional click would switch off a box that is already on.
                    if (box->isChecked() != v)
                        box->click();
                }
            } else if constexpr (std::is_same_v<T, TColour>) {
                if (auto* swatch = Child<TColorSwatch>(dialog, step.Control)) {
                    ShowPageOf(dialog, swatch);
                    // The answer has to be queued before the click: mouseClick delivers its events
                    // at once, so a colour dialog opened by it asks for its answer before the call
                    // returns.
                    fake.ColorAnswers.push_back(v.Value);
                    QTest::mouseClick(swatch, Qt::RightButton, Qt::ControlModifier);
                }
            } else if constexpr (std::is_same_v<T, TTxtAlign>) {
                if (auto* button = PadButton(dialog, step.Control, v)) {
                    ShowPageOf(dialog, button);
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            } else if constexpr (std::is_same_v<T, TTarvoFont>) {
                if (auto* button = Child<TFontButton>(dialog, step.Control)) {
                    ShowPageOf(dialog, button);
                    // Queued ahead of the click for the same reason as the colour.
                    fake.FontAnswers.push_back(v);
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            } else if constexpr (std::is_same_v<T, TResolution>) {
                // The value itself is not used: one click has to bring the fixture's 24 to the
                // step's 28. A new resolution that is more than one click away would never be
                // reached.
                if (auto* up = Child<QWidget>(dialog, QStringLiteral("btnUp")))
                    QTest::mouseClick(up, Qt::LeftButton);
            } else {
                if (auto* box = Child<QComboBox>(dialog, step.Control)) {
                    // The keys are sent to the box itself and move it one item at a time.
                    box->setFocus();
                    // Moves down only, so the wanted item must lie below the current one. The test
                    // against the last index ends the loop when the value is not in the list; the
                    // comparison after OK then fails instead of the test hanging.
                    while (box->currentData().toInt() != int(v) &&
                           box->currentIndex() < box->count() - 1)
                        QTest::keyClick(box, Qt::Key_Down);
                }
            }
        },
        step.New);
}

// GoogleTest makes a new fixture for each test and parameter, so a chart changed by one test is
// not seen by the next.
class DialogSteps : public ::testing::TestWithParam<TDialogCase> {
protected:
    // The members are initialised before this body runs, so the number format is already in force
    // when the chart is filled.
    DialogSteps() { FillChart(FChart); }

    // Fixes the number separators for the whole test, so that the texts typed into the fields and
    // the texts expected from them are formed alike. Being declared first, it is also the last of
    // the three members to be destroyed.
    TScopedFormatSettings FLocale{{QLatin1Char(','), QLatin1Char(' ')}};
    // Holds the answers that Change queues for the colour and font dialogs.
    TFakeStdDialogs FFake;
    TTarvoChart FChart;
};

TEST_P(DialogSteps, EveryControlShowsTheElement) {
    const TDialogCase& dialog = GetParam();
    // Read before the dialog opens, so the controls are compared with the element as it was and
    // not with anything the dialog might have changed while loading.
    std::vector<TValue> before;
    for (const TStep& step : dialog.Steps)
        before.push_back(step.Read(FChart));
    const bool confirmed = RunModal<bool>(
        [&] { return dialog.Edit(FChart); },
        [&](QDialog& d) {
            for (size_t i = 0; i < dialog.Steps.size(); ++i)
                ExpectLoaded(d, dialog.Steps[i], before[i]);
            // The edit is modal and returns only after its dialog closes, so the checks have to
            // end by dismissing it.
            QTest::mouseClick(Child<QWidget>(d, QStringLiteral("btnCancel")), Qt::LeftButton);
        });
    EXPECT_FALSE(confirmed);
}

TEST_P(DialogSteps, OkWritesEveryControl) {
    const TDialogCase& dialog = GetParam();
    // The first function runs the edit and the second works its dialog while it is open; the
    // result is what the edit returned.
    const bool confirmed = RunModal<bool>([&] { return dialog.Edit(FChart); },
                                          [&](QDialog& d) {
                                              // All controls are changed before the one OK, so a
                                              // value entered on one page has to survive the
                                              // switch to another.
                                              for (const TStep& step : dialog.Steps)
                                                  Change(d, FFake, step);
                                              ClickOk(d);
                                          });
    EXPECT_TRUE(confirmed);
    ExpectNoDialogLeft();
    // Reads back from the chart once the dialog has gone. Every step is checked after all were
    // written, so a later write that disturbs an earlier property is noticed: the vertical axis
    // must hold both the tick step 1000 and the automatic step switched on.
    for (const TStep& step : dialog.Steps)
        EXPECT_EQ(Describe(step.Read(FChart)), Describe(step.New)) << step.Control.toStdString();
}

TEST_P(DialogSteps, EnterAtOnceConfirmsWithTheSameValues) {
    const TDialogCase& dialog = GetParam();
    // Confirming untouched fields still turns each number into text and back, 280.5 for example.
    // Comparing snapshots shows that nothing is lost on the way.
    const std::string before = Snapshot(dialog, FChart);
    const bool confirmed =
        RunModal<bool>([&] { return dialog.Edit(FChart); },
                       [&](QDialog& d) {
                           // The key goes to whichever widget has the focus, so this first makes
                           // sure that it is the OK button and that Enter works without any move
                           // of the focus.
                           EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "btnOk"));
                           QTest::keyClick(d.focusWidget(), Qt::Key_Return);
                       });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(Snapshot(dialog, FChart), before);
}

TEST_P(DialogSteps, EveryWayOfCancellingWritesNothing) {
    const TDialogCase& dialog = GetParam();
    const std::string before = Snapshot(dialog, FChart);
    // Each way takes its own route out of the dialog: a button's click, a key sent to the focused
    // widget and a direct close of the window.
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> ways = {
        {"button",
         [](QDialog& d) { QTest::mouseClick(Child<QWidget>(d, "btnCancel"), Qt::LeftButton); }},
        {"Esc", [](QDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    // One chart serves all the ways. Each must leave it as it was, so the snapshot taken before
    // the loop holds for every pass, and the next dialog opens on the old values again.
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        // Stays false if the dialog's function never reaches its end, so the check below also
        // proves that the cancelling step was carried out.
        bool closed = false;
        const bool confirmed = RunModal<bool>([&] { return dialog.Edit(FChart); },
                                              [&](QDialog& d) {
                                                  // Changes every control first, so that there is
                                                  // something to discard.
                                                  for (const TStep& step : dialog.Steps)
                                                      Change(d, FFake, step);
                                                  cancel(d);
                                                  // Has to be read here, while the dialog still
                                                  // exists; once the edit has returned, the reference
                                                  // is no longer valid.
                                                  closed = !d.isVisible();
                                              });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(Snapshot(dialog, FChart), before);
        ExpectNoDialogLeft();
    }
}

// A number that does not convert stops the write-back at its field: the steps before it hold
// the new values, that field and every later step the old ones.
TEST_P(DialogSteps, BadNumberStopsAtItsStep) {
    const TDialogCase& dialog = GetParam();
    for (size_t bad = 0; bad < dialog.Steps.size(); ++bad) {
        // Only typed numbers can fail to convert. A dialog without any, such as the options, goes
        // through the loop without being opened.
        if (!std::holds_alternative<double>(dialog.Steps[bad].New))
            continue;
        SCOPED_TRACE(dialog.Steps[bad].Control.toStdString());
        // Each pass needs a fresh chart because the previous one stopped half written. FillChart
        // also puts the interface language back.
        TTarvoChart chart;
        FillChart(chart);
        std::vector<TValue> before;
        for (const TStep& step : dialog.Steps)
            before.push_back(step.Read(chart));
        // Remains empty when nothing is thrown, so the comparison below fails as well as the
        // explicit failure in the try block.
        QString message;
        try {
            RunModal<bool>([&] { return dialog.Edit(chart); },
                           [&](QDialog& d) {
                               for (const TStep& step : dialog.Steps)
                                   Change(d, FFake, step);
                               // Typed after all the valid values, so it replaces the good number
                               // in this one field while the others keep their new contents.
                               TypeInto(d, dialog.Steps[bad].Control, QStringLiteral("abc"));
                               ClickOk(d);
                           });
            ADD_FAILURE() << "no error raised";
        } catch (const ETarvoError& error) {
            // The error raised during the write-back passes out through the edit and RunModal to
            // this point, and the message is kept for checking after the dialog should have been
            // destroyed.
            message = error.Message();
        }
        EXPECT_EQ(message, QStringLiteral("\"abc\" не является допустимым числом"));
        ExpectNoDialogLeft();
        for (size_t i = 0; i < dialog.Steps.size(); ++i) {
            // For the horizontal axis with a bad edTickLength, bad is 1: edGap holds the new 11.5,
            // the tick length stays at 2.25, and the visibility, line width and colour stay old
            // too.
            const TValue expected = i < bad ? dialog.Steps[i].New : before[i];
            EXPECT_EQ(Describe(dialog.Steps[i].Read(chart)), Describe(expected))
                << dialog.Steps[i].Control.toStdString();
        }
    }
}

// The case name becomes the suffix of the test's name, so it has to be unique among the cases and
// made of characters GoogleTest accepts, which rules out spaces.
INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogSteps, ::testing::ValuesIn(DialogCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
