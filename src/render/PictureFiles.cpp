#include "render/PictureFiles.h"

#include "model/TarvoError.h"
#include "render/PainterPlayback.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {
constexpr double MaxPngArea = 32.0 * 1024 * 1024;
// The largest page PDF readers accept, 200 inches.
constexpr double MaxPageMm = 5080;

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw ETarvoError(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason));
}

// The target opened for writing; committing renames it over the file, and a failure on the way
// discards it so no partial file remains.
class TTargetFile {
public:
    explicit TTargetFile(const QString& path) : FFile(path) {
        if (!FFile.open(QIODevice::WriteOnly))
            Fail(path, FFile.errorString());
    }
    QIODevice* Device() { return &FFile; }
    void Commit() {
        if (!FFile.commit())
            Fail(FFile.fileName(), FFile.errorString());
    }

private:
    QSaveFile FFile;
};

QSizeF PageSizeMm(const TPicture& picture, int pointsPerMm) {
    const double perMm = pointsPerMm > 0 ? pointsPerMm : 1;
    return {std::clamp(picture.Width() / perMm, 1.0, MaxPageMm),
            std::clamp(picture.Height() / perMm, 1.0, MaxPageMm)};
}

void Play(const TPicture& picture, QPainter& painter, const QRectF& target, const QString& path) {
    if (!painter.isActive())
        Fail(path, QStringLiteral("the drawing could not be started"));
    PlayPicture(picture, painter, target);
    if (!painter.end())
        Fail(path, QStringLiteral("the drawing could not be finished"));
}
} // namespace

QSize DefaultPngSize(const TPicture& picture) {
    double width = std::max(std::round(picture.Width() / 8.0), 1.0);
    double height = std::max(std::round(picture.Height() / 8.0), 1.0);
    const double shrink = std::min(
        {1.0, MaxPngSide / width, MaxPngSide / height, std::sqrt(MaxPngArea / (width * height))});
    width = std::max(std::floor(width * shrink), 1.0);
    height = std::max(std::floor(height * shrink), 1.0);
    return {int(width), int(height)};
}

void SavePicturePng(const TPicture& picture, const QString& path, QSize size) {
    size = size.boundedTo({MaxPngSide, MaxPngSide}).expandedTo({1, 1});
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        Fail(path, QStringLiteral("not enough memory for an image of %1 × %2 pixels")
                       .arg(size.width())
                       .arg(size.height()));
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Play(picture, painter, QRectF(QPointF(0, 0), QSizeF(size)), path);
    }
    TTargetFile file(path);
    if (!image.save(file.Device(), "PNG"))
        Fail(path, file.Device()->errorString());
    file.Commit();
}

void SavePictureSvg(const TPicture& picture, const QString& path, int pointsPerMm) {
    TTargetFile file(path);
    const QSizeF page = PageSizeMm(picture, pointsPerMm);
    const QRectF box(0, 0, std::max(picture.Width(), 1), std::max(picture.Height(), 1));
    QSvgGenerator generator;
    generator.setOutputDevice(file.Device());
    // Ten units a millimetre at 254 per inch give the page its size in millimetres.
    generator.setResolution(254);
    generator.setSize(
        QSize(int(std::lround(page.width() * 10)), int(std::lround(page.height() * 10))));
    generator.setViewBox(box);
    generator.setTitle(QStringLiteral("TarvoCharts"));
    QPainter painter(&generator);
    Play(picture, painter, box, path);
    file.Commit();
}

void SavePicturePdf(const TPicture& picture, const QString& path, int pointsPerMm) {
    TTargetFile file(path);
    QPdfWriter writer(file.Device());
    writer.setCreator(QStringLiteral("TarvoCharts"));
    writer.setPageSize(QPageSize(PageSizeMm(picture, pointsPerMm), QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    Play(picture, painter, QRectF(0, 0, writer.width(), writer.height()), path);
    file.Commit();
}

namespace {
QString Extension(const QString& path) { return QFileInfo(path).suffix().toLower(); }
} // namespace

bool IsPictureFileType(const QString& path) {
    const QString extension = Extension(path);
    return extension == u"png" || extension == u"svg" || extension == u"pdf";
}

void SavePictureFile(const TPicture& picture, const QString& path, int pointsPerMm) {
    const QString extension = Extension(path);
    if (extension == u"png")
        SavePicturePng(picture, path, DefaultPngSize(picture));
    else if (extension == u"svg")
        SavePictureSvg(picture, path, pointsPerMm);
    else if (extension == u"pdf")
        SavePicturePdf(picture, path, pointsPerMm);
    else
        throw ETarvoError(
            QStringLiteral("Cannot write \"%1\": unknown file type, expected .png, .svg or .pdf")
                .arg(path));
}
