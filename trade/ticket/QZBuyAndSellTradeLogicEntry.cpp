// The order ticket's entry: the type menu and what a type does to the price,
// the price sources, the step buttons, the text rules of the price and
// quantity fields and the quantity presets.

#include "trade/ticket/QZBuyAndSellTradeLogic.h"

#include "common/QZPreferenceManager.h"
#include "common/text/QZTradeInputRules.h"
#include "common/text/QZTradePriceStep.h"
#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"
#include "platform/QZDispatch.h"
#include "trade/ticket/QZDealLockLogic.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeViewDataRequest.h"

namespace {

using EntryFields = QZBuyAndSellTradeFields;
using qz::QZTradeOrderTypes;
using qz::TradeOrderType;

// Grey-market type of a Hong Kong ticket.
constexpr int kEntryGreyMarketTag = 4;

// A tag with no type in this market counts as not grey-market, since the lookup can return null.
bool entryIsGreyMarket(qint64 market, int tag)
{
    const TradeOrderType *type = QZTradeOrderTypes::orderTypeForTag(market, tag);
    return type && type->greyMarketOnly;
}

} // namespace

// Call this once per object: a second call would add a second set of connections, and each signal
// would then run its handler twice.
void QZBuyAndSellTradeLogic::connectEntryAndPower()
{
    connect(this, &QZBuyAndSellTradeLogic::biggestSellOrBuyWanted, this, [this](bool debounced) {
        if (debounced)
            requestedBiggestSellOrBuy();
        else
            reqBiggestSellOrBuy();
    });
    connect(this, &QZBuyAndSellTradeLogic::enableBalanceWanted, this,
            &QZBuyAndSellTradeLogic::refreshEnableBalance);
}

// ---- Order types ----------------------------------------------------------------------------

QList<QZBuyAndSellTradeLogic::EntryMenuItem> QZBuyAndSellTradeLogic::dealTypeMenu()
{
    // The first menu built puts the check mark on tag 0. Later calls keep whatever
    // dealTypeChangeAction or applyOrderType has stored since.
    if (!m_dealTypeMenuBuilt) {
        m_dealTypeMenuBuilt = true;
        m_dealTypeChecked = 0;
    }
    QList<EntryMenuItem> items;
    const QString code = f().text(currentLayout(), EntryFields::kCodeField);
    for (const TradeOrderType &type : QZTradeOrderTypes::orderTypes(m_markType)) {
        EntryMenuItem item;
        item.tag = type.tag;
        item.title = type.menuTitle;
        item.checked = type.tag == m_dealTypeChecked;
        // Only a grey-market type has its enabled flag worked out, from the code now in the field.
        // Other rows keep the default of EntryMenuItem.
        if (type.greyMarketOnly)
            item.enabled = QZTradeOrderTypes::greyMarketTypeEnabled(rangeOfString(code),
                                                                     greyMarketCodes());
        items << item;
    }
    return items;
}

// Takes a menu choice along one of two paths. A type without a disclosure is applied at once; one
// with a disclosure is parked in m_pendingDisclosureTag until disclosureStateAnswered picks it up.
void QZBuyAndSellTradeLogic::dealTypeChangeAction(int tag)
{
    const TradeOrderType *type = QZTradeOrderTypes::orderTypeForTag(m_markType, tag);
    if (!type)
        return;
    // A disabled grey-market item does nothing.
    if (entryIsGreyMarket(m_markType, tag) &&
        !QZTradeOrderTypes::greyMarketTypeEnabled(
            rangeOfString(f().text(currentLayout(), EntryFields::kCodeField)), greyMarketCodes()))
        return;
    if (type->needsDisclosure) {
        // The member sees the choice at once; the type and its code apply
        // only once the disclosure lets them through, and until then the
        // order sends nothing (its type named is not the type applied).
        m_dealTypeChecked = tag;
        f().setText(currentLayout(), EntryFields::kTypeField, type->typeText);
        // Stored before the request goes out, so that the answer finds the tag however soon it
        // comes.
        m_pendingDisclosureTag = tag;
        // Tags are looked up per market, so the tag alone does not identify the grey-market type;
        // the market has to match too.
        if (tag == kEntryGreyMarketTag && m_markType == kMarketHK)
            m_requests->requestGetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
        else
            m_requests->requestGetConditionSingleRiskExposureState();
        return;
    }
    // Drops a choice still waiting for its disclosure, so that a late answer cannot apply the
    // earlier type over this one.
    m_pendingDisclosureTag = -1;
    applyOrderType(*type);
}

