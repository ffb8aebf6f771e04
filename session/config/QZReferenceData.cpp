#include "session/config/QZReferenceData.h"

#include "common/CommonTools.h"
#include "platform/QZDispatch.h"
#include "platform/QZUserDefaults.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/codetable/DataBaseManager.h"
#include "session/config/QZClientConfig.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/http/QZNetworking.h"
#include "session/config/QZQuoteRequestHook.h"
#include "session/http/QZRequestManager.h"
#include "session/QZSessionLog.h"

#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char *, const char *>, 6> kQZReferenceDataBlockKeys = {{
    {"10006", "HKIndustryBlockList"},
    {"10007", "HKConceptBlockList"},
    {"20006", "USIndustryBlockList"},
    {"20007", "USConceptBlockList"},
    {"30006", "HSIndustryBlockList"},
    {"30007", "HSConceptBlockList"},
}};

// The answer of a notification when it is meant for owner and carries code 0.
std::shared_ptr<const PBResponse> qzReferenceDataAnswer(const QZNotification &notification,
                                                        const void *owner)
{
    return CommonTools::ownResponse(notification.object, owner);
}

QZTradeBrokers *qzReferenceDataSharedBrokers()
{
    static QZTradeBrokers brokers;
    return &brokers;
}

} // namespace

QZReferenceData *QZReferenceData::shared()
{
    // Lives for the whole run, like the configuration it fills.
    static QZReferenceData *const instance =
        new QZReferenceData(QZClientConfig::shareClientConfig(), qzReferenceDataSharedBrokers());
    return instance;
}

QZReferenceData::QZReferenceData(QZClientConfig *config, QZTradeBrokers *tradeBrokers,
                                 QObject *parent)
    : QObject(parent), m_config(config), m_tradeBrokers(tradeBrokers)
{
}

QZReferenceData::~QZReferenceData()
{
    QZSocketNotifyCenter::defaultCenter()->removeObserver(this);
}

QString QZReferenceData::requestID() const
{
    return CommonTools::generalRequestID(m_config);
}

bool QZReferenceData::send(int requestMsgType, const google::protobuf::Message *payload)
{
    return QZQuoteRequestHook::send(requestMsgType, payload, requestID());
}

void QZReferenceData::observe(int requestMsgType,
                              void (QZReferenceData::*handler)(const QZNotification &),
                              bool replace)
{
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    const QString name = QZSocketNotificationNames::hqAnswer(requestMsgType);
    if (replace)
        center->removeObserver(this, name);
    center->addObserver(
        this, [this, handler](const QZNotification &notification) { (this->*handler)(notification); },
        name);
}

// ---- Queries ---------------------------------------------------------------------

void QZReferenceData::pbQueryWarrantPublisher()
{
    observe(kWarrantIssuerRequest, &QZReferenceData::pbWarrantPubCallback, true);
    HqPublicQueryWarrantIssuerListRequest request;
    send(kWarrantIssuerRequest, &request);
}

void QZReferenceData::queryWarrantPublisher()
{
    QPointer<QZReferenceData> self(this);
    QZNetworking::sharedRequest()->reqDataInGet(
        QZRequestManager::quantAPIHost(), QLatin1String(kWarrantIssuerPath), QVariant(), false,
        [self](const QVariant &answer) {
            if (!self)
                return;
            const QVariant model = answer.toMap().value(QStringLiteral("model"));
            if (model.typeId() == QMetaType::QVariantList && !model.toList().isEmpty())
                self->m_config->setWarrantPublisherArr(model.toList());
        },
        [](const QZNetworkingError &error) {
            qCWarning(lcSession, "warrant issuers not fetched: %s",
                      qUtf8Printable(error.localizedDescription()));
        });
}

void QZReferenceData::queryBlockInfoList()
{
    observe(kBlockInfoRequest, &QZReferenceData::pbBlockInfoCallback, true);
    HqPublicQueryBlockInfoRequest request;
    send(kBlockInfoRequest, &request);
}

void QZReferenceData::checkStockFileVersion()
{
    observe(kSecurityChangeRequest, &QZReferenceData::checkStockFileVersionCallback, false);
    HqPublicQuerySecurityChangeRequest request;
    const QString version = QZUserDefaults::standardUserDefaults()->stringForKey(
        QLatin1String(QZCodeTableFiles::kVersionKey));
    if (!version.isNull())
        request.set_version(version.toStdString());
    send(kSecurityChangeRequest, &request);
}

