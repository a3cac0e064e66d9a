// The least a program built on QtGui does before it can draw a chart: start the GUI application
// on the offscreen platform and measure one text in "Arial", whose width it writes to the file
// named by its argument. compare.sh times it beside the renderer as the floor under both.

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(85);
    const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Category 1"));
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(width)) > 0 ? 0 : 1;
}
