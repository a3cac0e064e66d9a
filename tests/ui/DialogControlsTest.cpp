// The controls the property dialogs share and the common frame, worked as the user works them.
#include "DialogTestSupport.h"

#include "model/FormatSettings.h"
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "render/Render.h"
#include "ui/dialogs/ColorSwatch.h"
#include "ui/dialogs/ElementEdit.h"
#include "ui/dialogs/FontButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

// A comma for decimals and a space between thousands. With this in force "2,5" is a number and
// "2.5" is not, whatever locale the machine runs in.
const TFormatSettings CommaLocale{QLatin1Char(','), QLatin1Char(' ')};

// Most tests follow one path: an Edit function opens its dialog inside RunModal, the callback
// works the controls while the dialog is up, and the chart is checked afterwards. FFake takes the
// place of the colour and font choosers: it gives out the answers queued in it and records what
// each chooser was offered. The members are built anew for each test, so neither chart changes nor
// queued answers carry over.
class DialogControls : public ::testing::Test {
protected:
    TScopedFormatSettings FLocale{CommaLocale};
    TFakeStdDialogs FFake;
    TTarvoChart FChart;
};

// The title dialog's height field, typed into and confirmed; the error text if it fails.
struct TTypedHeight {
    // Filled when the dialog ended without an error. It stays empty when the text was refused, and
    // Error then holds the message.
    std::optional<double> Height;
    QString Error;
};

TTypedHeight ConfirmHeight(TTarvoChart& chart, const QString& text) {
    TTypedHeight result;
    // An ETarvoError that comes out of RunModal skips the line that sets Height, so the two
    // results cannot both be filled. An exception of another kind is not caught here and fails the
    // test.
    try {
        RunModal<bool>([&] { return EditTitle(chart.Title(), nullptr); },
                       [&](QDialog& d) {
                           TypeInto(d, "edHeight", text);
                           ClickOk(d);
                       });
        result.Height = chart.Title().Height();
    } catch (const ETarvoError& error) {
        result.Error = error.Message();
    }
    return result;
}

TEST_F(DialogControls, NumberFieldReadsTheLocaleNumberText) {
    struct TCase {
        const char* Text;
        std::optional<double> Height;
    };
    // Blanks around the number and the exponent form are accepted. A dot for the comma, an empty
    // field, a grouped thousand, a unit and plain letters are refused; the empty optional marks
    // those cases.
    const TCase cases[] = {
        {"2,5", 2.5},  {"  2,5  ", 2.5},  {"1E-6", 0.000001}, {"-3", -3.0},
        {"0", 0.0},    {"9E-5", 0.00009}, {"2.5", {}},        {"", {}},
        {"1 000", {}}, {"5 мм", {}},      {"abc", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Each case starts from 10, a height that none of the texts stands for, so the check after
        // a refused text can tell that the stored value was left alone.
        FChart.Title().SetHeight(10.0);
        const TTypedHeight typed = ConfirmHeight(FChart, QString::fromUtf8(c.Text));
        if (c.Height) {
            EXPECT_EQ(typed.Height, c.Height);
            EXPECT_EQ(typed.Error, QString());
        } else {
            // The message quotes the text as it was typed, so an empty field gives a pair of
            // quotes with nothing between them.
            EXPECT_EQ(typed.Error, QStringLiteral("\"%1\" не является допустимым числом")
                                       .arg(QString::fromUtf8(c.Text)));
            EXPECT_EQ(FChart.Title().Height(), 10.0);
        }
    }
}

TEST_F(DialogControls, NumberFieldShowsTheGeneralNumberText) {
    struct TCase {
        double Stored;
        const char* Shown;
        double Confirmed; // what OK writes back with the field untouched
    };
    // The field shows up to 15 significant digits. 0.0001 is still written out, the smaller
    // 0.00009 turns to 9E-5, and 1e20 has no plus sign in its exponent. A third is cut to fifteen
    // threes, and OK reads that text back, so confirming an untouched field can store a slightly
    // different number.
    const TCase cases[] = {
        {10, "10", 10},
        {2.5, "2,5", 2.5},
        {0.0001, "0,0001", 0.0001},
        {0.00009, "9E-5", 0.00009},
        {1e20, "1E20", 1e20},
        {1.0 / 3, "0,333333333333333", 0.333333333333333},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        FChart.Title().SetHeight(c.Stored);
        QString shown;
        EXPECT_TRUE(RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                                   [&](QDialog& d) {
                                       // The text is copied out because the field belongs to the
                                       // dialog and need not outlive it.
                                       shown = Child<QLineEdit>(d, "edHeight")->text();
                                       ClickOk(d);
                                   }));
        EXPECT_EQ(shown, QString::fromUtf8(c.Shown));
        EXPECT_EQ(FChart.Title().Height(), c.Confirmed);
    }
}

