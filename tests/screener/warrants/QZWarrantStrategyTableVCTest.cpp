// The result grid's widget against the sandbox: the 31 columns, the count
// line, the basic-quote bar for members without Level-2, and pictures of
// the grid with a result, an empty one and the bar, in each skin.

#include "screener/warrants/QZWarrantStrategyTableVC.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxWarrantScreen.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGrid.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

class QZWarrantStrategyTableVCTest : public QZScreenerSandboxFixture
{
protected:
    std::unique_ptr<QZWarrantStrategyTableVC> makeGrid(bool lv2)
    {
        m_lv2 = lv2;
        QZWarrantResultServices services;
        services.quoteSockets = session.manager();
        services.canReadLv2 = [this] { return m_lv2; };
        auto grid = std::make_unique<QZWarrantStrategyTableVC>(true, nullptr, services);
        grid->resize(1100, 600);
        return grid;
    }
    QVariant warrantTableResult(const char *underlying)
    {
        const qint64 now = SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch();
        const QDate today = QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Hong_Kong")).date();
        return SandboxWarrantScreen::filter(sandbox.broker.market(),
                                            {{"warrantTypeList", QJsonArray{1, 2, 3, 4}},
                                             {"issuers", QJsonArray{"ALL"}},
                                             {"refSecurityCode", QString::fromLatin1(underlying)}},
                                            today)
            .value("model")
            .toArray()
            .toVariantList();
    }
    bool m_lv2 = true;
};

TEST_F(QZWarrantStrategyTableVCTest, ColumnsCountLineAndRows)
{
    auto grid = makeGrid(true);
    EXPECT_EQ(QZWarrantStrategyTableVC::columnCatalogue().size(), 31);
    EXPECT_EQ(grid->numberOfColumnsInTableGrid(grid->grid()), 31);
    EXPECT_EQ(grid->numberOfFreezedColumnsInTableGrid(grid->grid()), 3);
    EXPECT_EQ(grid->bmpBar(), nullptr);
    const QVariant model = warrantTableResult("00700.HK");
    grid->configStrategyTableData(model);
    ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
    EXPECT_EQ(grid->countLabel()->text(), QStringLiteral("共有%1只标的满足筛选条件").arg(model.toList().size()));
    EXPECT_EQ(grid->numberOfRowsInTableGrid(grid->grid()), model.toList().size());
    // Column 19 is the type.
    EXPECT_FALSE(grid->objectValueForColumn(grid->grid(), 18, 0)->toString().isEmpty());
    EXPECT_EQ(grid->objectValueForColumn(grid->grid(), 0, 0)->toString(), "1");
}

TEST_F(QZWarrantStrategyTableVCTest, WithoutLevel2TheBasicQuoteBarShows)
{
    auto grid = makeGrid(false);
    grid->show();
    ASSERT_NE(grid->bmpBar(), nullptr);
    EXPECT_TRUE(grid->bmpBar()->isVisible());
    EXPECT_EQ(grid->grid()->geometry().top(),
              int(QZWarrantStrategyTableVC::kCountLineHeight + QZWarrantStrategyTableVC::kBasicBarHeight));
}

using QZWarrantStrategyTableScreenshotTest = qz::test::ScreenshotFixture<QZWarrantStrategyTableVCTest>;

TEST_F(QZWarrantStrategyTableScreenshotTest, ResultEmptyAndBasicQuote)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        const char *skin = skinId == 0 ? "white" : "dark";
        struct Shot
        {
            const char *name;
            bool lv2;
            const char *underlying;
        };
        for (const Shot shot : {Shot{"result", true, "HSI.HK"}, Shot{"empty", true, "00001.HK"},
                                Shot{"basic_quote", false, "00700.HK"}}) {
            auto grid = makeGrid(shot.lv2);
            grid->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
            grid->configStrategyTableData(warrantTableResult(shot.underlying));
            ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
            grid->refreshWarrantStrategyTableData();
            ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
            QTest::qWait(50);
            EXPECT_TRUE(grid->grab().save(
                screenshotPath(QStringLiteral("warrant_screen_%1_%2.png").arg(shot.name, skin))));
        }
    }
}

} // namespace
