/*
 * Holds the state of the condition-order form and turns it into a request. The calendar supplies
 * the dates, and the member's actions change labels, comparisons and prices.
 * conditionalOrderStockItem checks that state and leads through an optional warning and the
 * confirmation to conditionOrderTrade, which sends it. The dialogs are callbacks in the services,
 * so the steps continue in their answers, and finished reports the end of a step to the screen.
 * For an existing order, setCondOrder fills the form and condOrder reads the changed order back.
 */
#include "trade/condorders/QZCondOrderFormLogic.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "trade/QZTradeNotSent.h"
#include "trade/condorders/QZCondOrderCodes.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>

#include <cmath>
#include <limits>

const QString QZCondOrderFormLogic::kNoticeText = QStringLiteral(
    "1.请确保您的购买力或持仓充足,下单成功并不保证能立即成交;2.条件单在云端运行,软件关闭后仍然有效,云端自动确认结算单;3.条件单仅支持港股增强限价单和美股限价单.");
const QString QZCondOrderFormLogic::kPriceMissingText = QStringLiteral("请输入价格条件");
const QString QZCondOrderFormLogic::kAddPriceMissingText = QStringLiteral("请输入附加价格条件");
const QString QZCondOrderFormLogic::kPriceMetText =
    QStringLiteral("价格已达到触发条件,盘中可能立即触发,是否继续设置?");
const QString QZCondOrderFormLogic::kPriceMetSoonText = QStringLiteral(
    "价格已达到触发条件,盘中可能立即触发且当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?");
const QString QZCondOrderFormLogic::kSoonText =
    QStringLiteral("当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?");
const QString QZCondOrderFormLogic::kUnlistedDateText =
    QStringLiteral("触发日期不在可选的交易日内,请重新选择触发日期");
const QString QZCondOrderFormLogic::kUnreadableTimeText = QStringLiteral("触发时间需在交易时间段");
const QString QZCondOrderFormLogic::kNotTakenText = QStringLiteral("条件单未设置成功,请稍后再试");
const QString QZCondOrderFormLogic::kUnansweredText =
    QStringLiteral("条件单设置结果未知,请在条件单列表中查看是否已设置");
const QString QZCondOrderFormLogic::kTimeBlockTitle = QStringLiteral("时间到达");

namespace {

// Empty text, text that is no number, infinity and NaN all count as 0, so the callers can compare
// and step without a check of their own.
double condFormNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The Hong Kong spread table: the step of the band a price lies in; none
// below 0.01 and from 9995 up.
double condFormHongKongStep(double v)
{
    struct Band
    {
        double from;
        double step;
    };
    // The bands run from the highest down and the first that fits wins, so the order matters: 150
    // passes 5000 to 200, stops at 100 and steps by 0.1.
    static const Band bands[] = {{5000, 5},   {2000, 2},  {1000, 1},   {500, 0.5},  {200, 0.2},  {100, 0.1},
                                 {20, 0.05},  {10, 0.02}, {0.5, 0.01}, {0.25, 0.005}, {0.01, 0.001}};
    if (v < 0.01 || v >= 9995)
        return 0;
    for (const Band &band : bands)
        if (v >= band.from)
            return band.step;
    return 0;
}

} // namespace

