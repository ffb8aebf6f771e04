/*
 * Rebuilds whole frames from reads cut at arbitrary points. Between calls it is idle, holds part
 * of a header in m_lengthData, or holds a header and part of its body in m_buffer with m_length
 * set. feed first completes a pending body, then loops over what is left, decoding a body that
 * lies wholly within the read without buffering it. Frames completed before a refusal in the same
 * read are still returned.
 */
#include "protocol/wire/QZFrameAssembler.h"

#include "protocol/wire/QZWireLog.h"

QZFrameAssembler::QZFrameAssembler(QZFrameCodec::Side side) : m_side(side) {}

void QZFrameAssembler::reset()
{
    m_buffer = QByteArray();
    m_length = -1;
    m_lengthData = QByteArray();
    m_header = QZFrameHeader();
    m_refusal = Refusal::None;
}

bool QZFrameAssembler::decodeInto(QList<QZDecodedFrame> &frames, const QZFrameHeader &header,
                                  QByteArrayView body)
{
    bool refused = false;
    QZDecodedFrame frame = QZFrameCodec::decodeFrame(header, body, m_side, &refused);
    if (refused) {
        // reset() clears m_refusal as well, so the reason is set after it.
        reset();
        m_refusal = Refusal::InflateCeiling;
        return false;
    }
    if (!frame.isNothing())
        frames.append(std::move(frame));
    return true;
}

QList<QZDecodedFrame> QZFrameAssembler::feed(QByteArrayView bytes)
{
    QList<QZDecodedFrame> frames;
    m_refusal = Refusal::None;
    qsizetype pos = 0;
    const qsizetype end = bytes.size();

    if (m_length != -1) {
        // With length 10, 4 bytes held and a read of 9, this takes 6 and leaves 3 for the loop.
        const qsizetype take = qMin<qsizetype>(m_length - m_buffer.size(), end);
        m_buffer.append(bytes.data(), take);
        pos += take;
        if (m_buffer.size() < m_length)
            return frames;
        // Both are taken out first because reset() wipes the members.
        const QZFrameHeader header = m_header;
        const QByteArray body = std::move(m_buffer);
        reset();
        if (!decodeInto(frames, header, body))
            return frames;
    }

    while (pos < end) {
        std::optional<QZFrameHeader> header;
        if (!m_lengthData.isEmpty()) {
            const qsizetype take =
                qMin<qsizetype>(QZFrameCodec::kHeaderSize - m_lengthData.size(), end - pos);
            m_lengthData.append(bytes.data() + pos, take);
            pos += take;
            if (m_lengthData.size() < QZFrameCodec::kHeaderSize)
                break;
            header = QZFrameCodec::parseHeader(m_lengthData);
            m_lengthData.clear();
        } else {
            if (end - pos < QZFrameCodec::kHeaderSize) {
                // Copies the last 1 to 3 bytes, as the view belongs to the caller.
                m_lengthData = bytes.sliced(pos).toByteArray();
                break;
            }
            header = QZFrameCodec::parseHeader(bytes.sliced(pos, QZFrameCodec::kHeaderSize));
            pos += QZFrameCodec::kHeaderSize;
        }

        if (!header->isLengthAccepted()) {
            // The refused bytes are not logged: they may hold member data.
            qCWarning(lcWire, "socketData超出范围: length:%d <%lld bytes dropped> \n",
                      static_cast<qint32>(header->receivedLength()),
                      static_cast<long long>(end - pos));
            reset();
            m_refusal = Refusal::OverLongHeader;
            break;
        }

        const qsizetype length = qsizetype(header->receivedLength());
        // A zero-length body passes even at the end of the read, so its frame is not held back.
        if (end - pos >= length) {
            if (!decodeInto(frames, *header, bytes.sliced(pos, length)))
                break;
            pos += length;
        } else {
            m_header = *header;
            m_length = length;
            m_buffer.reserve(length);
            m_buffer.append(bytes.data() + pos, end - pos);
            break;
        }
    }
    return frames;
}
