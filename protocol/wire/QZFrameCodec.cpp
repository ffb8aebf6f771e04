/*
 * Translates between messages or dictionaries and framed bytes. Outgoing content is serialised,
 * usually deflated, checked against the length limit and placed behind a packed header. Incoming
 * frames go through parseHeader and decodeFrame, which recognises heartbeats before inflating,
 * then picks a parser by protocol, type and side. The inflater, decode buffer and high-water mark
 * are per thread, so decoding takes no lock and the mark describes only the calling thread.
 */
#include "protocol/wire/QZFrameCodec.h"

#include "platform/QZClock.h"
#include "protocol/wire/QZWireLog.h"

#include "PBEnvelope.pb.h"

#include <google/protobuf/descriptor.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>

#include <climits>
#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr qsizetype kQZFrameCodecDeflateStep = 16384;
// Decode buffers above this size are given back after use.
constexpr qsizetype kQZFrameCodecKeptBuffer = 1 << 20;

// One decompressor per thread, reset for every body: setting a stream up
// costs more than inflating a small push.
struct QZFrameCodecInflater
{
    // A constructor cannot return zlib's failure, so it is kept in ready; the user checks it
    // before each body and the destructor ends only a stream that was set up.
    QZFrameCodecInflater() { ready = inflateInit(&strm) == Z_OK; }
    ~QZFrameCodecInflater()
    {
        if (ready)
            inflateEnd(&strm);
    }
    // zlib's internal state refers back to its z_stream, and two copies would both end the same
    // state.
    QZFrameCodecInflater(const QZFrameCodecInflater &) = delete;
    QZFrameCodecInflater &operator=(const QZFrameCodecInflater &) = delete;

    z_stream strm{};
    bool ready = false;
};

// Raised at the end of each decodeFrame that gets past the heartbeat tests, and zeroed by
// takeDecodeBufferHighWater.
thread_local qsizetype tQZFrameCodecDecodeHighWater = 0;

} // namespace

// Inflates a zlib stream into out. The buffer starts at 1.5 times the input
// and then doubles whenever zlib has filled it, never beyond the limit, and
// never by less than 4 KB: small pushes would otherwise keep zlib on its slow
// path. Each size is reserved exactly, so the buffer holds no more than it
// was grown to. zlib is called with the sync flush while it reports
// progress. Only a stream that reaches its end within the limit counts. An
// empty input gives an empty result.
QZFrameCodec::InflateStatus QZFrameCodec::zlibInflateInto(QByteArrayView input, QByteArray &out,
                                                          qint64 limit)
{
    // Shrinking to 0 keeps the capacity, so a buffer reused between calls need not be allocated
    // again.
    out.resize(0);
    if (input.isEmpty())
        return InflateStatus::Ok;
    if (input.size() > qsizetype(UINT_MAX) || limit <= 0)
        return InflateStatus::Failed;
    thread_local QZFrameCodecInflater inflater;
    // The reset also returns total_out to 0, which the loop below uses as its write position.
    if (!inflater.ready || inflateReset(&inflater.strm) != Z_OK)
        return InflateStatus::Failed;
    z_stream &strm = inflater.strm;
    // The cast only satisfies zlib's non-const field; inflate reads the input and does not write
    // to it.
    strm.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    strm.avail_in = static_cast<uInt>(input.size());

    const qsizetype ceiling = qsizetype(qMin<qint64>(limit, std::numeric_limits<qsizetype>::max()));
    // For 100 input bytes the step is 4096, so the buffer goes 4196, 8392, 16784. For 20000 input
    // bytes the step is 10000 and the sizes are 30000, then 60000.
    const qsizetype step = qMax<qsizetype>(input.size() / 2, 4096);
    auto grow = [&out, ceiling](qsizetype wanted) {
        const qsizetype size = qMin(wanted, ceiling);
        if (size > out.capacity())
            out.reserve(size);
        out.resize(size);
    };
    grow(input.size() + step);
    InflateStatus result = InflateStatus::Failed;
    for (;;) {
        if (strm.total_out >= uLong(out.size())) {
            if (out.size() >= ceiling) {
                // Full at the limit: the stream may still end without another
                // byte; one byte more is past the ceiling.
                char probe = 0;
                // The extra byte goes to probe, not out, so out stays within the limit while zlib
                // reads the rest of the stream, such as its checksum. A byte written means
                // TooLarge, a clean end means Ok, and anything else leaves Failed. A stream of
                // exactly limit bytes is therefore accepted.
                int status = Z_OK;
                do {
                    strm.next_out = reinterpret_cast<Bytef *>(&probe);
                    strm.avail_out = 1;
                    status = inflate(&strm, Z_SYNC_FLUSH);
                } while (status == Z_OK && strm.avail_out == 1);
                if (strm.avail_out == 0)
                    result = InflateStatus::TooLarge;
                else if (status == Z_STREAM_END)
                    result = InflateStatus::Ok;
                break;
            }
            grow(out.size() + qMax(step, out.size()));
        }
        const qsizetype room = out.size() - qsizetype(strm.total_out);
        // Worked out anew on each pass, because growing may have moved the buffer.
        strm.next_out = reinterpret_cast<Bytef *>(out.data()) + strm.total_out;
        strm.avail_out = room > qsizetype(UINT_MAX) ? UINT_MAX : static_cast<uInt>(room);
        const int status = inflate(&strm, Z_SYNC_FLUSH);
        if (status == Z_STREAM_END) {
            result = InflateStatus::Ok;
            break;
        }
        // Room is always given, so Z_BUF_ERROR means the input ran out first.
        if (status != Z_OK)
            break;
    }
    // Trims the unused tail on success. On failure the partial output is dropped, so a caller
    // cannot mistake a truncated body for a whole one.
    out.resize(result == InflateStatus::Ok ? qsizetype(strm.total_out) : 0);
    return result;
}

