// The member's pushes become notices, and a click on a notice leads to the
// right screen; the alert dialog and its shortcut.

#include "tests/shell/mainwindow/QZMainWindowNoticesFakes.h"
#include "tests/shell/mainwindow/QZMainWindowCommandsFakes.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/codetable/QZStockList.h"
#include "session/records/UserTradeModel.h"
#include "shell/QZShortcutKeyWC.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThreadPool>

#include <memory>

namespace {

using qz::test::RecordingNoticePresenter;

// Static, so the plain function below can reach it; it keeps its content between tests until
// cleared.
QStringList &capturedNoticeLogs()
{
    static QStringList logs;
    return logs;
}

void captureNoticeLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedNoticeLogs() << message;
}

// Hands a push to the controller as the socket layer would: packed in an Any and posted under the
// name that belongs to its number. No connection is needed, and the tests check the outcome right
// after the call.
void postPush(int number, const google::protobuf::Message &payload)
{
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(payload);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(number),
        QZSocketPayloads::fromPayload(std::shared_ptr<const google::protobuf::Any>(any)));
}

// A buy of 200 shares at 350.2 on the Hong Kong exchange "K", unless the arguments say otherwise.
// The status decides the outcome in these tests: "6" posts two notifications, "2" posts one, "7"
// and "8" also show a fill notice.
StockDeliverNotify orderPush(const char *status, const char *code = "00700.HK",
                             const char *exchangeType = "K")
{
    StockDeliverNotify push;
    push.set_stockcode(code);
    push.set_stockname("腾讯控股");
    push.set_entrustbs("1");
    push.set_businessprice("350.2");
    push.set_businessamount("200");
    push.set_exchangetype(exchangeType);
    push.set_entruststatus(status);
    return push;
}

// A price alert by default; remind type 5 together with a url makes it an announcement. The send
// time is fixed, so the title built from it can be compared as a whole.
StockRemindNotify alertPush(const char *dataType, int remindType = 1, const char *url = "")
{
    StockRemindNotify push;
    push.set_stockcode("00700.HK");
    push.set_stockname("腾讯控股");
    push.set_senddate("20241230");
    push.set_sendtime("235900");
    push.set_content("腾讯控股涨到350.00");
    push.set_remindtype(remindType);
    push.set_url(url);
    push.set_datatype(dataType);
    return push;
}

// Both code fields get the same full code with its suffix, so a bare "00700" can match only after
// the suffix has been dealt with.
QZSearchStockData codeRow(const char *code, const char *dataType)
{
    QZSearchStockData row;
    row.setCode(QLatin1String(code));
    row.setSecurityCode(QLatin1String(code));
    row.setDataType(QLatin1String(dataType));
    return row;
}

} // namespace

