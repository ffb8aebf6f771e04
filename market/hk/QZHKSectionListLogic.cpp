/*
 * Keeps the index, industry and concept lists, each with a level of groups and a level of
 * constituents, and shows one in dataArrM while the others are parked. A list request carries what
 * it was asked for, and its answer is dropped once the list has moved on. Accepted answers fill
 * the rows and rebuild the code index; for the index list a detail request may follow, and its
 * answer renews the subscriptions. Pushes merge into the rows at once, while drawing passes a
 * throttle per stock and then one shared frame timer.
 */
#include "market/hk/QZHKSectionListLogic.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/text/QZNumberText.h"
#include "market/hk/QZRecordRow.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "session/records/QZMarketPushCommonTool.h"
#include "session/records/QZSortMethod.h"
#include "uikit/QZStackArea.h"

#include "BlockFundFlowMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The two block types serve twice: as the data type of requests and, in doubleClick, to tell a
// block's row from a stock's.
const QString kIndustryType = QStringLiteral("10006");
const QString kConceptType = QStringLiteral("10007");
const QString kIndexType = QStringLiteral("10001");
// Subscribing and cancelling share this topic, so a cancel names the same subscriptions that were
// made.
const QList<qz::ScreenLifetime::Topic> kQuoteTopic{{0, QStringLiteral("11")}};

