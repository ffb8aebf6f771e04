/*
 * Keeps the preset rows of each market and side in the store, and turns the chosen row into an
 * order quantity. The list half works on a shown copy: a click or a deletion reads the side's
 * dictionary again, changes it, writes it back and then brings the copy into line. The fill half
 * ignores that copy and reads the store for the market and side in its context. Two one-shot
 * flags, set from outside, change the next fill that reaches them. List edits go to the side given
 * by setMarkeType and setIsBuy, so both must be set before a click or deletion.
 */
#include "trade/ticket/QZDealLockLogic.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/text/TradeQuantityText.h"
#include "trade/ticket/QZTradeOrderTypes.h"

#include <QVariantList>

#include <algorithm>
#include <limits>

namespace {

QStringList qzDealLockRows(const QVariantMap &dictionary)
{
    QStringList rows;
    for (const QVariant &row : dictionary.value(QLatin1String(QZDealLockLogic::kDataKey)).toList())
        rows << row.toString();
    return rows;
}

int qzDealLockSelectRow(const QVariantMap &dictionary)
{
    bool ok = false;
    const int row = dictionary.value(QLatin1String(QZDealLockLogic::kSelectRowKey)).toInt(&ok);
    // A missing or unreadable chosen row counts as row 0, the one-unit row.
    return ok ? row : 0;
}

// The "a/b" of a fraction row "a/b仓"; nothing when it does not read so.
std::optional<std::pair<qint64, qint64>> qzDealLockFraction(const QString &text)
{
    QString body = text;
    // The last character is dropped before parsing: "1/3仓" becomes "1/3", the slash is at 1, and
    // the result is 1 and 3.
    body.chop(1);
    const qsizetype slash = body.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return std::nullopt;
    bool okA = false, okB = false;
    const qint64 a = body.left(slash).toLongLong(&okA);
    const qint64 b = body.mid(slash + 1).toLongLong(&okB);
    // The second number becomes a divisor, so zero is refused. A zero first number is accepted and
    // later ends as one unit.
    if (!okA || !okB || a < 0 || b <= 0)
        return std::nullopt;
    return std::make_pair(a, b);
}

} // namespace

QString QZDealLockLogic::Fill::text() const
{
    return kind == Kind::Quantity ? qz::TradeQuantityText::grouped(quantity) : QString();
}

QZDealLockLogic::Store QZDealLockLogic::Store::preferences()
{
    return {[](const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); },
            [](const QVariant &value, const QString &key) {
                QZPreferenceManager::setPreferenceValue(value, key);
            }};
}

QZDealLockLogic::QZDealLockLogic(Store store) : m_store(std::move(store))
{}

QStringList QZDealLockLogic::builtInRows()
{
    return {QStringLiteral("不锁定"), QStringLiteral("全仓"), QStringLiteral("1/2仓"),
            QStringLiteral("1/3仓"), QStringLiteral("1/4仓")};
}

QVariantMap QZDealLockLogic::defaultDictionary()
{
    return {{QLatin1String(kDataKey), QVariant(builtInRows())}, {QLatin1String(kSelectRowKey), 0}};
}

QString QZDealLockLogic::presetKey(qint64 markType, bool isBuy)
{
    return qz::QZTradeOrderTypes::quantityPresetKey(markType, isBuy);
}

QVariantMap QZDealLockLogic::sideDictionary(qint64 markType, bool isBuy) const
{
    // A store without a get function behaves like an empty one, so the built-in rows come back.
    const QVariant stored = m_store.get ? m_store.get(presetKey(markType, isBuy)) : QVariant();
    if (stored.typeId() != QMetaType::QVariantMap || stored.toMap().isEmpty())
        return defaultDictionary();
    return stored.toMap();
}

bool QZDealLockLogic::setShowDataDict(const QVariant &dictionary)
{
    if (dictionary.typeId() != QMetaType::QVariantMap || dictionary.toMap().isEmpty())
        return false;
    m_showDataDict = dictionary.toMap();
    // The row texts and the chosen row come from the same dictionary in one step, so the two
    // always describe the same list.
    m_showArray = qzDealLockRows(m_showDataDict);
    m_selectRow = qzDealLockSelectRow(m_showDataDict);
    return true;
}

