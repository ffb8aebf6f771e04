// The alert form, the alert list and the reminder settings against the
// sandbox's platform server on 127.0.0.1.

#include "alerts/QZStockMyWarningLogic.h"
#include "alerts/QZStockWarningQuoteLogic.h"
#include "alerts/QZStockWarningSettingLogic.h"
#include "alerts/QZWarningSettingLogic.h"

#include "protocol/Push.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxStockReminds.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"
#include "uikit/ScreenLifetime.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace {

// The form and the list share one connection to the sandbox. The tests act on these client objects
// and then compare what they show with what the server stored, since the two can differ until an
// answer arrives.
class QZStockWarningSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        // The base class must set up first, because the manager handed to the form and the list
        // belongs to it.
        QZTradeSandboxSession::SetUp();
        form.setSocketManager(manager.get());
        list.setSocketManager(manager.get());
    }
    // Reads the server's own store for the test member, not the client's rows, so it shows whether
    // a change really got there.
    QList<StockRemindVo> stored() const { return SandboxStockReminds::of(&sandbox.broker)->reminds(kFull); }
    // Leaves a rise alert at 420 first and a day fall alert at 5 second; the tests rely on that
    // order when they index stored() and list.rows(). Returns false if the save is not confirmed
    // in time, so callers assert on it.
    bool saveTwoAlerts()
    {
        form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
        // The price is given by hand, so no quote connection is needed. The rise to 420 is
        // accepted because it lies above this 400.
        form.setQuote(400, 390);
        form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
        form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QStringLiteral("420"));
        form.toggle(qz::StockWarningSettingLogic::kDayFall, true);
        form.textChanged(qz::StockWarningSettingLogic::kDayFall, QStringLiteral("5"));
        // The spy is connected before save, so the signal is counted however soon it comes.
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
    // The stock's sign is "1" while it has running alerts and goes back to "0" below, once both
    // are switched off, though the alerts themselves are still stored.
    EXPECT_EQ(SandboxStockReminds::of(&sandbox.broker)->alertSign(kFull, "00700.HK"), "1");

    // The save's notice already asked for the list.
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 2; }));
    EXPECT_EQ(qz::StockMyWarningLogic::factorText(list.rows().at(0).vo), "股价上涨到420港币");
    EXPECT_EQ(qz::StockMyWarningLogic::factorText(list.rows().at(1).vo), "日跌幅超5%");

    // Both selected rows are running, so the batch switch turns each status from 1 to 0.
    list.selectAll(true);
    list.batchSwitch();
    ASSERT_TRUE(waitFor([this] { return stored().at(0).status() == 0 && stored().at(1).status() == 0; }));
    EXPECT_EQ(SandboxStockReminds::of(&sandbox.broker)->alertSign(kFull, "00700.HK"), "0");

    list.deleteRow(0);
    // Waits for both sides: the server has dropped the alert and the client's list has followed.
    ASSERT_TRUE(waitFor([this] { return stored().size() == 1 && list.rows().size() == 1; }));
}

// The sandbox keeps one alert of a kind per stock: a form saved again with
// one kind changes that alert and leaves the other as it ran.
// With the broker gone a save says so at once; it waited out the
// reconnection's 15 s and then blamed the server ("服务器未响应").
TEST_F(QZStockWarningSandboxTest, ASaveWithTheBrokerAwaySaysTheNetworkIsDownAtOnce)
{
    form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    form.setQuote(400, 390);
    form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
    form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QStringLiteral("420"));
    // The form is filled in while the broker still runs. The wait then makes sure the client has
    // noticed the loss; otherwise save could still find the connection marked as up.
    sandbox.stop();
    ASSERT_TRUE(waitFor([this] { return !manager->ptInited(); }));
    QSignalSpy failed(&form, &qz::StockWarningSettingLogic::saveFailed);
    form.save();
    // Read right after save with no wait in between, so the failure has to be signalled inside the
    // call itself.
    ASSERT_EQ(failed.count(), 1) << "no word at the save";
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("网络未连接，未能发送"));
}

