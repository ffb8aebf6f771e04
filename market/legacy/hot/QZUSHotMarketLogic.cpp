/*
 * Keeps the index slots and block cards of the older US hot page and answers its clicks. Index
 * answers and chart panel quotes both write through setSlotQuote, and the later one stands.
 * m_items holds the stock behind each button and is replaced whole by an index answer, while
 * m_slots holds what the button shows. The two reload flags decide what updateStockListData asks
 * again.
 */
#include "market/legacy/hot/QZUSHotMarketLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "market/legacy/hot/QZMarketHotLogic.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <cmath>

namespace {

struct USHotBuiltInIndex
{
    const char *code;
    const char *name;
    const char *dataType;
};
constexpr USHotBuiltInIndex kUSHotBuiltIn[QZUSHotMarketLogic::kSlots] = {
    {"DJI", "道琼斯", "20001"}, {"QQQ", "纳斯达克100", "20002"}, {"GSPC", "标普500", "20001"}};
constexpr const char *kUSHotNasdaqCode = "QQQ";

// Fields are carried over by key through a dictionary, so one function serves both a block and the
// stocks inside it.
QZMraketSocketModel usHotRow(const google::protobuf::Message &record)
{
    QZMraketSocketModel row;
    row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(record));
    return row;
}

} // namespace

std::optional<QZUSHotMarketLogic::Quote> QZUSHotMarketLogic::quoteTitle(const QString &change, const QString &percent,
                                                                        const QString &last)
{
    bool ok = false;
    const double v = change.toDouble(&ok);
    const double c = ok ? v : 0.0;
    if (std::isnan(c))
        return std::nullopt;
    // Only the percent gets a plus, and "%" is added only if missing: last "100", change "1.5" and
    // percent "0.8" or "0.8%" both give "100 1.5 +0.8%". Text that is no number counts as 0 and
    // gets kStop.
    QString pct = c > 0 ? QLatin1Char('+') + percent : percent;
    if (!percent.contains(QLatin1Char('%')))
        pct += QLatin1Char('%');
    const char *color = c > 0 ? qz::hotcell::kRise : (c < 0 ? qz::hotcell::kFall : qz::hotcell::kStop);
    return Quote{QStringLiteral("%1 %2 %3").arg(last, change, pct), color};
}

QZStockItem QZUSHotMarketLogic::builtInItem(int slot)
{
    // No range check: the slot must lie between 0 and kSlots - 1.
    const USHotBuiltInIndex &b = kUSHotBuiltIn[slot];
    return QZStockItem::itemWithCode(QString::fromLatin1(b.code), QString::fromUtf8(b.name),
                                     QString::fromLatin1(b.dataType));
}

QZUSHotMarketLogic::QZUSHotMarketLogic(QZSocketManager *sockets, SetCurrentStock setCurrentStock, QObject *parent)
    : QObject(parent), m_sockets(sockets), m_setCurrentStock(std::move(setCurrentStock))
{
    // No quote is known before the first answer or panel quote: the buttons
    // say so instead of showing built-in figures.
    for (int i = 0; i < kSlots; ++i) {
        // The built-in items give the buttons something to open, and the panels a code to match,
        // before the first answer.
        m_items.append(builtInItem(i));
        m_slots[size_t(i)] = {QString::fromUtf8(kUSHotBuiltIn[i].name), QString::fromLatin1(qz::hotcell::kNoData),
                              qz::hotcell::kStop};
    }
}

// Asks for both lists whatever the flags say, unlike updateStockListData.
void QZUSHotMarketLogic::refreshUSHoteStcokList()
{
    requestUSIndexList();
    requestModulesList();
}

void QZUSHotMarketLogic::updateStockListData()
{
    if (shouldReloadIndexList)
        requestUSIndexList();
    if (shouldReloadModulesList)
        requestModulesList();
}

void QZUSHotMarketLogic::viewWillDisappear()
{
    shouldReloadIndexList = shouldReloadModulesList = true;
}

void QZUSHotMarketLogic::requestUSIndexList()
{
    QZMarketHotLogic::askIndexList(m_lifetime.owner(), m_sockets,
                                   [this](const HqIndexSimpleDataListResponse &answer) { takeIndexAnswer(answer); });
}

