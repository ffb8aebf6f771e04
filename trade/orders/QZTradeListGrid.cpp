/*
 * Supplies the parts of the trading lists that need no widget: column sets to and from their saved
 * records, numbers and codes as cell text, and notifications or page switches for a chosen row.
 * The functions are static, and what lasts between calls is a number locale and one cache of code
 * rows, which a mutex guards because it is filled off the main thread. A list first calls
 * loadCodeTable, keeps the table it is handed, and passes it to showQuote, which looks up the data
 * type there.
 */
#include "trade/orders/QZTradeListGrid.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "session/codetable/QZStockList.h"
#include "session/records/QZStockItem.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <QLocale>

#include <cmath>

namespace {

// C number forms, with "," between thousands.
const QLocale &groupedLocale()
{
    // The C locale leaves out group separators by default; clearing its number options brings the
    // commas back, so 1234.5 with two decimals reads 1,234.50. The static is built once, on first
    // use.
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::NumberOptions());
        return c;
    }();
    return locale;
}

} // namespace

QList<QZTradeListGrid::Column> QZTradeListGrid::chooseColumns(const QList<ColumnRule> &defaults,
                                                              const QVariant &saved,
                                                              bool exactLength)
{
    QList<Column> columns;
    const QVariantList records = saved.toList();
    // A saved set is taken whole or not at all. With 9 defaults and exactLength, 8 saved records
    // are dropped and the defaults used; without exactLength those 8 are shown. A null variant
    // gives an empty list, which selects the defaults.
    const bool useSaved = exactLength ? records.size() == defaults.size() : !records.isEmpty();
    if (useSaved) {
        // Saved order is kept and identifiers are not checked against the defaults. A missing key
        // yields an empty string or width 0, and a fractional width is cut, 72.9 to 72.
        for (const QVariant &record : records) {
            const QVariantMap map = record.toMap();
            columns.append({map.value(QStringLiteral("identif")).toString(),
                            map.value(QStringLiteral("colName")).toString(),
                            int(map.value(QStringLiteral("width")).toDouble())});
        }
        return columns;
    }
    for (const ColumnRule &rule : defaults)
        columns.append({rule.identifier, rule.title, rule.width});
    return columns;
}

QVariantList QZTradeListGrid::columnRecords(const QList<Column> &columns)
{
    // The keys must stay the same as those chooseColumns reads, or saved sets would come back with
    // empty names and zero widths.
    QVariantList records;
    for (const Column &column : columns)
        records.append(QVariantMap{{QStringLiteral("identif"), column.identifier},
                                   {QStringLiteral("colName"), column.title},
                                   {QStringLiteral("width"), column.width}});
    return records;
}

QZTradeListGrid::ColumnRule QZTradeListGrid::ruleFor(const QList<ColumnRule> &rules,
                                                     const QString &identifier, int width)
{
    for (const ColumnRule &rule : rules) {
        if (rule.identifier == identifier)
            return rule;
    }
    // Equal limits pin the column: with width 80, makeColumns clamps to 80..80 and the width stays
    // as saved.
    return {identifier, QString(), width, width, width, Qt::AlignRight};
}

QString QZTradeListGrid::unemptyString(const QVariant &value)
{
    // The type is tested, not converted, so a number such as 5 also gives "--".
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (!text.isEmpty())
            return text;
    }
    return QStringLiteral("--");
}

QString QZTradeListGrid::thousandsFromString(const QString &number)
{
    bool ok = false;
    // Parsing follows the C locale and takes no group separators: "1234.5" becomes 1,234.50, but
    // text already grouped, such as "1,234", fails and shows 0.00. Words like "inf" do parse,
    // hence the isfinite test.
    double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    return groupedLocale().toString(value, 'f', 2);
}

QString QZTradeListGrid::thousandsThreeDecimals(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // The sign is judged on the finished text, since only rounding shows whether a digit is left:
    // -0.0004 becomes -0.000 and loses its sign, while -0.0006 becomes -0.001 and keeps it.
    QString text = groupedLocale().toString(value, 'f', 3);
    // A loss rounding to zero shows no sign.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1) == QLatin1String("0.000"))
        text = text.mid(1);
    return text;
}

QString QZTradeListGrid::rangeOfString(const QString &code)
{
    QString text = code;
    // The text is cut at the suffix and whatever follows goes too: "00700.HK" gives "00700".
    // Matching is case-sensitive, and a code without a listed suffix is returned unchanged.
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = text.indexOf(QLatin1String(suffix));
        if (at >= 0)
            text.truncate(at);
    }
    return text;
}

