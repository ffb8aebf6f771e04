/*
 * Keeps the two ranked lists of a gainers and losers tile and asks the server for them. Market
 * type, hot type and tab go through askFor, which yields a request number and its fields;
 * requestSelectIndexData sends that request twice, ascending and descending, and apply stores each
 * answer if its tab is still current. Changes to lists, selection or row count are announced with
 * listsChanged, after which a view reads back through cellAt and itemAt. The selection is shared
 * by both lists: choosing a row in one clears the other.
 */
#include "market/hot/QZHotMarketZdLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {

// These numbers also steer the code: askFor chooses one, the switch in requestSelectIndexData
// picks the message class by it, and apply uses it to decide whether an empty answer counts. A new
// number needs a case in that switch, or nothing is sent.
constexpr qint32 kZdAllList = 10024;
constexpr qint32 kZdAShareList = 10045;
constexpr qint32 kZdConnect = 10032;
constexpr qint32 kZdHkEtf = 43;
constexpr qint32 kZdUsEtf = 44;
constexpr qint32 kZdPrePost = 10038;

// Serves the row types of both response messages. A type that has no speed() still compiles, and
// its rows keep an empty speed.
template <class Vo>
QZHotMarketZdLogic::Row zdRowOf(const Vo &vo)
{
    QZHotMarketZdLogic::Row r;
    r.securityCode = QString::fromStdString(vo.securitycode());
    r.name = QString::fromStdString(vo.name());
    r.dataType = QString::fromStdString(vo.datatype());
    r.lastPrice = QString::fromStdString(vo.lastprice());
    r.highAndLowLimited = QString::fromStdString(vo.highandlowlimited());
    if constexpr (requires { vo.speed(); })
        r.speed = QString::fromStdString(vo.speed());
    return r;
}

template <class Message>
void zdFillOrder(Message *m, const QString &key, const char *order)
{
    // An empty key is left unset in the message instead of being sent as an empty field.
    if (!key.isEmpty())
        m->set_key(key.toStdString());
    m->set_order(order);
    m->set_offset("0");
    m->set_limit("10");
}

} // namespace

QZHotMarketZdLogic::QZHotMarketZdLogic(qint64 marketType, qint64 hotType, QObject *parent)
    : QObject(parent), m_marketType(marketType), m_hotType(hotType)
{
}

// A title's position is the tab number that askFor and moreTarget receive, so the order here has
// to match theirs. The passed title is used only for tab 1 of the US change tile.
QStringList QZHotMarketZdLogic::tabTitles(qint64 marketType, qint64 hotType, const QString &usTab1Title)
{
    switch (marketType) {
    case 0:
        return hotType == 0 ? QStringList{QStringLiteral("涨跌幅"), QStringLiteral("港股通涨跌")}
                            : QStringList{QStringLiteral("5分钟涨速"), QStringLiteral("ETF涨跌")};
    case 2:
        return hotType == 0 ? QStringList{QStringLiteral("主要美股涨跌幅"), usTab1Title}
                            : QStringList{QStringLiteral("主要美股5分钟涨速"), QStringLiteral("ETF涨跌")};
    case 1:
        return hotType == 0 ? QStringList{QStringLiteral("涨跌幅"), QStringLiteral("沪股通涨跌幅"), QStringLiteral("深股通涨跌幅")}
                            : QStringList{QStringLiteral("5分钟涨速")};
    default:
        return {};
    }
}

