#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QZSocketManager;

// Claims the member's Hong Kong Level-2 right for this client (request 7 on
// the platform connection) and reports the outcome: a refusal shows its
// notice through the main window's alert, a success that gives the right
// broadcasts the change. The main window owns one; quote and trading screens
// own their own. Its pending answers go with it.
class QZBMPSwitchHandle : public QObject
{
    Q_OBJECT

public:
    // Posted on the default notification centre on every change of the
    // right, userInfo {"canReadLv2": bool}.
    static QString lev2SwitchNotification() { return QStringLiteral("KQZNotificaitonLev2Switch"); }
    // The right's change as lev2SwitchNotification() tells it.
    static void postLev2Switch(bool canReadLv2);
    // The notice for a refusal's code.
    static QString noticeForCode(qint32 code);

    // sockets defaults to the program's manager.
    explicit QZBMPSwitchHandle(QZSocketManager *sockets = nullptr, QObject *parent = nullptr);
    ~QZBMPSwitchHandle() override;

    void reqSwitchBMPToLv2();

    std::function<void()> switchSuccessBlock() const { return m_switchSuccessBlock; }
    void setSwitchSuccessBlock(std::function<void()> block) { m_switchSuccessBlock = std::move(block); }
    std::function<void()> switchFailedBlock() const { return m_switchFailedBlock; }
    void setSwitchFailedBlock(std::function<void()> block) { m_switchFailedBlock = std::move(block); }

private:
    void switchLv2ResultCallback(const QString &success);
    void switchRefused(qint32 code, const QString &responseMsg);
    void runFailed();

    QPointer<QZSocketManager> m_sockets;
    std::function<void()> m_switchSuccessBlock;
    std::function<void()> m_switchFailedBlock;
};
