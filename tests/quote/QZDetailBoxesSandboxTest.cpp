// The ADR and A/H boxes and the rise/fall distribution against the sandbox
// broker: what each shows, what it reports, and that a late answer for an
// earlier security never lands under the new one.

#include "quote/detail/IdxFluctatedDistribution.h"
#include "quote/detail/QZStockADRInfoVC.h"
#include "quote/detail/QZStockADRInfoVCDelegate.h"
#include "quote/detail/QZStockAHDetailVC.h"
#include "quote/detail/QZStockAHDetailVCDelegate.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "common/QZMainWindowHook.h"
#include "common/QZThemeKeys.h"
#include "protocol/Request.h"
#include "sandbox/SandboxCrossListings.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "uikit/views/QZTipsButton.h"

#include "QuoteSnapshotMessages.pb.h"

namespace detail_boxes_sandbox_test {

using orderbooktest::kAlibaba;
using orderbooktest::kApple;
using orderbooktest::kTencent;

// Indices carry data type 10001 where Hong Kong stocks have 10000 and A shares 30000; several
// tests below turn on that difference.
const QZStockItem kBoxesHsi = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");
const QZStockItem kBoxesHscei = QZStockItem::itemWithCode("HSCEI.HK", "国企指数", "10001");
const QZStockItem kBoxesHsbc = QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000");
const QZStockItem kBoxesPingAn = QZStockItem::itemWithCode("601318.SH", "中国平安", "30000");

// Records what both kinds of box report, as short texts that can be compared in order.
class BoxesReports : public QZStockADRInfoVCDelegate, public QZStockAHDetailVCDelegate
{
public:
    void stockADRInfoVc(QZStockADRInfoVC *, bool hasADR, const HqAdrInfoDataResponse *answer) override
    {
        // A null answer means the box decided by itself without hearing from the server, which is
        // recorded as "at once". The answer is only tested for null here and not kept.
        adr << QStringLiteral("%1%2").arg(hasADR ? "yes" : "no", answer ? "" : " at once");
    }
    void ahDetailVc(QZStockAHDetailVC *, bool hasAH, const HqQueryAhkDetailResponse *answer) override
    {
        ah << QStringLiteral("%1%2").arg(hasAH ? "yes" : "no", answer ? "" : " at once");
    }
    QStringList adr;
    QStringList ah;
};

class DetailBoxesSandboxTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    // The window hook's handlers are shared by the whole process and capture locals of the test
    // body. They are cleared here so that none outlives its test, even when an ASSERT leaves the
    // body early.
    void TearDown() override
    {
        QZMainWindowHook::clearHandlers();
        OrderBookSandboxFixture::TearDown();
    }
    // The Level-2 right is passed as a function and not as a value, so a test can change lv2 after
    // its box has been built and the box sees it.
    qz::QZCounterpartBoxServices boxServices()
    {
        return {quotes.manager(), [this] { return lv2; }};
    }
    // Counts the requests with this number that have reached the broker on the quote channel,
    // whether or not they were answered.
    int sent(qint32 number) const
    {
        return int(sandbox.broker.requests(SandboxChannel::Quote, number).size());
    }
    // Held by the fixture while the boxes are locals of the tests, so the delegate outlives each
    // box that points to it.
    BoxesReports reports;
};

