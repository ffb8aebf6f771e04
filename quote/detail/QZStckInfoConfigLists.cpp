/*
 * Keeps the offered and chosen field ids of one data type in step with the stored preference. The
 * data type and load() must come before setLeftTableArray, which takes the chosen list from the
 * dictionary that load() read. Edits start from a fresh read of the store instead, and store()
 * then writes the result and refreshes both the shown list and the dictionary.
 */
#include "quote/detail/QZStckInfoConfigLists.h"

namespace qz {

QZStckInfoConfigLists::QZStckInfoConfigLists(QZStockInfoFields::Store store) : m_store(std::move(store)) {}

const QStringList &QZStckInfoConfigLists::tabKeys()
{
    // The position is the segment number, so the dialog's labels must keep the same order.
    static const QStringList keys{QStringLiteral("10000"), QStringLiteral("20000"), QStringLiteral("30000"),
                                  QStringLiteral("10001"), QStringLiteral("10003"), QStringLiteral("10004"),
                                  QStringLiteral("10009")};
    return keys;
}

QString QZStckInfoConfigLists::keyForSegment(int segment)
{
    return segment >= 0 && segment < tabKeys().size() ? tabKeys().at(segment) : QString();
}

int QZStckInfoConfigLists::isAnyOneBtn(const QString &dataType, bool isIndexType)
{
    // The index flag wins over the code; otherwise "10003" gives 4, and a code without a tab, such
    // as "20001", gives 0.
    if (isIndexType)
        return 3;
    if (dataType == QLatin1String("10005"))
        return 0;
    const int segment = int(tabKeys().indexOf(dataType));
    return segment < 0 ? 0 : segment;
}

QString QZStckInfoConfigLists::entryKey(const QString &dataType)
{
    static const QStringList own{QStringLiteral("10001"), QStringLiteral("10003"), QStringLiteral("10004"),
                                 QStringLiteral("10009"), QStringLiteral("20000"), QStringLiteral("20001"),
                                 QStringLiteral("30000"), QStringLiteral("30001")};
    if (dataType == QLatin1String("10000") || dataType == QLatin1String("10005"))
        return QStringLiteral("10000");
    return own.contains(dataType) ? dataType : QString();
}

QList<int> QZStckInfoConfigLists::ids(const QVariant &list)
{
    QList<int> out;
    // A missing entry is an invalid variant, whose toList() is empty, so it yields no ids.
    for (const QVariant &v : list.toList())
        out.append(v.toInt());
    return out;
}

QVariantList QZStckInfoConfigLists::variants(const QList<int> &ids)
{
    QVariantList out;
    for (int id : ids)
        out.append(id);
    return out;
}

QVariantMap QZStckInfoConfigLists::storedDictionary() const
{
    return m_store.read ? m_store.read().toMap() : QVariantMap();
}

QList<int> QZStckInfoConfigLists::storedList() const
{
    return ids(storedDictionary().value(m_dataType));
}

void QZStckInfoConfigLists::store(const QList<int> &list)
{
    // The preference is one dictionary for all data types, so it is read again and written back
    // whole to keep the other entries.
    QVariantMap dictionary = storedDictionary();
    dictionary.insert(m_dataType, variants(list));
    if (m_store.write)
        m_store.write(dictionary);
    m_right = list;
    m_rightDic = dictionary;
}

void QZStckInfoConfigLists::load()
{
    m_right.clear();
    m_rightDic = storedDictionary();
}

void QZStckInfoConfigLists::setLeftTableArray(const QList<int> &offered)
{
    m_left = offered;
    const QString key = entryKey(m_dataType);
    if (key.isEmpty())
        return;
    m_right = ids(m_rightDic.value(key));
    if (m_dataType != QLatin1String("10001"))
        return;
    QList<int> kept;
    for (int id : std::as_const(m_right))
        if (m_left.contains(id))
            kept.append(id);
    // The pruned list is stored too, because removeAt applies a shown index to the stored list.
    // With 5, 9, 7 stored and only 5 and 7 offered, index 1 shows 7 but would otherwise remove 9.
    QVariantMap dictionary = storedDictionary();
    dictionary.insert(m_dataType, variants(kept));
    if (m_store.write)
        m_store.write(dictionary);
    m_right = kept;
}

bool QZStckInfoConfigLists::isChosen(int id) const
{
    return storedList().contains(id);
}

void QZStckInfoConfigLists::toggleRow(int row)
{
    if (row < 0 || row >= m_left.size())
        return;
    QList<int> list = storedList();
    const int id = m_left.at(row);
    // Only the first match goes: toggling 3 in 3, 8, 3 leaves 8, 3. A newly chosen id joins at the
    // end, which keeps the order of the others.
    const qsizetype at = list.indexOf(id);
    if (at >= 0)
        list.removeAt(at);
    else
        list.append(id);
    store(list);
}

void QZStckInfoConfigLists::removeAt(int index)
{
    if (index < 0 || index >= m_right.size())
        return;
    QList<int> list = storedList();
    // The cell's index is its place in the list shown, which follows the stored entry.
    if (index < list.size())
        list.removeAt(index);
    store(list);
}

int QZStckInfoConfigLists::rightIdAt(int row, int column) const
{
    // With five ids chosen, row 1 column 2 is index 5 and gives -1, while column 1 gives the last
    // id.
    const int index = row * kColumns + column;
    return index >= 0 && index < m_right.size() ? m_right.at(index) : -1;
}

} // namespace qz
