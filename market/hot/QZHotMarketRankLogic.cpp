/*
 * Loads, stores and formats the rows of the ranking tiles. A tab index becomes a tag through
 * currentTag, and the tag picks the ListSpec that shapes the request as well as the slot in m_rows
 * and m_selected. Answers of two message types go through rankRowsOf into generic rows, takeRows
 * stores them and emits listChanged, and cellAt reads them back by field name. Tags are therefore
 * positions in lists(), and column identifiers are message field names; changing either affects
 * requests, storage and display together.
 */
#include "market/hot/QZHotMarketRankLogic.h"

#include "charts/data/KLineCommon.h"
#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/descriptor.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHotRank, "qz.market.hot.rank")

QString QZHotMarketRankLogic::field(const Row &row, const QString &name)
{
    // The name is looked up in the message's descriptor at run time, which lets one table serve
    // both record types. It must match the message definition exactly, including case.
    if (!row)
        return QString();
    const google::protobuf::FieldDescriptor *f = row->GetDescriptor()->FindFieldByName(name.toStdString());
    // Reflection's GetString may only be called on a single string field; protobuf treats another
    // type or a repeated field as a fatal error. Such a field reads as empty here.
    if (!f || f->type() != google::protobuf::FieldDescriptor::TYPE_STRING || f->is_repeated())
        return QString();
    return QString::fromStdString(row->GetReflection()->GetString(*row, f));
}

QZHotMarketRankLogic::QZHotMarketRankLogic(Kind kind, qint64 marketType, QObject *parent)
    : QObject(parent), m_kind(kind), m_marketType(marketType)
{
    // Both containers get one slot per list of the kind, so a tag valid for one is valid for the
    // other; -1 means no row chosen.
    const qsizetype n = lists(kind).size();
    m_rows.resize(n);
    m_selected = QList<qint64>(n, -1);
}

QList<QZHotMarketRankLogic::ListSpec> QZHotMarketRankLogic::lists(Kind kind)
{
    // Each tag must equal its position, because the tag is used as an index into this list. The
    // fund-flow lists share the column fundFlow but keep separate keys, and so separate channels.
    if (kind == Kind::TurnOver)
        return {{QStringLiteral("turnOverRatio"), 0, QStringLiteral("换手率")},
                {QStringLiteral("turnOver"), 1, QStringLiteral("成交额")},
                {QStringLiteral("relativeRatio"), 2, QStringLiteral("量比")}};
    if (kind == Kind::FundFlow)
        return {{QStringLiteral("fundIn"), 0, QStringLiteral("资金流入"), QStringLiteral("fundFlow"), QStringLiteral("净流入")},
                {QStringLiteral("fundOut"), 1, QStringLiteral("资金流出"), QStringLiteral("fundFlow"), QStringLiteral("净流入")}};
    return {{QStringLiteral("swing"), 0, QStringLiteral("振幅")}, {QStringLiteral("entrustRatio"), 1, QStringLiteral("委比")}};
}

QList<qint64> QZHotMarketRankLogic::tabTags() const
{
    if (m_kind != Kind::TurnOver)
        return {0, 1};
    // Positions and tags part here: the second US tab has index 1 but tag 2.
    if (m_marketType == 2)
        return {0, 2};
    if (m_marketType == 0 && canReadLv2 && !canReadLv2())
        return {1};
    return {0, 1, 2};
}

QStringList QZHotMarketRankLogic::tabTitles() const
{
    const QList<ListSpec> all = lists(m_kind);
    QStringList out;
    // Titles follow tabTags, so tab i always names the list with the i-th tag. The US prefix is
    // left off for fund flow.
    for (qint64 tag : tabTags())
        out.append((m_marketType == 2 && m_kind != Kind::FundFlow ? QStringLiteral("主要美股") : QString()) + all.at(tag).title);
    return out;
}

QStringList QZHotMarketRankLogic::identifiers(const ListSpec &list)
{
    // These names are handed to field() by cellAt. Their order must match headerTitles column by
    // column; for fundIn the last one is fundFlow, not the key.
    return {QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
            QStringLiteral("highAndLowLimited"), list.columnKey()};
}

QStringList QZHotMarketRankLogic::headerTitles(const ListSpec &list)
{
    return {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("涨跌幅"), list.columnTitle()};
}

