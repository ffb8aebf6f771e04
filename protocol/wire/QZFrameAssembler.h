#pragma once

#include "protocol/wire/QZDecodedFrame.h"
#include "protocol/wire/QZFrameCodec.h"
#include "protocol/wire/QZFrameHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Cuts one connection's byte stream into frames. Fed each read as it arrives;
// a header or a body may be split over any number of reads and one read may
// carry any number of frames. No socket: the connection hands it bytes and
// routes what comes back.
class QZFrameAssembler
{
public:
    // Why the last read was refused. After a refusal the stream has no
    // framing left that can be trusted, so the connection is to be cut.
    enum class Refusal {
        None,
        OverLongHeader, // a header announced a length over the limit
        InflateCeiling, // a body inflated past the ceiling
    };

    explicit QZFrameAssembler(QZFrameCodec::Side side = QZFrameCodec::Side::Client);

    // Processes one read and returns the frames it completed, in arrival
    // order, leaving out those with nothing to route. A refused frame drops
    // the receive state and the rest of the read; refusal() tells why.
    QList<QZDecodedFrame> feed(QByteArrayView bytes);
    // What the last feed refused, if anything.
    Refusal refusal() const { return m_refusal; }
    bool refused() const { return m_refusal != Refusal::None; }

    // Drops the receive state (on connect and disconnect).
    void reset();
    // A header or body is waiting for more bytes.
    bool hasPendingState() const { return m_length != -1 || !m_lengthData.isEmpty(); }

private:
    // False when the frame was refused; the state is then dropped.
    bool decodeInto(QList<QZDecodedFrame> &frames, const QZFrameHeader &header,
                    QByteArrayView body);

    QZFrameCodec::Side m_side;
    QByteArray m_buffer;     // body bytes of the pending frame
    qint64 m_length = -1;    // body length of the pending frame, -1 when none
    QByteArray m_lengthData; // header bytes of a split header (0 to 3)
    QZFrameHeader m_header;  // header of the pending frame
    Refusal m_refusal = Refusal::None;
};
