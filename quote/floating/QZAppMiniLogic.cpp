/*
 * Chooses which watchlist stocks fit the time of day, asks for their quotes and feeds the merged
 * list to m_cycle, which shows them in turn. The entry points set m_dataArray first and then
 * query, because the queries read the list from there. Requests go out through send() with the
 * current m_generation, and answer() drops a reply whose generation no longer matches. A picked
 * stock puts a temporary list in place, which afterRoll() later swaps back for the full one. In
 * the daytime without canReadLv2(), the refresh button is shown.
 */
#include "quote/floating/QZAppMiniLogic.h"

#include "common/CommonTools.h"
#include "platform/QZClock.h"
#include "session/records/UserTradeModel.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <vector>

namespace {

QString miniLogicText(const std::string &s)
{
    return QString::fromStdString(s);
}

// Codes in list order, so setDataArray() also sees a mere reordering as a different list.
QStringList miniLogicCodes(const QList<QZMraketSocketModel> &list)
{
    QStringList codes;
    codes.reserve(list.size());
    for (const QZMraketSocketModel &entry : list)
        codes << entry.securityCode();
    return codes;
}

QZMraketSocketModel miniLogicEntry(const QString &name, const QString &code, const QString &dataType)
{
    QZMraketSocketModel entry;
    entry.name = name;
    entry.setSecurityCode(code);
    entry.dataType = dataType;
    return entry;
}

} // namespace

QZAppMiniLogic::QZAppMiniLogic(Services services, QZCycleModel *cycle)
    : m_services(std::move(services)), m_cycle(cycle)
{
}

QString QZAppMiniLogic::channel(Kind kind)
{
    switch (kind) {
    case Kind::Bmp:
        return QStringLiteral("__bmp");
    case Kind::TopThree:
        return QStringLiteral("__topThree");
    case Kind::All:
        return QStringLiteral("__all");
    case Kind::Current:
        return QStringLiteral("__current");
    case Kind::BmpCurrent:
        return QStringLiteral("__bmpCurrent");
    }
    return {};
}

qint64 QZAppMiniLogic::marketOf(const QString &dataType)
{
    // Preset to a value that none of the market tests here match. If judgeMarket() leaves it at 3,
    // the stock is in neither the day nor the night list.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    return market;
}

// ---- Clock and lists --------------------------------------------------------------------

