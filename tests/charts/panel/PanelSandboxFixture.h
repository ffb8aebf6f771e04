#pragma once

// The chart panel against the sandbox broker on the program's own socket
// manager, as the stock module runs it: the manager is pointed at the test's
// broker, connected and its quote connection marked ready; the member has
// the Level-2 right.

#include "tests/charts/panel/PanelSandboxBroker.h"
#include "tests/charts/panel/PanelTestSupport.h"
#include "tests/charts/timeshare/TimeChartSandboxFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace panel_test {

class PanelSandboxFixture : public TimeChartSandboxFixture
{
protected:
    void SetUp() override
    {
        TimeChartSandboxFixture::SetUp();
        if (HasFatalFailure())
            return;
        currentSandboxBroker() = &sandbox.broker;
        shared = QZSocketManager::shareSocketManager();
        // The program marks the quote connection ready on its init answer.
        qz::Request::observeAnswers(&initObserver, qz::Request::Connection::Quote, SocketInitRequestMsgType,
                                    [this](const PBResponse &answer) {
                                        if (answer.responsecode() == 0)
                                            shared->setInited(qz::Request::Connection::Quote, true);
                                    });
        // ... and the push connection on its own init answer, after which the
        // screens' subscriptions go out.
        QZSocketNotifyCenter::defaultCenter()->addObserver(
            &initObserver,
            [this](const QZNotification &) { shared->setHqPushInited(true); },
            QZSocketNotificationNames::hqPushInited());
        bool listed = false;
        shared->getServerIpList([&listed] { listed = true; });
        ASSERT_TRUE(waitFor([&listed] { return listed; }));
        shared->buildSocketConnect();
        ASSERT_TRUE(waitFor([this] { return shared->hqInited() && shared->hqPushInited(); }));
        UserModel::currentUser()->setCanReadLv2(true);
    }

    void TearDown() override
    {
        panel.reset();
        UserModel::currentUser()->setCanReadLv2(false);
        QZSocketNotifyCenter::defaultCenter()->removeObserver(&initObserver);
        if (shared) {
            shared->cutOffSocket();
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
        }
        currentSandboxBroker() = nullptr;
        TimeChartSandboxFixture::TearDown();
    }

    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }

    void open(const QString &code)
    {
        panel->setStockItem(QZStockItem::itemWithCode(code, QString(), QStringLiteral("10000")));
        panel->reloadData();
    }

    // The panel, made and shown, appears on day K of the stock; true once its
    // 400 sandbox bars are in.
    bool openDayK(const QString &code = QStringLiteral("00700.HK"))
    {
        panel->kineTimechartViewWillAppear();
        open(code);
        QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
        return waitFor([&] { return chartBars() == 400; });
    }

    qsizetype chartBars() const
    {
        QZKlineChart *chart = panel->currentKlineView();
        return chart ? chart->model().records().size() : 0;
    }

    QZSocketManager *shared = nullptr;
    QObject initObserver;
    std::unique_ptr<KlineTimeChartSwitchView> panel;
};

} // namespace panel_test