TEST_F(QZStockWarningSandboxTest, ASecondSaveOfAKindChangesItsAlertAndLeavesTheOthers)
{
    ASSERT_TRUE(saveTwoAlerts());
    // The reset matters for the next steps: only the day fall is ticked again, so the second save
    // carries that kind alone.
    ASSERT_FALSE(form.row(qz::StockWarningSettingLogic::kPriceUp).checked)
        << "a save resets the form";
    form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    form.toggle(qz::StockWarningSettingLogic::kDayFall, true);
    form.textChanged(qz::StockWarningSettingLogic::kDayFall, QStringLiteral("6"));
    QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
    ASSERT_EQ(form.save(), qz::StockWarningSettingLogic::SaveOutcome::Sent);
    ASSERT_TRUE(waitFor([&saved] { return saved.count() == 1; }));
    // Still two alerts, not three: the day fall went from 5 to 6 in place, and the rise, absent
    // from the second save, kept its 420.
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(stored().at(0).remindvalue(), "420");
    EXPECT_EQ(stored().at(1).remindvalue(), "6");
}

TEST_F(QZStockWarningSandboxTest, ARefusedModifyBringsTheServerRowsBack)
{
    ASSERT_TRUE(saveTwoAlerts());
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 2; }));
    // The current faults are read, changed in one field and written back, which leaves the
    // channel's other settings as they were. This is done only after the list has arrived, so the
    // refusal meets the batch switch and not the list request.
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Platform);
    faults.nextRequestCode = 30001;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    list.setRowSelected(0, true);
    list.batchSwitch();
    // The row changes before any answer. After the refusal the list must return to 1, the status
    // the server kept all along.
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
    // The form compares a rise with the price it is given, so a tiny price lets 0.001 through,
    // while the sandbox's real price is already far above it.
    form.setQuote(0.0001, 0.0001);
    form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
    form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QStringLiteral("0.001"));
    QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
    form.save();
    ASSERT_TRUE(waitFor([&saved] { return saved.count() == 1; }));
    const qsizetype listsBefore = sent(SandboxStockReminds::kListRequest);
    sandbox.broker.pushNow();
    ASSERT_TRUE(waitFor([&pushes] { return pushes == 1; }));
    // The price still meets the threshold at this second round, so a repeated notice would come
    // now; settle gives it time to arrive before the count is read.
    sandbox.broker.pushNow();
    settle();
    EXPECT_EQ(pushes, 1) << "once per trigger";
    // The shell turns the push into the alert notice, on which the list asks again.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QStringLiteral("KStockWarningPushNotification"));
    EXPECT_TRUE(waitFor([&] { return sent(SandboxStockReminds::kListRequest) > listsBefore; }));
    // The handler writes to the local counter, so it is removed while that counter still exists.
    QZSocketNotifyCenter::defaultCenter()->removeObserver(&observer);
}

// The form asks the price kinds to remind once ("1"): an alert at 373.90
// gave eight notices in five minutes as the price came back over its line.
// Set again, it reminds once more.
TEST_F(QZStockWarningSandboxTest, APriceAlertRemindsOnceThoughThePriceComesBackOverItsLine)
{
    int pushes = 0;
    QObject observer;
    qz::Push::observe<StockRemindNotify>(&observer, NotifyMsgType(SandboxMemberNotices::kAlertPush),
                                         [&pushes](const StockRemindNotify &) { ++pushes; });
    const QString code = QStringLiteral("00700.HK");
    const SandboxMarket &market = sandbox.broker.market();
    // Sets a rise alert exactly at the sandbox's last price and returns that price in thousandths.
    // With a last of 373900 the form is shown 372.900 and takes a rise to 373.900, which the
    // market meets already.
    const auto setAtTheLastPrice = [&] {
        const qint64 last = market.quote(code)->last;
        form.selectStock(code, QStringLiteral("10000"));
        // The form takes a rise to above the price it shows.
        form.setQuote(double(last) / 1000.0 - 1.0, double(last) / 1000.0 - 1.0);
        form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
        form.textChanged(qz::StockWarningSettingLogic::kPriceUp, SandboxMarket::priceText(last, 3));
        QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
        form.save();
        // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only be used
        // where the function returns void.
        EXPECT_TRUE(waitFor([&saved] { return saved.count() == 1; }));
        return last;
    };
    // Kept in the market's whole thousandths, so the comparison in the loop is exact and needs no
    // rounding.
    const qint64 line = setAtTheLastPrice();
    int comebacks = 0;
    // True at the start because the line is the price itself; the first round at or above it is
    // therefore not a comeback.
    bool over = true;
    for (int i = 0; i < 300; ++i) {
        // One virtual second and one move a round, 300 rounds for five minutes. Events are
        // processed each round so the pushes are delivered as they come.
        time.advance(1000);
        sandbox.broker.pushNow();
        QCoreApplication::processEvents();
        const bool now = market.quote(code)->last >= line;
        // Counts only the step from below to at or above the line. Below, above, above, below,
        // above gives 2.
        comebacks += now && !over ? 1 : 0;
        over = now;
    }
    settle();
    // Without at least two comebacks the single push checked next would prove nothing about
    // reminding once.
    ASSERT_GE(comebacks, 2) << "the price never came back over the line";
    EXPECT_EQ(pushes, 1) << comebacks << " times back over the line";
    ASSERT_EQ(stored().size(), 1);
    // The alert is marked as having reminded while its on/off status stays 1; the two fields are
    // kept apart.
    EXPECT_EQ(stored().at(0).remindstatus(), 1);
    EXPECT_EQ(stored().at(0).status(), 1) << "still on, as the member set it";

    // The same kind on the same stock replaces the stored alert and arms it again, so exactly one
    // more push is due.
    setAtTheLastPrice();
    sandbox.broker.pushNow();
    EXPECT_TRUE(waitFor([&pushes] { return pushes == 2; }));
    settle();
    EXPECT_EQ(pushes, 2);
}

