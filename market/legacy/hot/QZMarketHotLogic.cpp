/*
 * Turns quote answers into what the older Hong Kong hot page shows, and row or button choices into
 * a current or an opened stock. Requests start in refreshHKHoteStcok or, on the periodic update,
 * in stockListReload; answers return through takeIndexAnswer and takeRankingAnswer, which store
 * them and signal the widgets to read the new state. The index slots have two writers, the index
 * answer and the chart panels, and m_panelQuoted settles which one stands. A Ranking value picks
 * the request to send and also indexes m_rows and m_selected.
 */
#include "market/legacy/hot/QZMarketHotLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <cmath>

namespace {

// The three indexes, by position, before the first answer.
struct HotBuiltInIndex
{
    const char *code;
    const char *name;
};
// These stand until an index answer or a panel quote replaces them. The codes matter as well as
// the names: takePanelQuote compares with the slot's item, so a panel can fill its slot before the
// first index answer.
constexpr HotBuiltInIndex kHotBuiltInIndexes[3] = {{"HSI.HK", "恒生指数"}, {"HSCEI.HK", "国企指数"}, {"HSCCI.HK", "红筹指数"}};
constexpr const char *kHotIndexDataType = "10001";

QZStockItem hotIndexItem(const HqIndexSimpleDataVO &vo)
{
    return QZStockItem::itemWithCode(QString::fromStdString(vo.securitycode()), QString::fromStdString(vo.name()),
                                     QString::fromStdString(vo.datatype()));
}

// A template because the four request messages offer the same setters without a common base class
// that declares them. Offset 0 and limit 10 ask for the first ten entries of the given order; the
// numbers travel as text.
template <typename Request> void fillHotRanking(Request *m, const char *order)
{
    m->set_datatype("10000");
    m->set_order(order);
    m->set_offset("0");
    m->set_limit("10");
}

} // namespace

const std::array<QZMarketHotLogic::RankingSpec, QZMarketHotLogic::RankingCount> &QZMarketHotLogic::rankings()
{
    // The entries stand in the order of the Ranking enum, because callers index by its value: Down
    // is 3 and finds the fourth entry. Up and Down share request and column and differ in the
    // order sent, "DESC" against "ASC"; the speed pair does the same. A new ranking needs an enum
    // value before RankingCount, an entry at the same position and a case in both switches below.
    static const std::array<RankingSpec, RankingCount> all = {{
        {"涨幅榜", HqPublicQueryUpLowListRequestMsgType, "DESC", "highAndLowLimited", "涨跌幅"},
        {"涨速榜", HqPublicQuerySpeedListRequestMsgType, "DESC", "zdspeed", "涨跌速"},
        {"成交额榜", HqPublicQueryTurnoverListRequestMsgType, "DESC", "turnOver", "成交额"},
        {"跌幅榜", HqPublicQueryUpLowListRequestMsgType, "ASC", "highAndLowLimited", "涨跌幅"},
        {"跌速榜", HqPublicQuerySpeedListRequestMsgType, "ASC", "zdspeed", "涨跌速"},
        {"振幅榜", HqPublicQuerySwingListRequestMsgType, "DESC", "swing", "振幅"},
    }};
    return all;
}

QStringList QZMarketHotLogic::identifiers(Ranking ranking)
{
    // A position in this list is the column number: cell() turns column 3 into "lastPrice" through
    // it. headerTitles and widths must keep the same order and length.
    return {QStringLiteral("num"), QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
            QString::fromLatin1(rankings().at(size_t(ranking)).column)};
}

QStringList QZMarketHotLogic::headerTitles(Ranking ranking)
{
    return {QStringLiteral("序号"), QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("最新价"),
            QString::fromUtf8(rankings().at(size_t(ranking)).header)};
}

const QList<double> &QZMarketHotLogic::widths()
{
    static const QList<double> w = {35, 80, 100, 85, 85};
    return w;
}

