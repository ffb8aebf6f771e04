#include "sandbox/SandboxWatchlist.h"
#include "sandbox/SandboxBroker.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Entry = SandboxWatchlist::Entry;

PBRequest sandboxWatchlistRequest(const char *sid, const google::protobuf::Message *payload)
{
    PBRequest request;
    request.set_sid(sid);
    request.set_requestid("0x7e57_1");
    if (payload)
        request.mutable_payload()->PackFrom(*payload);
    return request;
}

class SandboxWatchlistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        watchlist = SandboxWatchlist::install(&broker);
        ASSERT_NE(watchlist, nullptr);
    }

    PBResponse add(const char *text, const char *sid = "sid-a")
    {
        OptStockAddRequest message;
        message.set_addstocks(text);
        PBResponse response;
        watchlist->answerAdd(sandboxWatchlistRequest(sid, &message), &response);
        return response;
    }
    PBResponse remove(const char *text, const char *sid = "sid-a")
    {
        OptStockDelRequest message;
        message.set_deletecodes(text);
        PBResponse response;
        watchlist->answerDelete(sandboxWatchlistRequest(sid, &message), &response);
        return response;
    }
    QStringList codes(const char *sid = "sid-a") const
    {
        QStringList list;
        for (const Entry &e : watchlist->stocks(QLatin1String(sid)))
            list.append(e.securityCode);
        return list;
    }
    void fill(int count, const char *sid = "sid-a")
    {
        QList<Entry> entries;
        for (int i = 0; i < count; ++i)
            entries.append(
                {QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), "港股", "10000"});
        watchlist->setStocks(QLatin1String(sid), entries);
    }

    SandboxBroker broker;
    SandboxWatchlist *watchlist = nullptr;
};

TEST_F(SandboxWatchlistTest, AnswersTheTwoRequestsOnThePlatformServerOnly)
{
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    QString error;
    ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
        << error.toStdString();
    EXPECT_EQ(SandboxWatchlist::of(&broker), watchlist) << "one watchlist across starts";
    for (qint32 number : {2, 3}) {
        EXPECT_TRUE(broker.requestHandler(SandboxChannel::Platform, number)) << number;
        EXPECT_FALSE(broker.requestHandler(SandboxChannel::Quote, number)) << number;
    }
    broker.stop();
}

TEST_F(SandboxWatchlistTest, AddsNewestFirstAndKeepsListedSecuritiesInPlace)
{
    PBResponse first = add("00700.HK|腾讯控股|10000");
    EXPECT_EQ(first.responsecode(), 0);
    EXPECT_EQ(first.responsemsgtype(), CommonResponseMsgType);
    EXPECT_EQ(add("AAPL|苹果|20000").responsecode(), 0);
    EXPECT_EQ(add("00700.HK|别名|10000").responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"AAPL", "00700.HK"}));
    EXPECT_EQ(watchlist->stocks("sid-a").last().name, "腾讯控股");

    // Several entries keep their order at the head.
    EXPECT_EQ(add("GSPC|标普500|20001;600000.SH|浦发银行|30000;AAPL|苹果|20000").responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"GSPC", "600000.SH", "AAPL", "00700.HK"}));
}

TEST_F(SandboxWatchlistTest, RefusesTheTwoHundredAndFirstSecurity)
{
    fill(SandboxWatchlist::kLimit - 1);
    EXPECT_EQ(add("AAPL|苹果|20000").responsecode(), 0);
    ASSERT_EQ(codes().size(), SandboxWatchlist::kLimit);

    const QStringList before = codes();
    const PBResponse refused = add("GSPC|标普500|20001");
    EXPECT_EQ(refused.responsecode(), SandboxWatchlist::kCodeWatchlistFull);
    EXPECT_FALSE(refused.responsemsg().empty());
    EXPECT_EQ(codes(), before);
    // A security already listed adds nothing, so it passes.
    EXPECT_EQ(add("AAPL|苹果|20000").responsecode(), 0);

    // Two at once that would pass the limit are refused together.
    EXPECT_EQ(remove("AAPL|20000").responsecode(), 0);
    EXPECT_EQ(add("GSPC|标普500|20001;MSFT|微软|20000").responsecode(),
              SandboxWatchlist::kCodeWatchlistFull);
    EXPECT_EQ(codes().size(), SandboxWatchlist::kLimit - 1);
}

