/*
 * Keeps the rows of a warrant result and refreshes them through several requests. A filter answer
 * becomes a bare code list in onlyCodesNamesArr, the server sorts that list, and detail requests
 * fill in the values; dataArrM is what the grid shows. m_result numbers each filter result and
 * travels with sort and detail requests, so answers to an earlier result are dropped. Without
 * canReadLv2 the list is cut to kBasicRows and its details are loaded once or on request, not on
 * every refresh. While isScrollViewing is set, sort and detail answers are ignored.
 */
#include "screener/warrants/QZWarrantResultLogic.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "market/warrants/QZMarketWarrantLogic.h"
#include "protocol/Request.h"
#include "screener/QZScreenerCountLine.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"
#include "session/records/QZStockItem.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "AlertCondOrderMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kWarrantResultSortChannel = QStringLiteral("warrantSort");
const QString kWarrantResultDetailChannel = QStringLiteral("warrantDetail");
const QString kWarrantResultBmpChannel = QStringLiteral("warrantBmp");
const QString kWarrantResultMarksChannel = QStringLiteral("warrantMarks");

} // namespace

QZWarrantResultLogic::QZWarrantResultLogic(bool isWarrantStrategyView, Services services, QObject *parent)
    : QObject(parent), m_isWarrantStrategyView(isWarrantStrategyView), m_services(std::move(services))
{
    // Held while the grid shows: a change of the right, and the quote
    // connection ready again, run the query anew.
    m_lifetime.setAppearHandler([this] {
        // Both handlers end in rerunQuery; the change of the right calls switchBmp before it.
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { needSwitchBMP(); });
        m_lifetime.observe(QStringLiteral("KQZNotificationHqInitSuccess"),
                           [this](const QZNotification &) { hqInitSuccess(); });
    });
}

bool QZWarrantResultLogic::canReadLv2() const
{
    // A supplied service decides before the current user is asked, so the right can be set without
    // a logged-in user.
    return m_services.canReadLv2 ? m_services.canReadLv2() : UserModel::currentUser()->canReadLv2();
}

QString QZWarrantResultLogic::effectiveSortKey() const
{
    // The same fallback serves the server request and the local sort, so both order by one field.
    return sortKey.isEmpty() ? QString::fromLatin1(kDefaultSortKey) : sortKey;
}

QString QZWarrantResultLogic::effectiveSortAsc() const
{
    return sortAsc.isEmpty() ? QStringLiteral("DESC") : sortAsc;
}

QString QZWarrantResultLogic::countText(qint64 count)
{
    return qz::screener::countLineText(count);
}

void QZWarrantResultLogic::setVisibleRows(qint64 first, qint64 count)
{
    m_visibleFirst = first;
    m_visibleCount = count;
}

QList<QZMraketSocketModel> QZWarrantResultLogic::getVisibleAndMoreDataArr()
{
    const qint64 total = onlyCodesNamesArr.size();
    // With no visible rows, or a first row past the end, the noted range is cleared too, so a
    // Plain answer that follows sorts nothing.
    if (m_visibleFirst < 0 || m_visibleCount <= 0 || m_visibleFirst >= total) {
        lastRefLocation = 0;
        lastRefLength = 0;
        return {};
    }
    // Begins kWindowBefore rows above the first visible one, or at 0 near the top, and runs for
    // kWindowRows rows or to the end of the list, whichever is shorter.
    const qint64 start = m_visibleFirst <= kWindowBefore ? 0 : m_visibleFirst - kWindowBefore;
    const qint64 length = std::min(kWindowRows, total - start);
    // Noted for the Plain answer, which sorts just this range of dataArrM.
    lastRefLocation = start;
    lastRefLength = length;
    return onlyCodesNamesArr.mid(start, length);
}

