#include "render/PictureFiles.h"

#include "model/TarvoError.h"
#include "persistence/AtomicFile.h"
#include "persistence/FileErrors.h"
#include "render/BandedPlayback.h"
#include "render/PdfWriter.h"
#include "render/PngEncoder.h"
#include "render/QtColor.h"
#include "render/SvgWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

namespace {
constexpr double MaxPngArea = 32.0 * 1024 * 1024;
// Qt's quality 80 is zlib's level 2: a chart's flat colours pack almost as small as at the
// default level (a few per cent more) in little more than half the time.
constexpr int PngQuality = 80;
// The largest page PDF readers accept, 200 inches.
constexpr double MaxPageMm = 5080;

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw ETarvoError(CannotWriteMessage(path, reason));
}

QString Translated(const char* text) { return QCoreApplication::translate("PictureFiles", text); }

// The file's bytes, gathered in memory; committing replaces the target with them atomically,
// and a failure on the way leaves the target as it was. Writing to memory cannot fail part
// way, as a file on a full disk can (where QSaveFile and libpng do not always tell).
class TTargetFile {
public:
    explicit TTargetFile(const QString& path) : FPath(path) { FBuffer.open(QIODevice::WriteOnly); }
    QIODevice* Device() { return &FBuffer; }
    void Commit() {
        if (!ReplaceFileAtomically(FPath, FBuffer.data()))
            throw ETarvoError(CannotWriteMessage(FPath, errno));
    }

private:
    QString FPath;
    QBuffer FBuffer;
};

QSizeF PageSizeMm(const TPicture& picture, int pointsPerMm) {
    const double perMm = pointsPerMm > 0 ? pointsPerMm : 1;
    return {std::clamp(picture.Width() / perMm, 1.0, MaxPageMm),
            std::clamp(picture.Height() / perMm, 1.0, MaxPageMm)};
}

} // namespace

