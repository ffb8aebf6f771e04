/*
 * Tests codes against the list held by the shared configuration, refusing null ones first.
 */
#include "session/config/QZGreyMarketCodes.h"

#include "session/config/QZClientConfig.h"

namespace qz {

bool QZGreyMarketCodes::contains(const QString &code)
{
    return !code.isNull() && QZClientConfig::shareClientConfig()->preIpoList().contains(code);
}

} // namespace qz