QString orDefault(const QString &value, const char *fallback)
{
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

qz::ScreenLifetime::Pairs sectionPairs(const QList<QZMarketListBlinkModel> &rows)
{
    qz::ScreenLifetime::Pairs pairs;
    pairs.reserve(rows.size());
    for (const auto &row : rows)
        pairs.append({row.securityCode(), row.dataType});
    return pairs;
}

QList<QZStockItem> sectionItems(const QList<QZMarketListBlinkModel> &rows)
{
    QList<QZStockItem> items;
    items.reserve(rows.size());
    for (const auto &r : rows)
        items.append(QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
    return items;
}

// A count of shares as the lists' answers write it: whole below ten
// thousand, else two decimals and its unit (673.83万). A text that already
// has its unit, or is no number, stays.
QString sectionListVolumeText(const QString &volume)
{
    if (QZMarketPushCommonTool::includeChinese(volume))
        return volume;
    bool number = false;
    const double shares = volume.trimmed().toDouble(&number);
    if (!number || !std::isfinite(shares))
        return volume;
    // The cast cuts the fraction off instead of rounding: 9999.9 gives "9999". The size is
    // compared without its sign, so -12000 gets a unit as 12000 does.
    if (std::fabs(shares) < 10000)
        return QString::number(qint64(shares));
    return qz::QZNumberText::unitText(shares, 2);
}

} // namespace

QZHKSectionListLogic::QZHKSectionListLogic(QObject *parent, qz::PushSubscriptionService *subscriptions)
    : QZBaseMarketListLogic(parent, subscriptions)
{
    setServices({});
}

QZHKSectionListLogic::~QZHKSectionListLogic() = default;

void QZHKSectionListLogic::setServices(Services services)
{
    // Each missing function gets the program's own, so the code below calls both without testing
    // them. A later call does not build on an earlier one: whatever it leaves out returns to the
    // default.
    if (!services.pushFrequencyNum)
        services.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    if (!services.isGreyMarketStock)
        services.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    m_services = std::move(services);
}

QString QZHKSectionListLogic::indexCodeOfKind(qint64 kind)
{
    // Every kind but 1 and 2 ends at HSCCI.HK, 0 included, so a caller has to deal with kind 0,
    // the groups level, before asking for a code.
    if (kind == 1)
        return QStringLiteral("HSI.HK");
    if (kind == 2)
        return QStringLiteral("HSCEI.HK");
    return QStringLiteral("HSCCI.HK");
}

// ---- Rows of the three lists ------------------------------------------------------------

QList<QZMarketListBlinkModel> *QZHKSectionListLogic::parkedOf(qint64 listType)
{
    // An unknown list type has no parking place and gives null; setDataArrM then does nothing,
    // while rowsOf asserts.
    switch (listType) {
    case kIndexList:
        return &m_parkedIndex;
    case kIndustryList:
        return &m_parkedIndustry;
    case kConceptList:
        return &m_parkedConcept;
    default:
        return nullptr;
    }
}

// Finds a list's rows wherever they are now: in dataArrM while the list is shown, else in its
// parked copy. The reference names a place and not a list, so fill the rows before calling
// setDataArrM, which moves them.
QList<QZMarketListBlinkModel> &QZHKSectionListLogic::rowsOf(qint64 listType)
{
    if (listType == m_shownList)
        return dataArrM;
    QList<QZMarketListBlinkModel> *parked = parkedOf(listType);
    Q_ASSERT(parked);
    return *parked;
}

void QZHKSectionListLogic::setDataArrM(qint64 listType)
{
    // Nothing happens when the list is already shown, so a caller that changed its rows still has
    // to call rowsReplaced itself.
    if (listType == m_shownList || !parkedOf(listType))
        return;
    // The outgoing rows are moved away first, because dataArrM takes the incoming ones next.
    if (QList<QZMarketListBlinkModel> *shown = parkedOf(m_shownList))
        *shown = std::move(dataArrM);
    QList<QZMarketListBlinkModel> *next = parkedOf(listType);
    dataArrM = std::move(*next);
    // A moved-from list is valid but its content is not specified, so the parked copy is emptied
    // explicitly.
    next->clear();
    m_shownList = listType;
    rowsReplaced();
}

// Has to follow every change to the set or order of dataArrM. With an old index, mergePush and
// paintFrame would take a code to another stock's row.
void QZHKSectionListLogic::rowsReplaced()
{
    m_rowIndex.rebuild(dataArrM);
}

// The key table is built on the first call and reused, as a message type's descriptor stays the
// same while the program runs.
QZMraketSocketModel QZHKSectionListLogic::rowFromBlockRecord(const HqBlockListDataVO &record)
{
    // The record's field names are the row's keys.
    static const QZRecordRow::Keys keys = QZRecordRow::fieldKeys(HqBlockListDataVO::descriptor());
    return QZRecordRow::row(record, keys);
}

QString QZHKSectionListLogic::securityCodesJson(const QList<QZMarketListBlinkModel> &rows)
{
    return QZBaseMarketListLogic::detailCodesJson(rows);
}

// ---- Levels -------------------------------------------------------------------------------

void QZHKSectionListLogic::pushEscBackEntry(const char *thirdLevelMenu)
{
    QZStackArea *stack = QZStackArea::shareStackManager();
    // Only the top entry is compared, so moving from block to block inside this list adds one
    // entry, not one for each block.
    const auto top = stack->getTop();
    if (top && top->object == this)
        return;
    stack->push(qz::QZStackEntry{this, QStringLiteral("0"), QStringLiteral("1"), QString::fromLatin1(thirdLevelMenu)});
}

// Empties a list, shown or parked, ahead of a change of level and sets the columns for the new
// level. It sends nothing and leaves pbOffset alone; openBlock and reloadDataSortedBy reset the
// offset and ask for the new rows themselves.
void QZHKSectionListLogic::restartList(qint64 listType, bool constituents)
{
    QList<QZMarketListBlinkModel> &rows = rowsOf(listType);
    if (!rows.isEmpty()) {
        rows.clear();
        // The index covers dataArrM only, so clearing a parked list needs no rebuild.
        if (m_shownList == listType)
            rowsReplaced();
    }
    selectRow = 0;
    // Lets the next groups or index answer select its first row; later refreshes then keep the
    // user's selection.
    isFirstIn = true;
    configTableColums(constituents);
}

void QZHKSectionListLogic::setIndustryStockCode(const QString &code)
{
    // From here isCurrent judges by the new code, so an answer still under way for the former
    // block or for the groups is dropped. The caller sends the new request.
    m_industryStockCode = code;
    restartList(kIndustryList, !code.isEmpty());
    // A null code (no block chosen yet) counts as a block here.
    if (code.isNull() || !code.isEmpty())
        pushEscBackEntry("7");
}

void QZHKSectionListLogic::setConceptStockCode(const QString &code)
{
    // The counterpart of setIndustryStockCode, with its own list and its own third-level menu
    // value.
    m_conceptStockCode = code;
    restartList(kConceptList, !code.isEmpty());
    if (code.isNull() || !code.isEmpty())
        pushEscBackEntry("8");
}

void QZHKSectionListLogic::changeIndexListType(qint64 kind)
{
    // Switches between the indexes (0) and the constituents of one of them without a request;
    // setListType is the variant that asks as well.
    m_listType = kind;
    restartList(kIndexList, kind != 0);
}

void QZHKSectionListLogic::setListType(qint64 kind)
{
    // The old kind's subscriptions end before its rows go. Choosing the same kind again keeps
    // them, but still empties the list and asks anew.
    if (kind != m_listType && !subscribeDatas.isEmpty())
        cancelSubscriptions(false);
    changeIndexListType(kind);
    requestIndexListData();
}

// ---- Requests -----------------------------------------------------------------------------

bool QZHKSectionListLogic::isCurrent(const Asked &asked, Level level) const
{
    // An answer counts only for the list now on show. If the user goes from industries to concepts
    // while a request is under way, the industry answer ends here.
    if (asked.listType != stockListType)
        return false;
    // For the index list the kind alone decides, as it also tells the level: 0 is the groups and
    // anything else one index's constituents.
    if (asked.listType == kIndexList)
        return asked.kind == m_listType;
    const QString &code = asked.listType == kIndustryList ? m_industryStockCode : m_conceptStockCode;
    // A groups answer fits only while no block is open, and a constituents answer only the block
    // it was asked for. If block A was asked for and B has been opened since, A's rows are
    // dropped.
    return level == Level::Groups ? code.isEmpty() : code == asked.block;
}

namespace {

// The answer handlers read these values back by position, so the order here and there has to
// change together.
QVariant askedToVariant(qint64 listType, qint64 kind, const QString &block, const QString &offset)
{
    return QVariantList{listType, kind, block, offset};
}

} // namespace

void QZHKSectionListLogic::sendBlockList(qint64 listType, const QString &dataType, const QString &key,
                                         const QString &order, bool markHeader)
{
    HqPublicQueryBlockListRequest request;
    request.set_datatype(dataType.toStdString());
    request.set_key(key.toStdString());
    request.set_order(order.toStdString());
    // The sort jump passes false, so its request leaves the header's sort mark as it is.
    if (markHeader)
        updateHeaderCellSortLogoBySortedKey(key, order);
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("list%1.groups").arg(listType);
    // The kind is stored when the request goes out. Reading m_listType in the handler instead
    // would compare it with itself, and isCurrent could never notice a change.
    options.context = askedToVariant(listType, listType == kIndexList ? m_listType : 0, QString(), QString());
    qz::Request::send<HqPublicQueryBlockListResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqPublicQueryBlockListRequestMsgType, &request,
        [this](const HqPublicQueryBlockListResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            const Asked asked{c.value(0).toLongLong(), c.value(1).toLongLong(), QString(), QString()};
            QList<QZMraketSocketModel> records;
            records.reserve(answer.data_size());
            for (const HqBlockListDataVO &record : answer.data())
                records.append(rowFromBlockRecord(record));
            // The two paths differ on an empty answer: the index list keeps its old rows, while a
            // block list is emptied.
            if (asked.listType == kIndexList)
                indexListAnswer(records, asked);
            else
                blockListAnswer(records, asked);
        },
        options);
}

