#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

class TPicture;
class TTarvoChart;

// The renderer's texts.
struct TRenderer {
    Q_DECLARE_TR_FUNCTIONS(TRenderer)
};

// What the headless renderer needs of Qt, in one of its two builds. tarvocharts-render runs on
// QtCore alone: it writes metafiles, dumps and chart files, measures texts from the font
// metrics cache (having fonts it has not met measured by tarvocharts-measure-fonts), and hands
// any run that paints (PNG, PDF, SVG) over to tarvocharts-render-qt, which starts Qt's GUI
// application, measures with Qt's font engines and does it all.
class TRenderSession {
public:
    TRenderSession(int& argc, char** argv);
    ~TRenderSession();
    TRenderSession(const TRenderSession&) = delete;
    TRenderSession& operator=(const TRenderSession&) = delete;

    QStringList Arguments() const;
    // Returns once this program writes every output named; otherwise the whole run goes on in
    // the one that does, and this call returns only to fail with ETarvoError.
    void WriteHere(const QStringList& outputs);
    // Renders the chart, its texts measured as this program measures them.
    TPicture Render(TTarvoChart& chart, bool framed);
    // Whether this program paints files of the type the path's extension names, and paints
    // the chart's picture into one: a PNG at dotsPerInch, or at its default size for 0.
    bool WritesPicture(const QString& path) const;
    void WritePicture(const TTarvoChart& chart, const TPicture& picture, const QString& path,
                      int dotsPerInch);

private:
    struct TState;
    std::unique_ptr<TState> F;
};

// The path of a helper program of the renderer: beside it in the build, or in its folder of
// helpers once installed; empty when neither has it.
QString RendererHelper(const QString& name);