void QZWarrantResultLogic::configStrategyTableData(const QVariant &model)
{
    // From here on, sort and detail answers that carry the old number are ignored.
    ++m_result;
    // Without the right, a new result is again allowed its one automatic detail load.
    if (!canReadLv2())
        isFirstIn = true;
    // Makes the next sort answer put its rows on show at once, before their details are in.
    isFirstReq = false;
    dataArrM.clear();
    onlyCodesNamesArr.clear();
    // Anything but a list counts as an empty result, and entries that aren't maps are left out.
    const QVariantList entries = model.typeId() == QMetaType::QVariantList ? model.toList() : QVariantList();
    for (const QVariant &entry : entries) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = entry.toMap();
        QZMraketSocketModel row;
        row.name = map.value(QStringLiteral("securityName")).toString();
        row.setSecurityCode(map.value(QStringLiteral("code")).toString());
        row.dataType = map.value(QStringLiteral("dataType")).toString();
        onlyCodesNamesArr.append(row);
    }
    // Counts the whole filter result, before a sort answer may cut the list to kBasicRows.
    if (countLine)
        countLine(onlyCodesNamesArr.size());
    // With codes, the grid is reloaded by the sort answer. An empty result sends no sort, so the
    // reload below is what clears the old rows from the grid.
    if (!onlyCodesNamesArr.isEmpty()) {
        refreshSortedCodes();
        return;
    }
    if (reloadGrid)
        reloadGrid();
}

void QZWarrantResultLogic::refreshSortedCodes()
{
    HqRealTimeSortWarrantsRequest request;
    request.set_securitycodes(QZMarketWarrantLogic::securityCodesText(onlyCodesNamesArr).toStdString());
    request.set_orderby(effectiveSortKey().toStdString());
    request.set_order(effectiveSortAsc().toStdString());
    qz::Request::Options options;
    options.sockets = m_services.quoteSockets;
    options.channel = kWarrantResultSortChannel;
    // The number goes out with the request and is handed back with the answer, where it is
    // compared with the current one.
    options.context = m_result;
    qz::Request::send<HqSortWarrantDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeSortWarrantsRequestMsgType, &request,
        [this](const HqSortWarrantDataResponse &answer, const QVariant &result) {
            // A sort of an earlier result would bring its warrants back.
            if (result.toULongLong() == m_result)
                pbRefWarrantSortedListCallBack(answer);
        },
        options);
}

void QZWarrantResultLogic::pbRefWarrantSortedListCallBack(const HqSortWarrantDataResponse &answer)
{
    if (isScrollViewing || answer.codelist_size() == 0)
        return;
    // The sorted answer brings no warning signs, so they are gathered by code from the old list
    // before it is replaced. For a repeated code the first row's sign is kept.
    QHash<QString, QString> marks;
    for (const QZMraketSocketModel &row : std::as_const(onlyCodesNamesArr))
        if (!marks.contains(row.securityCode()))
            marks.insert(row.securityCode(), row.warningSign);
    QList<QZMraketSocketModel> codes;
    codes.reserve(answer.codelist_size());
    for (const HqSecurityCodeVO &vo : answer.codelist()) {
        // Name and prices stay blank in these rows until a detail answer is merged in.
        QZMraketSocketModel row;
        row.setSecurityCode(QString::fromStdString(vo.securitycode()));
        row.dataType = QString::fromStdString(vo.datatype());
        row.warningSign = marks.value(row.securityCode());
        codes.append(row);
    }
    // Cut after the server has sorted, so the rows that stay are the top ones of that order.
    if (!canReadLv2() && codes.size() >= kBasicRows)
        codes.resize(kBasicRows);
    onlyCodesNamesArr = codes;
    // The first sort of a result shows its bare codes at once. Later ones leave dataArrM alone
    // until the SortedRef answer arrives, so filled rows aren't replaced by blank ones.
    if (!isFirstReq) {
        isFirstReq = true;
        dataArrM = onlyCodesNamesArr;
        if (reloadGrid)
            reloadGrid();
    }
    refreshSortedTableList();
}

void QZWarrantResultLogic::refreshSortedTableList()
{
    if (!canReadLv2()) {
        // isFirstIn stays true until a detail answer is accepted, so a load that got no answer is
        // tried again on the next refresh.
        if (isFirstIn)
            refreshBMP();
        return;
    }
    sendDetail(getVisibleAndMoreDataArr(), Detail::SortedRef);
}

