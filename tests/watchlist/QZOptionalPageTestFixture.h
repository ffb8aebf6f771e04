/*
 * Each test starts from the same seeded broker and ends with the page, the connection and the
 * shared client state taken down again. SetUp runs in dependency order: broker, session, clean
 * local watchlist, quote connection, stored groups, then makePage. Tests drive the page, call
 * settle or loadGroups to wait for the requests to drain, and compare what the client sent with
 * the rows the list holds. The watchlist manager belongs to the current user rather than to the
 * fixture, so requests from earlier tests can still be counted on it.
 */
#pragma once

// A signed-in member of the sandbox with the Level-2 and A-share rights,
// virtual time, a platform and quote connection to the sandbox, the member's
// groups in the sandbox store, and the watchlist page's strip, list and
// state asking through that connection.

#include "watchlist/QZOptionalLogic.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/QZSubOptionalStockLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxWatchlist.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

class QZOptionalPageFixture : public QZSetterFixture
{
protected:
    using Entry = SandboxWatchlist::Entry;
    using Group = SandboxWatchlist::Group;
    static constexpr const char *kSid = "sid-watchlist-page";

    // A failed ASSERT returns from here at once, yet googletest still runs TearDown, so page, list
    // and strip may be null there.
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // These handlers and the sort settings live in shared objects that outlast a test, so
        // TearDown sets them the same way again.
        QZMainWindowHook::clearHandlers();
        QZMarketTool::shareTool()->setSortKey(QString());
        QZMarketTool::shareTool()->setSortAsc(QString());
        UserModel::currentUser()->setCanReadLv2(true);
        // The stored white-list answer decides the A-share right.
        m_savedAShareSwitch = QZClientConfig::shareClientConfig()->pcAshareHqSwitch();
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(2);
        UserModel::currentUser()->setASharePermission(true);
        UserModel::currentUser()->whiteList().setSupportAStock(true);
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        memberNo = SandboxMembers::demoMembers().first().qzNo;
        // The broker session, the user model and the test member must all carry the same sid and
        // member number.
        ASSERT_TRUE(SandboxMembers::of(&sandbox.broker)->openSession(memberNo, QLatin1String(kSid)));
        UserModel::currentUser()->setSid(QLatin1String(kSid));
        UserModel::currentUser()->setQzNo(memberNo);
        qz::test::TestMember::installed().sid = QLatin1String(kSid);
        qz::test::TestMember::installed().qzNo = memberNo;
        manager()->clearOptional();
        // Clearing the manager in memory leaves files on disk to deal with, so both archives go
        // too and no earlier test's watchlist can be read back.
        QFile::remove(QZOptionalStocksManager::optionalArchivePath());
        QFile::remove(QZOptionalStocksManager::systemGroupArchivePath());
        ASSERT_TRUE(quotes.connect());
        manager()->setSocketManager(quotes.manager());
        // Requests an earlier test left on the shared manager never end here.
        m_staleManagerRequests = qz::Request::pendingCount(manager());
        // The store is filled before makePage, because load() must find these entries if it asks
        // for them.
        store()->setStocks(memberNo, {{"00700.HK", "腾讯控股", "10000"},
                                      {"HSI.HK", "恒生指数", "10001"},
                                      {"AAPL", "苹果", "20000"},
                                      {"600519.SH", "贵州茅台", "30000"},
                                      {"09988.HK", "阿里巴巴-W", "10000"}});
        // 00700.HK is in both the main list and group 4, TSLA is only in group 4, and group 5 is
        // empty, which covers shared, group-only and no stocks.
        store()->setUserGroups(memberNo, {{"4", "科技", 6, {{"00700.HK", "腾讯控股", "10000"}, {"TSLA", "特斯拉", "20000"}}},
                                          {"5", "长线", 5, {}}});
        makePage();
    }
    void TearDown() override
    {
        // The page holds raw pointers to the list and the strip, so it goes first. The manager
        // then lets go of the socket before the connection closes.
        page.reset();
        list.reset();
        strip.reset();
        manager()->setSocketManager(nullptr);
        manager()->clearOptional();
        quotes.disconnect();
        sandbox.stop();
        UserModel::currentUser()->setSid(QString());
        qz::test::TestMember::installed().clear();
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(m_savedAShareSwitch);
        QZMarketTool::shareTool()->setSortKey(QString());
        QZMarketTool::shareTool()->setSortAsc(QString());
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    // Can be called again within a test to rebuild the page against the same store and connection.
    // The old page is destroyed before the list and strip it points to.
    void makePage()
    {
        page.reset();
        list.reset();
        strip = std::make_unique<QZOptionalTabViewVC>(false);
        strip->resize(600, QZOptionalTabViewVC::kTabHeight);
        strip->setSockets(quotes.manager());
        list = std::make_unique<QZSubOptionalStockLogic>();
        list->setSockets(quotes.manager(), quotes.manager());
        list->lifetime().appear();
        list->setVisibleRowRange(0, 40);
        page = std::make_unique<QZOptionalLogic>(strip.get(), list.get());
        page->load();
    }

    static QZOptionalStocksManager *manager() { return UserModel::currentUser()->optionalStocksManager(); }
    SandboxWatchlist *store() { return SandboxWatchlist::of(&sandbox.broker); }

    // Runs until nothing of the page, the strip or the manager waits.
    bool settle()
    {
        QObject *owners[] = {list->lifetime().owner(), strip.get()};
        const int stale = m_staleManagerRequests;
        return qz::test::SandboxQuoteSession::waitFor([&owners, stale] {
            for (QObject *o : owners) {
                if (qz::Request::pendingCount(o) != 0)
                    return false;
            }
            return qz::Request::pendingCount(manager()) <= stale;
        });
    }
    // The groups from the server (138), as after sign-in.
    bool loadGroups()
    {
        manager()->newQueryOptStockGroups();
        // An empty strip counts as failure even when every request has ended.
        return settle() && !strip->tagsArrM().isEmpty();
    }
    // Lets frames already sent reach the client.
    static void spin(int ms = 200)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents();
    }

    QList<SandboxRequestRecord> sent(SandboxChannel channel, qint32 number) const
    {
        return sandbox.broker.requests(channel, number);
    }
    // The codes each request 66 asked for, in order.
    QList<QStringList> quoteCodesAsked() const
    {
        QList<QStringList> out;
        for (const SandboxRequestRecord &r : sent(SandboxChannel::Quote, SandboxHKBoards::kDetailRequest)) {
            HqRealTimeQueryDetailRequest m;
            r.envelope->payload().UnpackTo(&m);
            QStringList codes;
            for (const QJsonValue &v : QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array())
                codes.append(v.toObject().value(QStringLiteral("securityCode")).toString());
            out.append(codes);
        }
        return out;
    }
    QStringList rowCodes() const
    {
        QStringList codes;
        for (const auto &row : list->dataArrM)
            codes.append(row.securityCode());
        return codes;
    }

    // Declared before quotes, which is built from it, and so destroyed after it.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    QString memberNo;
    qint64 m_savedAShareSwitch = 0;
    int m_staleManagerRequests = 0;
    std::unique_ptr<QZOptionalTabViewVC> strip;
    std::unique_ptr<QZSubOptionalStockLogic> list;
    std::unique_ptr<QZOptionalLogic> page;
};