qsizetype QZFrameCodec::takeDecodeBufferHighWater()
{
    return std::exchange(tQZFrameCodecDecodeHighWater, 0);
}

namespace {

template <typename Envelope>
std::shared_ptr<const Envelope> qzFrameCodecParse(QByteArrayView body)
{
    // ParseFromArray takes its size as an int.
    if (body.size() > INT_MAX)
        return nullptr;
    auto envelope = std::make_shared<Envelope>();
    // Fails on malformed bytes and on a missing required field alike. The null result becomes a
    // Nothing frame in the QZDecodedFrame factories.
    if (!envelope->ParseFromArray(body.data(), static_cast<int>(body.size())))
        return nullptr;
    return envelope;
}

} // namespace

QByteArray QZFrameCodec::protocBufHeaderDataForProtocol(quint32 protocol, quint32 mesageType,
                                                        quint32 umCompressed, quint32 msgLength)
{
    // Protocol 1, type 1, flag 0 and length 300 give 0x4400012C, sent as 44 00 01 2C. Only the
    // length is masked, so the type must stay within 0 to 15 and the flag within 0 to 1, or they
    // spill into the neighbouring bits.
    const quint32 word =
        protocol << 30 | mesageType << 26 | umCompressed << 25 | (msgLength & kLengthMask);
    QByteArray header(kHeaderSize, Qt::Uninitialized);
    qToBigEndian(word, header.data());
    return header;
}

bool QZFrameCodec::parseProtocBufHeader(QByteArrayView header, quint32 *protocolType,
                                        quint32 *messageType, quint32 *isUncompressedData,
                                        qint32 *msgLength)
{
    if (header.size() != kHeaderSize)
        return false;
    // For example 4C 00 00 10 reads as protocol 1, type 3, flag 0, length 16. A caller may pass
    // null for any field it does not need.
    const quint32 word = qFromBigEndian<quint32>(header.data());
    if (protocolType)
        *protocolType = word >> 30;
    if (messageType)
        *messageType = (word >> 26) & 15;
    if (isUncompressedData)
        *isUncompressedData = (word >> 25) & 1;
    // A field of 0x1FFFFFF becomes -1 and 0x1000000 becomes -16777216, while 0x0FFFFFF stays
    // 16777215.
    if (msgLength) {
        // Sign-extend the 25-bit field: bit 24 set reads as negative.
        const quint32 field = word & kLengthMask;
        *msgLength = (field & 0x1000000) ? static_cast<qint32>(field | 0xFE000000u)
                                         : static_cast<qint32>(field);
    }
    return true;
}

