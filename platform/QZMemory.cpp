/*
 * Gives the system hints about memory; where the platform lacks the facility, the calls do
 * nothing.
 */
#include "platform/QZMemory.h"

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

void QZMemory::releaseFreed()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

std::size_t QZMemory::adviseLargePages(void *begin, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kSpan = std::uintptr_t(2) << 20;
    if (!begin || bytes < 2 * kSpan)
        return 0;
    // Rounds the start up and the end down to 2 MB borders, so memory outside the block is not
    // advised: a block from 3 MB to 9 MB gives 4 MB to 8 MB.
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + kSpan - 1) & ~(kSpan - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kSpan - 1);
    if (to <= from)
        return 0;
    // Only an advice: where the system says no, the block is written in small
    // pages as before.
    if (::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE) != 0)
        return 0;
    return to - from;
#else
    (void)begin;
    (void)bytes;
    return 0;
#endif
}