void QZWarrantResultLogic::refreshTableList()
{
    // With nothing on show, the strategy view asks its owner to run the query again; a plan's
    // result sends nothing here.
    if (dataArrM.isEmpty()) {
        if (m_isWarrantStrategyView && requestDataBlock)
            requestDataBlock();
        return;
    }
    if (!canReadLv2()) {
        if (isFirstIn)
            refreshBMP();
        return;
    }
    sendDetail(getVisibleAndMoreDataArr(), Detail::Plain);
}

void QZWarrantResultLogic::refreshBMP()
{
    if (dataArrM.isEmpty())
        return;
    // Takes the top rows whatever part of the list is visible, and leaves the noted window as it
    // was.
    sendDetail(dataArrM.mid(0, kBasicRows), Detail::Bmp);
}

void QZWarrantResultLogic::sendDetail(const QList<QZMraketSocketModel> &rows, Detail kind)
{
    HqRealTimeRefreshWarrantsRequest request;
    request.set_securitycodes(QZMarketWarrantLogic::securityCodesText(rows).toStdString());
    qz::Request::Options options;
    options.sockets = m_services.quoteSockets;
    options.channel = kind == Detail::Bmp ? kWarrantResultBmpChannel : kWarrantResultDetailChannel;
    options.context = m_result;
    qz::Request::send<HqWarrantDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeRefreshWarrantsRequestMsgType, &request,
        [this, kind](const HqWarrantDataResponse &answer, const QVariant &result) {
            if (result.toULongLong() == m_result)
                pbRefWarrantDetailListCallBack(answer, kind);
        },
        options);
}

void QZWarrantResultLogic::merge(QList<QZMraketSocketModel> &target, const QList<QZMraketSocketModel> &fresh)
{
    // Holds pointers into fresh, which stays unchanged while they are used. If a code comes twice,
    // its last row counts.
    QHash<QString, const QZMraketSocketModel *> byCode;
    for (const QZMraketSocketModel &row : fresh)
        byCode.insert(row.securityCode(), &row);
    for (QZMraketSocketModel &row : target) {
        const auto it = byCode.constFind(row.securityCode());
        if (it == byCode.cend())
            continue;
        // The fresh row replaces the whole record, name included, but the sign comes from a
        // different request and has to be put back.
        const QString mark = row.warningSign;
        row = **it;
        row.warningSign = mark;
    }
}

void QZWarrantResultLogic::sortRows(QList<QZMraketSocketModel>::iterator begin,
                                    QList<QZMraketSocketModel>::iterator end) const
{
    const QString key = effectiveSortKey();
    // An empty sortAsc means descending, in line with the "DESC" that effectiveSortAsc sends to
    // the server.
    const bool ascending = !sortAsc.isEmpty() && sortAsc != QLatin1String("DESC");
    // A stable sort leaves rows with equal keys in their present order, so they don't swap places
    // from one refresh to the next.
    std::stable_sort(begin, end, [&](const QZMraketSocketModel &a, const QZMraketSocketModel &b) {
        return QZSortMethod::sortKey(key, ascending, a, b) < 0;
    });
}

void QZWarrantResultLogic::pbRefWarrantDetailListCallBack(const HqWarrantDataResponse &answer, Detail kind)
{
    // An answer that arrives during scrolling is dropped, not kept for later; a following refresh
    // brings newer values.
    if (isScrollViewing || answer.data_size() == 0)
        return;
    QList<QZMraketSocketModel> fresh;
    fresh.reserve(answer.data_size());
    for (const HqWarrantDataVO &vo : answer.data())
        fresh.append(QZMarketWarrantLogic::rowFromWarrant(vo));
    switch (kind) {
    case Detail::Plain: {
        if (dataArrM.isEmpty())
            return;
        merge(dataArrM, fresh);
        // Both ends are limited to dataArrM, which can be shorter than the code list the window
        // was cut from. A noted start of 40 and length of 50 with 60 rows sorts rows 40 to 59 and
        // leaves the others in place.
        const qint64 start = std::min<qint64>(lastRefLocation, dataArrM.size());
        const qint64 end = std::min<qint64>(lastRefLocation + lastRefLength, dataArrM.size());
        sortRows(dataArrM.begin() + start, dataArrM.begin() + end);
        if (reloadGrid)
            reloadGrid();
        break;
    }
    case Detail::Bmp:
        // Cleared even when there are no rows, so this load isn't repeated by the timed refresh.
        isFirstIn = false;
        if (dataArrM.isEmpty())
            return;
        merge(dataArrM, fresh);
        // The request covered the top kBasicRows rows, but the whole list is sorted here, without
        // a window.
        sortRows(dataArrM.begin(), dataArrM.end());
        if (reloadGrid)
            reloadGrid();
        break;
    case Detail::SortedRef:
        isFirstIn = false;
        if (onlyCodesNamesArr.isEmpty())
            return;
        // The code list already has the server's order, so nothing is sorted locally. Copying it
        // to dataArrM brings the new order and the fresh values on show together.
        merge(onlyCodesNamesArr, fresh);
        dataArrM = onlyCodesNamesArr;
        if (redrawVisible)
            redrawVisible();
        break;
    }
    restoreSelection();
}