QPoint QZTradeListGrid::tipTopLeft(const QRect &areaOnScreen, int gap)
{
    // Uses y plus height because QRect::bottom() is one less. An area at y 100, 24 high, with gap
    // 2 puts the tip at 126.
    return {areaOnScreen.x(), areaOnScreen.y() + areaOnScreen.height() + gap};
}

QString QZTradeListGrid::exchangeType(int marketType)
{
    if (marketType == 0)
        return QStringLiteral("K");
    if (marketType == 2)
        return QStringLiteral("P");
    return {};
}

void QZTradeListGrid::postPositionList(const UserTradeModel &row, int marketType, int dire)
{
    // fromValue puts a copy of the row in the map, so receivers do not depend on the caller's row
    // staying alive.
    QZNotificationCenter::defaultCenter()->post(
        QStringLiteral("PositionListKey"), QVariant(),
        QVariantMap{{QStringLiteral("model"), QVariant::fromValue(row)},
                    {QStringLiteral("TradeType"), qint64(marketType)},
                    {QStringLiteral("dire"), qint64(dire)}});
}

void QZTradeListGrid::postTicket(const UserTradeModel &row, int marketType, int direction,
                                 bool isTradeAll, bool isFastTrade)
{
    QString name;
    if (marketType == 0)
        name = QStringLiteral("HKchiCangInfoKey");
    else if (marketType == 2)
        name = QStringLiteral("USchiCangInfoKey");
    else
        return;
    QZNotificationCenter::defaultCenter()->post(
        name, QVariant(),
        QVariantMap{{QStringLiteral("model"), QVariant::fromValue(row)},
                    {QStringLiteral("direction"), qint64(direction)},
                    {QStringLiteral("isTradeAll"), isTradeAll},
                    {QStringLiteral("isFastTrade"), isFastTrade}});
}

QString QZTradeListGrid::dataTypeOf(const QList<CodeRow> &table, const QString &code)
{
    // A linear search by exact text, in which the first of several equal codes wins. The code must
    // be written as in the table, suffix included.
    for (const CodeRow &row : table) {
        if (row.code == code)
            return row.dataType;
    }
    return {};
}

namespace {

// The code rows of the code table last read, made once for all the lists
// that ask (a trade card holds dozens), again only for another table.
struct QZTradeListGridCodeRows
{
    QMutex mutex;
    QZStockList::Rows source;
    QList<QZTradeListGrid::CodeRow> rows;
};

QList<QZTradeListGrid::CodeRow> qzTradeListGridCodeRows()
{
    static QZTradeListGridCodeRows made;
    const QZStockList::Rows source = QZStockList::getStcokData();
    // The table is fetched before locking; the lock then covers both comparison and rebuild, so of
    // two loads running together the second waits and finds the rows made.
    QMutexLocker lock(&made.mutex);
    // Held here, the table is changed only by a copy, never in place.
    if (made.source.isSharedWith(source))
        return made.rows;
    QList<QZTradeListGrid::CodeRow> rows;
    rows.reserve(source.size());
    for (const QZSearchStockData &row : source)
        rows.append({row.code(), row.dataType()});
    // Source and rows change together under the lock. A new source with old rows would make later
    // calls return rows of the wrong table.
    made.source = source;
    made.rows = rows;
    return rows;
}

} // namespace

void QZTradeListGrid::loadCodeTable(QObject *context, std::function<void(const QList<CodeRow> &)> done)
{
    // The guard is tested on the main thread right before done runs, so a context living there
    // cannot vanish in between. A null context means done never runs. done is copied on the worker
    // thread, so its captures must allow that.
    const QPointer<QObject> guard(context);
    QZDispatch::globalAsync([guard, done = std::move(done)] {
        const QList<CodeRow> table = qzTradeListGridCodeRows();
        QZDispatch::mainAsync([guard, done, table] {
            if (guard)
                done(table);
        });
    });
}

void QZTradeListGrid::showQuote(const QString &code, const QString &name, const QList<CodeRow> &table,
                                bool evenWithoutTable)
{
    if (table.isEmpty() && !evenWithoutTable)
        return;
    // A code absent from a filled table still opens the page, with an empty data type. The item
    // lives on this stack frame, so its address is good only during the call.
    const QZStockItem item = QZStockItem::itemWithCode(code, name, dataTypeOf(table, code));
    QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &item);
}
