// The main window's message centre: its pages go on the main window's
// connections and its buy and sell open the fast trade.

#include "shell/QZMessageWC.h"
#include "shell/messages/QZMessageCentreModel.h"
#include "tests/shell/mainwindow/QZMainWindowConnFixture.h"
#include "tests/shell/mainwindow/QZMainWindowFloatingFakes.h"

#include "MessageNewsMessages.pb.h"

#include <gtest/gtest.h>

namespace {

class QZMessageWCMainWindowTest : public QZMainWindowConnFixture
{
protected:
    void SetUp() override
    {
        QZMainWindowConnFixture::SetUp();
        qz::QZMainWindowModules modules;
        // The factory has to be in place before the controller is built, since modules is handed
        // over in the constructor call.
        modules.makeFastDealVC = [this](const std::optional<QZStockItem> &stock) {
            return std::make_unique<qz::test::RecordingFastDealVC>(stock, &fastTradeLog);
        };
        controller = std::make_unique<QZMainWindowCtr>(modules, manager.get());
    }
    QStringList fastTradeLog;
};

TEST_F(QZMessageWCMainWindowTest, BuyAndSellOpenTheFastTradeForTheMessagesSecurity)
{
    // The centre comes from the controller rather than being made here, so the connection and
    // trade handler under test are the ones the main window gave it.
    QZMessageWC *centre = controller->messageWC();
    centre->selectCategory(3);
    centre->refreshCurrentTabMessageInfo(false);
    MsgRecordListResponse page;
    MsgAttribute *attribute = page.add_data()->mutable_attribute();
    attribute->set_stockcode("00700.HK");
    attribute->set_stockname("腾讯控股");
    attribute->set_datatype("10000");
    answerLatest(MsgRecordListRequestMsgType, &page);
    ASSERT_EQ(centre->model()->rightInfoArray().size(), 1);

    // Sell, then buy: each sets the message's security and picks the side.
    for (const qint64 side : {1, 0}) {
        // Emptied on each pass, otherwise the sell's setStock entry would also satisfy the buy's
        // check.
        fastTradeLog.clear();
        centre->tradeFromMessage(0, side);
        EXPECT_TRUE(fastTradeLog.contains(QStringLiteral("fastDeal.setStock(00700.HK)"))) << side;
        EXPECT_TRUE(fastTradeLog.contains(QStringLiteral("fastDeal.direction(%1)").arg(side)))
            << fastTradeLog.join(QLatin1Char(' ')).toStdString();
        // Joined first so that the word is looked for inside the entries; contains on the list
        // itself matches whole entries.
        EXPECT_FALSE(fastTradeLog.join(QLatin1Char(' ')).contains(QStringLiteral("conveniently")));
    }
}

} // namespace
