#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The US ETF tab's category menu as data: eight categories, the
// sub-categories of six of them, and the 59 regions of "区域ETF" with their
// codes "201" to "259" under their initial letters.
namespace qz::usetf {

struct Category
{
    qint64 tag = 0;
    QString title;
    // Tagged from the category's tag plus 1, in order.
    QStringList entries;
};

const QList<Category> &categories();

// {"letters", "name", "code"} rows, in table order.
QVariantList regionTable();

// "menuCode" and "menuType" of a menu pick, as the stock grid's ETFcode and
// ETFType: "全部" "" / "0", a category "100" / "1", an entry "102" / "2".
QString codeOfTag(qint64 tag);
QString typeOfTag(qint64 tag);

// The region window: 130 wide per column of 20 rows, 480 high.
constexpr double kRegionRowsPerColumn = 20.0;
constexpr double kRegionHeight = 480.0;
double regionWindowWidth(qint64 regions);

} // namespace qz::usetf