// Drives the controller without a socket manager: pushes come in through the notification centre,
// notices end at the recording presenter, calls to screens end in m_log, and the notifications the
// controller posts are kept in `posted`.
class QZMainWindowNoticesTest : public qz::test::MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        MainWindowCtrFixture::SetUp();
        capturedNoticeLogs().clear();
        // Set before the controller exists, because its setup reads this table. One Hong Kong and
        // one Shanghai stock are enough; every other code counts as unknown.
        QZStockList::setStockesArray({codeRow("00700.HK", "10000"), codeRow("600519.SH", "30000")});
        presenter = std::make_unique<RecordingNoticePresenter>();
        auto modules = recordingModules();
        qz::test::MainWindowLog *log = &m_log;
        modules.makeTradeVC = [log] {
            ++log->trades;
            return std::make_unique<qz::test::NoticeTradeVC>(log);
        };
        modules.makeStockEarlyWarningVC = [log] {
            return std::make_unique<qz::test::RecordingWarningVC>(log);
        };
        modules.makeMessageWC = [log] { return std::make_unique<qz::test::NoticeMessageWC>(log); };
        // The announcement opens in a plain window: no web engine here.
        qz::test::installCommandsFakes(modules, &commands);
        m_ctr = std::make_unique<QZMainWindowCtr>(modules, nullptr);
        m_ctr->setUpMainWindow();
        // Called so that the message centre exists before the first push; without it there would
        // be no window to refresh and no refresh entry.
        m_ctr->messageWC();
        // The code table is read in the background.
        QElapsedTimer waited;
        waited.start();
        // Each round gives the thread pool up to 50 ms and then handles events, since the finished
        // table reaches the controller on the main thread. The 3000 ms limit is real time: the
        // virtual clock does not move the background read.
        while (m_ctr->stockCodeArray().isEmpty() && waited.elapsed() < 3000) {
            QThreadPool::globalInstance()->waitForDone(50);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(m_ctr->stockCodeArray().isEmpty());
        // Notices and sound on, so a test that wants either off has to say so.
        setPreference(QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                                  {QStringLiteral("sound"), QStringLiteral("1")},
                                  {QStringLiteral("phone"), QStringLiteral("1")}},
                      QZMainWindowCtr::kWarningTypeKey);
        // The names a push or a click on a notice can post in these tests; others are not
        // recorded, so an exact comparison of postedNames() covers these four.
        for (const char *name : {"ClinchaDealNotification", "dealOrderBuySell",
                                 "KStockWarningPushNotification", "PositionListKey"}) {
            QZNotificationCenter::defaultCenter()->addObserver(
                &observer, QLatin1String(name), QVariant(),
                [this](const QZNotification &n) { posted.append(n); });
        }
        // Drops what setup itself logged, so each test sees just its own calls.
        m_log.take();
    }
    void TearDown() override
    {
        // The controller goes while the presenter is still installed, and the stock table, which
        // is static, is emptied so that later tests do not find these rows.
        m_ctr.reset();
        presenter.reset();
        QZStockList::setStockesArray({});
        MainWindowCtrFixture::TearDown();
    }

    // Names in the order of posting, repeats included.
    QStringList postedNames() const
    {
        QStringList names;
        for (const QZNotification &n : posted)
            names << n.name;
        return names;
    }
    // Needs at least one presented notice. The reference points into the list and may go stale
    // with the next push, so it is fetched again after one.
    const QZUserNotification &lastNotice() const { return presenter->presented.constLast(); }

    QZVirtualTimeScope time;
    std::unique_ptr<RecordingNoticePresenter> presenter;
    qz::test::CommandsLog commands;
    QObject observer;
    QList<QZNotification> posted;
};