// Finishes the choice that dealTypeChangeAction parked. The exchange empties the pending tag as it
// reads it, so one choice is used by one answer and a repeated answer finds -1.
void QZBuyAndSellTradeLogic::disclosureStateAnswered(bool accepted)
{
    const int tag = std::exchange(m_pendingDisclosureTag, -1);
    const TradeOrderType *type = QZTradeOrderTypes::orderTypeForTag(m_markType, tag);
    if (!type)
        return;
    // The type is not applied here. The signal carries the tag because the pending one has already
    // been cleared above.
    if (!accepted) {
        Q_EMIT riskDisclosureWanted(tag);
        return;
    }
    applyOrderType(*type);
}

// Both paths of a type choice end here. The check mark is set again because the path without a
// disclosure has not set it yet.
void QZBuyAndSellTradeLogic::applyOrderType(const qz::TradeOrderType &type)
{
    m_dealTypeChecked = type.tag;
    if (m_markType == kMarketHK)
        HKSelectRowChangeType(type.typeText, type.tag);
    else
        USSelectRowChangeType(type.typeText, type.tag);
    reportConditionForm();
    // An auction or market order has no amount of its own.
    refreshStockData();
}

void QZBuyAndSellTradeLogic::getConditionSingleStateCallBack(bool signedAlready)
{
    disclosureStateAnswered(signedAlready);
}

// Finds the type by its shown text in the current market's list and sets the hint, the price cover
// and the price source to match. A text that fits no type is treated as a price in use with no
// hint, so the field stays open for entry.
void QZBuyAndSellTradeLogic::applyTypeCover(Layout layout, const QString &typeText)
{
    const TradeOrderType *type = nullptr;
    for (const TradeOrderType &candidate : QZTradeOrderTypes::orderTypes(m_markType))
        if (candidate.typeText == typeText)
            type = &candidate;
    const TradeOrderType::Price price = type ? type->price : TradeOrderType::Price::InUse;
    const bool hint = type && !type->hint.isEmpty();
    if (hint)
        f().setTypeHintText(layout, type->hint);
    f().setTypeHintVisible(layout, hint);
    switch (price) {
    case TradeOrderType::Price::HiddenEmptied:
        // An auction order has no price of its own.
        f().setText(layout, EntryFields::kPriceField, QString());
        f().setPriceCovered(layout, true);
        break;
    // The price text stays in the field under the cover, and the source menu is switched off with
    // it.
    case TradeOrderType::Price::HiddenKept:
        f().setPriceCovered(layout, true);
        f().setPriceSourceEnabled(layout, false);
        break;
    // Undoes what an earlier type may have left behind, so that going back to a priced order gives
    // the member the field and the source menu again.
    default:
        f().setPriceCovered(layout, false);
        f().setPriceSourceEnabled(layout, true);
        break;
    }
}

// ---- Price sources --------------------------------------------------------------------------

QList<QZBuyAndSellTradeLogic::EntryMenuItem>
QZBuyAndSellTradeLogic::priceSourceMenu(bool buyMenu) const
{
    // The choice is kept per market and per side, so buy and sell can remember different sources.
    const QVariant stored = QZPreferenceManager::getPreferenceValueByKey(
        QZTradeOrderTypes::priceSourceKey(m_markType, buyMenu));
    // An unset key reads as the side's default source.
    const int checked = stored.isValid() ? QZTradeOrderTypes::sidePriceSource(stored, buyMenu)
                                         : QZTradeOrderTypes::defaultPriceSource(buyMenu);
    QList<EntryMenuItem> items;
    const int first = QZTradeOrderTypes::firstPriceSourceTag(buyMenu);
    // Each side owns four tags in a row. From a first tag of 4 the rows are 4, 5, 6 and 7, the
    // range additem files under sell.
    for (int tag = first; tag < first + 4; ++tag)
        items << EntryMenuItem{tag, QZTradeOrderTypes::priceSourceTitle(tag), true, tag == checked};
    return items;
}

