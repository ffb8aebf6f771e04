#include "market/legacy/QZLegacyListLogic.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/member/QZMemberWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"
#include "uikit/QZStackArea.h"

#include "AlertCondOrderMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLegacyList, "qz.market.legacy")

namespace {

using Policy = QZLegacyListPolicy;

const QString kLev2Switch = QStringLiteral("KQZNotificaitonLev2Switch");

QString legacyNumber(qint64 n) { return QString::number(n); }

template <typename Message>
void legacyFillPage(Message *m, const QString &key, const QString &order, const QString &offset, const QString &limit)
{
    m->set_key(key.toStdString());
    m->set_order(order.toStdString());
    m->set_offset(offset.toStdString());
    m->set_limit(limit.toStdString());
}

// The row's text behind a column identifier; null for a column without one.
const QString *legacyField(const QZMraketSocketModel &r, const QString &id)
{
    using Member = QString QZMraketSocketModel::*;
    static const QHash<QString, Member> fields{
        {"name", &QZMraketSocketModel::name},
        {"lastPrice", &QZMraketSocketModel::lastPrice},
        {"highAndLow", &QZMraketSocketModel::highAndLow},
        {"highAndLowLimited", &QZMraketSocketModel::highAndLowLimited},
        {"bidPrice", &QZMraketSocketModel::bidPrice},
        {"askPrice", &QZMraketSocketModel::askPrice},
        {"bidVol", &QZMraketSocketModel::bidVol},
        {"askVol", &QZMraketSocketModel::askVol},
        {"volume", &QZMraketSocketModel::volume},
        {"turnOver", &QZMraketSocketModel::turnOver},
        {"openPrice", &QZMraketSocketModel::openPrice},
        {"preClosePrice", &QZMraketSocketModel::preClosePrice},
        {"highPrice", &QZMraketSocketModel::highPrice},
        {"lowPrice", &QZMraketSocketModel::lowPrice},
        {"turnOverRatio", &QZMraketSocketModel::turnOverRatio},
        {"avgTurnoverRate", &QZMraketSocketModel::avgTurnoverRate},
        {"speed", &QZMraketSocketModel::speed},
        {"PE", &QZMraketSocketModel::pe},
        {"PB", &QZMraketSocketModel::pb},
        {"totShr", &QZMraketSocketModel::totShr},
        {"swing", &QZMraketSocketModel::swing},
        {"relativeRatio", &QZMraketSocketModel::relativeRatio},
        {"entrustRatio", &QZMraketSocketModel::entrustRatio},
        {"totalMarketCap", &QZMraketSocketModel::totalMarketCap},
        {"ssrq", &QZMraketSocketModel::listingDate},
    };
    const auto found = fields.constFind(id);
    return found == fields.constEnd() ? nullptr : &(r.*(*found));
}

QZLegacyListLogic::Tone legacyToneOfSign(float value)
{
    if (value > 0)
        return QZLegacyListLogic::Tone::Rise;
    if (value < 0)
        return QZLegacyListLogic::Tone::Fall;
    return QZLegacyListLogic::Tone::Same;
}

QZLegacyListLogic::Tone legacyToneAgainst(float value, float reference)
{
    if (value > reference)
        return QZLegacyListLogic::Tone::Rise;
    if (value < reference)
        return QZLegacyListLogic::Tone::Fall;
    return QZLegacyListLogic::Tone::Same;
}

bool legacyInWatchlist(const QList<QZStockItem> &watchlist, const QString &code)
{
    return std::any_of(watchlist.begin(), watchlist.end(),
                       [&code](const QZStockItem &item) { return item.securityCode() == code; });
}

} // namespace

// ---- Policies ------------------------------------------------------------------------

QZLegacyListPolicy QZLegacyListPolicy::base() { return {}; }

