#include "session/QZSessionLog.h"

Q_LOGGING_CATEGORY(lcSession, "lanzhou.session")
