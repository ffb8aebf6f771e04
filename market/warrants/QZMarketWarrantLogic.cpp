/*
 * Holds the rows of the warrants list and decides what to ask the server, and when, for the
 * filters, sort and underlying in force. List queries start in reqWarrantData or
 * sortDescriptorsDidChange and leave through sendList; pbWarrantListCallback puts the answer into
 * data and moves the paging offset on. Ticks enter through setModel and refreshWarrantStcoks and
 * update loaded rows in place, while a separate platform query brings their warning marks. The
 * level 2 right splits the query paths: with it the list is paged by offset, without it one block
 * of kBasicRows is kept. Cells are worked out from data on demand, with colours and watchlist sets
 * cached per drawing pass.
 */
#include "market/warrants/QZMarketWarrantLogic.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "PBEnvelope.pb.h"
#include "AlertCondOrderMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMarketWarrant, "qz.market.warrants")

namespace {

// Channels: each takes only its latest answer.
const QString kWarrantListChannel = QStringLiteral("warrantList");
const QString kWarrantPageChannel = QStringLiteral("warrantPage");
// Shared by the refresh of the visible rows and the refresh of the first kBasicRows, so a newer
// one of either kind replaces the older.
const QString kWarrantRefreshChannel = QStringLiteral("warrantRefresh");
const QString kWarrantMarksChannel = QStringLiteral("warrantMarks");

// One grid column as the table below declares it; columnSet turns these into the Column values
// that cells and the header menu work on.
struct QZMarketWarrantColumnSpec
{
    // The column's key and also the name of the row field its cell reads, unless columnKindOf maps
    // it to another field.
    const char *identifier;
    const char *title;
    bool warrantOnly; // not in the CBBC set
};

// The array order is the default column order, and jugeWarrantType returns to it whenever it
// rebuilds the set. Titles are not ASCII and must be read with fromUtf8; identifiers are ASCII and
// go through fromLatin1.
constexpr QZMarketWarrantColumnSpec kQZMarketWarrantColumns[] = {
    {"num", "序号", false},           {"securityCode", "代码", false},    {"name", "名称", false},
    {"lastPrice", "最新价", false},   {"highAndLowLimited", "涨跌幅", false}, {"highAndLow", "涨跌额", false},
    {"status", "状态", false},        {"bidPrice", "买入价", false},      {"askPrice", "卖出价", false},
    {"bidVol", "买量", false},        {"askVol", "卖量", false},          {"volume", "成交量", false},
    {"turnOver", "成交额", false},    {"swing", "振幅", false},           {"premium", "溢价", false},
    {"leverage", "有效杠杆", true},   {"delta", "对冲值", true},          {"impliedVolatili", "引伸波幅", true},
    {"warrantType", "类型", false},   {"strikePrice", "行使价", false},   {"breakevenPoint", "打和点", false},
    {"dueDate", "到期日", false},     {"leverageRatio", "杠杆比率", false}, {"priceInOut", "价内价外", false},
    {"recoveryPrice", "回收价", false}, {"recoveryPriceRate", "正股价距", false}, {"exchangePrice", "换股价", false},
    {"exchangeRate", "换股比率", false}, {"streetGoodRatio", "街货占比", false}, {"issuer", "发行人", false},
};

// One entry of the header menu. The method one() finds an entry by its title and validateMenuItem
// by its tag, so both have to stay unique across the four tables.
struct QZMarketWarrantMenuSpec
{
    const char *title;
    qint64 tag;
    // Must equal an identifier in kQZMarketWarrantColumns, otherwise one() finds no column to
    // move.
    const char *identifier;
};

constexpr QZMarketWarrantMenuSpec kQZMarketWarrantMenuHead[] = {
    {"代码", 890, "securityCode"}, {"最新价", 892, "lastPrice"}, {"涨幅", 894, "highAndLowLimited"},
    {"涨跌", 893, "highAndLow"},   {"状态", 897, "status"},      {"买入价", 895, "bidPrice"},
    {"卖出价", 896, "askPrice"},   {"买量", 898, "bidVol"},      {"卖量", 899, "askVol"},
    {"成交量", 900, "volume"},     {"成交额", 901, "turnOver"},  {"溢价", 913, "premium"},
};
// The same three identifiers as the columns marked warrantOnly, so that status "2" loses both the
// columns and their menu entries.
constexpr QZMarketWarrantMenuSpec kQZMarketWarrantMenuWarrants[] = {
    {"有效杠杆", 914, "leverage"}, {"对冲值", 915, "delta"}, {"引伸波幅", 916, "impliedVolatili"}};
// Left out of the menu for status "1" only as entries: columnSet still keeps both columns there,
// because it drops nothing but the warrantOnly ones.
constexpr QZMarketWarrantMenuSpec kQZMarketWarrantMenuCbbcs[] = {
    {"收回价", 923, "recoveryPrice"}, {"正股距收回价%", 924, "recoveryPriceRate"}};
constexpr QZMarketWarrantMenuSpec kQZMarketWarrantMenuTail[] = {
    {"类型", 917, "warrantType"},   {"行使价", 918, "strikePrice"}, {"打和点", 919, "breakevenPoint"},
    {"到期日", 920, "dueDate"},     {"杠杆比率", 921, "leverageRatio"}, {"价内/价外", 922, "priceInOut"},
    {"换股价", 925, "exchangePrice"}, {"换股比率", 926, "exchangeRate"}, {"街货占比%", 927, "streetGoodRatio"},
    {"振幅", 908, "swing"},         {"发行人", 928, "issuer"},      {"名称", 973, "name"},
};

// The order the header menu's choice is matched in.
constexpr const char *kQZMarketWarrantChoiceOrder[] = {
    "最新价", "代码", "涨幅", "涨跌", "状态", "买入价", "卖出价", "买量", "卖量", "成交量",
    "成交额", "溢价", "有效杠杆", "对冲值", "引伸波幅", "类型", "行使价", "打和点", "到期日", "杠杆比率",
    "价内/价外", "收回价", "正股距收回价%", "换股价", "换股比率", "街货占比%", "振幅", "发行人", "名称"};

// Both the column set and the cells take their alignment from here, which keeps a header and its
// values in line. An identifier not listed is right-aligned, as suits numbers.
int qzMarketWarrantAlignment(const QString &identifier)
{
    if (identifier == QLatin1String("num"))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (identifier == QLatin1String("securityCode") || identifier == QLatin1String("name"))
        return Qt::AlignLeft | Qt::AlignVCenter;
    static const QSet<QString> centred = {QStringLiteral("ssrq"), QStringLiteral("status"), QStringLiteral("warrantType"),
                                          QStringLiteral("dueDate"), QStringLiteral("issuer")};
    return (centred.contains(identifier) ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
}

// The text's leading number; 0 when it does not begin with one ("--").
double qzMarketWarrantNumber(const QString &text)
{
    const qsizetype size = text.size();
    qsizetype end = 0;
    const bool negative = size > 0 && text.at(0) == u'-';
    if (size > 0 && (negative || text.at(0) == u'+'))
        ++end;
    // Read as whole digits over a power of ten: exact for the short texts of
    // prices and rates, so equal values ("9.9", "9.90") give equal numbers,
    // and no text is made. Long or unusual texts take the general parse.
    quint64 digits = 0;
    // Counts digits from the first non-zero one on, so leading zeros cost nothing: "0.025" ends
    // with digits 25, significant 2 and scale 3, giving 25 / 1000.
    int significant = 0;
    int scale = 0;
    bool dot = false;
    bool general = false;
    for (; end < size; ++end) {
        const char16_t c = text.at(end).unicode();
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c - u'0');
            significant += digits != 0;
            scale += dot;
            // Fifteen digits still fit a double exactly, and a scale of 18 is the last index of
            // kPowers. Past either limit the fast result is not used, so it does not matter that
            // digits may wrap while the loop runs on.
            general = general || significant > 15 || scale > 18;
        } else if (c == u'.' && !dot) {
            dot = true;
        } else {
            // A digit outside 0-9 marks the text for the general parse instead of ending the
            // number here. Any other character ends it, so "1.25%" reads as 1.25.
            general = general || text.at(end).isDigit();
            if (!text.at(end).isDigit())
                break;
        }
    }
    if (general) {
        qsizetype prefix = size > 0 && (text.at(0) == u'-' || text.at(0) == u'+') ? 1 : 0;
        bool seenDot = false;
        while (prefix < size && (text.at(prefix).isDigit() || (!seenDot && text.at(prefix) == u'.'))) {
            seenDot = seenDot || text.at(prefix) == u'.';
            ++prefix;
        }
        return text.left(prefix).toDouble();
    }
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // Both operands are exact and the division rounds once: "9.9" is 99 / 10 and "9.90" is 990 /
    // 100, which give the same double.
    const double value = double(digits) / kPowers[scale];
    // For "--" this returns -0.0, which compares equal to 0, so the sign tests on colours treat it
    // as unchanged.
    return negative ? -value : value;
}

