/*
 * Exercises the preview: zooming by command, key and wheel, panning and scrolling, when the
 * picture is rendered, and the tiles that put it on screen. The window tests switch to the Preview
 * page, trigger actions or send Qt events, and read the zoom label, the scroll bars and the size
 * of the paint box. The paint box tests need no window: they hand a shared picture to a box, size
 * it with BoxSize for a zoom divisor and compare what it paints with a playback or with tiles
 * drawn directly. Large pictures are drawn while the program runs on, so those tests wait until
 * Drawing() is false before the final comparison.
 */
#include "MainTestSupport.h"

#include "render/PainterPlayback.h"
#include "render/Render.h"
#include "ui/main/CategoryGridModel.h"
#include "ui/main/Preview.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

// The zoom is a divisor from 16 to 1 applied to the picture's size in drawing points, with 8 shown
// as 100%. A smaller divisor gives a larger view. The labels name steps and are not true ratios:
// divisor 1 reads 275% but is eight times as wide as divisor 8.
TEST_F(MainWindowTest, ZoomStepsThroughSixteenLabelledDivisors) {
    auto w = Start();
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    // Seven steps lead from divisor 8 to 1. The eighth has nowhere to go, so the last label
    // repeats.
    const char* zoomingIn[] = {"125%", "150%", "175%", "200%", "225%", "250%", "275%", "275%"};
    for (const char* label : zoomingIn) {
        Action(*w, "acViewZoomIn")->trigger();
        EXPECT_EQ(Panel(*w, 0), QString::fromLatin1(label));
    }
    EXPECT_EQ(w->Preview().Zoom(), 1);
    EXPECT_EQ(PaintBox(*w)->size(), QSize(7128, 5040));

    Action(*w, "acViewZoomUndo")->trigger();
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("100%"));
    // Eight steps lead from divisor 8 to 16, and the ninth stays there.
    const char* zoomingOut[] = {"90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "20%"};
    for (const char* label : zoomingOut) {
        Action(*w, "acViewZoomOut")->trigger();
        EXPECT_EQ(Panel(*w, 0), QString::fromLatin1(label));
    }
    EXPECT_EQ(w->Preview().Zoom(), 16);
    // Fractions are dropped: 7128 / 16 is 445.5 and gives 445, while 5040 / 16 is exactly 315.
    EXPECT_EQ(PaintBox(*w)->size(), QSize(445, 315));

    w->Preview().SetZoom(5);
    // 7128 / 5 is 1425.6, cut to 1425.
    EXPECT_EQ(PaintBox(*w)->width(), 1425);
    EXPECT_FALSE(w->Document().Modified());

    // A new document comes back at 100%.
    Action(*w, "acFileNew")->trigger();
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("100%"));
    EXPECT_EQ(PaintBox(*w)->size(), QSize(891, 630));
}

TEST_F(MainWindowTest, LeavingTheDataPageRendersThePicture) {
    auto w = Start();
    w->show();
    const auto setTitle = [&w](const QString& title) {
        Edit(*w, [&title](TTarvoChart& chart) { chart.Categories()[0].SetTitle(title); });
    };
    setTitle(QStringLiteral("Набрано"));
    // An edit made on the Data page only outdates the picture; the switch of pages below is what
    // renders it.
    EXPECT_FALSE(w->Preview().PictureIsCurrent());
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    EXPECT_TRUE(w->Preview().PictureIsCurrent());
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Набрано")));
    // The scroll box takes the focus with the page, so keys scroll the picture without a click
    // first.
    EXPECT_EQ(w->focusWidget(), ScrollBox(*w));

    // A change after leaving the preview renders nothing; coming back renders again.
    Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
    setTitle(QStringLiteral("Снова"));
    EXPECT_FALSE(w->Preview().PictureIsCurrent());
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    EXPECT_TRUE(w->Preview().PictureIsCurrent());
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Снова")));

    // A chart opened on the Data page is rendered once the Preview page shows; coming back to
    // an unchanged chart keeps its picture and the tiles drawn of it.
    Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
    w->Document().New();
    EXPECT_FALSE(w->Preview().PictureIsCurrent());
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    // The grab paints the viewport at once instead of at the next paint event, so the tile count
    // can be read right after it.
    ScrollBox(*w)->viewport()->grab();
    const int tiles = PaintBox(*w)->TilesDrawn();
    EXPECT_GT(tiles, 0);
    Pages(*w)->setCurrentWidget(Page(*w, "tshData"));
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    ScrollBox(*w)->viewport()->grab();
    // An unchanged count after a second paint shows that the tiles were reused. A new rendering
    // would have had them drawn again.
    EXPECT_EQ(PaintBox(*w)->TilesDrawn(), tiles);
    EXPECT_FALSE(ShowsText(w->Preview().Picture(), QStringLiteral("Снова")));

    // A change while the Preview page shows is rendered at once.
    setTitle(QStringLiteral("Сразу"));
    EXPECT_TRUE(w->Preview().PictureIsCurrent());
}

