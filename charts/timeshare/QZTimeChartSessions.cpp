/*
 * Turns a day's market, security kind and grey-market flag into a count of minute slots and a row
 * of time texts, then sets those texts under the chart as labels. reloadTimeTags looks both up in
 * the session table and stores them; drawTimeTags later pairs the stored texts with frames, so a
 * reload has to come first. setMarketType, setIsPreIpo and noteNewSecurity raise a reset flag on a
 * change that needs new labels; drawTimeTags then drops the old ones, and the routine it runs
 * lowers the flag. Without a reset, labels are reused by index.
 */
#include "charts/timeshare/QZTimeChartSessions.h"

#include <QVariantMap>

namespace qz {

namespace {

// Index-future positions in trading hours from 17:15, by width class.
const QList<double> &futuresPositionsOfClass(int widthClass)
{
    // Breaks take no width, so the day is 14 hours long: 7.75 from 17:15 to 01:00, 2.75 from 09:15
    // to noon and 3.5 from 13:00 to 16:30. Thus 10:00 sits at 7.75 + 0.75 = 8.5, and midnight,
    // where the second date stands, at 6.75.
    static const QList<double> narrow{0, 6.75, 14};
    static const QList<double> small{0, 2.75, 6.75, 10.5, 14};
    static const QList<double> medium{0, 2.75, 4.75, 6.75, 8.5, 10.5, 12.5, 14};
    static const QList<double> wide{0,   1.75, 2.75, 3.75, 4.75, 5.75, 6.75,
                                    7.75, 8.5, 9.5,  10.5, 11.5, 12.5, 14};
    switch (widthClass) {
    case 0: return narrow;
    case 1: return small;
    case 2: return medium;
    default: return wide;
    }
}

// The texts must match futuresPositionsOfClass entry for entry, 3, 5, 8 or 14 of them by class,
// because placement pairs the two lists by index. A text added here needs its position there.
QStringList futuresTips(int widthClass, const QString &first, const QString &second)
{
    switch (widthClass) {
    case 0: return {first, second, QStringLiteral("16:30")};
    case 1: return {first, QStringLiteral("20:00"), second, QStringLiteral("13:00"), QStringLiteral("16:30")};
    case 2:
        return {first,
                QStringLiteral("20:00"),
                QStringLiteral("22:00"),
                second,
                QStringLiteral("10:00"),
                QStringLiteral("13:00"),
                QStringLiteral("15:00"),
                QStringLiteral("16:30")};
    default:
        return {first,
                QStringLiteral("19:00"),
                QStringLiteral("20:00"),
                QStringLiteral("21:00"),
                QStringLiteral("22:00"),
                QStringLiteral("23:00"),
                second,
                QStringLiteral("09:15"),
                QStringLiteral("10:00"),
                QStringLiteral("11:00"),
                QStringLiteral("13:00"),
                QStringLiteral("14:00"),
                QStringLiteral("15:00"),
                QStringLiteral("16:30")};
    }
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// An invalid date gives an empty text; 5 March gives "03/05".
QString monthDay(const QDate &date)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.month()) + QLatin1Char('/') + twoDigits(date.day());
}

// A mark that is no map, or holds no date, gives an empty text.
QString markDate(const QVariant &mark)
{
    return mark.toMap().value(QStringLiteral("date")).toString();
}

} // namespace

bool QZTimeChartSessions::isIndexFuture(const Day &day)
{
    return day.marketType == 0 && day.stockType == kIndexFutureStockType;
}

// The index future is asked about first, so it gets its own placement even with the grey-market
// flag set.
QZTimeChartSessions::Routine QZTimeChartSessions::routineFor(const Day &day)
{
    if (isIndexFuture(day))
        return Routine::HKFutures;
    if (day.isPreIpo)
        return Routine::PreIpo;
    return Routine::Regular;
}

// The same width has to reach this at reload and at placement: the class picks the texts in the
// one and the positions in the other.
int QZTimeChartSessions::futuresWidthClass(double xWidth)
{
    if (xWidth < 266)
        return 0;
    if (xWidth < 434)
        return 1;
    if (xWidth <= 596)
        return 2;
    return 3;
}

QList<double> QZTimeChartSessions::futuresPositions(double xWidth)
{
    return futuresPositionsOfClass(futuresWidthClass(xWidth));
}

