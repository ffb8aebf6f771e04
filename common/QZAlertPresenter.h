#pragma once

#include "platform/QZInstallableHook.h"

#include <QString>

#include <functional>

class QObject;

namespace qz {

// A new alert with the texts that are not null, owned by the parent when it
// can hold one, else by the caller.
using AlertMaker =
    std::function<QObject *(const QString &message, const QString &informText, QObject *parent)>;

// Makes the program's warning alerts for CommonTools::alertWithMessage. The
// common core has no widgets: the kit installs the maker at start-up. Until
// then no alert is made.
class AlertPresenter : public InstallableHook<AlertPresenter, AlertMaker>
{
public:
    static QObject *alert(const QString &message, const QString &informText, QObject *parent);
};

} // namespace qz
