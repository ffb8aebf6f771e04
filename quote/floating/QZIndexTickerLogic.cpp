/*
 * Turns each index answer into the one entry to show, with its name, price and tone. additem()
 * sets the mode, rewinds the rotation counter and sends a request; changeReloadTypeAction() takes
 * an answer, picks a list by mode and steps the counter. Entries pass through show(), the one
 * place that writes the text on show, so an answer too short for the position leaves the previous
 * text standing. The timed mode also tests the clock to choose between the US list and the others.
 */
#include "quote/floating/QZIndexTickerLogic.h"

namespace {

const char *const kIndexTickerFormat = "yyyy-MM-dd HH:mm:ss";

QString indexTickerText(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

QZIndexTickerLogic::QZIndexTickerLogic(Services services)
    : m_services(std::move(services))
{
}

void QZIndexTickerLogic::marketEntertainDiversions()
{
    if (m_services.send)
        m_services.send();
}

QZIndexTickerLogic::Tone QZIndexTickerLogic::toneOf(const std::string &change)
{
    // Text that is not a number parses as 0 and so comes out Flat.
    const double value = indexTickerText(change).toDouble();
    if (value > 0)
        return Tone::Rise;
    if (value < 0)
        return Tone::Fall;
    return Tone::Flat;
}

QZIndexTickerLogic::Text QZIndexTickerLogic::reload(const HqIndexSimpleDataVO &entry)
{
    Text text;
    text.tone = toneOf(entry.highandlow());
    if (entry.datatype() == "10009") {
        text.name = QStringLiteral("期指");
        text.price = indexTickerText(entry.lastprice());
        text.premiumShown = true;
        // "-35" gives 高水, "35" and Rise; "35" gives 低水, "35" and Fall. Zero, or text that is no
        // whole number, takes the else branch.
        const int value = indexTickerText(entry.premiumordiscount()).toInt();
        if (value < 0) {
            text.premiumWord = QStringLiteral("高水");
            // Widened before the minus sign, since negating the lowest int would overflow.
            text.premiumValue = QString::number(-qint64(value));
            text.premiumTone = Tone::Rise;
        } else {
            text.premiumWord = QStringLiteral("低水");
            text.premiumValue = QString::number(value);
            text.premiumTone = Tone::Fall;
        }
        return text;
    }
    text.name = indexTickerText(entry.name());
    // One arg() call fills both places, so a percent sign inside the price is not taken for a
    // marker. "18000" and "1.2" give "18000 1.2%".
    text.price = QStringLiteral("%1 %2%").arg(indexTickerText(entry.lastprice()),
                                               indexTickerText(entry.highandlowlimited()));
    return text;
}

void QZIndexTickerLogic::show(const google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO> &list, qint64 index)
{
    // The rotation expects three entries a market; a shorter list keeps the
    // text on show.
    if (index >= 0 && index < list.size())
        m_shown = reload(list.Get(int(index)));
}

void QZIndexTickerLogic::reloadPMDData(const HqIndexSimpleDataListResponse &answer, qint64 market)
{
    const auto &list = market == kHongKong ? answer.hklist() : market == kAShares ? answer.asharelist() : answer.uslist();
    // The counter holds the next position: after entries 0, 1 and 2 it stands at 3 and wraps here.
    if (m_passometer > 2)
        m_passometer = 0;
    show(list, m_passometer);
    ++m_passometer;
}

void QZIndexTickerLogic::reloadListPMDData(const HqIndexSimpleDataListResponse &answer)
{
    qint64 &p = m_passometer;
    // With A-shares there are nine positions, three to a market: p = 4 is A-share entry 1. Without
    // them there are six, and p = 4 is US entry 1. If the permission goes while p is above 5, the
    // rotation restarts at 0.
    if (supportAStock()) {
        if (p > 8)
            p = 0;
        if (p <= 2)
            show(answer.hklist(), p);
        else if (p <= 5)
            show(answer.asharelist(), p - 3);
        else
            show(answer.uslist(), p - 6);
    } else {
        if (p > 5)
            p = 0;
        if (p <= 2)
            show(answer.hklist(), p);
        else
            show(answer.uslist(), p - 3);
    }
    ++p;
}

const std::optional<QZIndexTickerLogic::Text> &
QZIndexTickerLogic::changeReloadTypeAction(const HqIndexSimpleDataListResponse &answer)
{
    switch (m_showType) {
    case kHongKong:
    case kAShares:
    case kUS:
        reloadPMDData(answer, m_showType);
        break;
    case kTimed:
        if (!comperListStocksStatus() || answer.uslist_size() != 3) {
            reloadPMDData(answer, kUS);
        } else if (!supportAStock()) {
            reloadPMDData(answer, kHongKong);
        } else {
            // The flag swaps the market while the counter runs on, so six daytime calls after
            // choosing this mode show Hong Kong 0, A-share 1, Hong Kong 2, A-share 0, Hong Kong 1,
            // A-share 2.
            reloadPMDData(answer, m_isAutoReload ? kHongKong : kAShares);
            m_isAutoReload = !m_isAutoReload;
        }
        break;
    case kCarousel:
        reloadListPMDData(answer);
        break;
    default:
        break;
    }
    return m_shown;
}

int QZIndexTickerLogic::compareDate(const QString &a, const QString &b)
{
    const QDateTime first = QDateTime::fromString(a, QLatin1String(kIndexTickerFormat));
    const QDateTime second = QDateTime::fromString(b, QLatin1String(kIndexTickerFormat));
    if (first < second)
        return 1;
    if (first > second)
        return -1;
    return 0;
}

bool QZIndexTickerLogic::comperListStocksStatus() const
{
    const QTimeZone zone = m_services.zone ? m_services.zone() : QTimeZone::systemTimeZone();
    const QDateTime now = (m_services.now ? m_services.now() : QDateTime::currentDateTime()).toTimeZone(zone);
    const QString nowText = now.toString(QLatin1String(kIndexTickerFormat));
    // In seconds: a UTC+8 zone is 43200 ahead of US Eastern in summer and 46800 in winter, so
    // there the window opens at 04:00 or 05:00.
    const int offset = zone.offsetFromUtc(now) - QTimeZone("US/Eastern").offsetFromUtc(now);
    const QString day = nowText.left(11);
    const QString start = day + (offset == 46800 ? QStringLiteral("05:00:00") : QStringLiteral("04:00:00"));
    const QString end = day + QStringLiteral("16:00:00");
    // Both bounds are exclusive: at exactly 16:00:00 compareDate() gives 0 and the test fails.
    return compareDate(start, nowText) == 1 && compareDate(end, nowText) == -1;
}

QList<QZIndexTickerLogic::MenuItem> QZIndexTickerLogic::menuItems() const
{
    QList<MenuItem> items{{QStringLiteral("港股"), 1}};
    if (supportAStock())
        items.append({QStringLiteral("沪深"), 2});
    items.append({{QStringLiteral("美股"), 3}, {QStringLiteral("定时切换"), 4}, {QStringLiteral("自动轮播"), 5}});
    return items;
}

void QZIndexTickerLogic::additem(int tag)
{
    switch (tag) {
    case 1: m_showType = kHongKong; break;
    case 2: m_showType = kAShares; break;
    case 3: m_showType = kUS; break;
    case 4:
        m_showType = kTimed;
        m_isAutoReload = true;
        break;
    case 5: m_showType = kCarousel; break;
    // An unknown tag changes neither mode nor counter and sends nothing.
    default: return;
    }
    m_passometer = 0;
    marketEntertainDiversions();
}