void QZWarrantResultLogic::restoreSelection()
{
    // The position is remembered, not the warrant: after a new order the selection stays on row 5,
    // whichever code is there now. It is skipped when the list has become too short for it.
    if (selectRow != -1 && selectRow < dataArrM.size() && selectGridRow)
        selectGridRow(selectRow);
}

void QZWarrantResultLogic::refreshWarrantStrategyTableData()
{
    if (isScrollViewing)
        return;
    refreshStockWarningSign();
    // Counting from 0, the first three calls refresh details and the fourth asks for a new sort
    // and starts the count again. Calls that don't pass this test leave the count alone.
    if (canReadLv2() || isFirstIn) {
        const qint64 noted = refCount++;
        if (noted >= 3) {
            refCount = 0;
            refreshSortedCodes();
        } else {
            refreshTableList();
        }
        return;
    }
    // Here the automatic load is over. A first row without a price means the rows on show still
    // lack their details, so they are asked for once more.
    if (!dataArrM.isEmpty() && dataArrM.first().lastPrice.isEmpty())
        refreshBMP();
}

void QZWarrantResultLogic::rerunQuery()
{
    // The strategy view leaves the conditions to its owner, while a plan's result repeats the plan
    // it was last given. Without a block or a plan nothing happens.
    if (m_isWarrantStrategyView) {
        if (requestDataBlock)
            requestDataBlock();
    } else if (planModel) {
        requestDataWithStrategyPlan(*planModel);
    }
}

void QZWarrantResultLogic::refreshBtnClick()
{
    if (!m_isWarrantStrategyView && planModel)
        requestDataWithStrategyPlan(*planModel);
}

void QZWarrantResultLogic::hqInitSuccess()
{
    rerunQuery();
}

void QZWarrantResultLogic::needSwitchBMP()
{
    // The owner reacts to the changed right before the new query starts.
    if (switchBmp)
        switchBmp();
    rerunQuery();
}

void QZWarrantResultLogic::refreshStockWarningSign()
{
    if (isScrollViewing || dataArrM.isEmpty())
        return;
    StockRemindSignGetRequest request;
    // Signs are asked for the visible rows of dataArrM. The loop reads with at(), so this range
    // has to lie within the list.
    const auto [first, count] = qz::marketlist::visibleRows(m_visibleFirst, m_visibleCount, dataArrM.size());
    for (qint64 i = first; i < first + count; ++i)
        request.add_stockcode(dataArrM.at(i).securityCode().toStdString());
    qz::Request::Options options;
    options.sockets = m_services.platformSockets;
    options.channel = kWarrantResultMarksChannel;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) { pbSignGetCallback(answer); }, options);
}

void QZWarrantResultLogic::pbSignGetCallback(const StockRemindSignMapResponse &answer)
{
    const QList<QPair<QString, QString>> signs = qz::marketlist::remindSigns(answer);
    // The rows on show get the signs directly, without waiting for another detail answer.
    qz::marketlist::applyRemindSigns(dataArrM, signs);
    // The code list too: the next server sort carries its marks over.
    qz::marketlist::applyRemindSigns(onlyCodesNamesArr, signs);
}

