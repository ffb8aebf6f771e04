#include "common/QZFoundationExtensions.h"

#include "platform/QZClock.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cmath>

namespace {

// ---- JSON member text ----------------------------------------------------------

// The letter after a backslash for characters JSON writes as a short escape, or 0.
char16_t qzfeShortEscape(char16_t u)
{
    switch (u) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

void qzfeAppendJsonString(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (const char16_t letter = qzfeShortEscape(c.unicode())) {
            out += QLatin1Char('\\');
            out += QChar(letter);
        } else if (c.unicode() < 0x20) {
            out += QLatin1String("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0');
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

QString qzfeJsonNumber(double d)
{
    if (!std::isfinite(d))
        return QStringLiteral("null");
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

void qzfeAppendIndent(QString &out, int level)
{
    out += QString(level * 2, u' ');
}

void qzfeAppendPretty(QString &out, const QVariant &value, int level);

// One item per line, indented a level deeper, "," at line ends; empty
// containers stay on one line.
template <typename AppendItem>
void qzfeAppendContainer(QString &out, QChar open, QChar close, qsizetype count, int level,
                         AppendItem appendItem)
{
    out += open;
    if (count == 0) {
        out += close;
        return;
    }
    for (qsizetype i = 0; i < count; ++i) {
        out += i == 0 ? QLatin1String("\n") : QLatin1String(",\n");
        qzfeAppendIndent(out, level + 1);
        appendItem(i);
    }
    out += QLatin1Char('\n');
    qzfeAppendIndent(out, level);
    out += close;
}

// The pretty layout the member text is cut from: two spaces per level, " : "
// after keys, "," at line ends.
void qzfeAppendPretty(QString &out, const QVariant &value, int level)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += QLatin1String("null");
        return;
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        out += QString::number(value.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out += qzfeJsonNumber(value.toDouble());
        return;
    case QMetaType::QString:
        qzfeAppendJsonString(out, value.toString());
        return;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // A hash has no order of its own; a map's sorted keys keep the text stable.
        const QVariantMap map = value.toMap();
        const QStringList keys = map.keys();
        qzfeAppendContainer(out, u'{', u'}', keys.size(), level, [&](qsizetype i) {
            qzfeAppendJsonString(out, keys.at(i));
            out += QLatin1String(" : ");
            qzfeAppendPretty(out, map.value(keys.at(i)), level + 1);
        });
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        qzfeAppendContainer(out, u'[', u']', list.size(), level,
                            [&](qsizetype i) { qzfeAppendPretty(out, list.at(i), level + 1); });
        return;
    }
    default:
        // JSON has no form for other values; text is the closest that keeps them.
        if (value.canConvert<QString>())
            qzfeAppendJsonString(out, value.toString());
        else
            out += QLatin1String("null");
        return;
    }
}

// ---- Hexadecimal -----------------------------------------------------------------

int qzfeHexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// ---- Dealloc blocks ---------------------------------------------------------------

using QZFEExecutorList = QList<std::shared_ptr<QZFoundationExtensions::DeallocBlockExecutor>>;

struct QZFEDeallocRegistry
{
    QMutex mutex;
    QHash<const QObject *, QZFEExecutorList> executors;
};

QZFEDeallocRegistry &qzfeDeallocRegistry()
{
    // Never destroyed: owners may go during static teardown.
    static QZFEDeallocRegistry *const registry = new QZFEDeallocRegistry;
    return *registry;
}

} // namespace

// ---- Dictionary ------------------------------------------------------------------

QString QZFoundationExtensions::toFormatJson(const QVariantMap &dictionary)
{
    if (dictionary.isEmpty())
        return QString(QLatin1String(""));
    QString text;
    qzfeAppendPretty(text, dictionary, 0);

    // Cut the member text out of the pretty layout.
    text = text.mid(1, text.size() - 2);
    const qsizetype firstSeparator = text.indexOf(QLatin1String(" : "));
    if (firstSeparator >= 0)
        text.replace(firstSeparator, 3, QLatin1String(":"));
    text.replace(QLatin1String("\" : \""), QLatin1String("\":\""));
    text.remove(QLatin1Char('\n'));
    text.replace(QLatin1String("  "), QString());
    return text;
}

QString QZFoundationExtensions::toFormatJson(const QVariant &value)
{
    const int type = value.typeId();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return QString(QLatin1String(""));
    return toFormatJson(value.toMap());
}

// ---- Text --------------------------------------------------------------------------

QString QZFoundationExtensions::SHA1(const QString &message, const QString &key)
{
    QByteArray keyBytes = key.toUtf8();
    QByteArray messageBytes = message.toUtf8();
    if (const qsizetype z = keyBytes.indexOf('\0'); z >= 0)
        keyBytes.truncate(z);
    if (const qsizetype z = messageBytes.indexOf('\0'); z >= 0)
        messageBytes.truncate(z);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    const unsigned char *result =
        HMAC(EVP_sha1(), keyBytes.constData(), int(keyBytes.size()),
             reinterpret_cast<const unsigned char *>(messageBytes.constData()),
             size_t(messageBytes.size()), digest, &digestLength);
    if (!result || digestLength != 20)
        return QString();
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), int(digestLength)).toBase64());
}

