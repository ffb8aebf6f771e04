#include "protocol/wire/QZWireLog.h"

Q_LOGGING_CATEGORY(lcWire, "lanzhou.wire")
