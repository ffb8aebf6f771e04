/*
 * Turns chart requests into network calls and hands their answers to one delegate. Two paths
 * exist: RequestHandel and requestHandleVolTypeData go over HTTP with JSON text, while the methods
 * starting with req fill a protobuf message and pass it to the sender below. On the typed path a
 * context describing the request travels with it and in most cases comes back beside the answer,
 * so the owner can match the two. A newer request replaces an older one, by stopping the shared
 * HTTP client or by reusing a channel name. The delegate is looked up when an answer arrives and
 * may be null by then.
 */
#include "charts/panel/ChartVIewDataRequestHandel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/QZChartsLog.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "common/CommonTools.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/http/RequestErrorDataModel.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <google/protobuf/any.pb.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <string>

// Sends one request on the typed path. deliver(handler's delegate, answer or
// null, context) runs for the latest request of the channel only; an answer
// whose payload does not read is delivered as null, refusals and time-outs
// reach nobody (the path logs them) unless every failure is asked for, when
// they come as null too.
struct ChartVIewDataRequestHandelSender
{
    // The caller names the Answer type, while Deliver is deduced, so a generic lambda can serve
    // several answer types. The same deliver is copied into the success and the failure handler
    // and must therefore accept a null answer.
    template <class Answer, class Deliver>
    static void send(ChartVIewDataRequestHandel *handler, qz::Request::Connection connection,
                     RequestMsgType requestMsgType, const google::protobuf::Message &message,
                     const QString &channel, const qz::ChartDataRequestContext &context, Deliver deliver,
                     bool everyFailure = false)
    {
        QObject *owner = handler->owner();
        if (!owner)
            return;
        qz::Request::Options options;
        options.channel = channel;
        options.context = QVariant::fromValue(context);
        options.identifierOwner = handler;
        options.sockets = handler->sockets();
        // The context is captured by value because this handler is given just the failure and may
        // run after send() has returned.
        options.onFailure = [handler, deliver, context, everyFailure](const qz::RequestFailure &failure) {
            if ((everyFailure || failure.kind == qz::RequestFailure::Kind::Unreadable) && handler->delegate())
                deliver(handler->delegate(), static_cast<const Answer *>(nullptr), context);
        };
        qz::Request::send<Answer>(
            owner, connection, requestMsgType, &message,
            [handler, deliver](const Answer &answer, const QVariant &sent) {
                // Asked again at this moment, so a delegate that was cleared while the request was
                // under way is not called.
                if (handler->delegate())
                    deliver(handler->delegate(), &answer, sent.value<qz::ChartDataRequestContext>());
            },
            std::move(options));
    }
};

namespace {

using Sender = ChartVIewDataRequestHandelSender;
using Context = qz::ChartDataRequestContext;
using Delegate = ChartViewDataRequestHandelDelegate;
constexpr auto kQuote = qz::Request::Connection::Quote;

std::string chartRequestText(const QString &text)
{
    return text.toStdString();
}

std::string chartRequestNumber(qint64 number)
{
    return std::to_string(number);
}

// A channel given by the caller wins over the method's own one; two screens that pass different
// names therefore do not supersede each other's requests.
QString chartRequestChannel(const QString &given, const char *own)
{
    return given.isEmpty() ? QString::fromLatin1(own) : given;
}

// A template because the generated K-line, minute and indicator messages share setter names but no
// base class that declares them. For the indicator requests, type is the K-line type and not the
// indicator.
template <class Request>
void fillChartPage(Request &message, const QString &code, qint64 type, qint64 fqType, qint64 offset, qint64 limit,
                   const QString &dataType)
{
    message.set_securitycode(chartRequestText(code));
    message.set_type(chartRequestNumber(type));
    message.set_fqtype(chartRequestNumber(fqType));
    message.set_offset(chartRequestNumber(offset));
    message.set_limit(chartRequestNumber(limit));
    message.set_datatype(chartRequestText(dataType));
}

} // namespace