TEST_F(DetailBoxesSandboxTest, AHongKongStocksAdrShowsTheConvertedPriceAndItsDifference)
{
    QZStockADRInfoVC box(boxServices());
    box.setDelegate(&reports);
    box.requestAdrInfoData(kBoxesHsbc, false);
    ASSERT_TRUE(waitFor([&] { return !reports.adr.isEmpty(); }));
    EXPECT_EQ(reports.adr, QStringList{"yes"});
    // The expected figures are worked out from the broker's own market rather than written down,
    // so the test does not depend on the price the market happens to have.
    const auto expected = SandboxCrossListings::adrInfo(sandbox.broker.market(), "00005.HK");
    const QString difference = QString::fromStdString(expected->adrdata().highandlowlimitedtohk());
    EXPECT_EQ(box.display().desc, "ADR");
    EXPECT_EQ(box.display().link, "AAPL 苹果");
    EXPECT_EQ(box.display().conversion, QString::fromStdString(expected->adrdata().exchangeprice()));
    EXPECT_EQ(box.display().compare, qz::QZCounterpartBoxText::signedPercent(difference));
    EXPECT_STREQ(box.display().compareKey, qz::QZCounterpartBoxText::colourKey(qz::QZCounterpartBoxText::sign(difference)));
    // The converted price takes the colour of the difference, not one derived from its own value.
    EXPECT_STREQ(box.display().conversionKey, box.display().compareKey);
    EXPECT_TRUE(box.tipsBtn()->text().endsWith("1USD=7.8000HKD"));
    // The counterpart opens the US stock's page.
    QString opened;
    // The handler gets the module, the code and the data type. The type matters, because the
    // counterpart belongs to another market than the stock on the page.
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 module, const QZStockItem *stock) {
        opened = QStringLiteral("%1 %2 %3").arg(module).arg(stock->securityCode(), stock->dataType());
    });
    // The box gets a size before the link's rectangle is asked for, and the click goes to the
    // middle of that rectangle.
    box.resize(360, 39);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.linkRect().center().toPoint());
    EXPECT_EQ(opened, "1 AAPL 20000");
}

TEST_F(DetailBoxesSandboxTest, AUsStocksBoxShowsTheRelatedHongKongStockAndOpensIt)
{
    QZStockADRInfoVC box(boxServices());
    box.setDelegate(&reports);
    box.requestAdrInfoData(kApple, false);
    ASSERT_TRUE(waitFor([&] { return !reports.adr.isEmpty(); }));
    EXPECT_EQ(reports.adr, QStringList{"yes"});
    EXPECT_EQ(box.display().desc, "相关港股");
    EXPECT_EQ(box.display().link, "00005.HK 汇丰控股");
    // The newest request is read back as the broker received it.
    const auto request = sandbox.broker.requests(SandboxChannel::Quote, SandboxCrossListings::kAdrRequest).last();
    HqRealTimeQueryAdrInfoRequest asked;
    // The payload is a protobuf Any; unpacking fails when it holds another message type, so this
    // also checks what kind of request was sent.
    ASSERT_TRUE(request.envelope->payload().UnpackTo(&asked));
    EXPECT_EQ(asked.datatype(), "20000");
    QString opened;
    QZMainWindowHook::setSwithToModuleHandler(
        [&](qint64, const QZStockItem *stock) { opened = stock->securityCode() + " " + stock->dataType(); });
    // Opens the counterpart without a mouse event, so no size or layout is needed here.
    box.clickStockName();
    EXPECT_EQ(opened, "00005.HK 10000");
}

TEST_F(DetailBoxesSandboxTest, AHongKongIndexReportsNoCounterpartAtOnceAndStillAsks)
{
    QZStockADRInfoVC box(boxServices());
    box.setDelegate(&reports);
    box.requestAdrInfoData(kBoxesHsi, false);
    // An index is answered with "no" within the call itself, before the event loop runs. The query
    // goes out nevertheless, and its answer reports a second time.
    EXPECT_EQ(reports.adr, QStringList{"no at once"});
    ASSERT_TRUE(waitFor([&] { return reports.adr.size() == 2; }));
    EXPECT_EQ(reports.adr.last(), "no");
    ASSERT_EQ(sent(SandboxCrossListings::kAdrRequest), 1);
    HqRealTimeQueryAdrInfoRequest asked;
    ASSERT_TRUE(sandbox.broker.requests(SandboxChannel::Quote, SandboxCrossListings::kAdrRequest)
                    .first()
                    .envelope->payload()
                    .UnpackTo(&asked));
    // The index has data type 10001, but the request is sent with 10000, the type of its market's
    // stocks.
    EXPECT_EQ(asked.datatype(), "10000");
    // The tick sends nothing for an index.
    box.requestAdrInfoData(kBoxesHsi, true);
    EXPECT_EQ(qz::Request::pendingCount(box.lifetime().owner()), 0);
}