// Tab 0 is ranked by the tile's own key, while the second tabs of Hong Kong and the US never use
// speed. For Hong Kong with hotType 1, tab 0 gives request 10024 with list type "4" and key
// "speed", and tab 1 gives request 43 with key "highAndLowLimited". No value means there is
// nothing to ask for that combination.
std::optional<QZHotMarketZdLogic::Ask> QZHotMarketZdLogic::askFor(qint64 marketType, qint64 hotType, qint64 tab)
{
    const QString change = QStringLiteral("highAndLowLimited");
    const QString key = hotType == 0 ? change : QStringLiteral("speed");
    if (marketType == 0 || marketType == 2) {
        if (tab == 0)
            return Ask{kZdAllList, marketType == 0 ? QStringLiteral("4") : QStringLiteral("5"), key, {}, {}};
        if (tab != 1)
            return std::nullopt;
        if (marketType == 0)
            return hotType == 0 ? Ask{kZdConnect, {}, change, {}, {}} : Ask{kZdHkEtf, {}, change, {}, {}};
        return hotType == 0 ? Ask{kZdPrePost, {}, {}, {}, {}} : Ask{kZdUsEtf, {}, change, QString(), QStringLiteral("0")};
    }
    if (marketType == 1) {
        static const char *listTypes[] = {"6", "11", "13"};
        // Only tabs the strip has; the speed tile has one.
        if (tab < 0 || tab > 2 || (hotType == 1 && tab != 0))
            return std::nullopt;
        return Ask{kZdAShareList, QString::fromLatin1(listTypes[tab]), key, {}, {}};
    }
    return std::nullopt;
}

bool QZHotMarketZdLogic::upDateWithTimer(bool usTradingDay, qint64 serverMsecs)
{
    if (!usTradingDay)
        return false;
    const QTimeZone shanghai("Asia/Shanghai");
    const QTimeZone eastern("America/New_York");
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(serverMsecs, shanghai);
    // The time of day becomes one comparable number, hours times 100 plus minutes: 02:55 is 255
    // and 16:01 is 1601.
    const int t = at.time().hour() * 100 + at.time().minute();
    // Both offsets are taken at the given moment, so New York's daylight saving is included: 28800
    // + 14400 = 43200 seconds in summer, 28800 + 18000 = 46800 in winter.
    const qint64 d = qint64(shanghai.offsetFromUtc(at)) - qint64(eastern.offsetFromUtc(at));
    if (t > 1600)
        return true;
    // The early-morning limit depends on the season. At 03:10, t is 310: in winter that is below
    // 320 and gives true, in summer it is not below 256 and gives false. From 03:20 to 16:00
    // inclusive the result is false all year.
    return d > 43200 ? t < 320 : t < 256;
}

void QZHotMarketZdLogic::decideIsUSDeal()
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // Stays false when there is no configuration, no timestamper or a timestamp that is not a
    // number, so the after-hours title is the fallback.
    bool pre = false;
    if (config && config->timestamper()) {
        bool ok = false;
        const qint64 ms = config->timestamper()->currentSysTimestamp().toLongLong(&ok);
        pre = ok && upDateWithTimer(config->isUSTradingDay(), ms);
    }
    const QString title = pre ? QStringLiteral("盘前涨跌幅") : QStringLiteral("盘后涨跌幅");
    // The signal goes out only on a real change, so frequent refreshes do not make the view
    // rebuild its tab title.
    if (title == m_usTab1Title)
        return;
    m_usTab1Title = title;
    Q_EMIT tabTitleChanged(1, title);
}

// The lists are not emptied here: the old rows stay visible until an answer replaces them, unlike
// in selectTab.
void QZHotMarketZdLogic::refreshData()
{
    if (m_marketType == 2 && m_hotType == 0)
        decideIsUSDeal();
    requestSelectIndexData(m_currentTab);
}

bool QZHotMarketZdLogic::selectTab(qint64 index)
{
    if (index == m_currentTab)
        return false;
    // Rows and selection belong to the tab being left, so both are dropped before the signal; the
    // view then shows empty tables instead of old rows under the new tab. m_currentTab also has to
    // change first, since cellAt uses it to choose between speed and percent.
    ASCSelRow = -1;
    DESCSelRow = -1;
    m_currentTab = index;
    ASCArray.clear();
    DESCArray.clear();
    Q_EMIT listsChanged();
    requestSelectIndexData(index);
    return true;
}