TEST_F(QZStockWarningSandboxTest, ReminderSettingsAreKeptByTheServer)
{
    qz::WarningSettingLogic page;
    page.setSocketManager(manager.get());
    page.appear();
    // This wait ends when the request has reached the server; settle then lets the answer come
    // back before the shown option is read.
    ASSERT_TRUE(waitFor([this] { return sent(SandboxStockReminds::kNoticeGetRequest) == 1; }));
    settle();
    EXPECT_EQ(page.shownNotifyOption(), 3);
    // The option needs both steps, the warning and then the confirmed disclosure, before the
    // server is expected to hold 2.
    page.safeWarned(2);
    page.disclosureConfirmed();
    ASSERT_TRUE(waitFor([this] { return SandboxStockReminds::of(&sandbox.broker)->notifyOption(kFull) == 2; }));
    // The false in the middle ends up as the member's sound setting "0", and the tooltip stays
    // "1".
    page.setDelivery({true, false, true});
    ASSERT_TRUE(waitFor([this] { return members->member(kFull)->remindSound == "0"; }));
    EXPECT_EQ(members->member(kFull)->remindTooltip, "1");
}

// The sandbox's last price of a security, as the client reads it.
double warningSandboxLast(SandboxBroker &broker, const char *code)
{
    const std::optional<SandboxQuote> q = broker.market().quote(QString::fromLatin1(code));
    // Quotes are held in thousandths, so 400000 reads as 400.0. A security without a quote gives
    // -1, which no real price can be.
    return q ? double(q->last) / 1000.0 : -1;
}

TEST_F(QZStockWarningSandboxTest, TheManualRefreshAsksForTheDetailAndRedrawsTheHeader)
{
    initQuoteConnection();
    QObject screen;
    qz::ScreenLifetime lifetime{&screen};
    lifetime.appear();
    // The right is refused for the whole test, so the Hong Kong stock is put in manual mode, and
    // the request below counts as the first manual one.
    qz::StockWarningQuoteLogic quote(lifetime, {manager.get(), [] { return false; }, [] { return 0.0; }});
    quote.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_TRUE(quote.isManual());
    EXPECT_EQ(quote.manualRequests(), 1);
    ASSERT_TRUE(waitFor([&quote] { return !quote.snapshot().price.isEmpty(); }));
    const double first = warningSandboxLast(sandbox.broker, "00700.HK");
    EXPECT_NEAR(quote.snapshot().price.toDouble(), first, 1e-6);
    // Only the beginning is compared, since the header's price text may carry an arrow after the
    // digits.
    EXPECT_TRUE(quote.header().price.startsWith(QString::number(first, 'f', 3)));
    EXPECT_TRUE(quote.subscribedCode().isEmpty()) << "manual mode subscribes nothing";

    // The price moves; only the refresh button (the same stock again) shows it.
    for (int i = 0; i < 20 && warningSandboxLast(sandbox.broker, "00700.HK") == first; ++i)
        sandbox.broker.pushNow();
    const double moved = warningSandboxLast(sandbox.broker, "00700.HK");
    settle();
    // The moves were pushed by the broker, but the snapshot must still hold the first price.
    EXPECT_NEAR(quote.snapshot().price.toDouble(), first, 1e-6);
    const int redraws = quote.redraws();
    // In live mode the same stock again sends nothing; in manual mode it is the refresh and asks
    // once more.
    quote.request(quote.stock());
    EXPECT_EQ(quote.manualRequests(), 2);
    // Waits for a second redraw, as the first can come from the request itself, before the new
    // price is in. From 2 redraws the wait ends at 4.
    ASSERT_TRUE(waitFor([&] { return quote.redraws() > redraws + 1; }));
    EXPECT_NEAR(quote.snapshot().price.toDouble(), moved, 1e-6);
}

