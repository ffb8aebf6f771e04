/*
 * Turns a bar's text into one 64-bit word and reads it back as text or as a number. Assignment
 * first tries assignPlain, which builds the decimal or packed form in place, and falls back to
 * assignHeap, which puts a reference-counted block behind the word. Readers branch on the form:
 * latin1 spells out the two inline forms, and heap texts come from the block. The old block must
 * be released before the word is overwritten, or its count would never reach zero.
 */
#include "charts/data/KLineBarText.h"
#include "charts/data/KLineValueText.h"

#include "common/QZKeyValueConversion.h"
#include "common/text/QZNumberText.h"

#include <algorithm>
#include <array>
#include <atomic>

#include <charconv>
#include <cmath>

// The text is set once, in assignHeap, and not changed afterwards, so the copies can share it;
// writing to one of them gives that one a new word.
struct KLineBarText::HeapText
{
    // Starts at 1 for the text that creates the block, so assignHeap does not retain.
    std::atomic<int> references{1};
    QString text;
};

namespace {

// The characters a packed text may hold, by their four-bit code less one.
constexpr char kPackedCharacters[] = "0123456789-: ./";

// The four-bit codes of the ASCII characters a packed text may hold, 0 for
// the others.
constexpr std::array<quint8, 128> kPackedCodes = [] {
    // Zero-filled first, so that a character outside the set reads as code 0, which also ends a
    // packed text.
    std::array<quint8, 128> codes{};
    for (int code = 1; code <= 15; ++code)
        codes[size_t(kPackedCharacters[code - 1])] = quint8(code);
    return codes;
}();

int klineBarPackedCode(char16_t c)
{
    // The bound check keeps wider characters from indexing past the table's 128 entries.
    return c < 128 ? kPackedCodes[c] : 0;
}

// Indexed by a decimal's count of decimals, which assignPlain limits to 15.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr qint64 kIntegerPowersOfTen[] = {1LL,
                                          10LL,
                                          100LL,
                                          1000LL,
                                          10000LL,
                                          100000LL,
                                          1000000LL,
                                          10000000LL,
                                          100000000LL,
                                          1000000000LL,
                                          10000000000LL,
                                          100000000000LL,
                                          1000000000000LL,
                                          10000000000000LL,
                                          100000000000000LL,
                                          1000000000000000LL};

} // namespace

// Tries the decimal form, then the packed one. On false the word is untouched, and the caller must
// store the text with assignHeap.
template <typename Unit> bool KLineBarText::assignPlain(const Unit *text, qsizetype size)
{
    if (size == 0) {
        release();
        m_bits = kEmpty;
        return true;
    }
    // A plain decimal: "-"? digits ("." digits)?, no "0" leading a longer
    // whole part, no "-" before a zero.
    qsizetype i = 0;
    const bool minus = text[0] == Unit('-');
    if (minus)
        ++i;
    const qsizetype wholeStart = i;
    quint64 value = 0;
    bool fits = true;
    auto digit = [&](qsizetype at) { return text[at] >= Unit('0') && text[at] <= Unit('9'); };
    for (; i < size && digit(i); ++i) {
        value = value * 10 + quint64(text[i] - Unit('0'));
        // Digits must stay below 2^54, or they would run into the sign bit. Checking after each
        // digit also keeps the next multiplication by ten within 64 bits.
        if (value >= kDigitsLimit) {
            fits = false;
            break;
        }
    }
    qsizetype wholeDigits = i - wholeStart;
    int decimals = 0;
    // Texts such as "007" or "-0" would not come back character for character from a number, so
    // they go on to the packed form.
    if (fits && wholeDigits > 0 && !(wholeDigits > 1 && text[wholeStart] == Unit('0'))) {
        if (i < size && text[i] == Unit('.')) {
            ++i;
            const qsizetype fractionStart = i;
            for (; i < size && digit(i); ++i) {
                value = value * 10 + quint64(text[i] - Unit('0'));
                // The sixteenth decimal is refused here: the count has four bits and the tables of
                // powers end at 15.
                if (value >= kDigitsLimit || i - fractionStart >= 15) {
                    fits = false;
                    break;
                }
            }
            decimals = int(i - fractionStart);
            // "10." would lose its point as a decimal, so it is not kept as one.
            if (decimals == 0)
                fits = false;
        }
        if (fits && i == size && !(minus && value == 0)) {
            release();
            // "10.50" becomes digits 1050 with 2 decimals, so the trailing zero survives.
            m_bits = kNumber | (quint64(decimals) << 55) | (quint64(minus) << 54) | value;
            return true;
        }
    }
    // Packed: up to sixteen characters of the set.
    if (size > 16)
        return false;
    quint64 bits = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const int code = klineBarPackedCode(char16_t(text[at]));
        if (code == 0)
            return false;
        // The first character takes bits 60 to 63. "09:35" gives the codes 1, 10, 12, 4, 6, and
        // the zero bits after them mark the end.
        bits |= quint64(code) << (60 - 4 * at);
    }
    release();
    m_bits = bits;
    return true;
}

