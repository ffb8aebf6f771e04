/*
 * Lets a test drive a warrant list logic and compare what it shows with what the sandbox broker
 * was really asked. SetUp starts the broker, connects to it and then builds the logic; TearDown
 * goes the opposite way, because the logic asks through the connection. A test usually calls
 * open() or changes the logic, waits with settle(), and then reads the recorded requests or the
 * rows. The records belong to the broker, so they hold the requests of every list on this
 * connection, including views built from services().
 */
#pragma once

// A signed-in member (the Level-2 right switchable), virtual time, the
// sandbox broker with its warrants and a connection to it, and one warrant
// list logic of the detail page asking through it; helpers read what the
// sandbox was asked.

#include "market/warrants/QZMarketWarrantLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZMainWindowHook.h"
#include "protocol/Request.h"
#include "sandbox/SandboxChannel.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxWarrants.h"
#include "uikit/QZStackArea.h"

#include "AlertCondOrderMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>

class QZMarketWarrantTestFixture : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // The hook's handlers and the stack manager are shared by the whole process, so they are
        // emptied before and after each test to keep one test from affecting the next.
        QZMainWindowHook::clearHandlers();
        QZStackArea::shareStackManager()->setStackArray({});
        QZStackArea::shareStackManager()->setPreViewArrM({});
        QString error;
        // A fatal failure here skips the test body, but gtest still runs TearDown, which therefore
        // has to cope with a logic that was not built; reset() on an empty pointer does nothing.
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        makeLogic();
    }
    void TearDown() override
    {
        logic.reset();
        quotes.disconnect();
        sandbox.stop();
        QZStackArea::shareStackManager()->setStackArray({});
        QZStackArea::shareStackManager()->setPreViewArrM({});
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    // Both callbacks capture the fixture and read its fields when called, so a test can change
    // level2 or watchlist under an existing list. The fixture has to outlive whatever is built
    // from these services.
    QZMarketWarrantServices services()
    {
        QZMarketWarrantServices s;
        s.quoteSockets = quotes.manager();
        s.platformSockets = quotes.manager();
        s.canReadLv2 = [this] { return level2; };
        s.watchlist = [this] { return watchlist; };
        s.clock = &m_clock;
        return s;
    }
    // Calling this again replaces the logic but leaves the counters as they are. No grid is
    // attached, so the visible rows are set by hand.
    void makeLogic()
    {
        logic = std::make_unique<QZMarketWarrantLogic>(true, services());
        logic->lifetime().appear();
        logic->setVisibleRowRange(0, 40);
        QObject::connect(logic.get(), &QZMarketWarrantLogic::reloadData, [this] { ++reloads; });
        QObject::connect(logic.get(), &QZMarketWarrantLogic::reloadVisibleData, [this] { ++visibleReloads; });
        QObject::connect(logic.get(), &QZMarketWarrantLogic::sendData, [this](const QVariantMap &) { ++reports; });
    }

    // The list queries (70) the sandbox was asked, in order.
    QList<HqRealTimeQueryWarrantsRequest> queries() const
    {
        QList<HqRealTimeQueryWarrantsRequest> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, SandboxWarrants::kListRequest)) {
            HqRealTimeQueryWarrantsRequest m;
            // When the payload is of another type, UnpackTo leaves the message at its defaults; it
            // is still appended, so the list stays as long as the records.
            r.envelope->payload().UnpackTo(&m);
            out.append(m);
        }
        return out;
    }
    // A negative index means the latest refresh. Other values must be below refreshCount().
    QStringList refreshedCodes(int index = -1) const
    {
        const auto records = sandbox.broker.requests(SandboxChannel::Quote, 71);
        if (records.isEmpty())
            return {};
        HqRealTimeRefreshWarrantsRequest m;
        records.at(index < 0 ? records.size() - 1 : index).envelope->payload().UnpackTo(&m);
        QStringList out;
        const QString text = QString::fromStdString(m.securitycodes());
        // Cuts the codes out without a JSON parser. [{"securityCode":"A"},{"securityCode":"B"}]
        // splits into [{ and A"},{ and B"}]; mid(1) drops the first piece and each remaining one
        // is cut at its first quote, giving A and B. Some text must precede the first marker, or
        // the first code would be dropped.
        for (const QString &part : text.split(QStringLiteral("\"securityCode\":\""), Qt::SkipEmptyParts).mid(1))
            out << part.section(u'"', 0, 0);
        return out;
    }
    int refreshCount() const { return int(sandbox.broker.requests(SandboxChannel::Quote, 71).size()); }
    QList<StockRemindSignGetRequest> markQueries() const
    {
        QList<StockRemindSignGetRequest> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Platform, 107)) {
            StockRemindSignGetRequest m;
            r.envelope->payload().UnpackTo(&m);
            out.append(m);
        }
        return out;
    }

    // Runs until nothing of the list waits for an answer.
    bool settle()
    {
        QZMarketWarrantLogic *asking = logic.get();
        return qz::test::SandboxQuoteSession::waitFor([asking] {
            QObject *owner = asking->lifetime().owner();
            return !qz::Request::isPending(owner, QStringLiteral("warrantList"))
                   && !qz::Request::isPending(owner, QStringLiteral("warrantPage"))
                   && !qz::Request::isPending(owner, QStringLiteral("warrantRefresh"));
        });
    }
    void open(const char *code, const char *name = "", const char *dataType = "10000")
    {
        logic->setModel(QZStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(dataType)));
        // A failed ASSERT leaves this helper alone; the calling test carries on.
        ASSERT_TRUE(settle());
    }
    QSet<QString> column(const char *key) const
    {
        QSet<QString> out;
        for (const QZMraketSocketModel &row : logic->data)
            out.insert(row.valueForKey(QString::fromLatin1(key)).toString());
        return out;
    }
    // The underlyings of the rows shown, as the sandbox issued them.
    QSet<QString> underlyingsShown() const
    {
        QSet<QString> out;
        for (const QZMraketSocketModel &row : logic->data) {
            const SandboxWarrants::Terms *terms = SandboxWarrants::terms(row.securityCode());
            out.insert(terms ? terms->underlying : QString());
        }
        return out;
    }
    // Holds back list queries and nothing else. Setting a default SandboxFaults on the channel
    // lifts it again.
    void holdQueries(qint64 ms)
    {
        SandboxFaults faults;
        faults.heldRequest = SandboxWarrants::kListRequest;
        faults.holdMs = ms;
        sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Built from the sandbox, so it must stay declared after it.
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZMarketWarrantLogic> logic;
    bool level2 = true;
    QList<QZStockItem> watchlist;
    int reloads = 0;
    int visibleReloads = 0;
    int reports = 0;
};