QString QZDealLockLogic::rowTitle(int row) const
{
    if (row >= 0 && row < m_showArray.size())
        return m_showArray.at(row);
    return row == m_showArray.size() ? QString::fromUtf8(kCustomRowTitle) : QString();
}

void QZDealLockLogic::storeSide(const QVariantMap &dictionary)
{
    if (m_store.set)
        m_store.set(dictionary, presetKey(m_markeType, m_isBuy));
}

QZDealLockLogic::Click QZDealLockLogic::clickRow(int row)
{
    // A row equal to the list's size passes this test, because it is the custom row. An empty list
    // is turned away first, or its row 0 would be taken for the custom row.
    if (m_showArray.isEmpty() || row < 0 || row > m_showArray.size())
        return Click::CloseOnly;
    if (isCustomRowRow(row))
        return Click::AddForm;
    m_selectRow = row;
    // The stored dictionary is read again and only its chosen row replaced, so rows added since
    // the list was filled are kept.
    QVariantMap dictionary = sideDictionary(m_markeType, m_isBuy);
    dictionary.insert(QLatin1String(kSelectRowKey), row);
    storeSide(dictionary);
    m_showDataDict.insert(QLatin1String(kSelectRowKey), row);
    return Click::Chosen;
}

bool QZDealLockLogic::deletRow(int row)
{
    QVariantMap dictionary = sideDictionary(m_markeType, m_isBuy);
    QVariantList data = dictionary.value(QLatin1String(kDataKey)).toList();
    // The range is checked against the stored rows, not the shown ones, since the stored ones are
    // what gets changed.
    if (row < kBuiltInRowCount || row >= data.size())
        return false;
    data.removeAt(row);
    // With row 6 chosen, deleting row 5 makes the choice 5, deleting row 6 makes it 0, and
    // deleting row 7 leaves it at 6.
    int selected = qzDealLockSelectRow(dictionary);
    if (row == selected)
        selected = 0;
    else if (row < selected)
        --selected;
    dictionary.insert(QLatin1String(kDataKey), data);
    dictionary.insert(QLatin1String(kSelectRowKey), selected);
    storeSide(dictionary);
    setShowDataDict(dictionary);
    return true;
}

void QZDealLockLogic::saveDataAction(const QString &key, const QString &text)
{
    // The key comes from the caller and need not be the side the list shows. The shown copy is not
    // touched, so a list that is open has to be given the dictionary again to show the new row.
    const QVariant stored = m_store.get ? m_store.get(key) : QVariant();
    QVariantMap dictionary = stored.typeId() == QMetaType::QVariantMap && !stored.toMap().isEmpty()
                                 ? stored.toMap()
                                 : defaultDictionary();
    QString row = text;
    // qzDealLockFraction drops just one trailing character, so "1/5仓位" stored whole would leave
    // "5仓" after the slash and not read as a number.
    if (row.contains(QStringLiteral("仓位")))
        row.chop(1);
    QVariantList data = dictionary.value(QLatin1String(kDataKey)).toList();
    data << row;
    dictionary.insert(QLatin1String(kDataKey), data);
    if (m_store.set)
        m_store.set(dictionary, key);
}

qint64 QZDealLockLogic::wholeUnitsOfFraction(qint64 maximum, qint64 numerator, qint64 denominator,
                                             qint64 unit)
{
    if (unit <= 0 || denominator <= 0 || maximum <= 0 || numerator <= 0)
        return 0;
    // Multiplying first and dividing once rounds only once: a third of 1,000 in units of 100 is
    // 1,000 / 300 = 3 units, so 300.
    const __int128 units = (__int128(maximum) * numerator) / (__int128(denominator) * unit);
    const __int128 quantity = units * unit;
    // A fraction above one can pass the 64-bit range; the result is then the largest multiple of
    // the unit that fits.
    return quantity > std::numeric_limits<qint64>::max()
               ? (std::numeric_limits<qint64>::max() / unit) * unit
               : static_cast<qint64>(quantity);
}