QList<QZWarrantResultLogic::Command> QZWarrantResultLogic::menuCommands(const QZMraketSocketModel &record) const
{
    QList<Command> commands;
    // Without an inWatchlist callback, adding is what the menu offers.
    commands << (inWatchlist && inWatchlist(record.securityCode()) ? Command::DeleteOptional : Command::AddOptional);
    // Starting values for judgeMarket to overwrite. As -1 is neither 6 nor 7, a type left
    // undetermined keeps the Warning entry.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, record.dataType);
    if (stockType != 6 && stockType != 7)
        commands << Command::Warning;
    commands << Command::Trade;
    return commands;
}

QString QZWarrantResultLogic::commandTitle(Command command)
{
    switch (command) {
    case Command::AddOptional: return QStringLiteral("添加自选");
    case Command::DeleteOptional: return QStringLiteral("删除自选");
    case Command::Warning: return QStringLiteral("股票预警");
    case Command::Trade: return QStringLiteral("交易");
    }
    return QString();
}

void QZWarrantResultLogic::runCommand(Command command, const QZMraketSocketModel &record) const
{
    const QZStockItem item = QZStockItem::itemWithCode(record.securityCode(), record.name, record.dataType);
    switch (command) {
    case Command::AddOptional:
        QZMainWindowHook::popOptionalGroupWindowWithStock(item, 0);
        break;
    case Command::DeleteOptional:
        QZMainWindowHook::popOptionalGroupWindowWithStock(item, 1);
        break;
    case Command::Warning:
        QZMainWindowHook::stockWarning(item);
        break;
    case Command::Trade:
        qz::marketlist::openTrade(item);
        break;
    }
}

