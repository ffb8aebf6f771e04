#pragma once

#include <QObject>
#include <QString>

class LoginDelegate;
class PBResponse;
class QZSocketManager;

// Builds and sends the trade messages of the trading screens on the platform
// connection and hands every result to one delegate. Each kind of request has
// its own channel, so only the answer to the latest request of a kind is
// taken; an answer to an earlier one is dropped. The builder has no time-out
// of its own for the trade login: the screens that need one keep it.
// Main thread only.
class TradeViewDataRequest : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kInitialPasswordCode = 20026;
    static constexpr qint32 kDeviceUnboundCode = 30017;
    static constexpr qint32 kSecondFactorCode = 30018;
    // The status a password change reports when it got no answer at all.
    static constexpr quint32 kNotAnsweredStatus = 0xFFFFFFFFu;

    explicit TradeViewDataRequest(QObject *parent = nullptr);
    ~TradeViewDataRequest() override;

    // Not owned; must outlive the builder or be cleared first.
    LoginDelegate *qzLoginDelegate() const { return m_delegate; }
    void setQzLoginDelegate(LoginDelegate *delegate) { m_delegate = delegate; }

    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // Request 13. The password comes already encrypted.
    void loginTradePbRequest(const QString &account, const QString &password,
                             const QString &exchangeType, const QString &authType,
                             const QString &authParam);
    // Request 16. Both passwords come already encrypted.
    void reqForStockChangePasswordInfo(const QString &oldPassword, const QString &newPassword);

    // Drops the trade login still waiting, so its answer reaches nobody.
    void cancelTradeLogin();
    bool isTradeLoginPending() const;

private:
    bool answers(unsigned callback) const;
    void tradeLoginAnswered(const PBResponse &response);

    LoginDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    // Replaced to cancel: requests owned by it go with it.
    QObject *m_loginScope = nullptr;
};
