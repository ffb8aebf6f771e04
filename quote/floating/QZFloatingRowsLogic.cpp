/*
 * Keeps the table rows and turns quote data into row values, redraw calls and cell texts. The
 * watchlist fills the rows, a snapshot request fetches their quotes, and the answer leads to a
 * subscription for the rows on screen; pushes then change single rows, with redraws held back by a
 * throttle per row. m_rows and m_cache run in parallel, so whatever adds or removes a row must do
 * the same to its throttle. Service and view callbacks are optional and tested before use.
 */
#include "quote/floating/QZFloatingRowsLogic.h"

#include "common/CommonTools.h"
#include "quote/floating/QZSnapshotRows.h"

#include <QDebug>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

QString floatingRowsText(const std::string &s)
{
    return QString::fromStdString(s);
}

// True for Hong Kong stocks other than indexes, which callers hold back without Level-2. market
// starts at 3, not 0, so a value left unset wouldn't count as Hong Kong.
bool floatingRowsIsPlainHongKong(const std::string &dataType)
{
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, QString::fromStdString(dataType));
    return market == 0 && !CommonTools::isIndexType(stockType);
}

// Change and change in per cent of a pushed price against the close.
void floatingRowsChange(const std::string &lastText, const std::string &preText, QString *change, QString *percent)
{
    // Text that isn't a number reads as 0 and so counts as missing.
    const float last = QString::fromStdString(lastText).toFloat();
    const float pre = QString::fromStdString(preText).toFloat();
    float diff = 0;
    float ratio = 0;
    // A missing close gives no ratio rather than an infinite one.
    if (last != 0 && pre != 0) {
        // 10.5 against 10 gives "0.500" and "5.00%"; a rise carries no plus sign here, cell and
        // quoteBlock add it.
        diff = last - pre;
        ratio = diff / pre * 100.0f;
    }
    *change = QString::asprintf("%.3f", double(diff));
    // Without a previous close there is no ratio to show.
    *percent = pre == 0 ? QStringLiteral("--") : QString::asprintf("%.2f%%", double(ratio));
}

} // namespace

// The default options suit the pop-up: no selected stock, and no subscription without Level-2.
QZFloatingRowsLogic::QZFloatingRowsLogic(Services services) : QZFloatingRowsLogic(std::move(services), Options()) {}

QZFloatingRowsLogic::QZFloatingRowsLogic(Services services, Options options)
    : m_services(std::move(services)), m_options(options)
{
}

QZFloatingRowsLogic::~QZFloatingRowsLogic() = default;

// Adds a row and its throttle together, which keeps their indexes equal; the throttle starts with
// the row's serialized bytes.
void QZFloatingRowsLogic::appendRow(const Row &row)
{
    m_rows.append(row);
    auto throttle = std::make_unique<DelayTimeModel>();
    throttle->setEntityModel(QVariant::fromValue(QByteArray::fromStdString(row.SerializeAsString())));
    m_cache.push_back(std::move(throttle));
}

void QZFloatingRowsLogic::setRows(const QList<QZStockItem> &stocks)
{
    m_rows.clear();
    m_cache.clear();
    for (const QZStockItem &stock : stocks) {
        Row row;
        row.set_securitycode(stock.securityCode().toStdString());
        row.set_name(stock.name().toStdString());
        row.set_datatype(stock.dataType().toStdString());
        // The row has no quote yet; its price and change cells show "--" until a snapshot or push
        // fills them.
        appendRow(row);
    }
}

void QZFloatingRowsLogic::reloadZXData()
{
    setRows(m_services.watchlist ? m_services.watchlist() : QList<QZStockItem>());
    if (m_view.reloadTable)
        m_view.reloadTable();
    refreshAllStockData();
}

void QZFloatingRowsLogic::refreshAllStock()
{
    if (!m_rows.isEmpty()) {
        refreshAllStockData();
        return;
    }
    if (m_services.requestGroups)
        m_services.requestGroups();
}

void QZFloatingRowsLogic::refreshAllStockData()
{
    if (m_rows.isEmpty() || !m_services.requestSnapshot)
        return;
    m_services.requestSnapshot(snapshotCodes(m_rows));
}

qsizetype QZFloatingRowsLogic::removeStock(const QString &securityCode)
{
    const qsizetype index = rowOfCode(securityCode.toStdString());
    if (index < 0)
        return -1;
    m_rows.removeAt(index);
    // The throttle goes with its row, so the throttles stay at their rows'
    // indexes and a pending redraw of the removed row never draws another.
    m_cache.erase(m_cache.begin() + index);
    m_subscribeData.removeIf([&](const Row &row) { return row.securitycode() == securityCode.toStdString(); });
    // Now the row that moved into the gap, or rowCount() when the last row went.
    m_selectRow = index;
    if (m_view.reloadTable)
        m_view.reloadTable();
    return index;
}

