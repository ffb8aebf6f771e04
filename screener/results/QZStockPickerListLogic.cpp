/*
 * Runs a screening plan on the quote server and keeps the resulting rows quoted, sorted and
 * selectable. A query answer brings only security codes, which become two lists of equal length:
 * onlyCodesNamesArr in the server's order and dataArrM for display. Detail answers are then merged
 * into dataArrM by code and sorted, while sign answers fill in its alert marks. With isFirstReq
 * false the next non-empty query answer replaces the whole list; with isFirstIn true a basic-quote
 * list may fetch its snapshot. While isScrollViewing is set, detail and sign answers are dropped,
 * and scrollEnded asks for quotes again.
 */
#include "screener/results/QZStockPickerListLogic.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "screener/QZScreenerCountLine.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZMemberWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "AlertCondOrderMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcStockPicker, "qz.screener.results")

namespace {

std::string pickerStd(const QString &text) { return text.toStdString(); }

// The unit a range key's bounds are in: 亿 for market values, 万 for volume
// and turnover.
QString pickerUnitOf(const QString &key)
{
    if (key == QLatin1String("comShsVal") || key == QLatin1String("totalMarketCap"))
        return QStringLiteral("100000000");
    if (key == QLatin1String("volume") || key == QLatin1String("turnOver"))
        return QStringLiteral("10000");
    // Empty for other keys; packageRequestParams then leaves the unit field unset.
    return QString();
}

// Sorts rows [from, to) stably by moving each row once: the comparisons run
// on the rows in place and only the order is shuffled while sorting. False
// when every row stays where it was (nothing moved).
template <typename Before>
bool pickerSortRows(QList<QZStockPickerListLogic::Row> &rows, qsizetype from, qsizetype to, const Before &before)
{
    // Holds absolute row numbers, not offsets. With from = 10 and three rows, {12, 10, 11} means
    // row 12 goes to place 10 and the other two move down by one. The caller must ensure 0 <= from
    // <= to <= rows.size().
    std::vector<qsizetype> order(size_t(to - from));
    for (qsizetype i = 0; i < to - from; ++i)
        order[size_t(i)] = from + i;
    std::stable_sort(order.begin(), order.end(),
                     [&rows, &before](qsizetype a, qsizetype b) { return before(rows.at(a), rows.at(b)); });
    // Compares the order with the untouched sequence, so an already sorted range returns before
    // any row is moved, and detailAnswer can get by without a full reload.
    bool moved = false;
    for (qsizetype i = 0; i < to - from && !moved; ++i)
        moved = order[size_t(i)] != from + i;
    if (!moved)
        return false;
    // The rows pass through a second list because writing straight into the range would overwrite
    // rows that a later entry of the order still has to read.
    QList<QZStockPickerListLogic::Row> sorted;
    sorted.reserve(to - from);
    for (const qsizetype at : order)
        sorted.append(std::move(rows[at]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + from);
    return true;
}

} // namespace

QZStockPickerListLogic::QZStockPickerListLogic(bool isStockPickView, QObject *parent)
    : QObject(parent), isStockPickView(isStockPickView), m_lifetime(this)
{
    // Held while the list lives, shown or not: a hidden list still runs its
    // plan again on these.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->addObserver(this, QStringLiteral("KQZNotificaitonLev2Switch"), QVariant(),
                        [this](const QZNotification &) { needSwitchBMP(); });
    center->addObserver(this, QStringLiteral("KQZNotificationHqInitSuccess"), QVariant(),
                        [this](const QZNotification &) { hqInitSuccess(); });
}

