/*
 * Loads, sorts and refreshes five Hong Kong board lists and keeps the one on screen in dataArrM.
 * sendBoard builds the request for a list type, and its channel decides whether pageAnswer,
 * sortAnswer or mergeRows takes the answer. Each offset has a twin holding the offset last asked
 * from, and page and sort answers count only while the two agree. While m_showsBoard is set, the
 * shown board's rows live in dataArrM and not in its own array, so they must be parked before
 * stockListType changes. Without canReadLv2(), boards other than ETF are limited to one page of
 * kBmpRows rows.
 */
#include "market/hk/QZSubHKStockLogic.h"
#include "market/list/QZListRecordRows.h"

#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>

#include <vector>

Q_LOGGING_CATEGORY(lcHKBoard, "qz.market.hk.board")

namespace {

// The five values must stay consecutive and in tab order: reloadDataSortedBy computes the type
// from the tab number.
constexpr qint64 kAll = 6;
constexpr qint64 kMain = 7;
constexpr qint64 kGem = 8;
constexpr qint64 kEtf = 9;
constexpr qint64 kConnect = 10;

// A template because the request types share these four setters by name only; their common base
// Message does not have them.
template <typename Message>
void fillPage(Message *m, const QString &key, const QString &order, const QString &offset, const QString &limit)
{
    m->set_key(key.toStdString());
    m->set_order(order.toStdString());
    m->set_offset(offset.toStdString());
    m->set_limit(limit.toStdString());
}

// The format takes a long, which is why the callers cast the record count.
const char *pageLogLine(qint64 type)
{
    switch (type) {
    case kAll:
        return "全部港股拉取列表回调：count = %ld";
    case kMain:
        return "主板拉取列表回调：count = %ld";
    case kGem:
        return "创业板拉取列表回调：count = %ld";
    case kEtf:
        return "ETF拉取列表回调：count = %ld";
    default:
        return "港股通拉取列表回调：count = %ld";
    }
}

const char *sortLogLine(qint64 type)
{
    switch (type) {
    case kAll:
        return "全部港股bmp拉取列表回调：count = %ld";
    case kMain:
        return "主板bmp拉取列表回调：count = %ld";
    case kGem:
        return "创业板bmp拉取列表回调：count = %ld";
    case kEtf:
        return "ETF bmp拉取列表回调：count = %ld";
    default:
        return "港股通bmp拉取列表回调：count = %ld";
    }
}

QString number(qint64 n) { return QString::number(n); }

} // namespace

QZSubHKStockLogic::QZSubHKStockLogic(QObject *parent) : QZBaseMarketListLogic(parent) {}

// Null means the type is not one of the boards, and callers use it as that test.
QList<QZMarketListBlinkModel> *QZSubHKStockLogic::memberArray(qint64 listType)
{
    switch (listType) {
    case kAll:
        return &allStocksDataArrM;
    case kMain:
        return &mainBoardDataArrM;
    case kGem:
        return &gemDataArrM;
    case kEtf:
        return &etfDataArrM;
    case kConnect:
        return &tongDataArrM;
    default:
        return nullptr;
    }
}

// Tells where a board's rows are at the moment: dataArrM while it is shown, its own array
// otherwise, null for an unknown type. Code that reads or fills a board should come through here,
// as the shown board's own array does not hold its rows.
QList<QZMarketListBlinkModel> *QZSubHKStockLogic::boardArray(qint64 listType)
{
    // The board shown lives in dataArrM itself, so merging into the rows shown
    // never copies the whole board.
    if (listType == stockListType && m_showsBoard && memberArray(listType))
        return &dataArrM;
    return memberArray(listType);
}

QString QZSubHKStockLogic::defaultKey(qint64 listType)
{
    if (listType == kEtf || (listType == kConnect && !canReadLv2()))
        return QStringLiteral("highAndLowLimited");
    return QStringLiteral("securityCode");
}

// The condition must match the one in defaultKey, or a default key would be paired with the other
// key's direction.
QString QZSubHKStockLogic::defaultOrder(qint64 listType)
{
    if (listType == kEtf || (listType == kConnect && !canReadLv2()))
        return QStringLiteral("DESC");
    return QStringLiteral("ASC");
}

