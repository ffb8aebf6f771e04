/*
 * Decides which other securities are drawn over a chart and remembers that choice: automatic
 * switches as preferences per chart kind, custom lists and flip flags in a store per security.
 * superimposeStocks turns the state into draw objects, using the custom list only while no switch
 * is on. User choices change the switches or the stored list and answer an Outcome, after which
 * the caller builds the set again. The switches in memory belong to one chart kind at a time, so
 * _updateSuperimposePreference has to run with the new type when the chart kind changes.
 */
#include "charts/panel/KlineTimeChartSuperimpose.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/timeshare/QZChartNamedColors.h"
#include "common/QZColorHexString.h"
#include "common/QZPreferenceManager.h"
#include "session/stores/QZUserDataDBManager.h"

namespace qz {

namespace {

const QString kSuperimposeIndexKey = QStringLiteral("IndexSuperimposeState");
const QString kSuperimposeIndustryKey = QStringLiteral("IndustrySuperimposeState");
const QString kSuperimposeRelatedKey = QStringLiteral("RelatedStockSuperimposeState");

// Accepts only a non-empty QVariantMap. Anything else, including a type that toMap could convert,
// becomes an empty map, from which each switch reads as off.
QVariantMap superimposeSwitches(const QVariant &stored)
{
    const QVariantMap map = stored.toMap();
    return stored.typeId() == QMetaType::QVariantMap && !map.isEmpty() ? map : QVariantMap();
}

// Builds a new object at each call, so two builds of the same set share no draw object from here.
std::shared_ptr<QZKlineTimeDrawObj> superimposeObject(const QZStockItem &stock)
{
    return QZKlineTimeDrawObj::klineTimeDrawObjWithStock(KLineChartEntity::kEntityWithSotck(stock));
}

} // namespace

// Fills the empty members of a copy. The store defaults fetch the database manager when they are
// called, not when they are set up here.
KlineTimeChartSuperimposeServices KlineTimeChartSuperimposeServices::resolved() const
{
    KlineTimeChartSuperimposeServices s = *this;
    if (!s.preference)
        s.preference = [](const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); };
    if (!s.setPreference)
        s.setPreference = [](const QVariant &value, const QString &key) {
            QZPreferenceManager::setPreferenceValue(value, key);
        };
    // The store's call takes one argument more than this service; it is passed as nullptr here and
    // as an invalid QVariant in the update default.
    if (!s.select)
        s.select = [](const QString &code, QVariantList *timeChart, QVariantList *klineChart, bool *timeReverse,
                      bool *klineReverse) {
            return QZUserDataDBManager::userDBManager()->selecSuperImpose(code, timeChart, nullptr, klineChart,
                                                                          timeReverse, klineReverse);
        };
    if (!s.update)
        s.update = [](const QString &code, const QVariant &timeChart, const QVariant &klineChart, bool timeReverse,
                      bool klineReverse) {
            return QZUserDataDBManager::userDBManager()->updateSuperImpose(code, timeChart, QVariant(), klineChart,
                                                                           timeReverse, klineReverse);
        };
    if (!s.deleteTime)
        s.deleteTime = [](const QString &code) { return QZUserDataDBManager::userDBManager()->deleteTimeSuperImpose(code); };
    if (!s.deleteKline)
        s.deleteKline = [](const QString &code) {
            return QZUserDataDBManager::userDBManager()->deleteKlineSuperImpose(code);
        };
    if (!s.countTime)
        s.countTime = [] { return QZUserDataDBManager::userDBManager()->selectTimeSuperimpose(); };
    // Without a confirm of its own the caller gets every choice carried out, as if the alert had
    // been accepted.
    if (!s.confirm)
        s.confirm = [](const QString &) { return true; };
    return s;
}

// Both preference maps are cached here, and type 0 then loads the time-share switches. An owner
// that starts on a K-line chart has to load the other set itself.
KlineTimeChartSuperimpose::KlineTimeChartSuperimpose(KlineTimeChartSuperimposeServices services)
    : m_services(services.resolved())
{
    m_preFsSuperimpose = superimposeSwitches(m_services.preference(QString::fromLatin1(kFsKey)));
    m_preKlineSuperimpose = superimposeSwitches(m_services.preference(QString::fromLatin1(kKlineKey)));
    _updateSuperimposePreference(0);
}