bool QZAppMiniLogic::judgeTimeByStartAndEnd(const QString &start, const QString &end) const
{
    std::optional<qint64> server = m_services.serverTime ? m_services.serverTime() : std::nullopt;
    // Before the server clock has synchronised, the machine's stands in.
    const qint64 msecs = server ? *server : QZClock::shared()->currentMSecsSinceEpoch();
    const QTimeZone zone = m_services.zone ? m_services.zone() : QTimeZone::systemTimeZone();
    const QTime wall = QDateTime::fromMSecsSinceEpoch(msecs, zone).time();
    // Seconds are dropped: 08:00:59 is still 08:00.
    const QTime now(wall.hour(), wall.minute());
    const QTime from = QTime::fromString(start, QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(end, QStringLiteral("HH:mm"));
    if (!from.isValid() || !to.isValid())
        return false;
    // Both ends are excluded. From 08:00 to 16:00 the first time that passes is 08:01:00 and the
    // last is 15:59:59. The span has to lie within one day: with 21:30 to 04:00 no time satisfies
    // both comparisons.
    return now > from && now < to;
}

QList<QZAppMiniLogic::Entry> QZAppMiniLogic::getOptionalStock(bool daytime) const
{
    // An index of -1 starts the walk at the first stock, which gives the full list.
    return getOptionalStock(daytime, -1);
}

// Lists the stocks after beginIndex that fit the time: markets 0 and 1 by day, 2 otherwise, and
// other markets are left out. With five stocks, index 1 walks 2 to 4, index 4 walks 0 to 3, and -1
// walks all five. If the only stock is picked, the result is empty.
QList<QZAppMiniLogic::Entry> QZAppMiniLogic::getOptionalStock(bool daytime, qsizetype beginIndex) const
{
    const QList<QZStockItem> all = watchlist();
    QList<Entry> list;
    // A pick of the last stock walks the whole watchlist but that stock, so
    // every other stock rolls once before the whole list comes back.
    const bool pickedLast = beginIndex >= 0 && beginIndex == all.size() - 1;
    const qsizetype from = pickedLast ? 0 : std::max<qsizetype>(beginIndex + 1, 0);
    for (qsizetype i = from; i < all.size(); ++i) {
        if (pickedLast && i == beginIndex)
            continue;
        const QZStockItem &item = all.at(i);
        const qint64 market = marketOf(item.dataType());
        const bool day = market == 0 || market == 1;
        if ((daytime && day) || (!daytime && market == 2))
            list.append(miniLogicEntry(item.name(), item.securityCode(), item.dataType()));
    }
    return list;
}

void QZAppMiniLogic::setDataArray(const QList<Entry> &list)
{
    // Compared before the assignment, while the old list is still there. The same codes keep the
    // generation, so an answer on its way still fits; other codes make it stale. The list is
    // replaced in both cases, and entries fresh from the watchlist carry only name, code and data
    // type until an answer fills them.
    if (miniLogicCodes(list) != miniLogicCodes(m_dataArray))
        ++m_generation;
    m_dataArray = list;
}

void QZAppMiniLogic::queryCurrentTime()
{
    setDataArray(getOptionalStock(isDaytime()));
}

void QZAppMiniLogic::setBmpRefreshHidden(bool hidden)
{
    if (m_services.setBmpRefreshHidden)
        m_services.setBmpRefreshHidden(hidden);
}

// ---- Entry points -------------------------------------------------------------------------

void QZAppMiniLogic::viewDidLoad()
{
    m_pauseTimerManual = false;
    m_haveClickOneStock = false;
    queryCurrentTime();
    if (canReadLv2())
        queryTopThreeStocks();
    else
        bmpQueryStockData();
}

void QZAppMiniLogic::viewDidAppear()
{
    // The button is visible only by day and without canReadLv2(), the same condition as bmp in
    // switchBmp().
    setBmpRefreshHidden(isDaytime() ? canReadLv2() : true);
}

void QZAppMiniLogic::setupTimer()
{
    queryCurrentTime();
    if (m_dataArray.isEmpty()) {
        m_cycle->cleanData();
        return;
    }
    // A manual pause outlasts a rebuilt list: the timer stays stopped until playBtnClick() lifts
    // the pause.
    if (!m_pauseTimerManual)
        m_cycle->setupTimer();
}

void QZAppMiniLogic::queryCurrentTimeAndUpdateData()
{
    const bool daytime = isDaytime();
    if (m_dataArray.isEmpty())
        return;
    const qint64 market = marketOf(m_dataArray.first().dataType);
    // The first entry's market stands for the whole list. At night with market 2 in front both
    // sides are false, so nothing is done; once day begins they differ and the list is rebuilt.
    if (daytime == (market == 0 || market == 1))
        return;
    setDataArray(getOptionalStock(daytime));
    if (m_dataArray.isEmpty()) {
        // Nothing fits the new time: the old list's prices are not shown on.
        m_cycle->cleanData();
        return;
    }
    const bool bmp = daytime && !canReadLv2();
    setBmpRefreshHidden(!bmp);
    if (bmp)
        bmpQueryStockData();
    else
        queryTopThreeStocks();
}

void QZAppMiniLogic::threeSecondsRefresh()
{
    // Needed while hovering or a pause holds one stock on show. Otherwise afterRoll() refreshes
    // the whole list.
    if (canReadLv2() && (m_cycle->isMouseHover() || m_pauseTimerManual))
        refreshCurrentStock();
}

void QZAppMiniLogic::switchBmp()
{
    queryCurrentTime();
    const bool bmp = isDaytime() && !canReadLv2();
    setBmpRefreshHidden(!bmp);
    if (bmp)
        bmpQueryStockData();
    else
        queryTopThreeStocks();
}

void QZAppMiniLogic::updateOptionalStock()
{
    queryCurrentTime();
    if (!m_dataArray.isEmpty()) {
        if (canReadLv2())
            queryTopThreeStocks();
        else
            bmpQueryStockData();
        return;
    }
    if (m_services.isWindowVisible && m_services.isWindowVisible())
        m_cycle->cleanData();
}

// Puts the picked stock first, followed by those after it. With A, B, C, D all fitting the time,
// picking B gives B, C, D, and picking D gives D, A, B, C. The full list A, B, C, D is kept in
// m_copiedArrM for afterRoll(). A stock not in the watchlist leaves position at -1 and is followed
// by the full list.
void QZAppMiniLogic::clickOneOptionalStock(const QZStockItem &entry)
{
    m_haveClickOneStock = true;
    QList<Entry> list{miniLogicEntry(entry.name(), entry.securityCode(), entry.dataType())};
    const QList<QZStockItem> all = watchlist();
    if (all.isEmpty())
        return;
    qsizetype position = -1;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).securityCode() == entry.securityCode()) {
            position = i;
            break;
        }
    const bool daytime = isDaytime();
    list.append(getOptionalStock(daytime, position));
    m_copiedArrM = getOptionalStock(daytime);
    m_changedArrM = list;
    setDataArray(m_changedArrM);
    if (canReadLv2())
        queryTopThreeStocks();
    else
        bmpQueryStockData();
}

