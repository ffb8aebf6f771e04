#pragma once

#include "uikit/web/QZWebEngineStart.h"

#include <QByteArray>
#include <QtGlobal>

namespace qz::test {

// For its lifetime the process counts as root with nothing turning the web
// engine's sandbox off, whoever runs the tests; then all is as it was.
class WebEngineAsRoot
{
public:
    WebEngineAsRoot()
        : m_hadDisable(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")),
          m_disable(qgetenv("QTWEBENGINE_DISABLE_SANDBOX")), m_hadFlags(qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")),
          m_flags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"))
    {
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QZWebEngineStart::setRootForTesting(true);
    }
    ~WebEngineAsRoot()
    {
        QZWebEngineStart::setRootForTesting(std::nullopt);
        restore("QTWEBENGINE_DISABLE_SANDBOX", m_hadDisable, m_disable);
        restore("QTWEBENGINE_CHROMIUM_FLAGS", m_hadFlags, m_flags);
    }
    WebEngineAsRoot(const WebEngineAsRoot &) = delete;
    WebEngineAsRoot &operator=(const WebEngineAsRoot &) = delete;

private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    bool m_hadDisable;
    QByteArray m_disable;
    bool m_hadFlags;
    QByteArray m_flags;
};

} // namespace qz::test
