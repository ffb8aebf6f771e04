#pragma once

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
};
