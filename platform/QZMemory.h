#pragma once

#include <cstddef>

// The C library keeps memory a thread freed in that thread's arena, resident,
// for its next allocations. After a one-off burst on a pool thread (reading
// and storing the 40,000-row code table) most of it is never asked for again.
class QZMemory
{
public:
    QZMemory() = delete;

    // Hands freed pages of every arena back to the system; the memory still in
    // use stays where it is. Costs a walk over the arenas: call it after a
    // burst, not in a loop.
    static void releaseFreed();

    // A block about to be written whole (a new chart's ten thousand bars,
    // about 10 MB) first touches every 4 KB page, one fault each. Asks the
    // system to back the whole 2 MB spans inside it with large pages
    // instead, one fault a span; pages already written keep what they have.
    // Blocks under 4 MB, and systems without large pages, are left as they are.
    // Returns how many bytes were advised.
    static std::size_t adviseLargePages(void *begin, std::size_t bytes);
};
