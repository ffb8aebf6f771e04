/*
 * Splits a fuzz input into pieces, clamping a length that runs past the end instead of rejecting
 * it, and builds the same layout the other way round, so a body of up to 65535 bytes comes back
 * from pieces() unchanged.
 */
#include "tests/fuzz/QZFuzzPieces.h"

namespace qz::fuzz {

QList<Piece> pieces(const uint8_t *data, size_t size)
{
    QList<Piece> out;
    size_t at = 0;
    while (at < size) {
        Piece p;
        p.kind = data[at++];
        size_t length = 0;
        for (int i = 0; i < 2 && at < size; ++i)
            length = (length << 8) | data[at++];
        length = std::min(length, size - at);
        p.bytes = QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(length));
        at += length;
        out.append(std::move(p));
    }
    return out;
}

QByteArray piece(quint8 kind, const QByteArray &bytes)
{
    // The length has two bytes, so a body of 70000 is cut to 65535.
    const qsizetype length = std::min<qsizetype>(bytes.size(), 0xffff);
    QByteArray out;
    out.append(char(kind));
    out.append(char((length >> 8) & 0xff));
    out.append(char(length & 0xff));
    out.append(bytes.left(length));
    return out;
}

} // namespace qz::fuzz