TEST_F(MainWindowTest, CommandsAreEnabledByThePageShown) {
    auto w = Start();
    QAction* const category[] = {
        Action(*w, "acEditIns"),          Action(*w, "acEditDel"),
        Action(*w, "acEditMoveUp"),       Action(*w, "acEditMoveDown"),
        Action(*w, "acEditReverceColor"), Action(*w, "acEditReverceSample"),
        Action(*w, "acEditPaste")};
    QAction* const preview[] = {
        Action(*w, "acViewZoomIn"),    Action(*w, "acViewZoomOut"),   Action(*w, "acViewZoomUndo"),
        Action(*w, "acViewZoomFit"),   Action(*w, "acPropChart"),     Action(*w, "acPropWalls"),
        Action(*w, "acPropTitle"),     Action(*w, "acPropLeftBar"),   Action(*w, "acPropRightBar"),
        Action(*w, "acPropTable"),     Action(*w, "acPropHorzAxis"),  Action(*w, "acPropVertAxis"),
        Action(*w, "acEditCopyChart"), Action(*w, "acEditCopyVector")};
    QAction* const always[] = {Action(*w, "acFileNew"),        Action(*w, "acFileOpen"),
                               Action(*w, "acFileImportCsv"),  Action(*w, "acFileSave"),
                               Action(*w, "acFileSaveAs"),     Action(*w, "acFileSaveChart"),
                               Action(*w, "acFilePrintChart"), Action(*w, "acExit"),
                               Action(*w, "acEditOptions"),    Action(*w, "acHelpAbout")};
    // Data is visited twice, so that the way back from the Preview page is checked as well as the
    // first state.
    for (bool onPreview : {false, true, false}) {
        SCOPED_TRACE(onPreview ? "preview" : "data");
        Pages(*w)->setCurrentWidget(onPreview ? Page(*w, "tshPreview") : Page(*w, "tshData"));
        for (QAction* action : category)
            EXPECT_EQ(action->isEnabled(), !onPreview) << action->objectName().toStdString();
        for (QAction* action : preview)
            EXPECT_EQ(action->isEnabled(), onPreview) << action->objectName().toStdString();
        for (QAction* action : always)
            EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }
}