QZStockItem KlineTimeChartSuperimpose::marketIndexItem(const QZStockItem &stock)
{
    return *KLineChartEntity::kEntityWithSotck(stock).marketIndexItem();
}

// Copies the cached map of the chart kind into the three switches and reads no preference. Unsaved
// switch changes are overwritten.
void KlineTimeChartSuperimpose::_updateSuperimposePreference(qint64 chartViewType)
{
    const QVariantMap &map = isTimeShare(chartViewType) ? m_preFsSuperimpose : m_preKlineSuperimpose;
    m_indexSuperimposeState = map.value(kSuperimposeIndexKey).toBool();
    m_industrySuperimposeState = map.value(kSuperimposeIndustryKey).toBool();
    m_relatedStockSuperimposeState = map.value(kSuperimposeRelatedKey).toBool();
}

// Writes the three switches as one map under the key of the given chart kind and updates the
// cached copy with it, so a later switch back finds the same values. A type of the other kind
// would save these switches to the wrong set.
void KlineTimeChartSuperimpose::saveSuperimposePreference(qint64 chartViewType)
{
    const QVariantMap map{{kSuperimposeIndexKey, m_indexSuperimposeState},
                          {kSuperimposeIndustryKey, m_industrySuperimposeState},
                          {kSuperimposeRelatedKey, m_relatedStockSuperimposeState}};
    if (isTimeShare(chartViewType)) {
        m_preFsSuperimpose = map;
        m_services.setPreference(map, QString::fromLatin1(kFsKey));
    } else {
        m_preKlineSuperimpose = map;
        m_services.setPreference(map, QString::fromLatin1(kKlineKey));
    }
}

// An invalid variant would read as false through toBool, so absence is tested first; only a stored
// value can turn the tags off.
bool KlineTimeChartSuperimpose::tagsSwitch() const
{
    const QVariant v = m_services.preference(QString::fromLatin1(kTagsKey));
    return v.isValid() && !v.isNull() ? v.toBool() : true;
}

KlineTimeChartSuperimpose::Superimpose KlineTimeChartSuperimpose::superimposeStocks(const Main &main)
{
    Superimpose objects;
    // These cases leave before the store is read, so the flip flags keep their previous values.
    if (main.isMarketKline || main.isPreIpo || !main.stock)
        return objects;
    const QString code = main.stock->securityCode();
    QVariantList timeList;
    QVariantList klineList;
    // The row is read even when automatic switches are on, because it also carries the flip flags;
    // the two lists are then ignored.
    m_services.select(code, &timeList, &klineList, &m_timeReverse, &m_kReverse);
    if (anyAutomatic()) {
        // The order of appending, index, industry, then related security, carries through to the
        // tool bar, where position decides the colour.
        if (m_indexSuperimposeState)
            objects.append(superimposeObject(marketIndexItem(*main.stock)));
        const KLineChartEntity *e = main.entity;
        if (m_industrySuperimposeState && e && e->industryIndexItem
            && !e->industryIndexItem->securityCode().isEmpty())
            objects.append(superimposeObject(*e->industryIndexItem));
        // The related security is drawn only for stock types 2 and 3, even if its switch is on for
        // another type.
        if (m_relatedStockSuperimposeState && (main.stockType == 2 || main.stockType == 3) && e
            && e->relatedStockItem)
            objects.append(superimposeObject(*e->relatedStockItem));
        // Returns even if no object could be built, so an active switch without data gives an
        // empty set and not the custom list.
        return objects;
    }
    for (const QZStockItem &stock : stocksOfList(isTimeShare(main.chartViewType) ? timeList : klineList))
        objects.append(superimposeObject(stock));
    return objects;
}

// Null objects are skipped and duplicates are kept; toolBarItems removes those.
QList<QZStockItem> KlineTimeChartSuperimpose::_klineTimeDrawObjToQZStockItem(const Superimpose &objects)
{
    QList<QZStockItem> items;
    for (const auto &object : objects) {
        if (!object)
            continue;
        const KLineChartEntity &e = object->chartEntity;
        items.append(QZStockItem::itemWithCode(e.stockcode(), e.stockname, e.dataType()));
    }
    return items;
}