ChartVIewDataRequestHandel::ChartVIewDataRequestHandel(ChartViewDataRequestHandelDelegate *delegate,
                                                       OwnerScope scope)
    : m_delegate(delegate)
    , m_scope(std::move(scope))
{
}

// Tests the members directly, since going through reqHandle() or reqVolChartData() would create a
// client merely to stop it.
ChartVIewDataRequestHandel::~ChartVIewDataRequestHandel()
{
    // Their blocks hold this handler: none may run after it.
    if (m_reqHandle)
        m_reqHandle->stopRequest();
    if (m_reqVolChartData)
        m_reqVolChartData->stopRequest();
}

QZNetworking *ChartVIewDataRequestHandel::reqHandle()
{
    if (!m_reqHandle)
        m_reqHandle = std::make_unique<QZNetworking>();
    return m_reqHandle.get();
}

// A client apart from reqHandle(), so loading an indicator does not stop a chart request that is
// still under way.
QZNetworking *ChartVIewDataRequestHandel::reqVolChartData()
{
    if (!m_reqVolChartData)
        m_reqVolChartData = std::make_unique<QZNetworking>();
    return m_reqVolChartData.get();
}

const RequestErrorDataModel &ChartVIewDataRequestHandel::reqResult()
{
    if (!m_reqResult)
        m_reqResult = std::make_unique<RequestErrorDataModel>();
    return *m_reqResult;
}

QString ChartVIewDataRequestHandel::quoteHTTPHost() const
{
    return m_quoteHTTPHost.isEmpty() ? QZRequestManager::quoteHTTPHost() : m_quoteHTTPHost;
}

// Builds the member list without the surrounding braces, in the order of the list. The pairs
// (type, 2) and (fqType, 0) become "type":"2","fqType":"0"; numbers stay quoted text, and an empty
// list gives an empty text.
QString ChartVIewDataRequestHandel::parameterText(const QList<std::pair<QString, QString>> &pairs)
{
    // Each key and value as a JSON string, so a quote in a code cannot add
    // members of its own to the signed text.
    QStringList members;
    for (const auto &[key, value] : pairs) {
        QByteArray quoted = QJsonDocument(QJsonArray{key, value}).toJson(QJsonDocument::Compact);
        quoted = quoted.mid(1, quoted.size() - 2); // ["key","value"] -> "key","value"
        // Finds the comma between key and value by length, not by search, as a key may hold a
        // comma itself. For type, ["type"] has 8 characters, less 2 gives 6, the place of the
        // comma in "type","2". Escapes are counted because the key is encoded the same way both
        // times.
        const int comma = int(QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact).size()) - 2;
        quoted[comma] = ':';
        members.append(QString::fromUtf8(quoted));
    }
    return members.join(QLatin1Char(','));
}