std::optional<QZMarketHotLogic::Quote> QZMarketHotLogic::quoteTitle(const QString &change, const QString &percent,
                                                                    const QString &last)
{
    bool ok = false;
    const double v = change.toDouble(&ok);
    // Text that is no number, such as "--", counts as 0 and gets the kStop colour, while the text
    // itself is shown unchanged. The text "nan" does parse, so NaN has to be tested separately.
    const double c = ok ? v : 0.0;
    if (std::isnan(c))
        return std::nullopt;
    if (c < 0)
        return Quote{QStringLiteral("%1 %2 %3%").arg(last, change, percent), qz::hotcell::kFall};
    if (c == 0)
        return Quote{QStringLiteral("%1 %2 %3%").arg(last, change, percent), qz::hotcell::kStop};
    // A positive change has the plus added here, to both figures: last "100", change "1.5" and
    // percent "0.8" give "100 +1.5 +0.8%". A negative change already carries its minus. The
    // percent must come without its "%", since the format appends one.
    return Quote{QStringLiteral("%1 +%2 +%3%").arg(last, change, percent), qz::hotcell::kRise};
}

QZMarketHotLogic::QZMarketHotLogic(QZSocketManager *sockets, SetCurrentStock setCurrentStock, Watched watched,
                                   QObject *parent)
    : QObject(parent), m_sockets(sockets), m_setCurrentStock(std::move(setCurrentStock)), m_watched(std::move(watched))
{
    // -1 stands for no selected row. The array has no initializer in the class, so it must be
    // filled before selectRow can read it.
    m_selected.fill(-1);
    // No quote is known before the first answer: the buttons say so.
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromUtf8(kHotBuiltInIndexes[i].name);
        m_slots[size_t(i)] = {QZStockItem::itemWithCode(QString::fromLatin1(kHotBuiltInIndexes[i].code), name,
                                                        QString::fromLatin1(kHotIndexDataType)),
                              name, QString::fromLatin1(qz::hotcell::kNoData), qz::hotcell::kStop};
    }
}

QZHotRankingRows::Cell QZMarketHotLogic::cell(Ranking ranking, int column, qint64 row) const
{
    // A column outside the list gives an empty identifier through value() instead of an access out
    // of range.
    return rows(ranking).rankingCell(identifiers(ranking).value(column), row, m_watched);
}

void QZMarketHotLogic::refreshHKHoteStcok()
{
    // Set before the requests go out, so that a ranking whose answer is empty or never arrives is
    // still marked for the next stockListReload.
    shouldReloadIndexList = shouldReloadLeadListzdf = shouldReloadLeadListzdb = shouldReloadLeadListcje =
        shouldReloadLeadListzf = true;
    setHKAndUSIndexData();
    setQueryListData();
}

// The periodic update. A set ranking flag sends that group's request once more, ahead of the round
// setQueryListData sends whatever the flags say; the index list is asked only while its own flag
// is set.
void QZMarketHotLogic::stockListReload()
{
    if (shouldReloadLeadListzdf)
        upLowListRequest();
    if (shouldReloadLeadListzdb)
        upLowSpeedListRequest();
    if (shouldReloadLeadListcje)
        turnOverListRequest();
    if (shouldReloadLeadListzf)
        swingListRequest();
    if (shouldReloadIndexList)
        setHKAndUSIndexData();
    // Writes the held index answer into the slots again, without waiting for a new one. Slots
    // quoted by their panel are left alone.
    upStcokData();
    setQueryListData();
}

void QZMarketHotLogic::viewWillDisappear()
{
    shouldReloadIndexList = shouldReloadLeadListzdf = shouldReloadLeadListzdb = shouldReloadLeadListcje =
        shouldReloadLeadListzf = true;
}

// Static and given its owner, so that QZUSHotMarketLogic can send the same request on its own
// lifetime. One answer carries both hklist and uslist, and each of the two callers reads its own.
void QZMarketHotLogic::askIndexList(QObject *owner, QZSocketManager *sockets,
                                    std::function<void(const HqIndexSimpleDataListResponse &)> onAnswer)
{
    HqRealTimeQueryAllIndexInfoRequest m;
    qz::Request::Options options;
    options.sockets = sockets;
    options.channel = QStringLiteral("index");
    qz::Request::send<HqIndexSimpleDataListResponse>(owner, qz::Request::Connection::Quote,
                                                     HqRealTimeQueryAllIndexInfoRequestMsgType, &m, std::move(onAnswer),
                                                     options);
}

void QZMarketHotLogic::setHKAndUSIndexData()
{
    askIndexList(m_lifetime.owner(), m_sockets,
                 [this](const HqIndexSimpleDataListResponse &answer) { takeIndexAnswer(answer); });
}

