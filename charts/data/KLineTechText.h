#pragma once

#include <QString>
#include <QtGlobal>

#include <bit>
#include <limits>

// An indicator result as the number it is printed from: the text
// (KLineValueText::techValue of the number, printf "%.16g") is made only when
// something shows it, and chart code reads the number without parsing. A text
// that is no such print of a number ("", a server's or a test's text) is kept
// in a text table shared by all results and named by its place in it. Eight
// bytes; null until written, like a QString.
class KLineTechText
{
public:
    KLineTechText() = default;
    explicit KLineTechText(const QString &text) { *this = text; }

    KLineTechText &operator=(const QString &text);
    KLineTechText &operator=(const char *text) { return *this = QString::fromUtf8(text); }

    // The result printed as techValue prints it.
    static KLineTechText number(double value)
    {
        KLineTechText result;
        result.setNumber(value);
        return result;
    }
    void setNumber(double value)
    {
        // One bit pattern for every nan: all print "nan".
        m_bits = value != value ? kNaN : std::bit_cast<quint64>(value);
    }
    // The result printed as KLineValueText::integer prints it.
    void setInteger(qint64 value);
    // "": a result still warming up.
    void setEmpty() { m_bits = kEmpty; }

    bool isNull() const { return m_bits == kNull; }
    bool isEmpty() const { return m_bits == kNull || m_bits == kEmpty; }
    // A number of its own (not a kept text).
    bool holdsNumber() const { return !isBoxed(); }

    QString text() const;
    operator QString() const { return text(); }

    // KLineValueText::doubleValue and floatValue of the text: a number reads
    // as itself, "" and null as 0.
    double toNumber() const;
    // Out of line, as KLineBarText::toFloatNumber.
    double toFloatNumber() const;
    // QString::toDouble and toFloat of the text.
    double toDouble(bool *ok = nullptr) const { return text().toDouble(ok); }
    float toFloat(bool *ok = nullptr) const { return text().toFloat(ok); }

    // By text, as the QString it stands for.
    bool operator==(const KLineTechText &other) const;
    bool operator==(const QString &other) const { return text() == other; }

private:
    // Boxes are negative signalling nans that no arithmetic gives: the high
    // sixteen bits 0xfff1 with a kind, the low 32 bits a text's place.
    static constexpr quint64 kBox = 0xfff1'0000'0000'0000ULL;
    static constexpr quint64 kNull = kBox | (1ULL << 32);
    static constexpr quint64 kEmpty = kBox | (2ULL << 32);
    static constexpr quint64 kKept = kBox | (3ULL << 32);
    static constexpr quint64 kNaN = 0x7ff8'0000'0000'0000ULL;

    bool isBoxed() const { return (m_bits & 0xffff'0000'0000'0000ULL) == kBox; }
    double value() const { return std::bit_cast<double>(m_bits); }

    quint64 m_bits = kNull;
};

static_assert(sizeof(KLineTechText) == 8);

Q_DECLARE_TYPEINFO(KLineTechText, Q_PRIMITIVE_TYPE);
