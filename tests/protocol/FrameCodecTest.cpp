/*
 * Pins down the frame format of QZFrameCodec: the four-byte header, zlib bodies, the encoders and
 * the decoder. Most tests use literal header bytes or zlib itself as the reference, so an encoder
 * and decoder that are wrong in the same way do not pass. Encoding tests run on a virtual clock
 * because a request envelope carries the current time. Decoding tests separate three outcomes for
 * a bad frame: an empty envelope, a result of kind Nothing, and a logged message with nothing
 * returned.
 */
#include "protocol/wire/QZFrameCodec.h"

#include "platform/QZVirtualTime.h"
#include "tests/support/QZZlibBomb.h"

#include "ConnectionAndPushMessages.pb.h"
#include "HqPublicQueryStockUpAvgDownRequest.pb.h"
#include "PBEnvelope.pb.h"

#include <QJsonDocument>
#include <QStringList>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

namespace {

// Takes ints so that bytes above 0x7F can be listed without a cast each.
QByteArray frameCodecTestBytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// Bytes that deflate does not shrink, from a fixed seed.
QByteArray frameCodecTestNoise(qsizetype size, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(rng() & 0xFF);
    return out;
}

// Collects the messages logged while it lives.
class FrameCodecTestLogCapture
{
public:
    // The lines are static because a Qt message handler is a plain function without an object.
    // Captures therefore share one list, and creating a second one empties the lines of the first.
    FrameCodecTestLogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&FrameCodecTestLogCapture::handle);
    }
    // The previous handler must come back here, or later tests would go on logging into the list.
    ~FrameCodecTestLogCapture() { qInstallMessageHandler(m_previous); }
    static const QStringList &lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        // The text is stored and not passed on, so captured messages do not reach the previous
        // handler.
        s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// For input of exactly four bytes; parseHeader gives no value for other sizes and value() then
// throws.
QZFrameHeader frameCodecTestHeader(const QByteArray &bytes)
{
    return QZFrameCodec::parseHeader(bytes).value();
}

} // namespace

// ---- Header ---------------------------------------------------------------

TEST(FrameCodecHeader, PacksFieldsBigEndian)
{
    struct Case {
        quint32 protocol, type, flag, length;
        QByteArray expected;
    };
    // From the top bit down: 2 bits protocol, 4 bits type, 1 flag bit, 25 bits length. Protocol 1,
    // type 3, flag 1, length 16 is 0x40000000 + 0x0C000000 + 0x02000000 + 0x10 = 0x4E000010. In
    // the overlong case 0x2000001 loses its bit 25 and leaves 1.
    const Case cases[] = {
        {1, 0, 0, 0, frameCodecTestBytes({0x40, 0x00, 0x00, 0x00})},
        {1, 1, 0, 300, frameCodecTestBytes({0x44, 0x00, 0x01, 0x2C})},
        {1, 2, 0, 500000, frameCodecTestBytes({0x48, 0x07, 0xA1, 0x20})},
        {1, 3, 1, 16, frameCodecTestBytes({0x4E, 0x00, 0x00, 0x10})},
        // The length is cut to 25 bits; the other fields are not masked.
        {1, 1, 0, 0x2000001, frameCodecTestBytes({0x44, 0x00, 0x00, 0x01})},
        {0, 0, 0, 256, frameCodecTestBytes({0x00, 0x00, 0x01, 0x00})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QZFrameCodec::protocBufHeaderDataForProtocol(c.protocol, c.type, c.flag, c.length),
                  c.expected)
            << c.expected.toHex().constData();
    }
}

