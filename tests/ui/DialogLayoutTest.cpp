// The dialogs' controls stay at their given places and every caption fits its control in the
// dialog font.
#include "DialogTestSupport.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

QString WithoutAccelerator(QString text) { return text.remove(QLatin1Char('&')); }

// Whether the widget lies inside its parent's area.
void ExpectInsideParent(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    EXPECT_TRUE(QRect(QPoint(0, 0), parent->size()).contains(widget->geometry()))
        << widget->objectName().toStdString() << " outside " << parent->objectName().toStdString();
}

// Every caption of the shown page and of the frame fits its control.
void ExpectNothingCut(QDialog& dialog, QWidget* page) {
    for (auto* label : page->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->objectName().startsWith(QLatin1String("pnl")))
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        ExpectInsideParent(label);
    }
    for (auto* box : page->findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_GE(box->width(), box->sizeHint().width());
        ExpectInsideParent(box);
    }
    for (auto* group : page->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(group->objectName().toStdString());
        const QString title = WithoutAccelerator(group->title()).trimmed();
        EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(title) + 8);
        ExpectInsideParent(group);
        for (auto* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            ExpectInsideParent(child);
    }
    for (auto* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ExpectInsideParent(child);
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GE(button->width(),
                  button->fontMetrics().horizontalAdvance(WithoutAccelerator(button->text())) + 12);
        ExpectInsideParent(button);
    }
}

TEST(DialogLayout, EveryCaptionFitsAndEveryControlIsInsideItsParent) {
    const std::vector<std::pair<const char*, std::function<bool(TTarvoChart&)>>> dialogs = {
        {"title", [](TTarvoChart& c) { return EditTitle(c.Title(), nullptr); }},
        {"bar", [](TTarvoChart& c) { return EditBar(c.LeftBar(), nullptr); }},
        {"table", [](TTarvoChart& c) { return EditTable(c.Table(), nullptr); }},
        {"horizontal axis", [](TTarvoChart& c) { return EditHorzAxis(c.HorzAxis(), nullptr); }},
        {"vertical axis", [](TTarvoChart& c) { return EditVertAxis(c.VertAxis(), nullptr); }},
        {"walls", [](TTarvoChart& c) { return EditWalls(c.Walls(), nullptr); }},
        {"chart", [](TTarvoChart& c) { return EditChart(c, nullptr); }},
        {"options", [](TTarvoChart& c) { return EditOptions(c, nullptr); }},
    };
    for (const auto& [name, edit] : dialogs) {
        SCOPED_TRACE(name);
        TTarvoChart chart;
        chart.Reset();
        RunModal<bool>([&] { return edit(chart); },
                       [&](QDialog& d) {
                           auto* pages = d.findChild<QTabWidget*>(QStringLiteral("pCtrl"));
                           if (!pages) {
                               ExpectNothingCut(d, &d);
                               return;
                           }
                           EXPECT_GE(pages->width(), pages->tabBar()->sizeHint().width());
                           for (int i = 0; i < pages->count(); ++i) {
                               SCOPED_TRACE(pages->tabText(i).toStdString());
                               pages->setCurrentIndex(i);
                               QApplication::processEvents();
                               ExpectNothingCut(d, pages->widget(i));
                           }
                       });
    }
}

} // namespace
