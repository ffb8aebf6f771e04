/*
 * Checks that a byte stream cut into arbitrary reads comes out of QZFrameAssembler as the same
 * frames in the same order. QZFrameCodec encoders build the wire bytes, assemblerTestCut slices
 * them, assemblerTestFeed passes the slices to one assembler in turn, and assemblerTestTrace turns
 * the returned frames into short strings to compare. The assembler keeps unfinished header or body
 * bytes between calls, so the reads of a case must go to the same object in stream order. Further
 * tests cover refused lengths, bodies that inflate too far, reset, and frames that are consumed
 * but not handed out.
 */
#include "protocol/wire/QZFrameAssembler.h"

#include "tests/support/QZZlibBomb.h"

#include "PBEnvelope.pb.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// The request id is what the trace prints, so answers that share a stream need different ids to be
// told apart. The cast lets a test pass a bare request number.
QByteArray assemblerTestAnswer(const std::string &requestId, int requestMsgType = 69)
{
    PBResponse response;
    response.set_requestid(requestId);
    response.set_requestmsgtype(static_cast<RequestMsgType>(requestMsgType));
    return QZFrameCodec::encodeResponseFrame(response).value();
}

// The payload value is 200 letters, not a serialized message. That is enough here because these
// tests read the notify type from the envelope and never unpack the payload.
QByteArray assemblerTestPush(int notifyMsgType)
{
    PBNotify notify;
    notify.set_notifymsgtype(static_cast<NotifyMsgType>(notifyMsgType));
    notify.mutable_payload()->set_type_url("type.googleapis.com/StatisticsNotify");
    notify.mutable_payload()->set_value(std::string(200, 's'));
    return QZFrameCodec::encodeNotifyFrame(notify).value();
}

QByteArray assemblerTestBytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// A readable trace of what came out: "A:<id>", "P:<type>", "H", "J:<service>".
QStringList assemblerTestTrace(const QList<QZDecodedFrame> &frames)
{
    QStringList trace;
    for (const QZDecodedFrame &f : frames) {
        // There is no default branch: a kind added without its own case would leave no entry in
        // the trace and make frames look lost.
        switch (f.kind()) {
        case QZDecodedFrame::Kind::Answer:
            trace << QStringLiteral("A:") + QString::fromStdString(f.response()->requestid());
            break;
        case QZDecodedFrame::Kind::Push:
            trace << QStringLiteral("P:%1").arg(int(f.notify()->notifymsgtype()));
            break;
        case QZDecodedFrame::Kind::Heartbeat:
            trace << QStringLiteral("H");
            break;
        case QZDecodedFrame::Kind::Json:
            trace << QStringLiteral("J:") + f.json().value("head").toMap().value("serviceName").toString();
            break;
        case QZDecodedFrame::Kind::Request:
            trace << QStringLiteral("R:") + QString::fromStdString(f.request()->requestid());
            break;
        case QZDecodedFrame::Kind::Nothing:
            trace << QStringLiteral("?");
            break;
        }
    }
    return trace;
}

// Joins the traces of successive reads into one list, so the result no longer shows which read
// completed a frame. Tests that care about that call feed directly.
QStringList assemblerTestFeed(QZFrameAssembler &assembler, const QList<QByteArray> &reads)
{
    QStringList trace;
    for (const QByteArray &read : reads)
        trace << assemblerTestTrace(assembler.feed(read));
    return trace;
}

// Cuts bytes at the given offsets.
QList<QByteArray> assemblerTestCut(const QByteArray &bytes, QList<qsizetype> cuts)
{
    QList<QByteArray> reads;
    qsizetype from = 0;
    // The end of the data is added as a last cut, so an empty list gives one read holding
    // everything. Cuts must ascend: 10 bytes with cuts {2, 4} give reads of 2, 2 and 6 bytes.
    cuts.append(bytes.size());
    for (qsizetype to : cuts) {
        reads.append(bytes.mid(from, to - from));
        from = to;
    }
    return reads;
}

} // namespace