void QZHotMarketZdLogic::requestSelectIndexData(qint64 tab)
{
    const std::optional<Ask> ask = askFor(m_marketType, m_hotType, tab);
    if (!ask)
        return;
    // Each direction is a request of its own. The channel name keeps them apart, so the descending
    // request does not supersede the ascending one sent just before it, and the context brings the
    // tab back with the answer.
    for (bool descending : {false, true}) {
        const char *order = descending ? "DESC" : "ASC";
        qz::Request::Options options;
        options.sockets = m_sockets;
        options.channel = QString::fromLatin1(order);
        options.context = tab;
        const qint32 number = ask->number;
        // Runs after this function has returned, so the direction and number are captured by
        // value; the ask itself is a local that is gone by then.
        const auto onDetail = [this, descending, number](const HqDetailBySecurityCodesResponse &answer,
                                                         const QVariant &context) {
            QList<Row> rows;
            for (const auto &vo : answer.data())
                rows.append(zdRowOf(vo));
            apply(descending, context.toLongLong(), number, std::move(rows));
        };
        QObject *owner = m_lifetime.owner();
        const auto type = RequestMsgType(number);
        switch (number) {
        case kZdAllList:
        case kZdAShareList: {
            HqPublicQueryAllListRequest m;
            m.set_listtype(ask->listType.toStdString());
            zdFillOrder(&m, ask->key, order);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote, type, &m, onDetail, options);
            break;
        }
        case kZdConnect: {
            HqPublicQuerySecurityConnRequest m;
            zdFillOrder(&m, ask->key, order);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote, type, &m, onDetail, options);
            break;
        }
        case kZdHkEtf: {
            HqPublicQueryHKETFBlockRequest m;
            zdFillOrder(&m, ask->key, order);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote, type, &m, onDetail, options);
            break;
        }
        case kZdUsEtf: {
            HqPublicQueryUsETFBlockRequest m;
            m.set_code(ask->code.toStdString());
            m.set_type(ask->type.toStdString());
            zdFillOrder(&m, ask->key, order);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote, type, &m, onDetail, options);
            break;
        }
        // This request has its own response type, hence the separate handler, and its ask has no
        // key, so just order, offset and limit are filled in.
        case kZdPrePost: {
            HqPublicQueryPUpLowListRequest m;
            m.set_order(order);
            m.set_offset("0");
            m.set_limit("10");
            qz::Request::send<HqPublicQueryPUpLowListResponse>(
                owner, qz::Request::Connection::Quote, type, &m,
                [this, descending](const HqPublicQueryPUpLowListResponse &answer, const QVariant &context) {
                    QList<Row> rows;
                    for (const auto &vo : answer.data())
                        rows.append(zdRowOf(vo));
                    apply(descending, context.toLongLong(), kZdPrePost, std::move(rows));
                },
                options);
            break;
        }
        default:
            break;
        }
    }
}

void QZHotMarketZdLogic::apply(bool descending, qint64 tab, qint32 number, QList<Row> rows)
{
    // Only the tab shown now; a late answer for the tab just left is dropped.
    if (tab != m_currentTab)
        return;
    // For the two main lists an empty answer is ignored and the rows already shown stay. For the
    // other requests an empty answer is taken as it is and empties the table.
    const bool keepOnEmpty = number == kZdAllList || number == kZdAShareList;
    if (rows.isEmpty() && keepOnEmpty)
        return;
    (descending ? DESCArray : ASCArray) = std::move(rows);
    // The first non-empty descending main list of a change tile selects and reports its top row,
    // once in the life of this object; later refreshes and tab changes leave the choice to the
    // user. The flag is set even without a callback, so onReport has to be connected before the
    // first answer arrives.
    if (descending && keepOnEmpty && m_hotType == 0 && !m_firstGainerReported && !DESCArray.isEmpty()) {
        m_firstGainerReported = true;
        DESCSelRow = 0;
        ASCSelRow = -1;
        // The list was just found not to be empty, so itemAt has a value to dereference here.
        if (onReport)
            onReport(true, *itemAt(true, 0), 0);
    }
    Q_EMIT listsChanged();
}

// The two tables share the height equally, and only whole rows count: 200 gives 100 per table, 100
// / 24 is 4.17, so 4 rows. Zero or negative heights give 0.
qint64 QZHotMarketZdLogic::rowsForHeight(double bottomHeight)
{
    const double n = std::floor(bottomHeight * 0.5 / kRowHeight);
    return n > 0 ? qint64(n) : 0;
}