// Hands the shown rows back to their board. It picks the array by stockListType, so it must run
// before that changes.
void QZSubHKStockLogic::parkShownBoard()
{
    if (m_showsBoard) {
        if (auto *member = memberArray(stockListType))
            *member = std::move(dataArrM);
    }
    // Needed after the move, which leaves the list in an unspecified state, and also when dataArrM
    // holds just the shortened copy made by handleBmpNoDataCallBack.
    dataArrM.clear();
}

// The reverse of parkShownBoard, called once an answer has been taken. If the board is already
// shown, the answer went straight into dataArrM, and moving the board's own array over it would
// lose the rows.
void QZSubHKStockLogic::showBoard()
{
    if (m_showsBoard)
        return;
    if (auto *member = memberArray(stockListType)) {
        dataArrM = std::move(*member);
        member->clear();
        m_showsBoard = true;
    }
}

void QZSubHKStockLogic::switchBoard(qint64 listType)
{
    // Uses the old stockListType, so it comes before the assignment below.
    parkShownBoard();
    pbLimit = QStringLiteral("100");
    pbOffset = QStringLiteral("0");
    isFirstIn = true;
    jumpedSort = false;
    stockListType = listType;
    // The new board starts empty, so rows from an earlier visit are not shown while its first page
    // is on the way. This also empties the rows just parked when the same board is chosen again.
    if (auto *member = memberArray(listType))
        member->clear();
    // Both lists are empty here, so the board can count as shown without moving anything, and the
    // first page lands directly in dataArrM.
    m_showsBoard = memberArray(listType) != nullptr;
    Q_EMIT reloadData();
    requestStockList();
    Q_EMIT bmpBarWanted(!canReadLv2());
}

void QZSubHKStockLogic::takeUpSharedSort()
{
    // An empty shared value leaves this list's own key or order as it was.
    const QZMarketTool *tool = QZMarketTool::shareTool();
    if (!tool->sortKey().isEmpty())
        sortKey = tool->sortKey();
    if (!tool->sortAsc().isEmpty())
        sortAsc = tool->sortAsc();
}

void QZSubHKStockLogic::sendBoard(qint64 listType, const QString &key, const QString &order, const QString &offset,
                                  const QString &limit, Channel channel)
{
    // Points at one of the locals below, which are declared outside the switch so that they live
    // until the send.
    google::protobuf::Message *message = nullptr;
    HqPublicQueryAllListRequest all;
    HqPublicQueryMainListRequest main;
    HqPublicQueryGemListRequest gem;
    HqPublicQueryHKETFBlockRequest etf;
    HqPublicQuerySecurityConnRequest connect;
    // Starts as the main board's number, which is why the kMain case does not set it.
    RequestMsgType number = HqPublicQueryMainListRequestMsgType;
    switch (listType) {
    case kAll:
        fillPage(&all, key, order, offset, limit);
        all.set_listtype("1");
        message = &all;
        number = HqPublicQueryAllListRequestMsgType;
        break;
    case kMain:
        fillPage(&main, key, order, offset, limit);
        message = &main;
        break;
    case kGem:
        fillPage(&gem, key, order, offset, limit);
        message = &gem;
        number = HqPublicQueryGemListRequestMsgType;
        break;
    case kEtf:
        fillPage(&etf, key, order, offset, limit);
        message = &etf;
        number = HqPublicQueryHKETFBlockRequestMsgType;
        break;
    case kConnect:
        fillPage(&connect, key, order, offset, limit);
        message = &connect;
        number = HqPublicQuerySecurityConnRequestMsgType;
        break;
    default:
        // A type that is no board sends nothing.
        return;
    }
    qz::Request::Options options;
    options.sockets = quoteSockets();
    // Comes back with the answer, which lets the handlers tell an answer for a board left in the
    // meantime.
    options.context = listType;
    QPointer<QZSubHKStockLogic> self(this);
    // Separate channel names keep a new request of one kind from superseding a waiting one of
    // another kind.
    switch (channel) {
    case Channel::Page:
        options.channel = QStringLiteral("page");
        qz::Request::send<HqDetailBySecurityCodesResponse>(
            lifetime().owner(), qz::Request::Connection::Quote, number, message,
            [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
                pageAnswer(answer, context.toLongLong());
            },
            options);
        break;
    case Channel::Sort:
        options.channel = QStringLiteral("sort");
        qz::Request::send<HqDetailBySecurityCodesResponse>(
            lifetime().owner(), qz::Request::Connection::Quote, number, message,
            [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
                sortAnswer(answer, context.toLongLong());
            },
            options);
        break;
    case Channel::BmpRefresh:
        options.channel = QStringLiteral("bmpRef");
        qz::Request::send<HqDetailBySecurityCodesResponse>(
            lifetime().owner(), qz::Request::Connection::Quote, number, message,
            [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
                // Guarded like the page channel.
                if (context.toLongLong() != stockListType || pbLastReqOffset != pbOffset)
                    return;
                mergeRows(answer);
            },
            options);
        break;
    }
}