// Builds one stream of five frames and the trace it must produce. The heartbeat is a bare header
// with no body and stands between two frames with bodies, so the assembler has to go from header
// straight to header there.
class FrameCodecAssembler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_answerA = assemblerTestAnswer("a");
        m_push = assemblerTestPush(9);
        m_answerB = assemblerTestAnswer("b", 5);
        m_json = QZFrameCodec::encodeJsonFrame(QVariantMap{{"head", QVariantMap{{"serviceName", "svc"}}}}).value();
        m_stream = m_answerA + QZFrameCodec::heartbeatFrame() + m_push + m_answerB + m_json;
        m_expected = QStringList{"A:a", "H", "P:9", "A:b", "J:svc"};
    }

    QByteArray m_answerA, m_push, m_answerB, m_json, m_stream;
    QStringList m_expected;
};

TEST_F(FrameCodecAssembler, SplitAndCoalescedReadsGiveTheSameFrames)
{
    const qsizetype a = m_answerA.size();
    struct Case {
        const char *what;
        QList<qsizetype> cuts;
    };
    // Offset a is where the heartbeat header begins, so the cuts a + 1 and a + 3 spread its four
    // bytes over three reads as 1, 2 and 1. Cuts 5 and 8 leave one body byte in the first read and
    // three in the second.
    const Case cases[] = {
        {"one read", {}},
        {"header split 2 + 2", {2}},
        {"read ends after a header", {4}},
        {"body over three reads", {5, 8}},
        {"header split across frames", {a + 1, a + 3}},
        {"frame boundaries", {a, a + 4, a + 4 + m_push.size()}},
        {"last byte alone", {m_stream.size() - 1}},
    };
    for (const Case &c : cases) {
        QZFrameAssembler assembler;
        EXPECT_EQ(assemblerTestFeed(assembler, assemblerTestCut(m_stream, c.cuts)), m_expected) << c.what;
        EXPECT_FALSE(assembler.hasPendingState()) << c.what;
    }

    // One byte per read is the finest split there is: each header and body boundary of the stream
    // is crossed with state held over.
    QZFrameAssembler bytewise;
    QList<QByteArray> single;
    for (char ch : m_stream)
        single.append(QByteArray(1, ch));
    EXPECT_EQ(assemblerTestFeed(bytewise, single), m_expected);

    // The fixed seed makes the rounds repeatable, so the round number printed on a failure
    // identifies the same cuts in the next run.
    std::mt19937 rng(2024);
    for (int round = 0; round < 50; ++round) {
        QList<qsizetype> cuts;
        for (qsizetype at = 0;;) {
            // Steps are 1 to 40 bytes long, never 0, so the offsets rise strictly and the loop
            // ends.
            at += qsizetype(rng() % 40) + 1;
            if (at >= m_stream.size())
                break;
            cuts.append(at);
        }
        QZFrameAssembler assembler;
        EXPECT_EQ(assemblerTestFeed(assembler, assemblerTestCut(m_stream, cuts)), m_expected) << round;
    }
}

TEST_F(FrameCodecAssembler, EachReadReturnsTheFramesItCompleted)
{
    QZFrameAssembler assembler;
    // Ten bytes are the whole header and six bytes of body, so the assembler knows the length but
    // must still wait.
    EXPECT_TRUE(assembler.feed(m_answerA.left(10)).isEmpty());
    EXPECT_TRUE(assembler.hasPendingState());
    EXPECT_TRUE(assembler.feed(QByteArray()).isEmpty()); // an empty read changes nothing
    // This read finishes the pending answer and also holds a complete heartbeat; both have to come
    // out of the one call.
    EXPECT_EQ(assemblerTestTrace(assembler.feed(QByteArray(m_answerA.mid(10) + QZFrameCodec::heartbeatFrame()))),
              (QStringList{"A:a", "H"}));
    EXPECT_FALSE(assembler.hasPendingState());
}

