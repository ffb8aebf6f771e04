/*
 * Holds the module bar's fixed tables, with no state of its own: a group gives its button looks, a
 * group and tag give a module number, and a module is checked against two account states.
 */
#include "trade/cards/QZToolBarLogic.h"

// A button's place in the list is its tag, so the order here must match moduleNumber.
QList<QZToolBarLogic::ModuleButton> QZToolBarLogic::groupButtons(qint64 marketType)
{
    switch (marketType) {
    case kPublic:
        return {{QStringLiteral("自选"), QStringLiteral("QZPanel_module0")},
                {QStringLiteral("走势图"), QStringLiteral("QZPanel_module1")},
                {QStringLiteral("报价"), QStringLiteral("QZPanel_module2")},
                {QString(), QString(), true}};
    case kHongKong:
    case kUS:
        // One look for both markets; the group makes the module.
        return {{QStringLiteral("交易"), QStringLiteral("QZPanel_module3")},
                {QStringLiteral("账户"), QStringLiteral("QZPanel_module4")},
                {QStringLiteral("持仓"), QStringLiteral("QZPanel_module5")},
                {QStringLiteral("订单"), QStringLiteral("QZPanel_module6")}};
    default:
        return {};
    }
}

// Numbers run on from group to group: public 0 to 2, Hong Kong 3 to 6, US 7 to 10. Tag 2 is thus
// module 5 in Hong Kong and 9 in the US group, while public tag 3 has none.
std::optional<qint64> QZToolBarLogic::moduleNumber(qint64 marketType, qint64 tag)
{
    switch (marketType) {
    case kUS:
        if (tag >= 0 && tag <= 3)
            return 7 + tag;
        break;
    case kHongKong:
        if (tag >= 0 && tag <= 3)
            return 3 + tag;
        break;
    case kPublic:
        if (tag >= 0 && tag <= 2)
            return tag;
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool QZToolBarLogic::allowsModule(const QString &usStockStatus, const QString &status, qint64 module)
{
    if (usStockStatus == QLatin1String("2"))
        return true;
    return module < 7 && status == QLatin1String("6");
}