quint32 QZFrameCodec::bigEndianLength(QByteArrayView header)
{
    if (header.size() != kHeaderSize)
        return 0;
    return qFromBigEndian<quint32>(header.data());
}

std::optional<QZFrameHeader> QZFrameCodec::parseHeader(QByteArrayView header)
{
    QZFrameHeader h;
    quint32 flag = 0;
    if (!parseProtocBufHeader(header, &h.protocolType, &h.messageType, &flag, &h.msgLength))
        return std::nullopt;
    h.uncompressed = flag != 0;
    // The same four bytes are kept in both readings, as bit fields and as one plain number,
    // because a JSON frame's header is nothing but a length.
    h.bigEndianLength = bigEndianLength(header);
    return h;
}

std::optional<QByteArray> QZFrameCodec::zlibDeflate(QByteArrayView input)
{
    // zlibInflateInto maps empty back to empty, so an empty body survives the round trip without a
    // zlib stream.
    if (input.isEmpty())
        return QByteArray();
    if (input.size() > qsizetype(UINT_MAX))
        return std::nullopt;

    z_stream strm{};
    if (deflateInit(&strm, Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    strm.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    strm.avail_in = static_cast<uInt>(input.size());

    QByteArray out(kQZFrameCodecDeflateStep, Qt::Uninitialized);
    int status = Z_OK;
    // Z_FINISH returns Z_OK with no room left while output remains, so the buffer grows by one
    // step and the call is repeated. An output of 40000 bytes takes three passes, at 16384, 32768
    // and 49152.
    do {
        if (strm.total_out >= uLong(out.size()))
            out.resize(out.size() + kQZFrameCodecDeflateStep);
        strm.next_out = reinterpret_cast<Bytef *>(out.data()) + strm.total_out;
        strm.avail_out = static_cast<uInt>(out.size() - qsizetype(strm.total_out));
        status = deflate(&strm, Z_FINISH);
    } while (status == Z_OK && strm.avail_out == 0);

    const qsizetype produced = qsizetype(strm.total_out);
    // Runs before the status test so that the zlib state is released on failure too.
    deflateEnd(&strm);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.resize(produced);
    return out;
}

std::optional<QByteArray> QZFrameCodec::zlibInflate(QByteArrayView input)
{
    QByteArray out;
    if (zlibInflateInto(input, out) != InflateStatus::Ok)
        return std::nullopt;
    return out;
}

QByteArray QZFrameCodec::heartbeatFrame()
{
    // HeartBeat has no fields: its serialisation is empty and is not deflated.
    return protocBufHeaderDataForProtocol(kProtocolPB, kHeartbeatType, 0, 0);
}

bool QZFrameCodec::fillRequest(PBRequest *request, qint32 requestMsgType,
                               const google::protobuf::Message *parameters,
                               const QString &requestID, const QString &sid)
{
    // Clearing first keeps a reused envelope from carrying an earlier payload into this request.
    request->Clear();
    // protobuf throws when asked to serialise a message that lacks a
    // required field; such a message is not sent at all.
    if (parameters && !parameters->IsInitialized()) {
        qCWarning(lcWire, "request %d not sent: %s lacks %s", int(requestMsgType),
                  parameters->GetDescriptor()->full_name().c_str(),
                  parameters->InitializationErrorString().c_str());
        return false;
    }
    request->set_requestmsgtype(static_cast<RequestMsgType>(requestMsgType));
    request->set_requestid(requestID.toStdString());
    request->set_requesttime(QZClock::shared()->currentMSecsSinceEpoch());
    request->set_sid(sid.toStdString());
    // PackFrom stores the message's type name beside its bytes. Without parameters the payload
    // field stays unset.
    if (parameters)
        request->mutable_payload()->PackFrom(*parameters);
    return true;
}

std::optional<QByteArray> QZFrameCodec::encodeRequestFrame(
    qint32 requestMsgType, const google::protobuf::Message *parameters, const QString &requestID,
    const QString &sid, quint32 reqProType)
{
    PBRequest request;
    if (!fillRequest(&request, requestMsgType, parameters, requestID, sid))
        return std::nullopt;
    return encodeEnvelopeFrame(reqProType, kRequestType, request, true);
}

std::optional<QByteArray> QZFrameCodec::encodeOutgoingFrame(
    quint32 reqProType, quint32 messageType, qint32 requestMsgType,
    const google::protobuf::Message *parameters, const QString &requestID, const QString &sid)
{
    // Types 2 and 3 are not sent from here; they have encodeResponseFrame and encodeNotifyFrame. A
    // heartbeat ignores the number, parameters and identifiers, but does carry the protocol passed
    // in.
    if (messageType == kRequestType)
        return encodeRequestFrame(requestMsgType, parameters, requestID, sid, reqProType);
    if (messageType == kHeartbeatType)
        return protocBufHeaderDataForProtocol(reqProType, kHeartbeatType, 0, 0);
    qCWarning(lcWire, "请求msgType错误：%u", messageType);
    return std::nullopt;
}

std::optional<QByteArray> QZFrameCodec::encodeEnvelopeFrame(
    quint32 protocol, quint32 messageType, const google::protobuf::Message &envelope,
    bool compress)
{
    if (!envelope.IsInitialized()) {
        qCWarning(lcWire, "%s not sent: it lacks %s", envelope.GetDescriptor()->full_name().c_str(),
                  envelope.InitializationErrorString().c_str());
        return std::nullopt;
    }
    const size_t plainSize = envelope.ByteSizeLong();
    // SerializeToArray takes an int, so the size is checked before it is narrowed.
    if (plainSize > size_t(INT_MAX))
        return std::nullopt;
    QByteArray plain(qsizetype(plainSize), Qt::Uninitialized);
    if (!envelope.SerializeToArray(plain.data(), int(plain.size())))
        return std::nullopt;

    // The length limit below applies to the body as sent, so a larger message still passes if it
    // deflates to 500000 bytes or fewer.
    std::optional<QByteArray> body = compress ? zlibDeflate(plain) : std::optional(plain);
    if (!body)
        return std::nullopt;
    // A longer body would be refused by the peer, which then loses the rest
    // of its read.
    if (body->size() > qsizetype(QZFrameHeader::kMaxBodyLength)) {
        qCWarning(lcWire, "frame body too long to send: %lld bytes",
                  static_cast<long long>(body->size()));
        return std::nullopt;
    }
    // The flag is the inverse of compress: 1 marks a plain body. An uncompressed 20-byte answer on
    // protocol 1 gets the header 0x4A000014.
    QByteArray frame =
        protocBufHeaderDataForProtocol(protocol, messageType, compress ? 0 : 1, quint32(body->size()));
    frame.append(*body);
    return frame;
}

std::optional<QByteArray> QZFrameCodec::encodeResponseFrame(const PBResponse &response,
                                                            bool compress)
{
    return encodeEnvelopeFrame(kProtocolPB, kAnswerType, response, compress);
}

std::optional<QByteArray> QZFrameCodec::encodeNotifyFrame(const PBNotify &notify, bool compress)
{
    return encodeEnvelopeFrame(kProtocolPB, kPushType, notify, compress);
}

std::optional<QByteArray> QZFrameCodec::encodeJsonFrame(const QVariantMap &dictionary)
{
    const QByteArray text =
        QJsonDocument(QJsonObject::fromVariantMap(dictionary)).toJson(QJsonDocument::Compact);
    std::optional<QByteArray> body = zlibDeflate(text);
    if (!body || body->size() > qsizetype(QZFrameHeader::kMaxBodyLength))
        return std::nullopt;
    QByteArray frame(kHeaderSize, Qt::Uninitialized);
    // No protocol or flag is written, and none is needed: a length within the limit fits in the
    // low 25 bits, so parseHeader reads protocol 0, type 0 and flag 0, which decodeFrame takes as
    // deflated JSON.
    qToBigEndian(quint32(body->size()), frame.data());
    frame.append(*body);
    return frame;
}

bool QZFrameCodec::isPong(QByteArrayView body)
{
    return body == QByteArrayView("Pong");
}

QZDecodedFrame QZFrameCodec::decodeFrame(const QZFrameHeader &header, QByteArrayView body,
                                         Side side, bool *refused)
{
    if (refused)
        *refused = false;
    const quint32 protocol = header.protocolType;
    const quint32 type = header.messageType;

    // Decided by the header alone, so whatever body came with it is ignored.
    if (protocol == kProtocolPB && type == kHeartbeatType)
        return QZDecodedFrame::heartbeat(protocol, type);
    // Compared before any decompression.
    if (protocol != kProtocolPB && isPong(body))
        return QZDecodedFrame::heartbeat(protocol, type);

    // A body that fails to inflate is decoded as an empty body. The inflated
    // bytes live only until parsed, so one buffer per thread serves.
    thread_local QByteArray inflated;
    // A view of either the received body or the thread's buffer, so nothing returned may point
    // into it. The parsers below build their own objects from it.
    QByteArrayView plain = body;
    // Runs on every return below, once the result has been built, so the buffer is not released
    // while it is being parsed. The capacity is recorded first, since replacing the buffer loses
    // it.
    const auto releaseLargeBuffer = qScopeGuard([] {
        tQZFrameCodecDecodeHighWater = qMax(tQZFrameCodecDecodeHighWater, inflated.capacity());
        if (inflated.capacity() > kQZFrameCodecKeptBuffer)
            inflated = QByteArray();
    });
    if (!header.uncompressed) {
        if (zlibInflateInto(body, inflated) == InflateStatus::TooLarge) {
            qCWarning(lcWire, "frame body inflates past %lld bytes: %lld compressed bytes dropped",
                      static_cast<long long>(QZFrameHeader::kMaxInflatedLength),
                      static_cast<long long>(body.size()));
            if (refused)
                *refused = true;
            return QZDecodedFrame();
        }
        // Set only after inflating, because growth may have moved the buffer. After a plain
        // failure it is empty, and only TooLarge counts as a refusal.
        plain = inflated;
    }

    if (protocol == kProtocolJson) {
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(plain.toByteArray(), &error);
        // Only a dictionary can be routed by its "head".
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return QZDecodedFrame();
        return QZDecodedFrame::json(protocol, type, document.object().toVariantMap());
    }

    // Every protocol other than 0 reaches this point, not just 1. A type that does not suit the
    // side is logged and gives Nothing, so a client does not parse requests and a server parses
    // nothing else.
    if (side == Side::Client) {
        if (type == kAnswerType)
            return QZDecodedFrame::answer(protocol, type, qzFrameCodecParse<PBResponse>(plain));
        if (type == kPushType)
            return QZDecodedFrame::push(protocol, type, qzFrameCodecParse<PBNotify>(plain));
    } else if (type == kRequestType) {
        return QZDecodedFrame::request(protocol, type, qzFrameCodecParse<PBRequest>(plain));
    }
    qCWarning(lcWire, "返回pb消息类型错误:%d", int(type));
    return QZDecodedFrame();
}

QZDecodedFrame QZFrameCodec::decodeFrameData(QByteArrayView frame, Side side)
{
    // first() below requires at least this many bytes.
    if (frame.size() < kHeaderSize)
        return QZDecodedFrame();
    const std::optional<QZFrameHeader> header = parseHeader(frame.first(kHeaderSize));
    // A received length of 10 needs exactly 14 bytes in all; a short body or a trailing byte gives
    // Nothing.
    if (!header || !header->isLengthAccepted()
        || qsizetype(header->receivedLength()) != frame.size() - kHeaderSize)
        return QZDecodedFrame();
    // No refused pointer is passed, so a body over the inflate ceiling looks like any other
    // Nothing to this caller.
    return decodeFrame(*header, frame.sliced(kHeaderSize), side);
}