void QZHKSectionListLogic::sendRelation(qint64 listType, const QString &code, const QString &dataType,
                                        const QString &key, const QString &order, const QString &offset,
                                        const QString &limit)
{
    HqPublicQueryBlockRelationRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(dataType.toStdString());
    request.set_key(key.toStdString());
    request.set_order(order.toStdString());
    request.set_offset(offset.toStdString());
    request.set_limit(limit.toStdString());
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("list%1.constituents").arg(listType);
    // The block and offset travel along so that relationAnswer can tell a late page, or another
    // block's page, from the one it waits for.
    options.context = askedToVariant(listType, listType == kIndexList ? m_listType : 0, code, offset);
    qz::Request::send<HqPublicQueryBlockRelationResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqPublicQueryBlockRelationRequestMsgType, &request,
        [this](const HqPublicQueryBlockRelationResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            const Asked asked{c.value(0).toLongLong(), c.value(1).toLongLong(), c.value(2).toString(),
                              c.value(3).toString()};
            // The records are of the type the detail answers hold, so they are copied into such an
            // answer, the form relationAnswer takes.
            HqDetailBySecurityCodesResponse page;
            *page.mutable_data() = answer.data();
            // An index's constituents are asked for in one go and replace the rows, so they skip
            // the paging in relationAnswer.
            if (asked.listType == kIndexList) {
                QList<QZMraketSocketModel> records;
                records.reserve(page.data_size());
                for (const HqDetailBySecurityCodesVO &record : page.data())
                    records.append(QZSubHKStockLogic::rowFromRecord(record));
                indexListAnswer(records, asked);
            } else {
                relationAnswer(page, asked);
            }
        },
        options);
}

void QZHKSectionListLogic::requestAllTypesList()
{
    // For an open block this asks from the present pbOffset, which means the next page unless the
    // caller resets the offset first, as refreshdata does.
    switch (stockListType) {
    case kIndexList:
        requestIndexListData();
        break;
    case kIndustryList:
        requestIndustryAllOfData();
        break;
    case kConceptList:
        requestConceptAllOfData();
        break;
    default:
        break;
    }
}

void QZHKSectionListLogic::refreshdata()
{
    // Only a block's constituents use these paging fields; the groups request has none, and the
    // index list sends its own fixed values.
    pbLimit = QStringLiteral("100");
    pbOffset = QStringLiteral("0");
    requestAllTypesList();
}

void QZHKSectionListLogic::refreshIndustryData()
{
    pbOffset = QStringLiteral("0");
    pbLimit = QStringLiteral("100");
    requestIndustryAllOfData();
}

void QZHKSectionListLogic::refreshConceptData()
{
    pbOffset = QStringLiteral("0");
    pbLimit = QStringLiteral("100");
    requestConceptAllOfData();
}

void QZHKSectionListLogic::requestIndustryAllOfData() { requestBlockData(kIndustryList); }

void QZHKSectionListLogic::requestConceptAllOfData() { requestBlockData(kConceptList); }

void QZHKSectionListLogic::requestBlockData(qint64 listType)
{
    const bool industry = listType == kIndustryList;
    const QString &code = industry ? m_industryStockCode : m_conceptStockCode;
    const QString &dataType = industry ? kIndustryType : kConceptType;
    // Notes the offset asked for. relationAnswer compares it with pbOffset, which moves on as soon
    // as a page has been taken.
    pbLastReqOffset = pbOffset;
    // The stored code decides the level: with one, the block's constituents are asked for, else
    // the list of blocks.
    if (!code.isEmpty()) {
        const QString key = orDefault(sortKey, "highAndLowLimited");
        const QString order = orDefault(sortAsc, "DESC");
        sendRelation(listType, code, dataType, key, order, pbOffset, pbLimit);
        updateHeaderCellSortLogoBySortedKey(key, order);
        return;
    }
    // The groups sort by level1SortKey and level1SortAsc, the constituents by sortKey and sortAsc,
    // so sorting inside a block does not change the order of the blocks on return.
    sendBlockList(listType, dataType, orDefault(level1SortKey, "highAndLowLimited"), orDefault(level1SortAsc, "DESC"),
                  true);
}

void QZHKSectionListLogic::requestIndexListData()
{
    if (m_listType == 0) {
        sendBlockList(kIndexList, kIndexType, orDefault(level1SortKey, "securityCode"), orDefault(level1SortAsc, "ASC"),
                      true);
        return;
    }
    const QString key = orDefault(sortKey, "securityCode");
    const QString order = orDefault(sortAsc, "ASC");
    updateHeaderCellSortLogoBySortedKey(key, order);
    // Asks from offset 0 for up to 100 rows each time, whatever pbOffset and pbLimit hold.
    sendRelation(kIndexList, indexCodeOfKind(m_listType), kIndexType, key, order, QStringLiteral("0"),
                 QStringLiteral("100"));
}

void QZHKSectionListLogic::requestStockList()
{
    // Acts only while a block is open and asks from the present pbOffset; on a groups level or the
    // index list it does nothing.
    if (stockListType == kIndustryList && !m_industryStockCode.isEmpty())
        requestIndustryAllOfData();
    else if (stockListType == kConceptList && !m_conceptStockCode.isEmpty())
        requestConceptAllOfData();
}

