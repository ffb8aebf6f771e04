/*
 * Runs the data side of one table whose rows in dataArrM belong to the list that stockListType
 * names. A request carries an Asked stamp; its answer passes isCurrent, rewrites dataArrM, may
 * select the first row, and ends in reloadData. stockListType is a plain field that can change at
 * any moment, so syncShown has to run before dataArrM is read or written for a list. The offsets,
 * the page limit and the two pairs of sort fields are shared by the tabs, so code that switches
 * lists resets what the next request depends on before sending it.
 */
#include "market/lists/QZSectionListGridLogic.h"

#include "common/CommonTools.h"
#include "market/hk/QZRecordRow.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"
#include "session/records/QZSortMethod.h"
#include "uikit/QZStackArea.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSectionGrid, "qz.market.lists.section")

namespace {

// Packs four characters into one number, the first in the highest byte: 'U', 'S', 'A', '\\' gives
// 0x5553415C. The quint8 casts keep a negative char from spreading its sign bits over the other
// bytes.
constexpr qint64 sectionGridCode(char a, char b, char c, char d)
{
    return (qint64(quint8(a)) << 24) | (qint64(quint8(b)) << 16) | (qint64(quint8(c)) << 8) | qint64(quint8(d));
}

// Both tables fill MarketSpec by position, so a member added or moved in the struct has to be
// added or moved in each of them. Neighbouring strings share a type, and a swap would compile
// without complaint.
const QZSectionListGridLogic::MarketSpec kSectionGridUS = {
    23, 24, 22, "20006", "20007", "110", "110", sectionGridCode('U', 'S', 'A', '\\'), sectionGridCode('U', 'S', 'A', ']'),
    "2", "8", "9", "2", true, true, true};
const QZSectionListGridLogic::MarketSpec kSectionGridHS = {
    31, 32, -1, "30006", "30007", "100", "100", sectionGridCode('H', 'S', 'L', 'O'), sectionGridCode('H', 'S', 'L', 'P'),
    "3", "6", "7", "3", false, false, false};

// Sent as the data type for the list of indexes and for the constituents of either index.
constexpr const char *kSectionIndexType = "20001";

QList<QZStockItem> sectionGridItems(const QList<QZMarketListBlinkModel> &rows)
{
    QList<QZStockItem> items;
    items.reserve(rows.size());
    for (const auto &r : rows)
        items.append(QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
    return items;
}

QString sectionGridNumber(qint64 n) { return QString::number(n); }

} // namespace

// Returns one of two constants that live as long as the program, which is why m_spec can be a
// reference.
const QZSectionListGridLogic::MarketSpec &QZSectionListGridLogic::specOf(Market market)
{
    return market == Market::US ? kSectionGridUS : kSectionGridHS;
}

QZSectionListGridLogic::QZSectionListGridLogic(Market market, QObject *parent)
    : QZBaseMarketListLogic(parent), m_market(market), m_spec(specOf(market))
{
}

QZMraketSocketModel QZSectionListGridLogic::rowFromBlockRecord(const HqBlockListDataVO &record)
{
    // The field keys are worked out from the message descriptor on the first call and reused for
    // every later record.
    static const QZRecordRow::Keys keys = QZRecordRow::fieldKeys(HqBlockListDataVO::descriptor());
    return QZRecordRow::row(record, keys);
}

// A type that isn't the industry tab gets the concept data type, and codeOf falls back the same
// way, so check isBlockTab first. On the US grid 23 gives "20006" and 24 gives "20007".
QString QZSectionListGridLogic::dataTypeOf(qint64 type) const
{
    return QString::fromLatin1(isIndustry(type) ? m_spec.industryData : m_spec.conceptData);
}

// Brings dataArrM in line with stockListType. Going from 23 to 24 on the US grid parks the
// industry rows under 23 and moves the concept rows, if there are any, out of m_parked. When the
// type hasn't changed it returns at once, so calling it often costs little.
void QZSectionListGridLogic::syncShown()
{
    if (m_shown == stockListType)
        return;
    // The test against -1 matters on the A-share grid: its indexType is -1, and without the test
    // the initial m_shown of -1 would pass as a list of its own.
    const auto owned = [this](qint64 t) { return t != -1 && (isBlockTab(t) || t == m_spec.indexType); };
    if (owned(m_shown))
        m_parked.insert(m_shown, std::move(dataArrM));
    // take() removes the parked entry, so a list's rows are held in one place at a time. Rows of a
    // list this grid doesn't own are dropped here, not parked.
    dataArrM = owned(stockListType) ? m_parked.take(stockListType) : QList<QZMarketListBlinkModel>();
    m_shown = stockListType;
}

// Gives the rows of an owned list whether it is shown or not: dataArrM for the shown one,
// otherwise the parked entry, which is created empty on first use. Null means the grid has no such
// list. Use the pointer at once, since a later change of list or a new entry in m_parked can leave
// it pointing at the wrong rows or at none.
QList<QZMarketListBlinkModel> *QZSectionListGridLogic::rowArray(qint64 listType)
{
    syncShown();
    if (listType == -1 || (!isBlockTab(listType) && listType != m_spec.indexType))
        return nullptr;
    return listType == stockListType ? &dataArrM : &m_parked[listType];
}

// ---- Block tabs ----------------------------------------------------------------------------

void QZSectionListGridLogic::setBlockCode(qint64 type, const QString &code)
{
    // The type must be a block tab here, as rowArray returns null for a list the grid doesn't own.
    // The rows go first because blocks and constituents share one array, and those of the level
    // being left must not show under the other level's columns.
    rowArray(type)->clear();
    selectRow = 0;
    isFirstIn = true;
    configTableColums(!code.isEmpty());
    // Esc brings the member back to the tab; the block list itself ("") needs
    // no way back, a tab never opened (null) does.
    if (code.isNull() || !code.isEmpty()) {
        QZStackArea *stack = QZStackArea::shareStackManager();
        // With this grid already on top of the stack nothing is pushed, so opening several blocks
        // in a row still leaves one step back.
        const auto top = stack->getTop();
        if (!top || top->object != this)
            stack->push(qz::QZStackEntry{this, QStringLiteral("0"), QString::fromLatin1(m_spec.escSecondMenu),
                                         QString::fromLatin1(isIndustry(type) ? m_spec.industryMenu : m_spec.conceptMenu)});
    }
    codeOf(type) = code.isNull() ? QString() : code;
    // A tab in the background changes its code and rows without a redraw, because the table shows
    // another list.
    if (type == stockListType)
        Q_EMIT reloadData();
}

void QZSectionListGridLogic::requestAllTypesList()
{
    if (stockListType == m_spec.indexType)
        requestUSIndexListData();
    else if (isBlockTab(stockListType))
        requestBlockTab(stockListType);
}

// Starts the tab again from its first page. pbLimit is shared with the other lists, so each
// refresh sets its own: the US industry limit is "110", and concepts would inherit it if they
// didn't set "100".
void QZSectionListGridLogic::refreshIndustryData()
{
    pbLastReqOffset = QStringLiteral("0");
    pbOffset = QStringLiteral("0");
    pbLimit = QString::fromLatin1(m_spec.industryLimit);
    requestIndustryData();
}

void QZSectionListGridLogic::refreshConceptData()
{
    pbLastReqOffset = QStringLiteral("0");
    pbOffset = QStringLiteral("0");
    pbLimit = QStringLiteral("100");
    requestConceptData();
}

void QZSectionListGridLogic::requestBlockTab(qint64 type)
{
    if (!isBlockTab(type))
        return;
    // Records which page is being asked for. relationAnswer takes a page while the two offsets are
    // equal, and they part once it has been counted.
    pbLastReqOffset = pbOffset;
    const QString &code = codeOf(type);
    // A code means a block is open and its constituents are wanted, page by page; a null or empty
    // one means the list of blocks, which has its own sort fields and no offset.
    if (!code.isEmpty()) {
        const QString key = sortKey.isEmpty() ? QStringLiteral("highAndLowLimited") : sortKey;
        const QString order = sortAsc.isEmpty() ? QStringLiteral("DESC") : sortAsc;
        sendRelation({type, code, -1}, dataTypeOf(type), key, order, pbOffset, pbLimit);
        updateHeaderCellSortLogoBySortedKey(key, order);
        return;
    }
    const QString key = level1SortKey.isEmpty() ? QStringLiteral("highAndLowLimited") : level1SortKey;
    const QString order = level1SortAsc.isEmpty() ? QStringLiteral("DESC") : level1SortAsc;
    sendBlockList({type, QString(), -1}, dataTypeOf(type), key, order);
    updateHeaderCellSortLogoBySortedKey(key, order);
}

void QZSectionListGridLogic::sendBlockList(const Asked &asked, const QString &dataType, const QString &key,
                                           const QString &order)
{
    HqPublicQueryBlockListRequest request;
    request.set_datatype(dataType.toStdString());
    request.set_key(key.toStdString());
    request.set_order(order.toStdString());
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("list");
    // The stamp is captured by value because the answer arrives later, when the tab, the level or
    // the open block may have changed.
    qz::Request::send<HqPublicQueryBlockListResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqPublicQueryBlockListRequestMsgType, &request,
        [this, asked](const HqPublicQueryBlockListResponse &answer) {
            QList<QZMraketSocketModel> records;
            records.reserve(answer.data_size());
            for (const HqBlockListDataVO &record : answer.data())
                records.append(rowFromBlockRecord(record));
            blockListAnswer(records, asked);
        },
        options);
}