qint64 QZHotMarketRankLogic::currentTag() const
{
    const QList<qint64> tags = tabTags();
    // The swing tile: the entrust ratio for any index but 0; the turnover
    // tile's single-tab Hong Kong basic member: always the turnover.
    if (m_kind != Kind::TurnOver)
        return curentIndex == 0 ? 0 : 1;
    // An index beyond the tabs falls back to the first: with the single tab {1}, index 2 gives tag
    // 1, while with {0, 2} index 1 gives tag 2.
    return curentIndex >= 0 && curentIndex < tags.size() ? tags.at(curentIndex) : tags.first();
}

QZHotMarketRankLogic::ListSpec QZHotMarketRankLogic::currentList() const
{
    return lists(m_kind).at(currentTag());
}

QString QZHotMarketRankLogic::listType() const
{
    // Any market type other than 0 and 2 gets "6".
    return m_marketType == 0 ? QStringLiteral("4") : (m_marketType == 2 ? QStringLiteral("5") : QStringLiteral("6"));
}

QString QZHotMarketRankLogic::stockDataType() const
{
    switch (m_marketType) {
    case 0:
        return QStringLiteral("10000");
    case 1:
        return QStringLiteral("30000");
    case 2:
        return QStringLiteral("20000");
    default:
        return QString();
    }
}

void QZHotMarketRankLogic::refresh()
{
    const ListSpec list = currentList();
    if (m_kind == Kind::FundFlow)
        sendFundFlow(list);
    else
        sendList(list);
}

void QZHotMarketRankLogic::takeRows(qint64 tag, QList<Row> rows)
{
    // A tag outside the table is dropped without a signal.
    if (tag < 0 || tag >= m_rows.size())
        return;
    // Stored before the signal, so a listener that calls rows() sees the new list. The chosen row
    // in m_selected is a position and stays as it was, even if another stock now stands there.
    m_rows[tag] = std::move(rows);
    Q_EMIT listChanged(tag);
}

template <class Records>
static QList<QZHotMarketRankLogic::Row> rankRowsOf(const Records &records)
{
    using Record = typename Records::value_type;
    QList<QZHotMarketRankLogic::Row> out;
    out.reserve(records.size());
    // Each record is copied into its own shared pointer, so a row outlives the answer it came
    // from.
    for (const Record &r : records)
        out.append(std::make_shared<const Record>(r));
    return out;
}

void QZHotMarketRankLogic::sendList(const ListSpec &list)
{
    HqPublicQueryAllListRequest m;
    m.set_listtype(listType().toStdString());
    // The first ten records in descending order; the numbers travel as text.
    m.set_offset("0");
    m.set_limit("10");
    m.set_key(list.key.toStdString());
    m.set_order("DESC");
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = list.key;
    // The tag travels with the request, so an answer lands in the list it was asked for even if
    // the user has changed tabs meanwhile.
    options.context = list.tag;
    const bool entrust = list.key == QLatin1String("entrustRatio");
    // The failure callback gets no context, so it captures the tag itself.
    options.onFailure = [this, entrust, tag = list.tag](const qz::RequestFailure &failure) {
        if (entrust && failure.kind == qz::RequestFailure::Kind::Refused)
            qCInfo(lcHotRank, "data coming!");
        // An answer that does not read empties its list; a refusal keeps it.
        if (failure.kind == qz::RequestFailure::Kind::Unreadable)
            takeRows(tag, {});
    };
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(requestNumber()), &m,
        [this, entrust](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            if (entrust)
                qCInfo(lcHotRank, "data coming!");
            takeRows(context.toLongLong(), rankRowsOf(answer.data()));
        },
        options);
}

void QZHotMarketRankLogic::sendFundFlow(const ListSpec &list)
{
    // Tag 0 asks for type "0" in descending order, tag 1 for type "1" in ascending order.
    const bool inflow = list.tag == 0;
    HqPublicQueryFundFlowListRequest m;
    // For an unknown market type the field is left unset rather than sent as an empty text.
    if (const QString type = stockDataType(); !type.isEmpty())
        m.set_datatype(type.toStdString());
    m.set_order(inflow ? "DESC" : "ASC");
    m.set_offset("0");
    m.set_limit("10");
    m.set_fundflowtype(inflow ? "0" : "1");
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = list.key;
    options.context = list.tag;
    // As in sendList, only an unreadable answer clears the rows; other failures leave them
    // standing.
    options.onFailure = [this, tag = list.tag](const qz::RequestFailure &failure) {
        if (failure.kind == qz::RequestFailure::Kind::Unreadable)
            takeRows(tag, {});
    };
    qz::Request::send<HqPublicQueryFundFlowListResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(requestNumber()), &m,
        [this](const HqPublicQueryFundFlowListResponse &answer, const QVariant &context) {
            takeRows(context.toLongLong(), rankRowsOf(answer.data()));
        },
        options);
}

