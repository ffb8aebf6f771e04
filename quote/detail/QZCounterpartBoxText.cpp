/*
 * Chooses the texts and colour keys for two kinds of box that set a security beside its
 * counterpart in another market. Numbers stay the texts they came as and are parsed only to find
 * their sign. requestDataType, counterpartDataType and captions are lookups by box and market type
 * that have to agree: ADR has entries for markets 0 and 2, AH for 0 and 1.
 */
#include "quote/detail/QZCounterpartBoxText.h"

#include "common/QZThemeKeys.h"
#include "session/member/UserModel.h"

namespace qz {

// Works on a copy and passes sockets through unchanged. The default canReadLv2 looks the user up
// at each call rather than once here.
QZCounterpartBoxServices QZCounterpartBoxServices::resolved() const
{
    QZCounterpartBoxServices s = *this;
    if (!s.canReadLv2)
        s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    return s;
}

int QZCounterpartBoxText::sign(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value == 0)
        return 0;
    return value > 0 ? 1 : -1;
}

const char *QZCounterpartBoxText::colourKey(int sign)
{
    if (sign > 0)
        return kTheme_main_rise;
    if (sign < 0)
        return kTheme_main_fall;
    return kTheme_main_stop;
}

namespace {

// A rise with its own "+" keeps only that one.
QString counterpartUnsigned(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1Char('+')) ? trimmed.mid(1) : text;
}

} // namespace

QString QZCounterpartBoxText::signedPercent(const QString &text)
{
    // "2.5" and "+2.5" both become "+2.5%". A fall brings its own minus, so "-1.2" becomes
    // "-1.2%".
    return sign(text) > 0 ? QStringLiteral("+%1%").arg(counterpartUnsigned(text)) : QStringLiteral("%1%").arg(text);
}

QString QZCounterpartBoxText::quoteLine(const QString &last, const QString &change, const QString &percent)
{
    // The sign of the change alone decides, and the percentage follows it: "12.30", "0.30" and
    // "2.5" give "12.30 +0.30 +2.5%".
    if (sign(change) > 0)
        return QStringLiteral("%1 +%2 +%3%").arg(last, counterpartUnsigned(change), counterpartUnsigned(percent));
    return QStringLiteral("%1 %2 %3%").arg(last, change, percent);
}

QString QZCounterpartBoxText::adrTip(const QString &usTohkRate)
{
    return QStringLiteral("ADR换算价（HKD）\n"
                          "1.美国存托凭证（American  Depositary  Recript，ADR），又称美国预托证券，是大多数的外商公司在美国的股票"
                          "市场交易股票的方式。借由美国存托凭证，美国的投资者可以间接投资外商公司的股票。\n"
                          "2.ADR相对价（HKD）=ADR报价（USD）/换股比率*汇率。\n"
                          "3.汇率：1USD=%1HKD")
        .arg(usTohkRate);
}

QString QZCounterpartBoxText::requestDataType(Box box, qint64 marketType)
{
    if (marketType == 0)
        return QStringLiteral("10000");
    if (box == Box::ADR && marketType == 2)
        return QStringLiteral("20000");
    if (box == Box::AH && marketType == 1)
        return QStringLiteral("30000");
    return QString();
}

// Mirrors requestDataType: in the ADR box market 0 asks with "10000" and opens "20000", and market
// 2 does the reverse. The AH box does the same with markets 0 and 1 and "30000".
QString QZCounterpartBoxText::counterpartDataType(Box box, qint64 marketType)
{
    if (box == Box::ADR) {
        if (marketType == 0)
            return QStringLiteral("20000");
        if (marketType == 2)
            return QStringLiteral("10000");
        return QString();
    }
    if (marketType == 0)
        return QStringLiteral("30000");
    if (marketType == 1)
        return QStringLiteral("10000");
    return QString();
}

// In the ADR box only desc depends on the market, while in the AH box all three captions do.
std::optional<QZCounterpartBoxText::Captions> QZCounterpartBoxText::captions(Box box, qint64 marketType)
{
    if (box == Box::ADR) {
        if (marketType == 0)
            return Captions{QStringLiteral("ADR"), QStringLiteral("ADR换算价"), QStringLiteral("较港股")};
        if (marketType == 2)
            return Captions{QStringLiteral("相关港股"), QStringLiteral("ADR换算价"), QStringLiteral("较港股")};
        return std::nullopt;
    }
    if (marketType == 0)
        return Captions{QStringLiteral("A股"), QStringLiteral("A股换算价"), QStringLiteral("较港股升")};
    if (marketType == 1)
        return Captions{QStringLiteral("H股"), QStringLiteral("H股换算价"), QStringLiteral("较A股升")};
    return std::nullopt;
}

} // namespace qz