TEST(FrameCodecHeader, ParsesFieldsAndTestsTheLimit)
{
    struct Case {
        QByteArray bytes;
        quint32 protocol, type;
        bool uncompressed;
        qint32 msgLength;
        bool accepted;
    };
    // The length is a signed 25-bit number: 0x1000010 is 16777232, and less 33554432 that is
    // -16777200. The limit is inclusive, so 500000 passes and 500001 does not.
    const Case cases[] = {
        {frameCodecTestBytes({0x40, 0x00, 0x00, 0x00}), 1, 0, false, 0, true},
        {frameCodecTestBytes({0x48, 0x07, 0xA1, 0x20}), 1, 2, false, 500000, true},
        {frameCodecTestBytes({0x48, 0x07, 0xA1, 0x21}), 1, 2, false, 500001, false},
        // Bit 24 set: a negative length, refused as too long.
        {frameCodecTestBytes({0x49, 0x00, 0x00, 0x10}), 1, 2, false, -16777200, false},
        {frameCodecTestBytes({0x4E, 0x00, 0x00, 0x10}), 1, 3, true, 16, true},
        {frameCodecTestBytes({0xCC, 0x00, 0x00, 0x05}), 3, 3, false, 5, true},
        // Protocol 0: the whole word is the length; bit 25 still reads as the flag.
        {frameCodecTestBytes({0x00, 0x00, 0x01, 0x00}), 0, 0, false, 256, true},
        {frameCodecTestBytes({0x00, 0x07, 0xA1, 0x21}), 0, 0, false, 500001, false},
        {frameCodecTestBytes({0x02, 0x00, 0x00, 0x10}), 0, 0, true, 16, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        const QZFrameHeader h = frameCodecTestHeader(c.bytes);
        EXPECT_EQ(h.protocolType, c.protocol);
        EXPECT_EQ(h.messageType, c.type);
        EXPECT_EQ(h.uncompressed, c.uncompressed);
        EXPECT_EQ(h.msgLength, c.msgLength);
        // For protocol 0 acceptance follows the whole word and not msgLength: 0x02000010 gives
        // msgLength 16 but counts as 33554448 and is refused.
        EXPECT_EQ(h.isLengthAccepted(), c.accepted);
    }
    EXPECT_EQ(QZFrameCodec::bigEndianLength(frameCodecTestBytes({0x02, 0x00, 0x00, 0x10})),
              0x2000010u);
}

TEST(FrameCodecHeader, OtherSizesLeaveOutParametersUntouched)
{
    for (int size : {0, 3, 5}) {
        // The 9s are markers. Bytes of 0x40 would parse to protocol 1, type 0 and flag 0, so a
        // write to an out parameter before the size check would show.
        quint32 protocol = 9, type = 9, flag = 9;
        qint32 length = 9;
        EXPECT_FALSE(QZFrameCodec::parseProtocBufHeader(QByteArray(size, '\x40'), &protocol, &type,
                                                        &flag, &length));
        EXPECT_EQ(protocol, 9u);
        EXPECT_EQ(type, 9u);
        EXPECT_EQ(flag, 9u);
        EXPECT_EQ(length, 9);
        EXPECT_FALSE(QZFrameCodec::parseHeader(QByteArray(size, '\x40')).has_value());
    }
}

// ---- zlib -----------------------------------------------------------------

TEST(FrameCodecZlib, EmptyInputComesBackUnchanged)
{
    // zlib would turn empty input into a short stream of its own; here empty stays empty in both
    // directions, so an empty body remains a zero-length frame.
    EXPECT_EQ(QZFrameCodec::zlibDeflate(QByteArray()).value(), QByteArray());
    EXPECT_EQ(QZFrameCodec::zlibInflate(QByteArray()).value(), QByteArray());
}

TEST(FrameCodecZlib, RoundTripsAcrossBufferGrowth)
{
    // Sizes around the 16384-byte deflate steps, and inputs that inflate to
    // many times their size (the inflate buffer grows by half the input).
    const QByteArray inputs[] = {
        QByteArray("x"),
        frameCodecTestNoise(16370),
        frameCodecTestNoise(16384),
        frameCodecTestNoise(40000),
        QByteArray(1 << 20, 'a'),
        QByteArray("行情").repeated(5000),
    };
    for (const QByteArray &input : inputs) {
        SCOPED_TRACE(input.size());
        const QByteArray deflated = QZFrameCodec::zlibDeflate(input).value();
        // zlib stream format: a header zlib's own reader accepts.
        EXPECT_EQ(quint8(deflated.at(0)), 0x78);
        // uncompress reads size as the room in the buffer and overwrites it with the bytes
        // produced. Using zlib's own reader shows that the output is standard and not merely
        // readable by zlibInflate.
        uLongf size = uLongf(input.size());
        QByteArray check(input.size(), Qt::Uninitialized);
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(check.data()), &size,
                             reinterpret_cast<const Bytef *>(deflated.constData()),
                             uLong(deflated.size())),
                  Z_OK);
        EXPECT_EQ(check, input);
        EXPECT_EQ(QZFrameCodec::zlibInflate(deflated).value(), input);
    }
}

