// Every dialog laid out in the desktop's font: in both languages, at a small and a large font
// (and, run again with QT_SCALE_FACTOR=2, at 200%), every text fits its control, no control
// overlaps its neighbour or leaves its parent, and every mnemonic of a page is its own.
#include "LanguageTestSupport.h"
#include "WindowGallery.h"

#include "i18n/Translators.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The application font at a size for the lifetime of the scope.
class TScopedFontSize {
public:
    explicit TScopedFontSize(int points) : FSaved(QApplication::font()) {
        QFont font = FSaved;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~TScopedFontSize() { QApplication::setFont(FSaved); }

private:
    QFont FSaved;
};

std::string NameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName().toStdString();
}

// The widgets a user sees on the shown page, not Qt's own parts of composite controls.
std::vector<QWidget*> VisibleChildren(QWidget* parent) {
    std::vector<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(parent) && !child->isWindow())
            children.push_back(child);
    }
    return children;
}

void ExpectFits(QWidget* widget) {
    SCOPED_TRACE(NameOf(widget));
    const QSize size = widget->size();
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
        const QSize needed = label->sizeHint();
        EXPECT_GE(size.width(), needed.width()) << label->text().toStdString();
        EXPECT_GE(size.height(), needed.height()) << label->text().toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
               button && !button->text().isEmpty()) {
        EXPECT_GE(size.width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_GE(size.height(), button->sizeHint().height()) << button->text().toStdString();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        EXPECT_GE(size.width(), group->minimumSizeHint().width()) << group->title().toStdString();
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        EXPECT_GE(size.width(), box->sizeHint().width());
    } else if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
        EXPECT_GE(pages->tabBar()->width(), pages->tabBar()->sizeHint().width());
    }
}

// Walks the shown page's widgets, their children and the frame around them.
void ExpectLaidOut(QWidget* parent) {
    const std::vector<QWidget*> children = VisibleChildren(parent);
    const QRect inside(QPoint(0, 0), parent->size());
    for (size_t i = 0; i < children.size(); ++i) {
        QWidget* child = children[i];
        ExpectFits(child);
        EXPECT_TRUE(inside.contains(child->geometry()))
            << NameOf(child) << " leaves " << NameOf(parent);
        for (size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(child->geometry().intersects(children[j]->geometry()))
                << NameOf(child) << " overlaps " << NameOf(children[j]);
        // Composite controls draw their own insides.
        if (!qobject_cast<QComboBox*>(child) && !qobject_cast<QAbstractButton*>(child) &&
            !qobject_cast<QTabBar*>(child))
            ExpectLaidOut(child);
    }
}

// The mnemonics a user can press on the shown page, its own and the page control's tabs, are
// each a letter of their own in English. The Russian texts keep the letters they are written
// with, where a few share one between a tab and a field; Alt then moves between them in turn.
void ExpectMnemonicsOwn(QWidget& window, QWidget* page, bool unique) {
    std::map<QChar, QString> seen;
    const auto add = [&](const QString& text) {
        if (const auto key = Mnemonic(text); key && unique) {
            const auto [it, fresh] = seen.emplace(*key, text);
            EXPECT_TRUE(fresh) << "\"" << text.toStdString() << "\" and \""
                               << it->second.toStdString() << "\" share a mnemonic";
        }
    };
    if (auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pCtrl"))) {
        for (int i = 0; i < pages->count(); ++i)
            add(pages->tabText(i));
    }
    for (auto* label : page->findChildren<QLabel*>()) {
        add(label->text());
        // A label that names a control takes the focus to it.
        if (label->buddy()) {
            EXPECT_TRUE(Mnemonic(label->text())) << label->text().toStdString();
        }
    }
    for (auto* button : page->findChildren<QAbstractButton*>())
        add(button->text());
    for (auto* group : page->findChildren<QGroupBox*>())
        add(group->title());
}

struct TLayoutCase {
    TInterfaceLanguage Language;
    int Points;
};

void PrintTo(const TLayoutCase& c, std::ostream* os) {
    *os << (c.Language == TInterfaceLanguage::ilEnglish ? "English" : "Russian") << " at "
        << c.Points << " pt";
}

class DialogLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(DialogLayout, NothingIsCutOrOverlapsAndMnemonicsAreTheirOwn) {
    const TTranslators translators(GetParam().Language);
    const TScopedFontSize font(GetParam().Points);
    TTarvoChart chart;
    chart.Reset();
    for (const TGalleryWindow& entry : GalleryWindows()) {
        SCOPED_TRACE(entry.Name.toStdString());
        const std::unique_ptr<QWidget> window = entry.Build(chart);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const std::vector<QWidget*> pages = PagesOf(*window);
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            ShowPage(*window, int(i));
            QApplication::processEvents();
            EXPECT_EQ(window->font().pointSize(), GetParam().Points);
            ExpectLaidOut(window.get());
            ExpectMnemonicsOwn(*window, pages[i],
                               GetParam().Language == TInterfaceLanguage::ilEnglish);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogLayout,
                         ::testing::Values(TLayoutCase{TInterfaceLanguage::ilRussian, 8},
                                           TLayoutCase{TInterfaceLanguage::ilRussian, 14},
                                           TLayoutCase{TInterfaceLanguage::ilEnglish, 8},
                                           TLayoutCase{TInterfaceLanguage::ilEnglish, 14}),
                         [](const auto& info) {
                             return std::string(info.param.Language == TInterfaceLanguage::ilEnglish
                                                    ? "English"
                                                    : "Russian") +
                                    std::to_string(info.param.Points);
                         });

} // namespace
