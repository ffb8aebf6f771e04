/*
 * Defines the logging category by whose name protocol messages can be filtered.
 */
#include "protocol/QZProtocolLog.h"

Q_LOGGING_CATEGORY(lcProtocol, "lanzhou.protocol")
