#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qz {

// One entry of the order-type menu of a market.
struct TradeOrderType
{
    // What choosing the type does to the price field.
    enum class Price {
        InUse,
        // Hidden under the cover and emptied (Hong Kong at-auction).
        HiddenEmptied,
        // Hidden under the cover, its text kept; the price-source button is
        // disabled (US market order).
        HiddenKept,
        // The condition-order form takes over the ticket.
        ConditionForm,
    };

    int tag = 0;
    // As the menu shows it, trailing spaces included.
    QString menuTitle;
    // As the type field shows it after the choice.
    QString typeText;
    // The wire code `entrustType`; "-1" for a condition order.
    QString entrustType;
    Price price = Price::InUse;
    // The hint behind the type's hint icon, or empty.
    QString hint;
    // Applied only after the member has accepted the risk disclosure.
    bool needsDisclosure = false;
    // Offered only for grey-market codes.
    bool greyMarketOnly = false;
};

// The order types, price sources and preference keys the ticket, the modify
// pane and the confirmation window share. Market types: 0 Hong Kong, 2 US
// (any other value reads as the US).
class QZTradeOrderTypes
{
public:
    QZTradeOrderTypes() = delete;

    static constexpr const char *kConditionEntrustType = "-1";
    static constexpr const char *kUsMarketEntrustType = "5";
    // Wire codes of the exchange and side.
    static QString exchangeType(qint64 marketType);
    static QString entrustBs(bool isBuy);

    // In tag order.
    static const QList<TradeOrderType> &orderTypes(qint64 marketType);
    // Nothing (nullptr) for a tag or code the market does not have.
    static const TradeOrderType *orderTypeForTag(qint64 marketType, int tag);
    static const TradeOrderType *orderTypeForEntrustType(qint64 marketType,
                                                         const QString &entrustType);
    // The type a ticket starts with: "增强限价单" ("2") or "限价单" ("3").
    static const TradeOrderType &defaultOrderType(qint64 marketType);

    // Whether the grey-market type may be chosen for the code typed: yes for
    // an empty code field, else only for a code of the list (market suffixes
    // ignored on both sides).
    static bool greyMarketTypeEnabled(const QString &codeText, const QStringList &greyMarketCodes);

    // Price sources: buy tags 0 to 3, sell tags 4 to 7, with the titles
    // "指定价", "最新价", "卖一价", "买一价" in that order.
    static QStringList priceSourceTitles();
    // The title of a tag 0 to 7, else empty.
    static QString priceSourceTitle(int tag);
    static int firstPriceSourceTag(bool isBuy) { return isBuy ? 0 : 4; }
    // "dealHKBuySelectPrice" ... "dealUSSellSelectPrice".
    static QString priceSourceKey(qint64 marketType, bool isBuy);
    // "卖一价" (2) to buy, "买一价" (7) to sell.
    static int defaultPriceSource(bool isBuy) { return isBuy ? 2 : 7; }
    // The stored source when it belongs to the side, else nothing (-1).
    static int sidePriceSource(const QVariant &stored, bool isBuy);

    // "dealHKBuySelectNum" ... "dealUSSellSelectNum".
    static QString quantityPresetKey(qint64 marketType, bool isBuy);
};

} // namespace qz
