// Opening the grid's editor on a value and closing it without typing writes the shown text
// back; under every locale that text must read back as the value shown, or a glance at a cell
// turns 7500 into 7.5.
#include "WindowFixture.h"

#include "model/FormatSettings.h"
#include "model/TarvoChart.h"
#include "ui/main/CategoryGrid.h"
#include "ui/main/CategoryGridModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

struct TLocaleCase {
    std::string Name;
    TFormatSettings Settings;
};

void PrintTo(const TLocaleCase& c, std::ostream* os) { *os << c.Name; }

class GridEditor : public THardeningWindowTest,
                   public ::testing::WithParamInterface<TLocaleCase> {};

TEST_P(GridEditor, OpeningAndClosingTheEditorKeepsTheValue) {
    const TScopedFormatSettings locale(GetParam().Settings);
    auto w = Start();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (const double value : {7500.0, -1234567.25, 0.5, 1e14}) {
        Edit(*w, [&](TTarvoChart& chart) { chart.Categories()[0].Sample1().SetValue(value); });
        Grid(*w)->SetCurrentCell(1, TCategoryGridModel::colValue1);
        Grid(*w)->setFocus();
        QTest::keyClick(Grid(*w), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Document().Chart().Categories()[0].Sample1().Value(), value)
            << "the editor showed \"" << editor->text().toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, GridEditor,
    ::testing::Values(TLocaleCase{"russian", {QLatin1Char(','), QChar(0x00A0)}},
                      TLocaleCase{"english", {QLatin1Char('.'), QLatin1Char(',')}},
                      TLocaleCase{"german", {QLatin1Char(','), QLatin1Char('.')}},
                      TLocaleCase{"swiss", {QLatin1Char('.'), QLatin1Char('\'')}}),
    [](const auto& info) { return info.param.Name; });

} // namespace
