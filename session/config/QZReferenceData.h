#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/codetable/QZStockList.h"
#include "session/records/QZTradeBrokers.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

class HqBasicDataQueryCurrentSehkEpResponse;
class HqBlockInfoDataVO;
class HqPublicQueryBlockInfoResponse;
class HqPublicQuerySecurityChangeResponse;
class HqPublicQueryPreIpoListResponse;
class HqPublicQueryWarrantIssuerListResponse;
class QZClientConfig;
class QZSocketManager;
namespace google::protobuf {
class Message;
}

// The reference data the quote connection delivers to the configuration:
// warrant issuers (126), industry and concept blocks (10022), code-table
// changes since the stored version (10028), the pre-IPO list (10043) and the
// broker name lists (80, 10042). Requests leave on the quote connection
// under identifiers made for the configuration; a newer query of a kind
// supersedes the older one. Answers arrive on the main thread; only the code
// changes are applied off it.
class QZReferenceData : public QObject
{
    Q_OBJECT

public:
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

    // The connections the queries leave on; the program's when not set.
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }

    // ---- Answers with code 0 ---------------------------------------------------
    void pbWarrantPubCallback(const HqPublicQueryWarrantIssuerListResponse &answer);
    void pbBlockInfoCallback(const HqPublicQueryBlockInfoResponse &answer);
    void checkStockFileVersionCallback(const HqPublicQuerySecurityChangeResponse &answer);
    void queryPreIpoListCallback(const HqPublicQueryPreIpoListResponse &answer);
    // preIpo: the answer to 10042, else to 80.
    void BrokersNameCallback(const HqBasicDataQueryCurrentSehkEpResponse &answer, bool preIpo);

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
    template <class Answer, class Handler>
    void ask(int requestMsgType, const google::protobuf::Message *payload, Handler handler);

    QZClientConfig *m_config;
    QZTradeBrokers *m_tradeBrokers;
    QZSocketManager *m_sockets = nullptr; // outlives this
    // A change set being applied; its version is stored once it is committed.
    QString m_pendingStockVersion;
};