bool QZHotMarketZdLogic::takeBottomHeight(double bottomHeight)
{
    const qint64 n = rowsForHeight(bottomHeight);
    // Compared in rows, not pixels: going from 200 to 210 still gives 4 rows, so a slow resize
    // does not signal at each step.
    if (n == m_rowsShown)
        return false;
    m_rowsShown = n;
    Q_EMIT listsChanged();
    return true;
}

QZHotMarketZdLogic::Cell QZHotMarketZdLogic::cellAt(bool descending, qint64 row) const
{
    using namespace qz::hotcell;
    const QList<Row> &list = rows(descending);
    Cell c{QString::fromLatin1(kNoData), QString::fromLatin1(kNoData), QString::fromLatin1(kNoData),
           QString::fromLatin1(kNoData), kMainText, kMainText, kMainText, false};
    // A row past the end of the list is normal when the table shows more rows than were received;
    // it gets the placeholder texts in the main colour and hasData stays false.
    if (row < 0 || row >= list.size())
        return c;
    const Row &r = list.at(row);
    c.hasData = true;
    c.code = resetCode(r.securityCode);
    c.name = r.name;
    // The watchlist is asked with the full security code, not with the display form that resetCode
    // makes for the cell.
    if (isInWatchlist && isInWatchlist(r.securityCode))
        c.codeColor = kWatchlist;
    c.zd = r.lastPrice;
    // A price has no sign of its own, so it takes its colour from the change percent. In a speed
    // list the last column is coloured by the speed instead, and the two colours can differ.
    c.zdColor = colorKeyBySign(r.highAndLowLimited);
    if (isSpeedList(m_currentTab)) {
        c.zdf = signedText(r.speed, Percent::Never);
        c.zdfColor = colorKeyBySign(r.speed);
    } else {
        c.zdf = signedText(r.highAndLowLimited, Percent::Always);
        c.zdfColor = c.zdColor;
    }
    return c;
}

std::optional<QZStockItem> QZHotMarketZdLogic::itemAt(bool descending, qint64 row) const
{
    const QList<Row> &list = rows(descending);
    if (row < 0 || row >= list.size())
        return std::nullopt;
    const Row &r = list.at(row);
    return QZStockItem::itemWithCode(r.securityCode, r.name, r.dataType);
}

void QZHotMarketZdLogic::selectRow(bool descending, qint64 row)
{
    qint64 &mine = descending ? DESCSelRow : ASCSelRow;
    // Choosing the selected row again does nothing, so it is not reported twice.
    if (row == mine)
        return;
    mine = row;
    (descending ? ASCSelRow : DESCSelRow) = -1;
    // The highlight is announced before the range is tested, so a row without data can be
    // highlighted but is not reported. With 4 rows shown and 2 received, row 3 is highlighted and
    // itemAt then finds no stock. Passing -1 clears the highlight in both tables.
    Q_EMIT listsChanged();
    if (row < 0 || row >= m_rowsShown)
        return;
    if (const std::optional<QZStockItem> item = itemAt(descending, row); item && onReport)
        onReport(descending, *item, row);
}

std::optional<QZHotMarketZdLogic::MoreTarget> QZHotMarketZdLogic::moreTarget(qint64 marketType, qint64 hotType, qint64 tab)
{
    const QString change = QStringLiteral("highAndLowLimited");
    const QString speed = QStringLiteral("speed");
    constexpr qint64 usAU = 0x55534155;
    constexpr qint64 usAZ = 0x5553415A;
    // The A-share strip can have a tab 2, which ends here; its other tabs fall through to the last
    // return.
    if (tab != 0 && tab != 1)
        return std::nullopt;
    if (marketType == 0) {
        if (hotType == 0)
            return tab == 0 ? MoreTarget{1, 1, 1, change} : MoreTarget{1, 6, 5, change};
        return tab == 0 ? MoreTarget{1, 1, 1, speed} : MoreTarget{1, 5, 4, change};
    }
    if (marketType == 2) {
        if (hotType == 0)
            return tab == 0 ? MoreTarget{2, 1, usAU, change} : MoreTarget{-1, -1, 0, QString()};
        return tab == 0 ? MoreTarget{2, 1, usAU, speed} : MoreTarget{2, 6, usAZ, change};
    }
    return std::nullopt;
}
