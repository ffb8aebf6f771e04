#include "platform/QZNamedClipboard.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(QZNamedClipboard, OneTextPerNameSharedByEveryCaller)
{
    QZNamedClipboard *deal = QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboardTest"));
    QZNamedClipboard *other = QZNamedClipboard::pasteboardWithName(QStringLiteral("OtherClipboardTest"));
    ASSERT_NE(deal, other);
    EXPECT_EQ(QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboardTest")), deal);
    EXPECT_EQ(deal->name(), "DealClipboardTest");

    deal->clearContents();
    other->clearContents();
    EXPECT_TRUE(deal->string().isNull());
    EXPECT_FALSE(deal->holds(QString()));

    deal->setString(QStringLiteral("QZBuyAndSellTradeVC"));
    EXPECT_EQ(QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboardTest"))->string(),
              "QZBuyAndSellTradeVC");
    EXPECT_TRUE(deal->holds(QStringLiteral("QZBuyAndSellTradeVC")));
    // Exactly that text: no prefix, no case folding.
    EXPECT_FALSE(deal->holds(QStringLiteral("QZBuyAndSellTrade")));
    EXPECT_FALSE(deal->holds(QStringLiteral("qzbuyandselltradevc")));
    EXPECT_TRUE(other->string().isNull());

    deal->setString(QStringLiteral("QZFastDealVC"));
    EXPECT_EQ(deal->string(), "QZFastDealVC");
    deal->clearContents();
    EXPECT_TRUE(deal->string().isNull());
}

TEST(QZNamedClipboard, CallersOnOtherThreadsFindTheSameBoard)
{
    QZNamedClipboard *mine = QZNamedClipboard::pasteboardWithName(QStringLiteral("ThreadClipboardTest"));
    mine->setString(QStringLiteral("x"));
    std::vector<QZNamedClipboard *> found(8, nullptr);
    std::vector<std::thread> threads;
    for (QZNamedClipboard *&slot : found)
        threads.emplace_back([&slot] {
            QZNamedClipboard *board = QZNamedClipboard::pasteboardWithName(QStringLiteral("ThreadClipboardTest"));
            for (int n = 0; n < 200; ++n)
                board->setString(board->string() == QLatin1String("x") ? QStringLiteral("y") : QStringLiteral("x"));
            slot = board;
        });
    for (std::thread &t : threads)
        t.join();
    for (QZNamedClipboard *board : found)
        EXPECT_EQ(board, mine);
    EXPECT_TRUE(mine->holds(QStringLiteral("x")) || mine->holds(QStringLiteral("y")));
}

} // namespace
