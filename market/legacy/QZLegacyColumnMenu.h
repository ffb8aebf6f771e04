#pragma once

#include "market/legacy/QZLegacyListPolicy.h"

#include <QList>
#include <QString>
#include <QStringList>

// The columns of the older screens and their header menu, the column
// chooser: 24 items, one per quote column, each moving its column to the
// right-clicked one's place. The item naming the right-clicked column is off.
namespace QZLegacyColumnMenu {

struct Column
{
    QString identifier;
    QString title;
};
struct Item
{
    QString title;
    qint64 tag;
    QString identifier;
};

// The 27 columns in their first order.
const QList<Column> &columns();
QStringList identifiers();
QStringList titles();
// The chooser's items, in menu order.
const QList<Item> &items(QZLegacyListPolicy::ColumnMenu variant);
// Whether the item of the tag is enabled while rightClicked (empty: none)
// is the column under the last header right click.
bool itemEnabled(QZLegacyListPolicy::ColumnMenu variant, qint64 tag, const QString &rightClicked);
// The column an item's title names; empty for an unknown title.
QString identifierForTitle(QZLegacyListPolicy::ColumnMenu variant, const QString &title);
// The column order after choosing the item: the chosen column moves to the
// right-clicked one's index, the ones between shift one place. False, moving
// nothing, when either is missing.
bool moveColumn(QStringList &order, const QString &chosen, const QString &rightClicked);

} // namespace QZLegacyColumnMenu