QZCondOrderFormLogic::QZCondOrderFormLogic(qint64 markType, Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_markType(markType)
{
    m_calendar = new QZCondOrderCalendar(markType, &m_lifetime, m_services.sockets, m_services.store, this);
    // Connected before load is called, because loadStored emits datesChanged during its own call
    // and the stored dates would otherwise miss the form.
    connect(m_calendar, &QZCondOrderCalendar::datesChanged, this, [this] { takeCalendar(false); });
}

QZCondOrderFormLogic::~QZCondOrderFormLogic() = default;

void QZCondOrderFormLogic::setMarkType(qint64 markType)
{
    if (markType == m_markType)
        return;
    m_markType = markType;
    // Another market has other trade dates.
    delete m_calendar;
    m_calendar = new QZCondOrderCalendar(markType, &m_lifetime, m_services.sockets, m_services.store, this);
    connect(m_calendar, &QZCondOrderCalendar::datesChanged, this, [this] { takeCalendar(false); });
    // The old market's labels mean nothing in the new calendar. As placeholders they give way to
    // its first day in takeCalendar.
    m_triggerLabel = m_validityLabel = QZCondOrderCalendar::placeholderLabel();
    m_validityOfOrder = false;
    // Comes last, since the stored dates are taken during this call and must meet the placeholders
    // set above.
    load();
}

void QZCondOrderFormLogic::setDefPrice(const QString &text)
{
    m_defPrice = text;
    // Both trigger prices go with the old default, so a price order needs a new entry before it
    // passes the check for a missing price.
    m_priceText.clear();
    m_addPriceText.clear();
    Q_EMIT changed();
}

// The injected clock comes first, then the server's time, then the shared clock. The result is
// compared with trigger instants, so it has to be milliseconds since 1970.
qint64 QZCondOrderFormLogic::nowMs() const
{
    if (m_services.now)
        return m_services.now();
    if (QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper()) {
        bool ok = false;
        const qint64 server = clock->currentSysTimestamp().toLongLong(&ok);
        // A server time that cannot be read or is 0 counts as not yet known, and the shared clock
        // answers instead.
        if (ok && server > 0)
            return server;
    }
    return QZClock::shared()->currentMSecsSinceEpoch();
}

// ---- Calendar --------------------------------------------------------------------------------

void QZCondOrderFormLogic::load()
{
    // The stored dates are taken during this call, so the form has labels to show while the query
    // is still under way.
    m_calendar->loadStored();
    m_calendar->query();
    // Sent even when nothing was stored, so that after a market change the view shows the
    // placeholders and not the old labels.
    Q_EMIT changed();
}

void QZCondOrderFormLogic::refreshCondOrderData()
{
    m_calendar->query();
}

void QZCondOrderFormLogic::takeCalendar(bool)
{
    if (m_calendar->isEmpty())
        return;
    // Dates the member chose stay; only the placeholder gives way. Each date
    // on its own: an order being changed on a price brings its validity but
    // no trigger date, and its validity must not move to the first day.
    const QString placeholder = QZCondOrderCalendar::placeholderLabel();
    const QString first = QZCondOrderCalendar::labelOf(m_calendar->dateArray().constFirst());
    if (m_triggerLabel == placeholder) {
        m_triggerLabel = first;
        // m_index is the trigger date's position plus the tag base; it moves with the label
        // because the validity menu is enabled by it.
        m_index = kTriggerTagBase;
    }
    // So does a validity date the calendar no longer holds (the stored list's
    // first day, gone by at a new day): sent unlisted it would end on the
    // calendar's last day, not on the day shown. An order being changed keeps
    // its own.
    if (m_validityLabel == placeholder ||
        (!m_validityOfOrder && m_calendar->indexOfLabel(m_validityLabel) < 0)) {
        m_validityLabel = first;
        m_validityOfOrder = false;
    }
    Q_EMIT changed();
}

QStringList QZCondOrderFormLogic::dateMenuLabels() const
{
    QStringList labels;
    const QStringList &dates = m_calendar->dateArray();
    // The labels come from the front of the calendar, so a menu position is also an index into its
    // dates. Later dates stay in the calendar without being offered.
    for (int i = 0; i < dates.size() && i < kMenuDates; ++i)
        labels.append(QZCondOrderCalendar::labelOf(dates.at(i)));
    return labels;
}

QList<bool> QZCondOrderFormLogic::validityMenuEnabled() const
{
    QList<bool> enabled;
    const int count = int(dateMenuLabels().size());
    // With the trigger date at position 2, positions 0 and 1 are disabled, as the order would end
    // before it could trigger. A price order has no trigger date and may end on any offered day.
    for (int k = 0; k < count; ++k)
        enabled.append(m_isPriOrder || m_index <= kTriggerTagBase + k);
    return enabled;
}

int QZCondOrderFormLogic::triggerEntry() const
{
    // Gives -1 for the placeholder and for the date of an existing order that the calendar does
    // not list; callers must test for it before they index the dates.
    return m_calendar->indexOfLabel(m_triggerLabel);
}

// ---- Member's actions --------------------------------------------------------------------

void QZCondOrderFormLogic::orderTypeSwitch(bool timeTrigger)
{
    // setCondOrder also comes through here, so this signal goes out when an existing order is
    // loaded as well as when the member switches.
    Q_EMIT handleCallBack();
    if (timeTrigger) {
        m_isPriOrder = false;
        // The validity date follows the trigger date.
        const QStringList &dates = m_calendar->dateArray();
        // A trigger label that the calendar does not list moves nothing: validity and m_index stay
        // as they were.
        for (int i = 0; i < dates.size(); ++i) {
            if (QZCondOrderCalendar::labelOf(dates.at(i)) == m_triggerLabel) {
                m_validityLabel = m_triggerLabel;
                m_validityOfOrder = false;
                m_index = kTriggerTagBase + i;
            }
        }
    } else {
        m_isPriOrder = true;
        // The trigger label is kept, so a switch back to the time trigger finds its date again and
        // sets m_index from it.
        m_index = kTriggerTagBase;
    }
    Q_EMIT changed();
}

void QZCondOrderFormLogic::appendConditiond()
{
    Q_EMIT handleCallBack();
    // Switching the extra condition off keeps its price text in the form; setRequest and condOrder
    // leave it out while the switch is off.
    m_appendOn = !m_appendOn;
    Q_EMIT changed();
}

void QZCondOrderFormLogic::setCondPriType(const QString &code)
{
    Q_EMIT handleCallBack();
    // Anything but "2" becomes "1", so the comparison sent is one that priceMet knows.
    m_condPriType = code == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    Q_EMIT changed();
}

void QZCondOrderFormLogic::setCondAddPriType(const QString &code)
{
    Q_EMIT handleCallBack();
    m_condAddPriType = code == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    Q_EMIT changed();
}

void QZCondOrderFormLogic::chooseValidity(int position)
{
    // Goes out before the position is checked, so a refused choice still tells the screen that the
    // member is working here.
    Q_EMIT handleCallBack();
    const QStringList labels = dateMenuLabels();
    if (position < 0 || position >= labels.size() || !validityMenuEnabled().value(position))
        return;
    m_validityLabel = labels.at(position);
    // The date is now the member's and no longer the order's, so takeCalendar may replace it once
    // the calendar stops listing it.
    m_validityOfOrder = false;
    Q_EMIT changed();
}

void QZCondOrderFormLogic::chooseTriggerDate(int position)
{
    const QStringList labels = dateMenuLabels();
    if (position < 0 || position >= labels.size())
        return;
    m_index = kTriggerTagBase + position;
    // The validity date never lies before the trigger date.
    for (int i = 0; i < position; ++i)
        if (m_validityLabel == labels.at(i)) {
            // With validity at position 1, a trigger moved to 3 takes validity along to 3;
            // validity at 4 stays. A label found at none of the earlier positions stays too.
            m_validityLabel = labels.at(position);
            m_validityOfOrder = false;
        }
    m_triggerLabel = labels.at(position);
    Q_EMIT changed();
}

QString QZCondOrderFormLogic::priceTextDidChange(const QString &text)
{
    m_priceText = filteredPrice(m_markType, text, &m_oldPrice);
    // No changed signal here: the caller gets the filtered text back and can put it into the box
    // itself.
    return m_priceText;
}

QString QZCondOrderFormLogic::addPriceTextDidChange(const QString &text)
{
    m_addPriceText = filteredPrice(m_markType, text, &m_oldPrice);
    return m_addPriceText;
}

void QZCondOrderFormLogic::setStepAtion(bool up)
{
    // An empty box steps from 0. In the US market up gives "0.0100"; in Hong Kong the text stays
    // empty, because no band starts below 0.01.
    m_priceText = steppedPrice(m_markType, m_priceText, up);
    Q_EMIT changed();
}

void QZCondOrderFormLogic::setTimeStepAtion(bool up)
{
    m_addPriceText = steppedPrice(m_markType, m_addPriceText, up);
    Q_EMIT changed();
}

void QZCondOrderFormLogic::setPickerTime(const QString &time)
{
    m_pickerTime = time;
}

// The argument is not used. The check reads m_pickerTime, so setPickerTime must have stored the
// new time before this call.
void QZCondOrderFormLogic::datePickerTimeStr(const QString &)
{
    // Without flags the hours of the day are unknown, and the time is left as chosen.
    if (m_calendar->halfDayArray().isEmpty())
        return;
    const std::optional<QString> reset = QZCondOrderCalendar::tradingHoursReset(
        m_markType, m_calendar->flagOfLabel(m_triggerLabel), m_pickerTime);
    if (!reset)
        return;
    const QString resetTime = *reset;
    // The time changes when the alert is dismissed, or at once when there is no alert service.
    // pickerTimeWanted then moves the picker to the time that the order will use.
    const auto dismissed = [this, resetTime] {
        m_pickerTime = resetTime;
        Q_EMIT pickerTimeWanted(resetTime);
        Q_EMIT changed();
    };
    if (m_services.showTradingHoursAlert)
        m_services.showTradingHoursAlert(dismissed);
    else
        dismissed();
}

void QZCondOrderFormLogic::txtFieldDidBecomeFirstResponder()
{
    Q_EMIT handleCallBack();
}

// ---- Pure rules ----------------------------------------------------------------------------

QString QZCondOrderFormLogic::steppedPrice(qint64 markType, const QString &text, bool up)
{
    const double number = condFormNumber(text);
    // The small addition keeps a price on a band's edge in that band when its binary value lies
    // just below. It picks the band and stays out of the result.
    const double v = number + 1e-7;
    if (markType == QZCondOrderCodes::kMarketHK) {
        const double step = condFormHongKongStep(v);
        // Outside the spread table there is no step, so "0" and "9995" come back unchanged.
        if (step <= 0)
            return text;
        // The band of the present price decides in both directions: "20" goes up to "20.050" and
        // down to "19.950", although prices below 20 have a smaller step.
        return QString::asprintf("%.3f", up ? number + step : number - step);
    }
    if (markType == QZCondOrderCodes::kMarketUS) {
        double result = number;
        if (up && v >= 0)
            result = number + 0.01;
        else if (!up && v >= 0.01)
            result = number - 0.01;
        else
            return text;
        // Below 1 the price shows four decimals: "1.00" down gives "0.9900", and up again "1.00".
        // The 1e-9 makes a sum that falls just short of 1 count as 1.
        return QString::asprintf(result + 1e-9 >= 1 ? "%.2f" : "%.4f", result);
    }
    return text;
}

// Filters a price while it is typed. oldPrice carries the number of decimals from one call to the
// next and may be null, in which case the four-decimal exception below does not apply.
QString QZCondOrderFormLogic::filteredPrice(qint64 markType, const QString &text, int *oldPrice)
{
    static const QString digits = QStringLiteral("0123456789");
    static const QString decimal = QStringLiteral("0123456789.");
    const auto keepOnly = [](const QString &in, const QString &allowed) {
        QString out;
        for (const QChar c : in)
            if (allowed.contains(c))
                out.append(c);
        return out;
    };
    // A single character has to be a digit, so a price cannot begin with a lone point. This return
    // leaves oldPrice as it was.
    if (text.size() == 1)
        return keepOnly(text, digits);
    QString result = text;
    int allowed = 3;
    if (markType == QZCondOrderCodes::kMarketUS) {
        const qsizetype dot = result.indexOf(QLatin1Char('.'));
        const qsizetype decimals = dot >= 0 ? result.size() - dot - 1 : 0;
        // A US price below 1 may have four decimals, from 1 up two. The exception is a text that
        // had four and still has: "0.1234" edited to "1.1234" keeps them.
        if (condFormNumber(result) < 1)
            allowed = 4;
        else
            allowed = decimals == 4 && oldPrice && *oldPrice == 4 ? 4 : 2;
    }
    const qsizetype dot = result.indexOf(QLatin1Char('.'));
    // Cuts and does not round: in Hong Kong "12.3456" becomes "12.345".
    if (dot >= 0 && result.size() - dot - 1 > allowed)
        result.truncate(dot + 1 + allowed);
    const qsizetype kept = result.indexOf(QLatin1Char('.'));
    if (oldPrice)
        *oldPrice = kept >= 0 ? int(result.size() - kept - 1) : 0;
    result = keepOnly(result, decimal);
    // A second point typed right after the first is taken off again: "12.." becomes "12.".
    if (result.contains(QStringLiteral("..")))
        result.chop(1);
    return result;
}

// For display only; the request carries the text as typed. A price of 12.346 shows as "12.35", and
// 0.5 as "0.5000" in the US market and "0.500" elsewhere.
QString QZCondOrderFormLogic::displayPrice(qint64 markType, double price)
{
    // Single precision, halves away from zero, as the confirmation always showed.
    const float p = float(price);
    const auto rounded = [p](float scale) { return double(std::round(p * scale) / scale); };
    if (p >= 1.0f)
        return QString::asprintf("%.2f", rounded(100.0f));
    if (markType == QZCondOrderCodes::kMarketUS)
        return QString::asprintf("%.4f", rounded(10000.0f));
    return QString::asprintf("%.3f", rounded(1000.0f));
}

// An equal price meets either comparison, and an unknown code is not met. With "1" and 10 entered,
// a last price of 10.5 is met.
bool QZCondOrderFormLogic::priceMet(const QString &comparison, double entered, double last)
{
    if (comparison == QLatin1String("1"))
        return last >= entered;
    if (comparison == QLatin1String("2"))
        return entered >= last;
    return false;
}

// ---- Placing ---------------------------------------------------------------------------------

QString QZCondOrderFormLogic::triggerDateTime() const
{
    const int entry = triggerEntry();
    if (entry < 0)
        return QString();
    // Gives the form instantText expects, such as "2026/12/21 10:30:00"; a picker time in another
    // form ends as "0" there.
    return QZCondOrderCalendar::dateOf(m_calendar->dateArray().at(entry)) + QLatin1Char(' ') + m_pickerTime;
}

QString QZCondOrderFormLogic::triggerInstant() const
{
    const QString dateTime = triggerDateTime();
    // "0" stands for a missing date as well as for an unreadable time, which unplaceableTip relies
    // on to hold the order back.
    return dateTime.isEmpty() ? QStringLiteral("0")
                              : QZCondOrderCodes::instantText(dateTime, m_calendar->zone());
}

QString QZCondOrderFormLogic::endTime() const
{
    const QStringList &ends = m_calendar->timestampArray();
    // The last listed day is the default end, used when the validity label is not found. Without
    // dates the end time is empty.
    QString end = ends.isEmpty() ? QString() : ends.constLast();
    const QStringList &dates = m_calendar->dateArray();
    for (int i = 0; i < dates.size(); ++i)
        if (QZCondOrderCalendar::labelOf(dates.at(i)) == m_validityLabel)
            end = m_calendar->endOfDay(i);
    return end;
}

QString QZCondOrderFormLogic::unplaceableTip() const
{
    if (m_isPriOrder)
        return QString();
    // Asked before the instant, because an unlisted date gives "0" as well and would get the
    // message about the time.
    if (triggerEntry() < 0)
        return kUnlistedDateText;
    // No instant, no order: "0" would trigger at once.
    return triggerInstant() == QLatin1String("0") ? kUnreadableTimeText : QString();
}

// Checks the form and passes the order on to a warning, the confirmation or the sending. True
// means it was passed on, not that the server took it; false means that a tip told the member what
// is missing.
bool QZCondOrderFormLogic::conditionalOrderStockItem(const QZStockItem &stockItem, qint64 direc,
                                                     const QString &exchangeType,
                                                     const QString &entrustPri, const QString &entrustNum)
{
    // Kept as members because the confirmation and the request read them after the dialogs, when
    // this call has long returned.
    m_entrustPrice = entrustPri;
    m_entrustNum = entrustNum;
    m_exchangeType = exchangeType;
    m_stockItem = stockItem;
    const qint64 market = QZCondOrderCodes::marketOfExchange(exchangeType, m_markType);
    // Must come before the checks below: a change of market replaces the calendar, and with it the
    // zone, the dates and the trigger label they read.
    if (market != m_markType)
        setMarkType(market);
    m_dire = direc == 0 ? 1 : 2;
    m_entrusBs = QString::number(m_dire);

    // An unreadable last price counts as 0. A positive "1" condition is then not met, while a "2"
    // condition is, so the member is asked first.
    const double last = condFormNumber(m_lastPrice);
    const QDateTime marketNow = QDateTime::fromMSecsSinceEpoch(nowMs(), m_calendar->zone());
    const int hhmm = marketNow.time().hour() * 100 + marketNow.time().minute();
    // hhmm is the market's clock: 15:59 gives 1559 and is not past the close, 16:00 gives 1600 and
    // is.
    const bool pastClose = hhmm > 1599;

    if (m_isPriOrder) {
        if (m_priceText.isEmpty()) {
            popTipMessage(kPriceMissingText);
            return false;
        }
        if (priceMet(m_condPriType, condFormNumber(m_priceText), last))
            popWcMessage(kPriceMetText);
        else
            placeAnOrder();
        return true;
    }

    if (m_appendOn && m_addPriceText.isEmpty()) {
        popTipMessage(kAddPriceMissingText);
        return false;
    }
    // No instant for a date the calendar does not list: nothing goes out.
    if (!unplaceableTip().isEmpty()) {
        popTipMessage(unplaceableTip());
        return false;
    }
    bool ok = false;
    const qint64 instant = triggerInstant().toLongLong(&ok);
    // Whole seconds, as the wall clocks compare; a time already past is as
    // near as one about to come.
    const qint64 secondsToGo = instant / 1000 - marketNow.toSecsSinceEpoch();
    // A trigger time already past gives a negative distance and so counts as soon.
    const bool soon = ok && secondsToGo <= kWarningSeconds;
    const bool met = m_appendOn && priceMet(m_condAddPriType, condFormNumber(m_addPriceText), last);
    // Near time and met price together warn at any hour; near time alone warns only before 16:00
    // in the market. A met price with a distant time goes on without a warning.
    if (soon && met)
        popWcMessage(kPriceMetSoonText);
    else if (soon && !pastClose)
        popWcMessage(kSoonText);
    else
        placeAnOrder();
    return true;
}

void QZCondOrderFormLogic::placeAnOrder()
{
    const bool off = m_services.confirmationOff
                         ? m_services.confirmationOff()
                         : QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kOrderConfirmationKey)).toBool();
    // finished runs without waiting for the server. A failure reported later runs it again when
    // its tip closes, so resultCallBack can go out more than once for one order.
    if (off) {
        conditionOrderTrade();
        finished();
        return;
    }
    // A copy for the dialog to show. The request is built afresh from the form's fields after the
    // member confirms, not from this copy.
    Confirmation c;
    c.isPriOrder = m_isPriOrder;
    c.name = m_stockName;
    c.stockItem = m_stockItem;
    c.marketType = m_markType;
    c.askPrice = m_askPrice;
    c.bidPrice = m_bidPrice;
    c.enableBalance = m_enableBalance;
    c.startPrice = m_defPrice;
    if (m_isPriOrder) {
        c.condPrice = displayPrice(m_markType, condFormNumber(m_priceText));
        c.condText = QZCondOrderCodes::comparisonTitle(m_condPriType) + c.condPrice;
    } else {
        const int entry = triggerEntry();
        c.condTime = entry >= 0 ? QZCondOrderCalendar::calendarDateOf(m_calendar->dateArray().at(entry)) : QString();
        // Reads for example "时间到达12/21周一10:30:00", followed by "且价格≥12.35" when the extra
        // condition is on.
        c.condText = kTimeBlockTitle + m_triggerLabel + m_pickerTime;
        if (m_appendOn)
            c.condText += QStringLiteral("且%1%2").arg(QZCondOrderCodes::comparisonTitle(m_condAddPriType),
                                                     displayPrice(m_markType, condFormNumber(m_addPriceText)));
    }
    c.titleName = m_dire == 1 ? QStringLiteral("买入") : QStringLiteral("卖出");
    c.model.set_stockcode(m_stockCode.toStdString());
    c.model.set_entrustprice(m_entrustPrice.toStdString());
    c.model.set_entrustamount(m_entrustNum.toStdString());
    c.model.set_entrustbs(m_entrusBs.toStdString());
    c.model.set_entrusttype("-1");
    c.model.set_exchangetype(m_exchangeType.toStdString());
    // Without a confirmation service the order is sent directly, unlike popWcMessage, where a
    // missing service counts as a no.
    if (!m_services.showConfirmation) {
        conditionOrderTrade();
        finished();
        return;
    }
    const QPointer<QZCondOrderFormLogic> self(this);
    // The dialog may answer after the form is gone, so the answer goes through the guarded
    // pointer. Either answer ends in finished.
    m_services.showConfirmation(c, [self](bool confirmed) {
        if (!self)
            return;
        if (confirmed)
            self->conditionOrderTrade();
        self->finished();
    });
}

