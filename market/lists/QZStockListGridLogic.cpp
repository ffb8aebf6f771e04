/*
 * Keeps the rows, paging offsets and sort order of a stock grid that shows one list at a time. A
 * static table says for each list which request it takes, and requestList, a header sort or a
 * sort-jump turns that entry into a message through send. The answer comes back through
 * listAnswer, which checks list and offset before it touches the rows, then advances the offset
 * for the next page. syncShown has to run before dataArrM is read or changed, because
 * stockListType can change on its own and dataArrM must then swap rows with m_parked.
 */
#include "market/lists/QZStockListGridLogic.h"

#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>
#include <QPointer>

#include <array>

Q_LOGGING_CATEGORY(lcStockGrid, "qz.market.lists.stock")

namespace {

// The list code of a sort-jump: four characters read as a big-endian number.
constexpr qint64 stockGridCode(char a, char b, char c, char d)
{
    // The quint8 casts keep a character above 0x7F from sign-extending into the higher bytes.
    // 'U','S','A','U' gives 0x55534155, which is 1431519573.
    return (qint64(quint8(a)) << 24) | (qint64(quint8(b)) << 16) | (qint64(quint8(c)) << 8) | qint64(quint8(d));
}

using StockGridSpec = QZStockListGridLogic::ListSpec;

// SME is listType "10" and ChiNext "9"; NYSE is marketType "2", AMEX "3" and
// Nasdaq "1".
const std::array<StockGridSpec, 11> kStockGridSpecs = {{
    {16, HqPublicQueryAllListRequestMsgType, "2", nullptr, true, false, "全部美股拉取列表回调：count = %ld",
     stockGridCode('U', 'S', 'A', 'U')},
    {17, HqPublicQueryUsMarketBlockRequestMsgType, nullptr, "2", false, true, "纽交所拉取列表回调：count = %ld",
     stockGridCode('U', 'S', 'A', 'V')},
    {18, HqPublicQueryUsMarketBlockRequestMsgType, nullptr, "3", false, true, "美交所拉取列表回调：count = %ld",
     stockGridCode('U', 'S', 'A', 'W')},
    {19, HqPublicQueryUsMarketBlockRequestMsgType, nullptr, "1", false, true, "纳斯达克拉取列表回调：count = %ld",
     stockGridCode('U', 'S', 'A', 'X')},
    {20, HqPublicQueryChinaConceptRequestMsgType, nullptr, nullptr, false, false, "中概股拉取列表回调：count = %ld",
     stockGridCode('U', 'S', 'A', 'Y')},
    {21, HqPublicQueryUsETFBlockRequestMsgType, nullptr, nullptr, false, false, "ETF拉取列表回调：count = %ld", 0},
    {26, HqPublicQueryAShareAllListRequestMsgType, "6", nullptr, true, false, "全部A股拉取列表回调：count = %ld",
     stockGridCode('H', 'S', 'L', 'J')},
    {27, HqPublicQueryAShareAllListRequestMsgType, "7", nullptr, true, false, "沪市主板拉取列表回调：count = %ld",
     stockGridCode('H', 'S', 'L', 'K')},
    {28, HqPublicQueryAShareAllListRequestMsgType, "8", nullptr, true, false, "深市主板拉取列表回调：count = %ld",
     stockGridCode('H', 'S', 'L', 'L')},
    {29, HqPublicQueryAShareAllListRequestMsgType, "10", nullptr, true, false, "中小板拉取列表回调：count = %ld",
     stockGridCode('H', 'S', 'L', 'M')},
    {30, HqPublicQueryAShareAllListRequestMsgType, "9", nullptr, true, false, "创业板拉取列表回调：count = %ld",
     stockGridCode('H', 'S', 'L', 'N')},
}};

QString stockGridNumber(qint64 n) { return QString::number(n); }

// The request messages share these four setters but no base type that has them, hence the
// template. All four values travel as text, offset and limit included.
template <typename Message>
void stockGridFill(Message *m, const QString &key, const QString &order, const QString &offset, const QString &limit)
{
    m->set_key(key.toStdString());
    m->set_order(order.toStdString());
    m->set_offset(offset.toStdString());
    m->set_limit(limit.toStdString());
}

} // namespace