void QZHKSectionListLogic::reloadDataSortedBy(const QString &key, qint64 direction, qint64 list)
{
    // 8 and 9 are the values openBlock records as secondMenu for industries and concepts; other
    // lists are ignored.
    if (list != 8 && list != 9)
        return;
    const bool industry = list == 8;
    stockListType = industry ? kIndustryList : kConceptList;
    pbOffset = QStringLiteral("0");
    pbLimit = QStringLiteral("100");
    const QString kind = industry ? QStringLiteral("industry") : QStringLiteral("concept");
    if (industry) {
        // The block has to be closed before the request goes out, because isCurrent accepts a
        // groups answer only while the code is empty.
        setIndustryStockCode(QStringLiteral(""));
        if (hkMarketIndustryNameBlock)
            hkMarketIndustryNameBlock(QZStockItem::itemWithCode(QStringLiteral(""), QStringLiteral("行业"), kind));
        if (industryDoubleClickSaveItemBlock)
            industryDoubleClickSaveItemBlock(QZStockItem::itemWithCode(QStringLiteral(""), QStringLiteral(""), kind));
    } else {
        setConceptStockCode(QStringLiteral(""));
        if (hkMarketConceptNameBlock)
            hkMarketConceptNameBlock(QZStockItem::itemWithCode(QStringLiteral(""), QStringLiteral("概念"), kind));
        if (conceptDoubleClickSaveItemBlock)
            conceptDoubleClickSaveItemBlock(QZStockItem::itemWithCode(QStringLiteral(""), QStringLiteral(""), kind));
    }
    // Only -1 means ascending; any other direction, 0 included, gives "DESC".
    const QString order = direction == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // Kept as the groups' sort, so that a later refresh asks for the same order.
    level1SortKey = key;
    level1SortAsc = order;
    sendBlockList(stockListType, industry ? kIndustryType : kConceptType, key, order, false);
}

// ---- Answers ------------------------------------------------------------------------------

void QZHKSectionListLogic::blockListAnswer(const QList<QZMraketSocketModel> &records, const Asked &asked)
{
    if (!isCurrent(asked, Level::Groups))
        return;
    // The rows are filled where they are now, parked or shown, and setDataArrM then brings them
    // forward. An empty answer is taken as well and leaves the list empty.
    QList<QZMarketListBlinkModel> &rows = rowsOf(asked.listType);
    rows.clear();
    rows.reserve(records.size());
    for (const QZMraketSocketModel &record : records)
        rows.append(makeRow(record));
    setDataArrM(asked.listType);
    rowsReplaced();
    // Only the first answer after a restart or a new sort selects the first row, so a plain
    // refresh does not move the selection.
    if (!dataArrM.isEmpty() && isFirstIn) {
        selectFirstRow();
        isFirstIn = false;
    }
    Q_EMIT reloadData();
    // The test prevents a loop: with no rows refreshStocksDetailList asks for the whole list
    // again, and another empty answer would come back here.
    if (!dataArrM.isEmpty())
        refreshStocksDetailList(false);
}

void QZHKSectionListLogic::relationAnswer(const HqDetailBySecurityCodesResponse &answer, const Asked &asked)
{
    // Drops repeated and late pages. If offset "0" was asked twice, the first answer with 100 rows
    // moves pbOffset to "100", and the second, still marked "0", no longer fits and cannot add its
    // rows again.
    if (!isCurrent(asked, Level::Constituents) || pbLastReqOffset != pbOffset || asked.offset != pbOffset)
        return;
    // An empty further page means there is nothing to add, so rows, selection and offset stay. An
    // empty first page goes on and clears the list.
    if (pbOffset != QLatin1String("0") && answer.data_size() == 0)
        return;
    QList<QZMarketListBlinkModel> &rows = rowsOf(asked.listType);
    // Offset "0" starts the list over; any other page is added after the rows already there.
    if (pbOffset == QLatin1String("0"))
        rows.clear();
    for (const HqDetailBySecurityCodesVO &record : answer.data())
        rows.append(makeRow(QZSubHKStockLogic::rowFromRecord(record)));
    setDataArrM(asked.listType);
    rowsReplaced();
    selectFirstRow();
    // The offset grows by the rows received and not by the limit: after 100 rows and then 37 it is
    // "137".
    pbOffset = QString::number(pbOffset.toLongLong() + answer.data_size());
    Q_EMIT reloadData();
    if (!dataArrM.isEmpty())
        refreshStocksDetailList(false);
}

void QZHKSectionListLogic::indexListAnswer(const QList<QZMraketSocketModel> &records, const Asked &asked)
{
    // The kind asked for gives the level. An empty answer is ignored, so the index list keeps the
    // rows it had.
    if (!isCurrent(asked, asked.kind == 0 ? Level::Groups : Level::Constituents) || records.isEmpty())
        return;
    QList<QZMarketListBlinkModel> &rows = indexDataArrM();
    rows.clear();
    rows.reserve(records.size());
    for (const QZMraketSocketModel &record : records)
        rows.append(makeRow(record));
    setDataArrM(kIndexList);
    rowsReplaced();
    if (!dataArrM.isEmpty() && isFirstIn) {
        selectFirstRow();
        isFirstIn = false;
    }
    Q_EMIT reloadData();
    if (!dataArrM.isEmpty())
        refreshStocksDetailList(false);
}

void QZHKSectionListLogic::selectAgain()
{
    // selectRow can lie past the end once the rows have changed, and then nothing is selected.
    if (selectRow >= 0 && selectRow < dataArrM.size())
        Q_EMIT selectGridRow(selectRow);
}

