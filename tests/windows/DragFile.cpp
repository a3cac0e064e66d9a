// A file to drag onto another program's window, as a file manager offers it: a small window
// named "drag FILE" that starts dragging the file's URL as soon as a mouse button goes down on
// it. The program that takes the drop reads the URL from this one after the drop, so it runs on
// until it is ended; once the drag is over, its window is named "dropped FILE".
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class TDragSource : public QWidget {
public:
    explicit TDragSource(const QString& path) : FPath(path) {
        setWindowTitle(QStringLiteral("drag ") + path);
        resize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(FPath)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        setWindowTitle(QStringLiteral("dropped ") + FPath);
    }

private:
    QString FPath;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    TDragSource source(QString::fromLocal8Bit(argv[1]));
    source.show();
    return application.exec();
}
