#include "market/legacy/QZLegacyListLogic.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/hk/QZRecordRow.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/QZSocketNotifyCenter.h"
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

// Every row of a record's code takes the record and keeps its alert sign;
// of two records of one code the later wins.
void legacyMergeAllMatches(QList<QZMraketSocketModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                           bool needsDataType, bool logIncomplete)
{
    QZListRecordRows::mergeAllMatchesKeepingSigns(
        rows, answer, [needsDataType, logIncomplete](const HqDetailBySecurityCodesVO &record) {
            if (needsDataType && record.datatype().empty())
                return false;
            if (logIncomplete && (record.name().empty() || record.datatype().empty()))
                qCInfo(lcLegacyList, "name===%s,securityCode===%s,dataType===%s,highAndLow===:%s",
                       record.name().c_str(), record.securitycode().c_str(), record.datatype().c_str(),
                       record.highandlow().c_str());
            return true;
        });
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

QZLegacyListPolicy QZLegacyListPolicy::connect()
{
    Policy p = mainBoard();
    p.screen = Screen::Connect;
    p.requestNumber = HqPublicQuerySecurityConnRequestMsgType;
    p.secondMenu = QStringLiteral("1");
    p.programSortBySortPath = true;
    p.sortAnswerSelectsFirstRow = true;
    p.removalIcon = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::hsiIndex()
{
    Policy p;
    p.screen = Screen::Index;
    p.requestNumber = HqPublicQueryIndexConxRequestMsgType;
    p.indexCode = QStringLiteral("HSI.HK");
    p.merge = Merge::FirstMatchFresh;
    p.redraw = Redraw::Visible;
    p.rowMenu = RowMenu::Index;
    p.refreshOnAppearWithoutLevel2 = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::hsceiIndex()
{
    Policy p = hsiIndex();
    p.indexCode = QStringLiteral("HSCEI.HK");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::marketAll()
{
    Policy p;
    p.screen = Screen::Watchlist;
    p.secondMenu = QStringLiteral("0");
    p.isOptionalView = true;
    p.uploadsOrderAfterDrag = true;
    p.merge = Merge::AllMatchesWithDataType;
    p.redraw = Redraw::Visible;
    p.rowMenu = RowMenu::Watchlist;
    p.level2Reaction = Level2Reaction::RefreshQuotes;
    p.firstAppearOpensFirstItem = true;
    p.disappearResetsFirstIn = true;
    p.answerClearsFirstIn = true;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::zxHkMarket()
{
    Policy p = marketAll();
    p.watchlistMarket = WatchlistMarket::HongKong;
    p.secondMenu = QStringLiteral("1");
    p.uploadsOrderAfterDrag = false;
    p.listBuild = ListBuild::OnCanReload;
    p.basicTick = BasicTick::IndexPlain;
    p.manualRefreshIsBmp = true;
    p.firstAnswerIgnoresScroll = true;
    p.refreshOnAppearWithoutLevel2 = false;
    p.firstAppearOpensFirstItem = false;
    p.loadOpensFirstItem = true;
    p.answerClearsFirstIn = false;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::nasdaq()
{
    Policy p = mainBoard();
    p.screen = Screen::UsExchange;
    p.requestNumber = HqPublicQueryUsMarketBlockRequestMsgType;
    p.marketType = QStringLiteral("1");
    p.secondMenu.clear();
    p.isUSAView = true;
    p.pagesForEveryMember = true;
    p.blankColumnSorts = true;
    p.refreshOnAppearWithoutLevel2 = false;
    p.redraw = Redraw::Visible;
    p.level2Reaction = Level2Reaction::Nothing;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::nyse()
{
    Policy p = nasdaq();
    p.marketType = QStringLiteral("2");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::amex()
{
    Policy p = nasdaq();
    p.marketType = QStringLiteral("3");
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::ccs()
{
    Policy p = nasdaq();
    p.screen = Screen::UsChinese;
    p.requestNumber = HqPublicQueryChinaConceptRequestMsgType;
    p.marketType.clear();
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::usAllStocks()
{
    Policy p = nasdaq();
    p.screen = Screen::AllStocks;
    p.requestNumber = HqPublicQueryAllListRequestMsgType;
    p.marketType.clear();
    p.listType = QStringLiteral("2");
    // The "__sort" path of the Hong Kong all-stocks board.
    p.programSortBySortPath = allStocks().programSortBySortPath;
    p.sortAnswerSelectsFirstRow = allStocks().sortAnswerSelectsFirstRow;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::usEtf()
{
    Policy p = usAllStocks();
    p.screen = Screen::UsEtf;
    p.requestNumber = HqPublicQueryUsETFBlockRequestMsgType;
    p.listType.clear();
    p.etfCode = QString();
    p.etfType = QStringLiteral("0");
    p.renamesListingDate = false;
    p.isETF = true;
    return p;
}

QZLegacyListPolicy QZLegacyListPolicy::zxUSMarket()
{
    Policy p = marketAll();
    p.watchlistMarket = WatchlistMarket::US;
    p.secondMenu = QStringLiteral("2");
    p.isUSAView = true;
    p.uploadsOrderAfterDrag = false;
    p.redraw = Redraw::Whole;
    p.listBuild = ListBuild::OnFirstIn;
    p.basicTick = BasicTick::AllRows;
    p.hasManualRefresh = false;
    p.level2Reaction = Level2Reaction::Nothing;
    p.refreshOnAppearWithoutLevel2 = false;
    p.firstAppearOpensFirstItem = false;
    p.loadOpensFirstItem = true;
    p.disappearResetsFirstIn = false;
    p.answerClearsFirstIn = false;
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
    isAllLoad = isIndex();
}

QZLegacyListLogic::~QZLegacyListLogic()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    QZSocketNotifyCenter::defaultCenter()->removeObserver(this);
}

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
    if (isIndex()) {
        isRequestingMoreList = false;
        isFirstIn = true;
        // From load until destruction, hidden or shown.
        QZNotificationCenter::defaultCenter()->addObserver(this, kLev2Switch, QVariant(),
                                                           [this](const QZNotification &) { needSwitchBMP(); });
        return;
    }
    if (isWatchlist()) {
        watchlistDidLoad();
        return;
    }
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
    if (isIndex()) {
        indexDidAppear();
        return;
    }
    if (isWatchlist()) {
        watchlistDidAppear();
        return;
    }
    if (!isBoard())
        return;
    const bool lv2 = canReadLv2();
    isBMP = !lv2 && !m_policy.pagesForEveryMember;
    Q_EMIT bmpBarWanted(isBMP);
    if (!lv2 && m_policy.refreshOnAppearWithoutLevel2)
        refreshStockListDetail();
    handOff();
}

void QZLegacyListLogic::handOff()
{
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

void QZLegacyListLogic::viewWillDisappear()
{
    m_lifetime.disappear();
    if (m_policy.disappearResetsFirstIn)
        isFirstIn = true;
}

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
    } else if (id == QLatin1String("PB") && rules.pbSame) {
        cell.tone = Tone::Same;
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
    if (isIndex()) {
        requestIndexList();
        return;
    }
    if (isWatchlist()) {
        watchlistRequestStockList();
        return;
    }
    if (!isBoard())
        return;
    if (canReadLv2() || m_policy.pagesForEveryMember) {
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
    HqPublicQuerySecurityConnRequest connect;
    HqPublicQueryUsMarketBlockRequest usExchange;
    HqPublicQueryChinaConceptRequest usChinese;
    HqPublicQueryUsETFBlockRequest usEtf;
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
    case Policy::Screen::Connect:
        legacyFillPage(&connect, key, order, offset, limit);
        message = &connect;
        break;
    case Policy::Screen::UsExchange:
        legacyFillPage(&usExchange, key, order, offset, limit);
        usExchange.set_markettype(m_policy.marketType.toStdString());
        message = &usExchange;
        break;
    case Policy::Screen::UsChinese:
        legacyFillPage(&usChinese, key, order, offset, limit);
        message = &usChinese;
        break;
    case Policy::Screen::UsEtf:
        legacyFillPage(&usEtf, key, order, offset, limit);
        usEtf.set_code(m_policy.etfCode.toStdString());
        usEtf.set_type(m_policy.etfType.toStdString());
        message = &usEtf;
        break;
    case Policy::Screen::Base:
    case Policy::Screen::Index:
    case Policy::Screen::Watchlist:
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
    if ((identifier.isEmpty() && !m_policy.blankColumnSorts) || identifier == QLatin1String("num")) {
        Q_EMIT reloadData();
        return;
    }
    const bool again = !m_descriptorKey.isNull() && identifier == m_descriptorKey;
    m_descriptorAscending = again ? !m_descriptorAscending : true;
    m_descriptorKey = identifier.isNull() ? QStringLiteral("") : identifier;
    sortDescriptorsDidChange(identifier, m_descriptorAscending);
    setSortArrow(identifier, m_descriptorAscending);
    Q_EMIT reloadData();
}

void QZLegacyListLogic::sortDescriptorsDidChange(const QString &identifier, bool ascending)
{
    if (!m_policy.serverSort) {
        localSort(identifier, ascending);
        if (isWatchlist() && !canReadLv2())
            manualRefreshStockListDetail();
        return;
    }
    const QString key = identifier == QLatin1String("ssrq") && m_policy.renamesListingDate
                            ? QStringLiteral("listingDate")
                            : identifier;
    const QString order = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (canReadLv2() || m_policy.basicHeaderSortIsPlain || m_policy.pagesForEveryMember) {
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
    const bool lv2 = canReadLv2() || m_policy.pagesForEveryMember;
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
    // An empty watchlist selects nothing.
    if (!leftDataArr.isEmpty() || !m_policy.isOptionalView)
        leftTableSelectedRow = 0;
    Q_EMIT reloadData();
}

// ---- Quotes and signs ------------------------------------------------------------------

void QZLegacyListLogic::refreshStockListDetail()
{
    if (isWatchlist()) {
        watchlistRefresh();
        return;
    }
    if (isIndex()) {
        if (isScrollViewing)
            return;
        if (leftDataArr.isEmpty()) {
            refreshdata();
            return;
        }
        const QList<QZMraketSocketModel> rows = getCurrentScreenVisibleDataArr();
        if (!rows.isEmpty())
            requestDetail(rows, false);
        return;
    }
    if (!isBoard() || isScrollViewing)
        return;
    if (leftDataArr.isEmpty()) {
        refreshdata();
        return;
    }
    if (m_policy.pagesForEveryMember) {
        // The rows on screen, "[]" when none is.
        requestDetail(getCurrentScreenVisibleDataArr(), false);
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
    if (isWatchlist()) {
        watchlistManualRefresh();
        return;
    }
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
    if (m_policy.merge == Policy::Merge::AllMatchesKeepSign ||
        m_policy.merge == Policy::Merge::AllMatchesWithDataType) {
        legacyMergeAllMatches(leftDataArr, answer, m_policy.merge == Policy::Merge::AllMatchesWithDataType,
                              m_policy.merge == Policy::Merge::AllMatchesKeepSign);
    } else {
        for (const HqDetailBySecurityCodesVO &record : answer.data()) {
            const QString code = QString::fromStdString(record.securitycode());
            for (auto &row : leftDataArr) {
                if (row.securityCode() != code)
                    continue;
                if (m_policy.merge == Policy::Merge::NeedsDataType &&
                    !QZRecordRow::sameText(row.dataType, record.datatype()))
                    continue;
                // An index screen's row is the record as it comes.
                if (m_policy.merge == Policy::Merge::FirstMatchFresh)
                    QZListRecordRows::mergeRecord(row, record);
                else
                    QZListRecordRows::mergeRecordKeepingSign(row, record);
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
    QStringList codes;
    for (const auto &row : getCurrentScreenVisibleDataArr())
        codes.append(row.securityCode());
    qz::marketlist::askRemindSigns(m_lifetime.owner(), m_services.platformSockets, codes,
                                   [this](const QList<QPair<QString, QString>> &signs) {
                                       qz::marketlist::applyRemindSigns(leftDataArr, signs);
                                   });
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
    if (m_policy.rowMenu == Policy::RowMenu::Watchlist)
        return QZLegacyRowMenu::watchlistItems(true, leftDataArr.at(row).dataType);
    return QZLegacyRowMenu::items(m_policy.rowMenu,
                                  legacyInWatchlist(watchlistNow(), leftDataArr.at(row).securityCode()));
}

void QZLegacyListLogic::rowAction(RowAction action)
{
    const auto item = stockItemAt(leftTableSelectedRow);
    if (!item)
        return;
    if (m_policy.rowMenu == Policy::RowMenu::Watchlist) {
        watchlistRowAction(action, *item);
        return;
    }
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
    case RowAction::Search:
    case RowAction::MoveToFirst:
    case RowAction::BelongSection:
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
        // A row without a data type takes the watchlist's item of its code.
        const QList<QZStockItem> watchlist = watchlistNow();
        QList<QZStockItem> items;
        items.reserve(rows.size());
        for (const auto &row : rows) {
            if (!row.dataType.isEmpty()) {
                items.append(QZStockItem::itemWithCode(row.securityCode(), row.name, row.dataType));
                continue;
            }
            const auto same = std::find_if(watchlist.begin(), watchlist.end(), [&row](const QZStockItem &item) {
                return item.securityCode() == row.securityCode();
            });
            if (same != watchlist.end())
                items.append(QZStockItem::itemWithCode(same->securityCode(), same->name(), same->dataType()));
        }
        if (m_services.saveDataArray) {
            m_services.saveDataArray(items);
        } else if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager()) {
            manager->saveDataArray(items);
        }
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
    if (!asked || asked->securityCode() != securityCode)
        return;
    if (m_policy.rowMenu == Policy::RowMenu::Watchlist) {
        watchlistDeleteConfirmed(*asked);
        return;
    }
    if (row < 0 || row >= leftDataArr.size())
        return;
    // The stock the member was asked about, whatever row stands there now.
    if (m_services.removeStock)
        m_services.removeStock(*asked);
    else
        qz::memberwatchlist::removeStock(*asked);
}

// ---- Index screens ---------------------------------------------------------------------

void QZLegacyListLogic::needSwitchBMP()
{
    if (!canReadLv2() && bmpJumpBlock)
        bmpJumpBlock();
}

void QZLegacyListLogic::requestIndexList()
{
    if (!canReadLv2())
        return;
    HqPublicQueryIndexConxRequest request;
    request.set_securitycode(m_policy.indexCode.toStdString());
    request.set_order("ASC");
    request.set_key("securityCode");
    qz::Request::Options options;
    options.channel = QStringLiteral("list");
    options.sockets = m_services.quoteSockets;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryIndexConxRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer) { indexListAnswer(answer); }, options);
}

void QZLegacyListLogic::indexListAnswer(const HqDetailBySecurityCodesResponse &answer)
{
    // No records: the rows, the selection and the flags stay.
    if (answer.data_size() == 0)
        return;
    leftDataArr.clear();
    appendRecords(answer);
    if (isFirstIn) {
        if (const auto item = stockItemAt(0))
            refreshKLineWithStockItem(*item);
        leftTableSelectedRow = 0;
    }
    isFirstIn = false;
    Q_EMIT reloadData();
    QPointer<QZLegacyListLogic> self(this);
    m_lifetime.after(kReleaseMs, [self] {
        if (self)
            self->isRequestingMoreList = false;
    });
}

void QZLegacyListLogic::indexDidAppear()
{
    if (!isFirstIn) {
        handOff();
        return;
    }
    if (const auto item = stockItemAt(0)) {
        refreshKLineWithStockItem(*item);
        leftTableSelectedRow = 0;
        Q_EMIT reloadData();
    }
    isFirstIn = false;
}

// ---- Watchlist screens -----------------------------------------------------------------

QList<QZStockItem> QZLegacyListLogic::watchlistItemsOfMarket() const
{
    const QList<QZStockItem> all = watchlistNow();
    if (m_policy.watchlistMarket == Policy::WatchlistMarket::All)
        return all;
    const qint64 wanted = m_policy.watchlistMarket == Policy::WatchlistMarket::HongKong ? 0 : 2;
    QList<QZStockItem> out;
    for (const QZStockItem &item : all) {
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, item.dataType());
        if (market == wanted)
            out.append(item);
    }
    return out;
}

namespace {

QList<QZMraketSocketModel> legacyRowsOfItems(const QList<QZStockItem> &items)
{
    QList<QZMraketSocketModel> rows;
    rows.reserve(items.size());
    for (const QZStockItem &item : items) {
        QZMraketSocketModel row;
        row.setSecurityCode(item.securityCode());
        row.name = item.name();
        row.dataType = item.dataType();
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace

void QZLegacyListLogic::watchlistDidLoad()
{
    if (m_policy.listBuild == Policy::ListBuild::OnFirstIn)
        isFirstIn = false;
    if (m_policy.firstAppearOpensFirstItem)
        isFirstLoad = true;
    if (m_policy.loadOpensFirstItem) {
        const QList<QZStockItem> items = watchlistItemsOfMarket();
        if (!items.isEmpty()) {
            refreshKLineWithStockItem(items.first());
            leftTableSelectedRow = 0;
        }
    }
    // The rows follow the watchlist from load on, shown or not, so a row the
    // member acts on is the stock the watchlist holds.
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        this,
        [this](const QZNotification &) {
            watchlistRequestStockList();
            Q_EMIT reloadData();
        },
        QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
}

void QZLegacyListLogic::watchlistDidAppear()
{
    const bool lv2 = canReadLv2();
    if (m_policy.firstAppearOpensFirstItem && isFirstLoad) {
        const QList<QZStockItem> items = watchlistItemsOfMarket();
        if (!items.isEmpty()) {
            refreshKLineWithStockItem(items.first());
            leftTableSelectedRow = 0;
        }
    }
    if (!m_policy.isUSAView) {
        isBMP = !lv2;
        Q_EMIT bmpBarWanted(!lv2);
    }
    if (isFirstLoad) {
        Q_EMIT reloadData();
        isFirstLoad = false;
    }
    if (!lv2 && m_policy.refreshOnAppearWithoutLevel2) {
        isFirstIn = true;
        refreshStockListDetail();
    }
    handOff();
}

void QZLegacyListLogic::watchlistRequestStockList()
{
    leftDataArr = legacyRowsOfItems(watchlistItemsOfMarket());
    if (leftDataArr.isEmpty()) {
        Q_EMIT reloadData();
        return;
    }
    switch (m_policy.listBuild) {
    case Policy::ListBuild::ThenManualRefresh:
        watchlistManualRefresh();
        break;
    case Policy::ListBuild::OnCanReload:
        if (canReload) {
            Q_EMIT reloadData();
            canReload = false;
            watchlistManualRefresh();
        }
        break;
    case Policy::ListBuild::OnFirstIn:
        if (isFirstIn) {
            Q_EMIT reloadData();
            isFirstIn = false;
            watchlistRefresh();
        }
        break;
    }
}

void QZLegacyListLogic::loadStockData()
{
    const QList<QZStockItem> all = watchlistNow();
    if (m_policy.watchlistMarket == Policy::WatchlistMarket::All)
        zxArrM = all;
    if (all.isEmpty())
        return;
    QList<QZStockItem> items = watchlistItemsOfMarket();
    if (m_policy.watchlistMarket == Policy::WatchlistMarket::US) {
        // Stocks and indexes only; the US blocks wait for the list build.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const QZStockItem &item) {
                                       const QString type = item.dataType();
                                       return type != QLatin1String("20000") && type != QLatin1String("20001") &&
                                              type != QLatin1String("20002");
                                   }),
                    items.end());
    }
    leftDataArr = legacyRowsOfItems(items);
    if (m_policy.manualRefreshIsBmp) {
        watchlistManualRefresh();
        Q_EMIT reloadData();
        return;
    }
    Q_EMIT reloadData();
    watchlistRefresh();
}

void QZLegacyListLogic::watchlistManualRefresh()
{
    if (!m_policy.hasManualRefresh)
        return;
    if (isScrollViewing && (m_policy.manualRefreshIsBmp || !isFirstIn))
        return;
    if (leftDataArr.isEmpty()) {
        watchlistRequestStockList();
        return;
    }
    requestWatchlistDetail(leftDataArr, DetailKind::Manual);
}

bool QZLegacyListLogic::watchlistOpensFirstRowInstead()
{
    if (currentSelectedStockItem)
        return false;
    const std::optional<QVariantMap> state = QZStackArea::shareStackManager()->getPreViewInstance();
    if (!state || state->value(QStringLiteral("module")).toString() != QLatin1String("market") ||
        state->value(QStringLiteral("firstMenu")).toString() != QLatin1String("0") ||
        state->value(QStringLiteral("secondMenu")).toString() != m_policy.secondMenu)
        return false;
    if (const auto item = stockItemAt(0))
        refreshKLineWithStockItem(*item);
    leftTableSelectedRow = 0;
    Q_EMIT reloadData();
    return true;
}

void QZLegacyListLogic::watchlistRefresh()
{
    if (leftDataArr.isEmpty()) {
        watchlistRequestStockList();
        return;
    }
    if (isScrollViewing || watchlistOpensFirstRowInstead())
        return;
    if (m_policy.basicTick == Policy::BasicTick::AllRows) {
        requestWatchlistDetail(leftDataArr, DetailKind::Tick);
        return;
    }
    if (canReadLv2()) {
        requestWatchlistDetail(getCurrentScreenVisibleDataArr(), DetailKind::Tick);
        return;
    }
    const bool usAndIndex = m_policy.basicTick == Policy::BasicTick::UsAndIndexBmp;
    if (isFirstIn) {
        if (usAndIndex)
            requestWatchlistDetail(leftDataArr, DetailKind::TickBasic);
        else
            watchlistManualRefresh();
        return;
    }
    // The rest wait for a manual refresh: a basic member's Hong Kong and
    // A-share quotes are not pushed on the tick.
    QList<QZMraketSocketModel> rows;
    for (const auto &row : std::as_const(leftDataArr)) {
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, row.dataType);
        if (row.dataType.isEmpty())
            continue;
        if (stockType == 1 || (usAndIndex && market == 2))
            rows.append(row);
    }
    requestWatchlistDetail(rows, usAndIndex ? DetailKind::TickBasic : DetailKind::Tick);
}

void QZLegacyListLogic::requestWatchlistDetail(const QList<QZMraketSocketModel> &rows, DetailKind kind)
{
    QList<QPair<QString, QString>> pairs;
    pairs.reserve(rows.size());
    for (const auto &row : rows)
        pairs.append({row.securityCode(), row.dataType});
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(qz::marketlist::detailCodesJson(pairs).toStdString());
    // One channel per kind: each takes only its latest answer.
    QString channel = QStringLiteral("detail");
    if (kind == DetailKind::TickBasic || (kind == DetailKind::Manual && m_policy.manualRefreshIsBmp))
        channel += QLatin1String("__bmp");
    else if (kind == DetailKind::Manual)
        channel += QLatin1String("__manualRefresh");
    qz::Request::Options options;
    options.channel = channel;
    options.sockets = m_services.quoteSockets;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this, kind](const HqDetailBySecurityCodesResponse &answer) {
            if (m_policy.firstAnswerIgnoresScroll && isFirstIn)
                isFirstIn = false;
            else if (isScrollViewing)
                return;
            mergeWatchlistDetail(answer, kind);
        },
        options);
}

void QZLegacyListLogic::mergeWatchlistAnswer(const HqDetailBySecurityCodesResponse &answer, const QString &suffix)
{
    if (suffix.isEmpty())
        mergeWatchlistDetail(answer, DetailKind::Tick);
    else if (suffix == QLatin1String("bmp"))
        mergeWatchlistDetail(answer, m_policy.manualRefreshIsBmp ? DetailKind::Manual : DetailKind::TickBasic);
    else if (suffix == QLatin1String("manualRefresh") && m_policy.hasManualRefresh && !m_policy.manualRefreshIsBmp)
        mergeWatchlistDetail(answer, DetailKind::Manual);
}

void QZLegacyListLogic::mergeWatchlistDetail(const HqDetailBySecurityCodesResponse &answer, DetailKind kind)
{
    if (answer.data_size() == 0 || leftDataArr.isEmpty())
        return;
    legacyMergeAllMatches(leftDataArr, answer, true, false);
    const bool whole = m_policy.redraw == Policy::Redraw::Whole || kind == DetailKind::Manual;
    if (whole) {
        Q_EMIT reloadData();
    } else {
        Q_EMIT reloadVisibleData();
        if (m_policy.answerClearsFirstIn)
            isFirstIn = false;
    }
    if (leftTableSelectedRow >= 0 && leftTableSelectedRow < leftDataArr.size())
        Q_EMIT selectRow(leftTableSelectedRow);
}

void QZLegacyListLogic::moveToFirst()
{
    const qint64 r = leftTableSelectedRow;
    if (r < 1 || r >= leftDataArr.size())
        return;
    leftDataArr.move(r, 0);
    // Shown at once, so the rows on screen are the rows acted on.
    Q_EMIT reloadData();
    if (m_policy.uploadsOrderAfterDrag)
        updateZXListToServerWithDataArr(leftDataArr);
    else if (m_policy.hasManualRefresh)
        manualRefreshStockListDetail();
    else
        refreshStockListDetail();
    selectionChanged(0, false);
}

void QZLegacyListLogic::watchlistRowAction(RowAction action, const QZStockItem &item)
{
    switch (action) {
    case RowAction::Trade:
        if (!dealBlock)
            return;
        dealBlock(item);
        QZStackArea::shareStackManager()->pushPreView({{"module", "trade"}});
        return;
    case RowAction::DeleteOptional:
        m_pendingDeleteRow = leftTableSelectedRow;
        m_pendingDelete = item;
        Q_EMIT deleteConfirmationWanted(item);
        return;
    case RowAction::Search:
        jumpToDetailStock(leftTableSelectedRow);
        return;
    case RowAction::MoveToFirst:
        moveToFirst();
        return;
    case RowAction::BelongSection:
        QZMainWindowHook::setCurrentSelectedStockItem(&item);
        QZMainWindowHook::holdControlR();
        return;
    case RowAction::Warning:
        stockWarningRightClick();
        return;
    case RowAction::AddOptional:
        return;
    }
}

void QZLegacyListLogic::watchlistDeleteConfirmed(const QZStockItem &asked)
{
    // The stock the member confirmed, wherever the rows moved meanwhile.
    const auto row = std::find_if(leftDataArr.begin(), leftDataArr.end(), [&asked](const QZMraketSocketModel &r) {
        return r.securityCode() == asked.securityCode();
    });
    if (row == leftDataArr.end())
        return;
    leftDataArr.erase(row);
    if (m_services.removeStock)
        m_services.removeStock(asked);
    else
        qz::memberwatchlist::removeStock(asked);
    Q_EMIT reloadData();
}