TEST(FrameCodecZlib, OnlyACleanStreamEndCounts)
{
    const QByteArray good = QZFrameCodec::zlibDeflate(QByteArray(5000, 'q')).value();
    QByteArray flipped = good;
    // Flips four bits in the middle of the stream, away from the header and the trailing checksum.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x55);
    QByteArray badChecksum = good;
    // The last byte belongs to the Adler-32 checksum that ends a zlib stream. The data itself
    // still inflates completely, so this fails only if the checksum is verified.
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);

    // Raw deflate without the zlib header, and gzip framing, are other formats.
    QByteArray raw(100, Qt::Uninitialized);
    {
        z_stream s{};
        // Negative window bits tell zlib to write bare deflate data with neither header nor
        // checksum.
        ASSERT_EQ(deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        QByteArray in(50, 'r');
        s.next_in = reinterpret_cast<Bytef *>(in.data());
        s.avail_in = uInt(in.size());
        s.next_out = reinterpret_cast<Bytef *>(raw.data());
        s.avail_out = uInt(raw.size());
        // Z_FINISH ends the stream in one call because 50 equal bytes fit easily into the 100-byte
        // buffer. The resize then cuts the buffer to what was written, so no uninitialized tail is
        // tested.
        ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
        raw.resize(qsizetype(s.total_out));
        deflateEnd(&s);
    }

    struct Case {
        const char *what;
        QByteArray body;
    };
    // Dropping 3 bytes removes part of the four-byte checksum, not the data, so that case shows
    // that a fully produced output is still refused without a proper stream end.
    const Case cases[] = {
        {"truncated stream", good.left(good.size() - 3)},
        {"header only", good.left(2)},
        {"one byte", good.left(1)},
        {"flipped byte", flipped},
        {"bad checksum", badChecksum},
        {"plain text", QByteArray("not compressed at all")},
        {"raw deflate", raw},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(QZFrameCodec::zlibInflate(c.body).has_value()) << c.what;
}

TEST(FrameCodecZlib, InflatingStopsAtTheCeilingWithABoundedBuffer)
{
    using Status = QZFrameCodec::InflateStatus;
    constexpr qint64 limit = 1 << 20;
    struct Case {
        const char *what;
        qint64 inflated;
        Status expected;
    };
    // The ceiling is inclusive: 1048576 bytes are Ok and 1048577 are TooLarge.
    const Case cases[] = {
        {"well under", limit / 3, Status::Ok},
        {"exactly at the ceiling", limit, Status::Ok},
        {"one byte over", limit + 1, Status::TooLarge},
        {"many times over", limit * 40, Status::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bomb = qz::zlibBomb(c.inflated);
        ASSERT_FALSE(bomb.isEmpty());
        QByteArray out;
        EXPECT_EQ(QZFrameCodec::zlibInflateInto(bomb, out, limit), c.expected);
        // Capacity is checked and not size, because a buffer that overshoots while growing would
        // be invisible in the size.
        EXPECT_LE(out.capacity(), limit);
        // On TooLarge the output must be empty, so a caller cannot mistake the part inflated so
        // far for a body.
        EXPECT_EQ(out.size(), c.expected == Status::Ok ? c.inflated : 0);
    }
    // A damaged stream is a failure, not a ceiling.
    QByteArray out;
    EXPECT_EQ(QZFrameCodec::zlibInflateInto(qz::zlibBomb(100).left(5), out, limit), Status::Failed);
}

TEST(FrameCodecZlib, PlainInflateHasTheFrameCeiling)
{
    const QByteArray over = qz::zlibBomb(QZFrameHeader::kMaxInflatedLength + 1);
    // Proves that the input would pass as a frame body, so the refusal below is due to the
    // inflated size.
    ASSERT_LT(over.size(), qsizetype(QZFrameHeader::kMaxBodyLength));
    EXPECT_FALSE(QZFrameCodec::zlibInflate(over).has_value());
}

// ---- Encoding -------------------------------------------------------------

class FrameCodecEncode : public ::testing::Test
{
protected:
    // The codec takes the request time from the shared clock, which starts at 1500 ms here. The
    // pointer refers to a member of the fixture, so TearDown has to clear it before the fixture is
    // destroyed.
    void SetUp() override { QZClock::setShared(&m_clock); }
    void TearDown() override { QZClock::setShared(nullptr); }
    QZVirtualClock m_clock{1500};
};

TEST_F(FrameCodecEncode, HeartbeatFrameIsFourBytes)
{
    EXPECT_EQ(QZFrameCodec::heartbeatFrame(), frameCodecTestBytes({0x40, 0x00, 0x00, 0x00}));
    // A heartbeat looks the same in both directions, so both sides must recognize it.
    for (auto side : {QZFrameCodec::Side::Client, QZFrameCodec::Side::Server}) {
        EXPECT_EQ(QZFrameCodec::decodeFrameData(QZFrameCodec::heartbeatFrame(), side).kind(),
                  QZDecodedFrame::Kind::Heartbeat);
    }
}

TEST_F(FrameCodecEncode, OutgoingFrameFollowsTheMessageType)
{
    StockDeliverNotify ignored;
    // The heartbeat carries no envelope, whatever else is passed.
    EXPECT_EQ(QZFrameCodec::encodeOutgoingFrame(1, 0, -72499473, &ignored, "x", "sid").value(),
              frameCodecTestBytes({0x40, 0x00, 0x00, 0x00}));
    // Type 1 is the one type here that takes the envelope path. The result is decoded as the
    // server because the client side drops requests.
    const QByteArray request = QZFrameCodec::encodeOutgoingFrame(1, 1, 5, nullptr, "init", "").value();
    const QZDecodedFrame decoded = QZFrameCodec::decodeFrameData(request, QZFrameCodec::Side::Server);
    ASSERT_EQ(decoded.kind(), QZDecodedFrame::Kind::Request);
    EXPECT_EQ(decoded.request()->requestmsgtype(), SocketInitRequestMsgType);

    FrameCodecTestLogCapture log;
    // Type 2 is an answer, which is not something to send as a request: the result is empty and
    // one line is logged that ends in the type.
    EXPECT_FALSE(QZFrameCodec::encodeOutgoingFrame(1, 2, 5, nullptr, "x", "").has_value());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines().first(), QString::fromUtf8("请求msgType错误：2"));
}

TEST_F(FrameCodecEncode, RequestEnvelopeIsFilledFromTheArguments)
{
    PushsubscribeRequest subscribe;
    subscribe.set_topicid("17");
    subscribe.set_relatedparam("[{\"securityCode\":\"00700.HK\",\"dataType\":\"10000\"}]");

    const QByteArray frame = QZFrameCodec::encodeRequestFrame(9, &subscribe, "0x1_17000", "sid-A").value();
    const QZFrameHeader h = frameCodecTestHeader(frame.left(4));
    EXPECT_EQ(h.protocolType, 1u);
    EXPECT_EQ(h.messageType, 1u);
    EXPECT_FALSE(h.uncompressed);
    // The length counts the body alone, without the four header bytes.
    EXPECT_EQ(qsizetype(h.msgLength), frame.size() - 4);

    const QZDecodedFrame decoded = QZFrameCodec::decodeFrameData(frame, QZFrameCodec::Side::Server);
    ASSERT_EQ(decoded.kind(), QZDecodedFrame::Kind::Request);
    const PBRequest &request = *decoded.request();
    EXPECT_EQ(request.requestmsgtype(), PushsubscribeRequestMsgType);
    EXPECT_EQ(request.requestid(), "0x1_17000");
    EXPECT_EQ(request.sid(), "sid-A");
    EXPECT_EQ(request.requesttime(), 1500); // 1.5 s after 1970
    EXPECT_TRUE(request.sign().empty());
    // Any packed by the bare message name.
    EXPECT_EQ(request.payload().type_url(), "type.googleapis.com/PushsubscribeRequest");
    PushsubscribeRequest unpacked;
    ASSERT_TRUE(request.payload().UnpackTo(&unpacked));
    EXPECT_EQ(unpacked.topicid(), "17");
    // An Any unpacks only into the type its URL names, so a different message type must be turned
    // down even though the payload is present.
    PushunsubscribeRequest other;
    EXPECT_FALSE(request.payload().UnpackTo(&other));
}

TEST_F(FrameCodecEncode, MessageLackingARequiredFieldBuildsNoFrame)
{
    // datatype is required and not yet set. fillRequest reports this by returning false and leaves
    // the payload unset, and both encoders pass it on as an empty result.
    HqPublicQueryStockUpAvgDownRequest incomplete;
    PBRequest request;
    EXPECT_FALSE(QZFrameCodec::fillRequest(&request, 10034, &incomplete, "id", "sid"));
    EXPECT_FALSE(request.has_payload());
    EXPECT_FALSE(QZFrameCodec::encodeRequestFrame(10034, &incomplete, "id", "sid").has_value());
    EXPECT_FALSE(QZFrameCodec::encodeOutgoingFrame(1, 1, 10034, &incomplete, "id", "sid").has_value());

    // Setting this single field is enough to make the same call succeed, which ties the failures
    // above to it.
    incomplete.set_datatype("1");
    const QByteArray frame = QZFrameCodec::encodeRequestFrame(10034, &incomplete, "id", "sid").value();
    const QZDecodedFrame decoded = QZFrameCodec::decodeFrameData(frame, QZFrameCodec::Side::Server);
    ASSERT_NE(decoded.request(), nullptr);
    HqPublicQueryStockUpAvgDownRequest back;
    ASSERT_TRUE(decoded.request()->payload().UnpackTo(&back));
    EXPECT_EQ(back.datatype(), "1");
}

TEST_F(FrameCodecEncode, RequestWithoutMessageCarriesNoPayloadField)
{
    // This time does not fit in 32 bits, so the test also shows that the milliseconds are not
    // truncated. Moving the fixture's clock is enough, since the codec reads it through the shared
    // pointer.
    m_clock.setCurrentMSecsSinceEpoch(1704160800123);
    PBRequest request;
    QZFrameCodec::fillRequest(&request, 7, nullptr, "id", QString());
    EXPECT_FALSE(request.has_payload());
    EXPECT_EQ(request.requesttime(), 1704160800123);
    // Read the wire form field by field: no field 4 is on it.
    google::protobuf::UnknownFieldSet fields;
    // An UnknownFieldSet accepts well-formed wire data without a schema and keeps the field
    // numbers, so an empty payload that was written anyway would show up here.
    ASSERT_TRUE(fields.ParseFromString(request.SerializeAsString()));
    for (int i = 0; i < fields.field_count(); ++i)
        EXPECT_NE(fields.field(i).number(), 4);
    // Without this check the loop above would also pass on an envelope that serialized to nothing.
    EXPECT_GT(fields.field_count(), 0);
    EXPECT_TRUE(request.sid().empty());
}

TEST_F(FrameCodecEncode, RequestsOfOneNumberDifferOnlyByIdentifier)
{
    const QByteArray a = QZFrameCodec::encodeRequestFrame(69, nullptr, "0xA_1", "s").value();
    const QByteArray b = QZFrameCodec::encodeRequestFrame(69, nullptr, "0xB_1", "s").value();
    // The dereference copies the request before the temporary decoded frame is gone; keeping the
    // pointer would leave it dangling.
    PBRequest ra = *QZFrameCodec::decodeFrameData(a, QZFrameCodec::Side::Server).request();
    PBRequest rb = *QZFrameCodec::decodeFrameData(b, QZFrameCodec::Side::Server).request();
    EXPECT_NE(ra.requestid(), rb.requestid());
    // With the ids made equal the rest must match byte for byte. That includes the request time,
    // which is equal because the virtual clock stands still between the two calls.
    rb.set_requestid(ra.requestid());
    EXPECT_EQ(ra.SerializeAsString(), rb.SerializeAsString());
}

TEST_F(FrameCodecEncode, ThreeHundredByteDeflatedBodyGetsItsHeader)
{
    // Grow an incompressible identifier until the deflated envelope is 300 bytes.
    bool found = false;
    // The deflated size cannot be set directly, so identifier lengths are tried until one gives
    // exactly 300 bytes.
    for (int n = 200; n < 2000 && !found; ++n) {
        // Hex text of noise carries 4 bits per character and deflates to roughly half, so the body
        // grows slowly with n. The hex is twice as long as needed and is cut to n characters.
        const QString id = QString::fromLatin1(frameCodecTestNoise(n).toHex()).left(n);
        const QByteArray frame = QZFrameCodec::encodeRequestFrame(31, nullptr, id, "sid").value();
        if (frame.size() - 4 != 300)
            continue;
        found = true;
        // 300 is 0x12C, and type 1 with the flag clear makes the first byte 0x44.
        EXPECT_EQ(frame.left(4), frameCodecTestBytes({0x44, 0x00, 0x01, 0x2C}));
    }
    // Fails the test if no length hit 300, since the header check would then never have run.
    EXPECT_TRUE(found);
}

TEST_F(FrameCodecEncode, AnswersAndPushesRoundTrip)
{
    PBResponse response;
    response.set_responsemsgtype(CommonBoolResponseMsgType);
    response.set_requestid("0x7f_123");
    response.set_responsecode(10016);
    response.set_responsemsg("会话已失效");
    response.set_requestmsgtype(HqBasicDataQueryBasicRequestMsgType);
    CommonBoolResponse ok;
    ok.set_success(true);
    response.mutable_payload()->PackFrom(ok);

    PBNotify notify;
    notify.set_notifymsgtype(StockDeliverNotifyMsgType);
    notify.set_notifyid(42);
    notify.set_notifytime(1704160800000ULL);
    StockDeliverNotify deliver;
    deliver.set_stockcode("00700.HK");
    notify.mutable_payload()->PackFrom(deliver);

    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        const QByteArray answerFrame = QZFrameCodec::encodeResponseFrame(response, compress).value();
        // The header flag means uncompressed, so it is the inverse of the compress argument.
        EXPECT_EQ(frameCodecTestHeader(answerFrame.left(4)).uncompressed, !compress);
        const QZDecodedFrame a = QZFrameCodec::decodeFrameData(answerFrame);
        ASSERT_EQ(a.kind(), QZDecodedFrame::Kind::Answer);
        EXPECT_EQ(a.protocolType(), 1u);
        EXPECT_EQ(a.messageType(), 2u);
        EXPECT_EQ(a.response()->SerializeAsString(), response.SerializeAsString());
        // Both accessors must lead to the same object, so a holder of the shared pointer sees the
        // message that response() returns and not a copy.
        EXPECT_EQ(a.sharedResponse().get(), a.response());
        // An accessor for a kind the frame does not have gives null; callers have to check the
        // kind or the pointer first.
        EXPECT_EQ(a.notify(), nullptr);

        const QByteArray pushFrame = QZFrameCodec::encodeNotifyFrame(notify, compress).value();
        const QZDecodedFrame p = QZFrameCodec::decodeFrameData(pushFrame);
        ASSERT_EQ(p.kind(), QZDecodedFrame::Kind::Push);
        EXPECT_EQ(p.notify()->SerializeAsString(), notify.SerializeAsString());
        EXPECT_EQ(p.response(), nullptr);
    }
}

