#pragma once

#include <QString>
#include <QtGlobal>

// The texts both fund summaries show, worked out in one place.
namespace QZFundsText {

// The leading number of a text; text that does not begin with one reads 0.
double leadingNumber(const QString &text);

// Grouped by thousands with exactly two decimals: "1234567.8" -> "1,234,567.80".
QString thousandsFromString(const QString &text);

struct RiskLevel
{
    QString text;     // "安全", "警示", "危险", "平仓"
    QString colorKey; // "kTheme_t_safe1" ... "kTheme_t_safe4"
};
// The level of a margin ratio: up to 100 safe, to 110 a warning, to 160
// danger, above that liquidation. Empty or non-numeric text reads 0: safe.
RiskLevel riskLevel(const QString &marginRatio);

// "K" for Hong Kong (0), "P" for the US (2), empty for any other market;
// withMarket3 also asks market 3 as Hong Kong.
QString exchangeType(qint64 marketType, bool withMarket3 = false);

// The member's account for the market is a margin account.
bool isMarginMarket(qint64 marketType);

// "港股账户:" or "美股账户:" and the account, "--" for none.
QString accountTitle(qint64 marketType, const QString &account);

// The codes by which the server says the trade session ended.
constexpr qint32 kSessionEndedCode = 20003;
constexpr qint32 kSignInEndedCode = 20027;

// Logs a refused fund query: "融资账户code,text,79" or "现金账号code,text".
void logRefusal(bool margin, qint32 code, const QString &message);

// Ends the trade session for the whole program: the member's flag off and
// "lockAction" posted with the object given.
void lockTrading(const QVariant &object);

} // namespace QZFundsText