QZStockPickerListLogic::~QZStockPickerListLogic()
{
    // The centre holds lambdas that capture this, so they have to be taken out before the object
    // is gone.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

bool QZStockPickerListLogic::canReadLv2()
{
    const UserModel *user = UserModel::currentUser();
    // Without a current user the answer is false, so the list is treated as one without Lv2
    // rights.
    return user && user->canReadLv2();
}

void QZStockPickerListLogic::setVisibleRowRange(qint64 first, qint64 count)
{
    // The first row is stored unchecked; the methods that cut out rows return an empty list when
    // it is negative or past the end. The count is clamped because QList::mid takes a negative
    // length as "up to the end".
    m_visibleFirst = first;
    m_visibleCount = std::max<qint64>(0, count);
}

// ---- Query -------------------------------------------------------------------------------

void QZStockPickerListLogic::showPlan(const QZMyStrategyPlanModel &plan)
{
    // Both flags are set before the request, because the answer handler reads them: the new plan's
    // rows must replace the old ones rather than inherit quotes from them.
    isFirstReq = false;
    isFirstIn = true;
    requestStockPicker(&plan);
}

void QZStockPickerListLogic::requestStockPicker(const QZMyStrategyPlanModel *plan)
{
    // Called without a plan, this runs the stored one again, as the ticks, the sort and the
    // notifications do. A rejected plan leaves strategyObj and marketType alone, so those later
    // calls go on with the previous plan.
    if (plan) {
        // A plan of another kind is not taken: running it on the next tick
        // would send its conditions to the wrong market.
        if (plan->pickType() == QLatin1String("2")) {
            marketType = 0;
        } else if (plan->pickType() == QLatin1String("3")) {
            marketType = 2;
        } else {
            qCInfo(lcStockPicker, "选股器筛选请求：requestStockPicker: pickType类型错误");
            return;
        }
        strategyObj = *plan;
        Q_EMIT bmpShownChanged(isBasicQuoteMode());
    }
    // Ticks and notifications can arrive before a plan has been shown; there is nothing to ask for
    // then.
    if (!strategyObj)
        return;
    StockPickerQueryListRequest request;
    request.set_lang("zh_CN");
    request.set_orderby(pickerStd(effectiveSortKey()));
    request.set_order(pickerStd(effectiveOrder()));
    // The header is told when the request is built, not when the answer comes, so its mark matches
    // the key and order being sent.
    Q_EMIT headerSortChanged(effectiveSortKey(), effectiveOrder());
    request.set_exchangetype(marketType == 0 ? "K" : "P");
    for (const PickerConditionParam &condition :
         packageRequestParams(CommonTools::dictionaryWithJsonString(strategyObj->pickIndexInfo())))
        *request.add_condition() = condition;

    qz::Request::Options options;
    options.channel = QStringLiteral("query");
    options.sockets = m_sockets;
    qz::Request::send<StockPickerQueryListResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, StockPickerQueryListRequestMsgType, &request,
        [this](const StockPickerQueryListResponse &answer) { configTableViewData(answer); }, options);
}

QList<PickerConditionParam> QZStockPickerListLogic::packageRequestParams(const QVariant &conditions)
{
    QList<PickerConditionParam> out;
    // Anything but a map gives no conditions, and requestStockPicker still sends its query, just
    // without any.
    if (conditions.typeId() != QMetaType::QVariantMap)
        return out;
    const QVariantMap dictionary = conditions.toMap();
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        PickerConditionParam param;
        param.set_key(pickerStd(key));
        if (key == QLatin1String("exchangeCode")) {
            param.set_pickfieldtype("1");
            // Only 2 and 3 are sent as values. With another code the condition still goes out with
            // its key and type but an empty value list.
            const int code = value.toInt();
            if (code == 3 || code == 2)
                param.add_value(std::to_string(code));
        } else if (key == QLatin1String("indexCode")) {
            param.set_pickfieldtype("1");
            param.add_value(pickerStd(value.toString()));
        } else if (key == QLatin1String("industryCode") || key == QLatin1String("conceptCode")) {
            if (value.typeId() != QMetaType::QVariantList)
                continue;
            param.set_pickfieldtype("2");
            for (const QVariant &code : value.toList())
                param.add_value(pickerStd(code.toString()));
        } else if (key == QLatin1String("listingDate")) {
            const int period = value.toInt();
            const QStringList dates = QZMarketTool::shareTool()->calculateListingDate(period);
            // A period without any dates is dropped as a whole. If only one of the two dates is
            // empty the condition stays, with that bound sent as empty text.
            if (dates.size() != 2 || (dates.at(0).isEmpty() && dates.at(1).isEmpty()))
                continue;
            param.set_pickfieldtype("6");
            param.add_value(std::to_string(period));
            param.set_minval(pickerStd(dates.at(0)));
            param.set_maxval(pickerStd(dates.at(1)));
        } else {
            // The remaining keys are ranges and need a lower and an upper bound; entries after the
            // second are ignored, and a shorter list drops the condition.
            if (value.typeId() != QMetaType::QVariantList || value.toList().size() < 2)
                continue;
            const QVariantList bounds = value.toList();
            param.set_pickfieldtype("6");
            param.set_minval(pickerStd(bounds.at(0).toString()));
            param.set_maxval(pickerStd(bounds.at(1).toString()));
            // The bounds are sent as entered, with the factor beside them. For totalMarketCap with
            // [10, 50] the request carries min "10", max "50" and unit "100000000", that is
            // 1,000,000,000 to 5,000,000,000.
            const QString unit = pickerUnitOf(key);
            if (!unit.isEmpty())
                param.set_unitval(pickerStd(unit));
        }
        out.append(param);
    }
    return out;
}

