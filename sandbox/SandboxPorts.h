#pragma once

#include <QtGlobal>

// The ports the sandbox broker listens on. Port 0 asks the system for a free
// port.
struct SandboxPorts
{
    quint16 platform = 0;
    quint16 quote = 0;
    quint16 push = 0;
    quint16 http = 0;
    bool withHttp = true; // also start the HTTP API
};
