// The frame assembler and the decoder behind it, on both sides, with the
// stream cut anywhere: the first byte says how many cuts follow, each of the
// next bytes how far the next cut lies; the rest is the stream.

#include "tests/fuzz/QZFuzzSupport.h"

#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"

#include "PBEnvelope.pb.h"

#include <QList>

namespace {

void qzFuzzCheckFrame(const QZDecodedFrame &frame, QZFrameCodec::Side side)
{
    using Kind = QZDecodedFrame::Kind;
    switch (frame.kind()) {
    case Kind::Nothing:
        QZ_FUZZ_CHECK(false); // the assembler leaves these out
        break;
    case Kind::Heartbeat:
        QZ_FUZZ_CHECK(frame.messageType() == 0 || frame.protocolType() != 1);
        break;
    case Kind::Answer:
        QZ_FUZZ_CHECK(side == QZFrameCodec::Side::Client && frame.response());
        break;
    case Kind::Push:
        QZ_FUZZ_CHECK(side == QZFrameCodec::Side::Client && frame.notify());
        break;
    case Kind::Request:
        QZ_FUZZ_CHECK(side == QZFrameCodec::Side::Server && frame.request());
        break;
    case Kind::Json:
        QZ_FUZZ_CHECK(frame.protocolType() == 0 && !frame.envelope());
        break;
    }
}

QList<QZDecodedFrame> qzFuzzFeed(QZFrameCodec::Side side, QByteArrayView stream,
                                 const QList<qsizetype> &cuts)
{
    QZFrameAssembler assembler(side);
    QList<QZDecodedFrame> all;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= cuts.size(); ++i) {
        const qsizetype to = i < cuts.size() ? cuts[i] : stream.size();
        const QList<QZDecodedFrame> frames = assembler.feed(stream.sliced(from, to - from));
        for (const QZDecodedFrame &frame : frames)
            qzFuzzCheckFrame(frame, side);
        if (assembler.refused()) {
            // The connection is cut here; nothing is pending.
            QZ_FUZZ_CHECK(!assembler.hasPendingState());
            all += frames;
            break;
        }
        all += frames;
        from = to;
    }
    QZ_FUZZ_CHECK(QZFrameCodec::takeDecodeBufferHighWater() <= QZFrameHeader::kMaxInflatedLength);
    return all;
}

} // namespace

QZ_FUZZ_TARGET(frame_assembler)(const uint8_t *data, size_t size)
{
    const QByteArray input = qz::fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const int cutCount = quint8(input[0]) % 8;
    if (input.size() < 1 + cutCount)
        return 0;
    const QByteArrayView stream = QByteArrayView(input).sliced(1 + cutCount);
    QList<qsizetype> cuts;
    qsizetype at = 0;
    for (int i = 0; i < cutCount; ++i) {
        at += quint8(input[1 + i]);
        if (at > stream.size())
            break;
        cuts.append(at);
    }

    // However the stream is cut, the same frames come out.
    for (const QZFrameCodec::Side side : {QZFrameCodec::Side::Client, QZFrameCodec::Side::Server}) {
        const QList<QZDecodedFrame> whole = qzFuzzFeed(side, stream, {});
        const QList<QZDecodedFrame> cut = qzFuzzFeed(side, stream, cuts);
        QZ_FUZZ_CHECK(whole.size() == cut.size());
        for (qsizetype i = 0; i < whole.size(); ++i)
            QZ_FUZZ_CHECK(whole[i].kind() == cut[i].kind());
    }
    QZFrameCodec::decodeFrameData(stream);
    QZFrameCodec::decodeFrameData(stream, QZFrameCodec::Side::Server);
    return 0;
}
