/*
 * Defines the logging category under which platform code writes its messages.
 */
#include "platform/QZPlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "lanzhou.platform")