// Only the suffixes of Hong Kong, Shanghai and Shenzhen are cut, in upper or lower case. "AAPL.US"
// stays whole because .US is not one of them, and an empty code stays empty.
TEST(QZMainWindowNoticesSuffixTest, CutsBeforeTheFirstKnownSuffix)
{
    const struct
    {
        const char *code;
        const char *expected;
    } cases[] = {
        {"00700.HK", "00700"}, {"00700.hk", "00700"}, {"600519.SH", "600519"},
        {"000001.SZ", "000001"}, {"AAPL", "AAPL"},   {"AAPL.US", "AAPL.US"},
        // ".HK" is looked for first, wherever it stands.
        {"A.SZ.HK", "A.SZ"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZMainWindowCtr::interceptionTheSuffix(QLatin1String(c.code)),
                  QLatin1String(c.expected))
            << c.code;
}

// Status "6" is news for other screens and not for the member: the deal notification goes out
// first, then the buy-sell one, and the centre stays empty.
TEST_F(QZMainWindowNoticesTest, OrderStatusSixPostsBothNotificationsAndShowsNothing)
{
    postPush(StockDeliverNotifyMsgType, orderPush("6"));
    EXPECT_EQ(postedNames(),
              (QStringList{QStringLiteral("ClinchaDealNotification"), QStringLiteral("dealOrderBuySell")}));
    EXPECT_TRUE(presenter->presented.isEmpty());
    EXPECT_TRUE(RecordingNoticePresenter::center()->deliveredNotifications().isEmpty());
}

// With status "2" the second notification is missing as well, which sets it apart from status "6".
TEST_F(QZMainWindowNoticesTest, OtherStatusesOnlyPostTheDealNotification)
{
    postPush(StockDeliverNotifyMsgType, orderPush("2"));
    EXPECT_EQ(postedNames(), QStringList{QStringLiteral("ClinchaDealNotification")});
    EXPECT_TRUE(presenter->presented.isEmpty());
}

TEST_F(QZMainWindowNoticesTest, AFillShowsTheReminderAndRefreshesTheMessageCentre)
{
    postPush(StockDeliverNotifyMsgType, orderPush("7"));
    ASSERT_EQ(presenter->presented.size(), 1);
    const QZUserNotification &notice = lastNotice();
    EXPECT_EQ(notice.title, QStringLiteral("成交提醒"));
    EXPECT_EQ(notice.informativeText, QStringLiteral("买入腾讯控股(00700),成交价格350.2,成交数量200股."));
    // The notice has no action button even though the button's title is filled in, so the flag and
    // not the title tells whether there is one.
    EXPECT_FALSE(notice.hasActionButton);
    EXPECT_EQ(notice.actionButtonTitle, QStringLiteral("关闭"));
    EXPECT_TRUE(notice.defaultSound);
    EXPECT_EQ(presenter->sounds, 1);
    EXPECT_EQ(notice.userInfo.value(QStringLiteral("NotifType")).toLongLong(), 3);
    EXPECT_EQ(notice.userInfo.value(QStringLiteral("orderType")).toString(), QStringLiteral("0"));
    EXPECT_EQ(notice.userInfo.value(QStringLiteral("stockName")).toString(), QStringLiteral("腾讯控股"));
    // The push carries no data type; "10000" is found in the code table through the stock's code.
    EXPECT_EQ(notice.userInfo.value(QStringLiteral("dataType")).toString(), QStringLiteral("10000"));
    EXPECT_EQ(postedNames(), QStringList{QStringLiteral("ClinchaDealNotification")});
    // The refresh is delayed, so it shows up only after the virtual clock has moved on by 2000 ms.
    time.advance(2000);
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("message.refresh(1)")));
}

// Side "2" reads as a sell, and "1" or an empty side as a buy. The amount is cut to a whole
// number: "300.0" becomes 300, and "abc", which is no number, becomes 0. Price and code stay the
// same in every row.
TEST_F(QZMainWindowNoticesTest, FillTextSidesAndAmounts)
{
    const struct
    {
        const char *side;
        const char *amount;
        const char *name;
        const char *expected;
    } cases[] = {
        {"2", "200", "腾讯控股", "卖出腾讯控股(00700),成交价格350.2,成交数量200股."},
        {"1", "300.0", "腾讯控股", "买入腾讯控股(00700),成交价格350.2,成交数量300股."},
        {"", "abc", "腾讯控股", "买入腾讯控股(00700),成交价格350.2,成交数量0股."},
        // A name carrying a placeholder stays as it is.
        {"1", "100", "A%5B", "买入A%5B(00700),成交价格350.2,成交数量100股."},
    };
    for (const auto &c : cases) {
        // Status "8" shows the same reminder as "7".
        StockDeliverNotify push = orderPush("8");
        push.set_entrustbs(c.side);
        push.set_businessamount(c.amount);
        push.set_stockname(c.name);
        postPush(StockDeliverNotifyMsgType, push);
        ASSERT_FALSE(presenter->presented.isEmpty());
        EXPECT_EQ(lastNotice().informativeText, QString::fromUtf8(c.expected)) << c.amount;
    }
}