void QZSectionListGridLogic::sendRelation(const Asked &asked, const QString &dataType, const QString &key,
                                          const QString &order, const QString &offset, const QString &limit)
{
    HqPublicQueryBlockRelationRequest request;
    request.set_securitycode(asked.block.toStdString());
    request.set_datatype(dataType.toStdString());
    request.set_key(key.toStdString());
    request.set_order(order.toStdString());
    request.set_offset(offset.toStdString());
    request.set_limit(limit.toStdString());
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("list");
    qz::Request::send<HqPublicQueryBlockRelationResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqPublicQueryBlockRelationRequestMsgType, &request,
        [this, asked](const HqPublicQueryBlockRelationResponse &answer) {
            // Repacked into the detail response, the message type that relationAnswer and takePage
            // work with.
            HqDetailBySecurityCodesResponse page;
            *page.mutable_data() = answer.data();
            relationAnswer(page, asked);
        },
        options);
}

// Tells whether an answer still belongs to the list on screen. It syncs first, so after a true
// result dataArrM holds that list's rows and can be written. The index tab is matched by its list
// number, a block tab by its code, with null and "" both standing for the block list.
bool QZSectionListGridLogic::isCurrent(const Asked &asked)
{
    syncShown();
    if (asked.listType != stockListType)
        return false;
    if (asked.listType == m_spec.indexType)
        return asked.indexList == m_indexList;
    return codeOf(asked.listType) == asked.block || (codeOf(asked.listType).isEmpty() && asked.block.isEmpty());
}

