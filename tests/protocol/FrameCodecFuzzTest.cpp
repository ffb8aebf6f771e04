/*
 * Feeds random, truncated and bit-flipped input to QZFrameCodec and QZFrameAssembler and checks
 * that whatever comes out is consistent with its header. fuzzTestSeedFrames supplies real frames
 * to damage, fuzzTestRandomBytes supplies junk, and fuzzTestCheckFrame judges each result for the
 * side that decoded it. The tests do not predict which frames survive; they check what a result
 * may look like. Each test seeds its own generator, so a failing run can be repeated as long as
 * the order of the rng calls stays the same.
 */
#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A decoded frame is a value of a kind its header allows, or nothing.
void fuzzTestCheckFrame(const QZDecodedFrame &f, QZFrameCodec::Side side)
{
    using Kind = QZDecodedFrame::Kind;
    switch (f.kind()) {
    case Kind::Nothing:
        EXPECT_EQ(f.envelope(), nullptr);
        break;
    case Kind::Heartbeat:
        // Two ways lead here: message type 0, or a "Pong" body outside protocol 1. A heartbeat
        // with another type under protocol 1 would be wrong.
        EXPECT_TRUE(f.messageType() == 0 || f.protocolType() != 1);
        break;
    case Kind::Answer:
        // Answers and pushes exist for the client and requests for the server, so the side used
        // for decoding limits which envelope kinds may appear.
        EXPECT_EQ(side, QZFrameCodec::Side::Client);
        EXPECT_EQ(f.messageType(), 2u);
        ASSERT_NE(f.response(), nullptr);
        break;
    case Kind::Push:
        EXPECT_EQ(side, QZFrameCodec::Side::Client);
        EXPECT_EQ(f.messageType(), 3u);
        ASSERT_NE(f.notify(), nullptr);
        break;
    case Kind::Request:
        EXPECT_EQ(side, QZFrameCodec::Side::Server);
        EXPECT_EQ(f.messageType(), 1u);
        ASSERT_NE(f.request(), nullptr);
        break;
    case Kind::Json:
        // JSON belongs to protocol 0 and has no protobuf envelope, so the envelope accessor must
        // give null.
        EXPECT_EQ(f.protocolType(), 0u);
        EXPECT_EQ(f.envelope(), nullptr);
        break;
    }
}

QByteArray fuzzTestRandomBytes(std::mt19937 &rng, qsizetype size)
{
    // The buffer starts uninitialized, which is fine because the loop writes each byte before it
    // is read.
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(rng() & 0xFF);
    return out;
}

QList<QByteArray> fuzzTestSeedFrames()
{
    PBResponse response;
    response.set_requestid("0x1_1");
    response.set_responsemsg("ok");
    response.set_requestmsgtype(HqRealTimeQueryTenLevelRequestMsgType);
    StatisticsNotify stat;
    stat.set_stockcode("00700.HK");
    stat.set_lastprice("321.4");
    response.mutable_payload()->PackFrom(stat);
    PBNotify notify;
    notify.set_notifymsgtype(StatisticsMsgType);
    notify.mutable_payload()->PackFrom(stat);
    // The set mixes deflated and plain bodies, the three envelope kinds, JSON and a bodiless
    // heartbeat, so damage lands in each decoding path.
    return {
        QZFrameCodec::encodeResponseFrame(response).value(),
        QZFrameCodec::encodeResponseFrame(response, false).value(),
        QZFrameCodec::encodeNotifyFrame(notify).value(),
        QZFrameCodec::encodeRequestFrame(9, &stat, "id", "sid").value(),
        QZFrameCodec::encodeJsonFrame(QVariantMap{{"head", QVariantMap{{"topicId", "17"}}}}).value(),
        QZFrameCodec::heartbeatFrame(),
    };
}

} // namespace

