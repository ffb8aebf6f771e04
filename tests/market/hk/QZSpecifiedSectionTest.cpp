/*
 * Drives the table of blocks a stock belongs to, from the request through the rows to cells and
 * double clicks, against a sandbox broker reached over a client session. The fixture connects the
 * session before the controller's logic gets its sockets, and takes things down in reverse. Tests
 * of requests let the broker answer; tests of cells and reported blocks write rows straight into
 * the logic's dataArrM. Answers arrive through the event loop, so a test has to settle before it
 * reads rows that were asked for.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "market/hk/QZSpecifiedSectionLogic.h"
#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "protocol/Request.h"
#include "sandbox/SandboxHKSections.h"
#include "uikit/views/QZTableView.h"

#include "BlockFundFlowMessages.pb.h"

#include <QTest>

namespace {

using qz::test::SandboxQuoteSession;
using Row = QZSpecifiedSectionLogic::Row;

// The third argument is the data type, which decides the market of a reported block: "10000" leads
// to "hk" kinds, "30000" to "hs" and "20000" to "us". The index in kNasdaq is the stock for which
// the sandbox has no blocks.
const QZStockItem kTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kAlibaba = QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000");
const QZStockItem kMoutai = QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000");
const QZStockItem kApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
const QZStockItem kNasdaq = QZStockItem::itemWithCode("IXIC", "纳斯达克综合指数", "20001");

// Owns the broker, the session and the controller for one test, so requests recorded in one test
// don't count in another.
class QZSpecifiedSectionTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        vc = std::make_unique<QZSpecifiedSectionVC>();
        vc->logic()->setSockets(quotes.manager());
    }
    void TearDown() override
    {
        // The controller goes first, since its logic works with the session's manager; then the
        // session, then the broker it talks to.
        vc.reset();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }
    QZSpecifiedSectionLogic *logic() { return vc->logic(); }
    bool settle()
    {
        // Waits until no request of this logic's owner is pending. Requests of other owners don't
        // hold it up.
        QObject *owner = logic()->lifetime().owner();
        return SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; });
    }
    int asked() const
    {
        // Counts all block requests the broker has on record. The tests here don't clear the
        // records, so the number grows through a test.
        return int(sandbox.broker.requests(SandboxChannel::Quote, SandboxHKSections::kBelongBlockRequest).size());
    }
    // Shows a stock and waits for its answer. The ASSERT leaves just this helper: after a timeout
    // the failure is recorded, but the calling test runs on.
    void show(const QZStockItem &stock)
    {
        vc->requestSpecifiedSectionWithItem(stock);
        ASSERT_TRUE(settle());
    }

    // The session is built with a reference to the broker, so the broker must be declared before
    // it. Members are destroyed in reverse order, which keeps the broker alive longer than the
    // session.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZSpecifiedSectionVC> vc;
};

TEST_F(QZSpecifiedSectionTest, AsksOncePerStockShownAndEmptiesForAnother)
{
    show(kTencent);
    ASSERT_EQ(asked(), 1);
    const SandboxRequestRecord request = sandbox.broker.requests(SandboxChannel::Quote, SandboxHKSections::kBelongBlockRequest).first();
    HqPublicQueryBelongBlockRequest m;
    // The payload is a packed message; UnpackTo fills m if the packed type matches and otherwise
    // leaves it without the fields checked below.
    request.envelope->payload().UnpackTo(&m);
    EXPECT_EQ(m.securitycode(), "00700.HK");
    EXPECT_EQ(m.datatype(), "10000");
    EXPECT_EQ(m.infotype(), "1");
    EXPECT_EQ(m.offset(), "0");
    EXPECT_EQ(m.limit(), "100");
    ASSERT_FALSE(logic()->dataArrM.isEmpty());
    QSet<QString> kinds;
    for (const Row &row : logic()->dataArrM)
        kinds.insert(row.type);
    EXPECT_EQ(kinds, (QSet<QString>{"1", "2", "3"}));
    // The same stock while its rows show: no second request.
    show(kTencent);
    EXPECT_EQ(asked(), 1);
    // Another stock empties the table at once.
    vc->requestSpecifiedSectionWithItem(kAlibaba);
    // Read before settling: the old rows must be gone when the call returns, not when the new
    // answer comes, or one stock's blocks would show under another.
    EXPECT_TRUE(logic()->dataArrM.isEmpty());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(logic()->dataArrM.isEmpty());
    // A stock without blocks: an empty answer, so the next ask goes out again.
    show(kNasdaq);
    EXPECT_TRUE(logic()->dataArrM.isEmpty());
    show(kNasdaq);
    // Four in all: one for Tencent, whose repeat asked nothing, one for Alibaba and two for the
    // index, whose empty table doesn't count as already shown.
    EXPECT_EQ(asked(), 4);
}

TEST_F(QZSpecifiedSectionTest, OnlyTheLatestStocksAnswerIsTaken)
{
    SandboxFaults faults;
    faults.heldRequest = SandboxHKSections::kBelongBlockRequest;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    vc->requestSpecifiedSectionWithItem(kTencent);
    // The hold must be in force when the first request reaches the broker, so the test waits for
    // it before lifting the fault. Lifted earlier, the first answer might not be held.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return asked() == 1; }));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    show(kMoutai);
    const QList<Row> moutai = logic()->dataArrM;
    ASSERT_FALSE(moutai.isEmpty());
    // The earlier stock's answer arrives last and is dropped.
    m_scheduler.advance(2000);
    // The wait takes a responseCode of -1 to mean that the broker has not answered yet. The first
    // record is Tencent's, the request that was held.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] {
        const auto held = sandbox.broker.requests(SandboxChannel::Quote, SandboxHKSections::kBelongBlockRequest);
        return !held.isEmpty() && held.first().responseCode != -1;
    }));
    // Gives the late answer some turns of the event loop to reach the logic. Without them the
    // check below could pass just because nothing had arrived.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(logic()->dataArrM, moutai);
    EXPECT_EQ(logic()->item()->securityCode(), "600519.SH");
}

TEST_F(QZSpecifiedSectionTest, CellsShowChangeSizeAndKind)
{
    // Each row lists name, change, count, kind and code. A change above zero gets a plus sign, two
    // decimals and red: "1.5" becomes "+1.50%". Below zero it is green, and "0" gives "0.00" in
    // black without a percent sign. Empty fields show "--", whereas a kind outside 1 to 3, such as
    // "9", shows an empty text.
    struct Case
    {
        Row row;
        const char *name, *zf, *count, *type;
        QColor zfColor;
    } cases[] = {
        {{"金融业", "1.5", "113", "1", "HKI001.HK"}, "金融业", "+1.50%", "113", "行业", QColor("#f83232")},
        {{"互联网", "-2", "40", "2", "HKC001.HK"}, "互联网", "-2.00%", "40", "概念", QColor("#3cc8b2")},
        {{"恒生指数", "0", "80", "3", "HSI.HK"}, "恒生指数", "0.00", "80", "指数", QColor(Qt::black)},
        {{"", "", "", "", ""}, "--", "--", "--", "--", QColor(Qt::black)},
        {{"其他", "0.1", "5", "9", "X.HK"}, "其他", "+0.10%", "5", "", QColor("#f83232")},
    };
    for (const auto &c : cases) {
        logic()->dataArrM = {c.row};
        EXPECT_EQ(logic()->cellFor("sectionName", 0).text, c.name);
        EXPECT_EQ(logic()->cellFor("zf", 0).text, c.zf) << c.row.rise.toStdString();
        EXPECT_EQ(logic()->cellFor("zf", 0).color, c.zfColor) << c.row.rise.toStdString();
        EXPECT_EQ(logic()->cellFor("stockCount", 0).text, c.count);
        EXPECT_EQ(logic()->cellFor("type", 0).text, c.type);
        EXPECT_EQ(logic()->cellFor("sectionName", 0).color, QColor(Qt::black));
    }
    EXPECT_EQ(logic()->cellFor("zf", 0).alignment, Qt::AlignRight);
    EXPECT_EQ(logic()->cellFor("type", 0).alignment, Qt::AlignHCenter);
}

TEST_F(QZSpecifiedSectionTest, DoubleClickReportsTheBlockByMarketAndKind)
{
    // The expected type is the market's prefix followed by the row's kind, so Tencent with "1"
    // gives "hk1". Not every pair exists: kind "3" is reported for Hong Kong and US stocks but not
    // for kMoutai.
    struct Case
    {
        QZStockItem stock;
        const char *type;
        const char *expected; // nullptr: nothing reported
    } cases[] = {
        {kTencent, "1", "hk1"}, {kTencent, "2", "hk2"}, {kTencent, "3", "hk3"}, {kMoutai, "1", "hs1"},
        {kMoutai, "2", "hs2"},  {kMoutai, "3", nullptr}, {kApple, "3", "us3"},  {kApple, "4", nullptr},
    };
    for (const auto &c : cases) {
        show(c.stock);
        // Set after show, because showing another stock empties the rows. The shown stock still
        // supplies the market, while the kind comes from this row.
        logic()->dataArrM = {{"某板块", "1.0", "10", c.type, "BK001"}};
        const auto block = logic()->blockOfRow(0);
        if (!c.expected) {
            EXPECT_FALSE(block) << c.stock.securityCode().toStdString() << c.type;
            continue;
        }
        ASSERT_TRUE(block) << c.stock.securityCode().toStdString() << c.type;
        EXPECT_EQ(block->dataType(), c.expected);
        EXPECT_EQ(block->securityCode(), "BK001");
        EXPECT_EQ(block->name(), "某板块");
    }
    // A row without a name is no valid block.
    logic()->dataArrM = {{"", "1.0", "10", "1", "BK001"}};
    EXPECT_FALSE(logic()->blockOfRow(0));
    // Index 1 is past the single row and must give no block rather than read outside the list.
    EXPECT_FALSE(logic()->blockOfRow(1));
}

TEST_F(QZSpecifiedSectionTest, TheViewShowsTheRowsAndADoubleClickOpensTheIndustry)
{
    QWidget *view = vc->view();
    view->show();
    show(kTencent);
    QZTableView *table = vc->table()->tableView();
    ASSERT_EQ(table->numberOfRows(), logic()->dataArrM.size());
    EXPECT_EQ(table->rowHeight(), 20);
    // The first row of kind "1" is looked up instead of assuming a position, so the test doesn't
    // depend on the order of the sandbox's blocks.
    int industry = -1;
    for (int i = 0; i < logic()->dataArrM.size() && industry < 0; ++i)
        if (logic()->dataArrM.at(i).type == "1")
            industry = i;
    ASSERT_GE(industry, 0);
    const auto name = vc->table()->shownCell(0, industry);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, logic()->dataArrM.at(industry).industryName);
    std::optional<QZStockItem> reported;
    vc->setDoubleClickBlock([&reported](const QZStockItem &block) { reported = block; });
    const QPoint at = table->rectOfRow(industry).center().toPoint();
    // What the system sends for a double click: press, release, double, release.
    QTest::mouseClick(table, Qt::LeftButton, {}, at);
    // mouseClick has already sent the first press and release. The double-click event is built by
    // hand so that exactly one reaches the table, at the same point.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, table->mapToGlobal(QPointF(at)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table, &second);
    QTest::mouseRelease(table, Qt::LeftButton, {}, at);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->dataType(), "hk1");
    EXPECT_EQ(reported->securityCode(), logic()->dataArrM.at(industry).industryCode);
}

} // namespace