void QZSectionListGridLogic::blockListAnswer(const QList<QZMraketSocketModel> &records, const Asked &asked)
{
    if (!isCurrent(asked))
        return;
    if (asked.listType == m_spec.indexType) {
        // The all-index list: an empty answer leaves the list as it is.
        if (records.isEmpty())
            return;
    }
    // On a block tab an empty answer gets this far and empties the table.
    dataArrM.clear();
    dataArrM.reserve(records.size());
    for (const QZMraketSocketModel &record : records)
        dataArrM.append(makeRow(record));
    // isFirstIn is cleared only once there is a row to select, so after an empty answer the next
    // one with rows still selects the first.
    if (!dataArrM.isEmpty() && isFirstIn) {
        selectRowAndUpdateRightView();
        isFirstIn = false;
    }
    Q_EMIT reloadData();
}

// Takes constituents in two ways. The Dow Jones list replaces the rows without looking at the
// offsets; S&P 500 and block pages must match the page last asked for, and replace the rows at
// offset "0" or extend them after it.
void QZSectionListGridLogic::relationAnswer(const HqDetailBySecurityCodesResponse &answer, const Asked &asked)
{
    if (!isCurrent(asked))
        return;
    const bool index = asked.listType == m_spec.indexType;
    bool replaces = false;
    if (index && asked.indexList == 1) {
        // The Dow Jones list comes whole, without an offset.
        if (answer.data_size() == 0)
            return;
        replaces = true;
    } else {
        // A first page of 100 rows moves pbOffset to "100" while pbLastReqOffset stays "0", so a
        // second answer to the same page stops here. The next request makes them equal again.
        if (pbLastReqOffset != pbOffset)
            return;
        // An empty page past the start means there is nothing to add, so rows, offset and
        // selection stay as they are.
        if (pbOffset != QLatin1String("0") && answer.data_size() == 0)
            return;
        replaces = pbOffset == QLatin1String("0");
    }
    QZListRecordRows::takePage(*this, dataArrM, answer, replaces);
    // The offset grows by the rows received, not by pbLimit, so a short page of 40 after 100 leads
    // to "140".
    if (!(index && asked.indexList == 1))
        pbOffset = sectionGridNumber(pbOffset.toLongLong() + answer.data_size());
    if (index) {
        if (!dataArrM.isEmpty() && isFirstIn) {
            selectRowAndUpdateRightView();
            isFirstIn = false;
        }
    } else {
        // Every constituent page selects row 0 again.
        selectRowAndUpdateRightView();
    }
    Q_EMIT reloadData();
}