void QZStockPickerListLogic::configTableViewData(const StockPickerQueryListResponse &answer)
{
    // Has to run before dataArrM is cleared, since it copies the rows on screen with their quotes.
    // The call also renews lastVisibleRange, so the range is read after it.
    const QList<Row> kept = getCurrentScreenVisibleDataArr();
    const Range keptRange = lastVisibleRange;
    dataArrM.clear();
    onlyCodesNamesArr.clear();
    // Shows the server's total, which can be larger than the number of rows kept below. Text that
    // is not a number counts as 0.
    updateWarrantCountLabel(QString::fromStdString(answer.totalcount()).toLongLong());
    if (answer.stockcode_size() == 0) {
        dataArrM.clear();
        // The index must follow every change of dataArrM's rows; otherwise it would still point
        // into the old list.
        rebuildIndex();
        Q_EMIT reloadData();
        return;
    }
    // A basic-quote list is cut to kBasicQuoteRows here, so neither list ever holds more rows than
    // one snapshot asks for.
    const qint64 count = isBasicQuoteMode() ? std::min<qint64>(answer.stockcode_size(), kBasicQuoteRows)
                                            : answer.stockcode_size();
    onlyCodesNamesArr.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        onlyCodesNamesArr.emplaceBack().setSecurityCode(QString::fromStdString(answer.stockcode(int(i))));
    if (!isFirstReq) {
        isFirstReq = true;
        dataArrM = onlyCodesNamesArr;
        rebuildIndex();
        Q_EMIT reloadData();
    } else {
        // Rows on screen keep their last quotes until the next detail answer,
        // but only where the new list holds the same security there.
        if (keptRange.location >= 0 && kept.size() == keptRange.length
            && keptRange.location + keptRange.length <= onlyCodesNamesArr.size()) {
            for (qint64 i = 0; i < keptRange.length; ++i) {
                Row &target = onlyCodesNamesArr[keptRange.location + i];
                if (target.securityCode() == kept.at(i).securityCode())
                    target = kept.at(i);
            }
        }
        dataArrM = onlyCodesNamesArr;
        rebuildIndex();
        Q_EMIT rowCountChanged();
    }
    // The rows hold codes but no fresh quotes yet, so the details are asked for at once instead of
    // at the next tick.
    refreshTableList();
}

void QZStockPickerListLogic::updateWarrantCountLabel(qint64 count)
{
    stocksCount = count;
    Q_EMIT countChanged(count);
}

QString QZStockPickerListLogic::countText(qint64 count)
{
    return qz::screener::countLineText(count);
}

std::pair<qsizetype, qsizetype> QZStockPickerListLogic::countNumberRange(qint64 count)
{
    return qz::screener::countLineNumberRange(count);
}

void QZStockPickerListLogic::refreshAction()
{
    isFirstReq = false;
    isFirstIn = true;
    requestStockPicker();
}

void QZStockPickerListLogic::hqInitSuccess()
{
    // Does the same full reload as refreshAction, but also forgets the selected row.
    selectRow = -1;
    isFirstIn = true;
    isFirstReq = false;
    requestStockPicker();
}

