// The alert signs of request 107: read from each member's alerts, so that a
// stock's bell follows its running alerts in every market.

#include "SandboxTradeFixture.h"

#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxStockReminds.h"
#include "tests/support/QZAlertSeed.h"

namespace {

class SandboxRemindSignsTest : public SandboxTradeFixture
{
protected:
    // Sends one sign request for all the codes and flattens the answer into "code:sign" strings in
    // the order the server returned them. The comparisons below are therefore strict about order,
    // and they need an entry for each code asked, even for a stock with no alert.
    static QStringList signs(SandboxTcpTestClient &client, const QStringList &codes)
    {
        StockRemindSignGetRequest asked;
        for (const QString &code : codes)
            asked.add_stockcode(code.toStdString());
        StockRemindSignMapResponse answer;
        // A fatal ASSERT cannot stand in a function that returns a value, so a payload of the
        // wrong type is only recorded here and the caller's comparison still runs.
        EXPECT_TRUE(
            ask(client, SandboxHKBoards::kRemindSignRequest, &asked).payload().UnpackTo(&answer));
        QStringList out;
        for (const StockRemindSign &sign : answer.stockremindsign())
            out.append(QString::fromStdString(sign.stockcode() + ":" + sign.sign()));
        return out;
    }
    static PBResponse setAlert(SandboxTcpTestClient &client, const char *code, bool running)
    {
        const StockRemindSetRequest alert = qzNeverMetAlert(QString::fromLatin1(code), running);
        return ask(client, SandboxStockReminds::kSetRequest, &alert);
    }
    // Looks into the broker's own store, not through the client, because the modify and delete
    // requests need the id of an alert already held. Gives the first match on the code, or a null
    // string when the member has none.
    QString idOf(const QString &qzNo, const char *code) const
    {
        for (const StockRemindVo &vo : SandboxStockReminds::of(&broker)->reminds(qzNo)) {
            if (vo.stockcode() == code)
                return QString::fromStdString(vo.id());
        }
        return QString();
    }
};

TEST_F(SandboxRemindSignsTest, AStocksSignIsOneWhileOneOfTheMembersAlertsOnItRuns)
{
    auto margin = trader(kTradeMargin);
    auto cash = trader(kTradeCash);
    ASSERT_TRUE(margin && cash);
    // Only the first element spells out std::pair: it fixes the element type, and the other braces
    // convert to it.
    for (const auto &[code, running] :
         {std::pair{"00700.HK", true}, {"AAPL", true}, {"600519.SH", true}, {"00005.HK", false}})
        ASSERT_EQ(setAlert(*margin, code, running).responsecode(), 0) << code;
    // 00005.HK has an alert that is not running and TSLA has none; both must read 0.
    const QStringList codes = {"00700.HK", "AAPL", "600519.SH", "00005.HK", "TSLA"};
    EXPECT_EQ(signs(*margin, codes),
              QStringList({"00700.HK:1", "AAPL:1", "600519.SH:1", "00005.HK:0", "TSLA:0"}));
    EXPECT_EQ(signs(*cash, codes),
              QStringList({"00700.HK:0", "AAPL:0", "600519.SH:0", "00005.HK:0", "TSLA:0"}))
        << "another member's alerts are not his";

    // Paused, deleted, and running again.
    StockRemindModifyRequest pause;
    StockRemindModifyParam *paused = pause.add_param();
    paused->set_remindid(idOf(kTradeMargin, "00700.HK").toStdString());
    paused->set_remindvalue("99999");
    paused->set_status("0");
    ASSERT_EQ(ask(*margin, SandboxStockReminds::kModifyRequest, &pause).responsecode(), 0);
    StockRemindDelRequest drop;
    // The delete request takes ids as numbers, while the modify request above takes them as text.
    // A null id would become 0 here.
    drop.add_remindids(idOf(kTradeMargin, "AAPL").toLongLong());
    ASSERT_EQ(ask(*margin, SandboxStockReminds::kDeleteRequest, &drop).responsecode(), 0);
    ASSERT_EQ(setAlert(*margin, "00005.HK", true).responsecode(), 0);
    EXPECT_EQ(signs(*margin, codes),
              QStringList({"00700.HK:0", "AAPL:0", "600519.SH:1", "00005.HK:1", "TSLA:0"}));
}

} // namespace
