/*
 * Holds a fixed table of named builders, each turning a chart into one ready-made window, and
 * helpers that walk a window's tabs. A caller picks an entry, runs its builder on a chart that
 * must outlive the window, then steps through the pages by index. The builders share two pieces of
 * state: the language variable and the settings directory.
 */
#include "WindowGallery.h"

#include "i18n/LanguageChoice.h"
#include "ui/dialogs/BarEdit.h"
#include "ui/dialogs/HorzAxisEdit.h"
#include "ui/dialogs/RecoveryDialog.h"
#include "ui/dialogs/TableEdit.h"
#include "ui/dialogs/TarvoChartEdit.h"
#include "ui/dialogs/TitleEdit.h"
#include "ui/dialogs/UfrmAbout.h"
#include "ui/dialogs/UfrmOpt.h"
#include "ui/dialogs/VertAxisEdit.h"
#include "ui/dialogs/WallsEdit.h"
#include "ui/main/UMain.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// A property dialog filled from its element, as its edit routine opens it.
template <typename TDialog, typename... TElements>
std::unique_ptr<QWidget> Filled(TElements&... elements) {
    auto dialog = std::make_unique<TDialog>(nullptr);
    // The elements come before the load, since LoadValues takes no arguments and has only what the
    // dialog already holds.
    dialog->SetElement(elements...);
    dialog->LoadValues();
    return dialog;
}

// Filled takes its elements by non-const reference, so the options dialog needs a named variable
// here, not a temporary.
TLanguageChoice GalleryLanguage = TLanguageChoice::lcSystem;

// The main window on a settings file of its own, which it writes as it goes.
std::unique_ptr<QWidget> MainWindow() {
    // Static because a local directory would be deleted on return, while the window still uses the
    // path. Every main window built in one run therefore shares the same ini file.
    static const QTemporaryDir settings;
    return std::make_unique<TfrmMain>(QStringList(),
                                      settings.filePath(QStringLiteral("TarvoCharts.ini")));
}

} // namespace

const std::vector<TGalleryWindow>& GalleryWindows() {
    static const std::vector<TGalleryWindow> windows = {
        {"title", [](TTarvoChart& c) { return Filled<TfrmTitleEdit>(c.Title()); }},
        {"left-bar", [](TTarvoChart& c) { return Filled<TfrmBarEdit>(c.LeftBar()); }},
        {"right-bar", [](TTarvoChart& c) { return Filled<TfrmBarEdit>(c.RightBar()); }},
        {"table", [](TTarvoChart& c) { return Filled<TfrmTableEdit>(c.Table()); }},
        {"horizontal-axis", [](TTarvoChart& c) { return Filled<TfrmHorzAxisEdit>(c.HorzAxis()); }},
        {"vertical-axis", [](TTarvoChart& c) { return Filled<TfrmVertAxisEdit>(c.VertAxis()); }},
        {"plot-area", [](TTarvoChart& c) { return Filled<TfrmWallsEdit>(c.Walls()); }},
        {"chart-area", [](TTarvoChart& c) { return Filled<TfrmTarvoChartEdit>(c); }},
        {"options", [](TTarvoChart& c) { return Filled<TfrmOptions>(c, GalleryLanguage); }},
        {"about", [](TTarvoChart&) { return std::make_unique<TfrmAbout>(nullptr); }},
        {"recovery",
         [](TTarvoChart&) {
             // A fixed time keeps the list the same on every run: the entries show 17:45 and, 3600
             // seconds earlier, 16:45.
             const QDateTime time(QDate(2025, 3, 14), QTime(17, 45));
             return std::make_unique<TfrmRecovery>(
                 std::vector<TRecoveryListEntry>{
                     {QStringLiteral("/home/user/Отчёты/Выручка по регионам.dtx"), time},
                     {QStringLiteral("Без имени"), time.addSecs(-3600)}},
                 nullptr);
         }},
        {"main", [](TTarvoChart&) { return MainWindow(); }},
    };
    return windows;
}

// The pointers stay owned by the window and must not outlive it. A tab widget without tabs gives
// an empty list.
std::vector<QWidget*> PagesOf(QWidget& window) {
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pCtrl"));
    if (!pages)
        return {&window};
    std::vector<QWidget*> result;
    for (int i = 0; i < pages->count(); ++i)
        result.push_back(pages->widget(i));
    return result;
}

// Indexes match PagesOf; without a "pCtrl" tab widget nothing happens, as page 0 is the window
// itself.
void ShowPage(QWidget& window, int index) {
    if (auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pCtrl")))
        pages->setCurrentIndex(index);
}
