// The code-table document as the code table reads it.

#include "tests/fuzz/QZFuzzSupport.h"

#include "session/codetable/QZStockList.h"

QZ_FUZZ_TARGET(code_table)(const uint8_t *data, size_t size)
{
    QZStockList::stockListFromJson(qz::fuzz::bytes(data, size));
    return 0;
}
