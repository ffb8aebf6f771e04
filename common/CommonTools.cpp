#include "common/CommonTools.h"

#include "common/text/QZMarketText.h"
#include "platform/QZClock.h"

#include <atomic>

namespace {

std::atomic<CommonTools::RandomDraw> g_commonToolsRandomDraw{nullptr};

// A fresh generator seeded with the whole seconds, drawn once: splitmix64
// mixing of the seed, cut to the 31 bits a C `random()` gives.
qint64 commonToolsSeededDraw(qint64 wholeSeconds)
{
    quint64 z = quint64(wholeSeconds) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return qint64(z & 0x7FFFFFFFULL);
}

} // namespace

QString CommonTools::generalRequestID(const void *owner)
{
    // The clock gives whole milliseconds, which is the time part as it stands.
    const qint64 msecs = QZClock::shared()->currentMSecsSinceEpoch();
    const qint64 wholeSeconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    const RandomDraw draw = g_commonToolsRandomDraw.load(std::memory_order_acquire);
    const qint64 random = draw ? draw(wholeSeconds) : commonToolsSeededDraw(wholeSeconds);

    const QString tail = QString::number(msecs) + QString::number(random);
    if (!owner)
        return tail;
    return addressingString(owner) + QLatin1Char('_') + tail;
}

QString CommonTools::addressingString(const void *object)
{
    if (!object)
        return QString();
    return QStringLiteral("0x") + QString::number(quintptr(object), 16);
}

QString CommonTools::addressStringFromRequestID(const QString &requestID)
{
    const qsizetype at = requestID.indexOf(QLatin1Char('_'));
    if (at < 0)
        return QString();
    return requestID.left(at);
}

bool CommonTools::judgeRequestID(const QString &requestID, const void *object)
{
    if (requestID.isEmpty() || !object)
        return false;
    return addressStringFromRequestID(requestID) == addressingString(object);
}

void CommonTools::setRandomDrawForTesting(RandomDraw draw)
{
    g_commonToolsRandomDraw.store(draw, std::memory_order_release);
}

void CommonTools::judgeMarket(qint64 *market, qint64 *stockType, const QString &dataType)
{
    qz::QZMarketText::judgeMarket(market, stockType, dataType);
}

bool CommonTools::isIndexType(qint64 stockType)
{
    return qz::QZMarketText::isIndexType(stockType);
}

QString CommonTools::judgeHSStockExchangeType(const QString &code)
{
    const QString upper = code.toUpper();
    if (upper.contains(QLatin1String(".SH")))
        return QStringLiteral("SSE");
    if (upper.contains(QLatin1String(".SZ")))
        return QStringLiteral("SZSE");
    return QString();
}