// Loads a chart over HTTP: requestKind 0 asks for a stock and 1 for an index, and other kinds are
// ignored without a callback. The chart type picks path and parameters, with 2 to 4 for paged
// K-lines, 1 for five days and the rest for the minute line. The delegate gets the data map on
// success or the error text when the call fails.
void ChartVIewDataRequestHandel::RequestHandel(qint64 requestKind, qint64 chartViewType, qint64 fqType,
                                               const QString &code, qint64 offset, qint64 limit,
                                               const QString &dataType)
{
    if (requestKind != 0 && requestKind != 1)
        return;
    const bool index = requestKind == 1;
    QString path;
    QList<std::pair<QString, QString>> pairs;
    auto key = [](const char *k) { return QString::fromLatin1(k); };
    if (chartViewType >= 2 && chartViewType <= 4) {
        path = index ? QStringLiteral("/hq/queryIndexKline") : QStringLiteral("/hq/queryGgKline");
        pairs = {{key("securityCode"), code},
                 {key("type"), QString::number(chartViewType)},
                 {key("fqType"), QString::number(fqType)},
                 {key("offset"), QString::number(offset)},
                 {key("limit"), QString::number(limit)},
                 {key("dataType"), dataType}};
    } else if (chartViewType == 1) {
        path = index ? QStringLiteral("/hq/queryIndexFiveDay") : QStringLiteral("/hq/queryGgFiveDay");
        // An index takes no fqType, and a stock's five-day chart sends a fixed 0 whatever the
        // caller passed.
        if (index)
            pairs = {{key("securityCode"), code}, {key("dataType"), dataType}};
        else
            pairs = {{key("securityCode"), code}, {key("fqType"), QStringLiteral("0")}, {key("dataType"), dataType}};
    } else {
        path = index ? QStringLiteral("/hq/queryIndexMinute") : QStringLiteral("/hq/queryGgMinute");
        if (index)
            pairs = {{key("securityCode"), code}, {key("dataType"), dataType}};
        else
            pairs = {{key("securityCode"), code}, {key("fqType"), QString::number(fqType)},
                     {key("dataType"), dataType}};
    }
    QZNetworking *client = reqHandle();
    // Must come before the new call, or the older answer could arrive later and replace a newer
    // chart.
    client->stopRequest();
    client->getDataWithHost(
        quoteHTTPHost(), path, parameterText(pairs),
        [this](const QVariant &answer) {
            // An answer that is no map becomes an empty one here and is dropped without a
            // callback.
            const QVariantMap document = answer.toMap();
            if (document.isEmpty())
                return;
            // Called for its side effect: it makes m_reqResult exist, so the assignment through
            // the pointer below is valid.
            reqResult();
            *m_reqResult = RequestErrorDataModel::modelWithAnswer(answer);
            const QVariantMap data = document.value(QStringLiteral("data")).toMap();
            // A refusal, or a success without data, is recorded in m_reqResult but not reported to
            // the delegate.
            if (m_reqResult->respCode() == QLatin1String("0000") && !data.isEmpty() && m_delegate)
                m_delegate->chartViewDataRequestHandlerRecallData(this, data);
        },
        [this](const QZNetworkingError &error) {
            if (m_delegate)
                m_delegate->chartViewDataRequestHandlerWithError(this, error.localizedDescription());
        });
}

// Shorthand for the first page: fqType 0, offset 0 and a limit of 1000; the last two matter for
// K-lines alone.
void ChartVIewDataRequestHandel::RequestHandel(qint64 requestKind, qint64 chartViewType, const QString &code,
                                               const QString &dataType)
{
    RequestHandel(requestKind, chartViewType, 0, code, 0, 1000, dataType);
}

void ChartVIewDataRequestHandel::requestHandleVolTypeData(qint64 requestKind, const QString &code,
                                                          qint64 volChartType, qint64 fqType, qint64 offset,
                                                          qint64 limit, qint64 klineType, const QString &dataType)
{
    (void)requestKind;
    // Also keeps the index into paths within 0 to 2; a request out of range ends without a
    // callback.
    if (klineType < 2 || klineType > 4 || volChartType < 1 || volChartType > 3)
        return;
    // The order is the meaning of volChartType: 1 is MACD, 2 is KDJ and 3 is RSI, as in
    // reqForKLineVolTData.
    static const char *const paths[] = {"/hq/queryMACD", "/hq/queryKDJ", "/hq/queryRSI"};
    auto key = [](const char *k) { return QString::fromLatin1(k); };
    const QList<std::pair<QString, QString>> pairs = {{key("securityCode"), code},
                                                      {key("fqType"), QString::number(fqType)},
                                                      {key("offset"), QString::number(offset)},
                                                      {key("limit"), QString::number(limit)},
                                                      {key("type"), QString::number(klineType)},
                                                      {key("dataType"), dataType}};
    QZNetworking *client = reqVolChartData();
    client->stopRequest();
    client->getDataWithHost(
        quoteHTTPHost(), QString::fromLatin1(paths[volChartType - 1]), parameterText(pairs),
        [this](const QVariant &answer) {
            const QVariantMap document = answer.toMap();
            if (document.isEmpty())
                return;
            // Kept local, so an indicator answer does not overwrite the chart's result in
            // m_reqResult.
            const RequestErrorDataModel ro = RequestErrorDataModel::modelWithAnswer(answer);
            if (ro.respCode() != QLatin1String("0000")) {
                qCInfo(lcCharts, "%s", qPrintable(ro.respMsg()));
                return;
            }
            if (m_delegate)
                m_delegate->chartViewDataRequestHandlerDidLoadedVolChartDatas(this,
                                                                              document.value(QStringLiteral("data")));
        },
        [this](const QZNetworkingError &error) {
            if (m_delegate)
                m_delegate->chartViewDataRequestHandlerWithError(this, error.localizedDescription());
        });
}