QString QZFloatingRowsLogic::snapshotCodes(const QList<Row> &rows)
{
    return qz::snapshotCodesJson(rows);
}

void QZFloatingRowsLogic::snapshotRefused(int code, const QString &message)
{
    // Only logged; the rows keep the quotes they had.
    qWarning().noquote() << QStringLiteral("自选股%1,%2").arg(code).arg(message);
}

void QZFloatingRowsLogic::snapshotAnswer(const HqQuerySimpleBySecurityCodesResponse &answer)
{
    if (answer.data().empty())
        return;
    qz::mergeSnapshotRows(m_rows, answer);
    if (m_view.reloadTable)
        m_view.reloadTable();
    if (m_options.subscribeOnlyWithLv2 && !canReadLv2())
        return;
    // No value means the range starts outside the rows, and the subscription stays as it is; an
    // empty list still goes on and clears m_subscribeData.
    if (const auto visible = takeVisibleStockData())
        subscribeOptionalListInfo(*visible);
}

std::optional<QList<QZFloatingRowsLogic::Row>> QZFloatingRowsLogic::takeVisibleStockData() const
{
    const QPair<qsizetype, qsizetype> range =
        m_services.visibleRange ? m_services.visibleRange() : QPair<qsizetype, qsizetype>(0, m_rows.size());
    if (range.first < 0 || range.first >= m_rows.size())
        return std::nullopt;
    // Clamped to the table: of 10 rows, first 8 and count 5 give rows 8 and 9; a negative count
    // gives none.
    const qsizetype end = std::min(m_rows.size(), range.first + std::max<qsizetype>(range.second, 0));
    const bool leaveOutHK = m_options.filterHongKongWithoutLv2 && !canReadLv2();
    QList<Row> rows;
    for (qsizetype i = range.first; i < end; ++i) {
        if (leaveOutHK && floatingRowsIsPlainHongKong(m_rows.at(i).datatype()))
            continue;
        rows.append(m_rows.at(i));
    }
    return rows;
}

QZFloatingRowsLogic::Pairs QZFloatingRowsLogic::pairsOf(const QList<Row> &rows) const
{
    Pairs pairs;
    pairs.reserve(rows.size());
    for (const Row &row : rows)
        pairs.append({floatingRowsText(row.securitycode()), floatingRowsText(row.datatype())});
    return pairs;
}

void QZFloatingRowsLogic::subscribeOptionalListInfo(const QList<Row> &rows)
{
    // Kept even when empty: applyPush matches pushes against this list, so an empty one stops row
    // updates.
    m_subscribeData = rows;
    const Pairs pairs = pairsOf(rows);
    if (pairs.isEmpty())
        return;
    bool grey = false;
    if (m_services.isGreyMarketStock)
        for (const auto &pair : pairs)
            grey = grey || m_services.isGreyMarketStock(pair.first);
    // Observers go in before the subscription, so a push that follows at once is seen.
    if (m_services.observePushes)
        m_services.observePushes(grey);
    if (m_services.subscribe)
        m_services.subscribe(pairs);
}

void QZFloatingRowsLogic::cancelSubscribeOptionalListInfo()
{
    // Cancels what was last subscribed, less removed stocks, whatever is on screen now; the
    // service is called even with no pairs.
    const Pairs pairs = pairsOf(m_subscribeData);
    if (m_services.cancel)
        m_services.cancel(pairs);
    m_subscribeData.clear();
}

qsizetype QZFloatingRowsLogic::rowOfCode(const std::string &code) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).securitycode() == code)
            return i;
    return -1;
}