TEST_F(FrameCodecAssembler, EmptyBodiesCompleteAtOnce)
{
    // An answer with a zero-length body is an envelope at its defaults.
    QZFrameAssembler assembler;
    // The bytes say protocol 1, type 2, length 0. The frame is complete with its fourth header
    // byte, so it must be returned now and not wait for a read that may never come.
    const QList<QZDecodedFrame> frames = assembler.feed(assemblerTestBytes({0x48, 0, 0, 0}));
    ASSERT_EQ(frames.size(), 1);
    ASSERT_EQ(frames.first().kind(), QZDecodedFrame::Kind::Answer);
    EXPECT_EQ(frames.first().response()->requestmsgtype(), 0);
    EXPECT_FALSE(assembler.hasPendingState());
}

TEST_F(FrameCodecAssembler, RefusedLengthDropsTheRestOfTheRead)
{
    // 0x07A121 is 500001, one more than the largest accepted length. Once a length is refused the
    // start of the next frame is unknown, so the remainder of that read is dropped and the next
    // read starts at a header again.
    const QByteArray refused = assemblerTestBytes({0x48, 0x07, 0xA1, 0x21});
    QZFrameAssembler assembler;
    EXPECT_EQ(assemblerTestTrace(assembler.feed(QByteArray(m_answerA + refused + m_answerB))), QStringList{"A:a"});
    EXPECT_FALSE(assembler.hasPendingState());
    EXPECT_EQ(assemblerTestTrace(assembler.feed(m_push)), QStringList{"P:9"});

    // A negative length, its header split over two reads, refused the same way.
    EXPECT_EQ(assemblerTestTrace(assembler.feed(QByteArray(m_answerA + QByteArray("\x49\x00", 2)))),
              QStringList{"A:a"});
    EXPECT_TRUE(assembler.hasPendingState());
    // The two bytes complete 0x49000010, whose 25-bit signed length is -16777200. The answer
    // behind it in this read is dropped too, which is why it is fed again below.
    EXPECT_TRUE(assembler.feed(QByteArray(QByteArray("\x00\x10", 2) + m_answerB)).isEmpty());
    EXPECT_FALSE(assembler.hasPendingState());
    EXPECT_EQ(assemblerTestTrace(assembler.feed(m_answerB)), QStringList{"A:b"});

    // The largest accepted length waits for its body.
    EXPECT_TRUE(assembler.feed(assemblerTestBytes({0x4A, 0x07, 0xA1, 0x20})).isEmpty());
    EXPECT_TRUE(assembler.hasPendingState());
}

TEST_F(FrameCodecAssembler, ResetDropsAPendingFrame)
{
    QZFrameAssembler assembler;
    // With one byte missing, both a parsed header and a nearly full body are pending. The second
    // half of the test resets with half a header instead; two stale bytes would shift the header
    // of the push.
    assembler.feed(m_answerA.left(m_answerA.size() - 1));
    assembler.reset();
    EXPECT_FALSE(assembler.hasPendingState());
    EXPECT_EQ(assemblerTestTrace(assembler.feed(m_answerB)), QStringList{"A:b"});

    assembler.feed(m_answerA.left(2));
    assembler.reset();
    EXPECT_EQ(assemblerTestTrace(assembler.feed(m_push)), QStringList{"P:9"});
}

TEST_F(FrameCodecAssembler, FramesWithNothingToRouteKeepTheStreamAligned)
{
    // A request frame reaching the client, and an answer body that does not parse.
    const QByteArray request = QZFrameCodec::encodeRequestFrame(31, nullptr, "r", "s").value();
    // 0x4A sets the plain flag, so the three bytes reach the parser directly. They are an
    // unfinished varint, and the parse fails.
    const QByteArray badAnswer = assemblerTestBytes({0x4A, 0, 0, 3}) + QByteArray("\xFF\xFF\xFF", 3);
    QZFrameAssembler assembler;
    // The trace holds no "?" entry: both frames are consumed by their lengths, but a result of
    // kind Nothing is left out of the returned list.
    EXPECT_EQ(assemblerTestTrace(assembler.feed(QByteArray(request + badAnswer + m_answerB))), QStringList{"A:b"});
}

