/*
 * Holds the fund figures of one market as plain rows, where a title and its value belong together
 * only by having the same index. Setting a market chooses the titles but sends nothing;
 * refreshData() sends the query, and the answer refills the rows as received, without grouping.
 * Each answer replaces the previous rows completely, and changed() tells the view to read them
 * again.
 */
#include "trade/funds/QZFastAccountInfoLogic.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QVariant>

QZFastAccountInfoLogic::QZFastAccountInfoLogic(QZFundsSender *sender, QObject *parent)
    : QObject(parent), m_sender(sender)
{
    if (!m_sender)
        m_sender = new QZFundsRequests(this, this);
    // Starts on market 0 so that titles exist before the first call from outside; no query is
    // sent.
    setMarketType(0);
}

void QZFastAccountInfoLogic::setMarketType(qint64 marketType)
{
    m_marketType = marketType;
    // The kind decides the number and order of rows: thirteen titles for margin, five for cash.
    // The answer handlers append their fields in exactly this order.
    m_isMargin = QZFundsText::isMarginMarket(marketType);
    if (m_isMargin)
        m_titles = {QStringLiteral("总资产"),   QStringLiteral("可用资金"), QStringLiteral("证券市值"),
                    QStringLiteral("可提资金"), QStringLiteral("冻结资金"), QStringLiteral("可借金额"),
                    QStringLiteral("已用额度"), QStringLiteral("风险比率"), QStringLiteral("股票抵押"),
                    QStringLiteral("追缴保证金"), QStringLiteral("信用比率"), QStringLiteral("累计利息"),
                    QStringLiteral("信用额度")};
    else
        m_titles = {QStringLiteral("资产净值"), QStringLiteral("证券市值"), QStringLiteral("现金可用"),
                    QStringLiteral("现金可取"), QStringLiteral("冻结资金")};
    // Rows of the other kind would not match the new titles.
    if (m_values.size() != rowCount())
        m_values.clear();
    Q_EMIT changed();
}

void QZFastAccountInfoLogic::refreshData()
{
    const QString exchangeType = QZFundsText::exchangeType(m_marketType, true);
    // Without an exchange type nothing is sent and the present rows stay.
    if (exchangeType.isEmpty())
        return;
    m_sender->requestFunds(m_isMargin, exchangeType);
}

void QZFastAccountInfoLogic::removeAccountInfoDate()
{
    m_values.clear();
    Q_EMIT changed();
}

QString QZFastAccountInfoLogic::value(int row) const
{
    // Covers the time before the first answer as well as a row out of range, so a view can ask for
    // any row.
    if (m_values.isEmpty() || row < 0 || row >= m_values.size())
        return kEmptyValue;
    return m_values.at(row);
}

std::optional<QZFundsText::RiskLevel> QZFastAccountInfoLogic::riskLevel() const
{
    if (!m_isMargin)
        return std::nullopt;
    // QList::value() gives an empty string when no answer is held, so no range check is needed
    // here.
    return QZFundsText::riskLevel(m_values.value(kRiskRow));
}

void QZFastAccountInfoLogic::marginAnswered(const FundInfoVo *info)
{
    m_values.clear();
    // An answer of the other kind, for example one arriving after a switch to cash, leaves the
    // rows empty instead of filling them under the wrong titles.
    if (!info || !m_isMargin) {
        Q_EMIT changed();
        return;
    }
    // The order must follow the margin titles, and the margin ratio must stay at kRiskRow, where
    // riskLevel() reads it.
    for (const std::string *field :
         {&info->assetbalance(), &info->enablebalance(), &info->marketvalue(), &info->gffetchbalancet(),
          &info->frozenbalance(), &info->loanlimit(), &info->loanvalue(), &info->marginratio(),
          &info->marginvalue(), &info->margincall(), &info->credit_ratio(), &info->fineintegral(),
          &info->maxexposure()})
        m_values.append(QString::fromStdString(*field));
    Q_EMIT changed();
}

void QZFastAccountInfoLogic::cashAnswered(const AccountFundInfoVo *info)
{
    m_values.clear();
    if (!info || m_isMargin) {
        Q_EMIT changed();
        return;
    }
    // Here the market value comes before the available balance, the reverse of the margin order,
    // to match the cash titles.
    for (const std::string *field : {&info->assetbalance(), &info->marketvalue(), &info->enablebalance(),
                                     &info->fetchbalance(), &info->frozenbalance()})
        m_values.append(QString::fromStdString(*field));
    Q_EMIT changed();
}

void QZFastAccountInfoLogic::fundsRefused(bool margin, qint32 code, const QString &message)
{
    QZFundsText::logRefusal(margin, code, message);
    // Either code locks trading for both kinds of query, while QZAccountInfoLogic lets the sign-in
    // code lock only after a margin query.
    if (code == QZFundsText::kSessionEndedCode || code == QZFundsText::kSignInEndedCode)
        QZFundsText::lockTrading(code);
}
