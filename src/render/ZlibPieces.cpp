/*
 * Packs data into one zlib stream from pieces deflated independently. ZlibSideBySide splits the
 * input and lets each TDeflatedPiece pack its share in parallel; Joined then sets the results in
 * order between a header and a checksum. Only the last piece ends the deflate stream.
 */
#include "render/ZlibPieces.h"

#include "render/SideBySide.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <new>

namespace {
// Bytes a piece of a byte stream has at least, so that each piece is long enough to pack well.
constexpr size_t MinPieceBytes = 256 * 1024;
} // namespace

void TDeflatedPiece::TStreamEnd::operator()(z_stream* stream) const {
    deflateEnd(stream);
    delete stream;
}

TDeflatedPiece::TDeflatedPiece(size_t inputSize, bool last, int strategy, int windowBits,
                               int memoryLevel)
    : FLast(last) {
    auto stream = std::make_unique<z_stream>();
    // The negative window size asks for raw deflate without header or checksum, which Joined adds
    // once for the whole.
    if (deflateInit2(stream.get(), 1, Z_DEFLATED, -windowBits, memoryLevel, strategy) != Z_OK)
        throw std::bad_alloc();
    // Handed over only after deflateInit2 has succeeded, so TStreamEnd never ends a stream that
    // was not set up.
    FStream.reset(stream.release());
    FDeflated.resize(deflateBound(FStream.get(), uLong(inputSize)) + 64);
}

void TDeflatedPiece::Add(const void* data, size_t size, bool end) {
    const auto* bytes = static_cast<const Bytef*>(data);
    FAdler = adler32_z(FAdler, bytes, size);
    FRawSize += uLong(size);
    FStream->next_in = const_cast<Bytef*>(bytes);
    FStream->avail_in = uInt(size);
    // A sync flush ends a piece on a byte boundary without marking the end of the stream, so the
    // next piece can follow directly.
    const int flush = end ? (FLast ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
    do {
        if (FDeflatedSize == FDeflated.size())
            FDeflated.resize(FDeflated.size() * 2 + 64);
        FStream->next_out = FDeflated.data() + FDeflatedSize;
        FStream->avail_out = uInt(FDeflated.size() - FDeflatedSize);
        deflate(FStream.get(), flush);
        FDeflatedSize = FDeflated.size() - FStream->avail_out;
    } while (FStream->avail_in > 0 || FStream->avail_out == 0);
}

QByteArray TDeflatedPiece::Joined(const std::vector<TDeflatedPiece>& pieces) {
    QByteArray data("\x78\x01", 2);
    uLong adler = 1;
    for (const TDeflatedPiece& piece : pieces) {
        data.append(reinterpret_cast<const char*>(piece.FDeflated.data()),
                    qsizetype(piece.FDeflatedSize));
        // Combines the checksums from the raw lengths, without reading the data again.
        adler = adler32_combine(adler, piece.FAdler, z_off_t(piece.FRawSize));
    }
    char check[4];
    qToBigEndian(quint32(adler), check);
    data.append(check, 4);
    return data;
}

QByteArray ZlibSideBySide(const char* data, size_t size) {
    const size_t threads = size_t(std::max(QThread::idealThreadCount(), 1));
    const size_t count = std::clamp<size_t>(size / MinPieceBytes, 1, 4 * threads);
    std::vector<TDeflatedPiece> pieces;
    pieces.reserve(count);
    // Neighbours share a bound, so nothing is lost or doubled: 1000000 bytes in 3 pieces split at
    // 333333 and 666666.
    const auto bound = [size, count](size_t i) { return size * i / count; };
    for (size_t i = 0; i < count; ++i) {
        // A small piece is given a window and tables no larger than itself: zlib's full ones
        // cost more to take from the system than a few kilobytes cost to deflate.
        const size_t piece = bound(i + 1) - bound(i);
        // 1000 bytes get 10 bits, as 1024 is the first power to hold them, and memory level 4.
        int windowBits = 9;
        while (windowBits < 15 && (size_t(1) << windowBits) < piece)
            ++windowBits;
        pieces.emplace_back(piece, i + 1 == count, Z_DEFAULT_STRATEGY, windowBits,
                            std::clamp(windowBits - 6, 1, 8));
    }
    // Each job touches only its own piece, and the vector no longer grows.
    RunSideBySide(int(count), [&](int i) {
        const size_t from = bound(size_t(i));
        pieces[size_t(i)].Add(data + from, bound(size_t(i) + 1) - from, true);
    });
    return TDeflatedPiece::Joined(pieces);
}
