#pragma once

// Declared with the live rules every time-share chart shares.
#include "charts/timeshare/QZTimeShareLive.h"