QColor qzMarketWarrantColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// The list answer carries the underlying's code and name but its type is set here: the three index
// codes give "10001", any other code "10000". The match is exact, including the upper-case suffix.
QString qzMarketWarrantUnderlyingType(const QString &code)
{
    static const QSet<QString> indexes = {QStringLiteral("HSI.HK"), QStringLiteral("HSCCI.HK"), QStringLiteral("HSCEI.HK")};
    return indexes.contains(code) ? QStringLiteral("10001") : QStringLiteral("10000");
}

} // namespace

QZMarketWarrantLogic::QZMarketWarrantLogic(bool isON, Services services, QObject *parent)
    : QObject(parent), m_isON(isON), m_services(std::move(services))
{
    // Fills columns from the toggles' starting values, so there is a column set before the first
    // cell or menu is asked for.
    jugeWarrantType();
    // Observed from construction to destruction, whether or not the list is on screen. The level 2
    // switch below is observed only once the list has appeared.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QStringLiteral("KQZNotificationHqInitSuccess"), QVariant(),
        [this](const QZNotification &) { hqInitSuccess(); });
    m_lifetime.setAppearHandler([this] {
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { needSwitchBMP(); });
    });
}

QZMarketWarrantLogic::~QZMarketWarrantLogic()
{
    // The observer's callback captures this, so it has to be gone before the object is.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

// A function supplied in the services takes precedence over the current user. Callers ask again
// each time instead of keeping the answer, because the right can change while the list is open.
bool QZMarketWarrantLogic::canReadLv2() const
{
    return m_services.canReadLv2 ? m_services.canReadLv2() : UserModel::currentUser()->canReadLv2();
}

qint64 QZMarketWarrantLogic::now() const
{
    return (m_services.clock ? m_services.clock : QZClock::shared())->currentMSecsSinceEpoch();
}

QStringList QZMarketWarrantLogic::tableComboxArray()
{
    return {QStringLiteral("全部"), QStringLiteral("3个月内"), QStringLiteral("3-6个月"), QStringLiteral("6-12个月"),
            QStringLiteral("大于12个月")};
}

// ---- Lifecycle and the query ---------------------------------------------------------

void QZMarketWarrantLogic::setModel(const QZStockItem &stock)
{
    // The page's refresh hands in its own security every tick: in the search
    // form that must not undo the member's choice of underlying.
    const bool same = m_isON ? (!code.isNull() && stock.securityCode() == code)
                             : (m_modelCode && *m_modelCode == stock.securityCode());
    // The same security coming in again is a tick: rows, offset and selection stay and only values
    // are refreshed.
    if (same) {
        refreshWarrantStcoks();
        return;
    }
    m_modelCode = stock.securityCode();
    // The offset goes back to "0" together with the rows, and the emptied list is announced before
    // the query leaves, so rows of the previous underlying are not shown while the new answer is
    // awaited.
    pbOffset = QStringLiteral("0");
    data.clear();
    Q_EMIT reloadData();
    code = stock.securityCode();
    stcokDateType = stock.dataType();
    reqWarrantData();
}

// Starts over at the first page with the default page size; the filters, sort and underlying stay
// as they are.
void QZMarketWarrantLogic::refreshdata()
{
    pbOffset = QStringLiteral("0");
    pbLimit = QStringLiteral("100");
    reqWarrantData();
}

void QZMarketWarrantLogic::reqWarrantData()
{
    // Null means not set yet, which chooseUnderlying also produces when no stock is given. The
    // type then falls back to "10000" and the code to an empty but non-null text, which setModel
    // tells apart from null.
    if (stcokDateType.isNull())
        stcokDateType = QStringLiteral("10000");
    if (code.isNull())
        code = QStringLiteral("");
    // Stays true until an answer with rows has been taken in; refreshBMP reads it as a sign that
    // the list itself must be asked for before its rows can be refreshed.
    shouldReloadList = true;
    if (canReadLv2()) {
        // Remembers the offset asked for. The callback takes the answer only while pbOffset still
        // equals it, and then moves pbOffset on, so one page cannot be appended twice.
        pbLastReqOffset = pbOffset;
        sendList(pbLimit, pbOffset, QStringLiteral("df"));
    } else {
        // Without the right there is no paging: each query asks for the same first kBasicRows rows
        // and replaces what is there.
        pbOffset = QStringLiteral("0");
        pbLastReqOffset = QStringLiteral("0");
        sendList(QString::number(kBasicRows), QStringLiteral("0"), QStringLiteral("df"));
    }
}

// Builds the query from the current toggles, maturity, sort and underlying, and sends it. The tag
// does not go to the server; it returns with the answer and tells pbWarrantListCallback which pair
// of offsets applies.
void QZMarketWarrantLogic::sendList(const QString &limit, const QString &offset, const QString &tag)
{
    // The maturity box's label is translated at each send, so comboxString may hold the plain
    // label; one that yields no type is sent as "1".
    QString dateType = CommonTools::jugeWarrantDataType(comboxString);
    if (dateType.isEmpty())
        dateType = QStringLiteral("1");
    HqRealTimeQueryWarrantsRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(stcokDateType.toStdString());
    request.set_dc(toggles[0] ? "1" : "0");
    request.set_dp(toggles[1] ? "1" : "0");
    request.set_bu(toggles[2] ? "1" : "0");
    request.set_be(toggles[3] ? "1" : "0");
    request.set_datetype(dateType.toStdString());
    request.set_orderby(sortKey.isEmpty() ? "volume" : sortKey.toStdString());
    request.set_order(sortAsc.isEmpty() ? "DESC" : sortAsc.toStdString());
    request.set_limit(limit.toStdString());
    request.set_offset(offset.toStdString());

    // A first page (or any change of filter, sort or underlying) supersedes
    // the one out and drops every page still out; a scroll page goes on its
    // own channel.
    const bool firstPage = tag == QLatin1String("sort") || offset.isEmpty() || offset == QLatin1String("0");
    if (firstPage)
        ++m_listGeneration;
    // Captured by value in the answer handler, so that a page asked for under an older filter or
    // sort can be recognised when it arrives.
    const quint64 generation = m_listGeneration;
    qz::Request::Options options;
    options.sockets = m_services.quoteSockets;
    options.channel = firstPage ? kWarrantListChannel : kWarrantPageChannel;
    // Only a failed scroll page releases the loading flag; a failed first page leaves the state as
    // it was.
    options.onFailure = [this, firstPage](const qz::RequestFailure &) {
        if (!firstPage)
            isRequestingMoreList = false;
    };
    qz::Request::send<HqWarrantDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryWarrantsRequestMsgType, &request,
        [this, generation, tag](const HqWarrantDataResponse &answer) {
            // The list was restarted after this query left. Its rows belong to another filter,
            // sort or underlying, and appending them would mix two lists.
            if (generation != m_listGeneration) {
                isRequestingMoreList = false;
                return;
            }
            pbWarrantListCallback(answer, tag);
        },
        options);
}