// Asks for the next page from pbOffset, or for the one short page when the board is limited.
// Callers wanting the list from its start set pbOffset to "0" first.
void QZSubHKStockLogic::requestStockList()
{
    if (!boardArray(stockListType))
        return;
    // A sort chosen through reloadDataSortedBy stays in force; the shared one would overwrite it.
    if (!jumpedSort)
        takeUpSharedSort();
    updateHeaderCellSortLogoBySortedKey(sortKey.isEmpty() ? defaultKey(stockListType) : sortKey,
                                        sortAsc.isEmpty() ? defaultOrder(stockListType) : sortAsc);
    const QString key = sortKey.isEmpty() ? defaultKey(stockListType) : sortKey;
    const QString order = sortAsc.isEmpty() ? defaultOrder(stockListType) : sortAsc;
    if (stockListType == kEtf || canReadLv2()) {
        // Marks which offset is being asked. pageAnswer moves pbOffset on, so a second answer for
        // the same offset no longer matches and is dropped.
        pbLastReqOffset = pbOffset;
        sendBoard(stockListType, key, order, pbOffset, pbLimit, Channel::Page);
        return;
    }
    // Shortens the rows on screen at once, before the answer comes. The offsets are then fixed at
    // "0", since a limited board has no second page.
    handleBmpNoDataCallBack();
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    sendBoard(stockListType, key, order, QStringLiteral("0"), number(kBmpRows), Channel::Page);
}

// Cuts the visible list to kBmpRows rows; a shorter list is left untouched, selection included.
void QZSubHKStockLogic::handleBmpNoDataCallBack()
{
    if (dataArrM.size() < kBmpRows)
        return;
    if (m_showsBoard) {
        // Copied, not moved, because dataArrM is still read for the cut below.
        if (auto *member = memberArray(stockListType))
            *member = dataArrM;
    }
    dataArrM = dataArrM.mid(0, kBmpRows);
    // From here boardArray gives the board's own array. The next answer fills that one, and
    // showBoard then puts it in place of the shortened rows.
    m_showsBoard = false;
    selectFirstRow();
    Q_EMIT reloadData();
}

void QZSubHKStockLogic::refreshdata()
{
    // Reset because etfBmpRefreshTableList may have left the limit at the ETF row count.
    pbLimit = QStringLiteral("100");
    pbOffset = QStringLiteral("0");
    requestStockList();
}

QZMraketSocketModel QZSubHKStockLogic::rowFromRecord(const HqDetailBySecurityCodesVO &record)
{
    return QZListRecordRows::rowFromRecord(record);
}

void QZSubHKStockLogic::pageAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType)
{
    // Only the board shown, and only while the offset it was asked from holds.
    if (listType != stockListType || pbLastReqOffset != pbOffset)
        return;
    QList<QZMarketListBlinkModel> *board = boardArray(listType);
    if (!board)
        return;
    qCInfo(lcHKBoard, pageLogLine(listType), long(answer.data_size()));
    // The last argument is true just for an answer asked from offset 0, the first page.
    QZListRecordRows::takePage(*this, *board, answer, pbOffset == QLatin1String("0"));
    // Comes before dataArrM is read below, as the page may have gone into the board's own array.
    showBoard();
    // Later pages must not pull the selection back to the top. An empty first page keeps the flag,
    // so the first rows that do arrive get selected.
    if (!dataArrM.isEmpty() && isFirstIn) {
        selectFirstRow();
        isFirstIn = false;
    }
    // With offset "0" and 100 records this becomes "100", the start of the next page. An answer
    // without records leaves it unchanged.
    pbOffset = number(pbOffset.toLongLong() + answer.data_size());
    Q_EMIT reloadData();
}

