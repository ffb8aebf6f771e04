#pragma once

class QZAppMiniWC;

// What the mini window's controller tells its owner.
class QZAppMiniWCDelegate
{
public:
    virtual ~QZAppMiniWCDelegate() = default;

    virtual void miniWcWindowWillClose(QZAppMiniWC *miniWc) = 0;
    virtual void miniWcWindowDidResignKey(QZAppMiniWC *miniWc) = 0;
};