// Takes new quotes into the rows on show by security code, so the order of the answer does not
// matter, and of two records with one code the later counts. The result is false only when there
// are no rows to update.
bool QZHKSectionListLogic::mergeDetail(const HqDetailBySecurityCodesResponse &answer, bool skipUnnamed)
{
    QHash<QString, QZMraketSocketModel> fresh;
    fresh.reserve(answer.data_size());
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        QZMraketSocketModel row = QZSubHKStockLogic::rowFromRecord(record);
        // Leaving a nameless record out keeps the row already shown instead of replacing it with
        // one that has no name.
        if (skipUnnamed && row.name.isEmpty())
            continue;
        // Read before the row is moved into the table.
        const QString code = row.securityCode();
        fresh.insert(code, std::move(row));
    }
    if (dataArrM.isEmpty())
        return false;
    replaceRowsByCode(fresh);
    return true;
}

// ---- Quote refreshes ---------------------------------------------------------------------

void QZHKSectionListLogic::refreshBlockDetailList()
{
    // Nothing is asked while the user scrolls, and an answer that arrives during scrolling is
    // dropped as well.
    if (isScrollViewing)
        return;
    if (dataArrM.isEmpty()) {
        refreshdata();
        return;
    }
    HqRealTimeQueryBlockDetailRequest request;
    request.set_securitycodes(securityCodesJson(getCurrentScreenVisibleDataArr()).toStdString());
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("blockDetail");
    // The list type goes along, so an answer is dropped if another list has come forward
    // meanwhile.
    options.context = stockListType;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqRealTimeQueryBlockDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            if (isScrollViewing || answer.data_size() == 0 || context.toLongLong() != stockListType)
                return;
            if (!mergeDetail(answer, true))
                return;
            Q_EMIT reloadVisibleData();
            selectAgain();
        },
        options);
}

void QZHKSectionListLogic::refreshStocksDetailList(bool tick)
{
    if (isScrollViewing)
        return;
    if (dataArrM.isEmpty()) {
        refreshdata();
        return;
    }
    // For a list with rows the tick stops here; it only makes an empty list load. The list answers
    // call with false to go on to the details.
    if (tick)
        return;
    // Only the rows on screen are asked for, and only on the index list; indexDetailAnswer then
    // subscribes the visible rows.
    if (canReadLv2() && stockListType == kIndexList)
        requestIndexDetail(getCurrentScreenVisibleDataArr());
}

void QZHKSectionListLogic::stockListBmpManualRefresh()
{
    if (stockListType == kIndexList)
        manualRefreshStockListDetail();
}

void QZHKSectionListLogic::manualRefreshStockListDetail()
{
    // Covers every row, not just the visible ones, and does not depend on canReadLv2.
    if (!dataArrM.isEmpty())
        requestIndexDetail(dataArrM);
}

void QZHKSectionListLogic::requestIndexDetail(const QList<QZMarketListBlinkModel> &rows)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(securityCodesJson(rows).toStdString());
    qz::Request::Options options;
    options.sockets = quoteSockets();
    options.channel = QStringLiteral("indexDetail");
    options.context = stockListType;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            indexDetailAnswer(answer, context.toLongLong());
        },
        options);
}

void QZHKSectionListLogic::indexDetailAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType)
{
    (void)listType;
    if (isScrollViewing || answer.data_size() == 0)
        return;
    // Unlike the block refresh, this merges records without a name too.
    if (!mergeDetail(answer, false))
        return;
    Q_EMIT reloadVisibleData();
    selectAgain();
    // Subscribing comes after the merge, so a new throttle entry takes its snapshot from the fresh
    // values. When another list is on show by now, what is still subscribed is cancelled.
    if (stockListType == kIndexList)
        subscribeStocksList(getCurrentScreenVisibleDataArr());
    else if (!subscribeDatas.isEmpty())
        cancelSubscriptions(false);
}

// ---- Sorting ------------------------------------------------------------------------------

void QZHKSectionListLogic::localSort(const QString &key, bool ascending)
{
    if (dataArrM.isEmpty())
        return;
    // The comparator knows the listing date by its column's key.
    const QString compared = key == QLatin1String("listingDate") ? QStringLiteral("ssrq") : key;
    // The sort is stable: rows with equal values keep their order, so sorting by a second column
    // leaves the first one's order within ties.
    std::stable_sort(dataArrM.begin(), dataArrM.end(), [&compared, ascending](const auto &a, const auto &b) {
        return QZSortMethod::sortKey(compared, ascending, a, b) < 0;
    });
    // Sorting moves the rows, so the index is rebuilt before any push looks for its row.
    rowsReplaced();
    selectRow = 0;
    Q_EMIT selectGridRow(0);
    Q_EMIT reloadVisibleData();
    if (const auto item = stockItemAt(0))
        refreshRightViewData(*item);
}

void QZHKSectionListLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty())
        return;
    const qz::QZSortDescriptor &first = descriptors.front();
    // The reverse of the exchange in localSort: requests and stored sort keys use "listingDate",
    // the column uses "ssrq".
    const QString key = first.key == QLatin1String("ssrq") ? QStringLiteral("listingDate") : first.key;
    // A set flag means largest first.
    const QString order = first.ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    isFirstIn = true;
    if (stockListType == kIndexList) {
        if (m_listType != 0) {
            sortKey = key;
            sortAsc = order;
        } else {
            level1SortKey = key;
            level1SortAsc = order;
        }
        // The flag is turned round to match the order above: a set flag gives "DESC" and ascending
        // false, so rows sorted here and rows asked for later agree.
        localSort(key, !first.ascending);
        return;
    }
    if (stockListType != kIndustryList && stockListType != kConceptList)
        return;
    const bool industry = stockListType == kIndustryList;
    const QString &code = industry ? m_industryStockCode : m_conceptStockCode;
    // The groups arrive in one answer and can be sorted here. A block's constituents come in
    // pages, so sorting only the loaded ones would miss the rest, and a new request is sent.
    if (code.isEmpty()) {
        level1SortKey = key;
        level1SortAsc = order;
        localSort(key, !first.ascending);
        return;
    }
    sortKey = key;
    sortAsc = order;
    // Both offsets are reset together, else relationAnswer would take the sorted answer for a late
    // page and drop it.
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    // As many rows as are shown, so paging goes on after them; an empty list
    // asks a whole page rather than none.
    const QString limit = dataArrM.isEmpty() ? pbLimit : QString::number(dataArrM.size());
    // With 137 rows on show the limit is "137"; the answer replaces them all and pbOffset ends at
    // "137" again, ready for the next page.
    sendRelation(stockListType, code, industry ? kIndustryType : kConceptType, key, order, QStringLiteral("0"),
                 limit);
}

// ---- Opening rows ---------------------------------------------------------------------------

void QZHKSectionListLogic::openStock(const StockBlock &block, const QZStockItem &item, qint64 row)
{
    // Without a receiver nothing is opened, and the stock is not remembered either.
    if (!block)
        return;
    block(item);
    qz::marketlist::rememberDetail(item);
    const QList<QZStockItem> rows = sectionItems(dataArrM);
    // sectionItems makes one item per row in the same order, so the row number fits both lists.
    // doubleClick has checked its range.
    QZMarketTool::saveMarketListArrM(rows, rows.at(row));
}

void QZHKSectionListLogic::openBlock(qint64 listType, const QZStockItem &item)
{
    const bool industry = listType == kIndustryList;
    if (const StockBlock &named = industry ? hkMarketIndustryNameBlock : hkMarketConceptNameBlock)
        named(item);
    // The setter empties the rows and changes the columns, so item must not refer into dataArrM.
    if (industry)
        setIndustryStockCode(item.securityCode());
    else
        setConceptStockCode(item.securityCode());
    // The offset is still the former list's and has to be reset, or the request would start in the
    // middle of the block.
    pbOffset = QStringLiteral("0");
    requestBlockData(listType);
    const QString code = industry ? m_industryStockCode : m_conceptStockCode;
    const QString name = !item.name().isEmpty() ? item.name() : industry ? QStringLiteral("行业") : QStringLiteral("概念");
    // Records the opened block for the way back. An empty code is written as "-1", and a block
    // without a name goes under the list's own title.
    QZStackArea::shareStackManager()->pushPreView(
        {{"module", "market"},
         {"firstMenu", "1"},
         {"secondMenu", industry ? "8" : "9"},
         {"thirdMenuDic", QVariantMap{{"menuCode", code.isEmpty() ? QStringLiteral("-1") : code},
                                      {"menuName", name},
                                      {"menuType", "-1"}}}});
    if (const StockBlock &saved = industry ? industryDoubleClickSaveItemBlock : conceptDoubleClickSaveItemBlock)
        saved(QZStockItem::itemWithCode(code, item.name(),
                                        industry ? QStringLiteral("industry") : QStringLiteral("concept")));
}

void QZHKSectionListLogic::doubleClick(qint64 row)
{
    // Rows outside the list are ignored here, so the widget can pass the first selected index
    // without testing it.
    if (row < 0 || row >= dataArrM.size())
        return;
    if (stockListType == kIndexList) {
        indexListJumpToDetailStock(row);
        return;
    }
    if (stockListType != kIndustryList && stockListType != kConceptList)
        return;
    // r refers into dataArrM, which openBlock empties, so the item is copied out first and r is
    // not read after that.
    const QZMarketListBlinkModel &r = dataArrM.at(row);
    const QZStockItem item = QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
    const bool industry = stockListType == kIndustryList;
    // A row of the list's own block type leads one level down; any other row is a constituent and
    // opens as a stock.
    if (r.dataType == (industry ? kIndustryType : kConceptType))
        openBlock(stockListType, item);
    else
        openStock(industry ? hkMarketIndustryBlock : hkMarketConceptBlock, item, row);
}

// Gives the kind that indexCodeOfKind turns into a code, such as 1 for HSI.HK. Names are compared
// exactly, and 0 means the index has no constituents list here.
qint64 QZHKSectionListLogic::hangSengKindOfName(const QString &name)
{
    if (name == u"恒生指数")
        return 1;
    if (name == u"国企指数")
        return 2;
    if (name == u"红筹指数")
        return 3;
    return 0;
}

void QZHKSectionListLogic::indexListJumpToDetailStock(qint64 row)
{
    // The row is used without a range check, which doubleClick has already made.
    const QZMarketListBlinkModel &r = dataArrM.at(row);
    const QZStockItem item = QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
    if (m_listType != 0) {
        openStock(hkMarketIndexListBlock, item, row);
        return;
    }
    if (hkMarketIndexListNameBlock)
        hkMarketIndexListNameBlock(item);
    // setListType empties the rows, so from here on only the copied item may be used, not r. An
    // index of kind 0 leaves the list as it is, and doubleClickBlock is told in both cases.
    if (const qint64 kind = hangSengKindOfName(item.name()))
        setListType(kind);
    if (doubleClickBlock)
        doubleClickBlock(item);
}

