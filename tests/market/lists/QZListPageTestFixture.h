#pragma once

// The sandbox, its quote connection and the real stock and section grids
// under a US or an A-share page logic; the page's records, saved view and
// block lists are the test's. Helpers read what the sandbox was asked.

#include "tests/market/lists/QZStockListGridTestFixture.h"

#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/lists/QZListPageLogic.h"
#include "market/lists/QZSectionListGridLogic.h"
#include "market/module/QZMarketModuleLogic.h"
#include "sandbox/SandboxHKSections.h"

#include "BlockFundFlowMessages.pb.h"

// A dashboard that counts its ticks.
class QZListPageCountingHot : public QZHotMarketContainerLogic
{
public:
    QZListPageCountingHot(qint64 market, int *count) : QZHotMarketContainerLogic(market), m_count(count) {}
    void threeSecondsRefresh() override { ++*m_count; }

private:
    int *m_count;
};

class QZListPageTestFixture : public QZStockListGridTestFixture
{
protected:
    // The page's services: real grids on the sandbox's quote connection.
    QZListPageLogic::Services services(bool us)
    {
        QZListPageLogic::Services s;
        s.makeHot = [this, us] { return new QZListPageCountingHot(us ? 2 : 1, &hotTicks); };
        s.makeStock = [this, us] {
            auto *grid = new QZStockListGridLogic(us ? QZStockListGridLogic::Market::US : QZStockListGridLogic::Market::HS);
            grid->setSockets(quotes.manager());
            grid->lifetime().appear();
            grid->setVisibleRowRange(0, 40);
            return grid;
        };
        s.makeSection = [this, us] {
            auto *grid = new QZSectionListGridLogic(us ? QZSectionListGridLogic::Market::US
                                                       : QZSectionListGridLogic::Market::HS);
            grid->setSockets(quotes.manager());
            grid->lifetime().appear();
            grid->viewDidLoad();
            grid->setVisibleRowRange(0, 40);
            return grid;
        };
        s.pushPreView = [this](const QVariantMap &record) { records.append(record); };
        s.savedView = [this] { return savedView; };
        s.blockList = [this](const QString &key) { return blockLists.value(key).toList(); };
        return s;
    }
    // Every page request answered.
    bool settlePage(QZListPageLogic &page)
    {
        QZStockListGridLogic *stock = page.stockVc();
        QZSectionListGridLogic *section = page.sectionVc();
        return qz::test::SandboxQuoteSession::waitFor([stock, section] {
            return qz::Request::pendingCount(stock->lifetime().owner()) == 0
                   && qz::Request::pendingCount(section->lifetime().owner()) == 0;
        });
    }
    // The page's requests reached the sandbox and were answered.
    void settleShown()
    {
        if (shownPage) {
            EXPECT_TRUE(settlePage(*shownPage));
        }
    }
    QList<QZStockGridAsked> pageAsked(qint32 number)
    {
        settleShown();
        return asked(number);
    }
    qsizetype countAsked(qint32 number)
    {
        settleShown();
        return sandbox.broker.requests(SandboxChannel::Quote, number).size();
    }
    // The data types that 10021 was asked for, in order.
    QStringList blockListsAsked()
    {
        settleShown();
        QStringList out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, SandboxHKSections::kBlockListRequest)) {
            HqPublicQueryBlockListRequest m;
            r.envelope->payload().UnpackTo(&m);
            out.append(QString::fromStdString(m.datatype()));
        }
        return out;
    }
    QVariantMap lastThird() const
    {
        return records.isEmpty() ? QVariantMap() : records.last().value(QStringLiteral("thirdMenuDic")).toMap();
    }
    static QVariantMap third(const QString &code, const QString &name, const QString &type)
    {
        return {{QStringLiteral("menuCode"), code}, {QStringLiteral("menuName"), name}, {QStringLiteral("menuType"), type}};
    }

    QZListPageLogic *shownPage = nullptr;
    int hotTicks = 0;
    QList<QVariantMap> records;
    QVariant savedView;
    QVariantMap blockLists;
};
