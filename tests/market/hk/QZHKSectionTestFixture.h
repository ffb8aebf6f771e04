/*
 * SetUp() builds the chain in the order of its dependencies: shared state, broker, quote
 * connection, then the logic that asks through it; TearDown() takes it apart from the logic
 * backwards. A test sets the list up with showBlocks(), openBlock() or showIndexes(), each of
 * which waits through settle(), and then reads the broker's records through lists() and
 * relations(). Signals of the logic end up in plain counters and lists that tests reset
 * themselves.
 */
#pragma once

// A signed-in member with the Level-2 right, virtual time, the sandbox
// broker and a quote connection to it, and one Hong Kong section list logic
// asking through it with its push subscriptions recorded; helpers read what
// the sandbox was asked and post pushes as the connection layer does.

#include "market/hk/QZHKSectionListLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZMainWindowHook.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxHKSections.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/QZStackArea.h"

#include "BlockFundFlowMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

// What one 10021 or 10019 request asked.
struct QZHKSectionAsked
{
    // Fields that a request doesn't have stay empty: a block list request fills only dataType, key
    // and order.
    QString securityCode, dataType, key, order, offset, limit;
};

// Records what the list subscribes and cancels; sends nothing.
class QZHKSectionSubscriptions : public qz::PushSubscriptionService
{
public:
    void subscribe(qint64, const QString &topicID, const QZSubscriptionBook::Pairs &pairs, const void *) override
    {
        // One line per pair, such as "sub 5 X" for topic "5" and a pair whose first part is "X",
        // so tests can compare plain strings in order of arrival.
        for (const auto &pair : pairs)
            events << QStringLiteral("sub %1 %2").arg(topicID, pair.first);
    }
    void cancel(qint64, const QString &topicID, const QZSubscriptionBook::Pairs &pairs, const void *) override
    {
        for (const auto &pair : pairs)
            events << QStringLiteral("cancel %1 %2").arg(topicID, pair.first);
    }
    QStringList events;
};