namespace {
void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPoint pos) {
    // As in Qt's own events, a move names no button as its cause and lists the pressed ones in
    // held, while a release no longer lists its button there. sendEvent returns once the event is
    // handled, so a caller can check the effect on its next line.
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

TEST_F(MainWindowTest, DraggingPansThePictureAndStopsAtItsEdges) {
    auto w = Start();
    w->show();
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    // At divisor 1 the box measures 7128 by 5040 pixels, which leaves plenty of room to scroll
    // both ways.
    w->Preview().SetZoom(1);
    QScrollBar* h = ScrollBox(*w)->horizontalScrollBar();
    QScrollBar* v = ScrollBox(*w)->verticalScrollBar();
    ASSERT_GT(h->maximum(), 1000);
    h->setValue(500);
    v->setValue(400);

    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        h->setValue(500);
        v->setValue(400);
        Mouse(PaintBox(*w), QEvent::MouseButtonPress, button, button, QPoint(700, 600));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
        // The pointer goes 50 pixels left and 30 up, and the picture follows it, so the scroll
        // values rise by as much: 500 to 550 and 400 to 430.
        Mouse(PaintBox(*w), QEvent::MouseMove, Qt::NoButton, button, QPoint(650, 570));
        EXPECT_EQ(h->value(), 550);
        EXPECT_EQ(v->value(), 430);
        // Far past the picture's edge the scroll position stops at its range.
        Mouse(PaintBox(*w), QEvent::MouseMove, Qt::NoButton, button, QPoint(-100000, -100000));
        EXPECT_EQ(h->value(), h->maximum());
        EXPECT_EQ(v->value(), v->maximum());
        Mouse(PaintBox(*w), QEvent::MouseButtonRelease, button, Qt::NoButton, QPoint(0, 0));
        // The override cursor belongs to the whole application, so one left behind would outlive
        // the drag and spoil the next round's check.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // A right-button press opens the properties popup and does not pan.
    h->setValue(500);
    // The handler is called directly with a right-button press. The move that follows, with that
    // button held, must leave the scroll value at 500.
    w->Preview().PaintBox1MouseDown(Qt::RightButton, QPoint(700, 600));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Mouse(PaintBox(*w), QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(600, 600));
    EXPECT_EQ(h->value(), 500);
    EXPECT_EQ(PaintBox(*w)->contextMenuPolicy(), Qt::CustomContextMenu);
    // The menu is read without being opened; "-" stands for a separator, so grouping is compared
    // along with order.
    QStringList popup;
    for (QAction* action : Menu(*w, "mnuProps")->actions())
        popup << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(popup, (QStringList{"acEditCopyChart", "acEditCopyVector", "-", "acPropChart", "-",
                                  "acPropWalls", "-", "acPropTitle", "-", "acPropVertAxis",
                                  "acPropHorzAxis", "-", "acPropLeftBar", "acPropRightBar", "-",
                                  "acPropTable"}));
}

TEST_F(MainWindowTest, WheelAndArrowKeysScrollByEightPixels) {
    auto w = Start();
    w->show();
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    w->Preview().SetZoom(1);
    QScrollBar* h = ScrollBox(*w)->horizontalScrollBar();
    QScrollBar* v = ScrollBox(*w)->verticalScrollBar();
    h->setValue(100);
    v->setValue(100);

    // One wheel notch is an angle of 120, so -240 is two notches down: 100 + 2 * 8 = 116. The
    // single notch up below then gives 108.
    QWheelEvent down(QPointF(50, 50), ScrollBox(*w)->viewport()->mapToGlobal(QPointF(50, 50)),
                     QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(ScrollBox(*w)->viewport(), &down);
    EXPECT_EQ(v->value(), 116);
    QWheelEvent up(QPointF(50, 50), ScrollBox(*w)->viewport()->mapToGlobal(QPointF(50, 50)),
                   QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(ScrollBox(*w)->viewport(), &up);
    EXPECT_EQ(v->value(), 108);

    // The rows build on one another, each starting where the one before ended. The first starts
    // from 100 across and 108 down.
    const struct {
        Qt::Key Key;
        int H, V;
    } keys[] = {{Qt::Key_Right, 108, 108},
                {Qt::Key_Down, 108, 116},
                {Qt::Key_Left, 100, 116},
                {Qt::Key_Up, 100, 108}};
    for (const auto& k : keys) {
        QTest::keyClick(ScrollBox(*w), k.Key);
        EXPECT_EQ(h->value(), k.H);
        EXPECT_EQ(v->value(), k.V);
    }
}

namespace {
// A main window on its Preview page, shown and active, so that keys reach its commands.
std::unique_ptr<TfrmMain> OnPreview(std::unique_ptr<TfrmMain> w) {
    w->show();
    w->activateWindow();
    // A window becomes active only some time after it is asked to, and shortcuts do not work
    // before that. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    return w;
}
} // namespace

TEST_F(MainWindowTest, ZoomKeysWorkWithOrWithoutTheKeypadModifier) {
    auto w = OnPreview(Start());
    // X11 and Wayland give shortcuts the keypad's keys without the keypad modifier.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        // The divisor set before the key is pressed. The reset keys start from 3 or 12, since from
        // 8 a reset would show no change.
        int From;
        const char* Label;
    } cases[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, 8, "125%"},
        {Qt::Key_Plus, Qt::NoModifier, 8, "125%"},
        {Qt::Key_Minus, Qt::KeypadModifier, 8, "90%"},
        {Qt::Key_Minus, Qt::NoModifier, 8, "90%"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 3, "100%"},
        {Qt::Key_Asterisk, Qt::NoModifier, 3, "100%"},
        {Qt::Key_Plus, Qt::ControlModifier, 8, "125%"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 8, "125%"},
        {Qt::Key_Equal, Qt::ControlModifier, 8, "125%"},
        {Qt::Key_Minus, Qt::ControlModifier, 8, "90%"},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 8, "90%"},
        {Qt::Key_0, Qt::ControlModifier, 12, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Modifiers | c.Key).toString().toStdString());
        // Set anew for each case, so that steps do not add up: from 8, plus leads to 7, which is
        // 125%, and minus to 9, which is 90%.
        w->Preview().SetZoom(c.From);
        QTest::keyClick(ScrollBox(*w), c.Key, c.Modifiers);
        EXPECT_EQ(Panel(*w, 0), QString::fromLatin1(c.Label));
    }
}