// Works like pageAnswer with its own pair of offsets, but selects the first row every time, as a
// new sort changes which row is on top.
void QZSubHKStockLogic::sortAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType)
{
    if (listType != stockListType || pbSortLastReqOffset != pbSortOffset)
        return;
    QList<QZMarketListBlinkModel> *board = boardArray(listType);
    if (!board)
        return;
    qCInfo(lcHKBoard, sortLogLine(listType), long(answer.data_size()));
    QZListRecordRows::takePage(*this, *board, answer, pbSortOffset == QLatin1String("0"));
    showBoard();
    selectFirstRow();
    pbSortOffset = number(pbSortOffset.toLongLong() + answer.data_size());
    // The board's next page follows the opening's rows; a page asked before
    // them is dropped.
    pbOffset = pbSortOffset;
    pbLastReqOffset = pbSortOffset;
    Q_EMIT reloadData();
}

void QZSubHKStockLogic::mergeRows(const HqDetailBySecurityCodesResponse &answer)
{
    QZListRecordRows::mergeAndRedraw(*this, answer, &lcHKBoard());
}

void QZSubHKStockLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty())
        return;
    const QString order = descriptors.front().ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Only this column's key differs from the name sent in the request; other keys go out as they
    // are.
    const QString key =
        descriptors.front().key == QLatin1String("ssrq") ? QStringLiteral("listingDate") : descriptors.front().key;
    isFirstIn = true;
    jumpedSort = false;
    sortKey = key;
    sortAsc = order;
    // Shared so that requestStockList, which takes up the shared sort, finds this choice and not
    // an older one.
    QZMarketTool::shareTool()->setSortKey(key);
    QZMarketTool::shareTool()->setSortAsc(order);
    if (!boardArray(stockListType))
        return;
    if (stockListType == kEtf || canReadLv2()) {
        pbOffset = QStringLiteral("0");
        pbLastReqOffset = QStringLiteral("0");
        // An empty board asks a whole page, not zero rows.
        const QString limit = dataArrM.isEmpty() ? pbLimit : number(dataArrM.size());
        sendBoard(stockListType, key, order, QStringLiteral("0"), limit, Channel::Page);
        return;
    }
    pbSortOffset = QStringLiteral("0");
    pbSortLastReqOffset = QStringLiteral("0");
    sendBoard(stockListType, key, order, QStringLiteral("0"), number(kBmpRows), Channel::Sort);
}

void QZSubHKStockLogic::reloadDataSortedBy(const QString &key, qint64 orderDirection, qint64 tab)
{
    const QString order = orderDirection == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // Tabs count from 1, so tab 4 gives 6 + 4 - 1 = 9, the ETF board. The range check also means
    // boardArray cannot return null below.
    if (tab < 1 || tab > 5)
        return;
    const qint64 listType = kAll + tab - 1;
    sortKey = key;
    sortAsc = order;
    jumpedSort = true;
    // The header belongs to the board on screen, so a sort for another board leaves it alone.
    if (listType == stockListType)
        updateHeaderCellSortLogoBySortedKey(key, order);
    pbSortOffset = QStringLiteral("0");
    pbSortLastReqOffset = QStringLiteral("0");
    const QList<QZMarketListBlinkModel> *board = boardArray(listType);
    const QString limit = !canReadLv2()      ? number(kBmpRows)
                          : board->isEmpty() ? QStringLiteral("100")
                                             : number(board->size());
    // The board need not be the one shown, but sortAnswer drops the answer unless stockListType is
    // this board by the time it arrives.
    sendBoard(listType, key, order, QStringLiteral("0"), limit, Channel::Sort);
}