class QZHKSectionTestFixture : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // The hook, the stack and the configuration are shared by the whole process, so what an
        // earlier test left there has to go before this one starts.
        QZMainWindowHook::clearHandlers();
        QZStackArea::shareStackManager()->setStackArray({});
        QZStackArea::shareStackManager()->setPreViewArrM({});
        UserModel::currentUser()->setCanReadLv2(true);
        QZClientConfig::shareClientConfig()->setPushFrequencyNum(0.5);
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        makeLogic();
    }
    void TearDown() override
    {
        // The logic goes first because it asks through the connection closed next. If SetUp()
        // stopped at an assert there is no logic yet, and reset() on an empty pointer does
        // nothing.
        logic.reset();
        quotes.disconnect();
        sandbox.stop();
        QZStackArea::shareStackManager()->setStackArray({});
        QZStackArea::shareStackManager()->setPreViewArrM({});
        QZClientConfig::shareClientConfig()->setPushFrequencyNum(0);
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    // Can be called again within a test to start with a fresh logic; the assignment destroys the
    // previous one. The counters and the selected rows are not reset.
    void makeLogic()
    {
        logic = std::make_unique<QZHKSectionListLogic>(nullptr, &subscriptions);
        // The set is looked up at each call, so codes a test adds to grey afterwards still count.
        logic->setServices({{}, [this](const QString &code) { return grey.contains(code); }});
        logic->setSockets(quotes.manager());
        logic->lifetime().appear();
        logic->setVisibleRowRange(0, 40);
        // A redraw of the visible rows or of a frame's pushed rows.
        QObject::connect(logic.get(), &QZBaseMarketListLogic::displayVisible, [this] { ++paints; });
        QObject::connect(logic.get(), &QZHKSectionListLogic::paintRows, [this] { ++paints; });
        QObject::connect(logic.get(), &QZBaseMarketListLogic::reloadVisibleData, [this] { ++visibleReloads; });
        QObject::connect(logic.get(), &QZBaseMarketListLogic::selectGridRow, [this](qint64 row) { selected << row; });
    }

    // The asks of one request number, in order.
    QList<QZHKSectionAsked> asked(qint32 number) const
    {
        QList<QZHKSectionAsked> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, number)) {
            QZHKSectionAsked a;
            // The two requests are different messages. Any number other than the block list's is
            // unpacked as a relation request, so pass one of these two.
            if (number == SandboxHKSections::kBlockListRequest) {
                HqPublicQueryBlockListRequest m;
                r.envelope->payload().UnpackTo(&m);
                a = {QString(), QString::fromStdString(m.datatype()), QString::fromStdString(m.key()),
                     QString::fromStdString(m.order()), QString(), QString()};
            } else {
                HqPublicQueryBlockRelationRequest m;
                r.envelope->payload().UnpackTo(&m);
                a = {QString::fromStdString(m.securitycode()), QString::fromStdString(m.datatype()),
                     QString::fromStdString(m.key()), QString::fromStdString(m.order()),
                     QString::fromStdString(m.offset()), QString::fromStdString(m.limit())};
            }
            out.append(a);
        }
        return out;
    }
    QList<QZHKSectionAsked> lists() const { return asked(SandboxHKSections::kBlockListRequest); }
    QList<QZHKSectionAsked> relations() const { return asked(SandboxHKSections::kBlockRelationRequest); }
    int requestsOf(qint32 number) const
    {
        return int(sandbox.broker.requests(SandboxChannel::Quote, number).size());
    }

    // Runs until nothing of the list waits for an answer.
    bool settle()
    {
        QZHKSectionListLogic *asking = logic.get();
        // Also true at once when nothing was asked, so a caller that expects an answer has to
        // check the rows or the records as well.
        return qz::test::SandboxQuoteSession::waitFor(
            [asking] { return qz::Request::pendingCount(asking->lifetime().owner()) == 0; });
    }

    // Shows the industry (13) or concept (14) list at level 1 and waits for it.
    void showBlocks(qint64 type)
    {
        // The type is set before the code and the refresh, so that the request goes out for the
        // list that is meant to be shown.
        logic->stockListType = type;
        if (type == QZHKSectionListLogic::kIndustryList) {
            logic->setIndustryStockCode(QStringLiteral(""));
            logic->refreshIndustryData();
        } else {
            logic->setConceptStockCode(QStringLiteral(""));
            logic->refreshConceptData();
        }
        // A failed assert leaves only this helper, not the test that called it; tests therefore
        // check the rows again where they depend on them.
        ASSERT_TRUE(settle());
    }
    // Opens a block's first constituent page and waits for it.
    void openBlock(qint64 type, const QString &code)
    {
        // Differs from showBlocks() in the code alone: with a block's code set, the same refresh
        // sends a relation request for its first page.
        logic->stockListType = type;
        if (type == QZHKSectionListLogic::kIndustryList) {
            logic->setIndustryStockCode(code);
            logic->refreshIndustryData();
        } else {
            logic->setConceptStockCode(code);
            logic->refreshConceptData();
        }
        ASSERT_TRUE(settle());
    }
    // Shows the index list of the kind and waits for it.
    void showIndexes(qint64 kind)
    {
        logic->stockListType = QZHKSectionListLogic::kIndexList;
        logic->changeIndexListType(kind);
        logic->requestIndexListData();
        ASSERT_TRUE(settle());
    }

    static void postStatistics(const QString &code, const QString &lastPrice, int notifyMsgType = StatisticsMsgType)
    {
        StatisticsNotify push;
        push.set_stockcode(code.toStdString());
        push.set_lastprice(lastPrice.toStdString());
        auto any = std::make_shared<google::protobuf::Any>();
        any->PackFrom(push);
        // Posted straight to the notification center, past the broker and the connection, so no
        // subscription is needed on the server side.
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(notifyMsgType),
                                                                    QZSocketPayloads::fromPayload(any));
    }

    QStringList codes() const
    {
        QStringList out;
        for (const auto &row : logic->dataArrM)
            out << row.securityCode();
        return out;
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Built from sandbox and therefore declared after it; members are destroyed in reverse order,
    // so the session also goes first.
    qz::test::SandboxQuoteSession quotes{sandbox};
    QZHKSectionSubscriptions subscriptions;
    // Declared after subscriptions, to which it holds a pointer, so it is destroyed before them.
    std::unique_ptr<QZHKSectionListLogic> logic;
    QSet<QString> grey;
    int paints = 0;
    int visibleReloads = 0;
    QList<qint64> selected;
};
