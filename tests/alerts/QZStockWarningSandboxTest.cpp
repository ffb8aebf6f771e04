// The alert form, the alert list and the reminder settings against the
// sandbox's platform server on 127.0.0.1.

#include "alerts/QZStockMyWarningLogic.h"
#include "alerts/QZStockWarningSettingLogic.h"
#include "alerts/QZWarningSettingLogic.h"

#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMemberNotices.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "sandbox/SandboxStockReminds.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include <QSignalSpy>

namespace {

class QZStockWarningSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        form.setSocketManager(manager.get());
        list.setSocketManager(manager.get());
    }
    QList<StockRemindVo> stored() const { return SandboxStockReminds::of(&sandbox.broker)->reminds(kFull); }
    bool saveTwoAlerts()
    {
        form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
        form.setQuote(400, 390);
        form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
        form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QStringLiteral("420"));
        form.toggle(qz::StockWarningSettingLogic::kDayFall, true);
        form.textChanged(qz::StockWarningSettingLogic::kDayFall, QStringLiteral("5"));
        QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
        form.save();
        return waitFor([&saved] { return saved.count() == 1; });
    }

    qz::StockWarningSettingLogic form;
    qz::StockMyWarningLogic list;
};

TEST_F(QZStockWarningSandboxTest, SavedAlertsAreListedSwitchedAndDeleted)
{
    ASSERT_TRUE(saveTwoAlerts());
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(stored().at(0).exchangetype(), "10000");
    EXPECT_EQ(SandboxHKBoards::of(&sandbox.broker)->alertSign(kFull, "00700.HK"), "1");

    // The save's notice already asked for the list.
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 2; }));
    EXPECT_EQ(qz::StockMyWarningLogic::factorText(list.rows().at(0).vo), "股价上涨到420港币");
    EXPECT_EQ(qz::StockMyWarningLogic::factorText(list.rows().at(1).vo), "日跌幅超5%");

    list.selectAll(true);
    list.batchSwitch();
    ASSERT_TRUE(waitFor([this] { return stored().at(0).status() == 0 && stored().at(1).status() == 0; }));
    EXPECT_EQ(SandboxHKBoards::of(&sandbox.broker)->alertSign(kFull, "00700.HK"), "0");

    list.deleteRow(0);
    ASSERT_TRUE(waitFor([this] { return stored().size() == 1 && list.rows().size() == 1; }));
}

TEST_F(QZStockWarningSandboxTest, ARefusedModifyBringsTheServerRowsBack)
{
    ASSERT_TRUE(saveTwoAlerts());
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 2; }));
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.nextRequestCode = 30001;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    list.setRowSelected(0, true);
    list.batchSwitch();
    EXPECT_EQ(list.rows().at(0).vo.status(), 0) << "shown at once";
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 2 && list.rows().at(0).vo.status() == 1; }));
    EXPECT_EQ(stored().at(0).status(), 1);
}

TEST_F(QZStockWarningSandboxTest, AnAlertTheMovingPriceMeetsArrivesOnceAsPushFifteen)
{
    int pushes = 0;
    QObject observer;
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        &observer, [&pushes](const QZNotification &) { ++pushes; },
        QZSocketNotificationNames::push(SandboxMemberNotices::kAlertPush));
    // A threshold the price has already crossed.
    form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    form.setQuote(0.0001, 0.0001);
    form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
    form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QStringLiteral("0.001"));
    QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
    form.save();
    ASSERT_TRUE(waitFor([&saved] { return saved.count() == 1; }));
    const qsizetype listsBefore = sent(SandboxStockReminds::kListRequest);
    sandbox.broker.pushNow();
    ASSERT_TRUE(waitFor([&pushes] { return pushes == 1; }));
    sandbox.broker.pushNow();
    settle();
    EXPECT_EQ(pushes, 1) << "once per trigger";
    // The shell turns the push into the alert notice, on which the list asks again.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QStringLiteral("KStockWarningPushNotification"));
    EXPECT_TRUE(waitFor([&] { return sent(SandboxStockReminds::kListRequest) > listsBefore; }));
    QZSocketNotifyCenter::defaultCenter()->removeObserver(&observer);
}

TEST_F(QZStockWarningSandboxTest, ReminderSettingsAreKeptByTheServer)
{
    qz::WarningSettingLogic page;
    page.setSocketManager(manager.get());
    page.appear();
    ASSERT_TRUE(waitFor([this] { return sent(SandboxStockReminds::kNoticeGetRequest) == 1; }));
    settle();
    EXPECT_EQ(page.shownNotifyOption(), 3);
    page.safeWarned(2);
    page.disclosureConfirmed();
    ASSERT_TRUE(waitFor([this] { return SandboxStockReminds::of(&sandbox.broker)->notifyOption(kFull) == 2; }));
    page.setDelivery({true, false, true});
    ASSERT_TRUE(waitFor([this] { return members->member(kFull)->remindSound == "0"; }));
    EXPECT_EQ(members->member(kFull)->remindTooltip, "1");
}

} // namespace
