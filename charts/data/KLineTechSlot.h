#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>

// An indicator's values on a bar, or none until the indicator is computed: a
// std::optional that keeps its "none" in the value's own carry (a place of -2,
// which no run writes) instead of a flag of its own, which with its padding
// costs eight bytes per indicator on every bar.
template <typename T> class KLineTechSlot
{
public:
    KLineTechSlot() { markAbsent(); }
    KLineTechSlot(std::nullopt_t) { markAbsent(); }
    KLineTechSlot(const T &value) : m_value(value) { markPresent(); }
    KLineTechSlot(const std::optional<T> &value)
    {
        if (value)
            *this = *value;
        else
            markAbsent();
    }

    KLineTechSlot &operator=(std::nullopt_t)
    {
        reset();
        return *this;
    }
    KLineTechSlot &operator=(const T &value)
    {
        m_value = value;
        markPresent();
        return *this;
    }
    KLineTechSlot &operator=(T &&value)
    {
        m_value = std::move(value);
        markPresent();
        return *this;
    }
    KLineTechSlot &operator=(const std::optional<T> &value)
    {
        if (value)
            *this = *value;
        else
            reset();
        return *this;
    }

    bool has_value() const { return place() != kAbsent; }
    explicit operator bool() const { return has_value(); }
    operator std::optional<T>() const { return has_value() ? std::optional<T>(m_value) : std::nullopt; }

    T &emplace()
    {
        m_value = T();
        markPresent();
        return m_value;
    }
    T &emplace(const T &value)
    {
        *this = value;
        return m_value;
    }
    T &emplace(T &&value)
    {
        *this = std::move(value);
        return m_value;
    }
    void reset()
    {
        m_value = T();
        markAbsent();
    }

    T &operator*() { return m_value; }
    const T &operator*() const { return m_value; }
    T *operator->() { return &m_value; }
    const T *operator->() const { return &m_value; }
    T &value() { return m_value; }
    const T &value() const { return m_value; }

    bool operator==(const KLineTechSlot &other) const
    {
        if (has_value() != other.has_value())
            return false;
        return !has_value() || m_value == other.m_value;
    }
    bool operator==(std::nullopt_t) const { return !has_value(); }

private:
    static constexpr qint32 kAbsent = -2;

    // The first carry's place: -1 or more for values, kAbsent for none.
    static qint32 &placeOf(T &value) { return value.carry.index; }
    qint32 place() const { return placeOf(const_cast<T &>(m_value)); }
    void markAbsent() { placeOf(m_value) = kAbsent; }
    // A value's carry holds a place of -1 or more; one taken from an absent
    // slot's storage never enters.
    void markPresent()
    {
        if (placeOf(m_value) == kAbsent)
            placeOf(m_value) = -1;
    }

    T m_value;
};
