// The main window's message centre: its pages go on the main window's
// connections and its buy and sell open the fast trade.

#include "shell/QZMessageWC.h"
#include "shell/messages/QZMessageCentreModel.h"
#include "tests/shell/mainwindow/QZMainWindowConnFixture.h"

#include "MessageNewsMessages.pb.h"

#include <gtest/gtest.h>

namespace {

struct QZMessageFastTrade
{
    std::optional<QZStockItem> stock;
    bool rechoose = false;
    qint64 type = -1;
    bool convenient = true;
};

class QZMessageWCMainWindowTest : public QZMainWindowConnFixture
{
protected:
    void SetUp() override
    {
        QZMainWindowConnFixture::SetUp();
        qz::QZMainWindowModules modules;
        modules.showFastTradeWin = [this](const std::optional<QZStockItem> &stock, bool rechoose,
                                          qint64 type, bool convenient, const QVariantMap &) {
            trades.append({stock, rechoose, type, convenient});
        };
        controller = std::make_unique<QZMainWindowCtr>(modules, manager.get());
    }
    QList<QZMessageFastTrade> trades;
};

TEST_F(QZMessageWCMainWindowTest, BuyAndSellOpenTheFastTradeForTheMessagesSecurity)
{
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

    centre->tradeFromMessage(0, 1);
    centre->tradeFromMessage(0, 0);
    ASSERT_EQ(trades.size(), 2);
    const qint64 sides[] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(trades.at(i).stock.has_value());
        EXPECT_EQ(trades.at(i).stock->securityCode(), QStringLiteral("00700.HK"));
        EXPECT_EQ(trades.at(i).stock->dataType(), QStringLiteral("10000"));
        EXPECT_TRUE(trades.at(i).rechoose);
        EXPECT_EQ(trades.at(i).type, sides[i]);
        EXPECT_FALSE(trades.at(i).convenient);
    }
}

} // namespace