StockCondOrderSetRequest QZCondOrderFormLogic::setRequest() const
{
    StockCondOrderSetRequest request;
    request.set_id("");
    request.set_buyorsell(m_dire);
    // This is the price of the order itself; the trigger prices travel in the condition values
    // below.
    request.set_condprice(m_entrustPrice.toStdString());
    request.set_condpricetype(1);
    bool ok = false;
    const qint64 volume = m_entrustNum.toLongLong(&ok);
    // The field holds 32 bits, so the amount is clamped: "3000000000" becomes 2147483647 and a
    // negative number 0. Text that is no whole number, such as "1.5", also gives 0.
    request.set_volume(ok ? qint32(std::clamp<qint64>(volume, 0, std::numeric_limits<qint32>::max())) : 0);
    request.set_endtime(endTime().toStdString());
    request.set_exchangetype(m_exchangeType.toStdString());
    request.set_securitycode(m_stockCode.toStdString());
    request.set_starttime("");
    request.set_stockname(m_stockName.toStdString());
    if (m_isPriOrder) {
        request.set_cond1type(m_condPriType.toStdString());
        request.set_cond1value(m_priceText.toStdString());
        return request;
    }
    request.set_cond1type(QZCondOrderCodes::kTimeReached);
    request.set_cond1value(triggerInstant().toStdString());
    // The second condition is set only when the switch is on, and it then joins the first as an
    // additional requirement.
    if (m_appendOn) {
        request.set_condandor(QZCondOrderCodes::kJoinAnd);
        request.set_cond2type(m_condAddPriType.toStdString());
        request.set_cond2value(m_addPriceText.toStdString());
    }
    return request;
}