void QZReferenceData::requestGetQueryPreIpoList()
{
    observe(kPreIpoListRequest, &QZReferenceData::queryPreIpoListCallback, false);
    send(kPreIpoListRequest, nullptr);
}

void QZReferenceData::reqBrokersNameInfo(bool preIpo)
{
    const int number = preIpo ? kPreIpoBrokersRequest : kBrokersRequest;
    observe(number, &QZReferenceData::BrokersNameCallback, false);
    send(number, nullptr);
}

void QZReferenceData::requestGetDealBrokers()
{
    reqBrokersNameInfo(true);
    reqBrokersNameInfo(false);
}

// ---- Answers -----------------------------------------------------------------------

void QZReferenceData::pbWarrantPubCallback(const QZNotification &notification)
{
    const std::shared_ptr<const PBResponse> response = qzReferenceDataAnswer(notification, m_config);
    HqPublicQueryWarrantIssuerListResponse answer;
    if (!response || response->responsecode() != 0 || !response->payload().UnpackTo(&answer))
        return;
    if (answer.data_size() == 0)
        return;
    QVariantList issuers;
    issuers.reserve(answer.data_size());
    for (const HqWarrantIssuerVO &issuer : answer.data())
        issuers.append(QZMessageMapper::dictionaryFromMessage(issuer));
    m_config->setWarrantPublisherArr(issuers);
}

void QZReferenceData::pbBlockInfoCallback(const QZNotification &notification)
{
    const std::shared_ptr<const PBResponse> response = qzReferenceDataAnswer(notification, m_config);
    HqPublicQueryBlockInfoResponse answer;
    if (!response || response->responsecode() != 0 || !response->payload().UnpackTo(&answer))
        return;
    if (answer.data_size() == 0)
        return;
    QVariantMap board;
    for (const auto &[dataType, key] : kQZReferenceDataBlockKeys)
        board.insert(QLatin1String(key), QVariantList());
    for (const HqBlockInfoTempDataVO &group : answer.data()) {
        for (const auto &[dataType, key] : kQZReferenceDataBlockKeys) {
            if (group.datatype() != dataType)
                continue;
            // A later group of the same type replaces an earlier one.
            board.insert(QLatin1String(key),
                         configBlockInfoList(QList<HqBlockInfoDataVO>(group.data().begin(),
                                                                      group.data().end())));
        }
    }
    m_config->setMarketBoardDic(board);
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    defaults->setObject(board, QLatin1String(kBlockInfoListKey));
    defaults->synchronize();
}

void QZReferenceData::checkStockFileVersionCallback(const QZNotification &notification)
{
    const std::shared_ptr<const PBResponse> response = qzReferenceDataAnswer(notification, m_config);
    if (!response || QString::number(response->responsecode()) != QLatin1String("0"))
        return;
    HqPublicQuerySecurityChangeResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    const QString version = QString::fromStdString(answer.version());
    // The same change set while it is still being applied counts as known.
    if (version == m_config->stockDefinitionVersion()
        || (!m_pendingStockVersion.isNull() && version == m_pendingStockVersion))
        return;
    const QJsonDocument changes = QJsonDocument::fromJson(QByteArray::fromStdString(answer.changes()));
    if (!changes.isArray() || changes.array().isEmpty())
        return; // the same set is asked for again at the next check
    m_pendingStockVersion = version;
    const QJsonArray rows = changes.array();
    QPointer<QZReferenceData> self(this);
    QZDispatch::globalAsync([self, rows, version] {
        const bool committed = processStockChanges(rows);
        QZDispatch::mainAsync([self, version, committed] {
            if (!self)
                return;
            self->m_pendingStockVersion = QString();
            // Stored only once its rows are in the database, so a failed
            // write is asked for again.
            if (committed) {
                self->m_config->setStockDefinitionVersion(version);
                QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
                defaults->setObject(version, QLatin1String(QZCodeTableFiles::kVersionKey));
                defaults->synchronize();
            } else {
                qCWarning(lcSession, "code changes of version %s not written; asking again later",
                          qUtf8Printable(version));
            }
            Q_EMIT self->stockChangesApplied(version, committed);
        });
    });
}

void QZReferenceData::queryPreIpoListCallback(const QZNotification &notification)
{
    const std::shared_ptr<const PBResponse> response = qzReferenceDataAnswer(notification, m_config);
    if (!response)
        return;
    if (response->responsecode() != 0) {
        qCWarning(lcSession, "查询暗盘列表出错：%s", response->responsemsg().c_str());
        return;
    }
    HqPublicQueryPreIpoListResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    QStringList codes;
    codes.reserve(answer.securitycode_size());
    for (const std::string &code : answer.securitycode())
        codes.append(QString::fromStdString(code));
    m_config->setPreIpoList(codes);
    QZNotificationCenter::defaultCenter()->post(QZSocketNotificationNames::push(1));
}