TEST_F(DetailBoxesSandboxTest, ALateAnswerForThePreviousStockNeverDecidesTheBox)
{
    QZStockADRInfoVC box(boxServices());
    box.setDelegate(&reports);
    // The tick's query for 00005 and its change query, then at once 09988.
    box.requestAdrInfoData(kBoxesHsbc, false);
    // Two queries for the first stock are put in flight, one of each kind, since an outdated
    // answer to either must be dropped after the change.
    box.requestAdrInfoData(kBoxesHsbc, true);
    box.requestAdrInfoData(kAlibaba, false);
    // All three requests must have reached the broker; otherwise the check below could pass merely
    // because an older query was never sent.
    ASSERT_TRUE(waitFor([&] { return sent(SandboxCrossListings::kAdrRequest) == 3 && !reports.adr.isEmpty(); }));
    // Every answer is in; only 09988's was taken.
    ASSERT_TRUE(waitFor([&] { return qz::Request::pendingCount(box.lifetime().owner()) == 0; }));
    // 00005.HK has a counterpart and would have added a "yes"; the single "no" can only come from
    // 09988.HK.
    EXPECT_EQ(reports.adr, QStringList{"no"});
    // Code and name are joined by a space, so an answer with both empty leaves just that space. A
    // box waiting for its answer has a fully empty link instead.
    EXPECT_EQ(box.display().link, " ");
}

