/*
 * Runs a section or index-list logic against the sandbox services without a view, then reads from
 * the broker's records what it asked for. openSection and openIndex build the object, play the
 * screen's load and appear calls by hand, and wait until its lifetime owner has no pending
 * request. Expected rows come from SandboxHKSections, fed with the broker's own market, so they
 * are not fixed lists. One of the open calls must come before any helper that reads section, index
 * or sent.
 */
#pragma once

// The older boards' sandbox session with a section core and an index-list
// core on it; the watchlist and its changes are the test's own.

#include "tests/market/legacy/QZLegacyTestFixture.h"

#include "market/legacy/QZLegacyIndexListLogic.h"
#include "market/legacy/QZLegacySectionLogic.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKSections.h"

#include "BlockFundFlowMessages.pb.h"

#include <QSignalSpy>

class QZLegacySectionTestFixture : public QZLegacyTestFixture
{
protected:
    // The spy goes before the section it listens to, and the section before the screen whose raw
    // pointer it was given. The base comes last because the services hold its session's sockets
    // and callbacks into this fixture.
    void TearDown() override
    {
        sent.reset();
        section.reset();
        index.reset();
        screen.reset();
        QZLegacyTestFixture::TearDown();
    }

    // The section screen made, loaded and shown, its first list in.
    void openSection(const QZLegacySectionPolicy &policy, bool settleFirst = true)
    {
        // A bare QObject stands for the screen, as the logic is given no real view here.
        screen = std::make_unique<QObject>();
        section = std::make_unique<QZLegacySectionLogic>(policy, services(), screen.get());
        // The spy is attached before viewDidLoad, so a sendData emitted during loading is counted
        // too.
        sent = std::make_unique<QSignalSpy>(section.get(), &QZLegacySectionLogic::sendData);
        section->setVisibleRowRange(0, 40);
        section->viewDidLoad();
        section->viewDidAppear();
        // With settleFirst false the requests are still in flight on return. The assertion leaves
        // only this helper when it fails, not the calling test.
        if (settleFirst) {
            ASSERT_TRUE(settleSection());
        }
    }
    // Returns a bool so that the caller can assert on it. Only requests of this logic's own
    // lifetime owner count, so traffic of other objects doesn't delay it.
    bool settleSection()
    {
        QZLegacySectionLogic *l = section.get();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    void openIndex(bool forbid = false)
    {
        index = std::make_unique<QZLegacyIndexListLogic>(QZLegacyIndexListPolicy::hk(), services());
        // Set before viewDidLoad so that it already holds for the first load.
        index->forbidRequest = forbid;
        index->setVisibleRowRange(0, 30);
        index->viewDidLoad();
        index->viewDidAppear();
        ASSERT_TRUE(settleIndex());
    }
    bool settleIndex()
    {
        QZLegacyIndexListLogic *l = index.get();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }

    // Like the two readers below, decodes the requests recorded on the quote channel. A test that
    // wants those of one step clears the broker's records first.
    std::vector<HqPublicQueryBlockListRequest> blockListsAsked() const
    {
        return QZScreenerSandboxFixture::asked<HqPublicQueryBlockListRequest>(SandboxChannel::Quote,
                                                                             SandboxHKSections::kBlockListRequest);
    }
    std::vector<HqPublicQueryBlockRelationRequest> pagesAsked() const
    {
        return QZScreenerSandboxFixture::asked<HqPublicQueryBlockRelationRequest>(
            SandboxChannel::Quote, SandboxHKSections::kBlockRelationRequest);
    }
    std::vector<HqRealTimeQueryBlockDetailRequest> blockDetailsAsked() const
    {
        return QZScreenerSandboxFixture::asked<HqRealTimeQueryBlockDetailRequest>(
            SandboxChannel::Quote, SandboxHKSections::kBlockDetailRequest);
    }
    std::vector<HqRealTimeQueryDetailRequest> quotesAsked() const
    {
        return QZScreenerSandboxFixture::asked<HqRealTimeQueryDetailRequest>(SandboxChannel::Quote,
                                                                            SandboxHKBoards::kDetailRequest);
    }
    // The constituents of a block in the server's order.
    QStringList expectedCodes(const QString &block, const QString &key, const QString &order, qint64 offset,
                              qint64 limit) const
    {
        QStringList out;
        // The market is read at the time of the call, so after a market step the expected codes
        // have to be taken again.
        const auto page = SandboxHKSections::relationPage(sandbox.broker.market(), block, key, order, offset, limit);
        for (const auto &vo : page.data())
            out << QString::fromStdString(vo.securitycode());
        return out;
    }
    static QStringList codesOf(const QList<QZMraketSocketModel> &rows)
    {
        QStringList out;
        for (const auto &row : rows)
            out << row.securityCode();
        return out;
    }
    // The index of the first block row of the policy's kind with more
    // members than n.
    qint64 blockRowWithMoreThan(qsizetype n) const
    {
        for (qint64 i = 0; i < section->data.size(); ++i) {
            // The comparison is strict: n = 75 needs a block of at least 76 members.
            if (SandboxHKSections::constituents(section->data.at(i).securityCode()).size() > n)
                return i;
        }
        // Also the answer for an empty list, so test the result before using it as a row.
        return -1;
    }
    // Index i counts sendData emissions from 0 and must be below sent->size(). A map without an
    // "item" yields a default-constructed QZStockItem.
    QString sentCode(qsizetype i) const
    {
        return sent->at(i).at(0).toMap().value("item").value<QZStockItem>().securityCode();
    }

    std::unique_ptr<QObject> screen;
    std::unique_ptr<QZLegacySectionLogic> section;
    std::unique_ptr<QZLegacyIndexListLogic> index;
    std::unique_ptr<QSignalSpy> sent;
};
