// Request 66 as the order ticket asks it: one security per request, Hong
// Kong, US and grey-market codes alike, with the lot, the previous close and
// the moving prices of the market.

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxReferenceData.h"
#include "sandbox/SandboxSecurity.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "QuoteSnapshotMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test its own running broker and one quote connection that has finished its init
// request, so a test can ask straight away and change the market without affecting another test.
class SandboxTicketQuoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        QString error;
        // A fatal failure here ends the setup and skips the test body, so the port below is read
        // only from a broker that started.
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error)) << error.toStdString();
        broker.setPushInterval(0);
        quote = std::make_unique<SandboxTcpTestClient>();
        ASSERT_TRUE(quote->connectTo(broker.quotePort()));
        ASSERT_NE(quote->answer(quote->init()), nullptr);
    }

    // The ticket's request text for one security.
    std::optional<HqDetailBySecurityCodesResponse> ask(const char *code, const char *dataType)
    {
        // Returns nothing when no answer comes in time, when the response code is not 0, or when
        // the payload is of another type. A wrong response number is recorded as a failure but
        // does not stop the unpacking.
        HqRealTimeQueryDetailRequest message;
        message.set_securitycodes(
            QStringLiteral(R"([{"securityCode":"%1","dataType":"%2"}])").arg(code, dataType).toStdString());
        const PBResponse *answer = quote->answer(quote->request(SandboxHKBoards::kDetailRequest, &message));
        if (!answer || answer->responsecode() != 0)
            return std::nullopt;
        EXPECT_EQ(answer->responsemsgtype(), SandboxHKBoards::kDetailResponse);
        HqDetailBySecurityCodesResponse page;
        if (!answer->payload().UnpackTo(&page))
            return std::nullopt;
        return page;
    }

    // Declared before the client, so it is destroyed after it: the connection closes while the
    // broker still exists.
    SandboxBroker broker;
    std::unique_ptr<SandboxTcpTestClient> quote;
};

TEST_F(SandboxTicketQuoteTest, AnswersHongKongUSAndGreyMarketCodesWithLotAndPrices)
{
    // Set before any request goes out, so the last case is asked with its code already on the
    // list. The other five codes are not on it.
    SandboxReferenceData::of(&broker)->setPreIpoList({QStringLiteral("08001.HK")});
    struct Case
    {
        const char *code;
        const char *dataType;
    };
    const QList<Case> cases = {
        {"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"},
        {"TSLA", "20000"},     {"QQQ", "20000"},      {"08001.HK", "10000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Must be checked before use, since the lot size and decimals below are read through this
        // pointer. A failed check ends the whole test, not just this case.
        const SandboxSecurity *security = broker.market().security(QLatin1String(c.code));
        ASSERT_NE(security, nullptr);
        const std::optional<HqDetailBySecurityCodesResponse> page = ask(c.code, c.dataType);
        ASSERT_TRUE(page.has_value());
        ASSERT_EQ(page->data_size(), 1);
        const HqDetailBySecurityCodesVO &vo = page->data(0);
        // Read after the answer has come back, so the comparison holds only if the market has not
        // stepped in between.
        const SandboxQuote q = *broker.market().quote(QLatin1String(c.code));
        EXPECT_EQ(vo.securitycode(), c.code);
        EXPECT_EQ(vo.lotsize(), std::to_string(security->lotSize));
        // Prices are compared as text at the security's own number of decimals, so 12.00 would not
        // match 12.000.
        EXPECT_EQ(QString::fromStdString(vo.precloseprice()),
                  SandboxMarket::priceText(q.preClose, security->decimals));
        EXPECT_EQ(QString::fromStdString(vo.lastprice()), SandboxMarket::priceText(q.last, security->decimals));
        EXPECT_FALSE(vo.askprice().empty());
        EXPECT_FALSE(vo.bidprice().empty());
    }
    // A code the market does not list comes back as an empty list, not a
    // refusal.
    const std::optional<HqDetailBySecurityCodesResponse> unknown = ask("99999.HK", "10000");
    // A value here already means response code 0, which is what tells an empty list from a
    // refusal.
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->data_size(), 0);
}

TEST_F(SandboxTicketQuoteTest, PricesFollowTheMarket)
{
    // Whatever the hour of the run, both markets trade.
    for (int digit = 0; digit < 4; ++digit)
        broker.market().setTrading(digit, true);
    for (const char *code : {"00700.HK", "AAPL"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity *security = broker.market().security(QLatin1String(code));
        ASSERT_NE(security, nullptr);
        // Collects the distinct price texts of ten answers, each taken after ten more market
        // steps, so a security is followed over 100 steps.
        QSet<std::string> seen;
        for (int round = 0; round < 10; ++round) {
            for (int i = 0; i < 10; ++i)
                broker.market().step();
            // Both securities are asked with data type 0 instead of 10000 or 20000, and one row
            // must still come back for each.
            const std::optional<HqDetailBySecurityCodesResponse> page = ask(code, "0");
            ASSERT_TRUE(page.has_value());
            ASSERT_EQ(page->data_size(), 1);
            const SandboxQuote q = *broker.market().quote(QLatin1String(code));
            EXPECT_EQ(QString::fromStdString(page->data(0).lastprice()),
                      SandboxMarket::priceText(q.last, security->decimals));
            seen.insert(page->data(0).lastprice());
        }
        // Two different prices among the ten are enough, as a price may stand still or return to
        // an earlier value between rounds.
        EXPECT_GT(seen.size(), 1) << "the price moves";
    }
}

} // namespace