void QZReferenceData::BrokersNameCallback(const QZNotification &notification)
{
    const std::shared_ptr<const PBResponse> response = qzReferenceDataAnswer(notification, m_config);
    HqBasicDataQueryCurrentSehkEpResponse answer;
    if (!response || response->responsecode() != 0 || !response->payload().UnpackTo(&answer))
        return;
    const QZTradeBrokers::Brokers brokers(answer.data().begin(), answer.data().end());
    if (response->requestmsgtype() == kBrokersRequest && !brokers.isEmpty())
        m_tradeBrokers->setTradeBrokersVo(brokers);
    else if (response->requestmsgtype() == kPreIpoBrokersRequest)
        m_tradeBrokers->setPreIpoTradeBrokersVo(brokers);
}

// ---- Helpers -------------------------------------------------------------------------

QVariantList QZReferenceData::configBlockInfoList(QList<HqBlockInfoDataVO> entries)
{
    const auto initial = [](const HqBlockInfoDataVO &entry) -> char16_t {
        const QString abbr = QString::fromStdString(entry.cnspellabbr());
        return abbr.isEmpty() ? u'\0' : abbr.at(0).unicode();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&initial](const HqBlockInfoDataVO &a, const HqBlockInfoDataVO &b) {
                         return initial(a) < initial(b);
                     });
    QVariantList list;
    list.reserve(entries.size());
    for (const HqBlockInfoDataVO &entry : std::as_const(entries))
        list.append(QZMessageMapper::dictionaryFromMessage(entry));
    return list;
}

void QZReferenceData::_operateStockData(qint64 operation, const QZSearchStockData &object,
                                        QZStockList::Rows &rows)
{
    if (operation == kOperationAdd) {
        rows.append(object);
        return;
    }
    if (operation != kOperationUpdate && operation != kOperationDelete)
        return;
    const QString code = object.code();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).code() != code)
            continue;
        if (operation == kOperationUpdate)
            rows[i] = object;
        else
            rows.removeAt(i);
        return;
    }
}

bool QZReferenceData::processStockChanges(const QJsonArray &changes)
{
    QZStockList::Rows inserts;
    QZStockList::Rows updates;
    QZStockList::Rows deletes;
    QList<std::pair<qint64, QZSearchStockData>> applied;
    for (const QJsonValue &value : changes) {
        const QJsonArray row = value.toArray();
        if (!value.isArray() || row.size() < 8)
            continue;
        const QJsonValue op = row.at(0);
        const qint64 operation =
            op.isDouble() ? qint64(op.toDouble()) : QZKeyValueConversion::int64FromText(op.toString());
        QZSearchStockData data;
        data.setDataType(QZKeyValueConversion::jsonText(row.at(1)));
        data.setCode(QZKeyValueConversion::jsonText(row.at(2)));
        data.setCnName(QZKeyValueConversion::jsonText(row.at(3)));
        data.setEnName(QZKeyValueConversion::jsonText(row.at(4)));
        data.setCnSpell(QZKeyValueConversion::jsonText(row.at(5)));
        data.setCnSpellAbbr(QZKeyValueConversion::jsonText(row.at(6)));
        data.setFtName(QZKeyValueConversion::jsonText(row.at(7)));
        data.setSecName(QStringLiteral(""));
        data.setName(QStringLiteral(""));
        applied.append({operation, data});
        if (operation == kOperationAdd)
            inserts.append(data);
        else if (operation == kOperationUpdate)
            updates.append(data);
        else if (operation == kOperationDelete)
            deletes.append(data);
    }
    QZStockList::changeSharedList([&applied](QZStockList::Rows &rows) {
        for (const auto &[operation, data] : std::as_const(applied))
            _operateStockData(operation, data, rows);
    });
    if (inserts.isEmpty() && updates.isEmpty() && deletes.isEmpty())
        return true;
    DataBaseManager *database = DataBaseManager::shareManager();
    bool committed = true;
    if (!inserts.isEmpty())
        committed = database->insertSearchData(inserts) && committed;
    if (!updates.isEmpty())
        committed = database->updateSearchData(updates) && committed;
    if (!deletes.isEmpty())
        committed = database->deleteSearchData(deletes) && committed;
    return committed;
}