void QZSubHKStockLogic::requestDetail(const QList<QZMarketListBlinkModel> &rows)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(detailCodesJson(rows).toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("detail");
    options.sockets = quoteSockets();
    // Remembers the board asked for, as the user may switch before the answer comes.
    options.context = stockListType;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            // Scrolling is checked again here because it may have begun after the request was
            // sent.
            if (isScrollViewing || answer.data_size() == 0 || context.toLongLong() != stockListType)
                return;
            mergeRows(answer);
        },
        options);
}

// Chooses the cheapest refresh that is enough: the first page for an empty or short list,
// otherwise details for the visible rows only.
void QZSubHKStockLogic::refreshStockListDetail()
{
    if (isScrollViewing)
        return;
    // Stands before the canReadLv2() test, so a limited board that is still empty can load its
    // rows.
    if (dataArrM.isEmpty()) {
        refreshdata();
        return;
    }
    if (!canReadLv2())
        return;
    if (dataArrM.size() <= kBmpRows) {
        refreshdata();
        return;
    }
    const auto visible = getCurrentScreenVisibleDataArr();
    if (!visible.isEmpty())
        requestDetail(visible);
}

void QZSubHKStockLogic::stockListBmpManualRefresh()
{
    if (stockListType == kEtf)
        etfBmpRefreshTableList();
    else
        manualRefreshStockListDetail();
}

void QZSubHKStockLogic::manualRefreshStockListDetail()
{
    // Without rows there are no codes to ask about.
    if (dataArrM.isEmpty())
        return;
    requestDetail(dataArrM.mid(0, kBmpRows));
}

void QZSubHKStockLogic::etfBmpRefreshTableList()
{
    pbOffset = QStringLiteral("0");
    // Not null, since kEtf is one of the boards.
    const QList<QZMarketListBlinkModel> *etf = boardArray(kEtf);
    // With 45 rows loaded it asks for 45, so each of them can be refreshed by one answer.
    pbLimit = etf->isEmpty() ? QStringLiteral("100") : number(etf->size());
    // Equal to pbOffset, or the check in the BmpRefresh callback would drop the answer.
    pbLastReqOffset = QStringLiteral("0");
    sendBoard(kEtf, sortKey.isEmpty() ? QStringLiteral("highAndLowLimited") : sortKey,
              sortAsc.isEmpty() ? QStringLiteral("DESC") : sortAsc, QStringLiteral("0"), pbLimit,
              Channel::BmpRefresh);
}

void QZSubHKStockLogic::switchBMP()
{
    Q_EMIT bmpBarWanted(!canReadLv2());
    // ETF takes the paging path whatever canReadLv2() says, so without this the request would go
    // on from the last offset and not read the first page again.
    if (stockListType == kEtf)
        pbOffset = QStringLiteral("0");
    requestStockList();
    if (currentSelectedStockItem)
        refreshRightViewData(*currentSelectedStockItem);
}

void QZSubHKStockLogic::reloadTableListBySorted()
{
    if (jumpedSort || !qz::marketlist::takeSharedSort(sortKey, sortAsc))
        return;
    // Makes pageAnswer select the top row of the newly sorted list.
    isFirstIn = true;
    refreshdata();
}

void QZSubHKStockLogic::listDidAppear()
{
    Q_EMIT bmpBarWanted(!canReadLv2());
    if (currentSelectedStockItem && QZStockItem::isValid(*currentSelectedStockItem))
        refreshRightViewData(*currentSelectedStockItem);
    updateTableColumnsPreference();
    // Falls back to the main board when no valid board is set, so the header has a type to work
    // with.
    const qint64 type = boardArray(stockListType) ? stockListType : kMain;
    updateHeaderCellSortLogoBySortedKey(sortKey.isEmpty() ? (boardArray(stockListType) ? defaultKey(type) : QStringLiteral("securityCode")) : sortKey,
                                        sortAsc.isEmpty() ? (boardArray(stockListType) ? defaultOrder(type) : QStringLiteral("ASC")) : sortAsc);
    lifetime().observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { switchBMP(); });
    // Comes last, and asks for rows only if takeSharedSort answers true and no jumped sort is in
    // force.
    reloadTableListBySorted();
}