QList<QZStockItem> KlineTimeChartSuperimpose::toolBarItems(const Superimpose &objects)
{
    QList<QZStockItem> items;
    for (const QZStockItem &item : _klineTimeDrawObjToQZStockItem(objects)) {
        // Both code and data type must match to count as a duplicate, so one code with two data
        // types gives two items. The first occurrence stays, which preserves the order and thus
        // the colours.
        const bool seen = std::any_of(items.cbegin(), items.cend(), [&item](const QZStockItem &kept) {
            return kept.securityCode() == item.securityCode() && kept.dataType() == item.dataType();
        });
        if (!seen)
            items.append(item);
    }
    return items;
}

// Indexes 0 to 2 have a fixed colour; any other, a negative one too, gets orange. The fourth and
// fifth chips therefore look alike.
QColor KlineTimeChartSuperimpose::colorForIndex(qsizetype index)
{
    static const char *const hex[] = {"F24BEF", "ADADAD", "FF5454"};
    if (index >= 0 && index < 3)
        return QZColorHexString::colorWithHexString(QString::fromLatin1(hex[index]));
    return systemOrangeColor();
}

QList<KlineTimeChartSuperimpose::Chip> KlineTimeChartSuperimpose::chips(const QList<QZStockItem> &items)
{
    QList<Chip> chips;
    for (qsizetype i = 0; i < items.size(); ++i)
        chips.append({items.at(i).securityCode(), items.at(i).name(), items.at(i).dataType(), colorForIndex(i)});
    return chips;
}

// The three keys are the stored format and must match those read by stocksOfList, or saved lists
// would come back with empty fields.
QVariantList KlineTimeChartSuperimpose::storedList(const QList<QZStockItem> &stocks)
{
    QVariantList list;
    for (const QZStockItem &stock : stocks)
        list.append(QVariantMap{{QStringLiteral("stockCode"), stock.securityCode()},
                                {QStringLiteral("stockName"), stock.name()},
                                {QStringLiteral("dataType"), stock.dataType()}});
    return list;
}

// No entry is dropped: one that is not a map, or lacks a key, still yields an item made from empty
// strings.
QList<QZStockItem> KlineTimeChartSuperimpose::stocksOfList(const QVariantList &list)
{
    QList<QZStockItem> stocks;
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        stocks.append(QZStockItem::itemWithCode(map.value(QStringLiteral("stockCode")).toString(),
                                                map.value(QStringLiteral("stockName")).toString(),
                                                map.value(QStringLiteral("dataType")).toString()));
    }
    return stocks;
}

// Writes the list for one chart kind but both flip flags. The flags are those last loaded by
// superimposeStocks or flipped since, so the code should be the security that call was made for.
void KlineTimeChartSuperimpose::storeList(const QString &code, const QVariantList &list, qint64 chartViewType)
{
    const bool timeShare = isTimeShare(chartViewType);
    // No empty list is ever stored: the column is cleared instead.
    if (list.isEmpty()) {
        if (timeShare)
            m_services.deleteTime(code);
        else
            m_services.deleteKline(code);
        return;
    }
    // Only the list of the current chart kind is passed; the other slot gets an invalid QVariant,
    // which is distinct from an empty list.
    m_services.update(code, timeShare ? QVariant(list) : QVariant(), timeShare ? QVariant() : QVariant(list),
                      m_timeReverse, m_kReverse);
}

