/*
 * Decides which market's three indices are on display and prepares their texts and tones. An
 * answer enters through takeAnswer(), which stores the lists and lets changeReloadTypeAction()
 * pick one by the display mode; PMDDataReload() then fills the slots and the premium slot. In the
 * timed and rotation modes m_isAutoReload and m_autoCarouselTag carry the turn from one answer to
 * the next. JumpOnMarketAction() reads the same state to find the entry behind a click.
 */
#include "shell/statusbar/IndexTicker.h"

#include "common/text/QZDateText.h"
#include "platform/QZClock.h"
#include "platform/QZMarketZone.h"

#include <cstdlib>

namespace qz {

namespace {

// 13 * 3600 seconds, the gap between a UTC+8 zone and US Eastern in winter; in summer it is 12
// hours, or 43200.
constexpr int kThirteenHours = 46800;

// list() returns a reference, so an unknown number needs an empty list that outlives the call.
const IndexTicker::List &indexTickerEmptyList()
{
    static const IndexTicker::List empty;
    return empty;
}

} // namespace

IndexTicker::IndexTicker(std::function<bool()> supportAStock)
    : m_supportAStock(std::move(supportAStock))
{
}

const IndexTicker::List &IndexTicker::list(int n) const
{
    switch (n) {
    case kMarketHK:
        return m_hKList;
    case kMarketAShare:
        return m_SHList;
    case kMarketUS:
        return m_uSList;
    default:
        return indexTickerEmptyList();
    }
}

// The US list is the second argument, although its market number is 2 and the A-shares' is 1.
void IndexTicker::takeAnswer(const List &hk, const List &us, const List &ashare)
{
    m_hKList = hk;
    m_uSList = us;
    m_SHList = ashare;
    changeReloadTypeAction();
}

// With A-shares, m_isAutoReload names the coming market: true gives A-shares, false Hong Kong, and
// each call flips it. After additem(4) has set it to true, successive answers in Asian hours show
// A-shares, Hong Kong, A-shares. The US branch leaves the flag alone.
int IndexTicker::timedMarket()
{
    if (comperStocksStatus() && m_uSList.size() == 3) {
        if (!supportAStock())
            return kMarketHK;
        const bool wasAutoReload = m_isAutoReload;
        m_isAutoReload = !wasAutoReload;
        return wasAutoReload ? kMarketAShare : kMarketHK;
    }
    return kMarketUS;
}

// The first three modes have the same numbers as the markets, so m_showType doubles as the list
// number. The timed and rotation modes may advance their state, so an extra call uses up a turn.
void IndexTicker::changeReloadTypeAction()
{
    switch (m_showType) {
    case kModeHK:
    case kModeAShare:
    case kModeUS:
        PMDDataReload(m_showType);
        break;
    case kModeTimed:
        PMDDataReload(timedMarket());
        break;
    case kModeRotation:
        reloadData();
        break;
    default:
        break;
    }
}

void IndexTicker::reloadData()
{
    // The position names the market to show now and is then moved to the next: 0, 1, 2 and back to
    // 0. It moves even when PMDDataReload() refuses the list, so one short list does not stall the
    // rotation.
    if (supportAStock()) {
        switch (m_autoCarouselTag) {
        case 0:
            PMDDataReload(kMarketHK);
            m_autoCarouselTag = 1;
            break;
        case 1:
            PMDDataReload(kMarketAShare);
            m_autoCarouselTag = 2;
            break;
        case 2:
            PMDDataReload(kMarketUS);
            m_autoCarouselTag = 0;
            break;
        default:
            break;
        }
        return;
    }
    switch (m_autoCarouselTag) {
    // Position 1 is the A-shares' own; when their support went away while
    // the rotation stood there, carry on from Hong Kong instead of stopping.
    case 0:
    case 1:
        PMDDataReload(kMarketHK);
        m_autoCarouselTag = 2;
        break;
    case 2:
        PMDDataReload(kMarketUS);
        m_autoCarouselTag = 0;
        break;
    default:
        break;
    }
}

IndexTicker::Tone IndexTicker::toneForChange(const QString &highAndLow)
{
    // Text that is not a number converts to 0 and so counts as unchanged.
    const float change = highAndLow.toFloat();
    if (change > 0)
        return Tone::Rise;
    if (change < 0)
        return Tone::Fall;
    return Tone::Same;
}

void IndexTicker::PMDDataReload(int n)
{
    const List &entries = list(n);
    // This also stops unknown market numbers, for which list() returns an empty list. The slots,
    // the premium and m_shownMarket all keep their values then.
    if (entries.size() != kSlotCount)
        return;
    m_shownMarket = n;
    for (int i = 0; i < kSlotCount; ++i) {
        const Entry &entry = entries.at(i);
        // An entry with all four texts empty leaves its slot as it was.
        if (!hasText(entry.name) && !hasText(entry.lastPrice) && !hasText(entry.highAndLow)
            && !hasText(entry.highAndLowLimited))
            continue;
        Slot &slot = m_slots[i];
        // Only the third slot can hold the future. It gets a fixed name and shows the price alone.
        const bool future = i == 2 && entry.dataType == QLatin1String(kIndexFutureDataType);
        slot.name = future ? QStringLiteral("期指") : entry.name;
        // A rise gets its plus signs from the format below, while a fall brings its own minus:
        // 100, 2 and 0.5 give "100 +2 +0.5%".
        slot.tone = toneForChange(entry.highAndLow);
        // The title goes with the name even under the pointer: a slot kept
        // from the last market would show one index's name over another's
        // figures.
        if (future)
            slot.title = entry.lastPrice;
        else if (entry.highAndLow.toFloat() > 0)
            slot.title = QStringLiteral("%1 +%2 +%3%").arg(entry.lastPrice, entry.highAndLow,
                                                          entry.highAndLowLimited);
        else
            slot.title = QStringLiteral("%1 %2 %3%").arg(entry.lastPrice, entry.highAndLow,
                                                        entry.highAndLowLimited);
    }
    const Entry &third = entries.at(2);
    if (third.dataType == QLatin1String(kIndexFutureDataType)) {
        // The sign picks label and tone, and the title shows the size alone: -12 gives "12" with
        // 高水 and Rise, 12 gives "12" with 低水 and Fall. Zero goes with the positive side.
        const int value = third.premiumOrDiscount.toInt();
        m_premium.visible = true;
        m_premium.title = QString::number(std::abs(value));
        m_premium.label = value < 0 ? QStringLiteral("高水") : QStringLiteral("低水");
        m_premium.tone = value < 0 ? Tone::Rise : Tone::Fall;
    } else {
        // Label, title and tone keep their last values, so they mean something only while visible
        // is true.
        m_premium.visible = false;
    }
}

int IndexTicker::zoneOffsetFromUSEastern()
{
    // Both offsets are taken at the same instant, so daylight saving is included: 28800 - (-18000)
    // = 46800 for UTC+8 in winter.
    const QDateTime now = QZClock::shared()->now();
    return QZMarketZone::exchange().offsetFromUtc(now)
           - QZDateText::usEasternZone().offsetFromUtc(now);
}

bool IndexTicker::asianHoursAt(const QDateTime &now, int offsetFromUSEastern)
{
    // Whole seconds, as the date-time text compares them.
    const QDateTime second = now.addMSecs(-(now.time().msec()));
    // The US close at 16:00 Eastern falls at 05:00 with a gap of 13 hours and at 04:00 with 12.
    const QTime startTime = offsetFromUSEastern == kThirteenHours ? QTime(5, 0, 0) : QTime(4, 0, 0);
    const QDateTime start(second.date(), startTime, second.timeZone());
    const QDateTime end(second.date(), QTime(16, 0, 0), second.timeZone());
    // Both ends are excluded after the milliseconds are dropped: with a 05:00 start, 05:00:00.900
    // is still outside, 05:00:01 is inside, and 15:59:59.999 is the last moment inside.
    return start < second && second < end;
}

bool IndexTicker::comperStocksStatus() const
{
    // asianHoursAt() takes the date and the hours from the zone of its argument, so now is
    // converted first.
    return asianHoursAt(QZClock::shared()->now().toTimeZone(QZMarketZone::exchange()),
                        zoneOffsetFromUSEastern());
}

int IndexTicker::compareDate(const QString &a, const QString &b)
{
    const QTimeZone &zone = QZMarketZone::exchange();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QDateTime first = QDateTime::fromString(a, format);
    QDateTime second = QDateTime::fromString(b, format);
    // setTimeZone() keeps the clock reading and only changes the zone it is read in. The result's
    // sign is the reverse of the usual comparison: 09:30 against 10:00 on the same day gives 1.
    first.setTimeZone(zone);
    second.setTimeZone(zone);
    if (first < second)
        return 1;
    if (second < first)
        return -1;
    return 0;
}

QList<IndexTicker::MenuItem> IndexTicker::buildMenu()
{
    QList<MenuItem> items{{QStringLiteral("港股"), 1}};
    // The tags do not close up when this item is left out: the menu then carries 1, 3, 4 and 5,
    // which additem() still maps to the right modes.
    if (supportAStock())
        items.append({QStringLiteral("沪深"), 2});
    items.append({QStringLiteral("美股"), 3});
    items.append({QStringLiteral("定时切换"), 4});
    items.append({QStringLiteral("自动轮播"), 5});
    m_showType = kModeRotation;
    return items;
}

void IndexTicker::additem(int tag)
{
    if (tag < 1 || tag > 5)
        return;
    m_showType = tag - 1;
    // Makes A-shares the first market of the alternation, where they are supported.
    if (tag == 4)
        m_isAutoReload = true;
    if (tag == 5)
        m_autoCarouselTag = 0;
}

void IndexTicker::setHover(int slot, bool hover)
{
    if (slot >= 0 && slot < kSlotCount)
        m_hover[slot] = hover;
}

bool IndexTicker::hover(int slot) const
{
    return slot >= 0 && slot < kSlotCount && m_hover[slot];
}

void IndexTicker::clearHover()
{
    m_hover.fill(false);
}

// Undoes the step reloadData() has already taken: after Hong Kong the position is 1 with A-shares
// and 2 without, and both lead back to Hong Kong. Position 0 follows the US list either way.
std::optional<int> IndexTicker::jumpReloadData(int selectIndex) const
{
    if (supportAStock()) {
        switch (selectIndex) {
        case 2:
            return kMarketAShare;
        case 1:
            return kMarketHK;
        case 0:
            return kMarketUS;
        default:
            return std::nullopt;
        }
    }
    switch (selectIndex) {
    case 2:
        return kMarketHK;
    case 0:
        return kMarketUS;
    default:
        return std::nullopt;
    }
}

// Works the market out from the mode, not from m_shownMarket. senderTitle is only tested for being
// empty. The timed mode can flip m_isAutoReload, so the call is not a plain query.
std::optional<IndexTicker::Entry> IndexTicker::JumpOnMarketAction(int tag, const QString &senderTitle)
{
    if (tag < 0 || tag >= kSlotCount || senderTitle.isEmpty())
        return std::nullopt;
    if (m_hKList.size() != 3 || m_uSList.size() != 3)
        return std::nullopt;
    std::optional<int> market;
    switch (m_showType) {
    case kModeHK:
    case kModeAShare:
    case kModeUS:
        market = m_showType;
        break;
    case kModeTimed:
        if (comperStocksStatus() && m_uSList.size() == 3) {
            if (!supportAStock()) {
                market = kMarketHK;
            } else {
                // The flag already points at the next answer; reading it here
                // flips it back, so the clicked market stays one answer more.
                const bool wasAutoReload = m_isAutoReload;
                m_isAutoReload = !wasAutoReload;
                market = wasAutoReload ? kMarketHK : kMarketAShare;
            }
        } else {
            market = kMarketUS;
        }
        break;
    case kModeRotation:
        market = jumpReloadData(m_autoCarouselTag);
        break;
    default:
        break;
    }
    if (!market)
        return std::nullopt;
    const List &entries = list(*market);
    // The A-share list has not been checked for size above, so it may be shorter than the slot
    // number.
    if (tag >= entries.size())
        return std::nullopt;
    return entries.at(tag);
}

} // namespace qz
