/*
 * Runs the renderer on Qt's GUI application, so this program measures texts with Qt's fonts and
 * paints the picture files itself. Construction goes in a fixed order: environment, application,
 * font metrics.
 */
#include "RenderSession.h"

#include "model/TarvoChart.h"
#include "render/PictureFiles.h"
#include "render/QtFonts.h"
#include "render/Render.h"

#include "QtArguments.h"

#include <QGuiApplication>

struct TRenderSession::TState {
    explicit TState(int argc, char** argv) : Arguments(argc, argv), App(Arguments.Count(), argv) {}
    // Declared before App, so it is built first and destroyed last: the application keeps a
    // reference to its count.
    TQtArguments Arguments;
    QGuiApplication App;
};

namespace {
void SetUpQt() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No event loop runs: Qt's own event dispatcher starts sooner than GLib's.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}
} // namespace

TRenderSession::TRenderSession(int& argc, char** argv) {
    // The platform plugin is chosen while the application is constructed, so the variables must be
    // set before that; values the user has set are kept.
    SetUpQt();
    F = std::make_unique<TState>(argc, argv);
    UseQtFontMetrics();
}

TRenderSession::~TRenderSession() = default;

QStringList TRenderSession::Arguments() const {
    return F->Arguments.All(QCoreApplication::arguments());
}

void TRenderSession::WriteHere(const QStringList&) {}

TPicture TRenderSession::Render(TTarvoChart& chart, bool framed) { return ::Render(chart, framed); }

bool TRenderSession::WritesPicture(const QString& path) const { return IsPictureFileType(path); }

void TRenderSession::WritePicture(const TTarvoChart& chart, const TPicture& picture,
                                  const QString& path, int dotsPerInch) {
    SavePictureFile(picture, path, chart.PointsPerMm(), dotsPerInch,
                    QSizeF(chart.Width(), chart.Height()));
}