qint64 QZDealLockLogic::quickFraction(qint64 maximum, qint64 denominator, qint64 unit)
{
    if (unit <= 0)
        return 0;
    const qint64 quantity = wholeUnitsOfFraction(maximum, 1, denominator, unit);
    // Half of 150 in units of 100 is 150 / 200 = 0 units, so the button gives one unit, 100.
    return quantity == 0 ? unit : quantity;
}

qint64 QZDealLockLogic::displayedQuantity(const QString &displayTitle, qint64 rawMaximum)
{
    return std::min(CommonTools::convertNumber(displayTitle), std::max<qint64>(rawMaximum, 0));
}

// Rows 0 to 3 are decided by their index and the text is not read; row 4 and the custom rows are
// worked out from their text. The unit must be above zero, because the share-count branch divides
// by it; fillTradeNumberStyle returns before calling when it is not.
qint64 QZDealLockLogic::quantityForRow(int row, const QString &text, qint64 maximum, qint64 cap,
                                       qint64 unit, qz::TradeEntrySurface surface)
{
    // A negative maximum is no maximum.
    maximum = std::max<qint64>(maximum, 0);
    cap = std::max<qint64>(cap, 0);
    qint64 quantity = 0;
    switch (row) {
    case 0:
        quantity = unit;
        break;
    case 1:
        // The ticket takes the maximum as it is, odd shares included: 1,050 in units of 100 fills
        // 1,050 there and 1,000 on the other surface.
        quantity = surface == qz::TradeEntrySurface::Ticket
                       ? maximum
                       : wholeUnitsOfFraction(maximum, 1, 1, unit);
        break;
    case 2:
        quantity = wholeUnitsOfFraction(maximum, 1, 2, unit);
        break;
    case 3:
        quantity = wholeUnitsOfFraction(maximum, 1, 3, unit);
        break;
    default:
        if (row < 0)
            quantity = unit;
        else if (text.contains(QStringLiteral("仓"))) {
            const std::optional<std::pair<qint64, qint64>> fraction = qzDealLockFraction(text);
            quantity = fraction
                           ? wholeUnitsOfFraction(maximum, fraction->first, fraction->second, unit)
                           : 0;
        } else {
            QString count = text;
            count.chop(1);
            const qint64 shares =
                std::max<qint64>(qz::TradeQuantityText::leadingCount(count).value_or(0), 0);
            // In units of 100, 250 shares become 200 and 80 become 100. The cap is applied after
            // this rounding, so 500 shares with a cap of 250 give 250.
            quantity = shares > unit ? shares / unit * unit : unit;
            quantity = std::min(quantity, cap);
        }
        break;
    }
    // This also covers a maximum of 0, so the result can be one unit even when nothing can be
    // traded.
    return quantity == 0 ? unit : quantity;
}

QZDealLockLogic::Fill QZDealLockLogic::fillTradeNumberStyle(const FillContext &context)
{
    // The skip is tested before anything else, so the flag is used up even when there is no code.
    if (m_isLevClick) {
        m_isLevClick = false;
        return {Fill::Kind::Skipped, 0};
    }
    if (!context.hasCode)
        return {Fill::Kind::NoCode, 0};
    const qint64 unit = std::max<qint64>(context.unit, 0);
    // This comes before the test for an unknown unit, so a US market order with unit 0 yields a
    // quantity of 0 instead of Empty.
    if (context.usMarketOrder)
        return {Fill::Kind::Quantity, unit};
    if (unit == 0)
        return {Fill::Kind::Empty, 0};
    // Only a ticket fill that gets this far clears the flag; a fill that returned earlier, or one
    // for the other surface, leaves it set for the next.
    if (m_isAllTrade && context.surface == qz::TradeEntrySurface::Ticket) {
        m_isAllTrade = false;
        return {Fill::Kind::Quantity, context.maximum};
    }
    const QVariantMap dictionary = sideDictionary(context.markType, context.isBuy);
    const QStringList rows = qzDealLockRows(dictionary);
    const int row = qzDealLockSelectRow(dictionary);
    // A stored row that is not in the list fills one unit.
    const bool known = row >= 0 && row < rows.size();
    return {Fill::Kind::Quantity,
            quantityForRow(known ? row : -1, known ? rows.at(row) : QString(), context.maximum,
                           context.cap.value_or(context.maximum), unit, context.surface)};
}
