#pragma once

#include "model/TarvoChart.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// Every window of the editor, each built as it opens on a new chart, for the tests and the
// screenshots that look at all of them. A window added to the program is added here.
struct TGalleryWindow {
    QString Name;
    std::function<std::unique_ptr<QWidget>(TTarvoChart& chart)> Build;
};

const std::vector<TGalleryWindow>& GalleryWindows();

// The pages of a window with a page control, or the window itself as its one page. Showing
// page `index` brings it to the front.
std::vector<QWidget*> PagesOf(QWidget& window);
void ShowPage(QWidget& window, int index);