void QZBuyAndSellTradeLogic::additem(int tag)
{
    if (tag < 0 || tag > 7)
        return;
    if (m_stockItem && !m_orderedItem)
        subscriptionPrice(*m_stockItem);
    // The side comes from the tag and not from m_isBuy: tag 2 is saved under the buy key and tag 5
    // under the sell key, whichever side the ticket shows.
    const bool buy = tag <= 3;
    QZPreferenceManager::setPreferenceValue(tag, QZTradeOrderTypes::priceSourceKey(m_markType, buy));
    // The chosen source's price replaces the one shown.
    upDatePrice();
}

// ---- Steps ----------------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::addOrMinStepAction(int tag)
{
    // The tag holds both field and direction: 0 is price down, 1 price up, 2 quantity down and 3
    // quantity up. Tag 2, for example, gives Down here and then takes the quantity branch below.
    if (tag < 0 || tag > 3)
        return;
    const Layout layout = currentLayout();
    if (f().text(layout, EntryFields::kCodeField).isEmpty())
        return;
    const auto direction = (tag == 0 || tag == 2) ? qz::QZTradePriceStep::Direction::Down
                                                  : qz::QZTradePriceStep::Direction::Up;
    if (tag <= 1) {
        const QString price = f().text(layout, EntryFields::kPriceField);
        // An empty Hong Kong price has no band to step in.
        const bool steppable = m_markType != kMarketHK || !price.trimmed().isEmpty();
        if (steppable) {
            // No result means no step could be made, and the field keeps its text.
            if (const std::optional<QString> stepped =
                    qz::QZTradePriceStep::steppedPrice(price, m_markType, direction))
                f().setText(layout, EntryFields::kPriceField, *stepped);
        }
    } else if (const std::optional<QString> stepped = qz::QZTradePriceStep::steppedQuantity(
                   f().text(layout, EntryFields::kQuantityField), m_markType, m_tempStep,
                   direction, qz::TradeEntrySurface::Ticket)) {
        f().setText(layout, EntryFields::kQuantityField, *stepped);
    }
    // Read from the field after the step, so an emptied or still empty field does not count as set
    // by the member. fillTradeNumberStyle relies on the quantity flag to leave the member's number
    // alone.
    if (tag <= 1)
        m_priceSetByMember = !f().text(layout, EntryFields::kPriceField).isEmpty();
    else
        m_quantitySetByMember = !f().text(layout, EntryFields::kQuantityField).isEmpty();
    m_currentPrice = f().text(layout, EntryFields::kPriceField);
    // A price the member steps is no longer overwritten by the quote.
    UnorderSubscibe(layout, EntryFields::kPriceField);
    refreshStockData();
    // A new price changes how much the member can buy, so a price step on a buy asks for the
    // maximum again. Quantity steps and sells do not. This is the variant connectEntryAndPower
    // uses for debounced requests.
    if (tag <= 1 && m_isBuy)
        requestedBiggestSellOrBuy();
    updateMarginTip(layout);
}

