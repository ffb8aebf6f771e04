#pragma once

#include <QObject>
#include <QString>

class AccountFundInfoVo;
class FundInfoVo;
class QZSocketManager;

// What a fund summary is told of its query. A missing fund info is null.
class QZFundsReceiver
{
public:
    virtual ~QZFundsReceiver() = default;
    virtual void marginAnswered(const FundInfoVo *info) = 0;
    virtual void cashAnswered(const AccountFundInfoVo *info) = 0;
    // A refusal (code and the server's text) or no answer at all (code -1).
    virtual void fundsRefused(bool margin, qint32 code, const QString &message) = 0;
};

// How a fund summary asks: the margin query (79) or the cash query (25).
class QZFundsSender
{
public:
    virtual ~QZFundsSender() = default;
    virtual void requestFunds(bool margin, const QString &exchangeType) = 0;
};

// Sends the fund queries on the platform connection on the channel "fund":
// a new query supersedes the one waiting, so only the latest is answered,
// and only while it is for the exchange type last asked. Main thread only.
class QZFundsRequests : public QObject, public QZFundsSender
{
public:
    static const QString kFundChannel;

    explicit QZFundsRequests(QZFundsReceiver *receiver, QObject *parent = nullptr);

    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    void setReceiver(QZFundsReceiver *receiver) { m_receiver = receiver; }
    void requestFunds(bool margin, const QString &exchangeType) override;

private:
    QZFundsReceiver *m_receiver;
    QZSocketManager *m_sockets = nullptr;
    QString m_exchangeType;
};