void QZCondOrderFormLogic::conditionOrderTrade()
{
    // Checked again here: the confirmation may have been open across a new calendar.
    if (const QString tip = unplaceableTip(); !tip.isEmpty()) {
        popTipMessage(tip);
        return;
    }
    const StockCondOrderSetRequest request = setRequest();
    qz::Request::Options options;
    options.channel = QLatin1String(kSetChannel);
    options.sockets = m_services.sockets;
    // With no waiting for a connection, an order does not go out at some later moment the member
    // no longer expects.
    options.waitsForConnection = false;
    const QPointer<QZCondOrderFormLogic> self(this);
    options.onFailure = [self](const qz::RequestFailure &failure) {
        if (!self)
            return;
        // No answer does not mean no order: the server may have set it. The tip says the result is
        // unknown, and the notification goes out as after a success.
        if (failure.kind == qz::RequestFailure::Kind::TimedOut) {
            self->popTipMessage(kUnansweredText);
            QZNotificationCenter::defaultCenter()->post(QLatin1String(kClinchaDealNotification));
            return;
        }
        if (qz::QZTradeNotSent::connectionDown(failure))
            self->popTipMessage(qz::QZTradeNotSent::connectionDownText(QStringLiteral("条件单")));
        else
            self->popTipMessage(failure.message.isEmpty() ? kNotTakenText : failure.message);
    };
    qz::Request::send<CommonBoolResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockCondOrderSetRequestMsgType, &request,
        [self](const CommonBoolResponse &answer) {
            if (self)
                self->stockCondOrderSetCallback(answer.success());
        },
        std::move(options));
    // Tells that the request was handed over; the server's answer comes later through
    // stockCondOrderSetCallback or onFailure.
    Q_EMIT orderSent(request);
}

