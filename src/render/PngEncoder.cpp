#include "render/PngEncoder.h"

#include "render/SideBySide.h"

#include <QImage>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <new>
#include <vector>
#include <zlib.h>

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

// One band of rows, filtered and deflated as a piece of the whole stream: the last piece ends
// the stream, every other one ends on a byte with its blocks open.
struct TBand {
    int Top = 0;
    int Bottom = 0;
    bool Last = false;
    std::vector<Bytef> Deflated;
    uLong Adler = 1;
    uLong RawSize = 0;
};

void Deflate(const QImage& image, TBand& band) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        throw std::bad_alloc();
    const int width = image.width();
    std::vector<Bytef> row(size_t(width) * 3 + 1);
    band.Deflated.resize(deflateBound(&stream, uLong(row.size()) * uLong(band.Bottom - band.Top)) +
                         64);
    stream.next_out = band.Deflated.data();
    stream.avail_out = uInt(band.Deflated.size());
    for (int y = band.Top; y < band.Bottom; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* above =
            y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : nullptr;
        row[0] = FilterUp;
        for (int x = 0; x < width; ++x) {
            const QRgb up = above ? above[x] : 0;
            row[1 + 3 * x] = Bytef(qRed(pixels[x]) - qRed(up));
            row[2 + 3 * x] = Bytef(qGreen(pixels[x]) - qGreen(up));
            row[3 + 3 * x] = Bytef(qBlue(pixels[x]) - qBlue(up));
        }
        band.Adler = adler32(band.Adler, row.data(), uInt(row.size()));
        band.RawSize += uLong(row.size());
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        const bool end = y + 1 == band.Bottom;
        deflate(&stream, end ? (band.Last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH);
    }
    band.Deflated.resize(band.Deflated.size() - stream.avail_out);
    deflateEnd(&stream);
}
} // namespace

QByteArray OpaquePngBytes(const QImage& image) {
    const int threads = std::max(QThread::idealThreadCount(), 1);
    const int count = std::clamp(image.height() / MinBandRows, 1, 4 * threads);
    std::vector<TBand> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[size_t(i)].Top = int(int64_t(image.height()) * i / count);
        bands[size_t(i)].Bottom = int(int64_t(image.height()) * (i + 1) / count);
        bands[size_t(i)].Last = i + 1 == count;
    }
    RunSideBySide(count, [&](int i) { Deflate(image, bands[size_t(i)]); });

    // The zlib stream: its header, the pieces and the checksum of all the rows.
    QByteArray data("\x78\x01", 2);
    uLong adler = 1;
    for (const TBand& band : bands) {
        data.append(reinterpret_cast<const char*>(band.Deflated.data()),
                    qsizetype(band.Deflated.size()));
        adler = adler32_combine(adler, band.Adler, z_off_t(band.RawSize));
    }
    data.append(BigEndian({quint32(adler)}));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Eight bits a channel, RGB, deflate, adaptive filters, no interlace.
    PutChunk(png, "IHDR",
             BigEndian({quint32(image.width()), quint32(image.height())}) +
                 QByteArray("\x08\x02\x00\x00\x00", 5));
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        PutChunk(png, "pHYs",
                 BigEndian({quint32(image.dotsPerMeterX()), quint32(image.dotsPerMeterY())}) +
                     QByteArray("\x01", 1));
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return png;
}
