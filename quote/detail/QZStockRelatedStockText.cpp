/*
 * Decides how the underlying's line is fed and turns an entity into two texts and a colouring
 * rule, from the arguments alone.
 */
#include "quote/detail/QZStockRelatedStockText.h"

#include "common/CommonTools.h"
#include "session/records/QZTradingStatus.h"

namespace qz {

bool QZStockRelatedStockText::isPolled(bool canReadLv2, qint64 marketType, qint64 stockType)
{
    return !canReadLv2 && marketType == 0 && !CommonTools::isIndexType(stockType);
}

QString QZStockRelatedStockText::nameLine(const QZStockInfoEntity &entity)
{
    if (entity.codeShowed().isEmpty())
        return QStringLiteral("--");
    // Both values go in with one arg call, so a "%1" inside a name is not replaced again.
    return QStringLiteral("%1 %2").arg(entity.codeShowed(), entity.stockname);
}

QString QZStockRelatedStockText::quoteLine(const QZStockInfoEntity &entity)
{
    // An empty previous close parses to 0 too, and the change held in the entity is then ignored.
    if (entity.yClose().toDouble() == 0) {
        const QString price = entity.price.isEmpty() ? QStringLiteral("0.000") : entity.price;
        return price + QStringLiteral(" +0.000 +0.00%");
    }
    const double change = entity.zd.toDouble();
    QString zd = entity.zd;
    QString zdf = entity.zdf;
    // "1.200" with "0.35%" becomes "+1.200 +0.35%"; a fall keeps its own minus.
    if (change > 0) {
        zd = QStringLiteral("+") + zd;
        zdf = QStringLiteral("+") + zdf;
    } else if (change == 0) {
        zd = QStringLiteral("0.000");
        zdf = QStringLiteral("0.00%");
    }
    return QStringLiteral("%1 %2 %3").arg(entity.price, zd, zdf);
}

bool QZStockRelatedStockText::colouredByPrice(const QZStockInfoEntity &entity)
{
    return qz::isTradingStatus(entity.status());
}

} // namespace qz