namespace {
// The size held within MaxPngSide a side and MaxPngArea in all, at least one pixel a side.
QSize BoundedPngSize(double width, double height) {
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    const double shrink = std::min(
        {1.0, MaxPngSide / width, MaxPngSide / height, std::sqrt(MaxPngArea / (width * height))});
    return {int(std::max(std::floor(width * shrink), 1.0)),
            int(std::max(std::floor(height * shrink), 1.0))};
}

// The colour a picture starts with over its whole area, as a chart's background is; none when
// its first record leaves any of it bare.
std::optional<TColor> Background(const TPicture& picture) {
    if (picture.Records().empty())
        return std::nullopt;
    const TPictureRecord& first = picture.Records().front();
    const TRect whole{0, 0, picture.Width(), picture.Height()};
    const auto covers = [&whole](const TRect& r) {
        return r.Left <= whole.Left && r.Top <= whole.Top && r.Right >= whole.Right &&
               r.Bottom >= whole.Bottom;
    };
    if (const auto* fill = std::get_if<TFillRecord>(&first); fill && covers(fill->Rect))
        return fill->Color;
    if (const auto* rect = std::get_if<TRectRecord>(&first);
        rect && rect->Brush && covers(rect->Rect))
        return rect->Brush;
    return std::nullopt;
}

// The picture drawn into an image of the format's size and resolution. A chart with a
// background colour gives an image without alpha channel, its background also under the
// pixel the stretched picture may fall short of at the right and bottom edges; any other keeps
// its transparent pixels.
QImage PngImage(const TPicture& picture, const TPngFormat& format, const QString& path) {
    const QSize size = format.Size.boundedTo({MaxPngSide, MaxPngSide}).expandedTo({1, 1});
    const std::optional<TColor> background = Background(picture);
    QImage image(size, background ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        Fail(path,
             Translated(QT_TRANSLATE_NOOP("PictureFiles",
                                          "недостаточно памяти для изображения %1 × %2 пикселей"))
                 .arg(size.width())
                 .arg(size.height()));
    if (format.DotsPerInch > 0) {
        const int dotsPerMeter = int(std::lround(format.DotsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    if (background)
        image.fill(ToQColor(*background));
    else
        image.fill(Qt::transparent);
    PlayPictureInBands(picture, image);
    return image;
}

// The image's PNG file: an opaque one by our own writer, the others by Qt's.
QByteArray PngBytes(const QImage& image, const QString& path) {
    if (image.format() == QImage::Format_RGB32)
        return OpaquePngBytes(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", PngQuality))
        Fail(path,
             Translated(QT_TRANSLATE_NOOP("PictureFiles", "не удалось закодировать изображение")));
    return bytes;
}

void WriteSvg(const TPicture& picture, QIODevice* device, int pointsPerMm, const QString& path) {
    const QByteArray bytes = SvgBytes(picture, PageSizeMm(picture, pointsPerMm));
    if (device->write(bytes) != bytes.size())
        Fail(path, device->errorString());
}
} // namespace

QSize DefaultPngSize(const TPicture& picture) {
    return BoundedPngSize(std::round(picture.Width() / 8.0), std::round(picture.Height() / 8.0));
}

TPngFormat DefaultPngFormat(const TPicture& picture, int pointsPerMm) {
    const QSize size = DefaultPngSize(picture);
    return {size, size.width() / PageSizeMm(picture, pointsPerMm).width() * 25.4};
}

TPngFormat PngFormatAt(const TPicture& picture, int pointsPerMm, int dotsPerInch) {
    const QSizeF page = PageSizeMm(picture, pointsPerMm);
    const double dpi = std::max(dotsPerInch, 1);
    const double width = std::round(page.width() / 25.4 * dpi);
    const QSize size = BoundedPngSize(width, std::round(page.height() / 25.4 * dpi));
    return {size, dpi * size.width() / std::max(width, 1.0)};
}

void SavePicturePng(const TPicture& picture, const QString& path, QSize size) {
    SavePicturePng(picture, path, TPngFormat{size, 0});
}

void SavePicturePng(const TPicture& picture, const QString& path, const TPngFormat& format) {
    const QByteArray bytes = PngBytes(PngImage(picture, format, path), path);
    TTargetFile file(path);
    if (file.Device()->write(bytes) != bytes.size())
        Fail(path, file.Device()->errorString());
    file.Commit();
}

QByteArray PicturePngBytes(const TPicture& picture, const TPngFormat& format) {
    const QString what = Translated(QT_TRANSLATE_NOOP("PictureFiles", "изображение PNG"));
    return PngBytes(PngImage(picture, format, what), what);
}

void SavePictureSvg(const TPicture& picture, const QString& path, int pointsPerMm) {
    TTargetFile file(path);
    WriteSvg(picture, file.Device(), pointsPerMm, path);
    file.Commit();
}

QByteArray PictureSvgBytes(const TPicture& picture, int pointsPerMm, TSvgUnit unit) {
    return SvgBytes(picture, PageSizeMm(picture, pointsPerMm), unit);
}

void SavePicturePdf(const TPicture& picture, const QString& path, QSizeF pageMm) {
    pageMm = QSizeF(std::clamp(pageMm.width(), 1.0, MaxPageMm),
                    std::clamp(pageMm.height(), 1.0, MaxPageMm));
    const QByteArray bytes = PdfBytes(picture, pageMm);
    TTargetFile file(path);
    if (file.Device()->write(bytes) != bytes.size())
        Fail(path, file.Device()->errorString());
    file.Commit();
}

namespace {
QString Extension(const QString& path) { return QFileInfo(path).suffix().toLower(); }
} // namespace

bool IsPictureFileType(const QString& path) {
    const QString extension = Extension(path);
    return extension == u"png" || extension == u"svg" || extension == u"pdf";
}

void SavePictureFile(const TPicture& picture, const QString& path, int pointsPerMm,
                     int pngDotsPerInch, QSizeF pdfPageMm) {
    const QString extension = Extension(path);
    if (extension == u"png" && pngDotsPerInch > 0)
        SavePicturePng(picture, path, PngFormatAt(picture, pointsPerMm, pngDotsPerInch));
    else if (extension == u"png")
        SavePicturePng(picture, path, DefaultPngFormat(picture, pointsPerMm));
    else if (extension == u"svg")
        SavePictureSvg(picture, path, pointsPerMm);
    else if (extension == u"pdf")
        SavePicturePdf(picture, path,
                       pdfPageMm.isEmpty() ? PageSizeMm(picture, pointsPerMm) : pdfPageMm);
    else
        Fail(path, Translated(QT_TRANSLATE_NOOP(
                       "PictureFiles", "неизвестный тип файла, ожидается .png, .svg или .pdf")));
}
