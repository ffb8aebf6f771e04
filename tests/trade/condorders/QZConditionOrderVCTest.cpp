// The condition-order form's widget: its width, the controls it shows for
// each trigger, an order being modified keeping its own trigger time when the
// form is shown, and the warning that a condition already holds, as the
// member sets it up in the form.

#include "tests/trade/condorders/QZCondOrderTestSupport.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/condorders/QZDatePicker.h"

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the condition-order form through the controls a member would use, finding them by object
// name in the widget that view() returns. A harness hands the form its services and stands in for
// the surroundings: it holds the stored dates and the clock, and records warnings and
// confirmations. Stored data, and the clock where a test sets it, go into the harness before the
// form is built. The view has to be shown before visibility is checked, since a Qt child reports
// itself visible only when its parents are shown.
TEST(QZConditionOrderVC, AFormOfTheHostsWidthWithTheControlsOfEachTrigger)
{
    // Declared before the form so that it is destroyed after it; the form works on the services it
    // hands out.
    QZCondOrderFormHarness h;
    QZConditionOrderVC form(2, h.services());
    EXPECT_EQ(form.markType(), 2);
    QWidget *view = form.view();
    EXPECT_EQ(form.view(), view) << "made once";
    view->show();
    EXPECT_EQ(view->width(), QZConditionOrderVC::kViewWidth);
    auto *timeBlock = view->findChild<QWidget *>(QStringLiteral("timeCondiView"));
    auto *priceSel = view->findChild<QPushButton *>(QStringLiteral("priceSelBtn"));
    // findChild gives null for an object name that no longer matches, so a renamed control stops
    // the test here instead of crashing further down.
    ASSERT_TRUE(timeBlock && priceSel);
    EXPECT_FALSE(timeBlock->isVisible());
    EXPECT_TRUE(priceSel->isVisible());
    view->findChild<QPushButton *>(QStringLiteral("timeBtn"))->click();
    EXPECT_TRUE(timeBlock->isVisible());
    EXPECT_FALSE(priceSel->isVisible());
    // This view stays up while the additional price is off. One click on appendBtn switches the
    // price on and hides it.
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("timePriTopView"))->isVisible()) << "additional price off";
    view->findChild<QPushButton *>(QStringLiteral("appendBtn"))->click();
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("timePriTopView"))->isVisible());
    // A host that goes first takes the view with it; the form survives it.
    QWidget host;
    // Locals die in reverse order, so host, declared last, deletes its new child before the form's
    // destructor runs. With host declared above the form, this case would not be reached.
    view->setParent(&host);
}

TEST(QZConditionOrderVC, AModifiedOrderKeepsItsTriggerTimeWhenShown)
{
    QZCondOrderFormHarness h;
    // The one stored date is the order's own trigger day, and it is put in place before the form
    // is built.
    h.stored.insert(QStringLiteral("QZHKCondOrderDateKey"),
                    QStringLiteral(R"([{"date":"2026/12/21周一","allDay":"1"}])"));
    QZConditionOrderVC form(0, h.services());
    // The zone is named so that the instant is the same on any computer: 10:45 in Hong Kong is
    // 02:45 UTC. The picker must still read 10:45:00 where the computer runs on another zone.
    QDateTime at(QDate(2026, 12, 21), QTime(10, 45), QTimeZone("Asia/Hong_Kong"));
    CondOrder order;
    order.set_id("C-1");
    order.set_exchangetype("K");
    order.set_cond1type("5");
    // The trigger time travels as decimal text of milliseconds since the epoch.
    order.set_cond1value(std::to_string(at.toMSecsSinceEpoch()));
    order.set_endtime("2026-12-21 16:00:00");
    // The order is set before the view exists. Showing, hiding and showing again then proves that
    // neither the first nor a later show puts a default time over the order's own.
    form.setCondOrder(order);
    QWidget *view = form.view();
    view->show();
    view->hide();
    view->show();
    ASSERT_TRUE(form.datePicker());
    EXPECT_EQ(form.datePicker()->timeStr(), QStringLiteral("10:45:00"));
    EXPECT_EQ(form.condOrder().cond1value(), order.cond1value());
    // The button drops the year from the stored date: 2026/12/21周一 becomes 12/21周一.
    EXPECT_EQ(view->findChild<QPushButton *>(QStringLiteral("timeYearBtn"))->text(), QStringLiteral("12/21周一"));
    EXPECT_TRUE(form.unplaceableTip().isEmpty());
}

