/*
 * Holds the process-wide factor that scaled() multiplies by, clamped to at least 1.
 */
#include "platform/QZTimeoutScale.h"

#include <algorithm>

namespace {
int qzTimeoutScaleFactor = 1;
}

int QZTimeoutScale::factor()
{
    return qzTimeoutScaleFactor;
}

void QZTimeoutScale::setFactor(int factor)
{
    qzTimeoutScaleFactor = std::max(1, factor);
}
