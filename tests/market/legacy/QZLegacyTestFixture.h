/*
 * Puts one list logic on the sandbox session and supplies the services that it and derived
 * fixtures' screens run on. The services point into the fixture: the watchlist and view state are
 * read from its fields, and additions and removals are only noted. open() loads and shows a board,
 * settle() waits for its answers, and the readers then decode what the broker recorded.
 */
#pragma once

// The sandbox session of the screener's tests (a signed-in member with the
// Level-2 right, virtual time, all three connections) and one older board
// on it; the watchlist and its changes are the test's own.

#include "market/legacy/QZLegacyListLogic.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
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

class QZLegacyTestFixture : public QZScreenerSandboxFixture
{
protected:
    // Gives derived tests the signed-in member's name, for example to seed an alert for that
    // member.
    static constexpr const char *kLegacyMember = kMember;

    void SetUp() override
    {
        QZScreenerSandboxFixture::SetUp();
        // The stack area is a shared object that isn't made anew for a test, so an empty entry is
        // pushed at each start.
        QZStackArea::shareStackManager()->pushPreView({});
    }
    void TearDown() override
    {
        // The logic goes before the session because its services hold the session's socket
        // manager.
        logic.reset();
        QZScreenerSandboxFixture::TearDown();
    }

    // Each call builds a new set, but all sets share this fixture's fields. The callbacks capture
    // this, so whatever receives them must be gone before the fixture is.
    QZLegacyListLogic::Services services()
    {
        QZLegacyListLogic::Services s;
        // Quote and platform traffic go through the same manager; the records tell them apart by
        // channel.
        s.quoteSockets = session.manager();
        s.platformSockets = session.manager();
        // Read at the time of the call, so a change a test makes to watchlist shows at the next
        // one.
        s.watchlist = [this] { return watchlist; };
        // Adding or removing leaves watchlist as it was. A test that wants the list to follow has
        // to change it itself.
        s.addStock = [this](const QZStockItem &item) { added.append(item.securityCode()); };
        s.removeStock = [this](const QZStockItem &item) { removed.append(item.securityCode()); };
        s.lastViewState = [this] { return lastViewState; };
        // Kept in the fixture, so a second board made in the same test finds the state the first
        // one stored.
        s.setLastViewState = [this](const QVariantMap &state) { lastViewState = state; };
        return s;
    }
    // The board made and loaded and, once its first page is in, shown.
    void open(const QZLegacyListPolicy &policy, bool settleFirst = true)
    {
        logic = std::make_unique<QZLegacyListLogic>(policy, services());
        // Set before loading because there is no view to report which rows are showing.
        logic->setVisibleRowRange(0, 40);
        logic->viewDidLoad();
        if (settleFirst) {
            ASSERT_TRUE(settle());
        }
        // Appearing comes after the first page has settled, unlike in openSection, and is settled
        // again for what it asks. With settleFirst false both calls run back to back with requests
        // still open.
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
    // Alert signs are asked on the platform channel, so they are looked up there and not among the
    // quote requests.
    std::vector<StockRemindSignGetRequest> signsAsked() const
    {
        return QZScreenerSandboxFixture::asked<StockRemindSignGetRequest>(SandboxChannel::Platform,
                                                                          SandboxHKBoards::kRemindSignRequest);
    }
    // A record of the board's member at index i, as the server writes it.
    HqDetailBySecurityCodesVO boardRecord(SandboxHKBoards::Board board, int i) const
    {
        const auto members = SandboxHKBoards::members(sandbox.broker.market(), board);
        // The index wraps round: with 3 members, i = 4 gives member 1. The board needs at least
        // one member and i must not be negative. The values are those of the market at the time of
        // the call.
        return SandboxHKBoards::record(sandbox.broker.market(), *members.at(i % members.size()));
    }

    std::unique_ptr<QZLegacyListLogic> logic;
    QList<QZStockItem> watchlist;
    // Security codes in the order of the calls, with repeats kept.
    QStringList added, removed;
    QVariantMap lastViewState;
};