// The result points into the static table, so it stays valid and must not be deleted. A type
// without an entry, such as 22, gives null.
const QZStockListGridLogic::ListSpec *QZStockListGridLogic::specOf(qint64 listType)
{
    for (const StockGridSpec &spec : kStockGridSpecs)
        if (spec.listType == listType)
            return &spec;
    return nullptr;
}

QZStockListGridLogic::QZStockListGridLogic(Market market, QObject *parent)
    : QZBaseMarketListLogic(parent), m_market(market)
{
}

// The two ranges do not overlap, so a list belongs to one market at most. They must grow together
// with the table: an entry outside them is never requested.
bool QZStockListGridLogic::ownsList(qint64 listType) const
{
    return m_market == Market::US ? listType >= 16 && listType <= 21 : listType >= 26 && listType <= 30;
}

// Going from list 16 to 17 moves the rows of 16 into m_parked and takes those of 17 out, or an
// empty list if 17 has none yet. m_shown starts at -1, which no market owns, so the first call
// parks nothing.
void QZStockListGridLogic::syncShown()
{
    if (m_shown == stockListType)
        return;
    if (ownsList(m_shown))
        m_parked.insert(m_shown, std::move(dataArrM));
    // The assignment also gives dataArrM a defined value again after the move above.
    dataArrM = ownsList(stockListType) ? m_parked.take(stockListType) : QList<QZMarketListBlinkModel>();
    m_shown = stockListType;
}

QList<QZMarketListBlinkModel> *QZStockListGridLogic::rowArray(qint64 listType)
{
    syncShown();
    if (!ownsList(listType))
        return nullptr;
    // Indexing m_parked creates an empty entry for a list not seen before, so the pointer is null
    // for foreign lists alone. Use it at once: a later change of the hash, such as the next
    // syncShown, can invalidate it.
    return listType == stockListType ? &dataArrM : &m_parked[listType];
}

// Offsets and flags are reset before requestList, which reads them. With jumpedSort off, the
// request takes the shared sort again.
void QZStockListGridLogic::enterList(qint64 listType)
{
    pbLimit = QStringLiteral("100");
    pbOffset = QStringLiteral("0");
    isFirstIn = true;
    jumpedSort = false;
    if (m_market == Market::US && ETFType.isEmpty())
        ETFType = QStringLiteral("0");
    stockListType = listType;
    // This must come between setting stockListType and the clear. The rows of the list being left
    // are parked first, so the clear empties just the list being entered.
    syncShown();
    dataArrM.clear();
    Q_EMIT reloadData();
    requestList(listType);
}

// An empty shared key or order leaves the list's own value in place, and each of the two is taken
// independently.
void QZStockListGridLogic::takeUpSharedSort()
{
    const QZMarketTool *tool = QZMarketTool::shareTool();
    if (!tool->sortKey().isEmpty())
        sortKey = tool->sortKey();
    if (!tool->sortAsc().isEmpty())
        sortAsc = tool->sortAsc();
}

void QZStockListGridLogic::requestStockList()
{
    if (ownsList(stockListType))
        requestList(stockListType);
}

void QZStockListGridLogic::requestList(qint64 listType)
{
    const ListSpec *spec = specOf(listType);
    if (!spec || !ownsList(listType))
        return;
    // The order of a sort-jump is not written to the shared sort, so taking that up here would
    // make the next page come in another order than the rows above it.
    if (!jumpedSort)
        takeUpSharedSort();
    updateHeaderCellSortLogoBySortedKey(ownKey(), ownOrder());
    // Notes the offset this request starts from. listAnswer compares it with pbOffset, so a
    // request that skips this step would have its answer judged by an older offset.
    pbLastReqOffset = pbOffset;
    send(*spec, ownKey(), ownOrder(), pbOffset, pbLimit, Kind::Plain);
}

// Starts over from the first page without clearing the rows, which stay until the answer arrives.
void QZStockListGridLogic::refreshdata()
{
    pbOffset = QStringLiteral("0");
    pbLimit = QStringLiteral("100");
    requestStockList();
}