// Used for list answers and refresh answers alike. It leaves warningSign unset, since the marks
// come from a query of their own; a caller that replaces an existing row has to carry the old mark
// over.
QZMraketSocketModel QZMarketWarrantLogic::rowFromWarrant(const HqWarrantDataVO &vo)
{
    QZMraketSocketModel row;
    const HqWarrantDataVO *w = &vo;
    // Every field by its name; the row keeps those it declares.
    const auto text = [](const std::string &s) { return QString::fromStdString(s); };
    row.setSecurityCode(text(w->securitycode()));
    row.lastPrice = text(w->lastprice());
    row.dataType = text(w->datatype());
    row.highAndLow = text(w->highandlow());
    row.highAndLowLimited = text(w->highandlowlimited());
    row.name = text(w->name());
    row.status = text(w->status());
    row.statusDescription = text(w->statusdescription());
    row.buyPrice = text(w->buyprice());
    row.sellPrice = text(w->sellprice());
    row.buyVolume = text(w->buyvolume());
    row.sellVolume = text(w->sellvolume());
    row.turnOver = text(w->turnover());
    row.volume = text(w->volume());
    row.premium = text(w->premium());
    row.leverage = text(w->leverage());
    row.delta = text(w->delta());
    row.impliedVolatili = text(w->impliedvolatili());
    row.warrantType = text(w->warranttype());
    row.strikePrice = text(w->strikeprice());
    row.breakevenPoint = text(w->breakevenpoint());
    row.dueDate = text(w->duedate());
    row.leverageRatio = text(w->leverageratio());
    row.priceInOut = text(w->priceinout());
    row.recoveryPrice = text(w->recoveryprice());
    row.recoveryPriceRate = text(w->recoverypricerate());
    row.exchangePrice = text(w->exchangeprice());
    row.exchangeRate = text(w->exchangerate());
    row.streetGoodRatio = text(w->streetgoodratio());
    row.swing = text(w->swing());
    row.issuer = text(w->issuer());
    row.preClosePrice = text(w->precloseprice());
    row.speed = text(w->speed());
    row.totCirculation = text(w->totcirculation());
    return row;
}

// Takes in a list answer. The tag "df" is the ordinary list with pbOffset, "sort" the sorted block
// shown without level 2, with pbSortOffset. Rows replace the list at offset "0" and are appended
// otherwise, after which the offset grows by the number received.
void QZMarketWarrantLogic::pbWarrantListCallback(const HqWarrantDataResponse &answer, const QString &tag)
{
    const bool df = tag == QLatin1String("df");
    if (!df && tag != QLatin1String("sort"))
        return;
    if (df && pbLastReqOffset != pbOffset) {
        // A query already answered.
        isRequestingMoreList = false;
        return;
    }
    // The same guard for the sorted block: once an answer has moved pbSortOffset on, another one
    // is refused until sortDescriptorsDidChange sets both offsets to "0" again.
    if (!df && pbSortLastReqOffset != pbSortOffset)
        return;
    if (df) {
        // An answered list lifts the time guard in scrollViewDidScrollToTriggerReload, so the next
        // scroll may ask for a page at once.
        lastRequestDate = std::numeric_limits<qint64>::min();
        isTableListReqReturn = true;
    }
    if (dataTimeOutViewShown) {
        dataTimeOutViewShown = false;
        Q_EMIT dataTimeOutViewChanged(false);
    }
    if (answer.has_hkdata()) {
        const QString hkCode = QString::fromStdString(answer.hkdata().securitycode());
        const QString hkName = QString::fromStdString(answer.hkdata().name());
        // Both parts are needed for the label "name(code)". With either missing the label is
        // cleared and underlyingStock keeps its last value, so clickTF still has a target.
        const bool named = !hkCode.isEmpty() && !hkName.isEmpty();
        stcokName = named ? QStringLiteral("%1(%2)").arg(hkName, hkCode) : QString();
        Q_EMIT stcokNameChanged(stcokName);
        if (df && named) {
            const QZStockItem item = QZStockItem::itemWithCode(hkCode, hkName, qzMarketWarrantUnderlyingType(hkCode));
            // In the fixed form another underlying means another list, so the selection goes back
            // to the first row. Answers for the same underlying leave it alone.
            if (m_isON && (!underlyingStock || underlyingStock->securityCode() != hkCode))
                selectRow = 0;
            underlyingStock = item;
        }
    }

    QList<QZMraketSocketModel> rows;
    rows.reserve(answer.data_size());
    for (const HqWarrantDataVO &vo : answer.data())
        rows.append(rowFromWarrant(vo));
    QStringList codes;
    for (const QZMraketSocketModel &row : std::as_const(rows))
        codes << row.securityCode();

    // The sorted block ends here. An empty answer changes nothing, so the rows already shown stay.
    if (!df) {
        if (rows.isEmpty())
            return;
        if (pbSortOffset == QLatin1String("0"))
            data.clear();
        const qint64 old = data.size();
        data.append(rows);
        shouldReloadList = false;
        if (old == 0)
            Q_EMIT reloadData();
        else
            Q_EMIT insertRows(old, rows.size());
        // A 20-row answer at "0" leaves "20" here while pbSortLastReqOffset is still "0", which is
        // what closes the guard above.
        pbSortOffset = QString::number(qzMarketWarrantNumber(pbSortOffset) + rows.size(), 'f', 0);
        refreshStockWarningSign(codes);
        return;
    }

    if (selectRow >= rows.size())
        selectRow = 0;
    // An empty first page is a real result: nothing matches, so the old rows go. shouldReloadList
    // stays true, and with data empty the next refresh asks for the first page again.
    if (rows.isEmpty() && pbOffset == QLatin1String("0")) {
        data.clear();
        Q_EMIT reloadData();
        return;
    }
    if (pbOffset == QLatin1String("0"))
        data.clear();
    const qint64 old = data.size();
    data.append(rows);
    if (!data.isEmpty() && !m_isON) {
        // Outside the fixed form the first row is handed to the right-hand view by itself, but
        // only when the last recorded view does not say otherwise: there is none, it is not in the
        // market module, it is menu 1/4 of it, or this is the first answer since a sort or the
        // start.
        const std::optional<QVariantMap> view = QZStackArea::shareStackManager()->getPreViewInstance();
        const QString module = view ? view->value(QStringLiteral("module")).toString() : QString();
        const bool marketHome = module == QLatin1String("market") && view->value(QStringLiteral("firstMenu")).toString() == QLatin1String("1")
                                && view->value(QStringLiteral("secondMenu")).toString() == QLatin1String("4");
        if (module != QLatin1String("market") || marketHome || !view || view->isEmpty() || isFirstIn) {
            leftTableSelectedRowModel = data.first();
            sendDataToRightView();
        }
    }
    // Cleared after the test above, which must still see the old value.
    isFirstIn = false;
    // A full reload is used when the list was empty or the first row is selected; otherwise the
    // rows are announced as an insertion at the old end, for instance 100 rows at index 100.
    if (old == 0 || selectRow == 0)
        Q_EMIT reloadData();
    else
        Q_EMIT insertRows(old, rows.size());
    // Has to come before refreshBMP: with the flag still true that call would ask for the list
    // again instead of refreshing its rows.
    shouldReloadList = false;
    // Tested before pbOffset moves on, as the condition holds only for the first page.
    if (!canReadLv2() && pbOffset == QLatin1String("0"))
        refreshBMP();
    // With "0" asked and 100 rows received this becomes "100", which reqWarrantData then uses as
    // the offset of the next page.
    pbOffset = QString::number(qint64(qzMarketWarrantNumber(pbOffset)) + rows.size());
    canReqDataList = false;
    refreshStockWarningSign(codes);
    // The flag is released after a delay, not at once, and through the lifetime, so the timer is
    // tied to the list's own.
    m_lifetime.after(kMoreListClearMs, [this] { isRequestingMoreList = false; });
}

