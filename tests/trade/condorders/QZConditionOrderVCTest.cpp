// The condition-order form's stand-in: the width its hosts lay out, the
// order it keeps, and that it places nothing.

#include "trade/condorders/QZConditionOrderVC.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QZConditionOrderVC, AnEmptyPanelOfTheFormsWidth)
{
    std::unique_ptr<QZConditionOrderVC> form(QZConditionOrderVC::initWithMarketType(2));
    EXPECT_EQ(form->markType(), 2);
    QWidget *view = form->view();
    EXPECT_EQ(form->view(), view) << "made once";
    view->resize(300, 211);
    view->show();
    EXPECT_EQ(view->width(), 220);
    EXPECT_NE(view->findChild<qz::ModulePlaceholderPanel *>(), nullptr);
    // A host that goes first takes the view with it; the form survives it.
    QWidget host;
    view->setParent(&host);
}

TEST(QZConditionOrderVC, KeepsTheOrderItWasGivenAndPlacesNothing)
{
    QZConditionOrderVC form;
    EXPECT_EQ(form.condOrder().id(), "");
    CondOrder order;
    order.set_id("c-17");
    order.set_cond1type("2");
    order.set_cond1value("318.200");
    order.set_condandor("1");
    order.set_cond2type("5");
    order.set_cond2value("10:30");
    order.set_volume(400);
    form.setCondOrder(order);
    EXPECT_EQ(form.condOrder().SerializeAsString(), order.SerializeAsString());

    EXPECT_FALSE(form.conditionalOrderStockItem(QZStockItem(), 0, QStringLiteral("K"),
                                                QStringLiteral("318.2"), QStringLiteral("400")));
    form.placeAnOrder();
    form.conditionOrderTrade();
    EXPECT_EQ(form.condOrder().SerializeAsString(), order.SerializeAsString());
}

} // namespace
