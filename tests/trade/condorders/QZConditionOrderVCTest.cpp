// The condition-order form's widget: its width, the controls it shows for
// each trigger, and an order being modified keeping its own trigger time
// when the form is shown.

#include "tests/trade/condorders/QZCondOrderTestSupport.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/condorders/QZDatePicker.h"

#include <QDateTime>
#include <QPushButton>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QZConditionOrderVC, AFormOfTheHostsWidthWithTheControlsOfEachTrigger)
{
    QZCondOrderFormHarness h;
    QZConditionOrderVC form(2, h.services());
    EXPECT_EQ(form.markType(), 2);
    QWidget *view = form.view();
    EXPECT_EQ(form.view(), view) << "made once";
    view->show();
    EXPECT_EQ(view->width(), QZConditionOrderVC::kViewWidth);
    auto *timeBlock = view->findChild<QWidget *>(QStringLiteral("timeCondiView"));
    auto *priceSel = view->findChild<QPushButton *>(QStringLiteral("priceSelBtn"));
    ASSERT_TRUE(timeBlock && priceSel);
    EXPECT_FALSE(timeBlock->isVisible());
    EXPECT_TRUE(priceSel->isVisible());
    view->findChild<QPushButton *>(QStringLiteral("timeBtn"))->click();
    EXPECT_TRUE(timeBlock->isVisible());
    EXPECT_FALSE(priceSel->isVisible());
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("timePriTopView"))->isVisible()) << "additional price off";
    view->findChild<QPushButton *>(QStringLiteral("appendBtn"))->click();
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("timePriTopView"))->isVisible());
    // A host that goes first takes the view with it; the form survives it.
    QWidget host;
    view->setParent(&host);
}

TEST(QZConditionOrderVC, AModifiedOrderKeepsItsTriggerTimeWhenShown)
{
    QZCondOrderFormHarness h;
    h.stored.insert(QStringLiteral("QZHKCondOrderDateKey"),
                    QStringLiteral(R"([{"date":"2026/12/21周一","allDay":"1"}])"));
    QZConditionOrderVC form(0, h.services());
    QDateTime at(QDate(2026, 12, 21), QTime(10, 45), QTimeZone("Asia/Hong_Kong"));
    CondOrder order;
    order.set_id("C-1");
    order.set_exchangetype("K");
    order.set_cond1type("5");
    order.set_cond1value(std::to_string(at.toMSecsSinceEpoch()));
    order.set_endtime("2026-12-21 16:00:00");
    form.setCondOrder(order);
    QWidget *view = form.view();
    view->show();
    view->hide();
    view->show();
    ASSERT_TRUE(form.datePicker());
    EXPECT_EQ(form.datePicker()->timeStr(), QStringLiteral("10:45:00"));
    EXPECT_EQ(form.condOrder().cond1value(), order.cond1value());
    EXPECT_EQ(view->findChild<QPushButton *>(QStringLiteral("timeYearBtn"))->text(), QStringLiteral("12/21周一"));
    EXPECT_TRUE(form.unplaceableTip().isEmpty());
}

} // namespace