void QZCondOrderFormLogic::stockCondOrderSetCallback(bool success)
{
    if (success) {
        QZNotificationCenter::defaultCenter()->post(QLatin1String(kClinchaDealNotification));
        return;
    }
    // Not set: say so; the form keeps the order for another try.
    popTipMessage(kNotTakenText);
}

// finished runs when the tip is dismissed, so the screen hears of it after the member has read the
// text. Without a tip service it runs at once.
void QZCondOrderFormLogic::popTipMessage(const QString &text)
{
    const QPointer<QZCondOrderFormLogic> self(this);
    const auto dismissed = [self] {
        if (self)
            self->finished();
    };
    if (m_services.showTip)
        m_services.showTip(text, dismissed);
    else
        dismissed();
}

void QZCondOrderFormLogic::popWcMessage(const QString &text)
{
    const QPointer<QZCondOrderFormLogic> self(this);
    const auto answered = [self](bool go) {
        if (!self)
            return;
        // A yes leads on to the confirmation and not straight to the sending, so the member may be
        // asked twice.
        if (go)
            self->placeAnOrder();
        else
            self->finished();
    };
    if (m_services.showWarning)
        m_services.showWarning(text, answered);
    else
        answered(false);
}

void QZCondOrderFormLogic::finished()
{
    Q_EMIT resultCallBack();
}

