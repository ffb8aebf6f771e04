#pragma once

#include "platform/QZNotificationCenter.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/codetable/QZStockList.h"
#include "session/records/QZTradeBrokers.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class HqBlockInfoDataVO;
class QZClientConfig;

// The reference data the quote connection delivers to the configuration:
// warrant issuers (126), industry and concept blocks (10022), code-table
// changes since the stored version (10028), the pre-IPO list (10043) and the
// broker name lists (80, 10042). Requests leave through QZQuoteRequestHook
// under identifiers made for the configuration; answers come back as
// "KSocketHqPbNotifyNamPrefix_<request number>" on the main thread. Only the
// code changes are applied off the main thread.
class QZReferenceData : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWarrantIssuerRequest = 126;
    static constexpr int kBlockInfoRequest = 10022;
    static constexpr int kSecurityChangeRequest = 10028;
    static constexpr int kPreIpoListRequest = 10043;
    static constexpr int kBrokersRequest = 80;
    static constexpr int kPreIpoBrokersRequest = 10042;
    static constexpr const char *kBlockInfoListKey = "QZMarketBlockInfoListKey";
    static constexpr const char *kWarrantIssuerPath = "/widget/stock/screen/hkwarrant/issuer";

    // Code-change operations (element 0 of a change row).
    static constexpr qint64 kOperationAdd = 1;
    static constexpr qint64 kOperationUpdate = 2;
    static constexpr qint64 kOperationDelete = 3;

    // The queries of the shared configuration, with broker lists of its own.
    static QZReferenceData *shared();

    // Answers land in config (and tradeBrokers), which must outlive this.
    QZReferenceData(QZClientConfig *config, QZTradeBrokers *tradeBrokers,
                    QObject *parent = nullptr);
    ~QZReferenceData() override;

    QZClientConfig *config() const { return m_config; }
    QZTradeBrokers *tradeBrokers() const { return m_tradeBrokers; }

    // ---- Queries ----------------------------------------------------------------
    void pbQueryWarrantPublisher();
    // The issuers over HTTP (quant service) instead.
    void queryWarrantPublisher();
    void queryBlockInfoList();
    // Sends the version stored under "CDefaultNetworkingVersionKey".
    void checkStockFileVersion();
    void requestGetQueryPreIpoList();
    // true: the pre-IPO brokers (10042), false: the brokers (80).
    void reqBrokersNameInfo(bool preIpo);
    // 10042, then 80.
    void requestGetDealBrokers();

    // ---- Answers ----------------------------------------------------------------
    void pbWarrantPubCallback(const QZNotification &notification);
    void pbBlockInfoCallback(const QZNotification &notification);
    void checkStockFileVersionCallback(const QZNotification &notification);
    void queryPreIpoListCallback(const QZNotification &notification);
    void BrokersNameCallback(const QZNotification &notification);

    // The entries sorted by the first character of cnSpellAbbr, each as a
    // dictionary of its four fields. Entries without initials go first.
    static QVariantList configBlockInfoList(QList<HqBlockInfoDataVO> entries);
    // One change on rows: 1 appends, 2 replaces and 3 removes the first row
    // with the same code; other operations do nothing.
    static void _operateStockData(qint64 operation, const QZSearchStockData &object,
                                  QZStockList::Rows &rows);
    // Applies change rows to the shared list and writes the insert, update and
    // delete batches to the code database, in that order. Rows that are not
    // arrays of at least eight elements are skipped. True when every batch
    // written was committed.
    static bool processStockChanges(const QJsonArray &changes);

Q_SIGNALS:
    // After a change set was applied in the background; the version was
    // stored only when committed.
    void stockChangesApplied(const QString &version, bool committed);

private:
    QString requestID() const;
    bool send(int requestMsgType, const google::protobuf::Message *payload);
    void observe(int requestMsgType, void (QZReferenceData::*handler)(const QZNotification &),
                 bool replace);

    QZClientConfig *m_config;
    QZTradeBrokers *m_tradeBrokers;
    // A change set being applied; its version is stored once it is committed.
    QString m_pendingStockVersion;
};
