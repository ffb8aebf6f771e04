#include "session/member/QZWhiteList.h"

#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"

namespace {

bool bySwitch(qint64 configSwitch, bool stored)
{
    if (configSwitch == 0)
        return false;
    if (configSwitch == 1)
        return true;
    return stored;
}

} // namespace

bool QZWhiteList::supportAStock() const
{
    if (!UserModel::currentUser()->ASharePermission())
        return false;
    return bySwitch(QZClientConfig::shareClientConfig()->pcAshareHqSwitch(), m_supportAStock);
}

bool QZWhiteList::supportStockpicker() const
{
    return bySwitch(QZClientConfig::shareClientConfig()->pcStockPickerSwitch(),
                    m_supportStockpicker);
}