// ---- Text rules -----------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::entryTextEdited(Layout layout, Role role)
{
    // Writing corrected text back below can report another edit. The flag makes that nested call
    // return at once instead of running the rules again.
    if (m_inEntryEdit || (role != EntryFields::kPriceField && role != EntryFields::kQuantityField))
        return;
    m_inEntryEdit = true;
    const QString text = f().text(layout, role);
    if (role == EntryFields::kQuantityField) {
        const QString edited =
            qz::QZTradeInputRules::editedQuantity(text, qz::TradeEntrySurface::Ticket);
        if (edited != text)
            f().setText(layout, role, edited);
    } else {
        m_currentPrice = text;
        const qz::QZTradeInputRules::PriceEdit edited =
            qz::QZTradeInputRules::editedPrice(text, m_markType, m_oldPrice);
        if (edited.text != text)
            f().setText(layout, role, edited.text);
        // Kept even when the text was left as typed, because the next price edit is judged with
        // this value as its previous state.
        m_oldPrice = edited.decimals;
    }
    // Each path after the flag is set must reach this line; an early return in between would make
    // later edits be ignored.
    m_inEntryEdit = false;
    if (m_yesterdayClosePrice != 0.0f)
        refreshStockData();
    updateMarginTip(layout);
}

// Shows the tip for a margin buy above m_buyNum with a non-zero price. With m_buyNum at 500, a
// quantity of 600 shows it and 500 does not. It is set on each call, so the tip also goes away
// once a condition fails, such as a quantity with no leading count.
void QZBuyAndSellTradeLogic::updateMarginTip(Layout layout)
{
    const std::optional<qint64> quantity =
        qz::TradeQuantityText::leadingCount(f().text(layout, EntryFields::kQuantityField));
    const QString price = f().text(layout, EntryFields::kPriceField);
    const bool tip = quantity && *quantity > m_buyNum && m_isBuy && m_isMargin &&
                     !price.isEmpty() && !qz::TradeDecimal::leadingValue(price).isZero() &&
                     m_entrustType != QLatin1String(QZTradeOrderTypes::kUsMarketEntrustType);
    f().setMarginTipVisible(tip);
}

// ---- Completion ----------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::txtFieldDidResignFirstResponder(Layout layout, Role role)
{
    // Leaving the code field starts the completion: the search runs on a worker, its rows come
    // back to the main thread, and automaticFilling takes the first one.
    if (role != EntryFields::kCodeField || layout != currentLayout())
        return;
    const QString text = f().text(layout, EntryFields::kCodeField);
    m_resultArr.clear();
    if (text.isEmpty())
        return;
    const bool grey = m_markType == kMarketHK &&
                      f().text(layout, EntryFields::kTypeField) == QStringLiteral("暗盘交易");
    const QStringList greyCodes = grey ? greyMarketCodes() : QStringList();
    // A pick from the list or another search after this one wins.
    const quint64 generation = ++m_searchGeneration;
    // The worker uses these local copies. Naming a member inside the lambda would capture this
    // through [=] and read the object from another thread, possibly after it is gone.
    const Rows loaded = m_data;
    const bool dataLoaded = m_dataLoaded;
    const qint64 market = m_markType;
    const Services services = m_services;
    const QPointer<QZBuyAndSellTradeLogic> self(this);
    QZDispatch::globalAsync([=] {
        Rows rows;
        if (grey) {
            // The code table is fetched on the worker only when the ticket has not loaded its own
            // yet.
            rows = greyMarketMatches(services, text, greyCodes,
                                     dataLoaded ? loaded : services.codeTable(), market);
        } else {
            rows = services.search(text, market).mid(0, kHKSearchRowLimit);
        }
        QZDispatch::mainAsync([self, generation, rows = std::move(rows)] {
            // The null test must come first, as the ticket may have been closed meanwhile. If this
            // search was number 7 and another has made the counter 8, its rows are dropped.
            if (!self || generation != self->m_searchGeneration)
                return;
            self->m_resultArr = rows;
            self->automaticFilling();
        });
    });
}

void QZBuyAndSellTradeLogic::automaticFilling()
{
    if (m_resultArr.isEmpty())
        return;
    // Held by value, so the row stays valid whatever the signal and the delegate call below do to
    // m_resultArr.
    const QZSearchStockData row = m_resultArr.first();
    if (!row.codeShowed().isEmpty())
        setBothTexts(EntryFields::kCodeField, row.codeShowed());
    if (!row.cnName().isEmpty())
        setBothTexts(EntryFields::kNameLabel, row.cnName());
    Q_EMIT enableBalanceWanted();
    // The price is requested only when a delegate takes the stock; otherwise just the texts are
    // filled in.
    if (delegateAnswers(BuyOrSellTradeViewDelegate::kComboBoxEditStockItem)) {
        const QZStockItem item = QZStockItem::itemWithCode(row.code(), row.cnName(), row.dataType());
        m_delegate->comboBoxEditVC(m_ticket, item);
        requestStockPrice(item);
    }
    // The rows are used up, so a second call returns at the empty check.
    m_resultArr.clear();
    m_searchIndex = -1;
}