// Only matters without level 2, where the list restarts at its first row. With the right, the
// selection and rows are left as they were.
void QZMarketWarrantLogic::viewDidAppear()
{
    if (canReadLv2())
        return;
    selectRow = 0;
    refreshWarrantStcoks();
}

// Runs when the level 2 right is switched. The selected record is sent out again before the query;
// the query itself follows the new right, going on from pbOffset with it and restarting at "0"
// without it.
void QZMarketWarrantLogic::needSwitchBMP()
{
    sendDataToRightView();
    if (!canReadLv2())
        selectRow = 0;
    reqWarrantData();
}

// ---- Refresh and marks -----------------------------------------------------------------

void QZMarketWarrantLogic::refreshWarrantStcoks()
{
    // While the user scrolls, no refresh is sent, and answers already on their way are dropped by
    // the callbacks that make the same test.
    if (isScrollViewing)
        return;
    // A first page still out is waited for: asking again would supersede it
    // and a slow server would never fill the list.
    const bool listOut = qz::Request::isPending(m_lifetime.owner(), kWarrantListChannel);
    // Nothing loaded means there are no codes to refresh, so the tick turns into a first-page
    // query.
    if (data.isEmpty()) {
        if (!listOut)
            refreshdata();
        return;
    }
    if (!canReadLv2()) {
        refreshBMP();
        return;
    }
    // Set when the list has to be queried as a whole instead of refreshed by code; the next list
    // answer clears it.
    if (canReqDataList) {
        if (!listOut)
            reqWarrantData();
        return;
    }
    // With level 2 the list may have grown by many pages, so only the rows on screen are asked
    // for.
    const QList<QZMraketSocketModel> visible = getCurrentScreenVisibleDataArr();
    HqRealTimeRefreshWarrantsRequest request;
    request.set_securitycodes(securityCodesText(visible).toStdString());
    qz::Request::Options options;
    options.sockets = m_services.quoteSockets;
    options.channel = kWarrantRefreshChannel;
    qz::Request::send<HqWarrantDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeRefreshWarrantsRequestMsgType, &request,
        [this](const HqWarrantDataResponse &answer) { pbRefreshWarrantDetailListCallBack(answer, false); }, options);
}

// The refresh without level 2: it covers the first kBasicRows rows whether they are on screen or
// not, and falls back to the list query while no list has been taken in.
void QZMarketWarrantLogic::refreshBMP()
{
    if (shouldReloadList) {
        if (!qz::Request::isPending(m_lifetime.owner(), kWarrantListChannel))
            reqWarrantData();
        return;
    }
    if (data.isEmpty())
        return;
    HqRealTimeRefreshWarrantsRequest request;
    request.set_securitycodes(securityCodesText(data.mid(0, kBasicRows)).toStdString());
    qz::Request::Options options;
    options.sockets = m_services.quoteSockets;
    options.channel = kWarrantRefreshChannel;
    qz::Request::send<HqWarrantDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeRefreshWarrantsRequestMsgType, &request,
        [this](const HqWarrantDataResponse &answer) { pbRefreshWarrantDetailListCallBack(answer, true); }, options);
}

// Builds the JSON text the refresh request expects, for example
// [{"securityCode":"12345.HK","dataType":"10002"}]. No rows give "[]".
QString QZMarketWarrantLogic::securityCodesText(const QList<QZMraketSocketModel> &rows)
{
    QStringList items;
    items.reserve(rows.size());
    for (const QZMraketSocketModel &row : rows)
        items << QStringLiteral(R"({"securityCode":"%1","dataType":"%2"})").arg(row.securityCode(), row.dataType);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The grid's side has to keep this range current: it decides which rows a refresh asks for and
// which changes are reported for redrawing.
void QZMarketWarrantLogic::setVisibleRowRange(qint64 start, qint64 length)
{
    m_visibleStart = start;
    m_visibleLength = length;
}

// The range may reach past the end after the list has shrunk, so it is cut: start 95 and length 20
// over 100 rows give the last 5. A start beyond the end gives none.
QList<QZMraketSocketModel> QZMarketWarrantLogic::getCurrentScreenVisibleDataArr() const
{
    if (m_visibleStart < 0 || m_visibleLength <= 0 || m_visibleStart >= data.size())
        return {};
    return data.mid(m_visibleStart, std::min<qint64>(m_visibleLength, data.size() - m_visibleStart));
}

// Writes refreshed values into the rows already loaded, matched by code. Records for codes no
// longer in the list are ignored, and rows without a record keep their values; bmp only switches
// off the log line for incomplete records.
void QZMarketWarrantLogic::pbRefreshWarrantDetailListCallBack(const HqWarrantDataResponse &answer, bool bmp)
{
    if (isScrollViewing || answer.data_size() == 0 || data.isEmpty())
        return;
    QStringList codes;
    // By code, the last record of a code winning: one pass over the rows.
    QHash<QString, QZMraketSocketModel> fresh;
    fresh.reserve(answer.data_size());
    for (const HqWarrantDataVO &vo : answer.data()) {
        QZMraketSocketModel record = rowFromWarrant(vo);
        if (!bmp && (record.name.isEmpty() || record.dataType.isEmpty()))
            qCInfo(lcMarketWarrant).noquote() << QStringLiteral("name===%1,securityCode===%2,dataType===%3,highAndLow===:%4")
                                                     .arg(record.name, record.securityCode(), record.dataType, record.highAndLow);
        codes << record.securityCode();
        fresh.insert(record.securityCode(), std::move(record));
    }
    // Rows and their order stay: only the cells on screen whose shown value
    // changed are drawn again.
    const std::optional<QSet<QString>> shownCodes = m_pass.codes;
    // Both sets are copied before the new pass begins, because the comparison further down needs
    // the watchlist as the last drawing saw it.
    const std::optional<QSet<QString>> shownNames = m_pass.names;
    beginDrawingPass();
    std::vector<CellIndex> changed;
    for (qint64 i = 0; i < data.size(); ++i) {
        const auto it = fresh.constFind(data.at(i).securityCode());
        if (it == fresh.constEnd())
            continue;
        // The fresh record has no warning mark, so the old one is put back after the copy.
        // Otherwise the bell would vanish with each refresh until the marks' answer came.
        changeRow(i, [&row = data[i], &it] {
            const QString sign = row.warningSign;
            row = *it;
            row.warningSign = sign;
        }, changed);
    }
    // A stock added to or removed from the watchlist since the last paint
    // recolours codes and names of rows whose values did not change.
    watchlistHasCode(QString());
    // A changed watchlist can affect rows missing from the answer, so the whole visible part is
    // redrawn and the cell list is not needed. If no earlier pass had read the watchlist there is
    // nothing to compare, and only changed cells are reported.
    if ((shownCodes && *shownCodes != *m_pass.codes) || (shownNames && *shownNames != *m_pass.names))
        Q_EMIT reloadVisibleData();
    else if (!changed.empty())
        Q_EMIT cellsChanged(changed);
    // Puts the grid's selection back on the remembered row; -1 stands for no selection.
    if (selectRow != -1 && selectRow < data.size())
        Q_EMIT selectTableRow(selectRow);
    refreshStockWarningSign(codes);
}

// Asks for the marks of the given codes only, which are the ones that just arrived. Rows outside
// that batch keep the marks they have.
void QZMarketWarrantLogic::refreshStockWarningSign(const QStringList &codes)
{
    if (isScrollViewing || data.isEmpty() || codes.isEmpty())
        return;
    StockRemindSignGetRequest request;
    for (const QString &c : codes)
        request.add_stockcode(c.toStdString());
    qz::Request::Options options;
    options.sockets = m_services.platformSockets;
    options.channel = kWarrantMarksChannel;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) { pbSignGetCallback(answer); }, options);
}

