// Shows the editor's windows for a screen reader walk or a screenshot: every window of the
// gallery at once, or one of them at one of its pages. The language follows the desktop as the
// editor's does. Each window shown is announced on standard output as "window NAME\tTITLE",
// then "ready" once all are up; the program runs until it is ended.
#include "WindowGallery.h"

#include "i18n/Translators.h"
#include "ui/common/TarvoApplication.h"
#include "ui/main/ImageResources.h"

#include <QCommandLineParser>
#include <QTimer>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv) {
    TTarvoApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("Show only NAME."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Show page N (from 0)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption fontSize(QStringLiteral("font-size"),
                                      QStringLiteral("The desktop's font size in points."),
                                      QStringLiteral("POINTS"));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("List each window with its number of pages."));
    parser.addOptions({only, page, fontSize, list});
    parser.process(application);

    const TTranslators translators(ResolveLanguage(TLanguageChoice::lcSystem));
    InitImageResources();
    if (parser.isSet(fontSize)) {
        QFont font = QApplication::font();
        font.setPointSize(parser.value(fontSize).toInt());
        QApplication::setFont(font);
    }

    TTarvoChart chart;
    chart.Reset();
    std::vector<std::unique_ptr<QWidget>> shown;
    for (const TGalleryWindow& window : GalleryWindows()) {
        if (parser.isSet(only) && parser.value(only) != window.Name)
            continue;
        std::unique_ptr<QWidget> widget = window.Build(chart);
        if (parser.isSet(list)) {
            std::printf("%s %zu\n", qPrintable(window.Name), PagesOf(*widget).size());
            continue;
        }
        ShowPage(*widget, parser.value(page).toInt());
        widget->show();
        // The title as the desktop shows it, without the place of the modified mark.
        std::printf("window %s\t%s\n", qPrintable(window.Name),
                    qPrintable(widget->windowHandle()->title()));
        shown.push_back(std::move(widget));
    }
    if (parser.isSet(list))
        return 0;
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return application.exec();
}