// ---- Paging, sorting, jumps -------------------------------------------------------------------

void QZSectionListGridLogic::requestStockList()
{
    // Asks for the next page, which only the S&P 500 list and an open block have. The other lists
    // come in one answer, and asking again would just fetch them anew.
    if (stockListType == m_spec.indexType) {
        if (m_indexList == 2)
            requestUSIndexListData();
        return;
    }
    if (isBlockTab(stockListType) && !codeOf(stockListType).isEmpty())
        requestBlockTab(stockListType);
}

void QZSectionListGridLogic::localSort(const QString &key, bool ascending)
{
    if (dataArrM.isEmpty())
        return;
    // The server knows this column as listingDate, while the row comparison uses ssrq;
    // sortDescriptorsDidChange maps the other way.
    const QString compared = key == QLatin1String("listingDate") ? QStringLiteral("ssrq") : key;
    // The sort is stable, so rows with equal keys keep their present order.
    std::stable_sort(dataArrM.begin(), dataArrM.end(), [&compared, ascending](const auto &a, const auto &b) {
        return QZSortMethod::sortKey(compared, ascending, a, b) < 0;
    });
    // Another security may now be in row 0, so the selection and the right view are both moved to
    // it.
    selectRow = 0;
    Q_EMIT selectGridRow(0);
    Q_EMIT reloadVisibleData();
    if (const auto item = stockItemAt(0))
        refreshRightViewData(*item);
}