TEST_F(FrameCodecEncode, BodiesOverTheLimitAreNotBuilt)
{
    PBResponse big;
    // 600000 noise bytes become 1200000 hex characters. At 4 bits of content each they cannot
    // shrink below about 600000 bytes, so the body exceeds the limit of 500000 even when deflated.
    big.set_responsemsg(frameCodecTestNoise(600000).toHex().toStdString());
    EXPECT_FALSE(QZFrameCodec::encodeResponseFrame(big, false).has_value());
    EXPECT_FALSE(QZFrameCodec::encodeResponseFrame(big, true).has_value());

    // Compressible text of the same size fits once deflated.
    PBResponse text;
    text.set_responsemsg(std::string(600000, 'z'));
    const QByteArray frame = QZFrameCodec::encodeResponseFrame(text, true).value();
    // 600000 characters come back although the body limit is 500000: that limit applies to the
    // bytes on the wire, and inflated bodies have their own higher ceiling.
    EXPECT_EQ(QZFrameCodec::decodeFrameData(frame).response()->responsemsg().size(), 600000u);
}

// ---- Decoding -------------------------------------------------------------

TEST(FrameCodecDecode, PlainPushIsParsedWithoutInflating)
{
    PBNotify notify;
    notify.set_notifymsgtype(StockDeliverNotifyMsgType);
    notify.set_notifyid(1);
    notify.set_notifytime(1);
    notify.mutable_payload()->set_type_url("/ABCDE");
    const std::string body = notify.SerializeAsString();
    // The header below is a literal with length 0x10, and a frame whose size disagrees with its
    // header is dropped, so the body has to be exactly 16 bytes.
    ASSERT_EQ(body.size(), 16u);

    const QByteArray header = frameCodecTestBytes({0x4E, 0x00, 0x00, 0x10});
    const QZDecodedFrame frame =
        QZFrameCodec::decodeFrameData(QByteArray(header + QByteArray::fromStdString(body)));
    ASSERT_EQ(frame.kind(), QZDecodedFrame::Kind::Push);
    EXPECT_EQ(frame.notify()->notifymsgtype(), StockDeliverNotifyMsgType);
    EXPECT_EQ(frame.notify()->payload().type_url(), "/ABCDE");

    // With the flag clear the same bytes would have to inflate, and fail.
    const QZDecodedFrame compressed = QZFrameCodec::decodeFrameData(
        QByteArray(frameCodecTestBytes({0x4C, 0x00, 0x00, 0x10}) + QByteArray::fromStdString(body)));
    ASSERT_EQ(compressed.kind(), QZDecodedFrame::Kind::Push);
    // The kind comes from the header alone, so the frame still counts as a push, only with an
    // empty envelope.
    EXPECT_FALSE(compressed.notify()->has_payload());
}

