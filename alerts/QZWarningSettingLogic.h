#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QZSocketManager;

namespace qz {

// The state of the "提醒" settings page without its widgets: the sign-in and
// trade notice choice with its risk disclosure (117/116), the alert delivery
// switches (110/109, kept in "QZSetterWarningTypeKey" once accepted) and the
// derivatives reminders (136/135). A refused or unanswered change puts the
// controls back to what the server last accepted.
class WarningSettingLogic : public QObject
{
    Q_OBJECT

public:
    struct Delivery
    {
        bool alertWindow = true;
        bool sound = true;
        bool phone = true;
        bool operator==(const Delivery &) const = default;
    };
    struct Derivatives
    {
        bool spreadOn = false;
        QString spreadPercent;
        bool tradeDateOn = false;
        QString tradeDate;
        bool remindOnce = true; // "只提醒一次", else "持续提醒"
        bool operator==(const Derivatives &) const = default;
    };

    explicit WarningSettingLogic(QObject *parent = nullptr);

    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }

    // Appearing asks 117 and 110.
    void appear();
    // 0, 1 or 2; tab 2 asks 136 each time.
    void jumpTabView(int tab);
    int tab() const { return m_tab; }

    // Notice choice: the radio shown (1, 2, 3).
    int shownNotifyOption() const { return m_shown == 1 || m_shown == 2 ? m_shown : 3; }
    // A radio click; 1 or 2 other than the shown choice asks for the
    // disclosure and waits.
    void safeWarned(int choice);
    bool isWaitingForDisclosure() const { return m_waitingDisclosure; }
    void disclosureConfirmed();
    void disclosureCancelled();
    // The disclosure text's resource of a choice, empty for 3.
    static QString disclosureResource(int choice);
    static QString disclosureText(int choice);

    // Delivery switches.
    Delivery delivery() const { return m_delivery; }
    void setDelivery(const Delivery &d);

    // Derivatives reminders.
    Derivatives derivatives() const { return m_derivatives; }
    void setDerivatives(const Derivatives &d);
    bool remindRateEnabled() const { return m_derivatives.spreadOn || m_derivatives.tradeDateOn; }
    static bool readsTrue(const QString &text);

    // Delete investment notes without asking.
    static bool notesRemoveWithoutAsking();
    static void setNotesRemoveWithoutAsking(bool on);

Q_SIGNALS:
    void changed();
    void disclosureWanted(int choice);
    // The server refused the derivatives settings.
    void failureAlert(const QString &message, const QString &informative);

private:
    void sendNotifyOption(int choice);
    void sendDelivery();
    void sendDerivatives();
    void requestDerivatives();

    QZSocketManager *m_sockets = nullptr;
    int m_tab = 0;
    int m_shown = 0;    // the radio
    int m_settled = 0;  // the server's or the last accepted choice
    int m_previous = 0; // before the last click
    bool m_waitingDisclosure = false;
    Delivery m_delivery;
    Delivery m_acceptedDelivery;
    Derivatives m_derivatives;
};

} // namespace qz
