#pragma once

#include <QByteArray>

#include <zlib.h>

namespace qz {

// A zlib stream of inflatedSize zero bytes, built a block at a time so the
// zeros are never held in memory: zeros deflate about a thousandfold.
inline QByteArray zlibBomb(qint64 inflatedSize)
{
    z_stream s{};
    if (deflateInit(&s, Z_BEST_COMPRESSION) != Z_OK)
        return QByteArray();
    static const QByteArray zeros(1 << 16, '\0');
    QByteArray out;
    char chunk[1 << 14];
    qint64 left = inflatedSize;
    int status = Z_OK;
    do {
        const qint64 take = left < zeros.size() ? left : zeros.size();
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        s.avail_in = uInt(take);
        left -= take;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            s.next_out = reinterpret_cast<Bytef *>(chunk);
            s.avail_out = sizeof chunk;
            status = deflate(&s, flush);
            out.append(chunk, qsizetype(sizeof chunk - s.avail_out));
        } while (s.avail_out == 0);
    } while (left > 0);
    deflateEnd(&s);
    return status == Z_STREAM_END ? out : QByteArray();
}

} // namespace qz
