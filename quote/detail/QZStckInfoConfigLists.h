#pragma once

#include "quote/detail/QZStockInfoFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qz {

// The quote field editor's lists over the preference "QZStockInfoDataNew":
// the fields offered for one data type, the ones chosen for it in their
// order, and the operations of the two lists. Every change is stored at
// once; only the entry of the current data type is touched.
class QZStckInfoConfigLists
{
public:
    static constexpr int kColumns = 3;

    explicit QZStckInfoConfigLists(QZStockInfoFields::Store store = QZStockInfoFields::preferenceStore());

    // The dialog's tabs: segment -> data-type code; outside 0-6 an empty key.
    static const QStringList &tabKeys();
    static QString keyForSegment(int segment);
    // The segment a security opens on.
    static int isAnyOneBtn(const QString &dataType, bool isIndexType);
    // The stored entry a key reads; empty for a key the editor does not know.
    static QString entryKey(const QString &dataType);

    // Reads the preference once, as loading the editor's view does.
    void load();
    void setDataType(const QString &dataType) { m_dataType = dataType; }
    const QString &dataType() const { return m_dataType; }
    // The offered fields; then the chosen list is taken for the key.
    void setLeftTableArray(const QList<int> &ids);
    const QList<int> &leftTableArray() const { return m_left; }
    const QList<int> &rightTableArray() const { return m_right; }
    const QVariantMap &rightDic() const { return m_rightDic; }

    // Whether the stored entry of the data type holds the id (the offered
    // row's check image).
    bool isChosen(int id) const;
    // A click on an offered row: removes the first equal id, else appends it.
    void toggleRow(int row);
    // The close button of the chosen list's cell at that index.
    void removeAt(int index);
    int rightRowCount() const { return (int(m_right.size()) + kColumns - 1) / kColumns; }
    // The id in a chosen cell; -1 past the end.
    int rightIdAt(int row, int column) const;

private:
    QVariantMap storedDictionary() const;
    QList<int> storedList() const;
    void store(const QList<int> &list);
    static QList<int> ids(const QVariant &list);
    static QVariantList variants(const QList<int> &ids);

    QZStockInfoFields::Store m_store;
    QString m_dataType;
    QList<int> m_left;
    QList<int> m_right;
    QVariantMap m_rightDic;
};

} // namespace qz