TEST(FrameCodecFuzz, RandomHeadersAndBodiesDecodeToAValueOrNothing)
{
    std::mt19937 rng(0x5EED);
    for (int i = 0; i < 4000; ++i) {
        QZFrameHeader h;
        // The ranges match the header fields: 2 bits of protocol, 4 bits of type and 1 flag bit.
        // Types without a meaning are therefore drawn as well.
        h.protocolType = rng() % 4;
        h.messageType = rng() % 16;
        h.uncompressed = rng() % 2;
        QByteArray body = fuzzTestRandomBytes(rng, qsizetype(rng() % 300));
        // Sometimes a real zlib stream of random content, so inflate succeeds
        // and the parser sees the bytes.
        if (rng() % 3 == 0 && !h.uncompressed)
            body = QZFrameCodec::zlibDeflate(body).value();
        // The same header and body go through both sides, since a frame that is valid for one may
        // have to be dropped by the other.
        for (auto side : {QZFrameCodec::Side::Client, QZFrameCodec::Side::Server})
            fuzzTestCheckFrame(QZFrameCodec::decodeFrame(h, body, side), side);
    }
}

TEST(FrameCodecFuzz, TruncatedAndMutatedFramesDecodeToAValueOrNothing)
{
    std::mt19937 rng(77);
    for (const QByteArray &frame : fuzzTestSeedFrames()) {
        // Every truncation is nothing, whole frames only decode whole.
        for (qsizetype n = 0; n < frame.size(); ++n)
            EXPECT_TRUE(QZFrameCodec::decodeFrameData(frame.left(n)).isNothing()) << n;
        for (int i = 0; i < 300; ++i) {
            QByteArray mutated = frame;
            // One to four single-bit flips. Two may hit the same bit and cancel, so the frame can
            // end up unchanged; the checks hold for that case too. A flip in the length makes the
            // frame disagree with its size, others reach inflating or parsing.
            const int flips = int(rng() % 4) + 1;
            for (int k = 0; k < flips; ++k) {
                const qsizetype at = qsizetype(rng() % quint32(mutated.size()));
                mutated[at] = char(mutated[at] ^ (1 << (rng() % 8)));
            }
            for (auto side : {QZFrameCodec::Side::Client, QZFrameCodec::Side::Server})
                fuzzTestCheckFrame(QZFrameCodec::decodeFrameData(mutated, side), side);
        }
    }
}

TEST(FrameCodecFuzz, AssemblerSurvivesRandomStreams)
{
    std::mt19937 rng(4242);
    const QList<QByteArray> seeds = fuzzTestSeedFrames();
    for (int round = 0; round < 200; ++round) {
        // Real frames, random junk and damaged frames, read in random pieces.
        QByteArray stream;
        for (int k = 0; k < 8; ++k) {
            // One pick in four is junk of 0 to 63 bytes, one is a seed cut at a random point,
            // possibly to nothing or not at all, and two are whole seeds. Junk and cut frames can
            // throw off the alignment, so no frame count is expected.
            const quint32 pick = rng() % 4;
            if (pick == 0) {
                stream += fuzzTestRandomBytes(rng, qsizetype(rng() % 64));
            } else {
                QByteArray frame = seeds.at(qsizetype(rng() % quint32(seeds.size())));
                if (pick == 1)
                    frame = frame.left(qsizetype(rng() % quint32(frame.size() + 1)));
                stream += frame;
            }
        }
        for (auto side : {QZFrameCodec::Side::Client, QZFrameCodec::Side::Server}) {
            QZFrameAssembler assembler(side);
            qsizetype pos = 0;
            while (pos < stream.size()) {
                // Reads are 1 to 97 bytes, capped at what is left because sliced requires the
                // range to lie inside the view. The generator runs on between the sides, so they
                // get the same stream in different pieces.
                const qsizetype n = qMin<qsizetype>(qsizetype(rng() % 97) + 1, stream.size() - pos);
                for (const QZDecodedFrame &f : assembler.feed(QByteArrayView(stream).sliced(pos, n))) {
                    // The assembler filters out results of kind Nothing, so a caller never has to
                    // test for them.
                    EXPECT_FALSE(f.isNothing());
                    fuzzTestCheckFrame(f, side);
                }
                pos += n;
            }
        }
    }
}