// A system colour shows in its swatch as the picture draws it, and stays the system colour.
TEST_F(DialogControls, ASwatchShowsASystemColourAsThePictureDrawsIt) {
    // This value names a system colour and does not hold its channels. The swatch has to resolve
    // it for showing, here to 240 in each channel, which is f0 in hexadecimal.
    const auto buttonFace = TColor(0x8000000F);
    FChart.Walls().SetWallsColor(buttonFace);
    EXPECT_TRUE(RunModal<bool>([&] { return EditWalls(FChart.Walls(), nullptr); },
                               [&](QDialog& d) {
                                   auto* swatch = Child<TColorSwatch>(d, "shWallsColor");
                                   EXPECT_EQ(swatch->accessibleDescription(), "#f0f0f0");
                                   const QImage shown = swatch->grab().toImage();
                                   EXPECT_EQ(shown.pixelColor(shown.rect().center()),
                                             QColor(240, 240, 240));
                                   ClickOk(d);
                               }));
    // OK has to write back the value it was given. Storing the resolved grey would turn the system
    // colour into a fixed one.
    EXPECT_EQ(FChart.Walls().WallsColor(), buttonFace);
}

// Which colour a swatch's chooser starts on: the element's stored colour in the bar and table
// dialogs, the swatch's current fill everywhere else.
TEST_F(DialogControls, SwatchChooserStartsOnTheStoredColourOrTheFill) {
    // Edit opens the dialog and Stored reads the model colour that the named swatch stands for.
    // Both take the chart as an argument because the loop makes a new one for each case.
    struct TCase {
        const char* Dialog;
        std::function<bool(TTarvoChart&)> Edit;
        const char* Swatch;
        std::function<TColor(TTarvoChart&)> Stored;
        bool StartsOnStored;
    };
    const std::vector<TCase> cases = {
        {"bar", [](TTarvoChart& c) { return EditBar(c.LeftBar(), nullptr); }, "shFrameColor",
         [](TTarvoChart& c) { return c.LeftBar().Frame().Color(); }, true},
        {"table", [](TTarvoChart& c) { return EditTable(c.Table(), nullptr); }, "shArrowsColor",
         [](TTarvoChart& c) { return c.Table().Arrows().Color(); }, true},
        {"table", [](TTarvoChart& c) { return EditTable(c.Table(), nullptr); }, "shCellFrameColor",
         [](TTarvoChart& c) { return c.Table().CellFrame().Color(); }, true},
        {"table", [](TTarvoChart& c) { return EditTable(c.Table(), nullptr); }, "shValueFrameColor",
         [](TTarvoChart& c) { return c.Table().ValueFrame().Color(); }, true},
        {"horizontal axis", [](TTarvoChart& c) { return EditHorzAxis(c.HorzAxis(), nullptr); },
         "shLineColor", [](TTarvoChart& c) { return c.HorzAxis().Color(); }, false},
        {"vertical axis", [](TTarvoChart& c) { return EditVertAxis(c.VertAxis(), nullptr); },
         "shLineColor", [](TTarvoChart& c) { return c.VertAxis().Color(); }, false},
        {"walls", [](TTarvoChart& c) { return EditWalls(c.Walls(), nullptr); }, "shLineColor",
         [](TTarvoChart& c) { return c.Walls().Color(); }, false},
        {"walls", [](TTarvoChart& c) { return EditWalls(c.Walls(), nullptr); }, "shWallsColor",
         [](TTarvoChart& c) { return c.Walls().WallsColor(); }, false},
        {"chart", [](TTarvoChart& c) { return EditChart(c, nullptr); }, "shColor",
         [](TTarvoChart& c) { return c.Color(); }, false},
    };
    const TColor first = 0x00A0B0;
    const TColor second = 0x112233;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Dialog) + " " + c.Swatch);
        TTarvoChart chart;
        const TColor stored = c.Stored(chart);
        // The recorder belongs to the fixture and is shared by the cases, so it is emptied to
        // leave only the three entries of this case.
        FFake.ColorsOffered.clear();
        FFake.ColorKinds.clear();
        // One answer for each of the three clicks below, in order: a colour, a cancelled chooser,
        // another colour.
        FFake.ColorAnswers = {first, std::nullopt, second};
        std::vector<TColor> fills;
        EXPECT_TRUE(RunModal<bool>(
            [&] { return c.Edit(chart); },
            [&](QDialog& d) {
                auto* swatch = Child<TColorSwatch>(d, c.Swatch);
                // Some swatches stand on a page that is not in front when the dialog opens, such
                // as the cell frame's in the table dialog.
                ShowPageOf(d, swatch);
                QTest::mouseClick(swatch, Qt::LeftButton);
                fills.push_back(swatch->Color());
                // The middle and right buttons open the chooser just as the left one does, and
                // held modifier keys make no difference.
                QTest::mouseClick(swatch, Qt::MiddleButton, Qt::ShiftModifier);
                fills.push_back(swatch->Color());
                // The element stays as it was until OK.
                EXPECT_EQ(c.Stored(chart), stored);
                QTest::mouseClick(swatch, Qt::RightButton, Qt::AltModifier | Qt::ControlModifier);
                fills.push_back(swatch->Color());
                ClickOk(d);
            }));
        // All choosers but the first are opened after a colour was picked, and there the two kinds
        // of dialog part. The bar and table dialogs offer stored, stored, stored. The others offer
        // stored, first, first, because the first answer filled the swatch and the cancelled
        // chooser left that fill alone.
        const TColor later = c.StartsOnStored ? stored : first;
        EXPECT_EQ(FFake.ColorsOffered, (std::vector<TColor>{stored, later, later}));
        // The parentheses matter: they ask for three copies of the one value, while braces would
        // try to list elements.
        EXPECT_EQ(FFake.ColorKinds, std::vector<TStdDialogs::TColorChooserKind>(
                                        3, TStdDialogs::TColorChooserKind::Default));
        // The fill follows the first answer, stays through the cancelled chooser and then takes
        // the last answer, which is the one OK stores.
        EXPECT_EQ(fills, (std::vector<TColor>{first, first, second}));
        EXPECT_EQ(c.Stored(chart), second);
    }
}

