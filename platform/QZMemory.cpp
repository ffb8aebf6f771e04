#include "platform/QZMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void QZMemory::releaseFreed()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