void QZStockPickerListLogic::needSwitchBMP()
{
    // Returns before isFirstReq is touched: for this market switchLv2View would call neither
    // callback, and no query would follow.
    if (marketType == 2)
        return;
    isFirstReq = false;
    // The callbacks run inside switchLv2View, after it has emitted bmpShownChanged. A slot of that
    // signal may destroy the list, so they go through a guarded pointer instead of this.
    QPointer<QZStockPickerListLogic> self(this);
    switchLv2View(
        [self] {
            if (self)
                self->requestStockPicker();
        },
        [self] {
            if (!self)
                return;
            // Setting isFirstIn again is what lets refreshTableList fetch a snapshot after the
            // switch, since it cleared the flag after the previous one.
            self->selectRow = -1;
            self->isFirstIn = true;
            self->requestStockPicker();
        });
}

void QZStockPickerListLogic::switchLv2View(const std::function<void()> &lv2, const std::function<void()> &basic)
{
    // Market 2 has no basic-quote view, so the notice is hidden and neither callback runs.
    if (marketType == 2) {
        Q_EMIT bmpShownChanged(false);
        return;
    }
    if (canReadLv2()) {
        Q_EMIT bmpShownChanged(false);
        // Either callback may be empty; viewDidAppear passes an empty one for the Lv2 case.
        if (lv2)
            lv2();
    } else {
        Q_EMIT bmpShownChanged(true);
        if (basic)
            basic();
    }
}

void QZStockPickerListLogic::viewDidAppear()
{
    switchLv2View({}, [this] { selectRow = -1; });
}

void QZStockPickerListLogic::sortChanged(const QString &key, const QString &order)
{
    sortKey = key;
    sortAsc = order;
    // -1 means no selection.
    if (selectRow != -1)
        Q_EMIT selectGridRow(selectRow);
    isFirstIn = true;
    isFirstReq = false;
    // The server sorts the whole result, so a new key or order needs a new query; the sorting in
    // detailAnswer only reorders rows already held.
    requestStockPicker();
}

// ---- Quotes and refresh ----------------------------------------------------------------------

void QZStockPickerListLogic::refreshStockPicker()
{
    // The tick is skipped entirely while scrolling, and the counters do not advance either.
    if (isScrollViewing)
        return;
    refreshStockWarningSign();
    // Stays null for a basic-quote list whose snapshot has already been asked for; such a list
    // does not repeat its query on ticks.
    qint64 *counter = nullptr;
    if (marketType == 2)
        counter = &usRefCount;
    else if (marketType == 0 && (canReadLv2() || isFirstIn))
        counter = &refCount;
    if (counter) {
        // The old count is compared before it is raised. From 0, three ticks (0, 1, 2) refresh the
        // quotes only, and the fourth finds 3, runs the query again and starts over.
        if ((*counter)++ >= 3) {
            requestStockPicker();
            *counter = 0;
        } else {
            threeSecondsRefresh();
        }
        return;
    }
    // A basic-quote list renews its snapshot only when the first row still
    // has no price.
    if (marketType == 0 && !dataArrM.isEmpty() && dataArrM.first().lastPrice.isEmpty())
        refreshBMP();
}

void QZStockPickerListLogic::threeSecondsRefresh()
{
    if (isScrollViewing)
        return;
    if (!dataArrM.isEmpty()) {
        refreshTableList();
        return;
    }
    // With no rows there is nothing to quote, so the plan itself is run again and its answer is
    // treated as a first one.
    isFirstReq = false;
    requestStockPicker();
}

void QZStockPickerListLogic::refreshTableList()
{
    if (isScrollViewing)
        return;
    if (marketType == 2 || (marketType == 0 && canReadLv2())) {
        assembleVisibleAndMoreDataRefRequest();
    } else if (marketType == 0 && isFirstIn) {
        refreshBMP();
        // Cleared once the snapshot has been asked for, so later calls leave a basic-quote list
        // alone. A call during scrolling returns earlier and keeps the flag for scrollEnded.
        isFirstIn = false;
    }
}