// Stores the new sort where later requests will read it, then either sorts the loaded rows or asks
// the server. An open block has to ask, since its loaded pages may be just part of the block and a
// local sort would rank only those.
void QZSectionListGridLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty())
        return;
    syncShown();
    const qz::QZSortDescriptor &first = descriptors.front();
    const QString key = first.key == QLatin1String("ssrq") ? QStringLiteral("listingDate") : first.key;
    // A set flag means largest first.
    const QString order = first.ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    isFirstIn = true;
    if (stockListType == m_spec.indexType) {
        // Every index list sorts the rows it has; the next S&P page comes in
        // the new order.
        (m_indexList != 0 ? sortKey : level1SortKey) = key;
        (m_indexList != 0 ? sortAsc : level1SortAsc) = order;
        localSort(key, !first.ascending);
        return;
    }
    if (!isBlockTab(stockListType))
        return;
    const QString code = codeOf(stockListType);
    if (code.isEmpty()) {
        level1SortKey = key;
        level1SortAsc = order;
        localSort(key, !first.ascending);
        return;
    }
    sortKey = key;
    sortAsc = order;
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    // Asks in one go for as many rows as are loaded. With 250 rows the limit is "250", the answer
    // replaces them at offset "0", and the next page then starts at "250" if all come back.
    sendRelation({stockListType, code, -1}, dataTypeOf(stockListType), key, order, QStringLiteral("0"),
                 sectionGridNumber(dataArrM.size()));
}

void QZSectionListGridLogic::reloadDataSortedBy(const QString &key, qint64 orderDirection, qint64 listCode)
{
    // Any other code keeps the present tab, and the call ends below if that isn't a block tab.
    if (listCode == m_spec.industryJump)
        stockListType = m_spec.industryType;
    else if (listCode == m_spec.conceptJump)
        stockListType = m_spec.conceptType;
    if (!isBlockTab(stockListType))
        return;
    pbOffset = QStringLiteral("0");
    pbLimit = QString::fromLatin1(m_spec.jumpLimit);
    const bool industry = isIndustry(stockListType);
    // The empty but non-null code selects the block list without pushing an Esc entry. A null one
    // would push it.
    setBlockCode(stockListType, QStringLiteral(""));
    const QString kind = industry ? QStringLiteral("industry") : QStringLiteral("concept");
    if (const StockBlock &named = industry ? industryMarketNameBlock : conceptMarketNameBlock)
        named(QZStockItem::itemWithCode(QString(), industry ? QStringLiteral("行业") : QStringLiteral("概念"), kind));
    if (const StockBlock &saved = industry ? industryDoubleClickSaveItemBlock : conceptDoubleClickSaveItemBlock)
        saved(QZStockItem::itemWithCode(QString(), QString(), kind));
    const QString order = orderDirection == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // Kept so that later refreshes of the block list ask for the same order.
    level1SortKey = key;
    level1SortAsc = order;
    sendBlockList({stockListType, QString(), -1}, dataTypeOf(stockListType), key, order);
}

// ---- The index tab ---------------------------------------------------------------------------

void QZSectionListGridLogic::enterIndexTab(qint64 indexList)
{
    if (m_spec.indexType == -1)
        return;
    pbLimit = QStringLiteral("100");
    pbOffset = QStringLiteral("0");
    isFirstIn = true;
    stockListType = m_spec.indexType;
    // This has to come between the new stockListType and the clear: it parks the rows of the tab
    // being left, which the clear would otherwise wipe.
    syncShown();
    dataArrM.clear();
    changeIndexListType(indexList);
    requestUSIndexListData();
}

void QZSectionListGridLogic::changeIndexListType(qint64 indexList)
{
    m_indexList = indexList;
    // On the A-share grid indexType is -1 and rowArray gives null, hence the test.
    if (QList<QZMarketListBlinkModel> *rows = rowArray(m_spec.indexType))
        rows->clear();
    selectRow = 0;
    isFirstIn = true;
    // The S&P 500 list is paged, so it starts at offset "0" and with the default sort by
    // securityCode.
    if (indexList == 2) {
        pbOffset = QStringLiteral("0");
        sortKey.clear();
        sortAsc.clear();
    }
    configTableColums(indexList != 0);
    Q_EMIT reloadData();
}

void QZSectionListGridLogic::setListType(qint64 indexList)
{
    changeIndexListType(indexList);
    requestUSIndexListData();
}