TEST_F(QZMainWindowNoticesTest, ABareHongKongCodeGetsItsSuffixAndItsDataType)
{
    // Exchange "K" turns "00700" into "00700.HK" for the click, and the text below cuts the suffix
    // off again.
    postPush(StockDeliverNotifyMsgType, orderPush("7", "00700", "K"));
    ASSERT_EQ(presenter->presented.size(), 1);
    EXPECT_EQ(lastNotice().userInfo.value(QStringLiteral("stockCode")).toString(),
              QStringLiteral("00700.HK"));
    // A fill matches the table's row by its code without suffix too.
    EXPECT_EQ(lastNotice().userInfo.value(QStringLiteral("dataType")).toString(),
              QStringLiteral("10000"));
    EXPECT_EQ(lastNotice().informativeText,
              QStringLiteral("买入腾讯控股(00700),成交价格350.2,成交数量200股."));

    // A code that already has its suffix is not given another.
    postPush(StockDeliverNotifyMsgType, orderPush("7", "600519.SH", "1"));
    EXPECT_EQ(lastNotice().userInfo.value(QStringLiteral("stockCode")).toString(),
              QStringLiteral("600519.SH"));
}

TEST_F(QZMainWindowNoticesTest, ASecondOrderNoticeRemovesTheFirst)
{
    postPush(StockDeliverNotifyMsgType, orderPush("7"));
    // Noted after the first push, because that one may have withdrawn notices too; the difference
    // of 1 then belongs to the condition order.
    const int withdrawnBefore = presenter->withdrawAll;
    StockCondOrderNotify condition;
    condition.set_stockcode("00700.HK");
    condition.set_title("条件单已触发");
    condition.set_content("已提交委托");
    postPush(StockCondOrderMsgType, condition);
    EXPECT_EQ(presenter->withdrawAll, withdrawnBefore + 1);
    // Both notices were presented, but just the newer one still stands in the centre.
    const auto delivered = RecordingNoticePresenter::center()->deliveredNotifications();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().title, QStringLiteral("条件单已触发"));
}

TEST_F(QZMainWindowNoticesTest, AClickedConditionOrderOpensTheConditionTab)
{
    StockCondOrderNotify condition;
    condition.set_stockcode("00700.HK");
    condition.set_stockname("腾讯控股");
    condition.set_exchangetype("K");
    condition.set_title("条件单已触发");
    condition.set_content("已提交委托");
    postPush(StockCondOrderMsgType, condition);
    ASSERT_EQ(presenter->presented.size(), 1);
    // A trigger is a trade reminder: the message centre refreshes.
    time.advance(2000);
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("message.refresh(1)")));
    // Hidden first, so that being visible afterwards proves the click brought the window back.
    m_ctr->window()->hide();

    presenter->clickBody(lastNotice());
    EXPECT_TRUE(m_ctr->window()->isVisible());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kTradeModule);
    const QStringList calls = m_log.take();
    EXPECT_TRUE(calls.contains(QStringLiteral("trade.refresh(00700.HK)"))) << calls.join(' ').toStdString();
    // The jump has to come last, after the trading page has taken the stock. Market 0 is Hong
    // Kong, and order type "1" picks the condition tab, where a fill carries "0".
    EXPECT_EQ(calls.last(), QStringLiteral("trade.jumpTab(0,1)"));
    // The clicked notice is removed from the centre.
    EXPECT_TRUE(RecordingNoticePresenter::center()->deliveredNotifications().isEmpty());
}

// "09999.HK" is not in the table, so its data type stays empty and the click has no stock to
// trade: the window comes forward, the market module stays and the trading page gets no call.
TEST_F(QZMainWindowNoticesTest, AnOrderOfAStockOutsideTheTableOnlyBringsTheWindowForward)
{
    postPush(StockDeliverNotifyMsgType, orderPush("7", "09999.HK", "K"));
    ASSERT_EQ(presenter->presented.size(), 1);
    EXPECT_EQ(lastNotice().userInfo.value(QStringLiteral("dataType")).toString(), QString(""));
    m_ctr->window()->hide();
    presenter->clickBody(lastNotice());
    EXPECT_TRUE(m_ctr->window()->isVisible());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_TRUE(m_log.take().filter(QStringLiteral("trade.")).isEmpty());
}

