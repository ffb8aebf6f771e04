#include "charts/data/KLineTechText.h"

#include "charts/data/KLineValueText.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <charconv>
#include <cmath>

namespace {

// Texts that are no print of their number, shared by every result of every
// chart (parsers run on several threads): few and small, kept for good.
struct KLineTechTextTable
{
    QMutex lock;
    QHash<QString, quint32> places;
    QList<QString> texts;
};

KLineTechTextTable &klineTechTextTable()
{
    static KLineTechTextTable table;
    return table;
}

// The number whose techValue print is exactly the text, if there is one.
bool klineTechTextNumber(const QString &text, double *number)
{
    char latin[40];
    if (text.size() >= qsizetype(sizeof latin))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return false;
        latin[i] = char(c);
    }
    const char *end = latin + text.size();
    double value = 0;
    const auto read = std::from_chars(latin, end, value, std::chars_format::general);
    if (read.ec != std::errc() || read.ptr != end)
        return false;
    if (KLineValueText::techValue(value) != text)
        return false;
    *number = value;
    return true;
}

} // namespace

KLineTechText &KLineTechText::operator=(const QString &text)
{
    if (text.isNull()) {
        m_bits = kNull;
        return *this;
    }
    if (text.isEmpty()) {
        m_bits = kEmpty;
        return *this;
    }
    double number = 0;
    if (klineTechTextNumber(text, &number)) {
        setNumber(number);
        return *this;
    }
    KLineTechTextTable &table = klineTechTextTable();
    QMutexLocker locker(&table.lock);
    auto place = table.places.constFind(text);
    if (place == table.places.constEnd()) {
        place = table.places.insert(text, quint32(table.texts.size()));
        table.texts.append(text);
    }
    m_bits = kKept | *place;
    return *this;
}

void KLineTechText::setInteger(qint64 value)
{
    // Up to 2^53 the number prints as the integer does.
    constexpr qint64 exact = qint64(1) << 53;
    if (value >= -exact && value <= exact)
        setNumber(double(value));
    else
        *this = KLineValueText::integer(value);
}

QString KLineTechText::text() const
{
    if (!isBoxed())
        return KLineValueText::techValue(value());
    if (m_bits == kNull)
        return QString();
    if (m_bits == kEmpty)
        return QStringLiteral("");
    KLineTechTextTable &table = klineTechTextTable();
    QMutexLocker locker(&table.lock);
    return table.texts.value(qsizetype(m_bits & 0xffff'ffffULL));
}

double KLineTechText::toNumber() const
{
    if (!isBoxed()) {
        // "nan", "inf" and "-inf" read as 0, as any text without digits.
        const double number = value();
        return std::isfinite(number) ? number : 0.0;
    }
    if (m_bits == kNull || m_bits == kEmpty)
        return 0;
    return KLineValueText::doubleValue(text());
}

double KLineTechText::toFloatNumber() const
{
    return KLineValueText::single(toNumber());
}

bool KLineTechText::operator==(const KLineTechText &other) const
{
    if (m_bits == other.m_bits)
        return true;
    // Null and "" compare equal, as QStrings do; two numbers may print alike.
    if (isEmpty() && other.isEmpty())
        return true;
    return text() == other.text();
}
