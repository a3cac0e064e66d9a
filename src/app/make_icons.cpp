// tarvocharts-icons: draws the program's scalable icon in the fixed sizes of the hicolor icon
// theme, for desktops that look there for bitmaps, both as the program's icon and as the icon
// of its chart files. Run at build time: SVG OUTDIR SIZE...

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() < 3) {
        std::fputs("Usage: tarvocharts-icons ICON.svg OUTDIR SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tarvocharts-icons: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    for (const QString& text : args.mid(2)) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "tarvocharts-icons: bad size %s\n", qPrintable(text));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        const QString folder = QStringLiteral("%1/hicolor/%2x%2").arg(args[1]).arg(size);
        for (const auto& [context, name] : {std::pair{"apps", "tarvocharts"},
                                            std::pair{"mimetypes", "application-x-tarvochart"}}) {
            const QString dir = folder + u'/' + QLatin1String(context);
            const QString path = dir + u'/' + QLatin1String(name) + QStringLiteral(".png");
            if (!QDir().mkpath(dir) || !image.save(path, "PNG")) {
                std::fprintf(stderr, "tarvocharts-icons: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