void QZMarketHotLogic::setQueryListData()
{
    upLowListRequest();
    turnOverListRequest();
    swingListRequest();
    upLowSpeedListRequest();
}

void QZMarketHotLogic::upLowListRequest()
{
    sendRanking(Up);
    sendRanking(Down);
}

void QZMarketHotLogic::upLowSpeedListRequest()
{
    sendRanking(UpSpeed);
    sendRanking(DownSpeed);
}

void QZMarketHotLogic::turnOverListRequest()
{
    sendRanking(Turnover);
}

void QZMarketHotLogic::swingListRequest()
{
    sendRanking(Swing);
}

void QZMarketHotLogic::sendRanking(Ranking ranking)
{
    const RankingSpec &spec = rankings().at(size_t(ranking));
    qz::Request::Options options;
    options.sockets = m_sockets;
    // The channel comes from the ranking, not from the request type: Up uses "ranking0" and Down
    // "ranking3", although both send the same kind of request.
    options.channel = QStringLiteral("ranking%1").arg(int(ranking));
    // This callback runs when the answer arrives, after sendRanking has returned, so it takes the
    // ranking by value. The send lambda below may capture by reference because it is called only
    // before the return.
    const auto simple = [this, ranking](const HqQuerySimpleBySecurityCodesResponse &answer) {
        QList<QZMraketSocketModel> rows;
        for (const SimpleBysecurityCodesVO &vo : answer.data())
            rows.append(QZHotRankingRows::rowFrom(vo));
        takeRankingAnswer(ranking, rows);
    };
    const auto send = [&](const google::protobuf::Message &m) {
        qz::Request::send<HqQuerySimpleBySecurityCodesResponse>(m_lifetime.owner(), qz::Request::Connection::Quote,
                                                                RequestMsgType(spec.request), &m, simple, options);
    };
    switch (ranking) {
    case Up:
    case Down: {
        HqPublicQueryUpLowListRequest m;
        fillHotRanking(&m, spec.order);
        send(m);
        break;
    }
    case UpSpeed:
    case DownSpeed: {
        HqPublicQuerySpeedListRequest m;
        fillHotRanking(&m, spec.order);
        send(m);
        break;
    }
    case Turnover: {
        HqPublicQueryTurnoverListRequest m;
        fillHotRanking(&m, spec.order);
        send(m);
        break;
    }
    case Swing: {
        HqPublicQuerySwingListRequest m;
        fillHotRanking(&m, spec.order);
        // Swing answers with a message type of its own and cannot use the send lambda, whose
        // callback expects HqQuerySimpleBySecurityCodesResponse. From the rows on, it takes the
        // same path as the others.
        qz::Request::send<HqPublicQuerySwingListResponse>(
            m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(spec.request), &m,
            [this](const HqPublicQuerySwingListResponse &answer) {
                QList<QZMraketSocketModel> rows;
                for (const HqSwingListVO &vo : answer.data())
                    rows.append(QZHotRankingRows::rowFrom(vo));
                takeRankingAnswer(Swing, rows);
            },
            options);
        break;
    }
    case RankingCount:
        break;
    }
}

void QZMarketHotLogic::takeIndexAnswer(const HqIndexSimpleDataListResponse &answer)
{
    // Held whatever its length, for later redraws and for didBtnwithTag. The slots themselves are
    // written only from a list of exactly three.
    m_data = QList<HqIndexSimpleDataVO>(answer.hklist().begin(), answer.hklist().end());
    // A fresh answer is written once over the panels' quotes.
    m_panelQuoted.fill(false);
    upStcokData();
    shouldReloadIndexList = false;
}

void QZMarketHotLogic::takeRankingAnswer(Ranking ranking, const QList<QZMraketSocketModel> &rows)
{
    // An empty list keeps the table and asks again on the next update.
    if (rows.isEmpty())
        return;
    // Replaces the table's whole list. The index is not range-checked here, so the ranking must be
    // below RankingCount.
    m_rows[size_t(ranking)].setRows(rows);
    switch (ranking) {
    case Up:
    case Down:
        // Both directions share one flag: the first non-empty answer of either clears it for the
        // pair.
        shouldReloadLeadListzdf = false;
        break;
    case UpSpeed:
    case DownSpeed:
        shouldReloadLeadListzdb = false;
        break;
    case Turnover:
        shouldReloadLeadListcje = false;
        break;
    case Swing:
        shouldReloadLeadListzf = false;
        break;
    case RankingCount:
        break;
    }
    Q_EMIT rankingChanged(ranking);
}

