/*
 * Works out the texts, grades and codes the fund summaries need from raw server strings and market
 * numbers. Number handling rests on leadingNumber, which both the formatting and the risk grading
 * call, so bad text reads as 0 in both.
 */
#include "trade/funds/QZFundsText.h"

#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>

Q_LOGGING_CATEGORY(lcFunds, "qz.trade.funds")

namespace QZFundsText {

double leadingNumber(const QString &text)
{
    // Matches from the start only and ignores what follows: "12.5%" gives 12.5, "1,234" gives 1
    // and "--" gives no match.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    // An exponent too large for a double, as in "1e999", reads 0 rather than infinity.
    return std::isfinite(value) ? value : 0;
}

QString thousandsFromString(const QString &text)
{
    QLocale locale = QLocale::system();
    // Resets the number options so that the system locale's grouping is not left out.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(leadingNumber(text), 'f', 2);
}

RiskLevel riskLevel(const QString &marginRatio)
{
    const double r = leadingNumber(marginRatio);
    // Each upper bound belongs to the lower level: 110 is still a warning, 110.5 is danger.
    if (r <= 100)
        return {QStringLiteral("安全"), QStringLiteral("kTheme_t_safe1")};
    if (r <= 110)
        return {QStringLiteral("警示"), QStringLiteral("kTheme_t_safe2")};
    if (r <= 160)
        return {QStringLiteral("危险"), QStringLiteral("kTheme_t_safe3")};
    return {QStringLiteral("平仓"), QStringLiteral("kTheme_t_safe4")};
}

QString exchangeType(qint64 marketType, bool withMarket3)
{
    if (marketType == 0 || (withMarket3 && marketType == 3))
        return QStringLiteral("K");
    if (marketType == 2)
        return QStringLiteral("P");
    return {};
}

bool isMarginMarket(qint64 marketType)
{
    const UserModel *user = UserModel::currentUser();
    const QString &status = marketType == 0 ? user->hkMarginStatus() : user->usMarginStatus();
    return status == QLatin1String("1");
}

QString accountTitle(qint64 marketType, const QString &account)
{
    const QString prefix = marketType == 2 ? QStringLiteral("美股账户:") : QStringLiteral("港股账户:");
    return prefix + (account.isEmpty() ? QStringLiteral("--") : account);
}

void logRefusal(bool margin, qint32 code, const QString &message)
{
    if (margin)
        qCWarning(lcFunds, "融资账户%d,%s,%d", code, qUtf8Printable(message),
                  int(StockQueryHoldsFundInfoRequestMsgType));
    else
        qCWarning(lcFunds, "现金账号%d,%s", code, qUtf8Printable(message));
}

void lockTrading(const QVariant &object)
{
    // The flag goes off before the post, so an observer that reads it on the notification already
    // finds it false.
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("lockAction"), object);
}

} // namespace QZFundsText