TEST_F(QZMainWindowNoticesTest, AClickedRiskReminderOnlyBringsTheWindowForward)
{
    StockRiskRemindNotify risk;
    risk.set_stockcode("00700.HK");
    risk.set_stockname("腾讯控股");
    risk.set_title("风险提示");
    risk.set_content("持仓集中");
    postPush(StockRiskRemindNotifyMsgType, risk);
    ASSERT_EQ(presenter->presented.size(), 1);
    // A risk reminder has its own type, 10000, next to 2 for alerts and 3 for fills; the click
    // therefore leads to no trading tab, although the stock is in the table.
    EXPECT_EQ(lastNotice().userInfo.value(QStringLiteral("NotifType")).toLongLong(), 10000);
    EXPECT_EQ(lastNotice().title, QStringLiteral("风险提示"));
    time.advance(2000);
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("message.refresh(1)")));

    m_ctr->window()->hide();
    presenter->clickBody(lastNotice());
    EXPECT_TRUE(m_ctr->window()->isVisible());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_TRUE(m_log.take().filter(QStringLiteral("trade.")).isEmpty());
}

// Turning the window off also silences the sound, even with "sound" at "1". The notification for
// other screens and the delayed refresh still happen.
TEST_F(QZMainWindowNoticesTest, AnAlertWithTheWindowOffOnlyRefreshesTheMessageCentre)
{
    setPreference(QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("0")},
                              {QStringLiteral("sound"), QStringLiteral("1")}},
                  QZMainWindowCtr::kWarningTypeKey);
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    EXPECT_EQ(postedNames(), QStringList{QStringLiteral("KStockWarningPushNotification")});
    EXPECT_TRUE(presenter->presented.isEmpty());
    EXPECT_EQ(presenter->sounds, 0);
    time.advance(2000);
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("message.refresh(1)")));
}

TEST_F(QZMainWindowNoticesTest, AnAlertWithoutUsableSettingsShowsNoNoticeButRefreshesTheMessages)
{
    // A plain string where a map is expected: the settings cannot be read, and the alert is
    // handled as if the window were off.
    setPreference(QStringLiteral("1"), QZMainWindowCtr::kWarningTypeKey);
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    EXPECT_EQ(postedNames(), QStringList{QStringLiteral("KStockWarningPushNotification")});
    EXPECT_TRUE(presenter->presented.isEmpty());
    time.advance(2000);
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("message.refresh(1)")));
}

// Shanghai stocks and stock type 8 cannot be traded from a notice, so they get the close button
// alone. An empty data type still offers the trade menu.
TEST_F(QZMainWindowNoticesTest, AlertButtonsByMarket)
{
    const struct
    {
        const char *dataType;
        bool trade;
    } cases[] = {
        {"30000", false}, // Shanghai
        {"10009", false}, // stock type 8
        {"10000", true},  // Hong Kong
        {"20000", true},  // US
        {"", true},       // no data type
    };
    for (const auto &c : cases) {
        postPush(StockRemindNotifyMsgType, alertPush(c.dataType));
        ASSERT_FALSE(presenter->presented.isEmpty());
        const QZUserNotification &notice = lastNotice();
        EXPECT_TRUE(notice.showsButtons);
        EXPECT_EQ(notice.otherButtonTitle, QStringLiteral("关闭")) << c.dataType;
        EXPECT_EQ(notice.hasActionButton, c.trade) << c.dataType;
        if (c.trade) {
            EXPECT_EQ(notice.actionButtonTitle, QStringLiteral("交易"));
            // The order matters: the position chosen in this menu decides the side, 0 for buy and
            // 1 for sell.
            EXPECT_EQ(notice.alternateActionButtonTitles,
                      (QStringList{QStringLiteral("买入"), QStringLiteral("卖出")}));
            EXPECT_TRUE(notice.alwaysShowAlternateActionMenu);
        } else {
            EXPECT_TRUE(notice.alternateActionButtonTitles.isEmpty());
        }
    }
    // Price alerts take nothing away.
    EXPECT_EQ(RecordingNoticePresenter::center()->deliveredNotifications().size(), 5);
}