TEST_F(DialogControls, AlignPadWithAnAlignOutsideItsButtons) {
    // The pad's buttons carry the tags 0 to 8, so 12 belongs to none of them and can only come in
    // through a cast.
    FChart.Title().SetAlign(static_cast<TTxtAlign>(12));
    std::vector<QString> down;
    EXPECT_TRUE(RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                               [&](QDialog& d) {
                                   for (auto* button : d.findChildren<QToolButton*>()) {
                                       if (button->isChecked())
                                           down.push_back(button->objectName());
                                   }
                                   ClickOk(d);
                               }));
    EXPECT_TRUE(down.empty());
    // With no button down, OK has to write the odd value back as it was and not replace it with
    // some default place.
    EXPECT_EQ(int(FChart.Title().Align()), 12);

    EXPECT_TRUE(RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                               [&](QDialog& d) {
                                   // The dialog is opened again on the same odd value, to show
                                   // that a click on the pad still sets a proper one.
                                   auto* button = Child<QToolButton>(d, "btnMiddleRight");
                                   QTest::mouseClick(button, Qt::LeftButton);
                                   // A button that is down stays down when pressed again.
                                   QTest::mouseClick(button, Qt::LeftButton);
                                   EXPECT_TRUE(button->isChecked());
                                   ClickOk(d);
                               }));
    EXPECT_EQ(FChart.Title().Align(), TTxtAlign::alMiddleRight);
}

TEST_F(DialogControls, AlignPadButtonsReleaseEachOther) {
    FChart.Title().SetAlign(TTxtAlign::alTopLeft);
    // Nothing presses OK in this callback and the result is not looked at, for only the state of
    // the buttons matters.
    RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                   [&](QDialog& d) {
                       auto* topLeft = Child<QToolButton>(d, "btnTopLeft");
                       auto* botRight = Child<QToolButton>(d, "btnBotRight");
                       EXPECT_TRUE(topLeft->isChecked());
                       QTest::mouseClick(botRight, Qt::LeftButton);
                       EXPECT_FALSE(topLeft->isChecked());
                       EXPECT_TRUE(botRight->isChecked());
                   });
}

// The nine buttons stand three to a row in the order of their tags, and a screen reader names
// each by its place.
TEST_F(DialogControls, AlignPadButtonsStandInThreeRows) {
    RunModal<bool>(
        [&] { return EditTitle(FChart.Title(), nullptr); },
        [&](QDialog& d) {
            std::vector<QToolButton*> buttons;
            // The names are listed in tag order, so tag / 3 is the row and tag % 3 the column:
            // btnMiddleRight has tag 5 and stands in row 1, column 2, counted from 0.
            for (const char* name :
                 {"btnTopLeft", "btnTopCenter", "btnTopRight", "btnMiddleLeft", "btnMiddleCenter",
                  "btnMiddleRight", "btnBotLeft", "btnBotCenter", "btnBotRight"})
                buttons.push_back(Child<QToolButton>(d, name));
            QStringList names;
            for (int tag = 0; tag < 9; ++tag) {
                const QRect here = buttons[tag]->geometry();
                names << buttons[tag]->accessibleName();
                // Buttons outside the first column are compared with the one before them: the same
                // top edge, and no overlap sideways. Tag 4 is held against tag 3 here and against
                // tag 1 in the check below.
                if (tag % 3 > 0) {
                    const QRect left = buttons[tag - 1]->geometry();
                    EXPECT_EQ(here.top(), left.top()) << tag;
                    EXPECT_GT(here.left(), left.right()) << tag;
                }
                // Three tags back is the button straight above, so the left edges must agree and
                // this one must start below the other's last row.
                if (tag >= 3) {
                    const QRect above = buttons[tag - 3]->geometry();
                    EXPECT_EQ(here.left(), above.left()) << tag;
                    EXPECT_GT(here.top(), above.bottom()) << tag;
                }
            }
            EXPECT_EQ(names,
                      (QStringList{"Сверху слева", "Сверху по центру", "Сверху справа",
                                   "Посередине слева", "Посередине по центру", "Посередине справа",
                                   "Снизу слева", "Снизу по центру", "Снизу справа"}));
        });
}