TEST_F(FrameCodecAssembler, ServerSideReadsRequests)
{
    // Cuts 3 and 7 each fall one byte before the end of a header, the heartbeat's and then the
    // first request's. The answer at the end is consumed without appearing in the trace.
    const QByteArray stream = QZFrameCodec::heartbeatFrame()
                              + QZFrameCodec::encodeRequestFrame(5, nullptr, "init", "").value()
                              + QZFrameCodec::encodeRequestFrame(9, nullptr, "sub", "sid").value()
                              + m_answerA; // not for the server
    QZFrameAssembler assembler(QZFrameCodec::Side::Server);
    EXPECT_EQ(assemblerTestFeed(assembler, assemblerTestCut(stream, {3, 7, 20})),
              (QStringList{"H", "R:init", "R:sub"}));
}

TEST(FrameAssemblerRefusal, BodyInflatingPastTheCeilingIsRefusedWithBoundedMemory)
{
    // Small on the wire, twice the ceiling inflated: accepted by its length.
    const QByteArray bomb = qz::zlibBomb(2 * QZFrameHeader::kMaxInflatedLength);
    // The compressed size must pass the header check, otherwise the refusal would come from the
    // length and not from inflating.
    ASSERT_LT(bomb.size(), qsizetype(QZFrameHeader::kMaxBodyLength));
    const QByteArray frame =
        QZFrameCodec::protocBufHeaderDataForProtocol(1, 2, 0, quint32(bomb.size())) + bomb;

    struct Case {
        const char *what;
        QList<qsizetype> cuts;
    };
    const Case cases[] = {{"one read", {}}, {"header and body split", {2, 4, 1000}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZFrameAssembler assembler;
        // The result is discarded so that the mark taken at the end of the case does not include
        // earlier decodes.
        QZFrameCodec::takeDecodeBufferHighWater();
        QList<QByteArray> reads = assemblerTestCut(frame, c.cuts);
        // The frame after the bomb in the same read is dropped with it.
        reads.last() += assemblerTestAnswer("after");
        QStringList trace;
        for (qsizetype i = 0; i < reads.size(); ++i) {
            trace << assemblerTestTrace(assembler.feed(reads[i]));
            // The refusal can be known no earlier than the read that completes the body, so it is
            // expected on the last read and on none before it.
            EXPECT_EQ(assembler.refused(), i == reads.size() - 1);
        }
        EXPECT_TRUE(trace.isEmpty()) << trace.join(' ').toStdString();
        EXPECT_EQ(assembler.refusal(), QZFrameAssembler::Refusal::InflateCeiling);
        EXPECT_FALSE(assembler.hasPendingState());
        EXPECT_LE(QZFrameCodec::takeDecodeBufferHighWater(), QZFrameHeader::kMaxInflatedLength);

        // The next read is judged on its own.
        EXPECT_EQ(assemblerTestTrace(assembler.feed(assemblerTestAnswer("next"))),
                  QStringList({"A:next"}));
        // A refusal belongs to the latest feed: the good read above has cleared it without a
        // reset.
        EXPECT_FALSE(assembler.refused());
    }
}

TEST(FrameAssemblerRefusal, OverLongHeaderIsReportedAfterTheFramesBeforeIt)
{
    QZFrameAssembler assembler;
    // The refused header stands between two good answers in one read: the first must still be
    // returned, the second is lost with the rest.
    const QByteArray read = assemblerTestAnswer("before") + QByteArray::fromHex("4807A121")
                            + assemblerTestAnswer("dropped");
    EXPECT_EQ(assemblerTestTrace(assembler.feed(read)), QStringList({"A:before"}));
    EXPECT_EQ(assembler.refusal(), QZFrameAssembler::Refusal::OverLongHeader);
    // reset clears the reported refusal as well as any pending bytes.
    assembler.reset();
    EXPECT_FALSE(assembler.refused());
}
