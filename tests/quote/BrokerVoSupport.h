#pragma once

// A broker of the broker lists, as request 80 or 10042 answers it.

#include "BasicReferenceDataMessages.pb.h"

namespace brokerstest {

inline HqBasicDataQueryCurrentSehkEpVo brokerVo(const char *code, const char *name)
{
    HqBasicDataQueryCurrentSehkEpVo vo;
    vo.set_code(code);
    vo.set_name(name);
    return vo;
}

} // namespace brokerstest
