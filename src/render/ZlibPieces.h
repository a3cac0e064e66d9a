#pragma once

#include <QByteArray>

#include <cstddef>
#include <memory>
#include <vector>
#include <zlib.h>

// One piece of a zlib stream, deflated on its own so that pieces are made side by side and then
// joined, as parallel compressors do: every piece but the last ends on a byte with its blocks
// open, the last ends the stream. zlib deflates one stream on one thread, which is most of the
// time of a large image or page.
class TDeflatedPiece {
public:
    // A piece of about inputSize bytes, the stream's last piece or not, deflated at zlib's
    // fastest level with the strategy, window and memory level given.
    TDeflatedPiece(size_t inputSize, bool last, int strategy = Z_DEFAULT_STRATEGY,
                   int windowBits = 15, int memoryLevel = 8);

    // Deflates the bytes; end says they are the piece's last.
    void Add(const void* data, size_t size, bool end);

    // The zlib stream of the pieces in order: its header, their deflated bytes and the checksum
    // of all they were given.
    static QByteArray Joined(const std::vector<TDeflatedPiece>& pieces);

private:
    struct TStreamEnd {
        void operator()(z_stream* stream) const;
    };
    // Where zlib's state points back to, so it stays in place while the piece moves.
    std::unique_ptr<z_stream, TStreamEnd> FStream;
    bool FLast = false;
    std::vector<Bytef> FDeflated;
    size_t FDeflatedSize = 0;
    uLong FAdler = 1;
    uLong FRawSize = 0;
};

// The bytes as one zlib stream, deflated in pieces side by side.
QByteArray ZlibSideBySide(const char* data, size_t size);
