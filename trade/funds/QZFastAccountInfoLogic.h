#pragma once

#include "trade/funds/QZFundsRequests.h"
#include "trade/funds/QZFundsText.h"

#include <QObject>
#include <QStringList>

#include <optional>

// The compact fund summary of the fast-deal window: five rows (cash) or
// thirteen (margin) of title and value, the values as the server sends
// them, "--" before an answer. Main thread only.
class QZFastAccountInfoLogic : public QObject, public QZFundsReceiver
{
    Q_OBJECT

public:
    static constexpr int kRiskRow = 7;
    static inline const QString kEmptyValue = QStringLiteral("--");

    // The program's requests on the program's connection unless set.
    explicit QZFastAccountInfoLogic(QZFundsSender *sender = nullptr, QObject *parent = nullptr);

    // Stores the market and derives the margin kind and the titles; sends
    // nothing.
    void setMarketType(qint64 marketType);
    qint64 marketType() const { return m_marketType; }
    bool isMargin() const { return m_isMargin; }
    // Sends the query of the market, locked or not.
    void refreshData();
    // Every value back to "--".
    void removeAccountInfoDate();

    int rowCount() const { return m_isMargin ? 13 : 5; }
    QString title(int row) const { return m_titles.value(row); }
    QString value(int row) const;
    // The graded risk of the margin ratio; none for a cash account.
    std::optional<QZFundsText::RiskLevel> riskLevel() const;

    // QZFundsReceiver
    void marginAnswered(const FundInfoVo *info) override;
    void cashAnswered(const AccountFundInfoVo *info) override;
    void fundsRefused(bool margin, qint32 code, const QString &message) override;

Q_SIGNALS:
    void changed();

private:
    QZFundsSender *m_sender;
    qint64 m_marketType = 0;
    bool m_isMargin = false;
    QStringList m_titles;
    QStringList m_values;
};