TEST_F(QZMainWindowNoticesTest, AlertTitleSubtitleSoundAndUserInfo)
{
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    ASSERT_EQ(presenter->presented.size(), 1);
    const QZUserNotification &notice = lastNotice();
    // The calendar year: the week-based one would say 2025.
    EXPECT_EQ(notice.title, QStringLiteral("2024-12-30 23:59:00"));
    EXPECT_EQ(notice.subtitle, QStringLiteral("00700.HK 腾讯控股"));
    EXPECT_EQ(notice.informativeText, QStringLiteral("腾讯控股涨到350.00"));
    EXPECT_TRUE(notice.defaultSound);
    // The whole map is compared, so a missing key and an extra one both fail. The url is present
    // even when it is empty.
    EXPECT_EQ(notice.userInfo,
              (QVariantMap{{QStringLiteral("NotifType"), qint64(2)},
                           {QStringLiteral("code"), QStringLiteral("00700.HK")},
                           {QStringLiteral("name"), QStringLiteral("腾讯控股")},
                           {QStringLiteral("dataType"), QStringLiteral("10000")},
                           {QStringLiteral("url"), QStringLiteral("")}}));

    // The settings are read again for each push, so the change takes effect without a new
    // controller.
    setPreference(QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                              {QStringLiteral("sound"), QStringLiteral("0")}},
                  QZMainWindowCtr::kWarningTypeKey);
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    EXPECT_FALSE(lastNotice().defaultSound);
    // Still 1 from the first alert; the second was shown without a sound.
    EXPECT_EQ(presenter->sounds, 1);
}

TEST_F(QZMainWindowNoticesTest, ChoosingSellOpensTheTicketWithTheSide)
{
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    ASSERT_EQ(presenter->presented.size(), 1);
    // The alert itself posted a notification, so the list is emptied to leave just what the choice
    // posts.
    posted.clear();
    m_ctr->window()->showMinimized();
    // Index 1 is the second title in the menu, sell.
    presenter->chooseMenu(lastNotice(), 1);
    EXPECT_FALSE(m_ctr->window()->isMinimized());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kTradeModule);
    ASSERT_EQ(postedNames(), QStringList{QStringLiteral("PositionListKey")});
    // The ticket learns what to open from this map: TradeType 0 for the Hong Kong market, dire 1
    // for sell, and a row with code and name under "model".
    const QVariantMap info = posted.first().userInfo;
    EXPECT_EQ(info.value(QStringLiteral("TradeType")).toLongLong(), 0);
    EXPECT_EQ(info.value(QStringLiteral("dire")).toLongLong(), 1);
    const auto row = info.value(QStringLiteral("model")).value<UserTradeModel>();
    EXPECT_EQ(row.stockCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(row.stockName, QStringLiteral("腾讯控股"));
}

TEST_F(QZMainWindowNoticesTest, TradeMenuWithoutAUsableChoiceDoesNothing)
{
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    // Two alerts, so that each of the two clicks below has a notice of its own.
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    posted.clear();
    const auto delivered = RecordingNoticePresenter::center()->deliveredNotifications();
    ASSERT_EQ(delivered.size(), 2);
    // Index 2 lies past the two titles, and the bare action button names no side; neither may open
    // the ticket or leave the market module.
    presenter->chooseMenu(delivered.at(0), 2);
    presenter->clickAction(delivered.at(1));
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
}

// A click on the body asks for the stock's page, whereas the menu leads to the trading module.
TEST_F(QZMainWindowNoticesTest, AClickedAlertBodyOpensTheStock)
{
    postPush(StockRemindNotifyMsgType, alertPush("10000"));
    presenter->clickBody(lastNotice());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_TRUE(m_log.take().contains(QStringLiteral("detail.refresh(00700.HK)")));
}