// Applies the marks by code. The search goes on after a match, so a code listed twice gets its
// mark on both rows, and rows with an unchanged mark are skipped.
void QZMarketWarrantLogic::pbSignGetCallback(const StockRemindSignMapResponse &answer)
{
    beginDrawingPass();
    std::vector<CellIndex> changed;
    for (const StockRemindSign &sign : answer.stockremindsign()) {
        const QString stockCode = QString::fromStdString(sign.stockcode());
        const QString mark = QString::fromStdString(sign.sign());
        for (qint64 i = 0; i < data.size(); ++i) {
            QZMraketSocketModel &row = data[i];
            if (row.securityCode() == stockCode && row.warningSign != mark)
                changeRow(i, [&row, &mark] { row.warningSign = mark; }, changed);
        }
    }
    if (!changed.empty())
        Q_EMIT cellsChanged(changed);
}

// ---- Scrolling ------------------------------------------------------------------------------

void QZMarketWarrantLogic::scrollViewDidScrollToTriggerReload(double documentHeight, double offset, double frameHeight)
{
    const qint64 t = now();
    // The minimum value means no request is being timed. It is tested first because subtracting it
    // from the current time would overflow.
    const bool recent = lastRequestDate != std::numeric_limits<qint64>::min() && t - lastRequestDate <= kPageGuardMs;
    if (recent && !isTableListReqReturn)
        return;
    // The guard is set by each call that gets past it, also one that then asks for nothing; a list
    // answer or kPageGuardMs lifts it.
    isTableListReqReturn = false;
    lastRequestDate = t;
    if (!canReadLv2())
        return;
    if (std::min(400.0, 0.75 * documentHeight) > offset - (documentHeight - frameHeight)) {
        isRequestingMoreList = true;
        reqWarrantData();
    }
}

// ---- Columns and header menu -------------------------------------------------------------------

void QZMarketWarrantLogic::jugeWarrantType()
{
    // Reduces the four toggles to a status: only calls or puts gives "1", only bulls or bears "2",
    // and both kinds or none at all "3". Calls on with bears on, for instance, is "3".
    const bool warrants = toggles[0] || toggles[1];
    const bool cbbcs = toggles[2] || toggles[3];
    currentWarrantCbbcStatus = warrants && !cbbcs ? QStringLiteral("1") : cbbcs && !warrants ? QStringLiteral("2") : QStringLiteral("3");
    // Replaces the whole set, so columns moved through the header menu return to the default order
    // here.
    columns = columnSet(currentWarrantCbbcStatus);
    Q_EMIT columnsChanged();
}

// The set for a status. "1" and "3" hold all columns; "2" leaves out the warrantOnly ones and
// gives the recovery price its CBBC title.
QList<QZMarketWarrantLogic::Column> QZMarketWarrantLogic::columnSet(const QString &status)
{
    const bool cbbc = status == QLatin1String("2");
    QList<Column> out;
    for (const QZMarketWarrantColumnSpec &spec : kQZMarketWarrantColumns) {
        if (cbbc && spec.warrantOnly)
            continue;
        Column c;
        c.identifier = QString::fromLatin1(spec.identifier);
        c.title = cbbc && c.identifier == QLatin1String("recoveryPrice") ? QStringLiteral("收回价") : QString::fromUtf8(spec.title);
        c.width = c.identifier == QLatin1String("num") ? 60 : c.identifier == QLatin1String("name") ? 170
                  : c.identifier == QLatin1String("securityCode")                                 ? 0
                                                                                                   : kColumnWidth;
        c.alignment = qzMarketWarrantAlignment(c.identifier);
        out.append(c);
    }
    return out;
}

// Statuses "1" and "3" include the warrant entries, "2" and "3" the CBBC ones. Status "3"
// therefore holds the complete menu, which one() relies on to look up a title.
QList<QZMarketWarrantLogic::MenuItem> QZMarketWarrantLogic::setupMenu(const QString &status)
{
    QList<MenuItem> out;
    const auto add = [&out](const auto &specs) {
        for (const QZMarketWarrantMenuSpec &s : specs)
            out.append({QString::fromUtf8(s.title), s.tag, QString::fromLatin1(s.identifier)});
    };
    add(kQZMarketWarrantMenuHead);
    if (status == QLatin1String("1") || status == QLatin1String("3"))
        add(kQZMarketWarrantMenuWarrants);
    if (status == QLatin1String("2") || status == QLatin1String("3"))
        add(kQZMarketWarrantMenuCbbcs);
    add(kQZMarketWarrantMenuTail);
    return out;
}

// Tells whether a header menu entry is enabled. The entry of the column that was right-clicked is
// not, as moving a column onto itself does nothing.
bool QZMarketWarrantLogic::validateMenuItem(qint64 tag) const
{
    if (currentWarrantCbbcStatus != QLatin1String("1") && currentWarrantCbbcStatus != QLatin1String("2")
        && currentWarrantCbbcStatus != QLatin1String("3"))
        return false;
    for (const MenuItem &item : setupMenu(currentWarrantCbbcStatus))
        if (item.tag == tag && item.identifier == rightClickSelectTableColumn)
            return false;
    return true;
}

