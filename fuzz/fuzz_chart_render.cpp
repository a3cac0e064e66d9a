// Loads arbitrary bytes as a chart file and renders what loads: the picture, its enhanced
// metafile and its playback onto a small image. Hostile lengths, counts, font sizes and steps
// must neither crash nor overflow nor run away.
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/ChartFile.h"
#include "persistence/IniFile.h"
#include "render/EmfWriter.h"
#include "render/PainterPlayback.h"
#include "render/QtFonts.h"
#include "render/Render.h"

#include "FuzzInputFile.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Very many categories cost time in proportion and find nothing new.
constexpr int MaxCategoriesToRender = 200;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts need the GUI side of Qt; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroyed at exit, it would outlive Qt's own statics.
    static const QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    UseQtFontMetrics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        WriteFuzzFile(QStringLiteral("input.dtx"), reinterpret_cast<const char*>(data), size);

    TTarvoChart chart;
    try {
        // Loading a million categories is the reader's target's work; here it only slows.
        if (TIniFile(input).ReadInteger(QStringLiteral("Header"), QStringLiteral("CategoriesCount"),
                                        0) > MaxCategoriesToRender)
            return 0;
        LoadFromFile(chart, input);
    } catch (const ETarvoError&) {
        return 0;
    }
    const TPicture picture = Render(chart, true);
    const QByteArray emf = EmfBytes(picture, chart.Width(), chart.Height());
    if (emf.size() < 108)
        std::abort();

    // Shown as the preview shows it: the same scale both ways, here at most 64 pixels a side.
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return 0;
    const double scale = 64.0 / std::max(picture.Width(), picture.Height());
    const QSize shown(std::max(int(picture.Width() * scale), 1),
                      std::max(int(picture.Height() * scale), 1));
    QImage image(shown, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlayPicture(picture, painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    return 0;
}
