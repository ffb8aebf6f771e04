#pragma once

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace qz {

// The numbers a chart reads from its bars, read by blocks of bars when a
// bar of the block is first asked for: a chart of ten thousand bars reads
// the ones it shows, not its whole history. A change from a bar on drops
// the numbers from that bar on.
template <typename Numbers> class QZKlineNumberBlocks
{
public:
    static constexpr qsizetype kBlock = 256;

    // The numbers from bar `from` on are to be read again, of `bars` bars.
    void dropFrom(qsizetype from, qsizetype bars)
    {
        from = std::clamp<qsizetype>(from, 0, bars);
        const size_t kept = size_t((from + kBlock - 1) / kBlock);
        if (m_blocks.size() > kept)
            m_blocks.resize(kept);
        if (const qsizetype partial = from % kBlock; partial != 0 && !m_blocks.empty()) {
            if (std::unique_ptr<Block> &last = m_blocks.back())
                last->read = std::min(last->read, partial);
        }
        m_blocks.resize(size_t((bars + kBlock - 1) / kBlock));
        m_bars = bars;
    }
    qsizetype bars() const { return m_bars; }

    // Bar i's numbers. Unread, it is read with the rest of its block, by
    // read(bar, numbers) for each; the block's bars before it are read
    // already.
    template <typename Read> Numbers &at(qsizetype i, const Read &read)
    {
        const size_t b = size_t(i) / kBlock;
        const qsizetype j = qsizetype(size_t(i) % kBlock);
        if (b < m_blocks.size()) [[likely]] {
            if (Block *block = m_blocks[b].get(); block && j < block->read) [[likely]]
                return block->numbers[j];
        }
        return readBlock(b, j, read);
    }

    // Bar i's numbers, read before.
    const Numbers &readAt(qsizetype i) const
    {
        return m_blocks[size_t(i) / kBlock]->numbers[size_t(i) % kBlock];
    }

    // Bar i's numbers when read, else null.
    Numbers *ifRead(qsizetype i)
    {
        const size_t b = size_t(i / kBlock);
        if (i < 0 || b >= m_blocks.size() || !m_blocks[b] || i % kBlock >= m_blocks[b]->read)
            return nullptr;
        return &m_blocks[b]->numbers[i % kBlock];
    }

    // visit(bar, numbers) for each bar read from `from` on.
    template <typename Visit> void forEachRead(qsizetype from, const Visit &visit)
    {
        from = std::max<qsizetype>(from, 0);
        for (size_t b = size_t(from / kBlock); b < m_blocks.size(); ++b) {
            if (!m_blocks[b])
                continue;
            const qsizetype base = qsizetype(b) * kBlock;
            for (qsizetype k = std::max<qsizetype>(from - base, 0); k < m_blocks[b]->read; ++k)
                visit(base + k, m_blocks[b]->numbers[k]);
        }
    }

private:
    template <typename Read> Numbers &readBlock(size_t b, qsizetype j, const Read &read)
    {
        if (b >= m_blocks.size())
            m_blocks.resize(b + 1);
        std::unique_ptr<Block> &block = m_blocks[b];
        if (!block)
            block = std::make_unique<Block>();
        const qsizetype base = qsizetype(b) * kBlock;
        const qsizetype end = std::clamp<qsizetype>(m_bars - base, 0, kBlock);
        for (qsizetype k = block->read; k < end; ++k)
            read(base + k, block->numbers[k]);
        block->read = std::max(block->read, end);
        return block->numbers[j];
    }

    struct Block
    {
        qsizetype read = 0; // bars read from the block's first
        Numbers numbers[kBlock];
    };

    std::vector<std::unique_ptr<Block>> m_blocks;
    qsizetype m_bars = 0;
};

} // namespace qz