// Loads a chart on the typed path. Type 0 is the intraday line, 1 the five days, 2 to 4 the
// K-lines, and whatever remains is taken as a minute K-line, so a new chart type needs its own
// branch ahead of the last else. An unreadable answer reaches the delegate as null.
void ChartVIewDataRequestHandel::reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType,
                                                 qint64 offset, qint64 limit, const QString &dataType,
                                                 const QString &channel)
{
    // Filled with the full request even where the message leaves fields out, so the owner sees the
    // fqType, offset and limit it asked with.
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    context.chartType = chartViewType;
    context.fqType = fqType;
    context.offset = offset;
    context.limit = limit;

    if (chartViewType == 0) {
        auto deliver = [this](Delegate *d, const HqMinuteLineDataResponse *a, const Context &c) {
            d->chartDataHandlerDidReceiveFsChartData(this, a, c);
        };
        // One channel for both kinds, so moving from a grey-market stock to an ordinary one still
        // supersedes the older request.
        const QString onChannel = chartRequestChannel(channel, kFsChartChannel);
        if (KLineCommon::isGreyMarketStock(code)) {
            HqRealTimeQueryMinuteTimeRequestV2 message;
            message.set_securitycode(chartRequestText(code));
            message.set_datatype(chartRequestText(dataType));
            Sender::send<HqMinuteLineDataResponse>(this, kQuote, HqRealTimeQueryPreIpoMinuteTimeRequestMsgType,
                                                   message, onChannel, context, deliver);
        } else {
            HqRealTimeQueryMinuteTimeRequest message;
            message.set_securitycode(chartRequestText(code));
            message.set_datatype(chartRequestText(dataType));
            message.set_isneedscale("1");
            Sender::send<HqMinuteLineDataResponse>(this, kQuote, HqRealTimeQueryMinuteTimeRequestMsgType, message,
                                                   onChannel, context, deliver);
        }
    } else if (chartViewType == 1) {
        HqRealTimeQueryFiveDayRequest message;
        message.set_securitycode(chartRequestText(code));
        message.set_datatype(chartRequestText(dataType));
        Sender::send<HqFiveDayDataResponse>(
            this, kQuote, HqRealTimeQueryFiveDayRequestMsgType, message,
            chartRequestChannel(channel, kFiveDayChannel), context,
            [this](Delegate *d, const HqFiveDayDataResponse *a, const Context &c) {
                d->chartDataHandlerDidReceiveFiveDayData(this, a, c);
            });
    } else if (chartViewType >= 2 && chartViewType <= 4) {
        // The message, its message type and the Answer type have to be changed together: nothing
        // in send() ties the three to each other at compile time.
        HqHistoryQueryKlineRequest message;
        fillChartPage(message, code, chartViewType, fqType, offset, limit, dataType);
        Sender::send<HqHistoryQueryKlineResponse>(
            this, kQuote, HqHistoryQueryKlineRequestMsgType, message, chartRequestChannel(channel, kKLineChannel),
            context, [this](Delegate *d, const HqHistoryQueryKlineResponse *a, const Context &c) {
                d->chartDataHandlerDidReceiveKLineData(this, a, c);
            });
    } else {
        HqHistoryQueryMinuteRequest message;
        fillChartPage(message, code, chartViewType, fqType, offset, limit, dataType);
        Sender::send<HqHistoryQueryMinuteResponse>(
            this, kQuote, HqHistoryMinuteMsgType, message, chartRequestChannel(channel, kMinKlineChannel), context,
            [this](Delegate *d, const HqHistoryQueryMinuteResponse *a, const Context &c) {
                d->chartDataHandlerDidRecvMinKlineData(this, a, c);
            });
    }
}

