#include "trade/ticket/QZDealDeteTips.h"

#include "common/text/QZTradePriceStep.h"
#include "common/text/TradeQuantityText.h"
#include "platform/QZMarketZone.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace qz {

namespace {

constexpr qint64 kDeteNoClockYear = 1000;

// a x num compared with b x den without leaving 64 bits for trade prices.
int deteCompareScaled(TradeDecimal a, qint64 num, TradeDecimal b, qint64 den)
{
    const __int128 left = __int128(a.units()) * num;
    const __int128 right = __int128(b.units()) * den;
    return left < right ? -1 : (left > right ? 1 : 0);
}

// reference + steps x step(reference), exact.
TradeDecimal deteStepsFrom(TradeDecimal reference, TradeDecimal step, qint64 steps)
{
    return TradeDecimal::fromUnits(reference.units() + steps * step.units());
}

QDateTime deteServerInstant(const QString &timestamp)
{
    bool ok = false;
    const double msecs = timestamp.toDouble(&ok);
    if (!ok || !std::isfinite(msecs) || msecs <= 0)
        return QDateTime();
    const QDateTime instant =
        QDateTime::fromMSecsSinceEpoch(qint64(std::llround(msecs)), QZMarketZone::hongKong());
    if (!instant.isValid() || instant.date().year() <= kDeteNoClockYear)
        return QDateTime();
    return instant;
}

QString deteFormatted(const QString &format, const QString &first, const QString &second = QString())
{
    QString text = format;
    text.replace(QStringLiteral("%%"), QStringLiteral("\x01"));
    const qsizetype at = text.indexOf(QStringLiteral("%@"));
    if (at >= 0)
        text.replace(at, 2, first);
    const qsizetype next = text.indexOf(QStringLiteral("%@"));
    if (next >= 0)
        text.replace(next, 2, second);
    text.replace(QStringLiteral("\x01"), QStringLiteral("%"));
    return text;
}

} // namespace

QZDealDeteTips::Phase QZDealDeteTips::phaseForHhmm(int hhmm)
{
    if (hhmm >= 900 && hhmm <= 915)
        return Phase::PreOpening;
    if (hhmm >= 916 && hhmm <= 1600)
        return Phase::Continuous;
    if (hhmm >= 1601 && hhmm <= 1608)
        return Phase::ClosingAuction;
    if (hhmm >= 1615 && hhmm <= 1830)
        return Phase::GreyMarket;
    return Phase::None;
}

int QZDealDeteTips::hongKongHhmm(const QString &timestamp)
{
    const QDateTime instant = deteServerInstant(timestamp);
    if (!instant.isValid())
        return -1;
    return instant.time().hour() * 100 + instant.time().minute();
}

QDate QZDealDeteTips::hongKongDate(const QString &timestamp)
{
    const QDateTime instant = deteServerInstant(timestamp);
    return instant.isValid() ? instant.date() : QDate();
}

TradeDecimal QZDealDeteTips::priceStep(TradeDecimal p, qint64 marketType)
{
    if (marketType == 0)
        return QZTradePriceStep::hongKongStep(p, QZTradePriceStep::Direction::Up)
            .value_or(TradeDecimal());
    if (marketType == 2)
        return p.isNegative() ? TradeDecimal() : TradeDecimal::fromUnits(TradeDecimal::kScale / 100);
    return TradeDecimal();
}

TradeDecimal QZDealDeteTips::number(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return TradeDecimal::parse(plain.trimmed()).value_or(TradeDecimal());
}

qint64 QZDealDeteTips::quantity(const QString &text)
{
    return TradeQuantityText::leadingCount(text).value_or(0);
}

QString QZDealDeteTips::usPriceText(const QString &priceText, qint64 marketType)
{
    const TradeDecimal price = number(priceText);
    const TradeDecimal one = TradeDecimal::fromUnits(TradeDecimal::kScale);
    const int decimals = price >= one ? 2 : (marketType == 2 ? 4 : 3);
    return price.toString(decimals);
}

QString QZDealDeteTips::thousandsText(TradeDecimal value)
{
    return value.toString(2, true);
}

std::optional<TradeDecimal> QZDealDeteTips::amount(TradeDecimal price, qint64 quantity)
{
    return price.times(quantity);
}