TEST_F(QZMainWindowNoticesTest, AnnouncementsOpenOnlyWebAddresses)
{
    qInstallMessageHandler(captureNoticeLog);
    // Remind type 5 makes the alert an announcement, so its button opens the url and no longer
    // offers the trade menu, although the data type is Hong Kong.
    postPush(StockRemindNotifyMsgType, alertPush("10000", 5, "https://news.example/notice/1"));
    ASSERT_EQ(presenter->presented.size(), 1);
    EXPECT_EQ(lastNotice().actionButtonTitle, QStringLiteral("查看公告"));
    EXPECT_EQ(lastNotice().otherButtonTitle, QStringLiteral("关闭"));
    EXPECT_EQ(lastNotice().userInfo.value(QStringLiteral("url")).toString(),
              QStringLiteral("https://news.example/notice/1"));
    presenter->clickAction(lastNotice());
    // The log line stands for the opening, since the window itself shows no web page in this test.
    EXPECT_EQ(capturedNoticeLogs().filter(QStringLiteral("opening the announcement")).size(), 1);

    // Emptied, so that the line from the first announcement does not count for the second.
    capturedNoticeLogs().clear();
    postPush(StockRemindNotifyMsgType, alertPush("10000", 5, "file:///etc/secret-notice"));
    presenter->clickAction(lastNotice());
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(capturedNoticeLogs().filter(QStringLiteral("opening the announcement")).isEmpty());
    ASSERT_EQ(capturedNoticeLogs().filter(QStringLiteral("refused")).size(), 1);
    // The refusal is logged without the address, so what a push carried does not end up in the
    // log.
    EXPECT_TRUE(capturedNoticeLogs().filter(QStringLiteral("secret-notice")).isEmpty());
}

TEST(QZMainWindowNoticesUrlTest, OnlyWebAddressesAreOpenable)
{
    const struct
    {
        const char *url;
        bool openable;
    } cases[] = {
        {"https://news.example/a", true}, {"http://127.0.0.1:8080/x", true},
        {"HTTPS://news.example/a", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},   {"ftp://news.example/a", false},
        {"https://", false},              {"", false},
        {"news.example/a", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZMainWindowCtr::isOpenableNoticeUrl(QLatin1String(c.url)), c.openable) << c.url;
}

TEST_F(QZMainWindowNoticesTest, TheAlertDialogOpensOnceAndIsReused)
{
    m_ctr->stockWarning(hkStock());
    QZShortcutKeyWC *host = m_ctr->stockWarningWindow();
    QDialog *window = host->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(540, 438));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("股票预警"));
    EXPECT_TRUE(m_ctr->childWindows().contains(window));
    ASSERT_NE(m_ctr->warningVC(), nullptr);
    // The dialog shows the alert screen's own view, not a copy.
    EXPECT_EQ(host->contentView(), m_ctr->warningVC()->view());
    EXPECT_EQ(m_log.take(), QStringList{QStringLiteral("warning.settings(00700.HK)")});

    // Closing just hides the dialog; the checks below use the same pointer and expect the window
    // to be shown again.
    window->close();
    const QZStockItem other = QZStockItem::itemWithCode(QStringLiteral("AAPL.US"),
                                                        QStringLiteral("苹果"), QStringLiteral("20000"));
    m_ctr->stockWarning(other);
    EXPECT_EQ(m_ctr->stockWarningWindow(), host);
    EXPECT_EQ(host->window(), window);
    EXPECT_TRUE(window->isVisible());
    // Listed once, so opening the dialog again does not register it a second time.
    EXPECT_EQ(m_ctr->childWindows().count(window), 1);
    EXPECT_EQ(m_log.take(), QStringList{QStringLiteral("warning.settings(AAPL.US)")});
    EXPECT_EQ(m_ctr->warningVC()->selectedTab(), QStringLiteral("0"));
}

