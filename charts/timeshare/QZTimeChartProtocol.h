#pragma once

// Declared with what every time-share chart tells its host.
#include "charts/timeshare/QZTimeShareProtocol.h"
