#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringBuilder>
#include <QStringView>
#include <QtGlobal>

#include <string>
#include <string_view>

// A text of a bar (a price, a volume, a time, a date) in eight bytes, read as
// a number without parsing and made into text only when something shows it.
// It gives back exactly the characters it was given:
// - a plain decimal ("10.50", "-3", "1704067200000") is kept as its digits
//   and its count of decimals, so that its reading is that of the text;
// - a short text of digits and the marks of dates and times
//   ("2024-01-05 09:35") is kept packed, four bits a character;
// - any other text (rare: the server's texts are numbers and dates) on the
//   heap, shared by its copies.
// Null until written, like a QString; null and "" compare equal.
class KLineBarText
{
public:
    KLineBarText() = default;
    explicit KLineBarText(const QString &text) { *this = text; }
    KLineBarText(const KLineBarText &other) : m_bits(other.m_bits) { retain(); }
    KLineBarText(KLineBarText &&other) noexcept : m_bits(other.m_bits) { other.m_bits = kNull; }
    KLineBarText &operator=(const KLineBarText &other)
    {
        if (this != &other) {
            other.retain();
            release();
            m_bits = other.m_bits;
        }
        return *this;
    }
    KLineBarText &operator=(KLineBarText &&other) noexcept
    {
        if (this != &other) {
            release();
            m_bits = other.m_bits;
            other.m_bits = kNull;
        }
        return *this;
    }
    ~KLineBarText() { release(); }

    KLineBarText &operator=(const QString &text);
    KLineBarText &operator=(const char *text) { return assignLatin1(std::string_view(text)); }
    KLineBarText &operator=(QLatin1StringView text)
    {
        return assignLatin1(std::string_view(text.data(), size_t(text.size())));
    }
    // The server's UTF-8 text.
    void setUtf8(std::string_view text);

    // The text of a whole number, as KLineValueText::integer prints it.
    static KLineBarText integer(qint64 value);
    // The text KLineValueText::fixed prints, without making a QString.
    static KLineBarText fixed(double value, int decimals);

    bool isNull() const { return m_bits == kNull; }
    bool isEmpty() const { return m_bits == kNull || m_bits == kEmpty; }
    qsizetype size() const;
    qsizetype length() const { return size(); }

    QString text() const;
    operator QString() const { return text(); }
    std::string toStdString() const;

    // KLineValueText::doubleValue and longLongValue of the text: its leading
    // number, 0 for none.
    double toNumber() const;
    // The number read in single precision and widened again. Out of line: GCC 12
    // at -O2 pairs two neighbouring reads into one vector conversion and then
    // drops the float step, so the caller would get the double.
    double toFloatNumber() const;
    qint64 toInteger() const;

    // As the QString it stands for does.
    double toDouble(bool *ok = nullptr) const;
    float toFloat(bool *ok = nullptr) const { return text().toFloat(ok); }
    qlonglong toLongLong(bool *ok = nullptr, int base = 10) const;
    int toInt(bool *ok = nullptr, int base = 10) const { return text().toInt(ok, base); }
    QChar at(qsizetype i) const { return text().at(i); }
    QString left(qsizetype n) const { return text().left(n); }
    QString right(qsizetype n) const { return text().right(n); }
    QString mid(qsizetype position, qsizetype n = -1) const { return text().mid(position, n); }
    bool startsWith(const QString &s) const { return text().startsWith(s); }
    bool endsWith(const QString &s) const { return text().endsWith(s); }
    bool contains(const QString &s) const { return text().contains(s); }
    void clear()
    {
        release();
        m_bits = kNull;
    }

    // A character to write over, as QString's.
    class CharacterRef
    {
    public:
        CharacterRef &operator=(QChar c)
        {
            QString changed = m_text.text();
            changed[m_at] = c;
            m_text = changed;
            return *this;
        }
        operator QChar() const { return m_text.at(m_at); }

    private:
        friend class KLineBarText;
        CharacterRef(KLineBarText &text, qsizetype at) : m_text(text), m_at(at) {}
        KLineBarText &m_text;
        qsizetype m_at;
    };
    CharacterRef operator[](qsizetype i) { return CharacterRef(*this, i); }
    QChar operator[](qsizetype i) const { return at(i); }