TEST(QZConditionOrderVC, TheConditionMetWarningComesExactlyWhenTheConditionHolds)
{
    // The last price is 59.60; "met" is the condition holding now.
    struct Case
    {
        bool timeTrigger; // else a price trigger
        // Must match the text of a menu item exactly, as it is used to pick the item and to check
        // the button afterwards.
        const char *comparison;
        const char *price;
        bool met;
    };
    // The same six price conditions run for both triggers. Equality counts as met either way: at a
    // last price of 59.60, both ≥59.60 and ≤59.60 hold, while ≥59.75 and ≤59.55 do not.
    const Case cases[] = {
        {false, "价格≥", "59.75", false}, {false, "价格≥", "59.55", true},
        {false, "价格≥", "59.60", true},  {false, "价格≤", "59.75", true},
        {false, "价格≤", "59.55", false}, {false, "价格≤", "59.60", true},
        {true, "价格≥", "59.75", false},  {true, "价格≥", "59.55", true},
        {true, "价格≥", "59.60", true},   {true, "价格≤", "59.75", true},
        {true, "价格≤", "59.55", false},  {true, "价格≤", "59.60", true},
    };
    const QDateTime morning(QDate(2026, 12, 21), QTime(10, 28), QTimeZone("Asia/Hong_Kong"));
    for (const Case &c : cases) {
        // Buy and sell run against the same expected warning, so the direction must not influence
        // it.
        for (qint64 direc : {0, 1}) {
            SCOPED_TRACE(std::string(c.timeTrigger ? "time and " : "") + c.comparison + c.price +
                         (direc == 0 ? " buy" : " sell"));
            // A fresh harness per run starts with no recorded warnings or confirmations, which the
            // checks at the end count on.
            QZCondOrderFormHarness h;
            h.now = morning.toMSecsSinceEpoch();
            QZConditionOrderVC form(0, h.services());
            QWidget *view = form.view();
            view->show();
            form.logic().calendar().queryTradeDateCallback(QZCondOrderFormHarness::dates(
                {QStringLiteral("2026/12/21周一")}, {QStringLiteral("1")}));
            form.setStockCode(QStringLiteral("00700.HK"));
            form.setLastPrice(QStringLiteral("59.60"));
            const auto child = [view](const char *name) {
                return view->findChild<QWidget *>(QLatin1String(name));
            };
            // Returns void because ASSERT_NE and FAIL need that. They leave just the lambda, not
            // the test, so the button's text is checked again after typing.
            const auto choose = [&form](QWidget *button, const char *title) {
                form.popMenuFor(qobject_cast<QPushButton *>(button));
                ASSERT_NE(form.menu(), nullptr);
                for (QAction *action : form.menu()->actions())
                    if (action->text() == QString::fromUtf8(title)) {
                        // Triggering an action from code does not close its menu, hence the hide
                        // that follows.
                        action->trigger();
                        form.menu()->hide();
                        return;
                    }
                FAIL() << "no menu item " << title;
            };
            QLineEdit *field = nullptr;
            if (c.timeTrigger) {
                QTest::mouseClick(qobject_cast<QPushButton *>(child("timeBtn")), Qt::LeftButton);
                // Two minutes ahead, so the time is near too.
                form.datePicker()->setTimeStr(QStringLiteral("10:30:00"));
                // Switches the additional price on, which has to happen before its comparison and
                // price can be entered.
                QTest::mouseClick(qobject_cast<QPushButton *>(child("appendBtn")), Qt::LeftButton);
                choose(child("timePriSelBtn"), c.comparison);
                field = qobject_cast<QLineEdit *>(child("timePriTxt"));
            } else {
                choose(child("priceSelBtn"), c.comparison);
                field = qobject_cast<QLineEdit *>(child("priceTxt"));
            }
            ASSERT_NE(field, nullptr);
            // Typed key by key, so the form sees the edits as it would from a member.
            QTest::keyClicks(field, QLatin1String(c.price));
            EXPECT_EQ(
                qobject_cast<QPushButton *>(child(c.timeTrigger ? "timePriSelBtn" : "priceSelBtn"))
                    ->text(),
                QString::fromUtf8(c.comparison));
            EXPECT_TRUE(form.conditionalOrderStockItem(
                QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(),
                                          QStringLiteral("10000")),
                direc, QStringLiteral("K"), QStringLiteral("59.60"), QStringLiteral("100")));
            // A time trigger two minutes away warns in both cases, with the text saying whether
            // the price holds too. A price trigger warns only when met: ≥59.55 gives
            // kPriceMetText, ≥59.75 gives nothing.
            const QString warning = c.timeTrigger
                                        ? (c.met ? QZCondOrderFormLogic::kPriceMetSoonText
                                                 : QZCondOrderFormLogic::kSoonText)
                                        : (c.met ? QZCondOrderFormLogic::kPriceMetText : QString());
            // value(0) yields an empty string when no warning was recorded, so one comparison
            // covers both the expected text and the expected silence.
            EXPECT_EQ(h.warnings.value(0), warning);
            EXPECT_EQ(h.confirmations, 1) << "confirmed, the order goes on";
        }
    }
}

} // namespace
