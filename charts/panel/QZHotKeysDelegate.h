#pragma once

#include <QVariant>

// The main window's hot keys, as a screen that takes them receives them.
// Every key is optional.
class QZHotKeysDelegate
{
public:
    virtual ~QZHotKeysDelegate() = default;

    virtual void hotKeysForF5() {}
    virtual void hotKeysForEnter() {}
    virtual void hotKeyForF12(const QVariant &object) { (void)object; }
    virtual void hotKeysForCtrB() {}
    virtual void hotKeysForCtrA() {}
};
