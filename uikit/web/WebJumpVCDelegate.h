#pragma once

#include <QString>
#include <QVariantMap>

// What the web sign-in hand-off tells its caller. Both optional.
class WebJumpVCDelegate
{
public:
    virtual ~WebJumpVCDelegate() = default;

    // Any parsed answer, whatever its response code.
    virtual void webJumpSucess(const QVariantMap &answer) { (void)answer; }
    // The request failed: the fallback address the caller gave.
    virtual void webJumpFailureURL(const QString &fallbackAddress) { (void)fallbackAddress; }
};