QString QZFoundationExtensions::MD5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString QZFoundationExtensions::Base64(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return QString();
    return QString::fromLatin1(text.toLatin1().toBase64());
}

QString QZFoundationExtensions::UTF8ToJava(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char b : bytes) {
        out += QLatin1Char('%');
        out += QString::number(uchar(b), 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

qsizetype QZFoundationExtensions::countOccurencesOfString(const QString &text,
                                                          const QString &substring)
{
    if (substring.isEmpty())
        return 0;
    QString rest = text;
    rest.remove(substring);
    return (text.size() - rest.size()) / substring.size();
}

QString QZFoundationExtensions::BinToHex(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return QString();
        bytes.append(char(c.unicode()));
    }
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString QZFoundationExtensions::HexToBin(const QString &hex)
{
    if (hex.isEmpty() || hex.size() % 2 != 0)
        return QString(QLatin1String(""));
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = qzfeHexDigitValue(hex.at(i));
        const int low = qzfeHexDigitValue(hex.at(i + 1));
        if (high < 0 || low < 0)
            return QString(QLatin1String(""));
        bytes.append(char(high * 16 + low));
    }
    if (const qsizetype z = bytes.indexOf('\0'); z >= 0)
        bytes.truncate(z);
    return QString::fromLatin1(bytes);
}

// ---- Bytes --------------------------------------------------------------------------

QString QZFoundationExtensions::convertDataToHexStr(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex());
}

QByteArray QZFoundationExtensions::convertHexStrToData(const QString &hex)
{
    if (hex.isEmpty())
        return QByteArray();
    QByteArray data;
    data.reserve(hex.size() / 2 + 1);
    qsizetype at = 0;
    const auto appendGroup = [&data, &hex](qsizetype from, qsizetype length) {
        bool ok = false;
        const uint value = hex.mid(from, length).toUInt(&ok, 16);
        data.append(char(ok ? (value & 0xFF) : 0));
    };
    if (hex.size() % 2 != 0) {
        appendGroup(0, 1);
        at = 1;
    }
    for (; at < hex.size(); at += 2)
        appendGroup(at, 2);
    return data;
}

QString QZFoundationExtensions::hexString(const QByteArray &data)
{
    return convertDataToHexStr(data);
}

QString QZFoundationExtensions::binaryString(const QByteArray &data)
{
    return getBinaryByhex(hexString(data));
}

QString QZFoundationExtensions::getBinaryByhex(const QString &hex)
{
    QString out;
    out.reserve(hex.size() * 4);
    for (const QChar c : hex.toUpper()) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
        if (!hexDigit) {
            out += QLatin1String("(null)");
            continue;
        }
        const int value = qzfeHexDigitValue(c);
        for (int bit = 3; bit >= 0; --bit)
            out += QLatin1Char((value >> bit) & 1 ? '1' : '0');
    }
    return out;
}