QString QZTimeChartSessions::scaleDateText(const QString &date)
{
    // Eight characters ending in "0315" are cut to these four and become "03/15"; a text that
    // arrives with four characters gets the slash too.
    QString text = date.size() == 8 ? date.right(4) : date;
    if (text.size() == 4)
        text.insert(2, QLatin1Char('/'));
    return text;
}

QStringList QZTimeChartSessions::futuresDates(const std::optional<QVariantList> &scales,
                                              const QDate &serverDate)
{
    if (scales && !scales->isEmpty()) {
        const QVariantList &marks = *scales;
        // The fourth mark gives the second date. A shorter list gives its last mark instead, so a
        // single mark yields the same date twice.
        const QVariant &second = marks.size() >= 4 ? marks.at(3) : marks.last();
        return {scaleDateText(markDate(marks.first())), scaleDateText(markDate(second))};
    }
    // The next calendar day, not the next trading day: 31 January gives "01/31" and "02/01". An
    // invalid server date still yields two entries, both empty.
    return {monthDay(serverDate), monthDay(serverDate.isValid() ? serverDate.addDays(1) : QDate())};
}

QZTimeChartSessions::Table QZTimeChartSessions::sessionTable(const Day &day, double xWidth)
{
    // The grey market first, whatever the market.
    if (day.isPreIpo) {
        // Both grey-market sessions last 135 minutes, 14:15 to 16:30 or 16:15 to 18:30; a status
        // other than "2" gives the later one.
        if (day.tradeDateStatus == QLatin1String("2"))
            return {135, {QStringLiteral("14:15"), QStringLiteral("15:00"), QStringLiteral("16:00"),
                          QStringLiteral("16:30")}};
        return {135, {QStringLiteral("16:15"), QStringLiteral("17:00"), QStringLiteral("18:00"),
                      QStringLiteral("18:30")}};
    }
    switch (day.marketType) {
    case 2:
        return {390,
                {QStringLiteral("09:30"), QStringLiteral("10:00"), QStringLiteral("11:00"),
                 QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("14:00"),
                 QStringLiteral("15:00"), QStringLiteral("16:00")}};
    case 1:
        // Two sessions of 120 minutes and one slot more.
        return {241,
                {QStringLiteral("09:30"), QStringLiteral("10:30"), QStringLiteral("13:00"),
                 QStringLiteral("14:00"), QStringLiteral("15:00")}};
    case 0:
        if (day.stockType == kIndexFutureStockType) {
            // The 840 slots are the 14 trading hours. Here the texts depend on the width, so a
            // resize into another width class needs a reload.
            const QStringList dates = futuresDates(day.scales, day.serverDate);
            return {840, futuresTips(futuresWidthClass(xWidth), dates.value(0), dates.value(1))};
        }
        // 2.5 hours before the noon break and 3 after it make 330 minutes, plus one slot. 12:00
        // has no text because it would share its place with 13:00.
        return {331,
                {QStringLiteral("09:30"), QStringLiteral("10:00"), QStringLiteral("11:00"),
                 QStringLiteral("13:00"), QStringLiteral("14:00"), QStringLiteral("15:00"),
                 QStringLiteral("16:00")}};
    default:
        return {331,
                {QStringLiteral("09:30"), QStringLiteral("10:00"), QStringLiteral("11:00"),
                 QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("14:00"),
                 QStringLiteral("15:00"), QStringLiteral("16:00")}};
    }
}

void QZTimeChartSessions::setMarketType(qint64 marketType)
{
    // Compared before the store below, or no change would be seen. The flag is raised but not
    // lowered here, so a market changed and changed back before the next placement still resets.
    if (marketType != m_day.marketType)
        m_shouldResetTimeTags = true;
    m_day.marketType = marketType;
}

void QZTimeChartSessions::setIsPreIpo(bool isPreIpo)
{
    if (isPreIpo != m_day.isPreIpo)
        m_shouldResetTimeTags = true;
    m_day.isPreIpo = isPreIpo;
}

bool QZTimeChartSessions::isKindChange(qint64 oldStockType, qint64 newStockType)
{
    // From 8 to 1 counts, from 1 to 2 does not: kinds other than the index future share their
    // table and routine, so their labels can stay.
    return oldStockType != newStockType
           && (oldStockType == kIndexFutureStockType || newStockType == kIndexFutureStockType);
}

void QZTimeChartSessions::noteNewSecurity(qint64 marketType, qint64 stockType, bool isPreIpo)
{
    if (isPreIpo != m_day.isPreIpo || marketType != m_day.marketType
        || isKindChange(m_day.stockType, stockType))
        m_shouldResetTimeTags = true;
    m_day.marketType = marketType;
    m_day.stockType = stockType;
    m_day.isPreIpo = isPreIpo;
}