// ---- Presets ------------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::clickCellCallBack()
{
    // The limit follows side and account: sellable for a sell, margin or cash buyable for a buy.
    // One not known yet counts as 0. Passing true below marks this as the member's pick, so it
    // replaces a typed quantity.
    const std::optional<qint64> maximum =
        m_isBuy ? (m_isMargin ? m_marginBuyable : m_cashBuyable) : m_sellable;
    fillTradeNumberStyle(maximum.value_or(0), true);
}

void QZBuyAndSellTradeLogic::fillTradeNumberStyle(qint64 maximum, bool chosen)
{
    const Layout layout = currentLayout();
    // A new maximum leaves the quantity the member set; a preset row or a
    // whole holding the member picks replaces it.
    if (!chosen && !m_isAllTrade && m_quantitySetByMember && !m_isLevClick &&
        !f().text(layout, EntryFields::kQuantityField).isEmpty()) {
        // If the member typed 300 and a maximum of 1000 arrives by itself, the field stays at 300
        // and only the stock data is refreshed.
        refreshStockData();
        return;
    }
    // The quantity now follows the preset, so a later maximum may fill it again.
    if (chosen || m_isAllTrade)
        m_quantitySetByMember = false;
    QZDealLockLogic presets;
    // The click counts for one fill only, hence the exchange. The whole-holding flag goes in as
    // well and is read back after the fill, which may change it.
    presets.setIsLevClick(std::exchange(m_isLevClick, false));
    presets.setIsAllTrade(m_isAllTrade);
    QZDealLockLogic::FillContext context;
    context.markType = m_markType;
    context.isBuy = m_isBuy;
    context.hasCode = !f().text(layout, EntryFields::kCodeField).isEmpty();
    context.maximum = maximum;
    context.unit = m_tempStep;
    context.usMarketOrder =
        m_entrustType == QLatin1String(QZTradeOrderTypes::kUsMarketEntrustType);
    const QZDealLockLogic::Fill fill = presets.fillTradeNumberStyle(context);
    // Copied back before the switch, because two of its cases return early.
    m_isAllTrade = presets.isAllTrade();
    switch (fill.kind) {
    case QZDealLockLogic::Fill::Kind::Skipped:
        refreshStockData();
        return;
    case QZDealLockLogic::Fill::Kind::NoCode:
        return;
    case QZDealLockLogic::Fill::Kind::Empty:
        setBothTexts(EntryFields::kQuantityField, QString());
        break;
    case QZDealLockLogic::Fill::Kind::Quantity:
        setBothTexts(EntryFields::kQuantityField, fill.text());
        break;
    }
    // Focus moves once, until m_isTxtEdit is cleared elsewhere, so later fills do not pull the
    // member out of a field.
    if (!m_isTxtEdit) {
        const QString type = f().text(layout, EntryFields::kTypeField);
        Role target = EntryFields::kPriceField;
        // Tested first, so a condition order goes to the price even when one is filled in.
        // Otherwise an auction order, a market order or a price already present leads to the
        // quantity, and an empty price leads to the price field.
        if (m_entrustType == QLatin1String(QZTradeOrderTypes::kConditionEntrustType))
            target = EntryFields::kPriceField;
        else if (type == QStringLiteral("竞价单") || type == QStringLiteral("市价单") ||
                 !f().text(layout, EntryFields::kPriceField).isEmpty())
            target = EntryFields::kQuantityField;
        f().focus(layout, target);
        m_isTxtEdit = true;
    }
    refreshStockData();
}
