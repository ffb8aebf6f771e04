/*
 * Fetches reference data and stores it in the configuration and the broker lists. Nearly every
 * query goes through ask, which sends it on the quote connection and hands the typed answer to the
 * matching callback; the warrant issuers can also come over HTTP. Callbacks convert messages to
 * dictionaries or lists and store them at once. Code-table changes take a longer path: a
 * background task updates the shared stock list and the database, then a main-thread step records
 * the version. That version must be stored last, because it decides what the next check asks for.
 */
#include "session/config/QZReferenceData.h"

#include "common/CommonTools.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/codetable/DataBaseManager.h"
#include "session/config/QZClientConfig.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/http/QZNetworking.h"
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

// Pairs a group's data type with its key in the board dictionary. pbBlockInfoCallback walks this
// table both to create the keys and to fill them, so a pair added here needs no other change
// there.
constexpr std::array<std::pair<const char *, const char *>, 6> kQZReferenceDataBlockKeys = {{
    {"10006", "HKIndustryBlockList"},
    {"10007", "HKConceptBlockList"},
    {"20006", "USIndustryBlockList"},
    {"20007", "USConceptBlockList"},
    {"30006", "HSIndustryBlockList"},
    {"30007", "HSConceptBlockList"},
}};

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

QZReferenceData::~QZReferenceData() = default;

// Answer has to be named by the caller, while Handler is deduced from the lambda. Since the
// channel is the request number, the two broker queries do not supersede each other, but two block
// queries do.
template <class Answer, class Handler>
void QZReferenceData::ask(int requestMsgType, const google::protobuf::Message *payload,
                          Handler handler)
{
    // One channel per request number: a newer query of a kind supersedes
    // the older one.
    qz::Request::send<Answer>(this, qz::Request::Connection::Quote, RequestMsgType(requestMsgType),
                              payload, std::move(handler),
                              {.channel = QString::number(requestMsgType),
                               .identifierOwner = m_config,
                               .sockets = m_sockets});
}

// ---- Queries ---------------------------------------------------------------------

void QZReferenceData::pbQueryWarrantPublisher()
{
    HqPublicQueryWarrantIssuerListRequest request;
    ask<HqPublicQueryWarrantIssuerListResponse>(
        HqPublicQueryWarrantIssuerListRequestMsgType, &request,
        [this](const HqPublicQueryWarrantIssuerListResponse &answer) { pbWarrantPubCallback(answer); });
}