TEST_F(MainWindowTest, KeysOfThePreviewLeaveWhatIsTypedIntoTheGridAlone) {
    auto w = Start();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    Grid(*w)->setFocus();
    Grid(*w)->SetCurrentCell(1, TCategoryGridModel::colValue1);
    for (const QString& typed :
         {QStringLiteral("-"), QStringLiteral("7"), QStringLiteral("*"), QStringLiteral("+")}) {
        // The focus is looked up for every key, because typing into the cell opens an editor and
        // the following characters have to go there.
        QWidget* target = QApplication::focusWidget();
        // For these characters the Qt key code equals the character code, so the cast gives the
        // right key.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(typed[0].unicode()), typed,
                            Qt::NoModifier);
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("-7*+"));
    // The trailing "*+" stays in the editor but does not count towards the value. Grid row 1 is
    // category 0.
    EXPECT_EQ(w->Document().Chart().Categories()[0].Sample1().Value(), -7);
    // Three of the four characters are also zoom keys, and an unchanged label shows that none of
    // them reached the zoom commands.
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("100%"));
}

TEST_F(MainWindowTest, FitToWindowTakesTheLargestZoomThatShowsTheWholeChart) {
    for (const QSize size : {QSize(720, 480), QSize(1000, 700), QSize(1600, 1100)}) {
        SCOPED_TRACE(size.width());
        auto w = OnPreview(Start());
        w->resize(size);
        // Lets the new window size reach the scroll area before the command measures the room in
        // it.
        QApplication::processEvents();
        Action(*w, "acViewZoomFit")->trigger();
        // The scroll area shows or hides its scroll bars once the event loop runs.
        QApplication::processEvents();
        // This is the size the viewport has without scroll bars, so the result does not depend on
        // whether they happen to show.
        const QSize room = ScrollBox(*w)->maximumViewportSize();
        const int fit = w->Preview().Zoom();
        EXPECT_LE(PaintBox(*w)->width(), room.width());
        EXPECT_LE(PaintBox(*w)->height(), room.height());
        EXPECT_FALSE(ScrollBox(*w)->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(ScrollBox(*w)->verticalScrollBar()->isVisible());
        // The next finer divisor must overflow in at least one direction, or the fit was not the
        // largest. fit - 1 stays at 1 or more, because a picture 7128 points wide cannot fit these
        // windows at divisor 1.
        const QSize larger = TPreviewPaintBox::BoxSize(w->Preview().Picture(), fit - 1);
        EXPECT_TRUE(larger.width() > room.width() || larger.height() > room.height());
        EXPECT_FALSE(w->Document().Modified());
    }
}

TEST_F(MainWindowTest, CtrlWheelZoomsAroundThePointer) {
    auto w = OnPreview(Start());
    w->resize(900, 700);
    QApplication::processEvents();
    QWidget* viewport = ScrollBox(*w)->viewport();
    QScrollBar* h = ScrollBox(*w)->horizontalScrollBar();
    QScrollBar* v = ScrollBox(*w)->verticalScrollBar();
    const auto wheel = [&](QPoint at, int delta) {
        QWheelEvent event(QPointF(at), viewport->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport, &event);
    };
    // The picture's point under the pointer, in drawing points.
    const auto underPointer = [&](QPoint at) {
        // Scroll value plus pointer position is a pixel of the box; times the divisor it becomes a
        // drawing point, which can be compared across zooms.
        return QPointF(h->value() + at.x(), v->value() + at.y()) * w->Preview().Zoom();
    };
    const QPoint at(300, 200);
    w->Preview().SetZoom(4);
    h->setValue(400);
    v->setValue(300);
    // With divisor 4 this is (400 + 300) * 4 = 2800 across and (300 + 200) * 4 = 2000 down.
    const QPointF before = underPointer(at);
    const char* zoomingIn[] = {"225%", "250%"};
    for (const char* label : zoomingIn) {
        wheel(at, 120);
        EXPECT_EQ(Panel(*w, 0), QString::fromLatin1(label));
        // Scroll bars hold whole pixels, and one pixel is as many drawing points as the divisor,
        // so the point cannot be met exactly. At divisor 3, point 2800 lies at pixel 933.3;
        // scrolling to 633 puts point 2799 under the pointer.
        EXPECT_NEAR(underPointer(at).x(), before.x(), w->Preview().Zoom() + 8);
        EXPECT_NEAR(underPointer(at).y(), before.y(), w->Preview().Zoom() + 8);
    }
    // Half notches of a touchpad add up to one step; a notch down zooms out.
    wheel(at, -60);
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("250%"));
    wheel(at, -60);
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("225%"));
    // Rounding may have added up over three zoom steps, so 24 drawing points are allowed, which is
    // 8 pixels at divisor 3.
    EXPECT_NEAR(underPointer(at).x(), before.x(), 3 * 8);
    EXPECT_NEAR(underPointer(at).y(), before.y(), 3 * 8);
    // Without Ctrl the wheel still scrolls.
    const int scrolled = v->value();
    QWheelEvent plain(QPointF(at), viewport->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &plain);
    EXPECT_EQ(v->value(), scrolled + 8);
    EXPECT_EQ(Panel(*w, 0), QStringLiteral("225%"));
}

