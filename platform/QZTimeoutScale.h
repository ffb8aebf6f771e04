#pragma once

#include <QtGlobal>

// How many times its own time-outs the program waits for a server: 1 for
// members. A test build that runs many times slower than the program ever
// does (under a sanitizer) stretches every server time-out through this one
// factor; nothing else sets it. Main thread only.
class QZTimeoutScale
{
public:
    static int factor();
    // Below 1 reads as 1.
    static void setFactor(int factor);
    static qint64 scaled(qint64 ms) { return ms * factor(); }
};
