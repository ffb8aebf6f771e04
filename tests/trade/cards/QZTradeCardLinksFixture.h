#pragma once

#include "common/QZSkinThemeManager.h"
#include "tests/trade/cards/QZTradeCardVCTest.h"
#include "tests/trade/cards/QZTradeMemberFixture.h"
#include "trade/cards/QZTradeCardTicket.h"
#include "tests/support/QZTradeWatchlistSupport.h"
#include "quote/card/QZQuoteVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace qz::test {

// Shown cards of an unlocked member over an in-memory layout, each with a
// code table of three stocks once its own load has been handed over.
class CardLinksFixture : public QZTradeMemberFixture
{
protected:
    void SetUp() override
    {
        QZTradeMemberFixture::SetUp();
        UserModel::currentUser()->setHasLoginStockAccount(true);
    }
    void TearDown() override
    {
        m_cards.clear();
        QZTradeMemberFixture::TearDown();
    }

    template <class Card, class... Args>
    Card *makeLinksCard(Args &&...args)
    {
        auto card = std::make_unique<Card>(std::forward<Args>(args)..., nullptr, m_memory.store());
        Card *raw = card.get();
        raw->resize(1300, 900);
        raw->show();
        raw->lifetime().appear();
        // The card's own load of the table lands first, then ours.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        raw->logic().setStockData(codeTable());
        m_cards.push_back(std::move(card));
        return raw;
    }

    // The card at a position: 0 Hong Kong, 1 US, 2 onward custom.
    QZTradeCardVC *makeLinksCardAt(qint64 tag)
    {
        if (tag == 0)
            return makeLinksCard<QZHkTradeVC>();
        if (tag == 1)
            return makeLinksCard<QZUsTradeVC>();
        return makeLinksCard<QZAddTradeCardVC>(tag);
    }

    static QList<QZSearchStockData> codeTable()
    {
        QList<QZSearchStockData> rows;
        for (const QZStockItem &s : {linksHk(), linksHsbc(), linksUs()})
            rows.append(cardCodeRow(s.securityCode(), s.name(), s.dataType()));
        return rows;
    }
    static QZStockItem linksHk() { return QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"); }
    static QZStockItem linksHsbc() { return QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"); }
    static QZStockItem linksUs() { return QZStockItem::itemWithCode("AAPL", "Apple", "20000"); }
    // The dictionary an order book builds for a clicked level.
    static QVariantMap linksLevel(const QZStockItem &stock, const QString &price, const QString &number,
                                  bool isBuyLev)
    {
        return {{"stockItem", QVariant::fromValue(stock)},
                {"price", price},
                {"number", number},
                {"isBuyLev", isBuyLev},
                {"isClickPrice", number.isEmpty()}};
    }

    template <class Panel>
    static Panel *linksPanel(const QZTradeCardVC *card, qsizetype i)
    {
        QZTradeCardPanel *panel = card->subViewArray().value(i);
        return panel ? qobject_cast<Panel *>(panel->panelView()) : nullptr;
    }
    static QZBuyAndSellTradeVC *linksTicket(const QZTradeCardVC *card, qsizetype i)
    {
        auto *t = dynamic_cast<QZTradeCardTicket *>(card->subViewArray().value(i));
        return t ? t->ticket() : nullptr;
    }
    // The code stored for panel i of card c.
    QString linksStoredCode(int c, int i) const
    {
        return m_memory.control(c).value(i).toList().value(2).toMap().value("code").toString();
    }

    CardStoreMemory m_memory;
    std::vector<std::unique_ptr<QZTradeCardVC>> m_cards;
};

} // namespace qz::test