// ---- Dates ----------------------------------------------------------------------------

QDateTime QZFoundationExtensions::dateAtStartOfDay(const QDateTime &date, const QTimeZone &zone)
{
    if (!date.isValid())
        return QDateTime();
    return date.toTimeZone(zone).date().startOfDay(zone);
}

QDateTime QZFoundationExtensions::dateAtEndOfDay(const QDateTime &date, const QTimeZone &zone)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date.toTimeZone(zone).date(), QTime(23, 59, 59), zone);
}

double QZFoundationExtensions::timeIntervalAtStartOfDaySince1970(const QDateTime &date,
                                                                 const QTimeZone &zone)
{
    return dateAtStartOfDay(date, zone).toMSecsSinceEpoch() / 1000.0;
}

double QZFoundationExtensions::timeIntervalAtEndOfDaySince1970(const QDateTime &date,
                                                               const QTimeZone &zone)
{
    return dateAtEndOfDay(date, zone).toMSecsSinceEpoch() / 1000.0;
}

int QZFoundationExtensions::weekday(const QDateTime &date, const QTimeZone &zone)
{
    return date.toTimeZone(zone).date().dayOfWeek() % 7 + 1;
}

int QZFoundationExtensions::customWeekday(const QDateTime &date, const QTimeZone &zone)
{
    return date.toTimeZone(zone).date().dayOfWeek();
}

bool QZFoundationExtensions::isSameWeekAsDate(const QDateTime &date, const QDateTime &other)
{
    if (!date.isValid() || !other.isValid())
        return false;
    const QTimeZone zone = QZClock::shared()->timeZone();
    const int d = customWeekday(date, zone);
    const double s = timeIntervalAtStartOfDaySince1970(date, zone);
    const double e = timeIntervalAtEndOfDaySince1970(date, zone);
    const double t = other.toMSecsSinceEpoch() / 1000.0;
    return t >= s - (d - 1) * 86400.0 && t <= e + (7 - d) * 86400.0;
}

// ---- Object lifetime -------------------------------------------------------------------

std::shared_ptr<QZFoundationExtensions::DeallocBlockExecutor>
QZFoundationExtensions::DeallocBlockExecutor::executorWithDeallocBlock(const Block &block)
{
    return std::make_shared<DeallocBlockExecutor>(block);
}

QZFoundationExtensions::DeallocBlockExecutor::DeallocBlockExecutor(Block block)
    : m_block(std::move(block))
{}

QZFoundationExtensions::DeallocBlockExecutor::~DeallocBlockExecutor()
{
    Block block = std::move(m_block);
    m_block.reset();
    if (block && *block)
        (*block)();
}

std::shared_ptr<QZFoundationExtensions::DeallocBlockExecutor>
QZFoundationExtensions::addDeallocBlock(QObject *owner, const DeallocBlockExecutor::Block &block)
{
    if (!owner || !block || !*block)
        return nullptr;
    QZFEDeallocRegistry &registry = qzfeDeallocRegistry();
    QMutexLocker lock(&registry.mutex);
    auto it = registry.executors.find(owner);
    if (it == registry.executors.end()) {
        it = registry.executors.insert(owner, QZFEExecutorList());
        // Direct and without a context: only the address of the dying owner is
        // used, and the blocks run outside the lock.
        QObject::connect(owner, &QObject::destroyed, [owner] {
            QZFEExecutorList released;
            {
                QZFEDeallocRegistry &r = qzfeDeallocRegistry();
                QMutexLocker inner(&r.mutex);
                released = r.executors.take(owner);
            }
            released.clear();
        });
    }
    for (const auto &executor : std::as_const(it.value()))
        if (executor->deallocBlock() == block)
            return nullptr;
    auto executor = DeallocBlockExecutor::executorWithDeallocBlock(block);
    it.value().append(executor);
    return executor;
}
