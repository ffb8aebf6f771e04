/*
 * Passes alert requests to the installed maker, or logs the message and returns null when there is
 * none.
 */
#include "common/QZAlertPresenter.h"

#include "common/QZCommonLog.h"

namespace qz {

QObject *AlertPresenter::alert(const QString &message, const QString &informText, QObject *parent)
{
    if (!installed()) {
        qCWarning(lcCommon) << "no alert presenter installed; alert not shown:" << message;
        return nullptr;
    }
    return installed()(message, informText, parent);
}

} // namespace qz
