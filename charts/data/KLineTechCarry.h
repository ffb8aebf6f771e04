#pragma once

#include <QtGlobal>

#include <array>
#include <bit>
#include <initializer_list>
#include <limits>

// What an indicator formula carries from one bar into the next (running
// sums, smoothed values, a value its window takes out again), kept on the
// bar, so that after a change the formula can go on from the first changed
// bar instead of bar 0. It names the bar's place and the parameters it was
// computed with; a bar whose carry does not match sends the formula back to
// bar 0. Values a formula keeps in single precision are stored so.
//
// Derived state: bars and their value records compare by their texts alone.
//
// Every bar holds one for every indicator (lines that always run together
// share one), so it is kept small: the place in 32 bits (a chart holds far
// fewer bars) and the parameters' key folded to 32 bits.
template <int N, typename Value = double> struct KLineTechCarry
{
    qint32 index = -1; // -1: nothing carried
    quint32 parameters = 0;
    [[no_unique_address]] std::array<Value, N> values{};

    bool carries(qsizetype at, quint64 withParameters) const
    {
        return index >= 0 && index == at && parameters == folded(withParameters);
    }
    void mark(qsizetype at, quint64 withParameters)
    {
        index = at <= std::numeric_limits<qint32>::max() ? qint32(at) : -1;
        parameters = folded(withParameters);
    }
    // Nothing to go on from.
    void drop() { index = -1; }

    bool operator==(const KLineTechCarry &) const { return true; }

private:
    static quint32 folded(quint64 key) { return quint32(key ^ (key >> 32)); }
};

// The parameters of one run as one key (FNV-1a over the values' bits).
inline quint64 klineTechCarryKey(std::initializer_list<double> parameters)
{
    quint64 key = 14695981039346656037ULL;
    for (double value : parameters) {
        const quint64 bits = std::bit_cast<quint64>(value);
        for (int i = 0; i < 8; ++i) {
            key ^= (bits >> (8 * i)) & 0xff;
            key *= 1099511628211ULL;
        }
    }
    return key;
}