KLineBarText &KLineBarText::operator=(const QString &text)
{
    // Null is kept apart from "", which assignPlain stores as kEmpty.
    if (text.isNull()) {
        clear();
        return *this;
    }
    if (!assignPlain(reinterpret_cast<const char16_t *>(text.utf16()), text.size()))
        assignHeap(text);
    return *this;
}

void KLineBarText::assignHeap(const QString &text)
{
    auto *block = new HeapText;
    block->text = text;
    const quint64 address = quint64(reinterpret_cast<quintptr>(block));
    // The top sixteen bits of the word hold the kind, so an address that used them could not be
    // recovered.
    Q_ASSERT((address & ~kPointerMask) == 0);
    release();
    m_bits = kHeap | address;
}

void KLineBarText::retainHeap() const
{
    // Relaxed is enough: the caller already holds a reference, so the block cannot go away
    // meanwhile.
    heap()->references.fetch_add(1, std::memory_order_relaxed);
}

void KLineBarText::releaseHeap()
{
    HeapText *block = heap();
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder. The
    // acquire and release order makes the other holders' use of the block finish before it is
    // deleted.
    if (block->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block;
    m_bits = kNull;
}

KLineBarText &KLineBarText::assignLatin1(std::string_view text)
{
    if (!assignPlain(reinterpret_cast<const unsigned char *>(text.data()), qsizetype(text.size())))
        assignHeap(QString::fromLatin1(text.data(), qsizetype(text.size())));
    return *this;
}

// A byte above 127 has no packed code, so such a text reaches the heap, decoded as UTF-8.
void KLineBarText::setUtf8(std::string_view text)
{
    // Both forms take ASCII only, where UTF-8 and Latin-1 agree.
    if (!assignPlain(reinterpret_cast<const unsigned char *>(text.data()), qsizetype(text.size())))
        assignHeap(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

KLineBarText KLineBarText::integer(qint64 value)
{
    KLineBarText result;
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    result.assignLatin1(std::string_view(buffer, size_t(written.ptr - buffer)));
    return result;
}

KLineBarText KLineBarText::fixed(double value, int decimals)
{
    KLineBarText result;
    // No sign on a "nan", whichever its bit says.
    if (std::isnan(value))
        return result.assignLatin1("nan");
    char buffer[qz::QZNumberText::kFixedDecimalCapacity];
    const int n = qz::QZNumberText::fixedDecimalChars(value, decimals, buffer);
    result.assignLatin1(std::string_view(buffer, size_t(n)));
    return result;
}

// Only for a decimal or packed text: callers must first deal with null, "" and heap texts, whose
// bits would be misread as digits. Writes no terminating zero.
int KLineBarText::latin1(char *out) const
{
    if (isPacked()) {
        int n = 0;
        for (; n < 16; ++n) {
            const int code = int((m_bits >> (60 - 4 * n)) & 0xf);
            if (code == 0)
                break;
            out[n] = kPackedCharacters[code - 1];
        }
        return n;
    }
    // A decimal: its digits, with at least one before the point.
    char digitText[24];
    const auto written = std::to_chars(digitText, digitText + sizeof digitText, digits());
    int count = int(written.ptr - digitText);
    const int places = decimals();
    int n = 0;
    if (negative())
        out[n++] = '-';
    // Digits 5 with 2 decimals print as "0.05": one zero is put in to make up the places.
    if (count <= places) {
        out[n++] = '0';
        out[n++] = '.';
        for (int zeros = places - count; zeros > 0; --zeros)
            out[n++] = '0';
        for (int k = 0; k < count; ++k)
            out[n++] = digitText[k];
        return n;
    }
    // Digits 1050 with 2 decimals split into "10" and "50".
    for (int k = 0; k < count - places; ++k)
        out[n++] = digitText[k];
    if (places > 0) {
        out[n++] = '.';
        for (int k = count - places; k < count; ++k)
            out[n++] = digitText[k];
    }
    return n;
}

QString KLineBarText::text() const
{
    if (m_bits == kNull)
        return QString();
    // An empty but non-null QString, so that isNull on the result still tells "" from null.
    if (m_bits == kEmpty)
        return QStringLiteral("");
    if (isHeap())
        return heap()->text;
    char buffer[40];
    return QString::fromLatin1(buffer, latin1(buffer));
}

std::string KLineBarText::toStdString() const
{
    if (isEmpty())
        return std::string();
    if (isHeap())
        return text().toStdString();
    char buffer[40];
    return std::string(buffer, size_t(latin1(buffer)));
}

qsizetype KLineBarText::size() const
{
    if (isEmpty())
        return 0;
    if (isHeap())
        return text().size();
    char buffer[40];
    return latin1(buffer);
}

double KLineBarText::toNumber() const
{
    // Digits and power of ten both exact: one rounding, as reading the text.
    if (isNumber() && digits() <= (1ULL << 53)) {
        // Dividing is exact but for its one rounding, while multiplying by 0.01 would round twice.
        // Digits above 2^53 may not fit a double, so they are read from their text below.
        const double magnitude = double(digits()) / kPowersOfTen[decimals()];
        return negative() ? -magnitude : magnitude;
    }
    if (isEmpty())
        return 0;
    if (isHeap())
        return QZKeyValueConversion::doubleFromText(heap()->text);
    char buffer[40];
    const int n = latin1(buffer);
    return QZKeyValueConversion::doubleFromUtf8(std::string_view(buffer, size_t(n)));
}

double KLineBarText::toFloatNumber() const
{
    return KLineValueText::single(toNumber());
}

qint64 KLineBarText::toInteger() const
{
    if (isNumber()) {
        // Integer division drops the decimals, toward zero: "-3.75" is 375 / 100 = 3, then -3.
        const qint64 whole = qint64(digits()) / kIntegerPowersOfTen[decimals()];
        return negative() ? -whole : whole;
    }
    if (isEmpty())
        return 0;
    if (isHeap())
        return QZKeyValueConversion::int64FromText(heap()->text);
    char buffer[40];
    const int n = latin1(buffer);
    return QZKeyValueConversion::int64FromUtf8(std::string_view(buffer, size_t(n)));
}

double KLineBarText::toDouble(bool *ok) const
{
    // QString::toDouble reads a plain decimal as doubleValue does.
    if (isNumber()) {
        if (ok)
            *ok = true;
        return toNumber();
    }
    return text().toDouble(ok);
}

qlonglong KLineBarText::toLongLong(bool *ok, int base) const
{
    // "10.50" must take the QString path, which reports failure where toInteger would give 10.
    if (isNumber() && decimals() == 0 && base == 10) {
        if (ok)
            *ok = true;
        return toInteger();
    }
    return text().toLongLong(ok, base);
}
