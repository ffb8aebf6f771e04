/*
 * Holds the state behind the broker monitor: search results, the seats of the chosen broker, and
 * the bid and offer rows of the chosen seat. Text goes through search into m_resultArray;
 * setSeatData takes a result and, for the monitor field, collects the broker's seats; selectSeat
 * requests the seat's data, and tradingBrokerCallback stores the answer and calls onChanged.
 * m_popIdentifier remembers which field the results belong to, so it must be set before
 * setSeatData. m_selectRow is -1 or an index into m_seatsArray, and the two have to change
 * together.
 */
#include "quote/brokers/QZBrokerMonitorModel.h"

#include "quote/brokers/DealBrokerCell.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

namespace {

template <class Vo>
QList<QZBrokerMonitorModel::Row> brokerMonitorRows(const google::protobuf::RepeatedPtrField<Vo> &vos, const QString &start)
{
    QList<QZBrokerMonitorModel::Row> rows;
    // Levels 1, 1, 2 come out as 1, blank, 2. A first row whose level equals start is blanked too.
    QString previous = start;
    for (const Vo &vo : vos) {
        QZBrokerMonitorModel::Row row{QString::fromStdString(vo.level()), QString::fromStdString(vo.securitycode()),
                                      QString::fromStdString(vo.price()), QString::fromStdString(vo.name()),
                                      QString::fromStdString(vo.datatype())};
        // Only the first row of a run of one level shows it.
        if (row.level == previous)
            row.level = QStringLiteral("");
        else
            previous = row.level;
        rows.append(row);
    }
    return rows;
}

} // namespace

QZBrokerMonitorModel::QZBrokerMonitorModel(ScreenLifetime &lifetime, const QZBrokerQueueServices &services)
    : m_lifetime(lifetime), m_services(services.resolved()), m_updateTime(currentTimeText())
{
    // Asks for the broker lists when either is absent or empty, whichever of them is in use.
    const QZTradeBrokers *brokers = m_services.tradeBrokers();
    if (!brokers || brokers->tradeBrokersVo().isEmpty() || brokers->preIpoTradeBrokersVo().isEmpty())
        m_services.requestGetDealBrokers();
}

QZBrokerMonitorModel::~QZBrokerMonitorModel() = default;

void QZBrokerMonitorModel::changed()
{
    if (onChanged)
        onChanged();
}

QZBrokerMonitorModel::Brokers QZBrokerMonitorModel::listInUse() const
{
    const QZTradeBrokers *brokers = m_services.tradeBrokers();
    if (!brokers)
        return {};
    return m_isPreIpo ? brokers->preIpoTradeBrokersVo() : brokers->tradeBrokersVo();
}

QString QZBrokerMonitorModel::currentTimeText()
{
    QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
    const QString now = clock ? clock->currentSysTimestamp() : QString();
    return KLineCommon::timestampSwitchTime(now).replace(u'/', u'-');
}

// ---- Search -------------------------------------------------------------------------

bool QZBrokerMonitorModel::search(int fieldTag, const QString &text)
{
    // The name field has a search of its own; the others share one. A missing result becomes an
    // empty list, empty text clears whatever was found, and the first match is preselected. The
    // return value tells whether there is anything to show.
    const Brokers list = listInUse();
    if (fieldTag == NameField) {
        m_resultArray = SearchDataHandle::searchNameUseBrokersWithStock(text, list, kSearchMaxCount).value_or(Brokers());
        m_isNumStr = false;
    } else {
        m_resultArray = SearchDataHandle::searchUseBrokersWithStock(text, list, kSearchMaxCount).value_or(Brokers());
        m_isNumStr = CommonTools::validateNumberString(text);
    }
    if (text.isEmpty())
        m_resultArray.clear();
    m_popIdentifier = QString::number(fieldTag);
    m_popSelectRow = m_resultArray.isEmpty() ? -1 : 0;
    if (fieldTag == MonitorField)
        m_monitorFieldText = text;
    return !m_resultArray.isEmpty();
}

