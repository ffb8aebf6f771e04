#pragma once

#include "AlertCondOrderMessages.pb.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;
class SandboxMarket;

// The platform server's price alerts, per member while the broker runs:
// - 104 stores a stock's alerts as sent (code, exchange type, frequency);
// - 105 lists every alert of the member;
// - 112 changes value and status by id, 106 deletes by id;
// - the alert signs of request 107 follow: "1" while a stock has a running
//   alert, "0" once none runs;
// - 109 stores the delivery switches that 110 answers;
// - 116 stores the sign-in and trade notice choice that 117 answers (3 by
//   default).
// Refusals and silence come from the broker's faults. Lives as a child of
// its broker.
class SandboxStockReminds : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSetRequest = 104;
    static constexpr int kListRequest = 105;
    static constexpr int kDeleteRequest = 106;
    static constexpr int kDeliverySetRequest = 109;
    static constexpr int kModifyRequest = 112;
    static constexpr int kNoticeSetRequest = 116;
    static constexpr int kNoticeGetRequest = 117;
    static constexpr int kListResponse = 93;
    static constexpr int kBoolResponse = 56;
    static constexpr int kNoticeResponse = 103;

    static SandboxStockReminds *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxStockReminds *of(const SandboxBroker *broker);
    // A fired alert's notice as the member reads it: the security by name
    // and code, its figure now and the condition it met, e.g.
    // "腾讯控股(00700.HK)最新价350.20,已涨到您设置的预警价350.00.". The
    // message centre's earlier alerts say it the same way.
    static QString noticeText(const QString &name, const QString &code, const QString &lastText,
                              const QString &met);
    static QString priceReached(const QString &target, bool rise);

    // After each move of the market (at `now`, ms): a running alert whose
    // condition the prices now meet goes to its member as push 15, once until
    // the condition has stopped holding. Kinds 1-4 against the last price and
    // the day's change, 6-7 against the change over the last five minutes,
    // 8 against the day's turnover rate; kind 5 when the stock's
    // announcement list gains a newer one (SandboxStockNews).
    void checkPrices(const SandboxMarket &market, qint64 now);
    // An announcement of a stock: each of its running announcement alerts
    // fires once, its push carrying the address of the newest announcement.
    void announce(const QString &stockCode);

    QList<StockRemindVo> reminds(const QString &qzNo) const { return m_reminds.value(qzNo); }
    // The sign request 107 answers for a member's stock, read from the
    // alerts themselves so that it holds over a restart: "1" while one runs.
    QString alertSign(const QString &qzNo, const QString &stockCode) const;
    // Stores a stock's alerts as request 104 does: the refusal's text, or
    // empty once they are stored.
    QString setReminds(const QString &qzNo, const StockRemindSetRequest &asked);
    int notifyOption(const QString &qzNo) const { return m_notifyOptions.value(qzNo, 3); }

private:
    SandboxStockReminds(SandboxBroker *broker, SandboxMembers *members);

    void answerSet(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerList(const QString &qzNo, PBResponse *response) const;
    void answerModify(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerDelete(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerDeliverySet(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerNoticeSet(const QString &qzNo, const PBRequest &request, PBResponse *response);
    void answerNoticeGet(const QString &qzNo, PBResponse *response) const;
    void notify(const QString &qzNo, const StockRemindVo &vo, const QString &content,
                const QString &url = QString());
    void recordPrices(const SandboxMarket &market, qint64 now);
    // The change in percent of the last five minutes; 0 without a sample.
    double fiveMinuteChange(const QString &code, qint64 last, qint64 now) const;

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxMembers> m_members;
    QHash<QString, QList<StockRemindVo>> m_reminds; // by qzNo
    QHash<QString, int> m_notifyOptions;
    qint64 m_nextId = 9001;
    QSet<QString> m_fired; // alert ids whose condition held at the last check, kept
    // remindFreq 1 reminds once, 3 keeps reminding; remindStatus 1 has reminded.
    static constexpr qint32 kRemindOnce = 1;
    static constexpr qint32 kReminded = 1;
    // Each stock with an alert: (ms, last) of the moves of the last five minutes.
    QHash<QString, QList<std::pair<qint64, qint64>>> m_recent;
    // Each stock with a running announcement alert: the moment of its
    // newest announcement at the last check.
    QHash<QString, qint64> m_noticeSeen;
};
