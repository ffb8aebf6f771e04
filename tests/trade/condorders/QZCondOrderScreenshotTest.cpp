// Pictures of the condition-order form with a price trigger and with a time
// trigger and a price condition, of its confirmation, and of the list with an
// order in every state, in each skin.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/condorders/QZCondOrderTestSupport.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/condorders/QZDatePicker.h"
#include "trade/orders/QZOrderListLogic.h"

#include "common/QZSkinThemeManager.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QWidget>

namespace {

// Renders the form, its confirmation window and the order list to image files, once in each skin.
// No server is involved: the form finds its dates in the harness's store, and the list is handed a
// ready answer through condOrderGetCallback. Each test switches the skin first, then builds the
// widgets, brings them into the wanted state by clicks, typed keys and logic calls, and saves a
// grab. The tests check that the widgets exist and the files are written, not what the pictures
// look like. The prompts class declines and ignores everything, as no list action is run.
class CondShotPrompts : public QZTradeListPrompts
{
public:
    bool confirm(const QString &, const QString &, bool *) override { return false; }
    void fail(const QString &, const QString &) override {}
    bool isSuppressed(const QString &) override { return false; }
    void setSuppressed(const QString &) override {}
};

// Names the time zone outright, so the same instant results on a machine set to another zone.
qint64 condShotHK(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
}

// Builds a complete row and takes as arguments just what differs between the states. The side is 1
// for a buy and 2 for a sell here, unlike the 0 and 1 passed to the form. Fields for a time
// trigger, a second condition, the real price or an error are set by the caller.
CondOrder condShotOrder(const char *id, int status, int side, const char *volume)
{
    CondOrder order;
    order.set_id(id);
    order.set_status(status);
    order.set_exchangetype("K");
    order.set_securitycode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_buyorsell(side);
    order.set_condpricetype(1);
    order.set_condprice("385.000");
    // The text must be a plain number: toInt gives 0 for anything else, and the row would show
    // that without an error.
    order.set_volume(QByteArray(volume).toInt());
    order.set_cond1type("1");
    order.set_cond1value("386.000");
    order.set_endtime("2026-12-24 16:00:00");
    order.set_createtime("2026-12-18 09:45:10");
    order.set_updatetime("2026-12-18 09:45:10");
    return order;
}

class QZCondOrderScreenshot : public qz::test::ScreenshotFixture<::testing::Test>
{
protected:
    // The skin manager is shared by the whole process and the loops end on skin 1. Resetting here
    // also covers a test that an ASSERT ended early.
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }

    static const char *skinName(qint64 skinID) { return skinID == 0 ? "white" : "dark"; }
    QString fileName(const char *what, qint64 skinID) const
    {
        // For example, "form" with skin 1 gives condition-order-form-dark.png. The skin is part of
        // the name so that the second pass doesn't overwrite the first.
        return QStringLiteral("condition-order-%1-%2.png").arg(QLatin1String(what), QLatin1String(skinName(skinID)));
    }

    // A form on a Hong Kong Friday morning with the coming trade dates.
    std::unique_ptr<QZConditionOrderVC> makeForm(QZCondOrderFormHarness &h, bool ownConfirmation)
    {
        // Stored before the form is built, so the calendar can be read without asking a server.
        // The 24th is the one entry with allDay "0".
        h.stored.insert(QStringLiteral("QZHKCondOrderDateKey"),
                        QStringLiteral(R"([{"date":"2026/12/18周五","allDay":"1"},{"date":"2026/12/21周一","allDay":"1"},)"
                                       R"({"date":"2026/12/22周二","allDay":"1"},{"date":"2026/12/23周三","allDay":"1"},)"
                                       R"({"date":"2026/12/24周四","allDay":"0"}])"));
        h.now = condShotHK(QDate(2026, 12, 18), QTime(10, 0));
        // These callbacks point back to the harness, so it must outlive the form; the tests
        // declare it first for that reason.
        QZCondOrderFormLogic::Services services = h.services();
        // Without a confirmation callback the form opens its own window, which is what the
        // confirmation picture needs. Otherwise the harness would answer unseen.
        if (ownConfirmation)
            services.showConfirmation = nullptr;
        auto form = std::make_unique<QZConditionOrderVC>(0, std::move(services));
        form->setStockCode(QStringLiteral("00700.HK"));
        form->setStockName(QStringLiteral("腾讯控股"));
        form->setLastPrice(QStringLiteral("382.400"));
        form->setAskPrice(QStringLiteral("382.600"));
        form->setBidPrice(QStringLiteral("382.400"));
        return form;
    }

    static QImage besideEachOther(const QList<QWidget *> &views)
    {
        // Leaves 8 pixels around and between the views. Two views 400 wide and 300 high give a
        // canvas of 2 * 408 + 8 = 824 by 316.
        int width = 0;
        int height = 0;
        for (QWidget *v : views) {
            width += v->width() + 8;
            height = std::max(height, v->height());
        }
        QImage canvas(QSize(width + 8, height + 16), QImage::Format_ARGB32_Premultiplied);
        // The gaps are filled to suit the skin, so a dark form is not framed in white.
        canvas.fill(QZSkinThemeManager::shareSkinManager()->skinID() == 0 ? Qt::white : QColor(0x20, 0x22, 0x26));
        QPainter painter(&canvas);
        int x = 8;
        for (QWidget *v : views) {
            painter.drawPixmap(x, 8, v->grab());
            x += v->width() + 8;
        }
        return canvas;
    }
};