TEST(FrameCodecDecode, BodyThatFailsToInflateIsAnEmptyEnvelope)
{
    // The first two bytes are a valid zlib header, so inflating gets past the header check and
    // fails in the data behind it.
    const QByteArray garbage("\x78\x9c garbage that is not deflate", 30);
    QZFrameHeader answer;
    answer.protocolType = 1;
    answer.messageType = 2;
    const QZDecodedFrame a = QZFrameCodec::decodeFrame(answer, garbage);
    ASSERT_EQ(a.kind(), QZDecodedFrame::Kind::Answer);
    EXPECT_EQ(a.response()->requestmsgtype(), 0); // routed under request 0
    // A body that cannot be inflated gives an envelope at its defaults, whereas a plain body that
    // cannot be parsed gives kind Nothing. Code that receives an answer must therefore be ready
    // for an empty one.
    EXPECT_EQ(a.response()->ByteSizeLong(), 0u);

    QZFrameHeader push = answer;
    push.messageType = 3;
    const QZDecodedFrame p = QZFrameCodec::decodeFrame(push, garbage);
    ASSERT_EQ(p.kind(), QZDecodedFrame::Kind::Push);
    EXPECT_FALSE(p.notify()->has_payload());

    // An empty body needs no inflating and parses the same way.
    EXPECT_EQ(QZFrameCodec::decodeFrame(answer, QByteArray()).kind(), QZDecodedFrame::Kind::Answer);
}