void QZHotMarketRankLogic::selectTab(qint64 index)
{
    // The index is set first because currentTag reads it. The signal comes before the request, so
    // the table shows the rows already held for that tab while the new ones are on their way.
    curentIndex = index;
    Q_EMIT listChanged(currentTag());
    refresh();
}

const QList<QZHotMarketRankLogic::Row> &QZHotMarketRankLogic::rows(qint64 tag) const
{
    // A static list, because the function returns a reference that must outlive the call.
    static const QList<Row> none;
    return tag >= 0 && tag < m_rows.size() ? m_rows.at(tag) : none;
}

qint64 &QZHotMarketRankLogic::selectedRow(qint64 tag)
{
    static qint64 none;
    // Reset on each call, so a value written through the reference for an unknown tag is not read
    // back by the next one.
    none = -1;
    return tag >= 0 && tag < m_selected.size() ? m_selected[tag] : none;
}

QZHotMarketRankLogic::Cell QZHotMarketRankLogic::cellAt(const QString &identifier, qint64 row) const
{
    using namespace qz::hotcell;
    // Worked out before the row is read, so that the no-data text is aligned like the rest of its
    // column.
    const bool right = identifier != QLatin1String("securityCode") && identifier != QLatin1String("name");
    const QList<Row> &list = rows(currentTag());
    if (row < 0 || row >= list.size())
        return {QString::fromLatin1(kNoData), kMainText, right};
    const Row &vo = list.at(row);
    const QString text = field(vo, identifier);
    if (text.isEmpty())
        return {QString::fromLatin1(kNoData), kMainText, right};
    // The price is coloured by the sign of the change, not by its own value.
    const QString change = field(vo, QStringLiteral("highAndLowLimited"));
    if (identifier == QLatin1String("securityCode") || identifier == QLatin1String("name")) {
        // The watchlist is asked with the full code; the market suffix is cut only for display.
        const bool watched = isInWatchlist && isInWatchlist(field(vo, QStringLiteral("securityCode")));
        return {identifier == QLatin1String("name") ? text : cutMarketSuffix(text), watched ? kWatchlist : kMainText, false};
    }
    if (identifier == QLatin1String("lastPrice"))
        return {text, colorKeyBySign(change, true), true};
    if (identifier == QLatin1String("highAndLowLimited"))
        return {signedText(text, Percent::NonZero), colorKeyBySign(change, true), true};
    // The one ranking column coloured by its own sign. The others, such as swing or turnOverRatio,
    // fall through to the plain text below.
    if (identifier == QLatin1String("fundFlow"))
        return {KLineCommon::changeValuePattern(valueOf(text)), colorKeyBySign(text), true};
    return {text, kMainText, true};
}

std::optional<QZStockItem> QZHotMarketRankLogic::itemAt(qint64 tag, qint64 row) const
{
    const QList<Row> &list = rows(tag);
    if (row < 0 || row >= list.size())
        return std::nullopt;
    const Row &vo = list.at(row);
    // The data type comes from the record and is empty when the record has no such string field.
    return QZStockItem::itemWithCode(field(vo, QStringLiteral("securityCode")), field(vo, QStringLiteral("name")),
                                     field(vo, QStringLiteral("dataType")));
}

std::optional<QZStockItem> QZHotMarketRankLogic::doubleClickItem(qint64 tag, qint64 row) const
{
    const std::optional<QZStockItem> item = itemAt(tag, row);
    if (!item)
        return std::nullopt;
    // Code and name come from the row, but the data type comes from the market: "30000" for market
    // type 1, whatever the record says.
    return QZStockItem::itemWithCode(item->securityCode(), item->name(), stockDataType());
}

bool QZHotMarketRankLogic::selectRow(qint64 tag, qint64 row)
{
    // An unknown tag has an empty list and is refused here too, so selectedRow below refers to a
    // real slot.
    if (row < 0 || row >= rows(tag).size())
        return false;
    qint64 &stored = selectedRow(tag);
    if (row == stored)
        return false;
    stored = row;
    return true;
}

QZHotMarketRankLogic::MoreTarget QZHotMarketRankLogic::moreTarget() const
{
    // The sort key is the list's key, not its column: fundIn and fundOut stay distinct although
    // both show fundFlow.
    const QString key = currentList().key;
    if (m_marketType == 2)
        return {2, 0x55534155, key};
    if (m_marketType == 1)
        return {3, 0x48534C4A, key};
    // Hong Kong, and also any market type other than 1 and 2.
    return {1, 1, key};
}