TEST_F(QZCondOrderScreenshot, FormWithAPriceAndATimeTriggerInEachSkin)
{
    for (const qint64 skinID : {0, 1}) {
        // Switched before the widgets are made, so they are built in the skin they are pictured
        // in.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZCondOrderFormHarness priceH;
        auto priceForm = makeForm(priceH, false);
        QWidget *priceView = priceForm->view();
        priceView->resize(QZConditionOrderVC::kViewWidth, 300);
        priceView->show();
        auto *priceTxt = priceView->findChild<QLineEdit *>(QStringLiteral("priceTxt"));
        ASSERT_TRUE(priceTxt);
        // Typed key by key, so the field's own input handling runs as it does for a user.
        QTest::keyClicks(priceTxt, QStringLiteral("386"));

        QZCondOrderFormHarness timeH;
        auto timeForm = makeForm(timeH, false);
        QWidget *timeView = timeForm->view();
        timeView->resize(QZConditionOrderVC::kViewWidth, 300);
        timeView->show();
        timeView->findChild<QPushButton *>(QStringLiteral("timeBtn"))->click();
        // Index 1 is the second stored date, Monday 2026/12/21, which together with 10:30:00 gives
        // a trigger in the future of the form's clock.
        timeForm->logic().chooseTriggerDate(1);
        timeForm->datePicker()->setTimeStr(QStringLiteral("10:30:00"));
        // Adds the price condition to the time trigger; the field it is typed into is looked up
        // afterwards.
        timeView->findChild<QPushButton *>(QStringLiteral("appendBtn"))->click();
        auto *timePriTxt = timeView->findChild<QLineEdit *>(QStringLiteral("timePriTxt"));
        ASSERT_TRUE(timePriTxt);
        QTest::keyClicks(timePriTxt, QStringLiteral("380"));
        // Runs the event loop briefly so that pending layout and painting are done before the
        // grab.
        QTest::qWait(100);
        EXPECT_TRUE(besideEachOther({priceView, timeView}).save(screenshotPath(fileName("form", skinID))));
    }
}

TEST_F(QZCondOrderScreenshot, ConfirmationInEachSkin)
{
    for (const qint64 skinID : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZCondOrderFormHarness h;
        auto form = makeForm(h, true);
        QWidget *view = form->view();
        view->show();
        view->findChild<QPushButton *>(QStringLiteral("timeBtn"))->click();
        form->logic().chooseTriggerDate(1);
        form->datePicker()->setTimeStr(QStringLiteral("10:30:00"));
        // Submitting is what opens the confirmation. The window is looked for right after the
        // call, so it must not depend on a later event.
        form->conditionalOrderStockItem(
            QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")), 0,
            QStringLiteral("K"), QStringLiteral("385.000"), QStringLiteral("200"));
        ASSERT_TRUE(form->delDeteWindow()) << "the confirmation is the form's own";
        QWidget *window = form->delDeteWindow()->window();
        // A window not yet exposed may not have been laid out and painted, and the grab would show
        // it unfinished.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        EXPECT_TRUE(window->grab().save(screenshotPath(fileName("confirmation", skinID))));
        // Closed so that it does not stay open during the next skin's pass.
        window->close();
    }
}

TEST_F(QZCondOrderScreenshot, ListWithEveryStateInEachSkin)
{
    for (const qint64 skinID : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        CondShotPrompts prompts;
        QZCondiOrderListVC list(0, false, QVariantList(), nullptr, nullptr, &prompts);
        StockCondOrderPageResponse page;
        // Waiting: a price trigger.
        *page.add_data() = condShotOrder("S1", 1, 1, "200");
        // Triggered: a time trigger with a price condition, placed at the real price.
        CondOrder done = condShotOrder("S2", 2, 1, "500");
        done.set_cond1type("5");
        // A time trigger carries its moment as milliseconds since 1970 in text form: 10:30 in Hong
        // Kong on 2026-12-18 is "1797561000000". A price trigger has a price in the same field,
        // and cond1type tells them apart.
        done.set_cond1value(std::to_string(condShotHK(QDate(2026, 12, 18), QTime(10, 30))));
        // Joins the second condition to the first: the time, and a price at or below 384.000.
        done.set_condandor("1");
        done.set_cond2type("2");
        done.set_cond2value("384.000");
        done.set_condpricetype(2);
        done.set_entrusttime("2026-12-18 10:30:00");
        done.set_realentrustprice("383.800");
        *page.add_data() = done;
        // Paused: a sell below a price.
        CondOrder paused = condShotOrder("S3", 3, 2, "100");
        paused.set_cond1type("2");
        paused.set_cond1value("370.000");
        *page.add_data() = paused;
        *page.add_data() = condShotOrder("S4", 4, 1, "300");
        CondOrder refused = condShotOrder("S6", 6, 2, "1000");
        refused.set_cond1type("2");
        refused.set_cond1value("380.000");
        // The reason is filled in for the failed order alone; it belongs to state 6.
        refused.set_errortype("可卖数量不足");
        *page.add_data() = refused;
        // Goes in where a server answer would, so the rows pass through the list's normal
        // handling.
        list.logic().condOrderGetCallback(page);
        QWidget *view = list.view();
        view->resize(1100, 260);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QTest::qWait(150);
        EXPECT_TRUE(view->grab().save(screenshotPath(fileName("list", skinID))));
    }
}

} // namespace