TEST(FrameCodecDecode, PongIsAHeartbeatAnswerOutsideProtocolOne)
{
    struct Case {
        QByteArray frame;
        QZDecodedFrame::Kind expected;
    };
    // 0x00 is protocol 0, while 0x88 is protocol 2 with type 2; "Pong" is recognized in both
    // before the type or JSON matters. "Ping" has no such meaning and fails as a JSON body.
    const Case cases[] = {
        {frameCodecTestBytes({0x00, 0x00, 0x00, 0x04}) + "Pong", QZDecodedFrame::Kind::Heartbeat},
        {frameCodecTestBytes({0x88, 0x00, 0x00, 0x04}) + "Pong", QZDecodedFrame::Kind::Heartbeat},
        // A heartbeat answer of protocol 1 is not read, whatever its body.
        {frameCodecTestBytes({0x40, 0x00, 0x00, 0x03}) + "abc", QZDecodedFrame::Kind::Heartbeat},
        // In protocol 1 "Pong" is an ordinary (unparseable) answer body.
        {frameCodecTestBytes({0x4A, 0x00, 0x00, 0x04}) + "Pong", QZDecodedFrame::Kind::Nothing},
        {frameCodecTestBytes({0x00, 0x00, 0x00, 0x04}) + "Ping", QZDecodedFrame::Kind::Nothing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZFrameCodec::decodeFrameData(c.frame).kind(), c.expected) << c.frame.toHex().constData();
}

TEST(FrameCodecDecode, UnexpectedTypesAreLoggedAndDropped)
{
    PBRequest request;
    request.set_requestid("x");
    // The body is a valid deflated request, so the drop on the client side is due to the message
    // type and not to a damaged body.
    const QByteArray body = QZFrameCodec::zlibDeflate(QByteArray::fromStdString(request.SerializeAsString())).value();

    FrameCodecTestLogCapture log;
    QZFrameHeader h;
    h.protocolType = 1;
    h.messageType = 1;
    EXPECT_TRUE(QZFrameCodec::decodeFrame(h, body).isNothing());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines().first(), QString::fromUtf8("返回pb消息类型错误:1"));

    // The server side reads requests and drops answers.
    EXPECT_EQ(QZFrameCodec::decodeFrame(h, body, QZFrameCodec::Side::Server).kind(),
              QZDecodedFrame::Kind::Request);
    h.messageType = 2;
    EXPECT_TRUE(QZFrameCodec::decodeFrame(h, body, QZFrameCodec::Side::Server).isNothing());
    h.messageType = 9;
    EXPECT_TRUE(QZFrameCodec::decodeFrame(h, body).isNothing());
    // Three frames were dropped: type 1 for the client, type 2 for the server and type 9. The
    // accepted request in between added no line.
    EXPECT_EQ(log.lines().size(), 3);
}