QList<QZBaseMarketListLogic::MenuTag> QZHKSectionListLogic::sectionMenuItems(bool inWatchlist, qint64 row) const
{
    QList<MenuTag> items;
    // A row outside the list gives an empty menu.
    if (row < 0 || row >= dataArrM.size())
        return items;
    items << (inWatchlist ? DeleteOptional : AddOptional);
    qint64 market = 3;
    CommonTools::judgeMarket(&market, nullptr, dataArrM.at(row).dataType);
    // Rows of market 1 offer the watchlist entry and nothing more.
    if (market == 1)
        return items;
    // Trade needs a constituent, so the indexes themselves offer only Warning. Rows of an open
    // block get both, and rows on a block list's groups level get neither.
    if (stockListType == kIndexList) {
        if (m_listType != 0)
            items << Trade;
        items << Warning;
    } else if ((stockListType == kIndustryList && !m_industryStockCode.isEmpty())
               || (stockListType == kConceptList && !m_conceptStockCode.isEmpty())) {
        items << Trade << Warning;
    }
    return items;
}

// ---- Life cycle ---------------------------------------------------------------------------

void QZHKSectionListLogic::viewDidLoad()
{
    // The index list starts at its groups, whatever kind was set before loading.
    m_listType = 0;
    configTableColums(false);
    if (stockListType == kIndexList) {
        // forbidRequest holds back only the index list's first request; the other two lists load
        // regardless.
        if (!forbidRequest)
            requestIndexListData();
    } else if (stockListType == kIndustryList) {
        // A block may have been chosen before loading, so the columns follow the stored code and
        // replace the groups' columns set above.
        configTableColums(!m_industryStockCode.isEmpty());
        refreshIndustryData();
    } else if (stockListType == kConceptList) {
        configTableColums(!m_conceptStockCode.isEmpty());
        refreshConceptData();
    }
}

void QZHKSectionListLogic::listDidAppear()
{
    Q_EMIT refreshLayoutRightView(true);
    // The bar is wanted exactly while canReadLv2 is false, and the observer below asks again
    // whenever the switch is announced.
    Q_EMIT bmpBarWanted(!canReadLv2());
    if (currentSelectedStockItem && QZStockItem::isValid(*currentSelectedStockItem))
        refreshRightViewData(*currentSelectedStockItem);
    // The level can have changed while the list was hidden, so the columns are set anew from the
    // kind or the stored code.
    if (stockListType == kIndexList)
        configTableColums(m_listType != 0);
    else if (stockListType == kIndustryList)
        configTableColums(!m_industryStockCode.isEmpty());
    else if (stockListType == kConceptList)
        configTableColums(!m_conceptStockCode.isEmpty());
    lifetime().observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) {
        Q_EMIT bmpBarWanted(!canReadLv2());
        if (currentSelectedStockItem)
            refreshRightViewData(*currentSelectedStockItem);
    });
}

// ---- Pushes -------------------------------------------------------------------------------

double QZHKSectionListLogic::pushInterval() const
{
    // The frequency is read for every push, so a changed setting counts from the next push on.
    return DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::QuoteView);
}

void QZHKSectionListLogic::observePushes(bool grey)
{
    // One registration per scope and push number: a second one adds nothing.
    const auto handler = [this](const StatisticsNotify &push) { pushCallBack(push); };
    qz::Push::observe<StatisticsNotify>(lifetime().owner(), StatisticsMsgType, handler);
    // Both kinds of push end in pushCallBack, which drops any code that is not subscribed.
    if (grey)
        qz::Push::observe<StatisticsNotify>(lifetime().owner(), StatisticsPreIpoMsgType, handler);
}

void QZHKSectionListLogic::subscribeStocksList(const QList<QZMarketListBlinkModel> &rows)
{
    // An empty set of rows changes nothing: the present subscriptions stay and are not cancelled.
    if (stockListType != kIndexList || rows.isEmpty())
        return;
    const bool level2 = canReadLv2();
    bool greyMet = false;
    QList<QZMarketListBlinkModel> subscribed;
    for (const QZMarketListBlinkModel &row : rows) {
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, row.dataType);
        bool take = false;
        // Indexes and stock type 8 are taken whatever the quote rights. Other rows mostly depend
        // on them: without canReadLv2 an ordinary stock of market 0 is left out, while one of
        // market 1 is taken.
        if (CommonTools::isIndexType(stockType) || stockType == 8) {
            take = true;
        } else if (stockType == 0 && !greyMet && m_services.isGreyMarketStock(row.securityCode())) {
            take = true;
            greyMet = true;
        } else {
            take = level2 || market != 0;
        }
        if (take)
            subscribed.append(row);
    }
    // Stocks that stay subscribed keep their subscription and their throttle.
    QStringList oldCodes(m_subscribedCodes.begin(), m_subscribedCodes.end());
    // changeStock gets the former codes and the new pairs together, so the codes are copied before
    // m_subscribedCodes is cleared below.
    lifetime().changeStock(oldCodes, sectionPairs(subscribed), kQuoteTopic);
    observePushes(greyMet);
    subscribeDatas = subscribed;
    m_subscribedCodes.clear();
    // Entries of stocks that stay are moved over; those left behind in the old map are destroyed
    // when it is replaced.
    std::map<QString, std::unique_ptr<ThrottleEntry>> kept;
    for (const QZMarketListBlinkModel &row : std::as_const(subscribed)) {
        const QString code = row.securityCode();
        m_subscribedCodes.insert(code);
        // Needed when a code occurs twice: its entry has already been moved out, so a second pass
        // would find a null pointer in delayDict and put it over the good one.
        if (kept.count(code))
            continue;
        auto found = delayDict.find(code);
        if (found != delayDict.end()) {
            kept[code] = std::move(found->second);
        } else {
            auto entry = std::make_unique<ThrottleEntry>();
            // A new stock starts from the values it shows now, so its first redraw blinks only
            // what has changed since.
            entry->snapshot = QZMarketListBlinkModel::marketListModel(row);
            kept[code] = std::move(entry);
        }
    }
    delayDict = std::move(kept);
    // Stocks no longer subscribed also leave the frame that is still waiting to be drawn.
    for (auto it = m_frameCodes.begin(); it != m_frameCodes.end();)
        it = m_subscribedCodes.contains(*it) ? std::next(it) : m_frameCodes.erase(it);
}