TEST_F(DialogControls, ArrowKeysMoveTheChoiceWithinThePad) {
    FChart.Title().SetAlign(TTxtAlign::alMiddleCenter);
    EXPECT_TRUE(RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                               [&](QDialog& d) {
                                   Child<QWidget>(d, "btnMiddleCenter")->setFocus();
                                   // Left goes from the centre, tag 4, to tag 3, and the first Up
                                   // to tag 0. The second Up finds no row above and has to stay
                                   // there, neither wrapping round nor leaving the pad. The focus
                                   // moves with the choice, so the receiver is asked for again
                                   // before each key.
                                   for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up})
                                       QTest::keyClick(d.focusWidget(), key);
                                   auto* topLeft = Child<QToolButton>(d, "btnTopLeft");
                                   EXPECT_EQ(d.focusWidget(), topLeft);
                                   EXPECT_TRUE(topLeft->isChecked());
                                   ClickOk(d);
                               }));
    EXPECT_EQ(FChart.Title().Align(), TTxtAlign::alTopLeft);
}

// A label's accelerator takes the focus to its field, a group's to its first control, a page's
// shows the page.
void PressAlt(QDialog& dialog, char16_t upper) {
    // Qt gives a letter key the code of its capital, so the Cyrillic letter can be cast to Qt::Key
    // although the enum has no name for it. The text sent along is the small letter, as typed
    // without Shift.
    QTest::sendKeyEvent(QTest::Click, dialog.focusWidget(), Qt::Key(upper),
                        QString(QChar(upper)).toLower(), Qt::AltModifier);
}

TEST_F(DialogControls, AcceleratorsMoveTheFocus) {
    RunModal<bool>([&] { return EditBar(FChart.LeftBar(), nullptr); },
                   [&](QDialog& d) {
                       d.activateWindow();
                       // Qt matches accelerators only in the active window, so the keys sent
                       // before activation would move nothing.
                       EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                       // The letters are Cyrillic. А and В look like the Latin A and B but have
                       // other codes, and a Latin letter typed here would find no accelerator.
                       PressAlt(d, u'А');
                       EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "edWidth"));
                       PressAlt(d, u'Л');
                       EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "edFrameWidth"));
                       PressAlt(d, u'В');
                       EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "shFrameColor"));
                       PressAlt(d, u'З');
                       EXPECT_EQ(d.findChild<QTabWidget*>("pCtrl")->currentIndex(), 1);
                   });
}

TEST_F(DialogControls, FontPreviewShowsTheWorkingFont) {
    TTarvoFont stored;
    stored.Name = QStringLiteral("Liberation Serif");
    // Red is the low byte of a colour value, so this is pure red, and the panel's text is expected
    // as QColor(255, 0, 0).
    stored.Color = 0x0000FF;
    stored.Style = fsItalic;
    FChart.VertAxis().Titles().SetFont(stored);
    TTarvoFont chosen = stored;
    chosen.Name = QStringLiteral("Liberation Mono");
    chosen.Size = 14;
    chosen.Color = 0x00FF00;
    chosen.Style = fsBold | fsUnderline | fsStrikeOut;
    FFake.FontAnswers = {chosen};
    RunModal<bool>([&] { return EditVertAxis(FChart.VertAxis(), nullptr); },
                   [&](QDialog& d) {
                       auto* panel = Child<TFontPreviewPanel>(d, "pnlTitleCaption");
                       // The panel writes the font's name as its text and takes over its style and
                       // colour. Family and size stay those of the dialog, so a large or ornate
                       // font cannot upset the layout.
                       EXPECT_EQ(panel->text(), stored.Name);
                       EXPECT_TRUE(panel->font().italic());
                       EXPECT_FALSE(panel->font().bold());
                       EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
                       EXPECT_EQ(panel->font().family(), d.font().family());
                       EXPECT_EQ(panel->font().pointSize(), d.font().pointSize());

                       auto* button = Child<TFontButton>(d, "btnTitleFont");
                       // The font button is on the second page of this dialog, which has to be in
                       // front before the button is clicked.
                       ShowPageOf(d, button);
                       EXPECT_EQ(button->toolTip(), QStringLiteral("Шрифт"));
                       QTest::mouseClick(button, Qt::LeftButton);
                       EXPECT_EQ(panel->text(), chosen.Name);
                       EXPECT_TRUE(panel->font().bold());
                       EXPECT_TRUE(panel->font().underline());
                       EXPECT_TRUE(panel->font().strikeOut());
                       EXPECT_FALSE(panel->font().italic());
                       EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(0, 255, 0));
                       // The size is not shown: the panel keeps the dialog's size.
                       EXPECT_EQ(panel->font().pointSize(), d.font().pointSize());
                       // The choice lives in the dialog alone until OK. RunModal then ends without
                       // OK, so the chart still has the old font at the end of the test too.
                       EXPECT_EQ(FChart.VertAxis().Titles().Font(), stored);
                   });
    ASSERT_EQ(FFake.FontsOffered.size(), 1u);
    EXPECT_EQ(FFake.FontsOffered[0], stored);
    EXPECT_EQ(FChart.VertAxis().Titles().Font(), stored);
}

TEST_F(DialogControls, CancelledFontChooserChangesNothing) {
    const TTarvoFont stored = FChart.Title().Font();
    // An empty answer stands for a chooser closed with Cancel. OK in the dialog itself must then
    // store the font it started with.
    FFake.FontAnswers = {std::nullopt};
    EXPECT_TRUE(RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                               [&](QDialog& d) {
                                   QTest::mouseClick(Child<QWidget>(d, "btnTitleFont"),
                                                     Qt::LeftButton);
                                   ClickOk(d);
                               }));
    EXPECT_EQ(FChart.Title().Font(), stored);
}