TEST_F(MainWindowTest, APictureFarLargerThanTheScreenPaintsOnlyWhatShows) {
    auto w = Start();
    w->show();
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    // Four metres by three at the finest resolution.
    Edit(*w, [&](TTarvoChart& chart) { chart.SetWidth(4000); });
    Edit(*w, [&](TTarvoChart& chart) { chart.SetHeight(3000); });
    Edit(*w, [&](TTarvoChart& chart) { chart.SetPointsPerMm(64); });
    w->Preview().RenderPreview(true);
    w->Preview().SetZoom(1);
    // 4000 mm at 64 points each make 256000, and 3000 mm make 192000. One image of that size at
    // four bytes a pixel would take over 196 GB, so the view depends on drawing just the tiles in
    // sight.
    EXPECT_EQ(PaintBox(*w)->size(), QSize(256000, 192000));
    ScrollBox(*w)->horizontalScrollBar()->setValue(100000);
    ScrollBox(*w)->verticalScrollBar()->setValue(100000);
    const QImage shown = ScrollBox(*w)->viewport()->grab().toImage();
    EXPECT_FALSE(shown.isNull());
    // Only the tiles under the viewport were drawn.
    const QSize viewport = ScrollBox(*w)->viewport()->size();
    // A stretch of the viewport can cut a tile at either end, hence the 2 added to the whole tiles
    // that fit. With a side of 256, a width of 1000 would allow 3 + 2 = 5 columns.
    const int side = TPreviewPaintBox::TileSide;
    EXPECT_LE(PaintBox(*w)->TilesDrawn(),
              (viewport.width() / side + 2) * (viewport.height() / side + 2));
    EXPECT_GT(PaintBox(*w)->TilesDrawn(), 0);
}

TEST(PreviewPaintBox, TheBoxIsHeldWithinWhatAWidgetCanBe) {
    TPicture picture;
    // The width is cut to MaxSide while the height keeps its own scale: the sides are limited
    // separately, so proportions are not kept at the limit.
    picture.Clear(INT32_MAX, 7128);
    EXPECT_EQ(TPreviewPaintBox::BoxSize(picture, 1), QSize(TPreviewPaintBox::MaxSide, 7128));
    EXPECT_EQ(TPreviewPaintBox::BoxSize(picture, 16).height(), 445);
    // A negative or zero extent gives an empty box, not a negative size.
    picture.Clear(-5, 0);
    EXPECT_EQ(TPreviewPaintBox::BoxSize(picture, 8), QSize(0, 0));
}