void QZHKSectionListLogic::cancelSubscribeOptionalListInfo(const QList<QZMarketListBlinkModel> &rows)
{
    // The given rows may differ from the subscribed ones, so they are cancelled first and then
    // everything in subscribeDatas.
    lifetime().cancel(sectionPairs(rows), kQuoteTopic);
    cancelSubscriptions(false);
}

void QZHKSectionListLogic::cancelSubscriptions(bool keepThrottle)
{
    // The pairs come from subscribeDatas, so the cancel has to precede the clearing. A frame timer
    // still running then finds no codes and draws no rows.
    lifetime().cancel(sectionPairs(subscribeDatas), kQuoteTopic);
    subscribeDatas.clear();
    m_subscribedCodes.clear();
    m_frameCodes.clear();
    // With keepThrottle the entries stay, and a stock that is subscribed again goes on with its
    // old snapshot and draw time.
    if (!keepThrottle)
        delayDict.clear();
}

void QZHKSectionListLogic::pushCallBack(const StatisticsNotify &push)
{
    // With nothing subscribed, a push is dropped before its code is even read.
    if (m_subscribedCodes.isEmpty())
        return;
    const QString code = QZMarketRowIndex::pushCode(push);
    if (!m_subscribedCodes.contains(code))
        return;
    const auto found = delayDict.find(code);
    if (found == delayDict.end())
        return;
    // Every push reaches the row at once and only the drawing is held back, so a delayed frame
    // shows the latest values. A negative result means the stock has no row here.
    const qsizetype merged = m_rowIndex.mergePush(push, dataArrM);
    if (merged < 0)
        return;
    // A push carries the volume in shares; the list shows it as its answers do.
    QString &volume = dataArrM[merged].volume;
    // Text that already has its unit passes unchanged, so this can run after every merge.
    volume = sectionListVolumeText(volume);
    DelayTimeModel &delay = found->second->delay;
    // Read before pushArrived, which may set a new date before the callback can ask for the old
    // one.
    const qint64 lastDrawn = delay.date();
    // The callback may run later, when a new subscription has dropped the entry, so it holds the
    // code and looks the entry up again instead of keeping a pointer.
    delay.pushArrived(pushInterval(), [this, code, lastDrawn](const QVariant &) {
        // The throttle dates the redraw now; the frame that draws the row
        // dates it, so until then the row still counts as last drawn before.
        if (const auto entry = delayDict.find(code); entry != delayDict.end())
            entry->second->delay.setDate(lastDrawn);
        requestFrame(code);
    });
}

void QZHKSectionListLogic::requestFrame(const QString &code)
{
    // A set, so a stock pushed several times before the frame is drawn once.
    m_frameCodes.insert(code);
    // One timer serves all stocks: a code added while it runs is drawn by the same frame.
    if (m_frameTimer && m_frameTimer->isValid())
        return;
    // The rest of the interval since the last frame: if that began at 1000 and it is now 1005, the
    // wait is kFrameMs less 5. After a longer pause it is zero or less, and the frame is drawn at
    // once.
    const qint64 wait = m_lastFrame + kFrameMs - QZClock::shared()->currentMSecsSinceEpoch();
    if (wait <= 0) {
        paintFrame();
        return;
    }
    m_frameTimer = lifetime().after(wait, [this] {
        // Cleared before drawing, so the next request does not take the finished timer for a
        // pending one.
        m_frameTimer.reset();
        paintFrame();
    });
}

void QZHKSectionListLogic::paintFrame()
{
    // Taken before drawing, so frames are spaced from start to start and the drawing time counts
    // as part of the interval.
    m_lastFrame = QZClock::shared()->currentMSecsSinceEpoch();
    ++m_framesPainted;
    QList<qint64> rows;
    rows.reserve(m_frameCodes.size());
    for (const QString &code : std::as_const(m_frameCodes)) {
        // Rows are looked up now and not when the push came, since a sort or a new answer may have
        // moved them. Codes without a row are skipped.
        const qsizetype row = m_rowIndex.rowOfCode(code);
        if (row >= 0 && row < dataArrM.size())
            rows.append(row);
    }
    // Draw first: the drawing compares each row with the snapshot of its
    // previous redraw and blinks the changed cells. Only the pushed rows
    // changed, so only they are drawn.
    Q_EMIT paintRows(rows);
    // Read again after drawing, so the stocks carry the time at which their rows were really on
    // screen.
    const qint64 drawn = QZClock::shared()->currentMSecsSinceEpoch();
    for (const QString &code : std::as_const(m_frameCodes)) {
        const auto entry = delayDict.find(code);
        const qsizetype row = m_rowIndex.rowOfCode(code);
        // The drawing ran between the two loops, so entry and row are checked afresh.
        if (entry == delayDict.end() || row < 0 || row >= dataArrM.size())
            continue;
        // The drawn values become the base for the next comparison; an older snapshot would make
        // the same change blink again.
        entry->second->snapshot = QZMarketListBlinkModel::marketListModel(dataArrM.at(row));
        entry->second->delay.setDate(drawn);
    }
    m_frameCodes.clear();
}
