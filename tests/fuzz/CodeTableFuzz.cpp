// The code-table document as the code table reads it.

#include "tests/fuzz/QZFuzzSupport.h"

#include "session/codetable/QZStockList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QZStockList::stockListFromJson(qz::fuzz::bytes(data, size));
    return 0;
}