void QZTimeChartSessions::reloadTimeTags(const std::optional<QVariantList> &scales,
                                         const QDate &serverDate, double xWidth)
{
    // The market, kind, grey-market flag and trade status must be stored before this call, since
    // the table is read from the whole of m_day. The labels keep their old texts until the next
    // placement.
    m_day.scales = scales;
    m_day.serverDate = serverDate;
    const Table table = sessionTable(m_day, xWidth);
    m_maxCount = table.maxCount;
    m_timeTips = table.timeTips;
}

// Text, frame and visibility are left to the placing routine, which also realigns the first and
// last label. The colour is set here alone, so a reused label keeps the one it was made with until
// a reset drops it.
QZPaintedText QZTimeChartSessions::makeLabel(const QColor &textColor) const
{
    QZPaintedText label;
    label.color = textColor;
    label.fontSize = kLabelFontSize;
    label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    return label;
}

void QZTimeChartSessions::drawTimeTags(const Layout &layout, const QColor &textColor)
{
    // The flag stays up past this point because drawHorizontalTimeTags reads it to decide whether
    // it may make labels; lowered here, the cleared list would stay empty.
    if (m_shouldResetTimeTags)
        m_timeTipsLbl.clear();
    switch (routineFor(m_day)) {
    case Routine::HKFutures: drawHKFuturesHorTimeTags(layout, textColor); break;
    case Routine::PreIpo: drawPreIpoHorizontalTimeTags(layout, textColor); break;
    case Routine::Regular: drawHorizontalTimeTags(layout, textColor); break;
    }
}

void QZTimeChartSessions::drawHorizontalTimeTags(const Layout &layout, const QColor &textColor)
{
    const double W = layout.volumeFrame.width();
    const double L = layout.bottomFrame.left();
    const double R = layout.bottomFrame.right();
    const double y = layout.bottomFrame.y() + 1;
    const qsizetype n = m_timeTips.size();
    const qint64 market = m_day.marketType;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    for (qsizetype i = 0; i < n; ++i) {
        if (i >= m_timeTipsLbl.size()) {
            // Labels are made only on a reset; otherwise the pass ends here.
            if (!m_shouldResetTimeTags)
                break;
            m_timeTipsLbl.append(makeLabel(textColor));
        }
        QZPaintedText &label = m_timeTipsLbl[i];
        label.text = m_timeTips.at(i);

        bool hidden = false;
        // On a narrow chart the opening, 13:00 and the close remain: indexes 0, 3 and 6 for Hong
        // Kong, 0, 2 and 4 for A-shares, 0, 4 and 7 for the US.
        if (W < 350) {
            switch (market) {
            case 0: hidden = i == 1 || i == 2 || i == 4 || i == 5 || i >= 7; break;
            case 1: hidden = i == 1 || i == 3 || i >= 5; break;
            case 2: hidden = i == 1 || i == 2 || i == 3 || i == 5 || i == 6 || i >= 8; break;
            default: break;
            }
        } else if (market == 0 ? W < 460 : (market != 1 && W < 530)) {
            // The second label stands just half an hour in. At a width of 400 in Hong Kong its
            // frame starts about 13 pt from the left edge while the opening's ends at 42, so the
            // two would overlap.
            hidden = i == 0;
        }
        label.hidden = hidden;

        if (market == 0 || market == 2) {
            const double hour = W / (market == 0 ? 5.5 : 6.5);
            if (i == 0) {
                label.frame = QRectF(L - 4, y, kLabelWidth, kLabelHeight);
                label.alignment = left;
            } else if (i == n - 1) {
                // With Hong Kong's 7 texts, n - 1.5 is 5.5 hours, the full width, so the frame
                // ends at the area's right edge; the US has 8 texts and 6.5 hours.
                label.frame = QRectF(L + (n - 1.5) * hour - kLabelWidth, y, kLabelWidth, kLabelHeight);
                label.alignment = right;
            } else {
                // Index 1 is 10:00, half an hour in, and the next ones follow an hour apart. Hong
                // Kong's 13:00 at index 3 lands on 2.5 hours, as the noon break takes no width.
                label.frame = QRectF(L + (i - 0.5) * hour - kLabelWidth / 2, y, kLabelWidth, kLabelHeight);
            }
        } else if (market == 1) {
            // Five texts leave four equal gaps; the test keeps a single text from dividing by
            // zero.
            const double quarter = n > 1 ? W / (n - 1) : W;
            if (i == 0) {
                label.frame = QRectF(L - 4, y, kLabelWidth, kLabelHeight);
                label.alignment = left;
            } else if (i == n - 1) {
                label.frame = QRectF(R - kLabelWidth, y, kLabelWidth, kLabelHeight);
                label.alignment = right;
            } else if (i == 2) {
                label.frame = QRectF(layout.bottomFrame.center().x() - 46, y, 92, kLabelHeight);
            } else {
                label.frame = QRectF(L + i * quarter - kLabelWidth / 2, y, kLabelWidth, kLabelHeight);
            }
        } else {
            label.frame = QRectF();
        }
    }
    m_shouldResetTimeTags = false;
}