bool QZMarketWarrantLogic::one(const QString &itemTitle)
{
    QString identifier;
    for (const char *title : kQZMarketWarrantChoiceOrder) {
        if (itemTitle != QString::fromUtf8(title))
            continue;
        // Looks in the full menu and not the current one, so a known title is always resolved;
        // whether the column is present now is decided by the search below.
        for (const MenuItem &item : setupMenu(QStringLiteral("3")))
            if (item.title == itemTitle)
                identifier = item.identifier;
        break;
    }
    if (identifier.isEmpty())
        return false;
    qsizetype from = -1;
    qsizetype to = -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (from < 0 && columns.at(i).identifier == identifier)
            from = i;
        if (to < 0 && columns.at(i).identifier == rightClickSelectTableColumn)
            to = i;
    }
    const bool moved = from >= 0 && to >= 0 && from != to;
    // The chosen column takes the place of the right-clicked one and those between shift by one.
    // With num, securityCode, name, lastPrice, a right-click on name and a choice of lastPrice
    // moves 3 to 2, giving num, securityCode, lastPrice, name.
    if (moved)
        columns.move(from, to);
    // Emitted even when nothing moved; the return value is what tells the two cases apart.
    Q_EMIT columnsChanged();
    return moved;
}

// ---- Cells and sorting --------------------------------------------------------------------------

bool QZMarketWarrantLogic::inWatchlist(const QString &securityCode) const
{
    // Reads the watchlist anew at each call, unlike watchlistHasCode, whose sets last for a
    // drawing pass. The row menu needs the state at the moment it opens.
    const QList<QZStockItem> items = m_services.watchlist ? m_services.watchlist()
                                                          : UserModel::currentUser()->optionalStocksManager()
                                                                ? UserModel::currentUser()->optionalStocksManager()->itemQueryOptional()
                                                                : QList<QZStockItem>();
    return std::any_of(items.begin(), items.end(), [&](const QZStockItem &i) { return i.securityCode() == securityCode; });
}

// Resolves by text, once per column, what cellFor needs for each cell: how to format it, its
// alignment and the row field behind it. This spares the string comparisons while drawing.
QZMarketWarrantLogic::ColumnKind QZMarketWarrantLogic::columnKindOf(const QString &identifier)
{
    static const QHash<QString, QString> fields = {
        {QStringLiteral("status"), QStringLiteral("statusDescription")}, {QStringLiteral("bidPrice"), QStringLiteral("buyPrice")},
        {QStringLiteral("askPrice"), QStringLiteral("sellPrice")},       {QStringLiteral("bidVol"), QStringLiteral("buyVolume")},
        {QStringLiteral("askVol"), QStringLiteral("sellVolume")},
    };
    ColumnKind kind;
    kind.identifier = identifier;
    kind.alignment = qzMarketWarrantAlignment(identifier);
    // May find no field; cellFor then treats the value as empty and shows "--".
    kind.field = QZMraketSocketModel::keyValueTable().find(fields.value(identifier, identifier));
    if (identifier == QLatin1String("num"))
        kind.kind = CellKind::Num;
    else if (identifier == QLatin1String("securityCode"))
        kind.kind = CellKind::Code;
    else if (identifier == QLatin1String("name"))
        kind.kind = CellKind::Name;
    else if (identifier == QLatin1String("lastPrice"))
        kind.kind = CellKind::LastPrice;
    else if (identifier == QLatin1String("highAndLow"))
        kind.kind = CellKind::Change;
    else if (identifier == QLatin1String("highAndLowLimited"))
        kind.kind = CellKind::ChangeRate;
    else if (identifier == QLatin1String("bidPrice") || identifier == QLatin1String("askPrice"))
        kind.kind = CellKind::BidAsk;
    else if (identifier == QLatin1String("warrantType"))
        kind.kind = CellKind::WarrantType;
    return kind;
}

// Returns the cached kind of a column. The index must lie within columns, which the public
// cellValue checks first. The reference is into a vector that a later change in the number of
// columns can reallocate, so it should not be kept.
const QZMarketWarrantLogic::ColumnKind &QZMarketWarrantLogic::columnKind(qint64 column) const
{
    if (m_columnKinds.size() != size_t(columns.size()))
        m_columnKinds.resize(size_t(columns.size()));
    ColumnKind &entry = m_columnKinds[size_t(column)];
    const QString &id = columns.at(column).identifier;
    // The same text shares its characters; only another one is compared.
    if (entry.identifier.constData() != id.constData() || entry.identifier.size() != id.size())
        entry = columnKindOf(id);
    return entry;
}

// Gives the current pass's colours, loading them on its first use. The watchlist sets are only
// dropped here; they are filled when a code or name is first looked up.
const QZMarketWarrantLogic::DrawingPass &QZMarketWarrantLogic::pass() const
{
    if (!m_pass.ready) {
        m_pass.main = qzMarketWarrantColor("kTheme_t_main");
        m_pass.own = qzMarketWarrantColor("kTheme_t_self_code");
        m_pass.rise = qzMarketWarrantColor("kTheme_main_rise");
        m_pass.fall = qzMarketWarrantColor("kTheme_main_fall");
        m_pass.stop = qzMarketWarrantColor("kTheme_main_stop");
        m_pass.codes.reset();
        m_pass.names.reset();
        m_pass.ready = true;
    }
    return m_pass;
}

bool QZMarketWarrantLogic::watchlistHasCode(const QString &securityCode) const
{
    // Must run first: at the start of a pass it drops the old sets, and the test below then loads
    // them again.
    pass();
    if (!m_pass.codes) {
        QSet<QString> codes;
        const QList<QZStockItem> items = m_services.watchlist ? m_services.watchlist()
                                         : UserModel::currentUser()->optionalStocksManager()
                                             ? UserModel::currentUser()->optionalStocksManager()->itemQueryOptional()
                                             : QList<QZStockItem>();
        QSet<QString> names;
        for (const QZStockItem &item : items) {
            codes.insert(item.securityCode());
            names.insert(item.name());
        }
        // Codes and names are filled together, so whenever codes has a value names has one too;
        // watchlistHasName depends on that.
        m_pass.codes = std::move(codes);
        m_pass.names = std::move(names);
    }
    return m_pass.codes->contains(securityCode);
}

bool QZMarketWarrantLogic::watchlistHasName(const QString &name) const
{
    // Called for its effect, not its answer: it makes sure that the name set is loaded.
    watchlistHasCode(QString());
    return m_pass.names->contains(name);
}

// For a single lookup by identifier. It begins a pass of its own, so it does not reuse colours or
// watchlist sets from an earlier one; the overload by column index stays in the running pass.
QZMarketWarrantLogic::CellValue QZMarketWarrantLogic::cellValue(const QString &identifier, qint64 row) const
{
    beginDrawingPass();
    return cellFor(columnKindOf(identifier), row);
}

QZMarketWarrantLogic::CellValue QZMarketWarrantLogic::cellValue(qint64 column, qint64 row) const
{
    if (column < 0 || column >= columns.size())
        return {};
    return cellFor(columnKind(column), row);
}

