#include "platform/QZMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;
constexpr std::size_t kSpan = 2 * kMB;

// A mapping with a 2 MB boundary at `base`, room on both sides.
class AlignedMapping
{
public:
    AlignedMapping()
    {
        m_size = 24 * kMB;
        m_map = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const auto start = reinterpret_cast<std::uintptr_t>(m_map);
        base = reinterpret_cast<char *>((start + 2 * kSpan - 1) & ~(kSpan - 1));
    }
    ~AlignedMapping()
    {
        if (m_map != MAP_FAILED)
            ::munmap(m_map, m_size);
    }
    AlignedMapping(const AlignedMapping &) = delete;
    AlignedMapping &operator=(const AlignedMapping &) = delete;
    bool mapped() const { return m_map != MAP_FAILED; }

    char *base = nullptr;

private:
    void *m_map = MAP_FAILED;
    std::size_t m_size = 0;
};

bool systemHasLargePages()
{
    AlignedMapping probe;
    return probe.mapped() && ::madvise(probe.base, kSpan, MADV_HUGEPAGE) == 0;
}

struct AdviceCase
{
    const char *name;
    std::ptrdiff_t offset; // from a 2 MB boundary
    std::size_t bytes;
    std::size_t advised; // only whole spans inside the block
};

TEST(QZMemoryTest, OnlyTheWholeLargePagesInsideTheBlockAreAdvised)
{
    const AdviceCase cases[] = {
        {"ten bars' worth from a boundary", 0, 10 * kMB, 10 * kMB},
        {"one byte past a boundary", 1, 10 * kMB, 8 * kMB},
        {"ending one byte short of a boundary", 0, 10 * kMB - 1, 8 * kMB},
        {"starting before a boundary", -4096, 6 * kMB, 4 * kMB},
        {"under two spans", 0, 2 * kSpan - 1, 0},
        {"two spans straddling three", std::ptrdiff_t(kMB), 2 * kSpan, kSpan},
    };
    if (!systemHasLargePages())
        GTEST_SKIP() << "the system offers no large pages";
    for (const AdviceCase &c : cases) {
        AlignedMapping mapping;
        ASSERT_TRUE(mapping.mapped());
        EXPECT_EQ(QZMemory::adviseLargePages(mapping.base + c.offset, c.bytes), c.advised)
            << c.name;
    }
}

TEST(QZMemoryTest, NothingIsAdvisedForNoBlockOrASmallOne)
{
    char small[4096];
    EXPECT_EQ(QZMemory::adviseLargePages(nullptr, 64 * kMB), 0u);
    EXPECT_EQ(QZMemory::adviseLargePages(small, sizeof small), 0u);
}

// The advice is asked for after a list's reserve, on memory that may
// already hold data (a block the allocator hands out again): what is there
// stays, and the block is written and read as before.
TEST(QZMemoryTest, WhatTheBlockHoldsIsKeptAndItIsWrittenAsBefore)
{
    AlignedMapping mapping;
    ASSERT_TRUE(mapping.mapped());
    char *block = mapping.base + 100;
    const std::size_t bytes = 9 * kMB;
    std::memset(block, 0x5a, 3 * kMB);
    QZMemory::adviseLargePages(block, bytes);
    for (std::size_t at = 0; at < 3 * kMB; at += 4093)
        ASSERT_EQ(block[at], 0x5a) << at;
    for (std::size_t at = 3 * kMB; at < bytes; at += 4093)
        ASSERT_EQ(block[at], 0) << at;
    for (std::size_t at = 0; at < bytes; ++at)
        block[at] = char(at % 251);
    for (std::size_t at = 0; at < bytes; at += 997)
        ASSERT_EQ(block[at], char(at % 251)) << at;
}

} // namespace