void QZTimeChartSessions::drawPreIpoHorizontalTimeTags(const Layout &layout, const QColor &textColor)
{
    const double W = layout.volumeFrame.width();
    const double L = layout.bottomFrame.left();
    const double R = layout.bottomFrame.right();
    const double y = layout.bottomFrame.y() + 1;
    // 135 minutes are 4.5 half hours. The second text is 45 minutes in, at 1.5 of them, and the
    // third 105 minutes in, at 3.5; this holds for both sessions.
    const double halfHour = W / 4.5;
    const qsizetype n = m_timeTips.size();

    for (qsizetype i = 0; i < n; ++i) {
        if (i >= m_timeTipsLbl.size())
            m_timeTipsLbl.append(makeLabel(textColor));
        QZPaintedText &label = m_timeTipsLbl[i];
        label.text = m_timeTips.at(i);
        if (i == 0) {
            label.frame = QRectF(L - 4, y, kLabelWidth, kLabelHeight);
            label.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (i == n - 1) {
            label.frame = QRectF(R - kLabelWidth, y, kLabelWidth, kLabelHeight);
            label.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (i == 1) {
            label.frame = QRectF(L + 1.5 * halfHour - kLabelWidth / 2, y, kLabelWidth, kLabelHeight);
        } else if (i == 2) {
            label.frame = QRectF(L + 3.5 * halfHour - kLabelWidth / 2, y, kLabelWidth, kLabelHeight);
        } else {
            label.frame = QRectF();
        }
        label.hidden = W < 350 && i >= 2;
    }
    // Labels left from a longer row are hidden, not removed, so a later pass can reuse them.
    for (qsizetype i = n; i < m_timeTipsLbl.size(); ++i)
        m_timeTipsLbl[i].hidden = true;
    m_shouldResetTimeTags = false;
}

void QZTimeChartSessions::drawHKFuturesHorTimeTags(const Layout &layout, const QColor &textColor)
{
    const double xWidth = layout.xWidth;
    const double hour = xWidth / 14;
    const double L = layout.bottomFrame.left();
    const double y = layout.bottomFrame.y() + 1;
    const QList<double> positions = futuresPositions(xWidth);
    const qsizetype n = m_timeTips.size();

    for (qsizetype i = 0; i < n; ++i) {
        if (i >= m_timeTipsLbl.size())
            m_timeTipsLbl.append(makeLabel(textColor));
        QZPaintedText &label = m_timeTipsLbl[i];
        label.text = m_timeTips.at(i);
        // Texts picked for a wider class than this layout's can outnumber the positions; the
        // surplus is hidden before positions.at would run past its end.
        if (i >= positions.size()) {
            label.hidden = true;
            continue;
        }
        const double at = positions.at(i) * hour;
        if (i == 0) {
            label.frame = QRectF(L + at - 2, y, kFuturesLabelWidth, kLabelHeight);
            label.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (i == n - 1) {
            label.frame = QRectF(L + xWidth - 30, y, kFuturesLabelWidth, kLabelHeight);
            label.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else {
            label.frame = QRectF(L + at - kFuturesLabelWidth / 2, y, kFuturesLabelWidth, kLabelHeight);
        }
        // An earlier pass with fewer texts may have hidden this label.
        label.hidden = false;
    }
    // When the row shrinks from 14 texts to 8, labels 8 to 13 are hidden here.
    for (qsizetype i = n; i < m_timeTipsLbl.size(); ++i)
        m_timeTipsLbl[i].hidden = true;
    m_shouldResetTimeTags = false;
}

} // namespace qz