TEST(PreviewPaintBox, TilesShowWhatAWholePlaybackShows) {
    TTarvoChart chart;
    chart.Reset();
    chart.Categories()[0].SetTitleMode(TTitleMode::tmTitleBoth);
    const auto shared = std::make_shared<const TPicture>(Render(chart, true));
    const TPicture& rendered = *shared;
    // The whole picture at the first zoom, and the middle of the chart with its leader lines
    // at the largest.
    const struct {
        int Divisor;
        QRect Area;
    } cases[] = {{8, QRect(0, 0, 891, 630)}, {1, QRect(2900, 2600, 1300, 1200)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Divisor);
        TPreviewPaintBox box;
        box.SetPicture(shared);
        // The picture is stretched over the box, so the box needs exactly the size that belongs to
        // the divisor.
        box.resize(TPreviewPaintBox::BoxSize(rendered, c.Divisor));
        QImage tiled(c.Area.size(), QImage::Format_ARGB32_Premultiplied);
        tiled.fill(Qt::white);
        // Without the flag for the window background, the white fill stays under the tiles,
        // matching the image below.
        box.render(&tiled, QPoint(), QRegion(c.Area), QWidget::DrawChildren);

        QImage whole(c.Area.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            // The image covers only the compared area, so the playback is shifted until the area's
            // corner lies at the image's origin.
            painter.translate(-c.Area.topLeft());
            PlayPicture(rendered, painter, QRectF(QPointF(0, 0), QSizeF(box.size())));
        }
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (qAbs(qGray(tiled.pixel(x, y)) - qGray(whole.pixel(x, y))) > 24)
                    ++differing;
        // Lines and text may be smoothed a little differently where tiles meet, so a few pixels
        // may differ by more than 24 grey levels: fewer than 280 of the 561330 in the first case.
        EXPECT_LT(differing, whole.width() * whole.height() / 2000);
        // With a single tile there would be no seams to compare.
        EXPECT_GT(box.TilesDrawn(), 1);
    }
}

namespace {

// The box painted into an image of a colour no chart here uses, where nothing was painted.
QImage Painted(TPreviewPaintBox& box) {
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    box.render(&image, QPoint(), QRegion(box.rect()), QWidget::DrawChildren);
    return image;
}

// The box's picture as its tiles show it once they are all drawn.
QImage Tiled(const TPicture& picture, QSize box) {
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    const int side = TPreviewPaintBox::TileSide;
    // The loops run until a tile would start beyond the box. Tiles in the last row and column may
    // reach past the image, where the painter clips them.
    for (int row = 0; row * side < box.height(); ++row)
        for (int column = 0; column * side < box.width(); ++column)
            painter.drawImage(QPoint(column * side, row * side),
                              TPreviewPaintBox::DrawTile(picture, box, 1, column, row));
    return image;
}

void WaitForTiles(const TPreviewPaintBox& box) {
    // The wait keeps the event loop running, so finished tiles can arrive meanwhile. After 60
    // seconds it gives up and the test is marked as failed.
    EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.Drawing(); }, 60'000));
}

int Unpainted(const QImage& image) {
    // Only an exact magenta counts, so a pixel blended with anything else is taken as painted.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == QColor(Qt::magenta).rgb();
    return count;
}

// A chart whose picture has more records than the box draws while the window waits.
void FillLargeChart(TTarvoChart& chart) {
    TCategoriesCollection& categories = chart.Categories();
    // Lives until the function returns and so spans the clearing and all 3000 additions.
    const TCategoriesUpdate update(categories);
    categories.Clear();
    for (int i = 0; i < 3000; ++i) {
        TCategory& c = categories.Add();
        c.SetTitle(QStringLiteral("Категория %1").arg(i));
        // The remainder is taken before the product, so the values cycle from 1000 to 2500 here
        // and from 1200 to 2400 below. Category 8 gets 1250 and 2100.
        c.Sample1().SetValue(1000 + i % 7 * 250);
        c.Sample2().SetValue(1200 + i % 5 * 300);
    }
}

} // namespace