void QZSectionListGridLogic::requestUSIndexListData()
{
    if (m_spec.indexType == -1)
        return;
    // m_indexList goes into the stamp, so an answer for the Dow Jones list is dropped if the S&P
    // 500 list has been opened since.
    const Asked asked{m_spec.indexType, QString(), m_indexList};
    if (m_indexList == 0) {
        const QString key = level1SortKey.isEmpty() ? QStringLiteral("securityCode") : level1SortKey;
        const QString order = level1SortAsc.isEmpty() ? QStringLiteral("ASC") : level1SortAsc;
        sendBlockList(asked, QString::fromLatin1(kSectionIndexType), key, order);
        updateHeaderCellSortLogoBySortedKey(key, order);
        return;
    }
    const QString key = sortKey.isEmpty() ? QStringLiteral("securityCode") : sortKey;
    const QString order = sortAsc.isEmpty() ? QStringLiteral("ASC") : sortAsc;
    Asked constituents = asked;
    // The Dow Jones request has a fixed offset and limit and leaves pbOffset and pbLastReqOffset
    // alone; the S&P 500 request pages through them as an open block does.
    if (m_indexList == 1) {
        constituents.block = QStringLiteral("DJI");
        sendRelation(constituents, QString::fromLatin1(kSectionIndexType), key, order, QStringLiteral("0"),
                     QStringLiteral("100"));
    } else {
        constituents.block = QStringLiteral("GSPC");
        pbLastReqOffset = pbOffset;
        sendRelation(constituents, QString::fromLatin1(kSectionIndexType), key, order, pbOffset, pbLimit);
    }
    updateHeaderCellSortLogoBySortedKey(key, order);
}

// ---- The tick --------------------------------------------------------------------------------

void QZSectionListGridLogic::refreshStocksDetailList()
{
    // The tick updates just the rows on screen, and pauses during scrolling. A list without rows
    // has nothing to update, so it is requested in full instead.
    if (isScrollViewing)
        return;
    syncShown();
    if (dataArrM.isEmpty()) {
        requestAllTypesList();
        return;
    }
    QZListRecordRows::requestDetail(*this, getCurrentScreenVisibleDataArr(), stockListType,
                                    [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
                                        // Scrolling may have begun or the tab changed while the
                                        // answer was on its way, so both are tested again before
                                        // the merge.
                                        syncShown();
                                        if (isScrollViewing || answer.data_size() == 0
                                            || context.toLongLong() != stockListType)
                                            return;
                                        QZListRecordRows::mergeAndRedraw(*this, answer, &lcSectionGrid());
                                    });
}

// ---- Rows opened, menus, life cycle -------------------------------------------------------------

void QZSectionListGridLogic::openStock(const StockBlock &block, const QZStockItem &item, qint64 row)
{
    if (!block)
        return;
    block(item);
    qz::marketlist::rememberDetail(item);
    const QList<QZStockItem> rows = sectionGridItems(dataArrM);
    // at() needs a valid index, so row must lie within dataArrM; doubleClick checks this before
    // calling.
    QZMarketTool::saveMarketListArrM(rows, rows.at(row));
}

void QZSectionListGridLogic::openBlock(qint64 type, const QZStockItem &item)
{
    const bool industry = isIndustry(type);
    if (const StockBlock &named = industry ? industryMarketNameBlock : conceptMarketNameBlock)
        named(item);
    setBlockCode(type, item.securityCode());
    // setBlockCode leaves the offset alone. After scrolling to "200" in another list, the new
    // block would otherwise be asked from its 200th row and its first page would never show.
    pbOffset = QStringLiteral("0");
    requestBlockTab(type);
    const QString code = codeOf(type);
    const QString name = !item.name().isEmpty() ? item.name() : industry ? QStringLiteral("行业") : QStringLiteral("概念");
    QZStackArea::shareStackManager()->pushPreView(
        {{"module", "market"},
         {"firstMenu", QString::fromLatin1(m_spec.firstMenu)},
         {"secondMenu", QString::fromLatin1(industry ? m_spec.industryMenu : m_spec.conceptMenu)},
         {"thirdMenuDic", QVariantMap{{"menuCode", code.isEmpty() ? QStringLiteral("-1") : code},
                                      {"menuName", name},
                                      {"menuType", "-1"}}}});
    if (const StockBlock &saved = industry ? industryDoubleClickSaveItemBlock : conceptDoubleClickSaveItemBlock)
        saved(QZStockItem::itemWithCode(code, item.name(),
                                        industry ? QStringLiteral("industry") : QStringLiteral("concept")));
}