QZLegacyListPolicy QZLegacyListPolicy::mainBoard()
{
    Policy p;
    p.screen = Screen::MainBoard;
    p.requestNumber = HqPublicQueryMainListRequestMsgType;
    p.secondMenu = QStringLiteral("2");
    p.serverSort = true;
    p.rowMenu = RowMenu::Board;
    p.level2Reaction = Level2Reaction::RequestList;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::gem()
{
    Policy p = mainBoard();
    p.screen = Screen::Gem;
    p.requestNumber = HqPublicQueryGemListRequestMsgType;
    p.secondMenu = QStringLiteral("3");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::allStocks()
{
    Policy p = mainBoard();
    p.screen = Screen::AllStocks;
    p.requestNumber = HqPublicQueryAllListRequestMsgType;
    p.listType = QStringLiteral("1");
    p.secondMenu = QStringLiteral("1");
    p.programSortBySortPath = true;
    p.sortAnswerSelectsFirstRow = true;
    p.removalIcon = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::etf()
{
    Policy p = mainBoard();
    p.screen = Screen::Etf;
    p.requestNumber = HqPublicQueryHKETFBlockRequestMsgType;
    p.secondMenu = QStringLiteral("5");
    p.defaultKey = QStringLiteral("highAndLowLimited");
    p.defaultOrder = QStringLiteral("DESC");
    p.basicHeaderSortIsPlain = true;
    p.programSortBySortPath = true;
    p.sortAnswerSelectsFirstRow = true;
    p.basicQuoteRefresh = false;
    p.manualRefreshReloadsList = true;
    p.refreshOnAppearWithoutLevel2 = false;
    p.isETF = true;
    p.redraw = Redraw::Visible;
    return p;
}

// ---- Life cycle ------------------------------------------------------------------------

QZLegacyListLogic::QZLegacyListLogic(QZLegacyListPolicy policy, QObject *parent)
    : QZLegacyListLogic(std::move(policy), Services(), parent)
{
}

QZLegacyListLogic::QZLegacyListLogic(QZLegacyListPolicy policy, Services services, QObject *parent)
    : QObject(parent), m_policy(std::move(policy)), m_services(std::move(services)), m_lifetime(this)
{
}

QZLegacyListLogic::~QZLegacyListLogic() = default;

bool QZLegacyListLogic::canReadLv2() const
{
    return m_services.canReadLv2 ? m_services.canReadLv2() : UserModel::currentUser()->canReadLv2();
}

QList<QZStockItem> QZLegacyListLogic::watchlistNow() const
{
    return m_services.watchlist ? m_services.watchlist() : qz::memberwatchlist::allStocks();
}

void QZLegacyListLogic::viewDidLoad()
{
    leftTableSelectedRow = -1;
    lastRequestDate = std::numeric_limits<qint64>::min();
    isTableListReqReturn = true;
    if (!isBoard())
        return;
    isFirstIn = true;
    isRequestingMoreList = false;
    pbLastReqOffset = QStringLiteral("0");
    refreshdata();
}

void QZLegacyListLogic::viewDidAppear()
{
    m_lifetime.appear();
    // One registration while shown: the scope replaces a second observe.
    m_lifetime.observe(kLev2Switch, [this](const QZNotification &) { updateBMPStatus(); });
    Q_EMIT refreshLayoutRightView(true);
    if (!isBoard())
        return;
    const bool lv2 = canReadLv2();
    isBMP = !lv2;
    Q_EMIT bmpBarWanted(!lv2);
    if (!lv2 && m_policy.refreshOnAppearWithoutLevel2)
        refreshStockListDetail();
    const std::optional<QVariantMap> current = QZStackArea::shareStackManager()->getPreViewInstance();
    const QVariantMap last = m_services.lastViewState ? m_services.lastViewState() : QVariantMap();
    const QVariant module = last.value(QStringLiteral("module"));
    const bool isText = module.typeId() == QMetaType::QString;
    if (!isText || module.toString().isEmpty() || module.toString() == QLatin1String("market")) {
        QPointer<QZLegacyListLogic> self(this);
        m_lifetime.after(kHandOffMs, [self] {
            if (self)
                self->sendDataToRightView();
        });
    }
    if (m_services.setLastViewState)
        m_services.setLastViewState(current.value_or(QVariantMap()));
}

void QZLegacyListLogic::viewWillDisappear() { m_lifetime.disappear(); }

// ---- Table ---------------------------------------------------------------------------

void QZLegacyListLogic::setVisibleRowRange(qint64 start, qint64 length)
{
    m_visibleStart = start;
    m_visibleLength = length;
}

std::pair<qint64, qint64> QZLegacyListLogic::visibleRows() const
{
    return qz::marketlist::visibleRows(m_visibleStart, m_visibleLength, leftDataArr.size());
}

QList<QZMraketSocketModel> QZLegacyListLogic::getCurrentScreenVisibleDataArr() const
{
    const auto [first, count] = visibleRows();
    return count > 0 ? leftDataArr.mid(first, count) : QList<QZMraketSocketModel>();
}

QZLegacyListLogic::Cell QZLegacyListLogic::cellFor(const QString &id, qint64 row,
                                                   const QList<QZStockItem> &watchlist) const
{
    if (row < 0 || row >= leftDataArr.size())
        return Cell();
    CellRules rules;
    rules.allSelfCode = m_policy.isOptionalView;
    return cellForRow(leftDataArr.at(row), row, id, watchlist, rules);
}

QZLegacyListLogic::CellRules QZLegacyListLogic::sectionCellRules()
{
    CellRules rules;
    rules.nameByWatchlistName = true;
    rules.bookZeroIsSame = false;
    rules.preCloseAndPbSame = false;
    rules.ssrqCentred = false;
    return rules;
}

QZLegacyListLogic::Cell QZLegacyListLogic::cellForRow(const QZMraketSocketModel &r, qint64 row, const QString &id,
                                                      const QList<QZStockItem> &watchlist, const CellRules &rules)
{
    Cell cell;
    if (row < 0 || id.isEmpty())
        return cell;
    cell.valid = true;
    if (id == QLatin1String("num")) {
        cell.align = Align::Center;
        cell.text = QString::asprintf("%ld", long(row + 1));
        return cell;
    }
    if (id == QLatin1String("securityCode") || id == QLatin1String("name")) {
        const bool code = id == QLatin1String("securityCode");
        cell.layout = code ? Layout::DelayCode : Layout::StockName;
        cell.align = Align::Left;
        QString text = code ? r.securityCode() : r.name;
        if (code) {
            qsizetype cut = text.indexOf(QLatin1String(".HK"));
            if (cut < 0)
                cut = text.indexOf(QLatin1String(".hk"));
            if (cut >= 0)
                text.truncate(cut);
        }
        cell.text = text.isEmpty() ? QStringLiteral("--") : text;
        const bool byName = !code && rules.nameByWatchlistName;
        const bool mine = byName ? std::any_of(watchlist.begin(), watchlist.end(),
                                               [&r](const QZStockItem &item) { return item.name() == r.name; })
                                 : legacyInWatchlist(watchlist, r.securityCode());
        if (!text.isEmpty() && (rules.allSelfCode || mine))
            cell.tone = Tone::SelfCode;
        cell.showDelay = code && !r.isRealTime.isEmpty() && r.isRealTime != QLatin1String("1");
        cell.showBell = !code && !r.warningSign.isEmpty() && r.warningSign != QLatin1String("0");
        return cell;
    }
    const QString *field = legacyField(r, id);
    if (!field)
        return cell; // an unknown column: no text
    const QString &value = *field;
    if (id == QLatin1String("ssrq") && rules.ssrqCentred)
        cell.align = Align::Center;
    if (value.isEmpty()) {
        cell.text = QStringLiteral("--");
        return cell;
    }
    cell.text = value;
    const float v = QZSortMethod::plainNumber(value);
    const float reference = QZSortMethod::plainNumber(r.preClosePrice);
    if (id == QLatin1String("lastPrice")) {
        cell.tone = legacyToneOfSign(QZSortMethod::plainNumber(r.highAndLow));
    } else if (id == QLatin1String("highAndLow")) {
        cell.tone = legacyToneOfSign(v);
    } else if (id == QLatin1String("highAndLowLimited")) {
        cell.text = (v > 0 ? QStringLiteral("+") : QString()) + value + QLatin1Char('%');
        cell.tone = legacyToneOfSign(v);
    } else if (id == QLatin1String("bidPrice") || id == QLatin1String("askPrice")) {
        cell.tone = v == 0 && rules.bookZeroIsSame ? Tone::Same : legacyToneAgainst(v, reference);
    } else if (id == QLatin1String("openPrice")) {
        cell.tone = v > reference ? Tone::Rise : Tone::Fall;
    } else if (id == QLatin1String("highPrice") || id == QLatin1String("lowPrice")) {
        cell.tone = legacyToneAgainst(v, reference);
    } else if (id == QLatin1String("ssrq")) {
        cell.tone = Tone::Same;
        if (value == QLatin1String("null"))
            cell.text = QStringLiteral("--");
    } else if (id == QLatin1String("preClosePrice") || id == QLatin1String("PB")) {
        cell.tone = rules.preCloseAndPbSame ? Tone::Same : Tone::Title;
    } else if (id == QLatin1String("avgTurnoverRate") || id == QLatin1String("speed") ||
               id == QLatin1String("totShr") || id == QLatin1String("relativeRatio")) {
        cell.tone = Tone::Same;
    }
    return cell;
}

void QZLegacyListLogic::selectionChanged(qint64 row, bool immediate)
{
    if (immediate) {
        if (row < 0 || row >= leftDataArr.size())
            return;
    } else if (row == leftTableSelectedRow) {
        return;
    }
    leftTableSelectedRow = row;
    Q_EMIT selectRow(row);
    if (immediate) {
        selectionSettled();
        return;
    }
    qz::marketlist::settleAfter(m_lifetime, m_settleTimer, kSettleMs, [this] { selectionSettled(); });
}

void QZLegacyListLogic::selectionSettled()
{
    m_settleTimer.reset();
    const auto item = stockItemAt(leftTableSelectedRow);
    if (!item)
        return;
    currentSelectedStockItem = *item;
    QZMainWindowHook::setCurrentSelectedStockItem(&*currentSelectedStockItem);
    sendDataToRightView();
}

void QZLegacyListLogic::refreshKLineWithStockItem(const QZStockItem &item)
{
    currentSelectedStockItem = item;
    sendDataToRightView();
    QZMainWindowHook::setCurrentSelectedStockItem(&*currentSelectedStockItem);
}

void QZLegacyListLogic::sendDataToRightView()
{
    if (!currentSelectedStockItem)
        return;
    Q_EMIT sendData({{"isUSAView", m_policy.isUSAView},
                     {"item", QVariant::fromValue(*currentSelectedStockItem)},
                     {"isETF", m_policy.isETF}});
}

// ---- List requests ---------------------------------------------------------------------

void QZLegacyListLogic::refreshdata()
{
    pbLimit = legacyNumber(m_policy.level2PageSize);
    pbOffset = QStringLiteral("0");
    requestStockList();
}

void QZLegacyListLogic::requestStockList()
{
    if (!isBoard())
        return;
    if (canReadLv2()) {
        pbLastReqOffset = pbOffset;
        send(sortKey.isEmpty() ? m_policy.defaultKey : sortKey, sortAsc.isEmpty() ? m_policy.defaultOrder : sortAsc,
             pbOffset, pbLimit, Kind::Plain);
        return;
    }
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    send(m_policy.defaultKey, m_policy.defaultOrder, QStringLiteral("0"), legacyNumber(m_policy.basicPageSize),
         Kind::Plain);
}

void QZLegacyListLogic::send(const QString &key, const QString &order, const QString &offset, const QString &limit,
                             Kind kind)
{
    HqPublicQueryMainListRequest main;
    HqPublicQueryGemListRequest gem;
    HqPublicQueryAllListRequest all;
    HqPublicQueryHKETFBlockRequest etf;
    const google::protobuf::Message *message = nullptr;
    switch (m_policy.screen) {
    case Policy::Screen::MainBoard:
        legacyFillPage(&main, key, order, offset, limit);
        message = &main;
        break;
    case Policy::Screen::Gem:
        legacyFillPage(&gem, key, order, offset, limit);
        message = &gem;
        break;
    case Policy::Screen::AllStocks:
        legacyFillPage(&all, key, order, offset, limit);
        all.set_listtype(m_policy.listType.toStdString());
        message = &all;
        break;
    case Policy::Screen::Etf:
        legacyFillPage(&etf, key, order, offset, limit);
        message = &etf;
        break;
    case Policy::Screen::Base:
        return;
    }
    qz::Request::Options options;
    options.channel = QStringLiteral("list");
    options.sockets = m_services.quoteSockets;
    options.onFailure = [this, kind](const qz::RequestFailure &) { listFailed(kind); };
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(m_policy.requestNumber), message,
        [this, kind](const HqDetailBySecurityCodesResponse &answer) { listAnswer(answer, kind == Kind::Sort); },
        options);
}

qint64 QZLegacyListLogic::appendRecords(const HqDetailBySecurityCodesResponse &answer)
{
    leftDataArr.reserve(leftDataArr.size() + answer.data_size());
    for (const HqDetailBySecurityCodesVO &record : answer.data())
        leftDataArr.append(QZListRecordRows::rowFromRecord(record));
    return answer.data_size();
}

void QZLegacyListLogic::listFailed(Kind kind)
{
    // A failed page must not leave the table refusing every click.
    if (kind == Kind::Plain) {
        isRequestingMoreList = false;
        isTableListReqReturn = true;
    }
}

void QZLegacyListLogic::listAnswer(const HqDetailBySecurityCodesResponse &answer, bool sortPath)
{
    const Kind kind = sortPath ? Kind::Sort : Kind::Plain;
    if (sortPath) {
        if (pbSortLastReqOffset != pbSortOffset)
            return;
        if (pbSortOffset == QLatin1String("0"))
            leftDataArr.clear();
        const bool wasEmpty = leftDataArr.isEmpty();
        const qint64 first = leftDataArr.size();
        const qint64 n = appendRecords(answer);
        if (m_policy.sortAnswerSelectsFirstRow && !leftDataArr.isEmpty()) {
            if (const auto item = stockItemAt(0))
                refreshKLineWithStockItem(*item);
            leftTableSelectedRow = 0;
            Q_EMIT selectRow(0);
            isFirstIn = false;
        }
        pbSortOffset = legacyNumber(pbSortOffset.toLongLong() + n);
        if (wasEmpty)
            Q_EMIT reloadData();
        else if (n > 0)
            Q_EMIT rowsInserted(first, n);
        return;
    }
    if (pbLastReqOffset != pbOffset) {
        listFailed(kind);
        return;
    }
    if (pbOffset == QLatin1String("0"))
        leftDataArr.clear();
    const bool wasEmpty = leftDataArr.isEmpty();
    const qint64 first = leftDataArr.size();
    const qint64 n = appendRecords(answer);
    qCInfo(lcLegacyList) << "list answer" << m_policy.requestNumber << "rows" << n;
    if (!leftDataArr.isEmpty())
        applyFirstRowRule();
    pbOffset = legacyNumber(pbOffset.toLongLong() + n);
    if (wasEmpty || leftTableSelectedRow == 0)
        Q_EMIT reloadData();
    else if (n > 0)
        Q_EMIT rowsInserted(first, n);
    isTableListReqReturn = true;
    lastRequestDate = std::numeric_limits<qint64>::min();
    QPointer<QZLegacyListLogic> self(this);
    m_lifetime.after(kReleaseMs, [self] {
        if (self)
            self->isRequestingMoreList = false;
    });
}

bool QZLegacyListLogic::viewStatePointsElsewhere() const
{
    const std::optional<QVariantMap> state = QZStackArea::shareStackManager()->getPreViewInstance();
    if (!state || state->value(QStringLiteral("module")).toString() != QLatin1String("market"))
        return false;
    return !(state->value(QStringLiteral("firstMenu")).toString() == QLatin1String("1") &&
             state->value(QStringLiteral("secondMenu")).toString() == m_policy.secondMenu);
}

void QZLegacyListLogic::applyFirstRowRule()
{
    if (isFirstIn || (updatedBmpStatus && !viewStatePointsElsewhere())) {
        if (const auto item = stockItemAt(0))
            refreshKLineWithStockItem(*item);
        leftTableSelectedRow = 0;
        Q_EMIT selectRow(0);
    }
    isFirstIn = false;
    updatedBmpStatus = false;
}

void QZLegacyListLogic::scrollViewDidScrollToTriggerReload(double remaining, double documentHeight)
{
    if (m_policy.isOptionalView || isAllLoad)
        return;
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    const bool gateOpen = lastRequestDate == std::numeric_limits<qint64>::min() ||
                          now - lastRequestDate > kPagingGateMs || isTableListReqReturn;
    if (!gateOpen)
        return;
    isTableListReqReturn = false;
    lastRequestDate = now;
    if (!canReadLv2() && !m_policy.isUSAView)
        return;
    if (remaining < std::min(400.0, 0.75 * documentHeight)) {
        isRequestingMoreList = true;
        requestStockList();
    }
}

void QZLegacyListLogic::setSortArrow(const QString &key, bool ascending)
{
    m_sortedColumn = key;
    m_sortedAscending = ascending;
    Q_EMIT headerArrowsChanged();
}

void QZLegacyListLogic::headerClicked(const QString &identifier)
{
    if (identifier.isEmpty() || identifier == QLatin1String("num")) {
        Q_EMIT reloadData();
        return;
    }
    m_descriptorAscending = identifier == m_descriptorKey ? !m_descriptorAscending : true;
    m_descriptorKey = identifier;
    sortDescriptorsDidChange(identifier, m_descriptorAscending);
    setSortArrow(identifier, m_descriptorAscending);
    Q_EMIT reloadData();
}

void QZLegacyListLogic::sortDescriptorsDidChange(const QString &identifier, bool ascending)
{
    if (!m_policy.serverSort) {
        localSort(identifier, ascending);
        return;
    }
    const QString key = identifier == QLatin1String("ssrq") ? QStringLiteral("listingDate") : identifier;
    const QString order = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (canReadLv2() || m_policy.basicHeaderSortIsPlain) {
        pbOffset = QStringLiteral("0");
        sortKey = key;
        sortAsc = order;
        pbLastReqOffset = QStringLiteral("0");
        // An empty board asks a whole page, not zero rows.
        send(key, order, QStringLiteral("0"), leftDataArr.isEmpty() ? pbLimit : legacyNumber(leftDataArr.size()),
             Kind::Plain);
    } else {
        pbSortOffset = QStringLiteral("0");
        pbSortLastReqOffset = QStringLiteral("0");
        send(key, order, QStringLiteral("0"), legacyNumber(m_policy.basicPageSize), Kind::Sort);
    }
    isFirstIn = true;
}

void QZLegacyListLogic::reloadDataSortedBy(const QString &key, qint64 direction)
{
    if (!isBoard())
        return;
    const QString order = direction == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const bool lv2 = canReadLv2();
    const QString fullLimit = leftDataArr.isEmpty() ? QStringLiteral("100") : legacyNumber(leftDataArr.size());
    if (m_policy.programSortBySortPath) {
        Q_EMIT scrollToColumn(key);
        pbSortOffset = QStringLiteral("0");
        if (lv2) {
            sortKey = key;
            sortAsc = order;
        }
        pbSortLastReqOffset = QStringLiteral("0");
        send(key, order, QStringLiteral("0"), lv2 ? fullLimit : legacyNumber(m_policy.basicPageSize), Kind::Sort);
        return;
    }
    if (lv2) {
        pbOffset = QStringLiteral("0");
        sortKey = key;
        sortAsc = order;
        pbLastReqOffset = QStringLiteral("0");
        send(key, order, QStringLiteral("0"), fullLimit, Kind::Plain);
        return;
    }
    pbSortOffset = QStringLiteral("0");
    pbSortLastReqOffset = QStringLiteral("0");
    send(key, order, QStringLiteral("0"), legacyNumber(m_policy.basicPageSize), Kind::Sort);
}

void QZLegacyListLogic::localSort(const QString &key, bool ascending)
{
    if (key == QLatin1String("num"))
        return;
    std::stable_sort(leftDataArr.begin(), leftDataArr.end(),
                     [&key, ascending](const QZMraketSocketModel &a, const QZMraketSocketModel &b) {
                         return QZSortMethod::sortKey(key, !ascending, a, b) < 0;
                     });
    if (!leftDataArr.isEmpty()) {
        if (const auto item = stockItemAt(0))
            refreshKLineWithStockItem(*item);
    }
    leftTableSelectedRow = 0;
    Q_EMIT reloadData();
}

// ---- Quotes and signs ------------------------------------------------------------------

void QZLegacyListLogic::refreshStockListDetail()
{
    if (!isBoard() || isScrollViewing)
        return;
    if (leftDataArr.isEmpty()) {
        refreshdata();
        return;
    }
    if (canReadLv2()) {
        if (leftDataArr.size() <= m_policy.basicPageSize) {
            requestStockList();
            return;
        }
        requestDetail(getCurrentScreenVisibleDataArr(), false);
        return;
    }
    if (!m_policy.basicQuoteRefresh)
        return;
    requestDetail(leftDataArr.mid(0, m_policy.basicPageSize), true);
}

void QZLegacyListLogic::manualRefreshStockListDetail()
{
    if (m_policy.manualRefreshReloadsList)
        requestStockList();
    else
        refreshStockListDetail();
}

void QZLegacyListLogic::requestDetail(const QList<QZMraketSocketModel> &rows, bool basic)
{
    QList<QPair<QString, QString>> pairs;
    pairs.reserve(rows.size());
    for (const auto &row : rows)
        pairs.append({row.securityCode(), row.dataType});
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(qz::marketlist::detailCodesJson(pairs).toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("detail");
    options.sockets = m_services.quoteSockets;
    options.context = basic;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            if (isScrollViewing)
                return;
            mergeDetail(answer, context.toBool());
        },
        options);
}

void QZLegacyListLogic::mergeDetail(const HqDetailBySecurityCodesResponse &answer, bool basic)
{
    if (answer.data_size() == 0 || leftDataArr.isEmpty())
        return;
    if (m_policy.merge == Policy::Merge::AllMatchesKeepSign) {
        // One pass over the rows: each row looks its code up among the
        // answer's (the later of two records of one code wins, as in order).
        QHash<QString, QZMraketSocketModel> fresh;
        fresh.reserve(answer.data_size());
        for (const HqDetailBySecurityCodesVO &record : answer.data()) {
            QZMraketSocketModel row = QZListRecordRows::rowFromRecord(record);
            if (row.name.isEmpty() || row.dataType.isEmpty())
                qCInfo(lcLegacyList, "name===%s,securityCode===%s,dataType===%s,highAndLow===:%s",
                       qPrintable(row.name), qPrintable(row.securityCode()), qPrintable(row.dataType),
                       qPrintable(row.highAndLow));
            const QString code = row.securityCode();
            fresh.insert(code, std::move(row));
        }
        for (auto &row : leftDataArr) {
            const auto found = fresh.constFind(row.securityCode());
            if (found == fresh.constEnd())
                continue;
            QZMraketSocketModel replaced = *found;
            replaced.warningSign = row.warningSign;
            row = std::move(replaced);
        }
    } else {
        for (const HqDetailBySecurityCodesVO &record : answer.data()) {
            const QZMraketSocketModel fresh = QZListRecordRows::rowFromRecord(record);
            for (auto &row : leftDataArr) {
                if (row.securityCode() != fresh.securityCode())
                    continue;
                if (m_policy.merge == Policy::Merge::NeedsDataType && row.dataType != fresh.dataType)
                    continue;
                QZMraketSocketModel replaced = fresh;
                replaced.warningSign = row.warningSign;
                row = std::move(replaced);
                break;
            }
        }
    }
    if (basic && m_policy.redraw == Policy::Redraw::VisibleOrWhole)
        Q_EMIT reloadData();
    else
        Q_EMIT reloadVisibleData();
    if (leftTableSelectedRow >= 0 && leftTableSelectedRow < leftDataArr.size())
        Q_EMIT selectRow(leftTableSelectedRow);
}

void QZLegacyListLogic::refreshStockWarningSign()
{
    if (isScrollViewing || leftDataArr.isEmpty())
        return;
    StockRemindSignGetRequest request;
    for (const auto &row : getCurrentScreenVisibleDataArr())
        request.add_stockcode(row.securityCode().toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("signs");
    options.sockets = m_services.platformSockets;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) {
            qz::marketlist::applyRemindSigns(leftDataArr, qz::marketlist::remindSigns(answer));
        },
        options);
}