void QZAppMiniLogic::afterRoll()
{
    // True once the last entry of the picked list is on show, for B, C, D at index 2. The test of
    // m_copiedArrM matters because a pick with an empty watchlist sets the flag without storing
    // any list.
    if (m_haveClickOneStock && m_cycle->currentIndex() == m_changedArrM.size() - 1 && !m_copiedArrM.isEmpty()) {
        setDataArray(m_copiedArrM);
        m_changedArrM.clear();
        m_copiedArrM.clear();
        m_haveClickOneStock = false;
        queryTopThreeStocks();
        return;
    }
    if (canReadLv2())
        refreshOptionalStock();
}

// ---- Queries ------------------------------------------------------------------------------

QString QZAppMiniLogic::assembleStringParam(const QList<Entry> &list)
{
    QStringList pieces;
    pieces.reserve(list.size());
    // Two entries become
    // [{"securityCode":"A","dataType":"1"},{"securityCode":"B","dataType":"2"}]. The arg() call
    // with both values replaces them in one pass, so a percent sign in a code is not taken for a
    // placeholder.
    for (const Entry &entry : list)
        pieces << QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}").arg(entry.securityCode(), entry.dataType);
    return QStringLiteral("[%1]").arg(pieces.join(QLatin1Char(',')));
}

void QZAppMiniLogic::send(Kind kind, const QList<Entry> &list)
{
    // An empty list sends nothing, so callers such as switchBmp() need no check of their own.
    if (list.isEmpty() || !m_services.send)
        return;
    m_services.send(kind, assembleStringParam(list), m_generation);
}

void QZAppMiniLogic::bmpQueryStockData()
{
    send(Kind::Bmp, m_dataArray);
}

void QZAppMiniLogic::queryTopThreeStocks()
{
    // mid() returns what there is when the list has fewer than three entries. Entries after the
    // third keep their old content until a wider query is answered.
    send(Kind::TopThree, m_dataArray.mid(0, 3));
}

void QZAppMiniLogic::refreshOptionalStock()
{
    send(Kind::All, m_dataArray);
}

void QZAppMiniLogic::sendCurrent(Kind kind)
{
    // Only an entry on show with its code, name and data type is asked.
    const qsizetype index = m_cycle->currentIndex();
    if (index < 0 || index >= m_dataArray.size())
        return;
    const Entry &entry = m_dataArray.at(index);
    if (entry.dataType.isEmpty() || entry.name.isEmpty() || entry.securityCode().isEmpty())
        return;
    send(kind, {entry});
}

void QZAppMiniLogic::refreshCurrentStock()
{
    sendCurrent(Kind::Current);
}

void QZAppMiniLogic::bmpQueryCurrentStock()
{
    sendCurrent(Kind::BmpCurrent);
}

QZAppMiniLogic::Entry QZAppMiniLogic::entryFromRecord(const SimpleBysecurityCodesVO &record)
{
    // The record's text fields the model knows, found once: every field goes
    // to the model field of the same name.
    using Field = QZKeyValueField<Entry>;
    struct Copied
    {
        const google::protobuf::FieldDescriptor *field;
        const Field *target;
    };
    // Built on the first call and shared by later ones, as the message layout does not change at
    // run time.
    static const std::vector<Copied> copied = [] {
        std::vector<Copied> fields;
        const google::protobuf::Descriptor *descriptor = SimpleBysecurityCodesVO::descriptor();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const google::protobuf::FieldDescriptor *field = descriptor->field(i);
            const Field *target = Entry::keyValueTable().find(QString::fromStdString(field->json_name()));
            // Reading a repeated or non-text field through GetStringReference() is a fatal error
            // in protobuf, so such fields are sorted out here.
            if (field->type() == google::protobuf::FieldDescriptor::TYPE_STRING && !field->is_repeated() && target &&
                target->set)
                fields.push_back({field, target});
        }
        return fields;
    }();
    const QZKeyValueNulls nulls = Entry::keyValueTable().nulls();
    const google::protobuf::Reflection *reflection = record.GetReflection();
    std::string scratch;
    Entry entry;
    for (const Copied &c : copied) {
        // The reference may point into scratch, which the next round can overwrite, so the text is
        // converted to a QString straight away.
        const std::string &text = reflection->GetStringReference(record, c.field, &scratch);
        c.target->set(entry, QVariant(QString::fromUtf8(text.data(), qsizetype(text.size()))), nulls);
    }
    return entry;
}