void QZBrokerMonitorModel::setPopSelectRow(int row)
{
    m_popSelectRow = row >= 0 && row < m_resultArray.size() ? row : -1;
}

void QZBrokerMonitorModel::movePopSelection(int delta)
{
    // A step past either end is ignored, so the selection stops there rather than wrapping.
    const int row = m_popSelectRow + delta;
    if (row >= 0 && row < m_resultArray.size())
        m_popSelectRow = row;
}

void QZBrokerMonitorModel::selectedRowCell(int row)
{
    setSeatData(row);
}

void QZBrokerMonitorModel::setSeatData(int row)
{
    if (row < 0 || row >= m_resultArray.size())
        return;
    const HqBasicDataQueryCurrentSehkEpVo result = m_resultArray.at(row);
    const QString name = QString::fromStdString(result.name());
    const QString code = QString::fromStdString(result.code());
    const int tag = m_popIdentifier.toInt();
    const auto tell = [this](int fieldTag, const QString &text) {
        if (onFieldText)
            onFieldText(fieldTag, text);
    };
    // Picking a broker gathers the entries of the list in use that have the same name. If those
    // are seats 1001, 1002 and 1003 and 1002 was picked, chosen ends as 1.
    if (m_popIdentifier == QLatin1String("0")) {
        m_seatsArray.clear();
        int chosen = -1;
        for (const HqBasicDataQueryCurrentSehkEpVo &entry : listInUse()) {
            if (QString::fromStdString(entry.name()) != name)
                continue;
            m_seatsArray.append(entry);
            if (QString::fromStdString(entry.code()) == code)
                chosen = int(m_seatsArray.size()) - 1;
        }
        // A typed number is completed to code and name; other text is replaced by the name alone.
        m_monitorFieldText = CommonTools::validateNumberString(m_monitorFieldText)
                                 ? QStringLiteral("%1 %2").arg(code, name)
                                 : name;
        tell(MonitorField, m_monitorFieldText);
        m_selectRow = -1;
        selectSeat(chosen);
        changed();
    } else if (tag == NameField) {
        tell(NameField, name);
    } else if (tag == FirstSeatField || tag == SecondSeatField) {
        tell(tag, code);
    }
}

// ---- Opening with a broker ----------------------------------------------------------

void QZBrokerMonitorModel::setSeaIdent(const QString &text)
{
    m_seaIdent = text;
    m_selectTab = 0;
    if (!text.isEmpty()) {
        // Makes setSeatData below take the monitor branch, whatever field was searched last.
        m_popIdentifier = QStringLiteral("0");
        m_monitorFieldText = text;
        if (onFieldText)
            onFieldText(MonitorField, text);
        m_resultArray =
            SearchDataHandle::searchUseBrokersWithStock(text, listInUse(), kLookUpMaxCount).value_or(Brokers());
    } else {
        m_resultArray.clear();
    }
    // Seats, rows and selection are cleared together; a stale index into an empty seat list would
    // be out of range when a late answer is checked.
    if (m_resultArray.isEmpty()) {
        m_seatsArray.clear();
        m_bidDataArray.clear();
        m_offerDataArray.clear();
        m_selectRow = -1;
        changed();
        return;
    }
    setSeatData(0);
}

void QZBrokerMonitorModel::setSelectSeatsRow(const QString &seatCode)
{
    // The first seat with the code wins; an unknown code changes nothing and sends no
    // notification.
    for (int row = 0; row < m_seatsArray.size(); ++row)
        if (QString::fromStdString(m_seatsArray.at(row).code()) == seatCode) {
            selectSeat(row);
            changed();
            return;
        }
}

// ---- Seats and answers ----------------------------------------------------------------

void QZBrokerMonitorModel::selectSeat(int row)
{
    // An out-of-range row means no seat and no request. Choosing the same row again does request
    // again, which upDateSeats relies on for its refresh.
    m_selectRow = row >= 0 && row < m_seatsArray.size() ? row : -1;
    if (m_selectRow >= 0)
        reqBrokerMonitorInfo(QString::fromStdString(m_seatsArray.at(m_selectRow).code()), QStringLiteral("30"),
                             QStringLiteral(""));
}