void QZStockListGridLogic::send(const ListSpec &spec, const QString &key, const QString &order, const QString &offset,
                                const QString &limit, Kind kind)
{
    HqPublicQueryAllListRequest all;
    HqPublicQueryUsMarketBlockRequest exchange;
    HqPublicQueryChinaConceptRequest ccs;
    HqPublicQueryUsETFBlockRequest etf;
    google::protobuf::Message *message = nullptr;
    // The request number picks which message is filled, and any number not named here goes out as
    // the ETF message. The C strings of the table are handed to the setters as they are, so an
    // entry using one of the all-list numbers needs a serverListType, and an exchange entry a
    // marketType.
    switch (spec.requestNumber) {
    case HqPublicQueryAllListRequestMsgType:
    case HqPublicQueryAShareAllListRequestMsgType:
        stockGridFill(&all, key, order, offset, limit);
        all.set_listtype(spec.serverListType);
        message = &all;
        break;
    case HqPublicQueryUsMarketBlockRequestMsgType:
        stockGridFill(&exchange, key, order, offset, limit);
        exchange.set_markettype(spec.marketType);
        message = &exchange;
        break;
    case HqPublicQueryChinaConceptRequestMsgType:
        stockGridFill(&ccs, key, order, offset, limit);
        message = &ccs;
        break;
    default:
        stockGridFill(&etf, key, order, offset, limit);
        etf.set_code(ETFcode.toStdString());
        etf.set_type(ETFType.isEmpty() ? std::string("0") : ETFType.toStdString());
        message = &etf;
        break;
    }
    const qint64 listType = spec.listType;
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("list");
    options.context = listType;
    // The failure callback may run after this object is gone, so it holds a guarded pointer and
    // checks it first.
    QPointer<QZStockListGridLogic> self(this);
    // A payload that cannot be read is an answer without records.
    options.onFailure = [self, listType, kind](const qz::RequestFailure &failure) {
        if (self && failure.kind == qz::RequestFailure::Kind::Unreadable)
            self->listAnswer(HqDetailBySecurityCodesResponse(), listType, kind);
    };
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, RequestMsgType(spec.requestNumber), message,
        [this, kind](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            listAnswer(answer, context.toLongLong(), kind);
        },
        options);
}

void QZStockListGridLogic::listAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType, Kind kind)
{
    syncShown();
    // Only the list shown, and only while the offset it was asked from holds.
    const ListSpec *spec = specOf(listType);
    if (!spec || listType != stockListType)
        return;
    // The reference matters: the advance further down writes through it into the offset of the
    // right kind. After 100 rows from offset 0, pbOffset is 100 while pbLastReqOffset is still 0,
    // so a second answer to the same request is dropped.
    QString &offset = kind == Kind::Sort ? pbSortOffset : pbOffset;
    const QString &asked = kind == Kind::Sort ? pbSortLastReqOffset : pbLastReqOffset;
    if (asked != offset)
        return;
    // Read before the offset moves on, since afterwards a first page could no longer be told from
    // a later one.
    const bool firstPage = offset == QLatin1String("0");
    // The log line is a printf format with %ld, hence the cast to long. Exchange lists log their
    // first page, the others every page.
    if (!spec->logsFirstPageOnly || firstPage || kind == Kind::Sort)
        qCInfo(lcStockGrid, spec->logLine, long(answer.data_size()));
    QZListRecordRows::takePage(*this, dataArrM, answer, firstPage);
    // A sort answer selects the first row whatever isFirstIn says. A plain one does so once per
    // entry or sort; lists with keepsFirstInWhenEmpty hold the flag through an empty answer, so
    // the first answer that leaves rows still selects.
    if (kind == Kind::Sort) {
        selectRowAndUpdateRightView();
    } else if (isFirstIn && (!spec->keepsFirstInWhenEmpty || !dataArrM.isEmpty())) {
        selectRowAndUpdateRightView();
        isFirstIn = false;
    }
    // Counts the records received, not the limit asked for, so a short page of 37 after offset 100
    // leads to 137. An empty answer leaves the offset where it was.
    offset = stockGridNumber(offset.toLongLong() + answer.data_size());
    // The list's next page follows the jump's rows, a page of the tab's
    // own asked before them is dropped.
    if (kind == Kind::Sort) {
        pbOffset = offset;
        pbLastReqOffset = offset;
    }
    Q_EMIT reloadData();
}