void QZLegacyListLogic::updateBMPStatus()
{
    const bool lv2 = canReadLv2();
    isBMP = !lv2;
    Q_EMIT bmpBarWanted(!lv2 && !m_policy.isUSAView);
    switch (m_policy.level2Reaction) {
    case Policy::Level2Reaction::RequestList:
        canRequestReloadTable = true;
        updatedBmpStatus = true;
        requestStockList();
        break;
    case Policy::Level2Reaction::RefreshQuotes:
        manualRefreshStockListDetail();
        break;
    case Policy::Level2Reaction::Nothing:
        if (!lv2)
            refreshStockListDetail();
        break;
    }
}

void QZLegacyListLogic::bmpRefresh()
{
    if (!currentSelectedStockItem) {
        if (leftDataArr.isEmpty())
            return;
        currentSelectedStockItem = stockItemAt(0);
    }
    refreshKLineWithStockItem(*currentSelectedStockItem);
    manualRefreshStockListDetail();
}

// ---- Actions ---------------------------------------------------------------------------

std::optional<QZStockItem> QZLegacyListLogic::stockItemAt(qint64 row) const
{
    if (row < 0 || row >= leftDataArr.size())
        return std::nullopt;
    const auto &r = leftDataArr.at(row);
    return QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
}

void QZLegacyListLogic::jumpToDetailStock(qint64 selectedRow)
{
    const auto item = stockItemAt(selectedRow);
    if (!item)
        return;
    qz::marketlist::openDetail(*item);
    QList<QZStockItem> rows;
    rows.reserve(leftDataArr.size());
    for (const auto &r : std::as_const(leftDataArr))
        rows.append(QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
    QZMarketTool::saveMarketListArrM(rows, *item);
}

void QZLegacyListLogic::showF10Window()
{
    if (!currentSelectedStockItem)
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, currentSelectedStockItem->dataType());
    if (stockType != 0)
        return;
    const std::optional<QUrl> url = qz::marketlist::f10Url(currentSelectedStockItem);
    Q_EMIT f10Requested(url.value_or(QUrl()), url.has_value());
}