void QZUSHotMarketLogic::requestModulesList()
{
    HqPublicQueryLeadBlockRequest m;
    m.set_limit(std::to_string(kCards));
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("blocks");
    qz::Request::send<HqQueryBlockResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryLeadBlockRequestMsgType, &m,
        [this](const HqQueryBlockResponse &answer) {
            QList<QZMraketSocketModel> blocks;
            for (const IndustryBlockListVO &vo : answer.data()) {
                QZMraketSocketModel block = usHotRow(vo);
                // The stocks of a block are a nested list and are converted one by one into its
                // consListArray.
                for (const HqZGGDataVO &stock : vo.conslist())
                    block.consListArray.append(usHotRow(stock));
                blocks.append(block);
            }
            takeBlockAnswer(blocks);
        },
        options);
}

void QZUSHotMarketLogic::takeIndexAnswer(const HqIndexSimpleDataListResponse &answer)
{
    // An empty list keeps the present items and leaves the flag set, so the next update asks
    // again.
    if (answer.uslist().empty())
        return;
    m_items.clear();
    for (int i = 0; i < answer.uslist_size(); ++i) {
        const HqIndexSimpleDataVO &vo = answer.uslist(i);
        // Entries beyond kSlots are held too, though only the first kSlots have a button.
        // slotChanged goes out inside this loop while m_items is still filling; indexesChanged
        // follows once it is complete.
        m_items.append(QZStockItem::itemWithCode(QString::fromStdString(vo.securitycode()),
                                                 QString::fromStdString(vo.name()),
                                                 QString::fromStdString(vo.datatype())));
        if (i < kSlots)
            setSlotQuote(i, QString::fromStdString(vo.name()), QString::fromStdString(vo.highandlow()),
                         QString::fromStdString(vo.highandlowlimited()), QString::fromStdString(vo.lastprice()));
    }
    shouldReloadIndexList = false;
    Q_EMIT indexesChanged();
}

void QZUSHotMarketLogic::takeBlockAnswer(const QList<QZMraketSocketModel> &blocks)
{
    // Cards past the end of a short answer keep the block they had.
    for (int i = 0; i < blocks.size() && i < kCards; ++i) {
        m_blocks[size_t(i)] = blocks.at(i);
        Q_EMIT blockChanged(i);
    }
    // More blocks than cards: asked again on the next update.
    if (blocks.size() <= kCards)
        shouldReloadModulesList = false;
}

void QZUSHotMarketLogic::takePanelQuote(int slot, const QString &code, const QString &name, const QString &change,
                                        const QString &percent, const QString &last)
{
    // m_items can be shorter than kSlots after a short answer, so both limits are checked before
    // the code is compared.
    if (slot < 0 || slot >= kSlots || slot >= m_items.size() || m_items.at(slot).securityCode() != code)
        return;
    setSlotQuote(slot, name, change, percent, last);
}

void QZUSHotMarketLogic::setSlotQuote(int slot, const QString &name, const QString &change, const QString &percent,
                                      const QString &last)
{
    IndexSlot &s = m_slots[size_t(slot)];
    // The name is written even when the change reads as NaN; title and colour then keep their last
    // values.
    s.name = name;
    if (const std::optional<Quote> q = quoteTitle(change, percent, last)) {
        s.title = q->title;
        s.color = q->color;
    }
    Q_EMIT slotChanged(slot);
}

void QZUSHotMarketLogic::buttonClicked(int slot)
{
    if (slot < 0 || slot >= m_items.size() || !usHotMarketBlock)
        return;
    // The button in slot 1 opens nothing while it holds this code. If an answer puts another index
    // there, the button opens that one.
    if (slot == 1 && m_items.at(slot).securityCode() == QLatin1String(kUSHotNasdaqCode))
        return;
    usHotMarketBlock(m_items.at(slot));
}

void QZUSHotMarketLogic::panelDoubleClicked(const QZStockItem &item)
{
    // Here the code alone decides, whichever panel the item comes from.
    if (item.securityCode() == QLatin1String(kUSHotNasdaqCode) || !usHotMarketBlock)
        return;
    usHotMarketBlock(item);
}

// A click on a card's row changes the current stock and does not go through usHotMarketBlock.
void QZUSHotMarketLogic::cardRowClicked(const QZMraketSocketModel &row)
{
    if (m_setCurrentStock)
        m_setCurrentStock(QZStockItem::itemWithCode(row.securityCode(), row.name, row.dataType));
}
