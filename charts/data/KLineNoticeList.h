#pragma once

#include <QList>
#include <QtGlobal>

#include <atomic>
#include <memory>

// The info-mine notices of one kind on a bar: rows of the info-mine answer,
// shared with it rather than copied. Most bars carry none, so the list is one
// pointer, null while empty, its rows shared by the bar's copies until one
// of them changes.
template <typename Row> class KLineNoticeList
{
public:
    using Item = std::shared_ptr<const Row>;

    KLineNoticeList() = default;
    KLineNoticeList(const KLineNoticeList &other) : m_block(other.m_block) { retain(); }
    KLineNoticeList(KLineNoticeList &&other) noexcept : m_block(other.m_block)
    {
        other.m_block = nullptr;
    }
    KLineNoticeList &operator=(const KLineNoticeList &other)
    {
        if (this != &other) {
            other.retain();
            release();
            m_block = other.m_block;
        }
        return *this;
    }
    KLineNoticeList &operator=(KLineNoticeList &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = other.m_block;
            other.m_block = nullptr;
        }
        return *this;
    }
    ~KLineNoticeList() { release(); }

    bool isEmpty() const { return !m_block || m_block->items.isEmpty(); }
    qsizetype size() const { return m_block ? m_block->items.size() : 0; }
    qsizetype count() const { return size(); }
    const Item &at(qsizetype i) const { return m_block->items.at(i); }
    const Item &operator[](qsizetype i) const { return at(i); }
    const Item &first() const { return at(0); }
    const Item &last() const { return at(size() - 1); }
    const Item *begin() const { return m_block ? m_block->items.constData() : nullptr; }
    const Item *end() const { return m_block ? begin() + size() : nullptr; }

    void append(const Item &item) { own().items.append(item); }
    void clear()
    {
        release();
        m_block = nullptr;
    }

    // By identity: the same rows of the same answer.
    bool operator==(const KLineNoticeList &other) const
    {
        if (isEmpty() || other.isEmpty())
            return isEmpty() == other.isEmpty();
        return m_block == other.m_block || m_block->items == other.m_block->items;
    }

private:
    struct Block
    {
        std::atomic<int> references{1};
        QList<Item> items;
    };

    void retain() const
    {
        if (m_block)
            m_block->references.fetch_add(1, std::memory_order_relaxed);
    }
    void release()
    {
        if (m_block && m_block->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_block;
    }
    // The block this list alone holds, made or copied as needed.
    Block &own()
    {
        if (!m_block) {
            m_block = new Block;
        } else if (m_block->references.load(std::memory_order_acquire) != 1) {
            Block *copy = new Block;
            copy->items = m_block->items;
            release();
            m_block = copy;
        }
        return *m_block;
    }

    Block *m_block = nullptr;
};