// The hook's static calls reach the current controller without a pointer to it. The list request
// selects tab "1" and passes its object on, while a settings request for a stock uses the same
// screen.
TEST_F(QZMainWindowNoticesTest, TheHookOpensTheAlertListWithTheObject)
{
    QZMainWindowHook::myWarningListRequest(QStringLiteral("row"));
    EXPECT_EQ(m_log.take(), QStringList{QStringLiteral("warning.list(row)")});
    EXPECT_EQ(m_ctr->warningVC()->selectedTab(), QStringLiteral("1"));
    EXPECT_EQ(m_ctr->warningVC()->currentItem().toString(), QStringLiteral("row"));
    QZMainWindowHook::stockWarning(hkStock());
    EXPECT_EQ(m_log.take(), QStringList{QStringLiteral("warning.settings(00700.HK)")});
}

// The market and strategy modules use the selected stock. An industry or concept block is not a
// stock that can have an alert, and with nothing selected there is nothing to open. The trade
// module opens nothing even with a stock selected.
TEST_F(QZMainWindowNoticesTest, TheShortcutPicksTheStockByModule)
{
    const QZStockItem industry = QZStockItem::itemWithCode(
        QStringLiteral("HK0001.BK"), QStringLiteral("资讯科技业"), QStringLiteral("10006"));
    const QZStockItem conceptBlock = QZStockItem::itemWithCode(
        QStringLiteral("HK0002.BK"), QStringLiteral("手游概念"), QStringLiteral("10007"));
    const struct
    {
        qint64 module;
        std::optional<QZStockItem> selected;
        const char *expected; // nullptr: nothing opens
    } cases[] = {
        {QZMainWindowCtr::kMarketModule, industry, nullptr},
        {QZMainWindowCtr::kMarketModule, conceptBlock, nullptr},
        {QZMainWindowCtr::kMarketModule, std::nullopt, nullptr},
        {QZMainWindowCtr::kMarketModule, hkStock(), "warning.settings(00700.HK)"},
        {QZMainWindowCtr::kStrategyModule, hkStock(), "warning.settings(00700.HK)"},
        {QZMainWindowCtr::kTradeModule, hkStock(), nullptr},
    };
    for (const auto &c : cases) {
        m_ctr->setCurrentTabType(c.module);
        m_ctr->setCurrentSelectedStockItem(c.selected);
        m_ctr->handleStockWaringShortKey();
        // take() also empties the log, so each case is judged by its own calls.
        const QStringList calls = m_log.take();
        if (c.expected)
            EXPECT_EQ(calls, QStringList{QLatin1String(c.expected)}) << c.module;
        else
            EXPECT_TRUE(calls.isEmpty()) << c.module << calls.join(' ').toStdString();
    }
    // The stock module takes the detail page's stock.
    m_ctr->setCurrentTabType(QZMainWindowCtr::kStockModule);
    // The last case left 00700.HK selected, yet the dialog opens for HSI.HK, the stock on the
    // detail page.
    m_ctr->handleStockWaringShortKey();
    EXPECT_EQ(m_log.take(), QStringList{QStringLiteral("warning.settings(HSI.HK)")});
}

TEST_F(QZMainWindowNoticesTest, IndustryBlockOpensNoWindowAtAll)
{
    m_ctr->setCurrentTabType(QZMainWindowCtr::kMarketModule);
    m_ctr->setCurrentSelectedStockItem(QZStockItem::itemWithCode(
        QStringLiteral("HK0001.BK"), QStringLiteral("资讯科技业"), QStringLiteral("10006")));
    m_ctr->handleStockWaringShortKey();
    // Checks more than an empty log: neither the alert screen nor a child window has been created
    // for the block.
    EXPECT_EQ(m_ctr->warningVC(), nullptr);
    EXPECT_TRUE(m_ctr->childWindows().isEmpty());
}