TEST_F(DialogControls, ResolutionStepsByFourWithinTwelveToSixtyFour) {
    struct TCase {
        int Stored;
        int Steps; // positive: up, negative: down
        int Shown;
    };
    // 25 goes up to 29, so a step adds four and does not round to a multiple of four. 62 would
    // reach 66 and stops at 64; 16 less two steps would be 8 and stops at 12. The cases with no
    // steps, 200 and 3, show that a stored value outside the range is brought into it as soon as
    // the dialog shows it.
    const TCase cases[] = {
        {24, 1, 28},  {24, -1, 20}, {16, -1, 12}, {16, -2, 12}, {64, 1, 64},
        {12, -1, 12}, {62, 1, 64},  {200, 0, 64}, {3, 0, 12},   {25, 1, 29},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Stored) + " " + std::to_string(c.Steps));
        for (const bool byKeys : {false, true}) {
            // Set again for both ways of stepping, because OK at the end of the first run has
            // overwritten it.
            FChart.SetPointsPerMm(uint8_t(c.Stored));
            QString shown;
            EXPECT_TRUE(RunModal<bool>(
                [&] { return EditChart(FChart, nullptr); },
                [&](QDialog& d) {
                    auto* field = Child<QLineEdit>(d, "edPntsPerMm");
                    for (int i = 0; i < std::abs(c.Steps); ++i) {
                        // The arrow keys in the field and the two small buttons must give the same
                        // result, so each case is run once with either.
                        if (byKeys)
                            QTest::keyClick(field, c.Steps > 0 ? Qt::Key_Up : Qt::Key_Down);
                        else
                            QTest::mouseClick(Child<QWidget>(d, c.Steps > 0 ? "btnUp" : "btnDown"),
                                              Qt::LeftButton);
                    }
                    shown = field->text();
                    ClickOk(d);
                }));
            EXPECT_EQ(shown, QString::number(c.Shown));
            // OK stores what the field shows, so a value out of range is put right in the chart
            // even when no step was made.
            EXPECT_EQ(FChart.PointsPerMm(), c.Shown);
        }
    }
}

TEST_F(DialogControls, ResolutionFieldCannotBeTypedInto) {
    RunModal<bool>([&] { return EditChart(FChart, nullptr); },
                   [&](QDialog& d) {
                       auto* field = Child<QLineEdit>(d, "edPntsPerMm");
                       field->setFocus();
                       // If the field took typing, this key and the digits after it would change
                       // the 24 that a new chart starts with.
                       QTest::keyClick(field, Qt::Key_Backspace);
                       QTest::keyClicks(field, "99");
                       EXPECT_EQ(field->text(), QStringLiteral("24"));
                   });
}

TEST_F(DialogControls, TickStepOfZeroOrBelowIsStoredAndRenders) {
    for (const char* step : {"0", "-5"}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(RunModal<bool>([&] { return EditVertAxis(FChart.VertAxis(), nullptr); },
                                   [&](QDialog& d) {
                                       TypeInto(d, "edTickStep", QLatin1String(step));
                                       ClickOk(d);
                                   }));
        EXPECT_EQ(FChart.VertAxis().TickStep(), QString::fromLatin1(step).toDouble());
        // The dialog's result has been checked by now. Reset brings back the default chart so that
        // there is something to draw, and it may replace the step, which is therefore set once
        // more.
        FChart.Reset();
        FChart.VertAxis().SetTickStep(QString::fromLatin1(step).toDouble());
        // Ticks counted by adding a step of zero or less would never reach the end of the axis.
        // That Render returns at all is thus part of the check, along with its having drawn
        // something.
        EXPECT_GT(Render(FChart, true).Records().size(), 0u);
    }
}

// The automatic step beside the fixed one: a fixed step that is no whole number is taken as
// typed, with a warning under the field that a screen reader hears with it.
TEST_F(DialogControls, TheAutomaticStepAndTheWarningOfAFractionalStep) {
    FChart.Reset();
    EXPECT_TRUE(RunModal<bool>(
        [&] { return EditVertAxis(FChart.VertAxis(), nullptr); },
        [&](QDialog& d) {
            auto* warning = Child<QLabel>(d, "lblStepWarning");
            auto* step = Child<QLineEdit>(d, "edTickStep");
            auto* automatic = Child<QCheckBox>(d, "chbAutoStep");
            EXPECT_FALSE(automatic->isChecked());
            EXPECT_TRUE(warning->isHidden());
            // 0,7 is a valid number here, so it is accepted, and the warning only informs.
            TypeInto(d, "edTickStep", QStringLiteral("0,7"));
            EXPECT_FALSE(warning->isHidden());
            EXPECT_TRUE(warning->text().contains(QStringLiteral("Автоматически")));
            EXPECT_EQ(step->accessibleDescription(), warning->text());
            // The click goes near the left edge at half height, where the check mark is. The
            // middle of a wide check box can lie past the end of its text, where a click does not
            // count.
            QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(4, automatic->height() / 2));
            EXPECT_TRUE(automatic->isChecked());
            // The field still holds 0,7, but with the automatic step on it has no effect, so the
            // warning goes and the field's description for screen readers is emptied with it.
            EXPECT_TRUE(warning->isHidden());
            EXPECT_TRUE(step->accessibleDescription().isEmpty());
            ClickOk(d);
        }));
    EXPECT_TRUE(FChart.VertAxis().AutoStep());
    // The fixed step is stored although the automatic one is in force, so it is there again when
    // the box is cleared later.
    EXPECT_DOUBLE_EQ(FChart.VertAxis().TickStep(), 0.7);

    // Opened again on the automatic step; a whole step warns of nothing.
    EXPECT_FALSE(RunModal<bool>([&] { return EditVertAxis(FChart.VertAxis(), nullptr); },
                                [&](QDialog& d) {
                                    EXPECT_TRUE(Child<QCheckBox>(d, "chbAutoStep")->isChecked());
                                    // Clearing the box makes the kept 0,7 count again and the
                                    // warning returns. The whole number 2500 then removes it.
                                    Child<QCheckBox>(d, "chbAutoStep")->setChecked(false);
                                    EXPECT_FALSE(Child<QLabel>(d, "lblStepWarning")->isHidden());
                                    TypeInto(d, "edTickStep", QStringLiteral("2500"));
                                    EXPECT_TRUE(Child<QLabel>(d, "lblStepWarning")->isHidden());
                                    // Rejecting makes the edit return false, and the chart must
                                    // keep its automatic step although the box was cleared in the
                                    // dialog.
                                    d.reject();
                                }));
    EXPECT_TRUE(FChart.VertAxis().AutoStep());
}