QZMarketWarrantLogic::CellValue QZMarketWarrantLogic::cellFor(const ColumnKind &kind, qint64 row) const
{
    const DrawingPass &colours = pass();
    CellValue cell;
    cell.color = colours.main;
    cell.alignment = kind.alignment;
    // A row outside the list gives an empty text in the main colour, not "--", which is kept for
    // rows that exist but have no value.
    if (row < 0 || row >= data.size())
        return cell;
    const QZMraketSocketModel &r = data.at(row);
    if (kind.kind == CellKind::Num) {
        cell.text = QString::number(row + 1);
        return cell;
    }
    const QString value = kind.kind == CellKind::Code ? r.securityCode()
                          : kind.field                ? kind.field->get(r).toString()
                                                      : QString();
    // Set before the test for an empty value, so a row with a mark shows its bell even when its
    // name is missing. A mark of "0" counts as none.
    if (kind.kind == CellKind::Name)
        cell.bell = !r.warningSign.isEmpty() && r.warningSign != QLatin1String("0");
    if (value.isEmpty()) {
        cell.text = QStringLiteral("--");
        return cell;
    }
    const auto bySign = [&colours](double v) { return v > 0 ? colours.rise : v < 0 ? colours.fall : colours.stop; };
    switch (kind.kind) {
    case CellKind::Code: {
        QString shown = value;
        // Only the shown text loses its suffix: "12345.HK" is drawn as "12345", while the
        // watchlist lookup below uses the full code.
        const qsizetype upper = shown.indexOf(QLatin1String(".HK"));
        if (upper >= 0)
            shown = shown.left(upper);
        const qsizetype lower = shown.indexOf(QLatin1String(".hk"));
        if (lower >= 0)
            shown = shown.left(lower);
        cell.text = shown;
        if (watchlistHasCode(value))
            cell.color = colours.own;
        break;
    }
    case CellKind::Name:
        cell.text = value;
        if (watchlistHasName(value))
            cell.color = colours.own;
        break;
    case CellKind::LastPrice:
        cell.text = value;
        // The price has no sign of its own, so its colour follows the day's change.
        cell.color = bySign(qzMarketWarrantNumber(r.highAndLow));
        break;
    case CellKind::Change:
        cell.text = value;
        cell.color = bySign(qzMarketWarrantNumber(value));
        break;
    case CellKind::ChangeRate: {
        const double v = qzMarketWarrantNumber(value);
        // Only a rise needs its sign added: "1.25" becomes "+1.25%", "-0.80" already carries its
        // minus, and "0.00" stays without one.
        cell.text = (v > 0 ? QStringLiteral("+") : QString()) + value + QLatin1Char('%');
        cell.color = bySign(v);
        break;
    }
    case CellKind::BidAsk: {
        cell.text = value;
        const double v = qzMarketWarrantNumber(value);
        // Coloured against the previous close: 0.250 over a close of 0.240 is a rise. A quote of 0
        // gets the unchanged colour, since comparing it would paint it as a fall.
        cell.color = v == 0 ? bySign(0) : bySign(v - qzMarketWarrantNumber(r.preClosePrice));
        break;
    }
    case CellKind::WarrantType:
        cell.text = CommonTools::jugeWarrantType(value);
        break;
    default:
        cell.text = value;
        break;
    }
    return cell;
}

// Applies a change to one row and records which of its visible cells look different afterwards.
// The caller begins the drawing pass; both readings then use the same colours and watchlist, so a
// difference can only come from the row itself.
template <typename Change>
void QZMarketWarrantLogic::changeRow(qint64 row, Change &&change, std::vector<CellIndex> &changed)
{
    // Rows off the screen are changed without comparing: with a start of 10 and a length of 5 only
    // rows 10 to 14 are examined.
    if (row < m_visibleStart || row >= m_visibleStart + m_visibleLength) {
        change();
        return;
    }
    const qint64 count = columns.size();
    std::vector<CellValue> before;
    before.reserve(size_t(count));
    for (qint64 column = 0; column < count; ++column)
        before.push_back(cellValue(column, row));
    change();
    for (qint64 column = 0; column < count; ++column) {
        const CellValue now = cellValue(column, row);
        const CellValue &was = before[size_t(column)];
        // Compares what is drawn and not the raw fields, so a new change value can report the last
        // price cell too when its colour turns.
        if (now.text != was.text || now.color != was.color || now.bell != was.bell)
            changed.push_back({column, row});
    }
}

void QZMarketWarrantLogic::sortDescriptorsDidChange(const QString &key, bool ascending)
{
    if (key.isEmpty() || key == QLatin1String("num"))
        return;
    static const QHash<QString, QString> serverFields = {
        {QStringLiteral("bidPrice"), QStringLiteral("buyPrice")}, {QStringLiteral("askPrice"), QStringLiteral("sellPrice")},
        {QStringLiteral("bidVol"), QStringLiteral("buyVolume")},  {QStringLiteral("askVol"), QStringLiteral("sellVolume")}};
    if (code.isNull())
        code = QStringLiteral("");
    if (stcokDateType.isNull())
        stcokDateType = QStringLiteral("10000");
    // Makes the next ordinary list answer hand its first row to the right-hand view, as after a
    // sort another security stands on top.
    isFirstIn = true;
    // Four columns carry grid names that differ from the server's field names; other keys are sent
    // unchanged.
    sortKey = serverFields.value(key, key);
    sortAsc = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (canReadLv2()) {
        pbOffset = QStringLiteral("0");
        pbLastReqOffset = QStringLiteral("0");
        // Asks in one query for as many rows as are loaded, so a user who has scrolled to 300 rows
        // gets 300 sorted ones back and paging goes on from there.
        sendList(QString::number(data.size()), QStringLiteral("0"), QStringLiteral("df"));
    } else {
        // The sorted block has its own pair of offsets, both set here so that the callback accepts
        // the answer and replaces the rows.
        pbSortOffset = QStringLiteral("0");
        pbSortLastReqOffset = QStringLiteral("0");
        sendList(QString::number(kBasicRows), QStringLiteral("0"), QStringLiteral("sort"));
    }
}

// ---- Filters ------------------------------------------------------------------------------------------

void QZMarketWarrantLogic::restart()
{
    // The offset has to be "0" before the query: a changed filter makes a new list, and a later
    // offset would append to the old one.
    pbOffset = QStringLiteral("0");
    selectRow = 0;
    reqWarrantData();
}

void QZMarketWarrantLogic::setToggle(int index, bool on)
{
    // The order is that of the request fields dc, dp, bu, be; an index outside it is ignored and
    // sends nothing.
    if (index < 0 || index >= int(toggles.size()))
        return;
    toggles[size_t(index)] = on;
    pbOffset = QStringLiteral("0");
    selectRow = 0;
    updateTopButtonState();
    reqWarrantData();
}

void QZMarketWarrantLogic::selectedItem(const QString &label)
{
    comboxString = label;
    restart();
}

// Leaves m_modelCode alone, so in the search form the page's next tick is still recognised as the
// same security and does not replace this choice. Without a stock both texts become null and
// reqWarrantData puts in its defaults.
void QZMarketWarrantLogic::chooseUnderlying(const std::optional<QZStockItem> &stock)
{
    code = stock ? stock->securityCode() : QString();
    stcokDateType = stock ? stock->dataType() : QString();
    restart();
}

// Filters search results by data type and keeps their order; a row of any type other than these
// three is dropped.
QList<QZSearchStockData> QZMarketWarrantLogic::hongKongRows(const QList<QZSearchStockData> &rows)
{
    QList<QZSearchStockData> kept;
    for (const QZSearchStockData &row : rows) {
        const QString &type = row.dataType();
        if (type == QLatin1String("10000") || type == QLatin1String("10002") || type == QLatin1String("10001"))
            kept.append(row);
    }
    return kept;
}

