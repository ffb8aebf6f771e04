#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QZClientConfig;
class QZReferenceData;
class QZSocketManager;
struct QZNotification;

// What the main window does with the connections' initialisation answers,
// until the main window itself lands: on code "0" it marks the connection
// initialised, and on the first success since that connection last went down
// it replays the connection's subscriptions (platform and quote-push) or posts
// the local push 1 on which every screen re-queries (quote). The platform's
// first success also asks for the member's white lists. Any other code
// leaves the platform and quote connections uninitialised.
class QZSocketInitHandler : public QObject
{
    Q_OBJECT

public:
    // manager defaults to the program's one.
    explicit QZSocketInitHandler(QZSocketManager *manager = nullptr, QObject *parent = nullptr);
    ~QZSocketInitHandler() override;

    // Registers for the connect, disconnect and initialisation notifications.
    void addNecessaryNotify();

    // Where the quote connection's daily queries go: on every success the
    // broker lists, and on the first since it last went down, before local
    // push 1, the trading days, block lists, warrant issuers, grey-market
    // list and broker lists. Without them none are asked for.
    void setReferenceServices(QZClientConfig *config, QZReferenceData *referenceData);

    // The answer's response code as text: "head"."responseCode" of a JSON
    // dictionary, the code of a PBResponse; a null text for anything else.
    static QString parseSocketInitRespCode(const QZNotification &notification);

    // Each takes the response code of one initialisation answer.
    void ptSocketDidInitSuccess(const QString &code);
    void hqDidInitSuccess(const QString &code);
    void hqPushDidInitSuccess(const QString &code);

    // Successful initialisations of each connection since it last went down.
    qint64 ptiInitCount() const { return m_ptiInitCount; }
    qint64 hqiInitCount() const { return m_hqiInitCount; }
    qint64 hqPushInitCount() const { return m_hqPushInitCount; }

private:
    void cycleQueryInfo();

    QPointer<QZSocketManager> m_manager;
    QZClientConfig *m_config = nullptr; // lives for the whole run
    QPointer<QZReferenceData> m_referenceData;
    qint64 m_ptiInitCount = 0;
    qint64 m_hqiInitCount = 0;
    qint64 m_hqPushInitCount = 0;
};