// Asks for the quote record of one security. The stock type derived from dataType selects the
// request, and three different answers end in the same delegate call, each turned into a
// dictionary.
void ChartVIewDataRequestHandel::reqForStockInfo(const QString &code, const QString &dataType,
                                                 const QString &channel)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    qint64 stockType = -1;
    CommonTools::judgeMarket(nullptr, &stockType, dataType);
    const QString onChannel = chartRequestChannel(channel, kStockInfoChannel);
    // The record reaches the owner as a dictionary by field name, the same
    // for the three answers; an unreadable one as an empty dictionary.
    auto deliver = [this](Delegate *d, const auto *answer, const Context &c) {
        // Stays empty for a readable answer without data as well, so the owner cannot tell that
        // from an unreadable one.
        QVariantMap record;
        if (answer && answer->has_data())
            record = QZMessageMapper::dictionaryFromMessage(answer->data());
        d->chartDataHandlerDidReceiveStockInfoData(this, record, c);
    };
    if (stockType == 2 || stockType == 3) {
        HqRealTimeQueryWarrantDetailRequest message;
        message.set_securitycode(chartRequestText(code));
        message.set_datatype(chartRequestText(dataType));
        Sender::send<HqWarrantDetailDataResponse>(this, kQuote, HqRealTimeQueryWarrantDetailRequestMsgType, message,
                                                  onChannel, context, deliver);
    } else if (CommonTools::isIndexType(stockType)) {
        HqRealTimeQueryByIndexCodeRequest message;
        message.set_securitycode(chartRequestText(code));
        message.set_datatype(chartRequestText(dataType));
        Sender::send<HqIndexDataResponse>(this, kQuote, HqRealTimeQueryByIndexCodeRequestMsgType, message, onChannel,
                                          context, deliver);
    } else {
        HqRealTimeQueryDetailBySecurityCodeRequest message;
        message.set_securitycode(chartRequestText(code));
        message.set_datatype(chartRequestText(dataType));
        Sender::send<HqDetailDataResponse>(this, kQuote, HqRealTimeQueryDetailBySecurityCodeRequestMsgType, message,
                                           onChannel, context, deliver);
    }
}

// Asks for the totshr value of the given codes on a date. The date is not put into the context, so
// the owner gets back the codes and data type alone to match the answer.
void ChartVIewDataRequestHandel::reqQueryFlowStockIssues(const QString &codes, const QString &dataType,
                                                         const QString &date)
{
    HqBasicDataQueryTotShrRequest message;
    message.set_securitycodes(chartRequestText(codes));
    message.set_datatype(chartRequestText(dataType));
    message.set_date(chartRequestText(date));
    Context context;
    context.securityCode = codes;
    context.dataType = dataType;
    Sender::send<HqBasicDataQueryTotShrResponse>(
        this, kQuote, HqBasicDataQueryTotShrRequestMsgType, message, QString::fromLatin1(kFlowStockIssueChannel),
        context, [this](Delegate *d, const HqBasicDataQueryTotShrResponse *a, const Context &c) {
            // A missing data part reads as protobuf's default instance, so its text is empty, the
            // same as for an unreadable answer.
            d->chartDataHandlerDidRecvFlowStockIssue(this, a ? QString::fromStdString(a->data().totshr()) : QString(),
                                                     c);
        });
}

void ChartVIewDataRequestHandel::reqForBeforeAfterTimeChartData(const QString &securityCode,
                                                                const QString &dataType)
{
    HqRealTimeQueryUsPMinuteRequest message;
    message.set_securitycode(chartRequestText(securityCode));
    message.set_datatype(chartRequestText(dataType));
    Context context;
    context.securityCode = securityCode;
    context.dataType = dataType;
    Sender::send<HqPDataResponse>(this, kQuote, HqRealTimeUsPMinutMsgType, message,
                                  QString::fromLatin1(kBeforeAfterTimeChartChannel), context,
                                  [this](Delegate *d, const HqPDataResponse *a, const Context &) {
                                      // The context is not passed on here, so the owner must know
                                      // by itself which security it asked for last.
                                      d->chartDataHandlerDidReceiveBeforeAfterTimeChartData(this, a);
                                  });
}