void QZBrokerMonitorModel::reqBrokerMonitorInfo(const QString &brokerCode, const QString &level, const QString &lang)
{
    HqPublicQueryBrokerRequest request;
    request.set_brokercode(brokerCode.toStdString());
    request.set_level(level.toStdString());
    request.set_lang(lang.toStdString());
    Request::Options options;
    options.channel = QStringLiteral("brokerMonitor");
    // Comes back with the answer as seat. If seat A is asked for and B is chosen before A's answer
    // arrives, the codes differ and the answer is dropped.
    options.context = brokerCode;
    options.sockets = m_services.sockets;
    Request::send<HqPublicQueryBrokerResponse>(
        m_lifetime.owner(), Request::Connection::Quote, HqPublicQueryBrokerRequestMsgType, &request,
        [this](const HqPublicQueryBrokerResponse &answer, const QVariant &seat) {
            // Only while that seat is still the one chosen.
            if (m_selectRow >= 0 && QString::fromStdString(m_seatsArray.at(m_selectRow).code()) == seat.toString())
                tradingBrokerCallback(answer);
        },
        options);
}

void QZBrokerMonitorModel::tradingBrokerCallback(const HqPublicQueryBrokerResponse &answer)
{
    m_bidDataArray = brokerMonitorRows(answer.biddata(), QStringLiteral("买"));
    m_offerDataArray = brokerMonitorRows(answer.offerdata(), QStringLiteral("卖"));
    const QString date = QString::fromStdString(answer.date());
    m_updateTime = date.isEmpty() ? QStringLiteral("----:--:-- 00:00:00") : date;
    changed();
}

QString QZBrokerMonitorModel::buyNumText() const
{
    // Counts rows, including those whose level was blanked: three rows of one level give 3.
    return QStringLiteral("经纪买盘(%1)").arg(m_bidDataArray.size());
}

QString QZBrokerMonitorModel::sellNumText() const
{
    return QStringLiteral("经纪卖盘(%1)").arg(m_offerDataArray.size());
}

void QZBrokerMonitorModel::upDataSeatsTime()
{
    // A burst of calls becomes one refresh: a pending timer is pushed back to the full delay from
    // now, so it fires once the calls have paused that long.
    if (m_timer && m_timer->isValid()) {
        m_timer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kRefreshDelayMs);
        return;
    }
    m_timer = m_lifetime.after(kRefreshDelayMs, [this] {
        // Cleared before the refresh so that the next call starts a new timer instead of moving
        // this one.
        m_timer.reset();
        upDateSeats();
    });
}

void QZBrokerMonitorModel::upDateSeats()
{
    // The refresh applies only to tab 0 with a seat chosen.
    if (m_selectTab != 0 || m_seatsArray.isEmpty() || m_selectRow < 0)
        return;
    selectSeat(m_selectRow);
}

void QZBrokerMonitorModel::clickBroMonitorCellRow(int row, bool isBuyMonitor)
{
    const QList<Row> &rows = isBuyMonitor ? m_bidDataArray : m_offerDataArray;
    // The row comes from a cell's identifier and the lists may have been replaced since, so it is
    // checked against the present one.
    if (row < 0 || row >= rows.size())
        return;
    const Row &r = rows.at(row);
    const QZStockItem item = QZStockItem::itemWithCode(r.securityCode, r.name, r.dataType);
    if (onOpenStock)
        onOpenStock(item);
}

QString QZBrokerMonitorModel::interceptionTheSuffix(const QString &code)
{
    // 00700.HK becomes 00700. The match is case-sensitive and need not be at the end: everything
    // from the suffix on is cut.
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            return code.left(at);
    }
    return code;
}

QString QZBrokerMonitorModel::levelText(bool bid, const QString &level)
{
    // A level blanked by brokerMonitorRows stays blank; levelCaption would read it as 0.
    return level.isEmpty() ? QString() : DealBrokerCell::levelCaption(bid, level);
}

} // namespace qz
