#pragma once

#include "platform/QZTimeoutScale.h"

#include <QtGlobal>

namespace qz {

// The sign-in attempt's clock: ticked once a second, it gives up on the
// eleventh tick unless the request was answered first.
class QZLoginTimeout
{
public:
    static constexpr qint64 kTickMs = 1000;
    static constexpr int kStartCount = 10;

    enum class Tick { Stop, TimedOut, Wait };

    // A new attempt.
    void start()
    {
        m_timeCount = int(QZTimeoutScale::scaled(kStartCount));
        m_loginCompete = false;
        m_isOverTimeLogin = false;
    }
    Tick tick()
    {
        if (m_loginCompete)
            return Tick::Stop;
        if (m_timeCount == 0) {
            m_isOverTimeLogin = true;
            return Tick::TimedOut;
        }
        --m_timeCount;
        return Tick::Wait;
    }

    int timeCount() const { return m_timeCount; }
    bool loginCompete() const { return m_loginCompete; }
    void setLoginCompete(bool value) { m_loginCompete = value; }
    bool isOverTimeLogin() const { return m_isOverTimeLogin; }
    void setIsOverTimeLogin(bool value) { m_isOverTimeLogin = value; }

private:
    int m_timeCount = kStartCount;
    bool m_loginCompete = false;
    bool m_isOverTimeLogin = false;
};

} // namespace qz