// A change of security whose answer does not come (lost, or held past the
// look): neither box shows the counterpart, its quote, the converted price or
// the premium of the security before under the new one's name, and a click
// opens nothing. A tick of the same security keeps what it shows.
TEST_F(DetailBoxesSandboxTest, AChangeWhoseAnswerDoesNotComeShowsNothingOfTheFirst)
{
    struct Case
    {
        const char *name;
        qint32 request;
        bool held;
    };
    // Each box goes through both ways of staying without an answer; the request number also tells
    // which box a case is about.
    for (const Case &c : {Case{"ADR lost", SandboxCrossListings::kAdrRequest, false},
                          Case{"ADR held", SandboxCrossListings::kAdrRequest, true},
                          Case{"A/H lost", SandboxCrossListings::kAhRequest, false},
                          Case{"A/H held", SandboxCrossListings::kAhRequest, true}}) {
        SCOPED_TRACE(c.name);
        // The faults of the round before are lifted first, or the first stock's query, which must
        // succeed, would meet them too.
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        reports = BoxesReports();
        const bool adr = c.request == SandboxCrossListings::kAdrRequest;
        QZStockADRInfoVC adrBox(boxServices());
        QZStockAHDetailVC ahBox(boxServices());
        adrBox.setDelegate(&reports);
        ahBox.setDelegate(&reports);
        // Both boxes share this base, so the checks are written once. The cast is needed because
        // the two branches of the conditional have unrelated derived types and the compiler would
        // find no common one.
        qz::QZCounterpartBoxView &box =
            adr ? static_cast<qz::QZCounterpartBoxView &>(adrBox) : ahBox;
        // The two boxes name their query differently; this gives the rest of the loop one call for
        // either.
        const auto ask = [&](const QZStockItem &stock, bool isAutoRefresh) {
            if (adr)
                adrBox.requestAdrInfoData(stock, isAutoRefresh);
            else
                ahBox.requestAHDetailData(stock, isAutoRefresh);
        };
        ask(kBoxesHsbc, false);
        ASSERT_TRUE(waitFor([&] { return !(adr ? reports.adr : reports.ah).isEmpty(); }));
        ASSERT_EQ(adr ? reports.adr : reports.ah, QStringList{"yes"});
        // A copy, not a reference, so that it still holds the first stock's texts once the box has
        // moved on.
        const qz::QZCounterpartBoxView::Display first = box.display();
        // The texts must be filled at this point, since finding them empty later would otherwise
        // prove nothing.
        ASSERT_FALSE(first.link.trimmed().isEmpty());
        ASSERT_FALSE(first.conversion.isEmpty());
        ASSERT_FALSE(first.compare.isEmpty());
        ASSERT_FALSE(first.quoteLine.isEmpty());
        // The tick's query of the same stock goes out with the box unchanged.
        ask(kBoxesHsbc, true);
        EXPECT_EQ(box.display().link, first.link);
        EXPECT_EQ(box.display().compare, first.compare);
        // The tick's answer is taken in before the faults are set, so no reply for the first stock
        // is still on its way when the security changes.
        ASSERT_TRUE(
            waitFor([&] { return qz::Request::pendingCount(box.lifetime().owner()) == 0; }));

        SandboxFaults lost;
        // Held means an answer delayed by an hour, far past the end of the test; lost means that
        // none is ever sent.
        if (c.held) {
            lost.heldRequest = c.request;
            lost.holdMs = 3600 * 1000;
        } else {
            lost.silentRequest = c.request;
        }
        sandbox.broker.setFaults(SandboxChannel::Quote, lost);
        // Taken before the change, because the broker's count already includes the two queries for
        // the first stock.
        const int asked = sent(c.request);
        ask(kTencent, false);
        ASSERT_TRUE(waitFor([&] { return sent(c.request) > asked; }));
        // Gives the event loop twenty rounds, so that anything wrongly queued for the box has a
        // chance to arrive before it is inspected.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(adr ? reports.adr : reports.ah, QStringList{"yes"}) << "nothing decided yet";
        const qz::QZCounterpartBoxView::Display &now = box.display();
        // The caption stays because it depends on the market alone, and both stocks are Hong Kong
        // ones. The four texts that belong to a particular counterpart must be empty.
        EXPECT_EQ(now.desc, first.desc);
        EXPECT_TRUE(now.link.isEmpty()) << now.link.toStdString();
        EXPECT_TRUE(now.conversion.isEmpty()) << now.conversion.toStdString();
        EXPECT_TRUE(now.compare.isEmpty()) << now.compare.toStdString();
        EXPECT_TRUE(now.quoteLine.isEmpty()) << now.quoteLine.toStdString();
        QString opened;
        QZMainWindowHook::setSwithToModuleHandler(
            [&](qint64, const QZStockItem *stock) { opened = stock->securityCode(); });
        box.clickStockName();
        EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
        // Only the ADR box has the tip with the exchange rate, which belongs to the answer and so
        // has to go with it.
        if (adr) {
            EXPECT_TRUE(adrBox.tipsBtn()->text().isEmpty());
        }
        // The handler refers to this round's local text, so it is removed before that goes out of
        // scope.
        QZMainWindowHook::clearHandlers();
    }
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

TEST_F(DetailBoxesSandboxTest, TheAHBoxOfAHongKongStockAndOfAStockWithoutAShare)
{
    QZStockAHDetailVC box(boxServices());
    box.setDelegate(&reports);
    // No stock means "the one kept from before"; a new box has none, so no request goes out.
    box.requestAHDetailData(std::nullopt, false); // nothing kept: nothing
    EXPECT_EQ(sent(SandboxCrossListings::kAhRequest), 0);
    box.requestAHDetailData(kBoxesHsbc, false);
    ASSERT_TRUE(waitFor([&] { return !reports.ah.isEmpty(); }));
    EXPECT_EQ(reports.ah, QStringList{"yes"});
    EXPECT_EQ(box.display().desc, "A股");
    EXPECT_EQ(box.display().conversionCaption, "A股换算价");
    EXPECT_EQ(box.display().compareCaption, "较港股升");
    // The pairing is the sandbox's. For a Hong Kong page the link, the caption and the converted
    // price are those of the A share, and the comparison is worded from the Hong Kong side.
    EXPECT_EQ(box.display().link, "601318.SH 中国平安");
    QString opened;
    QZMainWindowHook::setSwithToModuleHandler(
        [&](qint64, const QZStockItem *stock) { opened = stock->securityCode() + " " + stock->dataType(); });
    box.clickStockName();
    EXPECT_EQ(opened, "601318.SH 30000");
    // An answer with an empty counterpart code reports none.
    box.requestAHDetailData(kAlibaba, false);
    // The size is waited for, not just a non-empty list, because the report for the first stock is
    // already in it.
    ASSERT_TRUE(waitFor([&] { return reports.ah.size() == 2; }));
    EXPECT_EQ(reports.ah.last(), "no");
}

TEST_F(DetailBoxesSandboxTest, AnASharePageWithoutLevel2FillsTheBoxOncePerSecurity)
{
    lv2 = false;
    QZStockAHDetailVC box(boxServices());
    box.setDelegate(&reports);
    box.requestAHDetailData(kBoxesPingAn, false);
    ASSERT_TRUE(waitFor([&] { return box.fillCount() == 1; }));
    EXPECT_EQ(box.display().desc, "H股");
    EXPECT_EQ(box.display().compareCaption, "较A股升");
    EXPECT_EQ(box.display().link, "00005.HK 汇丰控股");
    // Ticks name no stock and reuse the kept one. Without Level-2 each still sends its request, 1
    // + 2 = 3 in all, but the answers no longer refill the box.
    for (int tick = 0; tick < 2; ++tick)
        box.requestAHDetailData(std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return sent(SandboxCrossListings::kAhRequest) == 3
                                  && qz::Request::pendingCount(box.lifetime().owner()) == 0; }));
    // Checked only after the pending requests are gone, as a fill could still follow while an
    // answer is outstanding.
    EXPECT_EQ(box.fillCount(), 1);
    // With Level-2 the tick redraws.
    lv2 = true;
    // The right is looked up anew: the same box that ignored two ticks fills again once lv2 is
    // true.
    box.requestAHDetailData(std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return box.fillCount() == 2; }));
    QString opened;
    QZMainWindowHook::setSwithToModuleHandler(
        [&](qint64, const QZStockItem *stock) { opened = stock->securityCode() + " " + stock->dataType(); });
    box.clickStockName();
    EXPECT_EQ(opened, "00005.HK 10000");
}