// Decides what Enter picks in the search results. The remembered row counts only if it has a code
// and the list's selection is not at 0; otherwise the first row is taken and also becomes the
// remembered one.
std::optional<QZStockItem> QZMarketWarrantLogic::enterPick(const QList<QZSearchStockData> &rows,
                                                           std::optional<QZSearchStockData> *enertItem, int selectRow)
{
    if (rows.isEmpty())
        return std::nullopt;
    const auto itemOf = [](const QZSearchStockData &row) {
        // The Chinese name is preferred and the English one is used when it is empty.
        const QString name = row.cnName().isEmpty() ? row.enName() : row.cnName();
        return QZStockItem::itemWithCode(row.code(), name, row.dataType());
    };
    if (*enertItem && !(*enertItem)->code().isEmpty() && selectRow != 0)
        return itemOf(**enertItem);
    *enertItem = rows.first();
    return itemOf(rows.first());
}

void QZMarketWarrantLogic::clickTF() const
{
    if (underlyingStock)
        QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &*underlyingStock);
}

// ---- Selection and commands -------------------------------------------------------------------------------

void QZMarketWarrantLogic::tableViewSelectionDidChange(qint64 row, bool immediate)
{
    if (row < 0 || row >= data.size())
        return;
    // The record is copied at once, so it outlasts a replacement of the rows; telling the other
    // views waits until the selection has settled.
    leftTableSelectedRowModel = data.at(row);
    selectRow = row;
    const auto settled = [this] {
        m_tableSelTimer.reset();
        // Checked again because the rows may have been replaced by a shorter list while the timer
        // ran.
        if (selectRow < 0 || selectRow >= data.size())
            return;
        sendDataToRightView();
        // Only outside the fixed form does a selected row become the main window's current
        // security.
        if (!m_isON) {
            if (const std::optional<QZStockItem> item = rowSecurity(selectRow))
                QZMainWindowHook::setCurrentSelectedStockItem(&*item);
        }
    };
    if (immediate) {
        // Cancels a waiting timer, so the same selection is not sent a second time after the
        // immediate one.
        if (m_tableSelTimer)
            m_tableSelTimer->invalidate();
        settled();
        return;
    }
    qz::marketlist::settleAfter(m_lifetime, m_tableSelTimer, kSettleMs, settled);
}

// Sends the copied record and not the row at selectRow, so it still works after a refresh or an
// emptied list. Nothing is sent before a first selection.
void QZMarketWarrantLogic::sendDataToRightView()
{
    if (!leftTableSelectedRowModel)
        return;
    Q_EMIT sendData({{QStringLiteral("isUSAView"), false},
                     {QStringLiteral("item"), QVariant::fromValue(leftTableSelectedRowModel->dictionaryValue())},
                     {QStringLiteral("isETF"), false}});
}

std::optional<QZStockItem> QZMarketWarrantLogic::rowSecurity(qint64 row) const
{
    if (row < 0 || row >= data.size())
        return std::nullopt;
    const QZMraketSocketModel &r = data.at(row);
    return QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
}

// Takes the row's security first, then selects the row without the settling delay, so the
// selection is in force before the menu opens. The returned copy, with its watchlist state, is
// what runCommand works on.
std::optional<QZMarketWarrantLogic::RowSnapshot> QZMarketWarrantLogic::rightClickRow(qint64 row)
{
    const std::optional<QZStockItem> item = rowSecurity(row);
    if (!item)
        return std::nullopt;
    Q_EMIT selectTableRow(row);
    tableViewSelectionDidChange(row, true);
    return RowSnapshot{*item, inWatchlist(item->securityCode())};
}

void QZMarketWarrantLogic::runCommand(Command command, const RowSnapshot &row) const
{
    // The row as it was when its menu opened: an answer during the menu may
    // have replaced the rows and moved the selection.
    switch (command) {
    case Command::AddOptional:
        QZMainWindowHook::popOptionalGroupWindowWithStock(row.item, 0);
        break;
    case Command::DeleteOptional:
        QZMainWindowHook::popOptionalGroupWindowWithStock(row.item, 1);
        break;
    case Command::Trade:
        QZMainWindowHook::swithToModuleWithStock(5, &row.item);
        QZStackArea::shareStackManager()->pushPreView({{QStringLiteral("module"), QStringLiteral("trade")}});
        break;
    case Command::Warning:
        QZMainWindowHook::stockWarning(row.item);
        break;
    }
}

// Opens the detail page of a row. The whole list in its present order is saved along with the
// chosen security first, so it is there when the page opens.
void QZMarketWarrantLogic::jumpDetailStock(qint64 tableSelectedRow)
{
    const std::optional<QZStockItem> item = rowSecurity(tableSelectedRow);
    if (!item)
        return;
    QList<QZStockItem> rows;
    rows.reserve(data.size());
    // Each index lies within data, so the optional always has a value here.
    for (qint64 i = 0; i < data.size(); ++i)
        rows.append(*rowSecurity(i));
    QZMarketTool::saveMarketListArrM(rows, *item);
    // Without a receiver the list is saved but no view is opened or recorded.
    if (!hkMarketWarrantBlock)
        return;
    hkMarketWarrantBlock(*item);
    QZStackArea::shareStackManager()->pushPreView(
        {{QStringLiteral("module"), QStringLiteral("stock")},
         {QStringLiteral("bottomFastViewSelTab"), QStringLiteral("0")},
         {QStringLiteral("mainStockChartSelTab"), QStringLiteral("0")},
         {QStringLiteral("optionalListSelModel"),
          QVariantMap{{QStringLiteral("code"), item->securityCode()},
                      {QStringLiteral("name"), item->name()},
                      {QStringLiteral("dataType"), item->dataType()}}}});
}

void QZMarketWarrantLogic::clickBell(qint64 row) const
{
    if (const std::optional<QZStockItem> item = rowSecurity(row))
        QZMainWindowHook::myWarningListRequest(QVariant::fromValue(*item));
}

// Tells whether the selected record has a company profile and, if url is not null, writes its
// address there. A null url makes it a plain test.
bool QZMarketWarrantLogic::showF10Window(std::optional<QUrl> *url) const
{
    if (!leftTableSelectedRowModel)
        return false;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, leftTableSelectedRowModel->dataType);
    // Only stock type 0 has the page. The starting value -1 means that a data type judgeMarket
    // leaves undecided is refused.
    if (stockType != 0)
        return false;
    if (url)
        *url = qz::companyProfileUrl(QZClientConfig::shareClientConfig()->urls().companyProfile,
                                 leftTableSelectedRowModel->securityCode(), leftTableSelectedRowModel->dataType);
    return true;
}

QPointF QZMarketWarrantLogic::moveTable(const QRectF &visible, double step, bool &firstPress)
{
    double y = visible.y();
    // The 25 is taken off y unless firstPress is already set and y is not 0. From y 100 the first
    // call gives 75 and sets the flag, and the next one keeps 75; at y 0 the result is -25 either
    // way. The step is added to x in both cases.
    if (!(firstPress && visible.y() != 0))
        y = visible.y() - 25;
    firstPress = true;
    return {visible.x() + step, y};
}