void QZLegacyListLogic::stockWarningRightClick()
{
    if (const auto item = stockItemAt(leftTableSelectedRow))
        QZMainWindowHook::stockWarning(*item);
}

QPointF QZLegacyListLogic::horizontalMove(bool left, const QPointF &origin)
{
    bool &pressed = left ? m_leftPressed : m_rightPressed;
    double y = origin.y();
    if (!pressed || y == 0) {
        y -= kHeaderHeight;
        pressed = true;
    }
    return {origin.x() + (left ? -100.0 : 100.0), y};
}

QPointF QZLegacyListLogic::pageTurningTableData(bool down, const QRectF &visible)
{
    const double step = visible.height() - kHeaderHeight;
    return {visible.x(), visible.y() + (down ? step : -step)};
}

QList<QZLegacyListLogic::RowMenuItem> QZLegacyListLogic::rightClick(qint64 row)
{
    if (row < 0 || row >= leftDataArr.size() || m_policy.rowMenu == Policy::RowMenu::None)
        return {};
    selectionChanged(row, true);
    return QZLegacyRowMenu::items(m_policy.rowMenu,
                                  legacyInWatchlist(watchlistNow(), leftDataArr.at(row).securityCode()));
}

void QZLegacyListLogic::rowAction(RowAction action)
{
    const auto item = stockItemAt(leftTableSelectedRow);
    if (!item)
        return;
    switch (action) {
    case RowAction::AddOptional:
        if (m_services.addStock)
            m_services.addStock(*item);
        else
            qz::memberwatchlist::addStock(*item);
        break;
    case RowAction::DeleteOptional:
        m_pendingDeleteRow = leftTableSelectedRow;
        m_pendingDelete = *item;
        Q_EMIT deleteConfirmationWanted(*item);
        break;
    case RowAction::Trade:
        qz::marketlist::openTrade(*item);
        break;
    case RowAction::Warning:
        stockWarningRightClick();
        break;
    }
}

