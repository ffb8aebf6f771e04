#pragma once

#include "protocol/wire/QZDecodedFrame.h"
#include "protocol/wire/QZFrameHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantMap>

#include <optional>

// The frame codec of the three server connections: 4-byte headers, zlib
// bodies, the heartbeat frame and decoding one complete frame. Pure functions;
// safe to call from any thread.
class QZFrameCodec
{
public:
    static constexpr int kHeaderSize = 4;
    static constexpr quint32 kProtocolJson = 0;
    static constexpr quint32 kProtocolPB = 1;
    static constexpr quint32 kHeartbeatType = 0;
    static constexpr quint32 kRequestType = 1;
    static constexpr quint32 kAnswerType = 2;
    static constexpr quint32 kPushType = 3;
    // A 25-bit length field holds no more than this.
    static constexpr quint32 kLengthMask = 0x1FFFFFF;

    // Which envelopes a decoder accepts: the client reads answers and pushes,
    // the server side (sandbox) reads requests.
    enum class Side { Client, Server };

    // protocol << 30 | type << 26 | flag << 25 | (length & 0x1FFFFFF), big-endian.
    static QByteArray protocBufHeaderDataForProtocol(quint32 protocol, quint32 mesageType,
                                                     quint32 umCompressed, quint32 msgLength);
    // Reads the bit fields of a 4-byte header; any other size leaves the
    // out-parameters untouched and returns false.
    static bool parseProtocBufHeader(QByteArrayView header, quint32 *protocolType,
                                     quint32 *messageType, quint32 *isUncompressedData,
                                     qint32 *msgLength);
    // The 4 header bytes as one unsigned big-endian number (0 for another size).
    static quint32 bigEndianLength(QByteArrayView header);
    // All of the above at once; nullopt unless given exactly 4 bytes.
    static std::optional<QZFrameHeader> parseHeader(QByteArrayView header);

    // zlib stream format, default level and window. An empty input comes back
    // unchanged; nullopt when zlib fails (for inflate: anything but a cleanly
    // ended stream, or one that inflates past kMaxInflatedLength).
    static std::optional<QByteArray> zlibDeflate(QByteArrayView input);
    static std::optional<QByteArray> zlibInflate(QByteArrayView input);

    enum class InflateStatus { Ok, Failed, TooLarge };
    // Inflates into out, never holding more than limit bytes: the buffer
    // grows as zlib fills it, so a stream that claims much costs only what it
    // delivers up to the limit. out is empty unless the result is Ok.
    static InflateStatus zlibInflateInto(QByteArrayView input, QByteArray &out,
                                         qint64 limit = QZFrameHeader::kMaxInflatedLength);
    // The largest inflate buffer decodeFrame held on this thread since the
    // last call, which starts the count afresh.
    static qsizetype takeDecodeBufferHighWater();

    // 40 00 00 00: protocol 1, type 0, the empty HeartBeat body.
    static QByteArray heartbeatFrame();

    // Fills a request envelope: number, identifier, session id, the time now
    // in ms and, when given, the payload packed as Any. False (logged, the
    // envelope left empty) when the message lacks a required field.
    static bool fillRequest(PBRequest *request, qint32 requestMsgType,
                            const google::protobuf::Message *parameters,
                            const QString &requestID, const QString &sid);
    // A whole request frame, ready to write; nullopt when it cannot be built
    // (a message lacking a required field among them).
    static std::optional<QByteArray> encodeRequestFrame(qint32 requestMsgType,
                                                        const google::protobuf::Message *parameters,
                                                        const QString &requestID, const QString &sid,
                                                        quint32 reqProType = kProtocolPB);
    // What the send path writes for a message type: 1 a request frame, 0 the
    // heartbeat frame (no envelope, no payload). Any other type is logged and
    // gives nullopt.
    static std::optional<QByteArray> encodeOutgoingFrame(quint32 reqProType, quint32 messageType,
                                                         qint32 requestMsgType,
                                                         const google::protobuf::Message *parameters,
                                                         const QString &requestID,
                                                         const QString &sid);
    // Any envelope as one frame of the given type. Bodies over the receivers'
    // 500000-byte limit, and envelopes lacking a required field, are not built.
    static std::optional<QByteArray> encodeEnvelopeFrame(quint32 protocol, quint32 messageType,
                                                         const google::protobuf::Message &envelope,
                                                         bool compress = true);
    static std::optional<QByteArray> encodeResponseFrame(const PBResponse &response,
                                                         bool compress = true);
    static std::optional<QByteArray> encodeNotifyFrame(const PBNotify &notify,
                                                       bool compress = true);
    // The older JSON frame as a server sends it: a big-endian length word and
    // the deflated UTF-8 JSON text.
    static std::optional<QByteArray> encodeJsonFrame(const QVariantMap &dictionary);

    // A body of exactly the 4 bytes "Pong".
    static bool isPong(QByteArrayView body);

    // Decodes one complete frame from its header and its body as received.
    // A body that inflates past kMaxInflatedLength gives Nothing, is logged,
    // and sets *refused: the peer is not to be trusted with the stream.
    static QZDecodedFrame decodeFrame(const QZFrameHeader &header, QByteArrayView body,
                                      Side side = Side::Client, bool *refused = nullptr);
    // Decodes header and body given together; Nothing unless the bytes are
    // exactly one frame of an accepted length.
    static QZDecodedFrame decodeFrameData(QByteArrayView frame, Side side = Side::Client);
};