TEST(PreviewPaintBox, ALargePictureShowsTheTilesBeforeUntilItsOwnAreDrawn) {
    TTarvoChart chart;
    chart.Reset();
    FillLargeChart(chart);
    const auto picture = std::make_shared<const TPicture>(Render(chart, true));
    // A smaller picture could be drawn while the window waits, and the checks of Drawing() below
    // would then mean nothing.
    ASSERT_GT(picture->Records().size(), TPreviewPaintBox::DrawnWhileWaiting);

    TPreviewPaintBox box;
    box.SetPicture(picture);
    box.resize(TPreviewPaintBox::BoxSize(*picture, 16));
    Painted(box);
    EXPECT_TRUE(box.Drawing());
    WaitForTiles(box);
    // The match is exact, with no tolerance as for a whole playback, because both sides are made
    // of tiles.
    EXPECT_EQ(Painted(box), Tiled(*picture, box.size()));

    // A zoom step shows the tiles drawn before, stretched, at once; then the new ones, the
    // same as if they had been drawn while the window waited. A step on before they are all
    // there ends in the tiles of the last size alone.
    box.resize(TPreviewPaintBox::BoxSize(*picture, 12));
    const QImage first = Painted(box);
    EXPECT_TRUE(box.Drawing());
    // Less than a fiftieth of the box may be left bare, so the old tiles must cover nearly all of
    // it.
    EXPECT_LT(Unpainted(first), first.width() * first.height() / 50);
    // Resized while tiles for divisor 12 are still being drawn. None of them may remain in the
    // final image.
    box.resize(TPreviewPaintBox::BoxSize(*picture, 10));
    Painted(box);
    WaitForTiles(box);
    EXPECT_FALSE(box.Drawing());
    EXPECT_EQ(Painted(box), Tiled(*picture, box.size()));
}

TEST(PreviewPaintBox, ABoxGoesWhileItsTilesAreDrawn) {
    TTarvoChart chart;
    chart.Reset();
    FillLargeChart(chart);
    auto picture = std::make_shared<const TPicture>(Render(chart, true));
    // A weak pointer watches the picture without keeping it alive.
    const std::weak_ptr<const TPicture> held = picture;
    {
        TPreviewPaintBox box;
        // Moved in, so that the test holds no reference of its own and the picture's life depends
        // on the box and its drawing alone.
        box.SetPicture(std::move(picture));
        box.resize(TPreviewPaintBox::BoxSize(*held.lock(), 4));
        Painted(box);
        // The box has to be destroyed in the middle of its work, or the test would show nothing.
        ASSERT_TRUE(box.Drawing());
    }
    // Every tile begun has let go of the picture, and none reaches the box once it is gone.
    EXPECT_TRUE(held.expired());
    // Delivers whatever is still queued, so a late result aimed at the destroyed box would come to
    // light here.
    QApplication::processEvents();
}

TEST_F(MainWindowTest, AnEditWhileTheTilesAreDrawnEndsInTheNewPicture) {
    auto w = Start();
    w->resize(1280, 800);
    w->show();
    // Made on the Data page, so the large picture is first rendered by the switch of pages that
    // follows.
    Edit(*w, [](TTarvoChart& chart) { FillLargeChart(chart); });
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    TPreviewPaintBox& box = *PaintBox(*w);
    Painted(box);
    ASSERT_TRUE(box.Drawing());

    // Typed while the tiles of the picture before are on their way: the view ends showing the
    // new picture, whatever the threads drawing the old one were doing.
    Edit(*w, [](TTarvoChart& chart) { chart.Categories()[0].SetTitle(QStringLiteral("Новая")); });
    // Taken after the edit, which has already been rendered because the Preview page shows.
    const TPicture& now = w->Preview().Picture();
    EXPECT_TRUE(ShowsText(now, QStringLiteral("Новая")));
    Painted(box);
    WaitForTiles(box);
    EXPECT_EQ(Painted(box), Tiled(now, box.size()));

    // Another chart opened: the one before does not stand in for it while its tiles are drawn.
    TTarvoChart other;
    other.Reset();
    FillLargeChart(other);
    other.Categories()[0].SetTitle(QStringLiteral("Другая"));
    const QString path = FDir.filePath(QStringLiteral("other.dtx"));
    SaveToFile(other, path);
    w->Document().Open(path);
    // Painted straight after opening, while the new chart's tiles are still on their way.
    const QImage first = Painted(box);
    ASSERT_TRUE(box.Drawing());
    // The window's background alone, where a skin may have painted it.
    QImage plain(first.size(), first.format());
    plain.fill(first.pixel(0, 0));
    // A single colour throughout means that no old tile was stretched into view, as happens after
    // a zoom step.
    EXPECT_EQ(first, plain);
    WaitForTiles(box);
    // The picture is asked for again, since opening the file has replaced the one compared above.
    EXPECT_EQ(Painted(box), Tiled(w->Preview().Picture(), box.size()));
}