bool QZLegacyListLogic::acceptDrop(qint64 from, qint64 dropRow)
{
    if (!m_policy.isOptionalView)
        return false;
    const qint64 count = leftDataArr.size();
    const qint64 target = dropRow < count ? dropRow : count - 1;
    if (from < 0 || from >= count)
        return false;
    if (from >= target) {
        if (dropRow < 0 || dropRow >= count)
            return false;
        leftDataArr.move(from, dropRow);
    } else {
        if (target < 0 || target >= count)
            return false;
        leftDataArr.move(from, target);
    }
    Q_EMIT reloadData();
    if (m_policy.uploadsOrderAfterDrag)
        updateZXListToServerWithDataArr(leftDataArr);
    return true;
}

void QZLegacyListLogic::updateZXListToServerWithDataArr(const QList<QZMraketSocketModel> &rows)
{
    if (!rows.isEmpty()) {
        const QString text = qz::marketlist::watchlistOrderText(rows);
        if (m_services.uploadOrder) {
            m_services.uploadOrder(text);
        } else if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager()) {
            manager->updataScoktList(text);
        }
    }
    if (!(m_policy.isOptionalView && m_policy.isUSAView))
        manualRefreshStockListDetail();
}

void QZLegacyListLogic::deleteConfirmed(const QString &securityCode)
{
    const std::optional<QZStockItem> asked = std::exchange(m_pendingDelete, std::nullopt);
    const qint64 row = std::exchange(m_pendingDeleteRow, -1);
    if (!asked || asked->securityCode() != securityCode || row < 0 || row >= leftDataArr.size())
        return;
    // The stock the member was asked about, whatever row stands there now.
    if (m_services.removeStock)
        m_services.removeStock(*asked);
    else
        qz::memberwatchlist::removeStock(*asked);
}
