/*
 * Turns a pair of server timestamps into the clock's button and menu texts. Each refresh formats
 * both times, fills gaps with the placeholder, then picks the button text by the choice that
 * additem last stored. The same refresh watches Beijing time for the moment that sets off the
 * block-list query.
 */
#include "shell/statusbar/MarketClockRule.h"

#include "common/text/QZDateText.h"
#include "shell/statusbar/IndexTicker.h"

namespace qz {

namespace {

constexpr int kTwelveHours = 43200;

} // namespace

MarketClockRule::MarketClockRule(std::function<void()> queryBlockList)
    : m_queryBlockList(std::move(queryBlockList))
{
}

QString MarketClockRule::timeText(const QString &timestamp)
{
    if (timestamp.isNull())
        return QString();
    const QString text = QZDateText::timestampDateTimeText(timestamp);
    if (text.isNull())
        return QString();
    // Cuts a leading "yyyy-", so "yyyy-MM-dd 17:00:00" becomes "MM/dd 17:00:00"; the fixed
    // positions 6 and 9 used below rely on this layout.
    return text.mid(5).replace(QLatin1Char('-'), QLatin1Char('/'));
}

bool MarketClockRule::smartShowsBeijing(const QString &beijingText, int offsetFromUSEastern)
{
    // Hour and minute join into one decimal number: "MM/dd 09:30:00" gives 930. The placeholder
    // gives 0, below either start, so smart time then shows the US text.
    const int hhmm = QString(beijingText.mid(6, 2) + beijingText.mid(9, 2)).toInt();
    // 02:56, not 03:00, is the summer bound.
    const int start = offsetFromUSEastern > kTwelveHours ? 320 : 256;
    return start <= hhmm && hhmm <= 1600;
}

MarketClockRule::Texts MarketClockRule::refresh(const QString &beijingTimestamp,
                                                const QString &usTimestamp)
{
    const QString placeholder = QLatin1String(kPlaceholder);
    QString b = timeText(beijingTimestamp);
    QString u = timeText(usTimestamp);
    const bool known = !b.isNull();
    if (b.isNull())
        b = placeholder;
    if (u.isNull())
        u = placeholder;
    Texts texts;
    texts.usItem = QStringLiteral("美东(US) %1").arg(u);
    texts.beijingItem = QStringLiteral("北京(CN) %1").arg(b);
    const QString cn = QStringLiteral("CN %1").arg(b);
    const QString us = QStringLiteral("US %1").arg(u);
    switch (m_index) {
    case kUSEastern:
        texts.button = us;
        break;
    case kSmart:
        texts.button =
            smartShowsBeijing(b, IndexTicker::zoneOffsetFromUSEastern()) ? cn : us;
        break;
    default:
        texts.button = cn;
        break;
    }
    if (known && !m_isFirstUpdate && b.mid(6, 8) == QLatin1String(kBlockListTime)) {
        // Set before the call and not reset in this class, so later refreshes within the same
        // second do not query again.
        m_isFirstUpdate = true;
        if (m_queryBlockList)
            m_queryBlockList();
    }
    return texts;
}

void MarketClockRule::additem(int tag)
{
    if (tag == kBeijing || tag == kUSEastern || tag == kSmart)
        m_index = tag;
}

} // namespace qz