QString QZDealDeteTips::priceTipText(const Order &o, Phase phase)
{
    const qint64 market = o.marketType;
    switch (phase) {
    case Phase::PreOpening:
        if (o.entrustType != QLatin1String("0"))
            return QString();
        // price >= 9 x close, or price <= close / 9
        if (deteCompareScaled(o.price, 1, o.close, 9) >= 0 || deteCompareScaled(o.price, 9, o.close, 1) <= 0)
            return QStringLiteral("提示:\n1.委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.");
        return QString();
    case Phase::Continuous: {
        if (o.entrustType != QLatin1String("2"))
            return QString();
        const TradeDecimal bidStep = priceStep(o.bid, market);
        const TradeDecimal askStep = priceStep(o.ask, market);
        if (o.isBuy) {
            if (o.price < deteStepsFrom(o.bid, bidStep, -24) || o.price > deteStepsFrom(o.ask, askStep, 9))
                return QStringLiteral(
                    "提示:\n1.委托价格低于买1价24个价位或高于卖1价9个价位,如下单,可能成为废单.");
        } else if (o.price > deteStepsFrom(o.ask, askStep, 24) || o.price < deteStepsFrom(o.bid, bidStep, -9)) {
            return QStringLiteral(
                "提示:\n1.委托价格高于卖1价24个价位或低于买1价9个价位,如下单,可能成为废单.");
        }
        return QString();
    }
    case Phase::ClosingAuction:
        if (o.entrustType != QLatin1String("0"))
            return QString();
        // price >= last x 1.05, or price <= last x 0.95
        if (deteCompareScaled(o.price, 100, o.last, 105) >= 0 || deteCompareScaled(o.price, 100, o.last, 95) <= 0)
            return QStringLiteral("提示:\n1.委托价格偏离参考价超过5%,如下单,可能成为废单.");
        return QString();
    case Phase::GreyMarket: {
        if (o.entrustType != QLatin1String("6"))
            return QString();
        const TradeDecimal step = priceStep(o.last, market);
        if (o.isBuy) {
            if (o.price < deteStepsFrom(o.last, step, -50) || o.price > deteStepsFrom(o.last, step, 5))
                return QStringLiteral(
                    "提示:\n1.委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.");
        } else if (o.price > deteStepsFrom(o.last, step, 50) || o.price < deteStepsFrom(o.last, step, -5)) {
            return QStringLiteral(
                "提示:\n1.委托价格高于现价50个价位或低于现价5个价位,如下单,可能成为废单.");
        }
        return QString();
    }
    case Phase::None:
        break;
    }
    return QString();
}

std::optional<TradeDecimal> QZDealDeteTips::marginExcess(const Order &o)
{
    if (!o.isBuy || o.marketType != 0 || !o.marginAccount)
        return std::nullopt;
    const std::optional<TradeDecimal> total = amount(o.price, o.quantity);
    if (!total)
        return std::nullopt;
    const TradeDecimal cash = o.enableBalance.isNegative() ? TradeDecimal() : o.enableBalance;
    const std::optional<TradeDecimal> excess = total->minus(cash);
    if (!excess || *excess <= TradeDecimal())
        return std::nullopt;
    return excess;
}

namespace {

void deteAddMargin(QZDealDeteTips::Tips &tips, const QZDealDeteTips::Order &order)
{
    const std::optional<TradeDecimal> excess = QZDealDeteTips::marginExcess(order);
    if (!excess)
        return;
    const QString figure = excess->toString(2);
    tips.text += tips.priceTip
        ? QStringLiteral("\n2.订单金额超出现金购买力,买入将使用到融资(参考金额:%1)").arg(figure)
        : QStringLiteral("提示:\n1.订单金额超出现金购买力,买入将使用到融资(参考金额:%1)").arg(figure);
    tips.marginTip = true;
}

} // namespace

QZDealDeteTips::Tips QZDealDeteTips::ordinaryTips(const Order &order, Phase phase,
                                                  const QString &warrantTips)
{
    Tips tips;
    tips.text = priceTipText(order, phase);
    tips.priceTip = !tips.text.isEmpty();
    if (!order.isBuy)
        return tips;
    deteAddMargin(tips, order);
    if (!warrantTips.isEmpty()) {
        const int before = tips.count();
        if (before == 2)
            tips.text += QStringLiteral("\n3.") + warrantTips;
        else if (before == 1)
            tips.text += QStringLiteral("\n2.") + warrantTips;
        else
            tips.text = QStringLiteral("提示:\n1.") + warrantTips;
        tips.warrantTip = true;
    }
    return tips;
}