QList<QZStockPickerListLogic::Row> QZStockPickerListLogic::getCurrentScreenVisibleDataArr()
{
    if (m_visibleFirst < 0 || m_visibleFirst >= dataArrM.size())
        return {};
    // Cut at the end of the list: with 100 rows, first 90 and count 30, the length is 10. An early
    // return above leaves lastVisibleRange as it was.
    const qint64 length = std::min<qint64>(m_visibleCount, dataArrM.size() - m_visibleFirst);
    lastVisibleRange = {m_visibleFirst, length};
    return dataArrM.mid(m_visibleFirst, length);
}

QList<QZStockPickerListLogic::Row> QZStockPickerListLogic::getVisibleAndMoreDataArr()
{
    const qint64 n = onlyCodesNamesArr.size();
    if (m_visibleFirst < 0 || m_visibleFirst >= n)
        return {};
    // Starts kWindowAbove rows above the screen, or at row 0 near the top. The length is
    // kWindowLength in both cases, less only when the list ends sooner.
    const qint64 start = m_visibleFirst > kWindowAbove ? m_visibleFirst - kWindowAbove : 0;
    const qint64 length = std::min<qint64>(kWindowLength, n - start);
    lastRefRange = {start, length};
    // Taken from the server's order, which the sorting in detailAnswer does not touch, so the same
    // scroll position asks for the same codes until the next query answer.
    return onlyCodesNamesArr.mid(start, length);
}

QString QZStockPickerListLogic::securityCodesJson(const QList<Row> &rows)
{
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i)
            text += QLatin1Char(',');
        text += QStringLiteral("{\"securityCode\":\"") + rows.at(i).securityCode() + QStringLiteral("\"}");
    }
    return text + QLatin1Char(']');
}

void QZStockPickerListLogic::assembleVisibleAndMoreDataRefRequest()
{
    sendDetail(getVisibleAndMoreDataArr(), DetailKind::Window);
}

void QZStockPickerListLogic::refreshBMP()
{
    // The snapshot always goes out under the HK message number, so it is limited to market 0.
    if (marketType != 0 || dataArrM.isEmpty())
        return;
    sendDetail(dataArrM.mid(0, kBasicQuoteRows), DetailKind::Snapshot);
}

void QZStockPickerListLogic::sendDetail(const QList<Row> &rows, DetailKind kind)
{
    HqRealTimeQueryStockDetailRequest request;
    request.set_securitycodes(pickerStd(securityCodesJson(rows)));
    const bool window = kind == DetailKind::Window;
    const RequestMsgType number = window && marketType != 0 ? HqRealTimeQueryUsStockDetailRequestMsgType
                                                            : HqRealTimeQueryHkStockDetailRequestMsgType;
    qz::Request::Options options;
    options.channel = window ? QStringLiteral("window") : QStringLiteral("snapshot");
    options.sockets = m_sockets;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, number, &request,
        [this, kind](const HqDetailBySecurityCodesResponse &answer) { detailAnswer(answer, kind); }, options);
}