// The frame every property dialog shares: caption, a size fixed to its contents, the desktop's
// font, the buttons in one row under the rule, and the page shown first.
TEST_F(DialogControls, CommonFrame) {
    // Pages tells whether the dialog has the tab control; without one its fields are looked for in
    // pnlBody.
    struct TCase {
        std::function<bool(TTarvoChart&)> Edit;
        const char* Caption;
        bool Pages;
    };
    // The options dialog edits this variable besides the chart. Its case captures it by reference,
    // so it has to live as long as the list.
    TLanguageChoice language = TLanguageChoice::lcSystem;
    const std::vector<TCase> cases = {
        {[](TTarvoChart& c) { return EditTitle(c.Title(), nullptr); }, "Заголовок диаграммы", true},
        {[](TTarvoChart& c) { return EditBar(c.LeftBar(), nullptr); }, "Левая колонка", true},
        {[](TTarvoChart& c) { return EditBar(c.RightBar(), nullptr); }, "Правая колонка", true},
        {[](TTarvoChart& c) {
             // The kind is set from a bare number before the dialog opens, and the caption must
             // still be that of the right bar.
             c.RightBar().SetKind(static_cast<TBarKind>(7));
             return EditBar(c.RightBar(), nullptr);
         },
         "Правая колонка", true},
        {[](TTarvoChart& c) { return EditTable(c.Table(), nullptr); }, "Таблица данных", true},
        {[](TTarvoChart& c) { return EditHorzAxis(c.HorzAxis(), nullptr); }, "Горизонтальная ось",
         true},
        {[](TTarvoChart& c) { return EditVertAxis(c.VertAxis(), nullptr); }, "Вертикальная ось",
         true},
        {[](TTarvoChart& c) { return EditWalls(c.Walls(), nullptr); }, "Область построения", true},
        {[](TTarvoChart& c) { return EditChart(c, nullptr); }, "Область диаграммы", true},
        {[&](TTarvoChart& c) { return EditOptions(c, language, nullptr); }, "Параметры", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        TTarvoChart chart;
        RunModal<bool>([&] { return c.Edit(chart); },
                       [&](QDialog& d) {
                           EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
                           // Equal limits make the size fixed, and the next check adds that the
                           // fixed size is the one the contents ask for.
                           EXPECT_EQ(d.minimumSize(), d.maximumSize());
                           EXPECT_EQ(d.size(), d.sizeHint());
                           EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
                           EXPECT_EQ(d.font(), QApplication::font());
                           auto* ok = Child<QPushButton>(d, "btnOk");
                           auto* cancel = Child<QPushButton>(d, "btnCancel");
                           // "ОК" in Cyrillic letters.
                           EXPECT_EQ(ok->text(), QString::fromUtf16(u"\u041E\u041A"));
                           EXPECT_TRUE(ok->isDefault());
                           EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
                           EXPECT_EQ(d.focusWidget(), ok);
                           // geometry() counts from a widget's parent, so mapTo brings both
                           // buttons into the dialog's coordinates, whatever container holds them.
                           // Only then can they be compared with the rule.
                           const QRect okArea(ok->mapTo(&d, QPoint()), ok->size());
                           const QRect cancelArea(cancel->mapTo(&d, QPoint()), cancel->size());
                           EXPECT_EQ(okArea.center().y(), cancelArea.center().y());
                           auto* rule = Child<QWidget>(d, "Bevel1");
                           EXPECT_LT(rule->geometry().bottom(), okArea.top());
                           auto* pages = d.findChild<QTabWidget*>("pCtrl");
                           EXPECT_EQ(pages != nullptr, c.Pages);
                           // The cast gives both branches of the conditional one type. With pages
                           // the tab control is the body, otherwise the panel is.
                           QWidget* body =
                               pages ? static_cast<QWidget*>(pages) : Child<QWidget>(d, "pnlBody");
                           EXPECT_LT(body->geometry().bottom(), rule->geometry().top());
                           if (pages) {
                               EXPECT_EQ(pages->currentIndex(), 0);
                           }
                       });
    }
}

TEST_F(DialogControls, OpensCentredOverItsWindow) {
    QWidget window;
    window.setGeometry(40, 30, 700, 500);
    window.show();
    // A window manager frames the window on its own time; the dialog centres on the frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPoint centre;
    // The dialog's centre is read while it is open. The frame and not the bare contents is
    // measured on both sides, as the title bar would otherwise shift the two centres by different
    // amounts.
    RunModal<bool>([&] { return EditWalls(FChart.Walls(), &window); },
                   [&](QDialog& d) { centre = d.frameGeometry().center(); });
    EXPECT_LE((centre - window.frameGeometry().center()).manhattanLength(), 8);
}

// The names of the controls that Tab visits from the focus, until it comes back: the page
// control's tab bar as "pCtrl".
std::vector<QString> TabCycle(QDialog& dialog) {
    // The list begins with whatever has the focus, which is OK in a dialog just opened, and that
    // name is not repeated at the end.
    std::vector<QString> names;
    QWidget* start = dialog.focusWidget();
    QWidget* current = start;
    // Ends the walk if the focus never returns to its start, as when Tab is caught in a smaller
    // ring. The overlong list then fails the caller's comparison and the test does not hang.
    for (int guard = 0; guard < 50; ++guard) {
        // With pages the focus sits on the tab bar inside the tab control, so the bar is reported
        // under the name the tests know.
        names.push_back(qobject_cast<QTabBar*>(current) ? QStringLiteral("pCtrl")
                                                        : current->objectName());
        QTest::keyClick(current, Qt::Key_Tab);
        current = dialog.focusWidget();
        if (current == start)
            break;
    }
    return names;
}

// The cycle as it reads: from the page (or the first field) through the buttons, which stand
// in the desktop's order.
std::vector<QString> ReadingOrder(QDialog& dialog, const QString& first) {
    // Tab order is a ring, and the walk starts at OK in the middle of it. Rotating changes the
    // starting point but not the order: OK, Cancel, pCtrl, edTitle becomes pCtrl, edTitle, OK,
    // Cancel.
    std::vector<QString> cycle = TabCycle(dialog);
    const auto start = std::find(cycle.begin(), cycle.end(), first);
    // If the name is missing, start equals end(), and the rotation below leaves the cycle as it
    // is. The failure is therefore reported here and again where the lists are compared.
    EXPECT_NE(start, cycle.end()) << first.toStdString() << " is not reached";
    std::rotate(cycle.begin(), start, cycle.end());
    return cycle;
}

// OK and Cancel as the button box lays them out, left to right.
std::vector<QString> Buttons(QDialog& dialog) {
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // The desktop's style decides which button stands first, so the order is read from the screen.
    // The x positions can be compared because the buttons share one parent; a push button added
    // elsewhere in a dialog would get into this list too.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    std::vector<QString> names;
    for (QPushButton* button : buttons)
        names.push_back(button->objectName());
    return names;
}

// Tab goes through every control of a page in reading order, colour swatches and font buttons
// included, and on through the buttons; OK holds the focus when the dialog opens.
TEST_F(DialogControls, TabGoesInReadingOrder) {
    // Controls holds only the page's own stops; the loop adds the tab bar in front and the buttons
    // behind. Page is an index, or -1 for a dialog without pages.
    struct TCase {
        const char* Dialog;
        std::function<bool(TTarvoChart&)> Edit;
        int Page;
        std::vector<QString> Controls;
    };
    TLanguageChoice language = TLanguageChoice::lcSystem;
    const auto title = [](TTarvoChart& c) { return EditTitle(c.Title(), nullptr); };
    const auto bar = [](TTarvoChart& c) { return EditBar(c.LeftBar(), nullptr); };
    const auto table = [](TTarvoChart& c) { return EditTable(c.Table(), nullptr); };
    const auto vertical = [](TTarvoChart& c) { return EditVertAxis(c.VertAxis(), nullptr); };
    // Of an align pad's nine buttons just one is listed, because Tab stops at the checked button
    // of a group and passes over the rest. These names therefore depend on the aligns the chart
    // has when the dialog opens.
    const std::vector<TCase> cases = {
        {"title", title, 0, {"edTitle", "btnTitleFont", "edHeight", "btnBotCenter"}},
        {"bar",
         bar,
         0,
         {"edWidth", "chbVisible", "chbShadow", "edFrameWidth", "shFrameColor", "chbFrameVisible"}},
        {"bar",
         bar,
         1,
         {"edHeaderCaption", "btnHeaderFont", "edHeaderHeight", "chbHeaderVisible",
          "btnHeaderMiddleCenter"}},
        {"bar",
         bar,
         2,
         {"edFooterCaption", "btnFooterFont", "edFooterHeight", "chbFooterVisible",
          "btnFooterMiddleCenter"}},
        {"table",
         table,
         0,
         {"edBottom", "edCellGap", "chbVisible", "edArrowsWidth", "shArrowsColor",
          "chbArrowsVisible"}},
        {"table",
         table,
         1,
         {"edCellWidth", "edCellHeight", "edCellFrameWidth", "shCellFrameColor",
          "chbCellFrameVisible", "btnCellMiddleCenter", "btnCellFont"}},
        {"table",
         table,
         2,
         {"edValueWidth", "edValueFrameWidth", "shValueFrameColor", "chbValueFrameVisible",
          "btnValueMiddleCenter", "btnValueFont"}},
        {"horizontal axis",
         [](TTarvoChart& c) { return EditHorzAxis(c.HorzAxis(), nullptr); },
         0,
         {"edGap", "chbVisible", "edLineWidth", "shLineColor", "edTickLength"}},
        {"vertical axis",
         vertical,
         0,
         {"edGap", "chbVisible", "edLineWidth", "shLineColor", "edTickLength", "edTickStep",
          "chbAutoStep"}},
        {"vertical axis", vertical, 1, {"btnTitleFont", "btnTitleMiddleLeft"}},
        {"plot area",
         [](TTarvoChart& c) { return EditWalls(c.Walls(), nullptr); },
         0,
         {"shWallsColor", "chbVisible", "edLineWidth", "shLineColor"}},
        {"chart area",
         [](TTarvoChart& c) { return EditChart(c, nullptr); },
         0,
         {"edWidth", "edBarTopGap", "edHeight", "edRightGap", "shColor", "edPntsPerMm"}},
        {"options",
         [&](TTarvoChart& c) { return EditOptions(c, language, nullptr); },
         -1,
         {"edNumFormat", "edGrowthFormat", "cbLanguage"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Dialog) + " page " + std::to_string(c.Page));
        TTarvoChart chart;
        chart.Reset();
        // Sets the place that the title case expects as btnBotCenter; the next line does the same
        // for btnTitleMiddleLeft. The other pads rely on the aligns that Reset gives.
        chart.Title().SetAlign(TTxtAlign::alBotCenter);
        chart.VertAxis().Titles().SetAlign(TTxtAlign::alMiddleLeft);
        RunModal<bool>([&] { return c.Edit(chart); },
                       [&](QDialog& d) {
                           EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "btnOk"));
                           std::vector<QString> expected = c.Controls;
                           if (c.Page >= 0) {
                               // The page has to change before the walk, since Tab passes over
                               // controls on a page that is not shown.
                               d.findChild<QTabWidget*>("pCtrl")->setCurrentIndex(c.Page);
                               expected.insert(expected.begin(), "pCtrl");
                           }
                           const std::vector<QString> buttons = Buttons(d);
                           expected.insert(expected.end(), buttons.begin(), buttons.end());
                           // For the title this compares pCtrl, edTitle, btnTitleFont, edHeight,
                           // btnBotCenter and the two buttons in their order on the screen. A stop
                           // too many fails as surely as one left out.
                           EXPECT_EQ(ReadingOrder(d, expected.front()), expected);
                       });
    }
}

