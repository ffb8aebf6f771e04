/*
 * Counts the calls a QZMainWindowCtr makes into its market, stock detail, stock panels and message
 * screens. SetUp gives the controller factories for these screens and the inherited manager, then
 * connects and marks three connection kinds as inited. A test drives it with answerLatest and
 * tickSeconds and reads the shared counters. The screens hold a bare pointer to those counters, so
 * the fixture has to outlive them.
 */
#pragma once

// The main window's controller on fake connections in virtual time, its
// module screens made by recording stand-ins through the registry.

#include "tests/protocol/QZSocketTestFakes.h"

#include "market/module/QZMarketVC.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"
#include "shell/QZMessageWC.h"
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "PBEnvelope.pb.h"

#include <memory>

struct QZMainWindowConnCalls
{
    int refreshStock = 0;
    int requsetScoktList = 0;
    int detailRefresh = 0;
    int queryStockStatus = 0;
    int panelsRefresh = 0;
    int messageRefreshes = 0;
    int messageRefreshesWithBlock = 0;
};

class QZMainWindowConnMarketVC : public QZMarketVC
{
public:
    explicit QZMainWindowConnMarketVC(QZMainWindowConnCalls *calls) : m_calls(calls) {}
    // The base is not called, so the market's own refresh does not run.
    void refreshStock() override { ++m_calls->refreshStock; }
    void requsetScoktList() override { ++m_calls->requsetScoktList; }

private:
    QZMainWindowConnCalls *m_calls;
};

class QZMainWindowConnDetailVC : public QZStockDetailVC
{
public:
    QZMainWindowConnDetailVC(const QZStockItem &stock, QZMainWindowConnCalls *calls)
        : QZStockDetailVC(stock), m_calls(calls)
    {
    }
    void refreshDataWithStock(const std::optional<QZStockItem> &stock) override
    {
        // Counts and then runs the real refresh, while queryStockStatus below is counted and goes
        // no further.
        ++m_calls->detailRefresh;
        QZStockDetailVC::refreshDataWithStock(stock);
    }
    void queryStockStatus() override { ++m_calls->queryStockStatus; }

private:
    QZMainWindowConnCalls *m_calls;
};

class QZMainWindowConnPanelsVC : public QZStockPanelsVC
{
public:
    explicit QZMainWindowConnPanelsVC(QZMainWindowConnCalls *calls) : m_calls(calls) {}
    void refreshStockPanels(const std::optional<QZStockItem> &) override { ++m_calls->panelsRefresh; }

private:
    QZMainWindowConnCalls *m_calls;
};

class QZMainWindowConnMessageWC : public QZMessageWC
{
public:
    explicit QZMainWindowConnMessageWC(QZMainWindowConnCalls *calls) : m_calls(calls) {}
    void refreshCurrentTabMessageInfo(bool callBlock) override
    {
        // The conditional picks the counter that ++ raises, so one call adds to one of the two:
        // true goes to messageRefreshesWithBlock, false to messageRefreshes.
        ++(callBlock ? m_calls->messageRefreshesWithBlock : m_calls->messageRefreshes);
        QZMessageWC::refreshCurrentTabMessageInfo(callBlock);
    }

private:
    QZMainWindowConnCalls *m_calls;
};

class QZMainWindowConnFixture : public QZSocketFakeFixture
{
protected:
    void SetUp() override
    {
        QZSocketFakeFixture::SetUp();
        qz::QZMainWindowModules modules;
        modules.makeMarketVC = [this] { return std::make_unique<QZMainWindowConnMarketVC>(&calls); };
        modules.makeStockDetailVC = [this](const QZStockItem &stock) {
            return std::make_unique<QZMainWindowConnDetailVC>(stock, &calls);
        };
        modules.makeStockPanelsVC = [this] {
            return std::make_unique<QZMainWindowConnPanelsVC>(&calls);
        };
        modules.makeMessageWC = [this] { return std::make_unique<QZMainWindowConnMessageWC>(&calls); };
        controller = std::make_unique<QZMainWindowCtr>(modules, manager.get());
        connectAll();
        for (Kind kind : {Kind::Platform, Kind::Quote, Kind::QuotePush})
            manager->setInited(kind, true);
        // currentUser() is shared by the whole test process, so TearDown has to put these two
        // values back.
        UserModel::currentUser()->setCanReadLv2(false);
        UserModel::currentUser()->setStatus(QStringLiteral("6"));
        // Preferences are kept per account.
        qz::test::TestMember::installed().phoneNum = QStringLiteral("13800000091");
    }
    void TearDown() override
    {
        // The controller holds a bare pointer to the manager, so it goes before the base tears its
        // own state down.
        controller.reset();
        UserModel::currentUser()->setCanReadLv2(false);
        UserModel::currentUser()->setStatus(QString());
        QZSocketFakeFixture::TearDown();
        // The shell's tests run with the member's own providers.
        qz::MemberProviders::install();
    }
    // The answer to the platform's latest request of that number.
    void answerLatest(int requestMsgType, const google::protobuf::Message *payload, int code = 0)
    {
        // The answer carries the id of the last request sent. A failed ASSERT here leaves this
        // helper but not the calling test.
        const auto sent = pt().requests(requestMsgType);
        ASSERT_FALSE(sent.isEmpty()) << requestMsgType;
        PBResponse response;
        response.set_requestmsgtype(static_cast<RequestMsgType>(requestMsgType));
        response.set_responsecode(code);
        response.set_requestid(sent.last()->requestid());
        // A null payload sends an answer with the payload field unset.
        if (payload)
            response.mutable_payload()->PackFrom(*payload);
        pt().receive(QZFrameCodec::encodeResponseFrame(response).value());
        pump();
    }
    // One 3-s tick of the controller's timer, the servers kept healthy.
    void tickSeconds(int ticks = 1)
    {
        // The argument counts steps of 3000 ms, not seconds: tickSeconds(2) moves the clock by 6 s
        // and serves the three kinds after each step.
        for (int i = 0; i < ticks; ++i) {
            time.advance(3000);
            pump();
            for (Kind kind : {Kind::Platform, Kind::Quote, Kind::QuotePush})
                serve(kind);
        }
    }

    // Declared before the controller, so it is destroyed after the screens that point to it.
    QZMainWindowConnCalls calls;
    std::unique_ptr<QZMainWindowCtr> controller;
};