// ---- Modifying --------------------------------------------------------------------------------

void QZCondOrderFormLogic::setCondOrder(const CondOrder &order)
{
    // Kept whole, because condOrder changes only the fields this form edits and hands the others
    // back as they came.
    m_condOrder = order;
    const qint64 market = QZCondOrderCodes::marketOfExchange(QZCondOrderCodes::wire(order.exchangetype()), m_markType);
    // Done first: a change of market resets both labels to placeholders and would wipe what is
    // filled in below. The times must also be read in the new market's zone.
    if (market != m_markType)
        setMarkType(market);
    const QString cond1 = QZCondOrderCodes::wire(order.cond1type());
    if (cond1 == QLatin1String(QZCondOrderCodes::kTimeReached)) {
        const QString value = QZCondOrderCodes::wire(order.cond1value());
        // The calendar may not list this day any more; unplaceableTip then asks for another date
        // before a new order can be sent.
        m_triggerLabel = m_calendar->labelOfInstant(value);
        // The order's own time, not the picker's default.
        const QString dateTime = QZCondOrderCodes::dateTimeOfInstant(value, m_calendar->zone());
        // A full "yyyy-MM-dd HH:mm:ss" has 19 characters, with the time in the eight from position
        // 11. An unreadable instant gives an empty text, and the picker keeps its time.
        if (dateTime.size() >= 19) {
            m_pickerTime = dateTime.mid(11, 8);
            Q_EMIT pickerTimeWanted(m_pickerTime);
        }
        m_appendOn = QZCondOrderCodes::wire(order.condandor()) == QLatin1String(QZCondOrderCodes::kJoinAnd);
        if (m_appendOn) {
            const QString cond2 = QZCondOrderCodes::wire(order.cond2type());
            // Another code leaves the comparison chosen in the form as it is.
            if (cond2 == QLatin1String("1") || cond2 == QLatin1String("2"))
                m_condAddPriType = cond2;
            m_addPriceText = QZCondOrderCodes::wire(order.cond2value());
        }
        // Needs the trigger label set above, as it looks up that label to set m_index and to move
        // validity to the same day.
        orderTypeSwitch(true);
    } else if (cond1 == QLatin1String(QZCondOrderCodes::kPriceAtLeast)
               || cond1 == QLatin1String(QZCondOrderCodes::kPriceAtMost)) {
        orderTypeSwitch(false);
        m_condPriType = cond1;
        m_priceText = QZCondOrderCodes::wire(order.cond1value());
    }
    const QString end = QZCondOrderCodes::wire(order.endtime());
    // The end time is read as a dashed date text, unlike the trigger value above, which is a
    // number of milliseconds.
    const QDate endDate = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
    if (endDate.isValid()) {
        // Set after orderTypeSwitch, which would otherwise replace the order's validity with its
        // trigger date.
        m_validityLabel = endDate.toString(QStringLiteral("MM/dd")) + QZCondOrderCalendar::weekdayName(endDate);
        // Marks the date as the order's own, so takeCalendar leaves it alone even when the
        // calendar does not list it.
        m_validityOfOrder = true;
    }
    Q_EMIT changed();
}