void QZWarrantResultLogic::jumpDetailStock(qint64 row) const
{
    if (row < 0 || row >= dataArrM.size())
        return;
    const QZMraketSocketModel &record = dataArrM.at(row);
    const QZStockItem item = QZStockItem::itemWithCode(record.securityCode(), record.name, record.dataType);
    // The whole shown list goes along in its present order and is saved before the detail page is
    // opened on the chosen item.
    QList<QZStockItem> rows;
    rows.reserve(dataArrM.size());
    for (const QZMraketSocketModel &r : dataArrM)
        rows.append(QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
    QZMarketTool::saveMarketListArrM(rows, item);
    qz::marketlist::openDetail(item);
}

void QZWarrantResultLogic::handleClickEventsCallBackColIdx(qint64, qint64 row) const
{
    // The column plays no part: a click counts by its row, and the row's sign is passed on for
    // openAlertsIfSigned to act on.
    if (row < 0 || row >= dataArrM.size())
        return;
    const QZMraketSocketModel &record = dataArrM.at(row);
    qz::marketlist::openAlertsIfSigned(record.warningSign,
                                       QZStockItem::itemWithCode(record.securityCode(), record.name, record.dataType));
}

void QZWarrantResultLogic::selectionChanged(qint64 row)
{
    // An index outside the list, such as -1, keeps the earlier selection instead of clearing it.
    if (row < 0 || row >= dataArrM.size())
        return;
    selectRow = row;
    // A copy, so it keeps its values when dataArrM is refreshed or emptied.
    selectedModel = dataArrM.at(row);
    const QZStockItem item =
        QZStockItem::itemWithCode(selectedModel->securityCode(), selectedModel->name, selectedModel->dataType);
    QZMainWindowHook::setCurrentSelectedStockItem(&item);
}

void QZWarrantResultLogic::bmpRefreshClicked()
{
    refreshBMP();
    if (m_isWarrantStrategyView && refreshBmpBlock)
        refreshBmpBlock();
}

void QZWarrantResultLogic::sortChanged(const QString &key, bool ascending)
{
    sortKey = key;
    sortAsc = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    rerunQuery();
}

void QZWarrantResultLogic::requestDataWithStrategyPlan(const QZMyStrategyPlanModel &plan)
{
    // Kept so that rerunQuery and refreshBtnClick can run the same plan again.
    planModel = plan;
    sendFilter(qz::QZWarrantFilter::planParameters(plan.pickIndexInfo()));
}

void QZWarrantResultLogic::sendFilter(const QVariantMap &parameters)
{
    const quint64 ticket = m_filter.take();
    // The reply may come after this object is gone; the QPointer is then null and the reply is
    // ignored.
    QPointer<QZWarrantResultLogic> self(this);
    auto answer = [self, ticket](const QVariant &reply) {
        // An older query's answer arriving last would show conditions no longer set.
        if (!self || !self->m_filter.isLatest(ticket))
            return;
        QVariant model;
        // A reply that filterModel turns down leaves the current rows in place.
        if (qz::QZWarrantFilter::filterModel(reply, &model))
            self->configStrategyTableData(model);
    };
    // The callback is moved into the supplied service, so this path must return before the network
    // call below would use it again.
    if (m_services.postFilter) {
        m_services.postFilter(parameters, std::move(answer));
        return;
    }
    // The error handler is empty, so a failed request leaves the rows on show unchanged.
    QZNetworking::sharedRequest()->getDataWithHost(QZRequestManager::quantAPIHost(),
                                                    QLatin1String(qz::QZWarrantFilter::kFilterPath), parameters,
                                                    std::move(answer), [](const QZNetworkingError &) {});
}

namespace {

float warrantResultFloat(const QString &text)
{
    // strtof reads the leading number and stops at the first character that doesn't fit: "1.25%"
    // gives 1.25, while "--" and empty text give 0. The bytes are held in a variable so that the
    // pointer stays valid during the call.
    const QByteArray bytes = text.trimmed().toUtf8();
    return std::strtof(bytes.constData(), nullptr);
}

QString warrantResultOrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QZWarrantResultLogic::Tone warrantResultSignTone(const QString &text)
{
    const float v = warrantResultFloat(text);
    return v > 0 ? QZWarrantResultLogic::Tone::Rise
                 : v < 0 ? QZWarrantResultLogic::Tone::Fall : QZWarrantResultLogic::Tone::Same;
}

} // namespace

QString QZWarrantResultLogic::warrantTypeText(const QString &type)
{
    if (type.isEmpty())
        return QStringLiteral("--");
    static const QHash<QString, QString> names{{QStringLiteral("1"), QStringLiteral("认购")},
                                               {QStringLiteral("2"), QStringLiteral("认沽")},
                                               {QStringLiteral("3"), QStringLiteral("牛证")},
                                               {QStringLiteral("4"), QStringLiteral("熊证")}};
    // A code outside the table gives an empty text, not "--": "5" leaves the cell blank.
    return names.value(type);
}

QString QZWarrantResultLogic::serverSortKey(const QString &identifier)
{
    static const QHash<QString, QString> fields{{QStringLiteral("bidPrice"), QStringLiteral("buyPrice")},
                                                {QStringLiteral("askPrice"), QStringLiteral("sellPrice")},
                                                {QStringLiteral("bidVol"), QStringLiteral("buyVolume")},
                                                {QStringLiteral("askVol"), QStringLiteral("sellVolume")}};
    // Identifiers outside the table pass through as they are: "bidPrice" becomes "buyPrice", while
    // "leverage" stays "leverage".
    return fields.value(identifier, identifier);
}

void QZWarrantResultLogic::sortDescriptorsDidChange(const QString &identifier, bool ascending)
{
    sortKey = serverSortKey(identifier);
    sortAsc = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    restoreSelection();
    rerunQuery();
}

std::optional<QZMraketSocketModel> QZWarrantResultLogic::menuRecord(qint64 row) const
{
    // Returns a copy, so an open menu keeps its record even if a refresh reorders the rows.
    if (row < 0 || row >= dataArrM.size())
        return std::nullopt;
    return dataArrM.at(row);
}

std::optional<QUrl> QZWarrantResultLogic::f10Url(const QString &address, const QZMraketSocketModel &record)
{
    return qz::companyProfileUrl(address, record.securityCode(), record.dataType);
}

std::optional<QZWarrantResultLogic::Cell> QZWarrantResultLogic::cellValue(const QString &id, qint64 rowIndex) const
{
    if (rowIndex < 0 || rowIndex >= dataArrM.size())
        return std::nullopt;
    const QZMraketSocketModel &row = dataArrM.at(rowIndex);
    // Shared by the code and name cells, so both take the watchlist tone together.
    const auto watched = [&] {
        return inWatchlist && inWatchlist(row.securityCode()) ? Tone::Watch : Tone::Text;
    };
    // Compares a price with the previous close: 1.20 against 1.15 is Rise, 1.10 is Fall and 1.15
    // is Same.
    const auto against = [&](const QString &value) {
        const float v = warrantResultFloat(value);
        const float close = warrantResultFloat(row.preClosePrice);
        return v > close ? Tone::Rise : v < close ? Tone::Fall : Tone::Same;
    };
    if (id == QLatin1String("num"))
        return Cell{QString::number(rowIndex + 1)};
    if (id == QLatin1String("securityCode"))
        return Cell{warrantResultOrDash(row.codeShowed()), watched()};
    if (id == QLatin1String("name")) {
        // Both an empty sign and "0" mean no bell.
        const bool bell = !row.warningSign.isEmpty() && row.warningSign != QLatin1String("0");
        return Cell{warrantResultOrDash(row.name), watched(), bell};
    }
    if (id == QLatin1String("lastPrice"))
        return Cell{warrantResultOrDash(row.lastPrice), against(row.lastPrice)};
    // The percentage takes its tone from the sign of highAndLow, so this cell and the highAndLow
    // cell have the same colour.
    if (id == QLatin1String("highAndLowLimited"))
        return Cell{row.highAndLowLimited.isEmpty() ? QStringLiteral("--") : row.highAndLowLimited + QLatin1Char('%'),
                    warrantResultSignTone(row.highAndLow)};
    if (id == QLatin1String("highAndLow"))
        return Cell{warrantResultOrDash(row.highAndLow), warrantResultSignTone(row.highAndLow)};
    if (id == QLatin1String("status"))
        return Cell{warrantResultOrDash(row.statusDescription)};
    if (id == QLatin1String("bidPrice")) {
        const float bid = warrantResultFloat(row.buyPrice);
        const Tone tone = bid == 0 ? Tone::Same : bid > warrantResultFloat(row.preClosePrice) ? Tone::Rise : Tone::Fall;
        return Cell{warrantResultOrDash(row.buyPrice), tone};
    }
    if (id == QLatin1String("askPrice")) {
        // An empty ask price has a tone of its own, and zero is caught before the comparison,
        // which would otherwise show it as a fall against any positive close.
        const Tone tone = row.sellPrice.isEmpty() ? Tone::Title
                          : warrantResultFloat(row.sellPrice) == 0 ? Tone::Same
                                                                   : against(row.sellPrice);
        return Cell{warrantResultOrDash(row.sellPrice), tone};
    }
    if (id == QLatin1String("bidVol"))
        return Cell{warrantResultOrDash(row.buyVolume)};
    if (id == QLatin1String("askVol"))
        return Cell{warrantResultOrDash(row.sellVolume)};
    if (id == QLatin1String("warrantType"))
        return Cell{warrantTypeText(row.warrantType)};
    if (id == QLatin1String("issuer")) {
        if (row.issuer.isEmpty())
            return Cell{QStringLiteral("--")};
        // The first record with the row's issuer code gives the name. A code without a record and
        // a record without a short name both read "--".
        for (const QVariant &record : issuerRecords) {
            const QVariantMap map = record.toMap();
            if (map.value(QStringLiteral("code")).toString() == row.issuer)
                return Cell{warrantResultOrDash(map.value(QStringLiteral("shortName")).toString())};
        }
        return Cell{QStringLiteral("--")};
    }
    if (id == QLatin1String("totCirculation"))
        return Cell{warrantResultOrDash(row.totCirculation)};
    // These ids are passed to getPropertyValue as they stand and shown in the default tone. A new
    // plain column has to be listed here, or its cells end in the nullopt below.
    static const QStringList plain{"volume", "turnOver", "swing", "premium", "leverage", "delta", "impliedVolatili",
                                   "strikePrice", "breakevenPoint", "dueDate", "leverageRatio", "priceInOut",
                                   "recoveryPrice", "recoveryPriceRate", "exchangePrice", "exchangeRate",
                                   "streetGoodRatio"};
    if (plain.contains(id))
        return Cell{warrantResultOrDash(QZSortMethod::getPropertyValue(row, id))};
    return std::nullopt;
}