// While the user scrolls the tick does nothing. With no rows there is nothing to refresh by code,
// so the tick doubles as the retry of a first page that brought none.
void QZStockListGridLogic::refreshStockListDetail()
{
    if (isScrollViewing)
        return;
    syncShown();
    if (dataArrM.isEmpty()) {
        refreshdata();
        return;
    }
    QZListRecordRows::requestDetail(*this, getCurrentScreenVisibleDataArr(), stockListType,
                                    [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
                                        refreshAnswer(answer, context.toLongLong());
                                    });
}

void QZStockListGridLogic::refreshAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType)
{
    syncShown();
    // Scrolling may have begun or the list changed since the tick asked, so both are checked again
    // here. An empty answer leaves the rows as they are.
    if (isScrollViewing || answer.data_size() == 0 || listType != stockListType)
        return;
    QZListRecordRows::mergeAndRedraw(*this, answer, m_market == Market::US ? &lcStockGrid() : nullptr);
}

void QZStockListGridLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty())
        return;
    syncShown();
    const QString order = descriptors.front().ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString key =
        descriptors.front().key == QLatin1String("ssrq") ? QStringLiteral("listingDate") : descriptors.front().key;
    isFirstIn = true;
    jumpedSort = false;
    sortKey = key;
    sortAsc = order;
    // Published to the shared sort because the next page goes through requestList, which reads it
    // back. Without this an older shared sort would replace the one just chosen.
    QZMarketTool::shareTool()->setSortKey(key);
    QZMarketTool::shareTool()->setSortAsc(order);
    const ListSpec *spec = specOf(stockListType);
    if (!spec || !ownsList(stockListType))
        return;
    // This path calls send directly, so it sets both offsets itself, as requestList would have
    // done. With 250 rows shown the limit is 250, and the answer moves pbOffset to 250, ready for
    // the next page.
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    // As many rows as are shown come back in the new order; an empty list
    // asks none, and the next tick asks its first page.
    send(*spec, key, order, QStringLiteral("0"), stockGridNumber(dataArrM.size()), Kind::Plain);
}

void QZStockListGridLogic::reloadDataSortedBy(const QString &key, qint64 orderDirection, qint64 listCode)
{
    const QString order = orderDirection == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    isFirstIn = true;
    const ListSpec *spec = nullptr;
    // A zero code marks a list without a sort-jump, so zero never matches. ownsList keeps a US
    // code from having an effect in the A-share grid and the other way round.
    for (const StockGridSpec &candidate : kStockGridSpecs)
        if (candidate.jumpCode != 0 && candidate.jumpCode == listCode && ownsList(candidate.listType))
            spec = &candidate;
    if (!spec)
        return;
    sortKey = key;
    sortAsc = order;
    jumpedSort = true;
    if (spec->listType == stockListType)
        updateHeaderCellSortLogoBySortedKey(key, order);
    // rowArray cannot give null here, since the entry found belongs to this market. As many rows
    // as the list holds are asked for again, or 100 if it holds none.
    const QList<QZMarketListBlinkModel> &rows = m_market == Market::US ? *rowArray(spec->listType) : dataArrM;
    const QString limit = rows.isEmpty() ? QStringLiteral("100") : stockGridNumber(rows.size());
    if (spec->listType == 16) {
        // The all-US jump keeps its own offsets, so its answer replaces the
        // list whatever page of the tab came first.
        pbSortOffset = QStringLiteral("0");
        pbSortLastReqOffset = QStringLiteral("0");
        send(*spec, key, order, QStringLiteral("0"), limit, Kind::Sort);
        return;
    }
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    send(*spec, key, order, QStringLiteral("0"), limit, Kind::Plain);
}

// The jump is tested first, so takeSharedSort does not run and sortKey and sortAsc keep the order
// of the jump.
void QZStockListGridLogic::reloadTableListBySorted()
{
    if (jumpedSort || !qz::marketlist::takeSharedSort(sortKey, sortAsc))
        return;
    isFirstIn = true;
    refreshdata();
}

// The header mark is set before the shared sort is looked at; if that leads to a reload,
// requestList sets the mark again with the new order.
void QZStockListGridLogic::listDidAppear()
{
    if (currentSelectedStockItem && QZStockItem::isValid(*currentSelectedStockItem))
        refreshRightViewData(*currentSelectedStockItem);
    updateTableColumnsPreference();
    updateHeaderCellSortLogoBySortedKey(ownKey(), ownOrder());
    reloadTableListBySorted();
}