void QZAppMiniLogic::answer(Kind kind, quint64 generation, const HqQuerySimpleBySecurityCodesResponse &response)
{
    // Asked for a list that has been replaced since (a pick, a switch).
    if (generation != m_generation)
        return;
    if (response.data().empty() || m_dataArray.isEmpty())
        return;
    // The first entry of each code.
    QHash<QString, qsizetype> firstOfCode;
    firstOfCode.reserve(m_dataArray.size());
    // Walks backwards because insert() overwrites: for a code at 3 and 0, index 3 is stored first
    // and then replaced by 0.
    for (qsizetype i = m_dataArray.size() - 1; i >= 0; --i)
        firstOfCode.insert(m_dataArray.at(i).securityCode(), i);
    for (const SimpleBysecurityCodesVO &record : response.data()) {
        // The record replaces the whole entry, so one without a data type would wipe the value
        // that the market checks and sendCurrent() depend on.
        if (record.datatype().empty())
            continue;
        const auto it = firstOfCode.constFind(miniLogicText(record.securitycode()));
        if (it != firstOfCode.constEnd())
            m_dataArray[*it] = entryFromRecord(record);
    }
    // TopThree and Bmp are asked after the list has been set, so their answer hands it over
    // through setDataArrM(). The other kinds only renew quotes. In each case the whole list is
    // passed, not just the entries answered.
    switch (kind) {
    case Kind::TopThree:
    case Kind::Bmp:
        m_cycle->setDataArrM(m_dataArray);
        break;
    case Kind::All:
        m_cycle->refreshData(m_dataArray);
        break;
    case Kind::Current:
    case Kind::BmpCurrent:
        m_cycle->refreshData(m_dataArray);
        m_cycle->reloadCurrentStockDataWhenMouseHover();
        break;
    }
}

// ---- Buttons -----------------------------------------------------------------------------

void QZAppMiniLogic::playBtnClick()
{
    m_pauseTimerManual = !m_pauseTimerManual;
    // The flag is passed on before the timer is touched. Resuming calls the timer of m_cycle
    // directly, so the list is not rebuilt here.
    m_cycle->setPauseTimerManual(m_pauseTimerManual);
    if (m_pauseTimerManual)
        m_cycle->pauseTimer();
    else
        m_cycle->setupTimer();
}

void QZAppMiniLogic::bmpRefreshBtnClick()
{
    if (m_dataArray.isEmpty())
        return;
    // While the stocks roll, the whole list is renewed; while one is held by hovering or a pause,
    // only that one is.
    if (!m_pauseTimerManual && !m_cycle->isMouseHover())
        refreshOptionalStock();
    else
        bmpQueryCurrentStock();
}

// Gives no value when nothing valid is on show, for market 1 and for stock type 8. Markets other
// than 0 and 2 still return the entry, but with notification and userInfo empty, so callers have
// to tell these two results apart.
std::optional<QZAppMiniLogic::TradeShortcut> QZAppMiniLogic::tradeShortcut(qint64 direction) const
{
    const qsizetype index = m_cycle->currentIndex();
    if (m_dataArray.isEmpty() || index < 0 || index >= m_dataArray.size())
        return std::nullopt;
    const Entry &entry = m_dataArray.at(index);
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, entry.dataType);
    if (market == 1 || stockType == 8)
        return std::nullopt;
    TradeShortcut shortcut;
    shortcut.entry = entry;
    if (market == 0)
        shortcut.notification = QStringLiteral("HKchiCangInfoKey");
    else if (market == 2)
        shortcut.notification = QStringLiteral("USchiCangInfoKey");
    if (!shortcut.notification.isEmpty())
        shortcut.userInfo = {
            {QStringLiteral("model"), QVariant::fromValue(UserTradeModel::itemWithCode(entry.securityCode(), entry.name))},
            {QStringLiteral("direction"), qint64(direction)},
            {QStringLiteral("isTradeAll"), qint64(0)},
            {QStringLiteral("isFastTrade"), qint64(1)}};
    return shortcut;
}

QZAppMiniLogic::Transparency QZAppMiniLogic::changeAlpha(double value)
{
    // The lower bound keeps the window from vanishing: 3 gives 0.05 and not 0.03, while 30 gives
    // 0.3. The second value turns true from 50 on.
    return {std::max(0.05, value / 100.0), value >= 50};
}

// The sums treat y as growing upward, with the result as the popup's upper edge. For a window at y
// 100 and 60 high, a popup of 200, a gap of 10 and a screen of 900, needed is 292 and room 800, so
// top is 370. At y 700 only 200 is left, and the popup goes below the window with top 695.
QPointF QZAppMiniLogic::popUpTopLeft(const QRectF &window, const QRectF &screen, double height, double gap,
                                     bool rightAligned, double width)
{
    const double needed = window.height() + height + gap + 22;
    const double room = screen.height() - window.y();
    const double top = needed <= room ? window.y() + window.height() + height + gap : window.y() - 5;
    double x = rightAligned ? window.x() + window.width() - width : window.x();
    // A popup 240 wide at x 1300 would end at 1540 on a screen 1440 wide, so it moves to 1200.
    if (x + width > screen.x() + screen.width())
        x = screen.x() + screen.width() - width;
    else if (x < 0)
        x = 0;
    return {x, top};
}
