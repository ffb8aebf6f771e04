#include "common/QZCommonLog.h"

Q_LOGGING_CATEGORY(lcCommon, "lanzhou.common")