QZDealDeteTips::Tips QZDealDeteTips::conditionTips(const Order &o, TradeDecimal start)
{
    Tips tips;
    const qint64 market = o.marketType;
    if (o.isBuy) {
        if (o.price < deteStepsFrom(o.bid, priceStep(start, market), -24)
            || o.price > deteStepsFrom(o.ask, priceStep(o.ask, market), 9))
            tips.text = QStringLiteral(
                "提示:\n1.委托价格低于触发价24个价位或高于触发价9个价位,下单触发后,可能成为废单.");
    } else if (o.price > deteStepsFrom(o.bid, priceStep(o.bid, market), 24)
               || o.price < deteStepsFrom(o.ask, priceStep(start, market), -9)) {
        tips.text = QStringLiteral(
            "提示:\n1.委托价格高于触发价24个价位或低于触发价9个价位,下单触发后,可能成为废单.");
    }
    tips.priceTip = !tips.text.isEmpty();
    if (o.isBuy)
        deteAddMargin(tips, o);
    return tips;
}

int QZDealDeteTips::ordinaryHeight(bool isBuy, const Tips &tips)
{
    if (!isBuy)
        return tips.priceTip ? 230 : 200;
    switch (tips.count()) {
    case 0:
        return 200;
    case 1:
        return 240;
    case 2:
        return tips.warrantTip ? 270 : 260;
    default:
        return 300;
    }
}

int QZDealDeteTips::conditionHeight(bool isBuy, const Tips &tips)
{
    if (!isBuy)
        return tips.priceTip ? 250 : 220;
    switch (tips.count()) {
    case 0:
        return 220;
    case 1:
        return 250;
    default:
        return 280;
    }
}

QString QZDealDeteTips::warrantTipText(qint64 stockType, const RiskOptions &options,
                                       const QString &recoveryPriceRate, qint64 daysToLastTrade)
{
    QString rateText = recoveryPriceRate;
    rateText.remove(QLatin1Char('%'));
    TradeDecimal rate = number(rateText);
    if (rate.isNegative())
        rate = TradeDecimal::fromUnits(-rate.units());
    const TradeDecimal limit = number(options.rateValue);
    const qint64 days = TradeQuantityText::leadingCount(options.daysValue).value_or(0);
    const bool nearDay = daysToLastTrade <= days;
    const bool nearRate = rate <= limit;
    const QString &x = options.rateValue;
    const QString &n = options.daysValue;

    if (stockType == 3) {
        if (options.daysChecked && nearDay)
            return deteFormatted(QStringLiteral(
                "本单窝轮最后交易日距离今日小于等于%@个自然日,请注意投资风险."), n);
        return QString();
    }
    if (stockType != 2)
        return QString();
    const QString both = QStringLiteral(
        "本单牛熊证正股价与回收价差值小于等于%@%%,且最后交易日距离今日小于等于%@个自然日,请注意投资风险.");
    const QString dayOnly =
        QStringLiteral("本单牛熊证最后交易日距离今日小于等于%@个自然日,请注意投资风险.");
    const QString rateOnly = QStringLiteral("本单牛熊证正股价与回收价差值小于等于%@%%,请注意投资风险.");
    if (options.rateChecked && options.daysChecked) {
        if (nearDay && nearRate)
            return deteFormatted(both, x, n);
        if (nearDay)
            return deteFormatted(dayOnly, n);
        if (nearRate)
            return deteFormatted(rateOnly, x);
        return QString();
    }
    if (options.daysChecked)
        return nearDay ? deteFormatted(dayOnly, n) : QString();
    if (options.rateChecked)
        return nearRate ? deteFormatted(rateOnly, x) : QString();
    return QString();
}

std::optional<qint64> QZDealDeteTips::daysUntil(const QDate &today, const QString &lTradeDate)
{
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    const QString text = lTradeDate.trimmed();
    if (!today.isValid() || !eightDigits.match(text).hasMatch())
        return std::nullopt;
    const QDate last = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!last.isValid())
        return std::nullopt;
    return today.daysTo(last);
}

} // namespace qz