TEST_F(QZStockWarningSandboxTest, TheInlineEditorComparesAgainstTheServersPrice)
{
    initQuoteConnection();
    const double last = warningSandboxLast(sandbox.broker, "00700.HK");
    // Catches the -1 of a missing quote and keeps the price one lower, used below, above zero.
    ASSERT_GT(last, 1);
    const QString below = QString::number(last - 1, 'f', 3);
    const QString above = QString::number(last + 1, 'f', 3);
    // One rise and one fall alert of the stock, then the list.
    form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    form.setQuote(last, last);
    form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
    // The thresholds lie 50 to either side of the price, so the form accepts both and the later
    // values, 1 away from it, are clearly different.
    form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QString::number(last + 50, 'f', 3));
    form.toggle(qz::StockWarningSettingLogic::kPriceDown, true);
    form.textChanged(qz::StockWarningSettingLogic::kPriceDown, QString::number(last - 50, 'f', 3));
    QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
    form.save();
    ASSERT_TRUE(waitFor([&saved] { return saved.count() == 1; }));
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 2; }));
    // The steps below take row 0 as the rise alert and row 1 as the fall alert, so the order is
    // checked first.
    ASSERT_EQ(list.rows().at(0).vo.remindtype(), 1);

    list.toggleEdit(0);
    list.toggleEdit(1);
    // The editor compares a typed value with the row's price, which arrives only after editing is
    // opened. Typing before that would not test the comparison.
    ASSERT_TRUE(waitFor([this] { return !list.rows().at(0).price.isEmpty() && !list.rows().at(1).price.isEmpty(); }));
    EXPECT_NEAR(list.rows().at(0).price.toDouble(), last, 0.5);
    const std::string upKept = list.rows().at(0).vo.remindvalue();
    const std::string downKept = list.rows().at(1).vo.remindvalue();
    // With a price of 400 the rise row holds 450: it refuses 399 and takes 401. The fall row holds
    // 350: it refuses 401 and takes 399. A refused text leaves the working copy at its former
    // value.
    list.editTextChanged(0, below);
    EXPECT_EQ(list.rows().at(0).working.remindvalue(), upKept) << "a rise alert below the price is not taken";
    list.editTextChanged(0, above);
    EXPECT_EQ(list.rows().at(0).working.remindvalue(), above.toStdString());
    list.editTextChanged(1, above);
    EXPECT_EQ(list.rows().at(1).working.remindvalue(), downKept) << "a fall alert above the price is not taken";
    list.editTextChanged(1, below);
    EXPECT_EQ(list.rows().at(1).working.remindvalue(), below.toStdString());
}

