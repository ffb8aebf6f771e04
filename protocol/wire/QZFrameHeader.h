#pragma once

#include <QtGlobal>

// The fields of a 4-byte frame header. protocolType, messageType, uncompressed
// and msgLength are the bit fields of the word; bigEndianLength is the whole
// word, which is the body length of the older JSON frame (protocol 0).
struct QZFrameHeader
{
    static constexpr quint32 kMaxBodyLength = 500000;
    // The most a received body may inflate to. The limit above bounds only
    // the compressed bytes, and zeros deflate about a thousandfold; the
    // largest real answers inflate to a few MB.
    static constexpr qint64 kMaxInflatedLength = 64 * qint64(kMaxBodyLength);

    quint32 protocolType = 0;
    quint32 messageType = 0;
    bool uncompressed = false;
    qint32 msgLength = 0; // low 25 bits, sign-extended from bit 24
    quint32 bigEndianLength = 0;

    // The announced body length as the receiver compares it: the whole word
    // for protocol 0, the signed field taken as unsigned otherwise, so a
    // negative field is always too long.
    quint32 receivedLength() const
    {
        return protocolType == 0 ? bigEndianLength : static_cast<quint32>(msgLength);
    }
    bool isLengthAccepted() const { return receivedLength() <= kMaxBodyLength; }
};