    bool operator==(const KLineBarText &other) const
    {
        // One text has one form, but for null and "" and the copies on the
        // heap of one text.
        if (m_bits == other.m_bits || (isEmpty() && other.isEmpty()))
            return true;
        return isHeap() && other.isHeap() && text() == other.text();
    }
    friend bool operator==(const KLineBarText &a, const QString &b) { return a.text() == b; }
    friend bool operator==(const KLineBarText &a, const char *b)
    {
        return a.text() == QLatin1StringView(b);
    }
    friend bool operator==(const KLineBarText &a, QLatin1StringView b) { return a.text() == b; }
    // Ordered by text, as QStrings are.
    friend bool operator<(const KLineBarText &a, const KLineBarText &b) { return a.text() < b.text(); }
    friend bool operator>(const KLineBarText &a, const KLineBarText &b) { return b < a; }
    friend bool operator<=(const KLineBarText &a, const KLineBarText &b) { return !(b < a); }
    friend bool operator>=(const KLineBarText &a, const KLineBarText &b) { return !(a < b); }
    friend bool operator<(const KLineBarText &a, const QString &b) { return a.text() < b; }
    friend bool operator>(const KLineBarText &a, const QString &b) { return a.text() > b; }
    friend bool operator<=(const KLineBarText &a, const QString &b) { return a.text() <= b; }
    friend bool operator>=(const KLineBarText &a, const QString &b) { return a.text() >= b; }
    friend bool operator<(const QString &a, const KLineBarText &b) { return a < b.text(); }
    friend bool operator>(const QString &a, const KLineBarText &b) { return a > b.text(); }
    friend bool operator<=(const QString &a, const KLineBarText &b) { return a <= b.text(); }
    friend bool operator>=(const QString &a, const KLineBarText &b) { return a >= b.text(); }

private:
    // Top four bits not 0: a packed text, its characters in four bits each
    // from the top, 0 ending. Else the top byte names the kind.
    static constexpr quint64 kKindMask = 0xff00'0000'0000'0000ULL;
    static constexpr quint64 kNull = 0;
    static constexpr quint64 kEmpty = 0x0100'0000'0000'0000ULL;
    // A text on the heap: bits 0-47 its block.
    static constexpr quint64 kHeap = 0x0200'0000'0000'0000ULL;
    static constexpr quint64 kPointerMask = 0x0000'ffff'ffff'ffffULL;
    // A decimal: bit 59 set, bits 55-58 its decimals, 54 its sign, 0-53 its
    // digits.
    static constexpr quint64 kNumber = 0x0800'0000'0000'0000ULL;
    static constexpr quint64 kDigitsLimit = 1ULL << 54;

    struct HeapText;

    bool isNumber() const { return (m_bits >> 59) == 1; }
    bool isPacked() const { return (m_bits >> 60) != 0; }
    bool isHeap() const { return (m_bits & kKindMask) == kHeap; }
    HeapText *heap() const { return reinterpret_cast<HeapText *>(m_bits & kPointerMask); }
    quint64 digits() const { return m_bits & (kDigitsLimit - 1); }
    int decimals() const { return int((m_bits >> 55) & 0xf); }
    bool negative() const { return (m_bits >> 54) & 1; }

    void retain() const
    {
        if (isHeap())
            retainHeap();
    }
    void release()
    {
        if (isHeap())
            releaseHeap();
    }
    void retainHeap() const;
    void releaseHeap();
    void assignHeap(const QString &text);

    template <typename Unit> bool assignPlain(const Unit *text, qsizetype size);
    KLineBarText &assignLatin1(std::string_view text);
    // The characters of a decimal or a packed text; their count.
    int latin1(char *out) const;

    quint64 m_bits = kNull;
};

static_assert(sizeof(KLineBarText) == 8);

// Nothing points at a text itself: moved by its bytes.
Q_DECLARE_TYPEINFO(KLineBarText, Q_RELOCATABLE_TYPE);

// In a text built with +, as the QString it stands for.
template <> struct QConcatenable<KLineBarText>
{
    typedef KLineBarText type;
    typedef QString ConvertTo;
    enum { ExactSize = true };
    static qsizetype size(const KLineBarText &a) { return a.size(); }
    static inline void appendTo(const KLineBarText &a, QChar *&out)
    {
        QConcatenable<QString>::appendTo(a.text(), out);
    }
};
