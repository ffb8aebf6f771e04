#include "market/module/QZMarketTool.h"

#include "platform/QZClock.h"
#include "platform/QZMarketZone.h"

namespace {

struct QZMarketToolSavedList
{
    QList<QZStockItem> rows;
    qsizetype position = 0;
};

QZMarketToolSavedList &qzMarketToolSavedList()
{
    static QZMarketToolSavedList saved;
    return saved;
}

QString qzMarketToolDaysAgo(const QDateTime &now, qint64 days)
{
    return now.addSecs(-days * 86400).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

QZMarketTool *QZMarketTool::shareTool()
{
    // Function-local statics are initialised once, thread-safely.
    static QZMarketTool tool;
    return &tool;
}

void QZMarketTool::saveMarketListArrM(const QList<QZStockItem> &rows,
                                      const QZStockItem *selectedItem)
{
    if (rows.isEmpty() || !selectedItem)
        return;
    QZMarketToolSavedList &saved = qzMarketToolSavedList();
    saved.rows = rows;
    saved.position = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).securityCode() == selectedItem->securityCode()) {
            saved.position = i;
            break;
        }
    }
}

std::optional<QZStockItem> QZMarketTool::getLastItemFromMarketList()
{
    QZMarketToolSavedList &saved = qzMarketToolSavedList();
    if (saved.position < 1)
        return std::nullopt;
    --saved.position;
    if (saved.position >= saved.rows.size())
        return std::nullopt;
    return saved.rows.at(saved.position);
}

std::optional<QZStockItem> QZMarketTool::getNextItemFromMarketList()
{
    QZMarketToolSavedList &saved = qzMarketToolSavedList();
    if (saved.position + 1 >= saved.rows.size())
        return std::nullopt;
    ++saved.position;
    return saved.rows.at(saved.position);
}

QList<QZStockItem> QZMarketTool::savedMarketList()
{
    return qzMarketToolSavedList().rows;
}

qsizetype QZMarketTool::savedMarketListPosition()
{
    return qzMarketToolSavedList().position;
}

void QZMarketTool::exchangeTableColumnsWithCurrentIdentifier(const QString &current,
                                                             const QString &target,
                                                             qz::QZMarketColumnTable *table)
{
    if (!table)
        return;
    const QStringList columns = table->columnIdentifiers();
    const qsizetype from = columns.indexOf(current);
    const qsizetype to = columns.indexOf(target);
    if (from >= 0 && to >= 0 && from != to)
        table->moveColumn(int(from), int(to));
    table->reloadData();
}

bool QZMarketTool::getTrueOrFalseWithModelArr(const QList<QZMarketCompareModel> &modelArr)
{
    for (const QZMarketCompareModel &model : modelArr) {
        const bool sameKey = !model.value1.isNull() && !model.value1_compare.isNull() &&
                             model.value1 == model.value1_compare;
        if (sameKey && model.value2 == model.value2_compare)
            return false;
    }
    return true;
}

bool QZMarketTool::judgeValidateMenuItem(int itemTag, int menuItemTag, const QString &compareStr1,
                                         const QString &compareStr2)
{
    return !(compareStr1 == compareStr2 && itemTag == menuItemTag);
}

QStringList QZMarketTool::calculateListingDate(int option) const
{
    // Listing days are the market's days, not the machine's.
    const QDateTime now = QZClock::shared()->now().toTimeZone(QZMarketZone::exchange());
    const QString today = qzMarketToolDaysAgo(now, 0);
    switch (option) {
    case 1:
        return {today, today};
    case 2:
        return {qzMarketToolDaysAgo(now, 1), today};
    case 3:
        return {qzMarketToolDaysAgo(now, 7), today};
    case 4:
        return {qzMarketToolDaysAgo(now, 30), today};
    case 5:
        return {qzMarketToolDaysAgo(now, 90), today};
    case 6:
        return {qzMarketToolDaysAgo(now, 365), today};
    case 7:
        return {QString(""), qzMarketToolDaysAgo(now, 365)};
    case 8:
        return {QString(""), qzMarketToolDaysAgo(now, 1825)};
    case 9:
        return {QString(""), qzMarketToolDaysAgo(now, 3650)};
    case 10:
        return {QString(""), qzMarketToolDaysAgo(now, 7300)};
    default:
        return {QString(""), QString("")};
    }
}
