#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// A fuzz input as a run of server messages: each piece is one byte naming
// what it is (the target's table says), two bytes of length (big-endian),
// then that many bytes; the last piece takes what is left when the input
// ends early.
namespace qz::fuzz {

struct Piece
{
    quint8 kind = 0;
    QByteArray bytes;
};

QList<Piece> pieces(const uint8_t *data, size_t size);
// The bytes of a piece, as the corpus writer makes them.
QByteArray piece(quint8 kind, const QByteArray &bytes);

} // namespace qz::fuzz