// Applies a submenu choice in the order ask, change the switches, save them. A refusal or an
// option outside 0 to 4 returns an Outcome with changed false and leaves switches and stores
// untouched.
KlineTimeChartSuperimpose::Outcome KlineTimeChartSuperimpose::_handleStockSuperimpose(qint64 option,
                                                                                     const Main &main)
{
    Outcome outcome;
    if (option < 0 || option > 4)
        return outcome;
    const qint64 stored = m_services.countTime();
    if (option >= 1) {
        // The question is asked only if there are custom lists to lose: with a count of 0 the
        // choice goes ahead silently, with 2 it needs consent.
        if (stored > 0 && !m_services.confirm(QString::fromUtf8(kAutoText)))
            return outcome;
        if (option == 4) {
            m_indexSuperimposeState = m_industrySuperimposeState = m_relatedStockSuperimposeState = false;
        } else if (option == 1) {
            // Options 1 to 3 toggle one switch and leave the others, so several automatic items
            // can be on together.
            m_indexSuperimposeState = !m_indexSuperimposeState;
        } else if (option == 2) {
            m_industrySuperimposeState = !m_industrySuperimposeState;
        } else {
            m_relatedStockSuperimposeState = !m_relatedStockSuperimposeState;
        }
        outcome.closeWindow = true;
        if (stored > 0) {
            // The null code clears the lists of this chart kind for every security, not just the
            // current one.
            if (isTimeShare(main.chartViewType))
                m_services.deleteTime(QString());
            else
                m_services.deleteKline(QString());
        }
    } else {
        if (stored == 0 && anyAutomatic() && !m_services.confirm(QString::fromUtf8(kCustomText)))
            return outcome;
        // The switches must be off before superimposeStocks runs below; otherwise it would return
        // the automatic items and the window would open with those instead of the custom list.
        m_indexSuperimposeState = m_industrySuperimposeState = m_relatedStockSuperimposeState = false;
        outcome.openWindow = true;
        outcome.windowStocks = _klineTimeDrawObjToQZStockItem(superimposeStocks(main));
    }
    saveSuperimposePreference(main.chartViewType);
    outcome.changed = true;
    return outcome;
}

void KlineTimeChartSuperimpose::storeWindowStocks(const QList<QZStockItem> &stocks, const Main &main)
{
    if (main.stock)
        storeList(main.stock->securityCode(), storedList(stocks), main.chartViewType);
}

// An item drawn by an automatic switch is closed by turning that switch off; anything else is
// taken out of the security's custom list. The switches are tested in a fixed order, so if two
// automatic items share a code only the first is turned off.
KlineTimeChartSuperimpose::Outcome KlineTimeChartSuperimpose::closeSuperimposeStock(const QZStockItem &stock,
                                                                                   const Main &main)
{
    const QString code = stock.securityCode();
    const KLineChartEntity *e = main.entity;
    // The switch is known to be on here, so the toggle can only turn it off. This path can still
    // ask for confirmation, and a refusal leaves the item in place.
    if (main.stock && m_indexSuperimposeState && code == marketIndexItem(*main.stock).securityCode())
        return _handleStockSuperimpose(1, main);
    if (m_industrySuperimposeState && e && e->industryIndexItem && code == e->industryIndexItem->securityCode())
        return _handleStockSuperimpose(2, main);
    if (m_relatedStockSuperimposeState && e && e->relatedStockItem && code == e->relatedStockItem->securityCode())
        return _handleStockSuperimpose(3, main);

    Outcome outcome;
    outcome.changed = true;
    // Loads the custom list together with the flip flags that storeList writes back.
    Superimpose objects = superimposeStocks(main);
    const qsizetype before = objects.size();
    objects.removeIf([&code](const std::shared_ptr<QZKlineTimeDrawObj> &object) {
        return object && object->chartEntity.stockcode() == code;
    });
    // With nothing removed there is nothing to store; the caller still refreshes, and windowStocks
    // stays unset.
    if (objects.size() == before || !main.stock)
        return outcome;
    const QList<QZStockItem> remaining = _klineTimeDrawObjToQZStockItem(objects);
    storeList(main.stock->securityCode(), storedList(remaining), main.chartViewType);
    // Closing the last item sets an empty list, which is different from unset: the window is told
    // to show none.
    outcome.windowStocks = remaining;
    return outcome;
}

// Flips one flag but stores both, with invalid variants in place of the lists. Without a main
// security the flip stays in memory only. On a K-line chart m_kReverse changes, and the result
// still reports the time-share flag.
bool KlineTimeChartSuperimpose::_fsSuperimposeCoordsReverse(const Main &main)
{
    if (isTimeShare(main.chartViewType))
        m_timeReverse = !m_timeReverse;
    else
        m_kReverse = !m_kReverse;
    if (main.stock)
        m_services.update(main.stock->securityCode(), QVariant(), QVariant(), m_timeReverse, m_kReverse);
    return m_timeReverse;
}

} // namespace qz
