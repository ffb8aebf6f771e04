/*
 * Fills the gaps in a partly set environment with calls into the program's shared objects. The
 * result is a copy, so the caller's struct keeps its empty members. The defaults capture nothing
 * and look the shared objects up at each call, not when they are installed.
 */
#include "shell/statusbar/StatusBarEnvironment.h"

#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"

#include <QMenu>

namespace qz {

StatusBarEnvironment StatusBarEnvironment::withDefaults() const
{
    StatusBarEnvironment env = *this;
    if (!env.hasLogin)
        env.hasLogin = [] { return UserModel::currentUser()->hasLogin(); };
    if (!env.supportAStock)
        env.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    if (!env.beijingTimestamp)
        env.beijingTimestamp = [] {
            QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
            // A null string is what MarketClockRule::timeText takes as no server time.
            return clock ? clock->currentSysTimestamp() : QString();
        };
    if (!env.usTimestamp)
        env.usTimestamp = [] {
            QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
            return clock ? clock->currentUSSysTimestamp() : QString();
        };
    if (!env.queryBlockInfoList)
        env.queryBlockInfoList = [] { QZReferenceData::shared()->queryBlockInfoList(); };
    if (!env.popUpMenu)
        env.popUpMenu = [](QMenu *menu, const QPoint &globalPos) { menu->popup(globalPos); };
    return env;
}

} // namespace qz
