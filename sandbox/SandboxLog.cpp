/*
 * Defines the logging category through which sandbox messages can be filtered.
 */
#include "sandbox/SandboxLog.h"

Q_LOGGING_CATEGORY(lcSandbox, "lanzhou.sandbox")