void QZStockPickerListLogic::detailAnswer(const HqDetailBySecurityCodesResponse &answer, DetailKind kind)
{
    if (isScrollViewing || answer.data_size() == 0)
        return;
    // A window answer of the other market (a late one from before a switch)
    // belongs to no row here.
    if (kind == DetailKind::Window) {
        // The first record decides for the whole answer: "10000" is expected for market 0 and
        // "20000" otherwise.
        const std::string &first = answer.data(0).datatype();
        if (first != (marketType == 0 ? "10000" : "20000"))
            return;
    }
    if (dataArrM.isEmpty())
        return;
    // Emitted before the first merge, while the rows still hold their old values, so that a
    // listener can compare them with the new ones afterwards.
    Q_EMIT rowsWillChange();
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        const QString code = QString::fromStdString(record.securitycode());
        const qsizetype at = m_rowIndex.rowOfCode(code);
        // A late answer may name securities that have left the list. The code is compared with the
        // row itself as well, so a record never lands on another security's row.
        if (at < 0 || at >= dataArrM.size() || dataArrM.at(at).securityCode() != code)
            continue;
        QZListRecordRows::mergeRecordKeepingSign(dataArrM[at], record);
    }
    const QString key = effectiveSortKey();
    // An order that is not set counts as the default one; only a set order other than
    // kDefaultOrder sorts ascending.
    const bool ascending = !sortAsc.isEmpty() && sortAsc != QLatin1String(kDefaultOrder);
    const auto before = [&key, ascending](const Row &a, const Row &b) {
        // Strictly below zero, so rows that compare equal are not "before" each other, and the
        // stable sort leaves them in their present order.
        return QZSortMethod::sortKey(key, ascending, a, b) < 0;
    };
    bool moved = false;
    if (kind == DetailKind::Snapshot) {
        // A snapshot sorts the whole list. A window answer sorts only the range last asked for,
        // and rows outside it stay where they are; the bounds are checked because a query answer
        // may have shortened the list in the meantime.
        moved = pickerSortRows(dataArrM, 0, dataArrM.size(), before);
    } else if (lastRefRange.location >= 0 && lastRefRange.length > 0
               && lastRefRange.location + lastRefRange.length <= dataArrM.size()) {
        moved = pickerSortRows(dataArrM, lastRefRange.location, lastRefRange.location + lastRefRange.length, before);
    }
    if (moved) {
        // Rebuilt before the signal, since rows have changed places. With the old index the code
        // check in the merge would turn away the records of every moved row.
        rebuildIndex();
        Q_EMIT reloadData();
    } else {
        Q_EMIT rowsChanged();
    }
    // The size is checked because selectRow can outlast the list it was set on, and a shorter one
    // may have replaced it.
    if (selectRow != -1 && selectRow < dataArrM.size())
        Q_EMIT selectGridRow(selectRow);
}

void QZStockPickerListLogic::refreshStockWarningSign()
{
    if (isScrollViewing || dataArrM.isEmpty())
        return;
    StockRemindSignGetRequest request;
    // Asks for the rows on screen only; marks of other rows stay as they are until they scroll
    // into view.
    for (const Row &row : getCurrentScreenVisibleDataArr())
        request.add_stockcode(pickerStd(row.securityCode()));
    qz::Request::Options options;
    options.channel = QStringLiteral("signs");
    options.sockets = m_sockets;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) { signAnswer(answer); }, options);
}

void QZStockPickerListLogic::signAnswer(const StockRemindSignMapResponse &answer)
{
    if (isScrollViewing)
        return;
    // The marks show at the next reload, which keeps them.
    for (const StockRemindSign &sign : answer.stockremindsign()) {
        if (dataArrM.isEmpty())
            return;
        const QString code = QString::fromStdString(sign.stockcode());
        const qsizetype at = m_rowIndex.rowOfCode(code);
        if (at >= 0 && at < dataArrM.size() && dataArrM.at(at).securityCode() == code)
            dataArrM[at].warningSign = QString::fromStdString(sign.sign());
    }
}

void QZStockPickerListLogic::scrollEnded()
{
    isScrollViewing = false;
    // Catches up on the quotes that were neither requested nor accepted during the scroll.
    refreshTableList();
}

// ---- Row actions ---------------------------------------------------------------------------------

std::optional<QZStockItem> QZStockPickerListLogic::stockItemAt(qint64 row) const
{
    // Covers selectRow = -1 too, so menuAction and jumpDetailStock do nothing when no row is
    // selected.
    if (row < 0 || row >= dataArrM.size())
        return std::nullopt;
    const Row &r = dataArrM.at(row);
    return QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
}

void QZStockPickerListLogic::selectionChanged(qint64 firstSelectedRow)
{
    // An invalid row leaves the previous selection in place.
    if (firstSelectedRow < 0 || firstSelectedRow >= dataArrM.size())
        return;
    selectRow = firstSelectedRow;
    // A copy, not a reference: later answers replace or reorder dataArrM, and f10Target still
    // needs the row as it was selected.
    selectedModel = dataArrM.at(firstSelectedRow);
    const QZStockItem item = *stockItemAt(firstSelectedRow);
    QZMainWindowHook::setCurrentSelectedStockItem(&item);
}