TEST_F(SandboxWatchlistTest, EachSessionHasItsOwnList)
{
    add("00700.HK|腾讯控股|10000", "sid-a");
    add("AAPL|苹果|20000", "sid-b");
    fill(SandboxWatchlist::kLimit, "sid-c");
    EXPECT_EQ(add("GSPC|标普500|20001", "sid-b").responsecode(), 0) << "another session is full";
    EXPECT_EQ(remove("00700.HK|10000", "sid-b").responsecode(), 0);
    EXPECT_EQ(codes("sid-a"), (QStringList{"00700.HK"}));
    EXPECT_EQ(codes("sid-b"), (QStringList{"GSPC", "AAPL"}));
}

TEST_F(SandboxWatchlistTest, RemovesByCodeAndTakesAnAbsentCodeAsDone)
{
    add("00700.HK|腾讯控股|10000");
    add("AAPL|苹果|20000");
    add("GSPC|标普500|20001");
    EXPECT_EQ(remove("NOPE|20000").responsecode(), 0);
    EXPECT_EQ(remove("NOPE|20000", "sid-unknown").responsecode(), 0);
    EXPECT_EQ(codes().size(), 3);
    EXPECT_EQ(remove("AAPL|20000;00700.HK|10000").responsecode(), 0);
    EXPECT_EQ(codes(), (QStringList{"GSPC"}));
}

struct SandboxWatchlistBadCase
{
    bool isAdd;
    const char *text;
};

void PrintTo(const SandboxWatchlistBadCase &c, std::ostream *os)
{
    *os << (c.isAdd ? "add \"" : "delete \"") << c.text << '"';
}

class SandboxWatchlistBadTextTest : public SandboxWatchlistTest,
                                    public ::testing::WithParamInterface<SandboxWatchlistBadCase>
{
};

TEST_P(SandboxWatchlistBadTextTest, AnswersBadParametersAndChangesNothing)
{
    const SandboxWatchlistBadCase c = GetParam();
    add("00700.HK|腾讯控股|10000");
    const PBResponse response = c.isAdd ? add(c.text) : remove(c.text);
    EXPECT_EQ(response.responsecode(), SandboxBroker::kCodeBadParameters);
    EXPECT_FALSE(response.responsemsg().empty());
    EXPECT_EQ(codes(), (QStringList{"00700.HK"}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SandboxWatchlistBadTextTest,
    ::testing::Values(
        SandboxWatchlistBadCase{true, ""}, SandboxWatchlistBadCase{true, "AAPL|苹果"},
        SandboxWatchlistBadCase{true, "AAPL|苹果|20000|x"},
        SandboxWatchlistBadCase{true, "|苹果|20000"}, SandboxWatchlistBadCase{true, "AAPL||20000"},
        SandboxWatchlistBadCase{true, "AAPL|苹果|"},
        SandboxWatchlistBadCase{true, "AAPL|苹果|2000"},
        SandboxWatchlistBadCase{true, "AAPL|苹果|2000x"},
        SandboxWatchlistBadCase{true, "AAPL|苹果|20000;"},
        SandboxWatchlistBadCase{true, "AAPL|苹果|20000;GSPC|标普500"},
        SandboxWatchlistBadCase{false, ""}, SandboxWatchlistBadCase{false, "00700.HK"},
        SandboxWatchlistBadCase{false, "00700.HK|腾讯控股|10000"},
        SandboxWatchlistBadCase{false, "|10000"}, SandboxWatchlistBadCase{false, "00700.HK|"},
        SandboxWatchlistBadCase{false, "00700.HK|abcde"},
        SandboxWatchlistBadCase{false, "00700.HK|10000;AAPL"}));

TEST_F(SandboxWatchlistTest, AMissingOrForeignPayloadIsBadParameters)
{
    OptStockDelRequest wrong;
    wrong.set_deletecodes("00700.HK|10000");
    for (const google::protobuf::Message *payload :
         {static_cast<const google::protobuf::Message *>(nullptr),
          static_cast<const google::protobuf::Message *>(&wrong)}) {
        PBResponse response;
        watchlist->answerAdd(sandboxWatchlistRequest("sid-a", payload), &response);
        EXPECT_EQ(response.responsecode(), SandboxBroker::kCodeBadParameters);
    }
    OptStockAddRequest other;
    other.set_addstocks("00700.HK|腾讯控股|10000");
    PBResponse response;
    watchlist->answerDelete(sandboxWatchlistRequest("sid-a", &other), &response);
    EXPECT_EQ(response.responsecode(), SandboxBroker::kCodeBadParameters);
    EXPECT_TRUE(codes().isEmpty());
}

} // namespace