void QZReferenceData::queryWarrantPublisher()
{
    QPointer<QZReferenceData> self(this);
    QZNetworking::sharedRequest()->reqDataInGet(
        QZRequestManager::quantAPIHost(), QLatin1String(kWarrantIssuerPath), QVariant(), false,
        [self](const QVariant &answer) {
            // The HTTP request is not tied to this object, which may be gone when the answer
            // comes.
            if (!self)
                return;
            const QVariant model = answer.toMap().value(QStringLiteral("model"));
            // A missing model, another type or an empty list leaves the issuers already held in
            // place.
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
    HqPublicQueryBlockInfoRequest request;
    ask<HqPublicQueryBlockInfoResponse>(
        HqPublicQueryBlockInfoRequestMsgType, &request,
        [this](const HqPublicQueryBlockInfoResponse &answer) { pbBlockInfoCallback(answer); });
}

void QZReferenceData::checkStockFileVersion()
{
    HqPublicQuerySecurityChangeRequest request;
    const QString version = QZUserDefaults::standardUserDefaults()->stringForKey(
        QLatin1String(QZCodeTableFiles::kVersionKey));
    // Without a stored version the field stays unset, rather than being sent as an empty text.
    if (!version.isNull())
        request.set_version(version.toStdString());
    ask<HqPublicQuerySecurityChangeResponse>(
        HqPublicQuerySecurityChangeRequestMsgType, &request,
        [this](const HqPublicQuerySecurityChangeResponse &answer) {
            checkStockFileVersionCallback(answer);
        });
}

void QZReferenceData::requestGetQueryPreIpoList()
{
    ask<HqPublicQueryPreIpoListResponse>(
        HqPublicQueryPreIpoListRequestMsgType, nullptr,
        [this](const HqPublicQueryPreIpoListResponse &answer) { queryPreIpoListCallback(answer); });
}

void QZReferenceData::reqBrokersNameInfo(bool preIpo)
{
    // Both requests are answered with the same message type, so the handler captures preIpo to
    // remember which list the answer belongs to.
    ask<HqBasicDataQueryCurrentSehkEpResponse>(
        preIpo ? HqBasicDataQueryCurrentPreIpoEpRequestMsgType
               : HqBasicDataQueryCurrentSehkEpRequestMsgType,
        nullptr, [this, preIpo](const HqBasicDataQueryCurrentSehkEpResponse &answer) {
            BrokersNameCallback(answer, preIpo);
        });
}

void QZReferenceData::requestGetDealBrokers()
{
    // Both can be under way together, as each has its own request number and therefore its own
    // channel.
    reqBrokersNameInfo(true);
    reqBrokersNameInfo(false);
}

// ---- Answers -----------------------------------------------------------------------

void QZReferenceData::pbWarrantPubCallback(const HqPublicQueryWarrantIssuerListResponse &answer)
{
    // An empty answer keeps the issuers already held instead of clearing them.
    if (answer.data_size() == 0)
        return;
    QVariantList issuers;
    issuers.reserve(answer.data_size());
    for (const HqWarrantIssuerVO &issuer : answer.data())
        issuers.append(QZMessageMapper::dictionaryFromMessage(issuer));
    m_config->setWarrantPublisherArr(issuers);
}

void QZReferenceData::pbBlockInfoCallback(const HqPublicQueryBlockInfoResponse &answer)
{
    if (answer.data_size() == 0)
        return;
    // Every key starts with an empty list, so a reader finds all the keys even when the answer
    // lacks some groups. The new board replaces the old one whole; blocks from an earlier answer
    // are not merged in.
    QVariantMap board;
    for (const auto &[dataType, key] : kQZReferenceDataBlockKeys)
        board.insert(QLatin1String(key), QVariantList());
    for (const HqBlockInfoTempDataVO &group : answer.data()) {
        for (const auto &[dataType, key] : kQZReferenceDataBlockKeys) {
            // This compares a std::string with a C string, so it compares the text and not the
            // pointers. A group of type "10007" goes under "HKConceptBlockList"; a type outside
            // the table matches no key and is dropped.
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

// Runs on the main thread up to the hand-over and again for the result. The pending version
// bridges the two, since the configuration still shows the old version while the rows are being
// written.
void QZReferenceData::checkStockFileVersionCallback(
    const HqPublicQuerySecurityChangeResponse &answer)
{
    const QString version = QString::fromStdString(answer.version());
    // The same change set while it is still being applied counts as known.
    if (version == m_config->stockDefinitionVersion()
        || (!m_pendingStockVersion.isNull() && version == m_pendingStockVersion))
        return;
    // The change set is JSON text inside a message field. Text that does not parse gives a null
    // document, which is not an array, so it leaves here with no version marked as pending.
    const QJsonDocument changes = QJsonDocument::fromJson(QByteArray::fromStdString(answer.changes()));
    if (!changes.isArray() || changes.array().isEmpty())
        return; // the same set is asked for again at the next check
    // Set before the work is queued, so a second answer with the same version is turned away above
    // and its added rows are not appended twice.
    m_pendingStockVersion = version;
    const QJsonArray rows = changes.array();
    QPointer<QZReferenceData> self(this);
    // The task works on its own copies and calls a static method, so it touches no member off the
    // main thread. The guarded pointer is only carried along here and is first tested back on the
    // main thread, where the object can be checked and used without racing its destruction.
    QZDispatch::globalAsync([self, rows, version] {
        const bool committed = processStockChanges(rows);
        QZDispatch::mainAsync([self, version, committed] {
            if (!self)
                return;
            // Cleared after a failure too; otherwise the same version would go on counting as
            // known and could not be tried again.
            self->m_pendingStockVersion = QString();
            // Stored only once its rows are in the database, so a failed
            // write is asked for again.
            if (committed) {
                // The version is kept in two places with different uses: the configuration's copy
                // is compared with the next answer, and the one in the user defaults is sent with
                // the next request, also after a restart.
                self->m_config->setStockDefinitionVersion(version);
                QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
                defaults->setObject(version, QLatin1String(QZCodeTableFiles::kVersionKey));
                defaults->synchronize();
            } else {
                qCWarning(lcSession, "code changes of version %s not written; asking again later",
                          qUtf8Printable(version));
            }
            // Emitted for both outcomes and after the version is stored, so a directly connected
            // slot already reads the new state.
            Q_EMIT self->stockChangesApplied(version, committed);
        });
    });
}

void QZReferenceData::queryPreIpoListCallback(const HqPublicQueryPreIpoListResponse &answer)
{
    QStringList codes;
    codes.reserve(answer.securitycode_size());
    for (const std::string &code : answer.securitycode())
        codes.append(QString::fromStdString(code));
    // Unlike the issuers and blocks, an empty answer is stored as well and clears the list. The
    // notification follows the store, so receivers that look up a code see the new list.
    // QZTimestamper observes the same message type for its trading-day query.
    m_config->setPreIpoList(codes);
    QZNotificationCenter::defaultCenter()->post(QZSocketNotificationNames::push(ToQueryBasicMsgType));
}

void QZReferenceData::BrokersNameCallback(const HqBasicDataQueryCurrentSehkEpResponse &answer,
                                          bool preIpo)
{
    const QZTradeBrokers::Brokers brokers(answer.data().begin(), answer.data().end());
    // The pre-IPO list accepts an empty answer and becomes empty, while the other list keeps its
    // brokers when nothing arrives.
    if (preIpo)
        m_tradeBrokers->setPreIpoTradeBrokersVo(brokers);
    else if (!brokers.isEmpty())
        m_tradeBrokers->setTradeBrokersVo(brokers);
}

// ---- Helpers -------------------------------------------------------------------------

QVariantList QZReferenceData::configBlockInfoList(QList<HqBlockInfoDataVO> entries)
{
    // The key is one UTF-16 unit compared by value, so case matters: 'Z' (90) sorts before 'a'
    // (97). An entry without an abbreviation gets 0 and so comes first.
    const auto initial = [](const HqBlockInfoDataVO &entry) -> char16_t {
        const QString abbr = QString::fromStdString(entry.cnspellabbr());
        return abbr.isEmpty() ? u'\0' : abbr.at(0).unicode();
    };
    // The sort must be stable, because entries with the same initial keep the order they arrived
    // in: initials B, A, B become A, then the first B, then the second. The list was passed by
    // value, so the caller's order is untouched.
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
    // Leaves before the search, which would otherwise treat an unknown operation as a removal in
    // the else branch below.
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
        // Stops at the first match, so later rows with the same code stay, and the loop does not
        // go on with an index that the removal has shifted. When no row matches, an update adds
        // nothing.
        return;
    }
}

// Reads the rows once into two forms: one sequence for the shared list and three batches for the
// database. It uses no instance state, which lets it run on a background thread.
bool QZReferenceData::processStockChanges(const QJsonArray &changes)
{
    QZStockList::Rows inserts;
    QZStockList::Rows updates;
    QZStockList::Rows deletes;
    // Keeps the operations in the order received, because the list is changed row by row and each
    // step works on the result of the one before.
    QList<std::pair<qint64, QZSearchStockData>> applied;
    for (const QJsonValue &value : changes) {
        const QJsonArray row = value.toArray();
        // Elements 0 to 7 are read below, so a shorter row cannot be used. Skipping it does not
        // make the set fail.
        if (!value.isArray() || row.size() < 8)
            continue;
        const QJsonValue op = row.at(0);
        // The operation may come as a number or as text, so both 2 and "2" mean an update.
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
        // Rows with an unknown operation get in here too, but _operateStockData ignores them and
        // they join none of the batches.
        applied.append({operation, data});
        if (operation == kOperationAdd)
            inserts.append(data);
        else if (operation == kOperationUpdate)
            updates.append(data);
        else if (operation == kOperationDelete)
            deletes.append(data);
    }
    // The whole set goes in through one change of the shared list instead of one change per row.
    QZStockList::changeSharedList([&applied](QZStockList::Rows &rows) {
        for (const auto &[operation, data] : std::as_const(applied))
            _operateStockData(operation, data, rows);
    });
    // Nothing to write counts as committed. A set with only skipped rows therefore still gets its
    // version stored, and is not fetched again at each check.
    if (inserts.isEmpty() && updates.isEmpty() && deletes.isEmpty())
        return true;
    DataBaseManager *database = DataBaseManager::shareManager();
    // The database call stands to the left of && so that it runs even after an earlier batch
    // failed; the other way round, a failed insert would skip the updates and deletes. One failure
    // is enough to make the result false.
    bool committed = true;
    if (!inserts.isEmpty())
        committed = database->insertSearchData(inserts) && committed;
    if (!updates.isEmpty())
        committed = database->updateSearchData(updates) && committed;
    if (!deletes.isEmpty())
        committed = database->deleteSearchData(deletes) && committed;
    return committed;
}