// Entries go to slots by position, not by code, hence the demand for exactly three. Any other
// number leaves the slots as they are and emits nothing.
void QZMarketHotLogic::upStcokData()
{
    if (m_data.size() != 3)
        return;
    for (int i = 0; i < 3; ++i) {
        const HqIndexSimpleDataVO &vo = m_data.at(i);
        IndexSlot &slot = m_slots[size_t(i)];
        // A panel's quote holds only while the slot still shows the same index. If the answer puts
        // another code at this position, the mark is dropped and the slot is written anew.
        if (m_panelQuoted[size_t(i)] && slot.item.securityCode() == QString::fromStdString(vo.securitycode()))
            continue;
        m_panelQuoted[size_t(i)] = false;
        slot.item = hotIndexItem(vo);
        slot.name = QString::fromStdString(vo.name());
        // When the change reads as NaN, the slot takes the new item and name but keeps its former
        // title and colour.
        if (const std::optional<Quote> q =
                quoteTitle(QString::fromStdString(vo.highandlow()), QString::fromStdString(vo.highandlowlimited()),
                           QString::fromStdString(vo.lastprice()))) {
            slot.title = q->title;
            slot.color = q->color;
        }
    }
    Q_EMIT indexesChanged();
}

void QZMarketHotLogic::takePanelQuote(int position, const QString &code, const QString &name, const QString &change,
                                      const QString &percent, const QString &last)
{
    if (position < 0 || position >= 3)
        return;
    IndexSlot &slot = m_slots[size_t(position)];
    // The slot may have moved on to another index since the panel asked, so the code has to match
    // before anything is written.
    if (slot.item.securityCode() != code)
        return;
    // The panel writes the percent with its "%"; the button adds its own.
    QString bare = percent;
    // "0.8%" becomes "0.8", and quoteTitle then writes a single "%" behind it.
    while (bare.endsWith(QLatin1Char('%')))
        bare.chop(1);
    const std::optional<Quote> q = quoteTitle(change, bare, last);
    // Leaves before the name is touched, so a NaN change alters nothing in the slot and does not
    // mark it as quoted by the panel.
    if (!q)
        return;
    if (!name.isEmpty())
        slot.name = name;
    slot.title = q->title;
    slot.color = q->color;
    m_panelQuoted[size_t(position)] = true;
    Q_EMIT indexesChanged();
}

// Reads the held index answer, not the slots. Until an answer has come m_data is empty, so the
// built-in indexes on the buttons open nothing.
void QZMarketHotLogic::didBtnwithTag(int tag)
{
    if (tag < 0 || tag >= m_data.size())
        return;
    if (hkHotBlock)
        hkHotBlock(hotIndexItem(m_data.at(tag)));
}

std::optional<QZStockItem> QZMarketHotLogic::itemAt(Ranking ranking, qint64 row) const
{
    const QList<QZMraketSocketModel> &list = rows(ranking).rows();
    if (row < 0 || row >= list.size())
        return std::nullopt;
    const QZMraketSocketModel &m = list.at(row);
    return QZStockItem::itemWithCode(m.securityCode(), m.name, m.dataType);
}

// An invalid row returns before any state changes, so the earlier selection stays. The new row is
// stored before the callback runs, so code called from there already reads it through selectRow.
bool QZMarketHotLogic::selectRowIn(Ranking ranking, qint64 row)
{
    const std::optional<QZStockItem> item = itemAt(ranking, row);
    if (!item)
        return false;
    m_selected[size_t(ranking)] = row;
    if (m_setCurrentStock)
        m_setCurrentStock(*item);
    // Keeps one selection across the six tables. Each other table is cleared just before its
    // signal, so a listener reads -1; the chosen table gets no signal from here.
    for (int r = 0; r < RankingCount; ++r) {
        if (r == ranking)
            continue;
        m_selected[size_t(r)] = -1;
        Q_EMIT rankingChanged(r);
    }
    return true;
}

// Opens the stock without touching the selection or the current stock. An invalid row or an unset
// hkHotBlock does nothing.
void QZMarketHotLogic::openRow(Ranking ranking, qint64 row)
{
    if (const std::optional<QZStockItem> item = itemAt(ranking, row); item && hkHotBlock)
        hkHotBlock(*item);
}