TEST(FrameCodecDecode, ProtocolsTwoAndThreeDecodeLikeOne)
{
    PBResponse response;
    response.set_requestid("r");
    const QByteArray body = QByteArray::fromStdString(response.SerializeAsString());
    for (quint32 protocol : {2u, 3u}) {
        // The flag argument 1 marks the body as plain, so the serialized bytes can follow without
        // deflating.
        const QByteArray header = QZFrameCodec::protocBufHeaderDataForProtocol(protocol, 2, 1, quint32(body.size()));
        const QZDecodedFrame frame = QZFrameCodec::decodeFrameData(QByteArray(header + body));
        ASSERT_EQ(frame.kind(), QZDecodedFrame::Kind::Answer);
        EXPECT_EQ(frame.protocolType(), protocol);
        EXPECT_EQ(frame.response()->requestid(), "r");
    }
}

TEST(FrameCodecDecode, JsonFramesAreInflatedUnlessBitTwentyFiveIsSet)
{
    const QVariantMap head{{"serviceName", "quote.detail"}, {"responseCode", "0"}, {"topicId", ""}};
    const QVariantMap message{{"head", head}, {"body", QVariantMap{{"price", "12.3"}}}};
    const QByteArray frame = QZFrameCodec::encodeJsonFrame(message).value();
    // A protocol 0 header is the body length as a plain 32-bit number, with no type or flag fields
    // of its own.
    EXPECT_EQ(qsizetype(QZFrameCodec::bigEndianLength(frame.left(4))), frame.size() - 4);
    const QZDecodedFrame decoded = QZFrameCodec::decodeFrameData(frame);
    ASSERT_EQ(decoded.kind(), QZDecodedFrame::Kind::Json);
    EXPECT_EQ(decoded.protocolType(), 0u);
    EXPECT_EQ(decoded.json().value("head").toMap().value("serviceName").toString(), "quote.detail");
    EXPECT_EQ(decoded.json().value("body").toMap().value("price").toString(), "12.3");

    // Plain JSON behind a length with bit 25 clear is inflated first, fails,
    // and an empty body is no JSON.
    const QByteArray text = QJsonDocument::fromVariant(message).toJson(QJsonDocument::Compact);
    QZFrameHeader plain = frameCodecTestHeader(frameCodecTestBytes({0, 0, 0, 0}));
    // For protocol 0 the whole word is the length, so this field is set and not msgLength.
    plain.bigEndianLength = quint32(text.size());
    EXPECT_TRUE(QZFrameCodec::decodeFrame(plain, text).isNothing());
    // Read as plain only when the flag bit happens to be set.
    plain.uncompressed = true;
    EXPECT_EQ(QZFrameCodec::decodeFrame(plain, text).kind(), QZDecodedFrame::Kind::Json);

    // Only a dictionary can be routed.
    EXPECT_TRUE(QZFrameCodec::decodeFrame(plain, "[1,2,3]").isNothing());
}

TEST(FrameCodecDecode, WholeFrameMustMatchItsHeader)
{
    PBResponse response;
    response.set_requestid("r");
    const QByteArray frame = QZFrameCodec::encodeResponseFrame(response).value();
    EXPECT_EQ(QZFrameCodec::decodeFrameData(frame).kind(), QZDecodedFrame::Kind::Answer);
    // One byte short, one byte too many and less than a header all give Nothing; decodeFrameData
    // takes exactly one whole frame, and joining partial reads is left to the assembler.
    EXPECT_TRUE(QZFrameCodec::decodeFrameData(frame.chopped(1)).isNothing());
    EXPECT_TRUE(QZFrameCodec::decodeFrameData(QByteArray(frame + 'x')).isNothing());
    EXPECT_TRUE(QZFrameCodec::decodeFrameData(frame.left(3)).isNothing());
    // A refused length is nothing even when that many bytes follow.
    const QByteArray tooLong = frameCodecTestBytes({0x4A, 0x07, 0xA1, 0x21}) + QByteArray(500001, '\0');
    EXPECT_TRUE(QZFrameCodec::decodeFrameData(tooLong).isNothing());
}
