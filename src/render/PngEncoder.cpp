/*
 * Packs an image's colours, without alpha, as a PNG file, with its rows split into bands that are
 * filtered and deflated side by side. OpaquePngBytes gives each band a piece at the same index,
 * Deflate fills that piece from the band's rows, and the joined pieces become the single IDAT
 * chunk. The bands share the image for reading only, and each writes to its own piece.
 */
#include "render/PngEncoder.h"

#include "render/SideBySide.h"
#include "render/ZlibPieces.h"

#include <QImage>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {
// Rows a band has at least, so that each band's stream is long enough to pack well.
constexpr int MinBandRows = 64;
constexpr uint8_t FilterUp = 2;

void PutChunk(QByteArray& png, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    // The checksum covers the type and the data but not the length, hence the start taken after
    // the length.
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(png.constData() + start), uInt(png.size() - start));
    char check[4];
    qToBigEndian(quint32(crc), check);
    png.append(check, 4);
}

QByteArray BigEndian(std::initializer_list<quint32> values) {
    QByteArray bytes;
    for (quint32 value : values) {
        char b[4];
        qToBigEndian(value, b);
        bytes.append(b, 4);
    }
    return bytes;
}

// One band of rows, filtered and deflated as a piece of the whole stream.
struct TBand {
    int Top = 0;
    int Bottom = 0;
};

// Rows are read as QRgb, so the image must have 32 bits a pixel. The row above a band's first
// comes from the image, so the split does not change the filtered bytes.
void Deflate(const QImage& image, const TBand& band, TDeflatedPiece& piece) {
    const int width = image.width();
    std::vector<Bytef> row(size_t(width) * 3 + 1);
    for (int y = band.Top; y < band.Bottom; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* above =
            y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : nullptr;
        row[0] = FilterUp;
        for (int x = 0; x < width; ++x) {
            // The row above the topmost counts as zeros, as PNG's Up filter has it.
            const QRgb up = above ? above[x] : 0;
            // Differences wrap modulo 256: 10 below 250 is stored as 16, and a reader gets 250 +
            // 16 = 266, which is 10 again.
            row[1 + 3 * x] = Bytef(qRed(pixels[x]) - qRed(up));
            row[2 + 3 * x] = Bytef(qGreen(pixels[x]) - qGreen(up));
            row[3 + 3 * x] = Bytef(qBlue(pixels[x]) - qBlue(up));
        }
        piece.Add(row.data(), row.size(), y + 1 == band.Bottom);
    }
}
} // namespace

QByteArray OpaquePngBytes(const QImage& image) {
    const int threads = std::max(QThread::idealThreadCount(), 1);
    // With 4 threads, 1000 rows give 15 bands and 5000 rows the limit of 16; fewer than 64 rows
    // still give one.
    const int count = std::clamp(image.height() / MinBandRows, 1, 4 * threads);
    std::vector<TBand> bands(static_cast<size_t>(count));
    std::vector<TDeflatedPiece> pieces;
    pieces.reserve(size_t(count));
    const size_t rowBytes = size_t(image.width()) * 3 + 1;
    for (int i = 0; i < count; ++i) {
        TBand& band = bands[size_t(i)];
        // Each band ends where the next begins: 200 rows in 3 bands split at 66 and 133. The
        // product is taken in 64 bits so it cannot overflow.
        band.Top = int(int64_t(image.height()) * i / count);
        band.Bottom = int(int64_t(image.height()) * (i + 1) / count);
        pieces.emplace_back(rowBytes * size_t(band.Bottom - band.Top), i + 1 == count, Z_RLE);
    }
    // All pieces exist by now, so the vector does not move them while they are filled.
    RunSideBySide(count, [&](int i) { Deflate(image, bands[size_t(i)], pieces[size_t(i)]); });
    const QByteArray data = TDeflatedPiece::Joined(pieces);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Eight bits a channel, RGB, deflate, adaptive filters, no interlace.
    PutChunk(png, "IHDR",
             BigEndian({quint32(image.width()), quint32(image.height())}) +
                 QByteArray("\x08\x02\x00\x00\x00", 5));
    // PNG wants this chunk ahead of IDAT; an image without a resolution gets none.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        PutChunk(png, "pHYs",
                 BigEndian({quint32(image.dotsPerMeterX()), quint32(image.dotsPerMeterY())}) +
                     QByteArray("\x01", 1));
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return png;
}