TEST_F(DetailBoxesSandboxTest, TheDistributionCountsTheIndexsOwnConstituentsAndOnlyTheLatestIndex)
{
    // The day's moves.
    for (int step = 0; step < 40; ++step)
        sandbox.broker.market().step();
    IdxFluctatedDistribution panel(kBoxesHsi, quotes.manager());
    panel.resize(360, 144);
    // Until the first refresh the panel shows rows of zeros, which is not the same as the empty
    // list it has while waiting for a new index.
    EXPECT_EQ(panel.upArray(), qz::IdxFluctatedModel::zeroRows());
    panel.refreshWithStock(kBoxesHsi);
    // Another index at once: its rows are empty until its own answer, and the
    // first index's answer never shows.
    panel.refreshWithStock(kBoxesHscei);
    EXPECT_TRUE(panel.upArray().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !panel.upArray().isEmpty(); }));
    // Waits for the first index's answer as well, so that a late overwrite would show in the
    // comparison below.
    ASSERT_TRUE(waitFor([&] { return qz::Request::pendingCount(panel.lifetime().owner()) == 0; }));
    const auto expected = SandboxIndexDistribution::distribution(sandbox.broker.market(), "HSCEI.HK");
    ASSERT_TRUE(expected);
    // The expected rows go through the same counting and formatting helpers, so this compares
    // whose data is shown and not how the counting is done.
    EXPECT_EQ(panel.upArray(), qz::IdxFluctatedModel::rows(qz::IdxFluctatedModel::upCounts(expected->data())));
    EXPECT_EQ(panel.downArray(), qz::IdxFluctatedModel::rows(qz::IdxFluctatedModel::downCounts(expected->data())));
    // The second column of a row holds its count as text. The total must be above zero and can't
    // exceed the index's number of members, which would mean that a stock was counted twice or
    // came from outside.
    int counted = 0;
    for (const auto &row : panel.upArray() + panel.downArray())
        counted += row.at(1).toInt();
    EXPECT_GT(counted, 0);
    EXPECT_LE(counted, SandboxIndexDistribution::members(sandbox.broker.market(), "HSCEI.HK").size());
    // The same index again keeps the rows while it asks.
    const auto shown = panel.upArray();
    // Asking again for the index already shown does not blank the panel; the rows are compared
    // before the event loop runs, thus before a new answer can arrive.
    panel.refreshWithStock(kBoxesHscei);
    EXPECT_EQ(panel.upArray(), shown);
    // A security that is no index is refused: nothing shows.
    panel.refreshWithStock(kTencent);
    ASSERT_TRUE(waitFor([&] { return qz::Request::pendingCount(panel.lifetime().owner()) == 0; }));
    EXPECT_TRUE(panel.upArray().isEmpty());
}

} // namespace detail_boxes_sandbox_test
