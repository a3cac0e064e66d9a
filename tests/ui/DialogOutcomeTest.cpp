// What the main window does after a property dialog or the options dialog closes.
#include "DialogTestSupport.h"
#include "MainTestSupport.h"

#include "model/FormatSettings.h"
#include "ui/main/CategoryGrid.h"

#include <QAbstractItemModel>

namespace {

// Counts the paint events of the grid's viewport. The grid also repaints whenever its window
// comes back to the front, which is no sign of the new pattern: those events are kept from it.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QAbstractItemView* grid) : FGrid(grid) {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    ~TPaintCounter() override {
        FGrid->removeEventFilter(this);
        FGrid->viewport()->removeEventFilter(this);
    }
    int Count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            Count += watched == FGrid->viewport();
            return false;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return watched == FGrid;
        default:
            return false;
        }
    }

private:
    QAbstractItemView* FGrid;
};

TEST_F(MainWindowTest, ADialogThatFailsOnABadNumberLeavesTheWrittenFieldsMarked) {
    const QString path = WriteChart(QStringLiteral("titled.dtx"));
    auto w = Start({path});
    Pages(*w)->setCurrentWidget(Page(*w, "tshPreview"));
    ASSERT_FALSE(w->Document().Modified());
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Ok};
    RunModal<void>([&] { Trigger(Action(*w, "acPropTitle")); },
                   [](QDialog& dialog) {
                       TypeInto(dialog, QStringLiteral("edTitle"),
                                QStringLiteral("Новый заголовок"));
                       TypeInto(dialog, QStringLiteral("edHeight"), QStringLiteral("много"));
                       ClickOk(dialog);
                   });
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TStdDialogs::TMsgIcon::Error);
    // The text before the bad number is in the document, and the document says so.
    EXPECT_EQ(w->Document().Chart().Title().Caption(), QStringLiteral("Новый заголовок"));
    EXPECT_TRUE(w->Document().Modified());
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("Изменен"));
    EXPECT_TRUE(ShowsText(w->Preview().Picture(), QStringLiteral("Новый заголовок")));
    EXPECT_TRUE(Framed(w->Preview().Picture()));

    // So closing asks before the change is lost.
    FDialogs.MessageAnswers = {TStdDialogs::TMsgResult::Cancel};
    EXPECT_FALSE(w->close());
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    EXPECT_EQ(FDialogs.Messages[1].Icon, TStdDialogs::TMsgIcon::Question);
}

TEST_F(MainWindowTest, TheGridShowsANewNumberPatternOnceTheOptionsCloseWithOk) {
    const TScopedFormatSettings format({u',', u' '});
    auto w = Start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    TPaintCounter paints(Grid(*w));
    RunModal<void>([&] { Trigger(Action(*w, "acEditOptions")); },
                   [](QDialog& dialog) {
                       TypeInto(dialog, QStringLiteral("edNumFormat"), QStringLiteral("0.00"));
                       ClickOk(dialog);
                   });
    paints.Count = 0;
    QCoreApplication::processEvents();
    EXPECT_GT(paints.Count, 0) << "the grid is drawn again";
    const QAbstractItemModel* model = Grid(*w)->model();
    EXPECT_EQ(model->index(0, 2).data(Qt::DisplayRole).toString(), QStringLiteral("5000,00"));
    EXPECT_FALSE(w->Document().Modified());
}

} // namespace