TEST_F(QZStockWarningSandboxTest, FiveMinuteTurnoverAndAnnouncementAlertsFireOncePerTrigger)
{
    QObject observer;
    QList<int> kinds;
    // Records the kind of each push in order of arrival, so the checks can count one kind and look
    // at the latest.
    qz::Push::observe<StockRemindNotify>(&observer, NotifyMsgType(SandboxMemberNotices::kAlertPush),
                                         [&kinds](const StockRemindNotify &push) { kinds << push.remindtype(); });
    // Thresholds any move passes: the first five-minute move of either sign
    // and the first share traded fire.
    form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    form.setQuote(400, 390);
    for (int tag : {qz::StockWarningSettingLogic::kFiveMinRise, qz::StockWarningSettingLogic::kFiveMinFall,
                    qz::StockWarningSettingLogic::kTurnOver}) {
        form.toggle(tag, true);
        form.textChanged(tag, QStringLiteral("0.0000001"));
    }
    // Adds the fourth alert beside the three thresholds, hence the four stored below.
    form.setNewsChecked(true);
    QSignalSpy saved(&form, &qz::StockWarningSettingLogic::saved);
    form.save();
    ASSERT_TRUE(waitFor([&saved] { return saved.count() == 1; }));
    ASSERT_EQ(stored().size(), 4);

    // A second stock whose next announcement comes out within the ten
    // minutes below, with an announcement alert of its own.
    // The alerts are first checked at the first move, a second on.
    const qint64 start = SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch();
    // Compares the newest announcement as of two moments; a later one at the end means that one
    // came out in between. The margin shortens the span at both sides: 5000 makes it run from 6 s
    // to 595 s after the start, away from the edges, and 0 from 1 s to 600 s.
    const auto comesOut = [&](const QString &code, qint64 margin) {
        return SandboxStockNews::newestNoticeMoment(code, start + 600 * 1000 - margin) >
               SandboxStockNews::newestNoticeMoment(code, start + 1000 + margin);
    };
    QString announcing;
    for (const SandboxSecurity &security : sandbox.broker.market().securities())
        if (security.dataType == QLatin1String("10000") && !security.isIndex() &&
            comesOut(security.securityCode, 5000)) {
            announcing = security.securityCode;
            break;
        }
    // The rest of the test needs such a stock, so it stops here if the market has none.
    ASSERT_FALSE(announcing.isEmpty());
    form.selectStock(announcing, QStringLiteral("10000"));
    form.setNewsChecked(true);
    form.save();
    // The earlier save reset the form, so this one adds a single announcement alert to the four.
    ASSERT_TRUE(waitFor([this] { return stored().size() == 5; }));
    // 00700's own comes out then too, or not at all.
    const int tencentNotices = comesOut(QStringLiteral("00700.HK"), 0) ? 1 : 0;

    SandboxStockReminds *reminds = SandboxStockReminds::of(&sandbox.broker);
    // Ten minutes of moves, one a second: the turnover alert fires once, the
    // five-minute ones once each time their sign comes back, an announcement
    // alert when its stock's announcement comes out.
    for (int i = 0; i < 600; ++i) {
        time.advance(1000);
        sandbox.broker.pushNow();
        // Read as they come, so the client's connections stay alive.
        QCoreApplication::processEvents();
    }
    // The five-minute alerts depend on which way the price moved, so either of 6 and 7 will do;
    // the turnover alert, 8, must have come.
    ASSERT_TRUE(waitFor([&kinds] { return kinds.contains(8) && (kinds.contains(6) || kinds.contains(7)); }));
    settle();
    EXPECT_EQ(kinds.count(8), 1) << "the turnover only grows: one trigger";
    // One for the chosen stock, plus one for 00700 if its own announcement fell within the ten
    // minutes.
    EXPECT_EQ(kinds.count(5), 1 + tencentNotices) << "one for each announcement that came out";
    // The one it told of heads its stock's announcement list.
    const QList<SandboxStockNews::Item> listed =
        SandboxStockNews::install(&sandbox.broker)->infos(announcing, true);
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_GT(listed.first().msecs, start);
    const qsizetype before = kinds.size();
    // 00700 has an announcement alert and must give one push of kind 5. The second stock's
    // announcement must not add another, which settle leaves time to show.
    reminds->announce(QStringLiteral("00700.HK"));
    reminds->announce(QStringLiteral("00005.HK"));
    ASSERT_TRUE(waitFor([&kinds, before] { return kinds.size() == before + 1; }));
    settle();
    EXPECT_EQ(kinds.size(), before + 1);
    EXPECT_EQ(kinds.last(), 5);

    // A stopped alert fires no more.
    list.requestMyWarningList();
    ASSERT_TRUE(waitFor([this] { return list.rows().size() == 5; }));
    list.selectAll(true);
    list.batchSwitch();
    // The switch must have reached the server before the next announcement, or the alert would
    // still be running when it comes.
    ASSERT_TRUE(waitFor([this] { return stored().at(0).status() == 0 && stored().at(3).status() == 0; }));
    reminds->announce(QStringLiteral("00700.HK"));
    settle();
    EXPECT_EQ(kinds.size(), before + 1);
}

} // namespace
