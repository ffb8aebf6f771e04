#pragma once

// A signed-in member with a sandbox session and the Level-2 right, virtual
// time, the sandbox broker with all three connections, and one older board
// on it; the watchlist and its changes are the test's own.

#include "market/legacy/QZLegacyListLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "tests/market/QZHKBoardAsked.h"

#include "common/QZMainWindowHook.h"
#include "market/list/QZListRecordRows.h"
#include "protocol/Request.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRequestRecord.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"

#include "AlertCondOrderMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using QZLegacyAsked = QZHKBoardAsked;

class QZLegacyTestFixture : public QZSetterFixture
{
protected:
    static constexpr const char *kLegacyMember = "QZ80000001";

    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        QZStackArea::shareStackManager()->pushPreView({});
        m_savedLv2 = UserModel::currentUser()->canReadLv2();
        UserModel::currentUser()->setCanReadLv2(true);
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        qz::test::TestMember::installed().sid =
            SandboxMembers::of(&sandbox.broker)->openSession(QString::fromLatin1(kLegacyMember));
        ASSERT_TRUE(session.connect());
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return session.manager()->ptInited(); }));
    }
    void TearDown() override
    {
        logic.reset();
        session.disconnect();
        sandbox.stop();
        qz::test::TestMember::installed().sid.clear();
        UserModel::currentUser()->setCanReadLv2(m_savedLv2);
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    QZLegacyListLogic::Services services()
    {
        QZLegacyListLogic::Services s;
        s.quoteSockets = session.manager();
        s.platformSockets = session.manager();
        s.watchlist = [this] { return watchlist; };
        s.addStock = [this](const QZStockItem &item) { added.append(item.securityCode()); };
        s.removeStock = [this](const QZStockItem &item) { removed.append(item.securityCode()); };
        s.lastViewState = [this] { return lastViewState; };
        s.setLastViewState = [this](const QVariantMap &state) { lastViewState = state; };
        return s;
    }
    // The board made and loaded and, once its first page is in, shown.
    void open(const QZLegacyListPolicy &policy, bool settleFirst = true)
    {
        logic = std::make_unique<QZLegacyListLogic>(policy, services());
        logic->setVisibleRowRange(0, 40);
        logic->viewDidLoad();
        if (settleFirst) {
            ASSERT_TRUE(settle());
        }
        logic->viewDidAppear();
        if (settleFirst) {
            ASSERT_TRUE(settle());
        }
    }
    bool settle()
    {
        QZLegacyListLogic *l = logic.get();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }

    QList<QZLegacyAsked> asked(qint32 number) const { return hkBoardRequestsAsked(sandbox.broker, number); }
    QList<QJsonArray> detailsAsked() const { return hkDetailWindowsAsked(sandbox.broker); }
    std::vector<StockRemindSignGetRequest> signsAsked() const
    {
        std::vector<StockRemindSignGetRequest> out;
        for (const SandboxRequestRecord &r :
             sandbox.broker.requests(SandboxChannel::Platform, SandboxHKBoards::kRemindSignRequest)) {
            StockRemindSignGetRequest m;
            r.envelope->payload().UnpackTo(&m);
            out.push_back(m);
        }
        return out;
    }
    // A record of the board's member at index i, as the server writes it.
    HqDetailBySecurityCodesVO boardRecord(SandboxHKBoards::Board board, int i) const
    {
        const auto members = SandboxHKBoards::members(sandbox.broker.market(), board);
        return SandboxHKBoards::record(sandbox.broker.market(), *members.at(i % members.size()));
    }

    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession session{sandbox};
    std::unique_ptr<QZLegacyListLogic> logic;
    QList<QZStockItem> watchlist;
    QStringList added, removed;
    QVariantMap lastViewState;
    bool m_savedLv2 = false;
};