QList<QZStockPickerListLogic::MenuTag> QZStockPickerListLogic::rightClickMenuItems(qint64 row) const
{
    QList<MenuTag> items;
    if (row < 0 || row >= dataArrM.size())
        return items;
    const Row &r = dataArrM.at(row);
    // Exactly one of the two watchlist items is offered, depending on whether the code is already
    // in the watchlist.
    items << (qz::memberwatchlist::isExist(r.securityCode()) ? DeleteOptional : AddOptional);
    // Industry and concept blocks get no warning item.
    if (!QZSortMethod::isIndustryOrConceptBlockDataType(r.dataType))
        items << Warning;
    items << Trade;
    return items;
}

QString QZStockPickerListLogic::menuTitle(MenuTag tag)
{
    // The lists' menu items, titled as every other list titles them.
    using Base = QZBaseMarketListLogic;
    // The cast below relies on both enums having equal values; if one of them is renumbered, the
    // build stops here instead of showing wrong titles.
    static_assert(int(AddOptional) == int(Base::AddOptional) && int(DeleteOptional) == int(Base::DeleteOptional)
                  && int(Trade) == int(Base::Trade) && int(Warning) == int(Base::Warning));
    return Base::menuTitle(Base::MenuTag(int(tag)));
}

void QZStockPickerListLogic::menuAction(MenuTag tag)
{
    if (const std::optional<QZStockItem> item = stockItemAt(selectRow))
        menuAction(tag, *item);
}

void QZStockPickerListLogic::menuAction(MenuTag tag, const QZStockItem &item)
{
    switch (tag) {
    case AddOptional:
        // The second argument tells the two uses of this window apart: 0 to add, 1 to delete.
        QZMainWindowHook::popOptionalGroupWindowWithStock(item, 0);
        break;
    case DeleteOptional:
        QZMainWindowHook::popOptionalGroupWindowWithStock(item, 1);
        break;
    case Trade:
        qz::marketlist::openTrade(item);
        break;
    case Warning:
        QZMainWindowHook::stockWarning(item);
        break;
    }
}

QList<QZOptionalGroupOperateModel> QZStockPickerListLogic::configGroupData(qint64 type,
                                                                           const std::optional<QZStockItem> &stock) const
{
    const UserModel *user = UserModel::currentUser();
    const QZOptionalStocksManager *manager = user ? user->optionalStocksManager() : nullptr;
    // Without a user or a stocks manager the result is an empty list.
    return manager ? manager->configGroupData(type, stock) : QList<QZOptionalGroupOperateModel>();
}

void QZStockPickerListLogic::handleClickEventsCallBackColIdx(qint64 column, qint64 row)
{
    (void)column;
    if (dataArrM.isEmpty() || row < 0 || row >= dataArrM.size())
        return;
    // The alert list opens on the row itself.
    const Row &r = dataArrM.at(row);
    // The range check above guarantees that stockItemAt returns a value here.
    qz::marketlist::openAlertsIfSigned(r.warningSign, *stockItemAt(row));
}

void QZStockPickerListLogic::jumpDetailStock()
{
    const std::optional<QZStockItem> item = stockItemAt(selectRow);
    if (!item)
        return;
    QList<QZStockItem> rows;
    rows.reserve(dataArrM.size());
    // Passes on the whole list in its displayed order, not just the selected stock. The const view
    // keeps the loop from detaching dataArrM.
    for (const Row &r : std::as_const(dataArrM))
        rows.append(QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
    QZMarketTool::saveMarketListArrM(rows, *item);
    qz::marketlist::rememberDetail(*item);
    QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &*item);
}

std::optional<std::optional<QUrl>> QZStockPickerListLogic::f10Target() const
{
    // Works from the copy made at selection, so resetting selectRow to -1 does not change the
    // result.
    if (!selectedModel)
        return std::nullopt;
    qint64 market = 3;
    // Starts at a value other than 0, so a data type that judgeMarket leaves unclassified is
    // turned away below.
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, selectedModel->dataType);
    // The outer optional is empty when no row was selected or its type is not 0; otherwise it
    // holds whatever companyProfileUrl returns.
    if (stockType != 0)
        return std::nullopt;
    return qz::companyProfileUrl(QZClientConfig::shareClientConfig()->urls().companyProfile,
                                 selectedModel->securityCode(), selectedModel->dataType);
}