// The typed counterpart of requestHandleVolTypeData, with the same ranges and numbering. The
// K-line type goes into the context as chartType and the indicator number as indicator.
void ChartVIewDataRequestHandel::reqForKLineVolTData(const QString &code, qint64 volChartType, qint64 fqType,
                                                     qint64 offset, qint64 limit, qint64 klineType,
                                                     const QString &dataType)
{
    // Needed for the last else below as well, which takes volChartType to be 3.
    if (klineType < 2 || klineType > 4 || volChartType < 1 || volChartType > 3)
        return;
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    context.chartType = klineType;
    context.fqType = fqType;
    context.offset = offset;
    context.limit = limit;
    context.indicator = volChartType;
    // One channel per indicator: the number is appended, so MACD and KDJ load side by side while a
    // second MACD request supersedes the first.
    const QString channel = QString::fromLatin1(kVolChannel) + QString::number(volChartType);
    const int kind = int(volChartType);
    // The owner reads the indicator series itself: it gets the payload packed.
    auto deliver = [this, kind](Delegate *d, const auto *answer, const Context &c) {
        // Stays empty, with no type name, when the answer is unreadable. Otherwise it names the
        // packed message type, and kind tells the owner which of the three to unpack.
        google::protobuf::Any packed;
        if (answer)
            packed.PackFrom(*answer);
        d->chartDataHandlerReceiveVolData(this, packed, kind, c);
    };
    if (volChartType == 1) {
        HqHistoryQueryMACDRequest message;
        fillChartPage(message, code, klineType, fqType, offset, limit, dataType);
        Sender::send<HqHistoryQueryMACDResponse>(this, kQuote, HqHistoryQueryMACDRequestMsgType, message, channel,
                                                 context, deliver);
    } else if (volChartType == 2) {
        HqHistoryQueryKDJRequest message;
        fillChartPage(message, code, klineType, fqType, offset, limit, dataType);
        Sender::send<HqHistoryQueryKDJResponse>(this, kQuote, HqHistoryQueryKDJRequestMsgType, message, channel,
                                                context, deliver);
    } else {
        HqHistoryQueryRSIRequest message;
        fillChartPage(message, code, klineType, fqType, offset, limit, dataType);
        Sender::send<HqHistoryQueryRSIResponse>(this, kQuote, HqHistoryQueryRSIRequestMsgType, message, channel,
                                                context, deliver);
    }
}

// Joins kind, code and chart type with underscores, so code 00700 and type 2 give a channel ending
// in _00700_2. Requests for different charts thus run on different channels.
QString ChartVIewDataRequestHandel::drawChannel(const char *kind, const QString &code, qint64 chartType)
{
    return QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(kind), code).arg(chartType);
}

// Loads the saved drawings of a chart. The message carries converted K-line and index types, while
// the context keeps the caller's own numbers, so the owner can compare them with its state. The
// channel is the same for every chart: a newer query supersedes an older one even for another
// security.
void ChartVIewDataRequestHandel::reqQueryKlineDraw(const QString &code, const QString &dataType, qint64 chartType,
                                                   qint64 techIndexType, qint64 lineType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    MemberQueryKlineDrawRequest message;
    message.set_stockcode(chartRequestText(code));
    message.set_datatype(chartRequestText(dataType));
    message.set_klinetype(drawKlineType(chartType));
    message.set_indextype(drawIndexType(techIndexType));
    message.set_drawingtype(qint32(lineType));
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    context.chartType = chartType;
    context.indicator = techIndexType;
    Sender::send<MemberQueryKlineDrawResponse>(
        this, kQuote, MemberQueryKlineDrawRequestMsgType, message, QString::fromLatin1(kKDrawQueryChannel), context,
        [this](Delegate *d, const MemberQueryKlineDrawResponse *a, const Context &c) {
            d->chartDataHandlerDidRecvKDrawData(this, a, c);
        });
}