void QZFloatingRowsLogic::applyPush(const StatisticsNotify &push)
{
    const std::string &code = push.stockcode();
    if (push.lastprice().empty())
        return;
    // Only subscribed codes can count as changed, so a push for another code leaves the rows
    // alone.
    const bool changed = std::any_of(m_subscribeData.cbegin(), m_subscribeData.cend(), [&](const Row &row) {
        return row.securitycode() == code && row.lastprice() != push.lastprice();
    });
    // Comes before the test of changed, so the selected stock follows pushes even when its row is
    // not subscribed.
    if (m_options.selectedStockStep && m_selStockItem && m_selStockItem->securitycode() == code) {
        QString change, percent;
        floatingRowsChange(push.lastprice(), m_selStockItem->precloseprice(), &change, &percent);
        m_selStockItem->set_highandlow(change.toStdString());
        m_selStockItem->set_highandlowlimited(percent.toStdString());
        m_selStockItem->set_lastprice(push.lastprice());
        // The values are stored either way; without Level-2 only the redraw is left out for a
        // plain Hong Kong stock.
        if ((canReadLv2() || !floatingRowsIsPlainHongKong(m_selStockItem->datatype())) && m_view.reloadTopView)
            m_view.reloadTopView(*m_selStockItem);
    }
    if (!changed || m_rows.isEmpty())
        return;
    // A setting of 0.1 s is raised to 0.3 s, one of 1.5 s is kept.
    const double interval =
        std::max(m_services.pushFrequencyNum ? m_services.pushFrequencyNum() : 0.0, kPushFloorSeconds);
    const qsizetype index = rowOfCode(code);
    if (index < 0)
        return;
    Row &row = m_rows[index];
    QString change, percent;
    floatingRowsChange(push.lastprice(), row.precloseprice(), &change, &percent);
    DelayTimeModel &throttle = *m_cache.at(size_t(index));
    // The row as it was last drawn, for the redraw to compare with.
    const QVariant before = QVariant::fromValue(QByteArray::fromStdString(row.SerializeAsString()));
    // The row takes the values at once and only the redraw waits, so a late redraw finds the
    // newest price.
    row.set_highandlowlimited(percent.toStdString());
    row.set_highandlow(change.toStdString());
    row.set_lastprice(push.lastprice());
    // A copy, since code refers into push, which may be gone when the redraw runs.
    const std::string rowCode = code;
    throttle.setEntityModel(before);
    throttle.pushArrived(interval, [this, rowCode](const QVariant &) {
        // The row may have moved or gone while the redraw waited.
        const qsizetype at = rowOfCode(rowCode);
        if (at >= 0 && m_view.reloadCells)
            m_view.reloadCells(at);
    });
}

QString QZFloatingRowsLogic::codeShowed(const QString &code)
{
    // "12345.HK" gives "12345"; a code with none of these suffixes, such as "ABC.US", stays whole.
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            return code.left(at);
    }
    return code;
}

QZFloatingRowsLogic::Cell QZFloatingRowsLogic::cell(const Row &row, Column column)
{
    const auto dashes = [] { return Cell{QStringLiteral("--"), Tone::Flat}; };
    switch (column) {
    case kCode:
        return row.securitycode().empty() ? dashes() : Cell{codeShowed(floatingRowsText(row.securitycode())), Tone::Flat};
    case kName:
        return row.name().empty() ? dashes() : Cell{floatingRowsText(row.name()), Tone::Name};
    case kPrice: {
        if (row.lastprice().empty())
            return dashes();
        const float last = QString::fromStdString(row.lastprice()).toFloat();
        const float pre = QString::fromStdString(row.precloseprice()).toFloat();
        // Coloured by the price against the previous close, not by the stored change.
        const Tone tone = last > pre ? Tone::Rise : last < pre ? Tone::Fall : Tone::Flat;
        return {floatingRowsText(row.lastprice()), tone};
    }
    case kChange: {
        if (row.highandlowlimited().empty())
            return dashes();
        QString text = floatingRowsText(row.highandlowlimited());
        // Signs are added and decimals evened out: "1.5%" becomes "+1.50%" and "-0.8%" becomes
        // "-0.80%". Zero or unreadable text, such as "--", is shown as held.
        const double f = QString(text).remove(QLatin1Char('%')).toDouble();
        if (f > 0)
            return {QString::asprintf("+%.2f%%", f), Tone::Rise};
        if (f < 0)
            return {QString::asprintf("%.2f%%", f), Tone::Fall};
        return {text, Tone::Flat};
    }
    }
    return dashes();
}

QZFloatingRowsLogic::QuoteBlock QZFloatingRowsLogic::quoteBlock(const Row &row)
{
    const Cell price = cell(row, kPrice);
    const Cell percent = cell(row, kChange);
    // With no change there is no arrow, and the tone comes from the per cent.
    if (row.highandlow().empty())
        return {price.text, QStringLiteral("--"), percent.text, percent.tone};
    const QString change = floatingRowsText(row.highandlow());
    // The sign of the change decides arrow, plus and tone for the whole block, so its parts can't
    // disagree.
    const double f = change.toDouble();
    const Tone tone = f > 0 ? Tone::Rise : f < 0 ? Tone::Fall : Tone::Flat;
    const QString arrow = row.lastprice().empty() ? QString()
                          : f > 0                 ? QStringLiteral("↑")
                          : f < 0                 ? QStringLiteral("↓")
                                                  : QString();
    // The per cent as the row holds it, up to its "%", which the block always
    // writes: a flat "-0.00" once showed bare.
    QString limited = floatingRowsText(row.highandlowlimited());
    const qsizetype sign = limited.indexOf(QLatin1Char('%'));
    if (sign >= 0)
        limited.truncate(sign);
    const QString prefix = f > 0 ? QStringLiteral("+") : QString();
    // Price "10.50", change "0.500" and per cent "5.00%" give "10.50↑", "+0.500" and "+5.00%";
    // with "-0.500" and "-5.00%" the minus is already in the text and no prefix is added.
    return {price.text + arrow, prefix + change, prefix + limited + QLatin1Char('%'), tone};
}