CondOrder QZCondOrderFormLogic::condOrder()
{
    // The conditions are written into the held order itself, so a second call starts from the
    // values of the first.
    CondOrder &order = m_condOrder;
    if (m_isPriOrder) {
        order.set_cond1type(m_condPriType.toStdString());
        order.set_cond1value(m_priceText.toStdString());
        // The second condition is cleared explicitly, or an order changed from a time trigger to a
        // price would keep its old one.
        order.set_condandor(QZCondOrderCodes::kJoinNoneModified);
        order.set_cond2type("");
        order.set_cond2value("");
    } else {
        order.set_cond1type(QZCondOrderCodes::kTimeReached);
        order.set_cond1value(triggerInstant().toStdString());
        if (m_appendOn) {
            order.set_condandor(QZCondOrderCodes::kJoinAnd);
            order.set_cond2type(m_condAddPriType.toStdString());
            order.set_cond2value(m_addPriceText.toStdString());
        } else {
            order.set_condandor(QZCondOrderCodes::kJoinNoneModified);
            order.set_cond2type("");
            order.set_cond2value("");
        }
    }
    // The times are converted in the copy alone. Converted in the held order, the start time would
    // be read as a dashed date on the next call and come out as "0".
    CondOrder copy = order;
    // The start time the server sent, read as its end time is read.
    const QString start = QZCondOrderCodes::wire(order.starttime());
    if (!start.isEmpty())
        copy.set_starttime(QZCondOrderCodes::serverInstantText(start, m_calendar->zone()).toStdString());
    const int entry = m_calendar->indexOfLabel(m_validityLabel);
    // A validity date the calendar does not list leaves the held order's end time untouched.
    if (entry >= 0)
        copy.set_endtime(m_calendar->endOfDay(entry).toStdString());
    return copy;
}
