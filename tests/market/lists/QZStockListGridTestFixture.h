/*
 * Drives two stock grid logics, one for US and one for A-share lists, against a sandbox broker and
 * turns the broker's recorded requests back into plain strings for tests to compare. SetUp starts
 * the broker, connects the quote session and only then builds the grids, since each needs the
 * session's manager; TearDown undoes this in reverse. A test acts on a grid, calls settle() until
 * neither grid has a request pending, then reads asked() or detailsAsked(). Sort key and sort
 * direction live in a shared tool rather than in the grids, so they are blanked before and after
 * each test.
 */
#pragma once

// A signed-in member, virtual time, the sandbox broker with its US and
// A-share markets and a quote connection to it, and the stock grid logic of
// one market asking through it; helpers read what the sandbox was asked.

#include "market/lists/QZStockListGridLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/member/UserModel.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

// What one list request asked.
struct QZStockGridAsked
{
    // A field that the request's message type does not carry stays empty: code and type are filled
    // only by the last branch below, marketType only by the US market one.
    QString key, order, offset, limit, listType, marketType, code, type;
};

// What the sandbox was asked by the US and A-share list requests (10024,
// 10045, 56, 55, 44), in order.
inline QList<QZStockGridAsked> stockGridRequestsAsked(const SandboxBroker &broker, qint32 number)
{
    QList<QZStockGridAsked> out;
    for (const SandboxRequestRecord &r : broker.requests(SandboxChannel::Quote, number)) {
        QZStockGridAsked a;
        const auto &any = r.envelope->payload();
        // Generic because the message types are separate generated classes that happen to share
        // these four accessors.
        const auto read = [&a](const auto &m) {
            a.key = QString::fromStdString(m.key());
            a.order = QString::fromStdString(m.order());
            a.offset = QString::fromStdString(m.offset());
            a.limit = QString::fromStdString(m.limit());
        };
        if (number == SandboxHKBoards::kAllListRequest || number == SandboxUSAShareLists::kAShareListRequest) {
            HqPublicQueryAllListRequest m;
            any.UnpackTo(&m);
            read(m);
            a.listType = QString::fromStdString(m.listtype());
        } else if (number == SandboxUSAShareLists::kUsMarketRequest) {
            HqPublicQueryUsMarketBlockRequest m;
            any.UnpackTo(&m);
            read(m);
            a.marketType = QString::fromStdString(m.markettype());
        } else if (number == SandboxUSAShareLists::kChinaConceptRequest) {
            HqPublicQueryChinaConceptRequest m;
            any.UnpackTo(&m);
            read(m);
        } else {
            // Any number not matched above is unpacked as this type, so callers should pass only
            // the five list numbers.
            HqPublicQueryUsETFBlockRequest m;
            any.UnpackTo(&m);
            read(m);
            a.code = QString::fromStdString(m.code());
            a.type = QString::fromStdString(m.type());
        }
        // One entry is added per recorded request, so an index here is also the index in the
        // broker's own list.
        out.append(a);
    }
    return out;
}

class QZStockListGridTestFixture : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        // The tool is a shared instance, so a sort left by an earlier test would otherwise reach
        // the first requests of the grids made below.
        QZMarketTool::shareTool()->setSortKey(QString());
        QZMarketTool::shareTool()->setSortAsc(QString());
        UserModel::currentUser()->setCanReadLv2(true);
        QString error;
        // A failed ASSERT leaves SetUp with us and hs still null. GoogleTest then skips the test
        // body but still runs TearDown, where resetting a null pointer does nothing.
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        us = make(QZStockListGridLogic::Market::US);
        hs = make(QZStockListGridLogic::Market::HS);
    }
    void TearDown() override
    {
        // The grids go first because they were given the manager of the connection that is closed
        // next, and the broker stops last.
        us.reset();
        hs.reset();
        quotes.disconnect();
        sandbox.stop();
        QZMarketTool::shareTool()->setSortKey(QString());
        QZMarketTool::shareTool()->setSortAsc(QString());
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }
    std::unique_ptr<QZStockListGridLogic> make(QZStockListGridLogic::Market market)
    {
        // The sockets are set before the logic appears, so whatever it asks on appearing has a
        // connection. The caller owns the result; a grid made beyond us and hs is not covered by
        // settle().
        auto logic = std::make_unique<QZStockListGridLogic>(market);
        logic->setSockets(quotes.manager());
        logic->lifetime().appear();
        logic->setVisibleRowRange(0, 40);
        return logic;
    }
    // Types below 26 belong to the US grid and the rest to the A-share one: 25 gives us, 26 gives
    // hs. The fixture keeps ownership.
    QZStockListGridLogic *gridOf(qint64 type) const { return type < 26 ? us.get() : hs.get(); }

    QList<QZStockGridAsked> asked(qint32 number) const { return stockGridRequestsAsked(sandbox.broker, number); }
    QList<QJsonArray> detailsAsked() const
    {
        QList<QJsonArray> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, SandboxHKBoards::kDetailRequest)) {
            HqRealTimeQueryDetailRequest m;
            r.envelope->payload().UnpackTo(&m);
            // Text that is not a JSON array yields an empty array, so a request still counts as
            // one entry.
            out.append(QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array());
        }
        return out;
    }
    // Runs until nothing of either grid waits for an answer.
    bool settle()
    {
        // Both grids must exist. A count of zero only covers requests already sent, so trigger the
        // action before calling this.
        QZStockListGridLogic *a = us.get();
        QZStockListGridLogic *b = hs.get();
        return qz::test::SandboxQuoteSession::waitFor([a, b] {
            return qz::Request::pendingCount(a->lifetime().owner()) == 0
                   && qz::Request::pendingCount(b->lifetime().owner()) == 0;
        });
    }
    // Lets frames already on their way reach the client.
    static void spin(qint64 ms = 300)
    {
        // Measures real time, not the fixture's virtual time, and runs for the whole of ms even
        // when nothing arrives.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents();
    }

    // Declared before the session built on it and before the grids, so that destruction in reverse
    // order removes the users first.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZStockListGridLogic> us;
    std::unique_ptr<QZStockListGridLogic> hs;
};