// Space and Enter on a focused swatch open the chooser, as a click does; the font button the same.
TEST_F(DialogControls, SwatchesAndFontButtonsTakeSpaceAndEnter) {
    FChart.Walls().SetWallsColor(0x101010);
    // One answer for each of the three keys below; the last chooser is cancelled and must leave
    // the fill of the second.
    FFake.ColorAnswers = {0x202020, 0x303030, std::nullopt};
    FFake.FontAnswers = {std::nullopt, std::nullopt};
    EXPECT_TRUE(RunModal<bool>([&] { return EditWalls(FChart.Walls(), nullptr); },
                               [&](QDialog& d) {
                                   auto* swatch = Child<TColorSwatch>(d, "shWallsColor");
                                   swatch->setFocus();
                                   QTest::keyClick(swatch, Qt::Key_Space);
                                   QTest::keyClick(swatch, Qt::Key_Return);
                                   // The Enter of the number pad is a key code of its own, apart
                                   // from Key_Return, so it is tried separately.
                                   QTest::keyClick(swatch, Qt::Key_Enter, Qt::KeypadModifier);
                                   // Enter on the swatch opens the chooser, not OK.
                                   EXPECT_TRUE(d.isVisible());
                                   EXPECT_EQ(swatch->Color(), TColor(0x303030));
                                   ClickOk(d);
                               }));
    // The walls dialog offers the current fill, so each chooser starts on the answer given to the
    // one before.
    EXPECT_EQ(FFake.ColorsOffered, (std::vector<TColor>{0x101010, 0x202020, 0x303030}));
    EXPECT_EQ(FChart.Walls().WallsColor(), TColor(0x303030));

    RunModal<bool>([&] { return EditTitle(FChart.Title(), nullptr); },
                   [&](QDialog& d) {
                       auto* button = Child<TFontButton>(d, "btnTitleFont");
                       button->setFocus();
                       QTest::keyClick(button, Qt::Key_Space);
                       QTest::keyClick(button, Qt::Key_Return);
                       EXPECT_TRUE(d.isVisible());
                   });
    // Both font choosers were cancelled, so their number is the only trace that Space and Return
    // each opened one.
    EXPECT_EQ(FFake.FontsOffered.size(), 2u);
}

} // namespace