// Sends the drawings of one chart for saving; an empty list, code or data type ends it without a
// callback. The final true asks for every failure, so the delegate is also called, with null,
// after a refusal or a time-out.
void ChartVIewDataRequestHandel::reqSaveKlineDraw(const QString &code, const QString &dataType, qint64 chartType,
                                                  qint64 techIndexType, const QList<KlineDraw> &datas)
{
    if (datas.isEmpty() || code.isEmpty() || dataType.isEmpty())
        return;
    MemberSaveKlineDrawRequest message;
    message.set_stockcode(chartRequestText(code));
    message.set_datatype(chartRequestText(dataType));
    message.set_klinetype(drawKlineType(chartType));
    message.set_indextype(drawIndexType(techIndexType));
    for (const KlineDraw &draw : datas)
        *message.add_klinelist() = draw;
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    context.chartType = chartType;
    context.indicator = techIndexType;
    // A newer save of a chart supersedes only that chart's older one.
    Sender::send<CommonBoolResponse>(this, kQuote, MemberSaveKlineDrawRequestMsgType, message,
                                     drawChannel(kKDrawSaveChannel, code, chartType), context,
                                     [this](Delegate *d, const CommonBoolResponse *a, const Context &c) {
                                         d->chartDataHandlerDidSaveKDraw(this, a, c);
                                     },
                                     true);
}

// Deletes drawings by their ids. The message holds nothing else; code and chart type serve the
// channel and the context, so deletions on different charts do not supersede each other. Every
// failure is reported, as with saving.
void ChartVIewDataRequestHandel::reqDeleteKlineDraw(const QString &code, const QString &dataType, qint64 chartType,
                                                    qint64 techIndexType, const QList<KlineDraw> &datas)
{
    MemberDeleteKlineDrawRequest message;
    for (const KlineDraw &draw : datas) {
        // A drawing with id 0 is passed over: ids 0, 12 and 0 send just 12. With no id left
        // nothing is sent and the delegate gets no call.
        if (draw.id() != 0)
            message.add_id(draw.id());
    }
    if (message.id_size() == 0)
        return;
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    context.chartType = chartType;
    context.indicator = techIndexType;
    Sender::send<CommonBoolResponse>(this, kQuote, MemberDeleteKlineDrawRequestMsgType, message,
                                     drawChannel(kKDrawDeleteChannel, code, chartType), context,
                                     [this](Delegate *d, const CommonBoolResponse *a, const Context &c) {
                                         d->chartDataHandlerDidDeleteKDraw(this, a, c);
                                     },
                                     true);
}

// Loads the info items between two times for K-line types 2 to 4. The times are passed on as given
// and are not part of the context, so the owner cannot tell two ranges of the same chart apart by
// it.
void ChartVIewDataRequestHandel::reqKInfoMines(const QString &code, const QString &dataType, qint64 chartType,
                                               const QString &startTime, const QString &endTime)
{
    if (chartType < 2 || chartType > 4 || code.isEmpty() || dataType.isEmpty())
        return;
    InfoMineQueryListRequest message;
    message.set_securitycode(chartRequestText(code));
    message.set_datatype(chartRequestText(dataType));
    message.set_starttime(chartRequestText(startTime));
    message.set_endtime(chartRequestText(endTime));
    Context context;
    context.securityCode = code;
    context.dataType = dataType;
    context.chartType = chartType;
    // This request goes over the Platform connection, whereas the others here use Quote.
    Sender::send<InfoMineQueryListResponse>(this, qz::Request::Connection::Platform, InfoMineQueryListRequestMsgType,
                                            message, QString::fromLatin1(kInfoMinesChannel), context,
                                            [this](Delegate *d, const InfoMineQueryListResponse *a, const Context &c) {
                                                d->chartDataHandlerDidRecvInfoMines(this, a, c);
                                            });
}