void QZSectionListGridLogic::doubleClick(qint64 row)
{
    syncShown();
    if (row < 0 || row >= dataArrM.size())
        return;
    const QZMarketListBlinkModel &r = dataArrM.at(row);
    // The item is a copy because opening a block or an index list clears dataArrM, and r refers
    // into it.
    const QZStockItem item = QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
    if (stockListType == m_spec.indexType) {
        if (m_indexList != 0) {
            openStock(usMarketIndexListBlock, item, row);
            return;
        }
        if (usMarketIndexListNameBlock)
            usMarketIndexListNameBlock(item);
        // The two names are Dow Jones and S&P 500. Other index rows have no constituent list here
        // and just go to the callbacks.
        if (item.name() == u"道琼斯")
            setListType(1);
        else if (item.name() == u"标普500")
            setListType(2);
        if (doubleClickBlock)
            doubleClickBlock(item);
        return;
    }
    if (!isBlockTab(stockListType))
        return;
    const bool industry = isIndustry(stockListType);
    // A row carrying the tab's own data type is a block and opens its constituents, such as
    // "20006" on the US industry tab; any other row is a security.
    if (r.dataType == dataTypeOf(stockListType))
        openBlock(stockListType, item);
    else
        openStock(industry ? industryMarketBlock : conceptMarketBlock, item, row);
}

// Builds the menu by level. A US constituent that isn't an A-share gets the watchlist entry, Trade
// and Warning; an A-share grid constituent gets no Trade, and a row in a block list gets the
// watchlist entry alone.
QList<QZBaseMarketListLogic::MenuTag> QZSectionListGridLogic::sectionMenuItems(bool inWatchlist, qint64 row) const
{
    QList<MenuTag> items;
    if (row < 0 || row >= dataArrM.size())
        return items;
    items << (inWatchlist ? DeleteOptional : AddOptional);
    if (m_spec.aShareTest) {
        // Market 1: an A-share row.
        qint64 market = 3;
        CommonTools::judgeMarket(&market, nullptr, dataArrM.at(row).dataType);
        if (stockListType == 3 || market == 1)
            return items;
    }
    // In the list of all indexes a row gets Warning but no Trade.
    if (stockListType == m_spec.indexType) {
        if (m_indexList != 0)
            items << Trade;
        items << Warning;
    } else if (isBlockTab(stockListType) && !codeOf(stockListType).isEmpty()) {
        if (m_spec.tradeAtLevel2)
            items << Trade;
        items << Warning;
    }
    return items;
}

void QZSectionListGridLogic::viewDidLoad()
{
    m_indexList = 0;
    configTableColums(isBlockTab(stockListType) && !codeOf(stockListType).isEmpty());
}

// Sets the columns again from the present level, with true for constituents and false for a list
// of blocks or indexes.
void QZSectionListGridLogic::listDidAppear()
{
    if (currentSelectedStockItem && QZStockItem::isValid(*currentSelectedStockItem))
        refreshRightViewData(*currentSelectedStockItem);
    if (stockListType == m_spec.indexType)
        configTableColums(m_indexList != 0);
    else
        configTableColums(isBlockTab(stockListType) && !codeOf(stockListType).isEmpty());
}
