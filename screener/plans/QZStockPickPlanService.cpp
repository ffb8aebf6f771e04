/*
 * Turns plan models into protocol messages, sends them on the platform connection and hands the
 * answers back through callbacks. Each operation builds its message, picks a channel, installs a
 * failure handler where one is needed and passes all of it to Request::send with this object as
 * the owner. The static message builders keep no state and need no service object. The socket
 * manager is the only state, and it is read at the moment of each send.
 */
#include "screener/plans/QZStockPickPlanService.h"

#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <utility>

namespace qz {

namespace {

Request::Options planServiceOptions(QZSocketManager *sockets, const QString &channel)
{
    Request::Options options;
    options.channel = channel;
    options.sockets = sockets;
    return options;
}

bool planServiceUnreadable(const RequestFailure &failure)
{
    return failure.kind == RequestFailure::Kind::Unreadable;
}

} // namespace

StockPickPlanService::StockPickPlanService(QObject *parent) : QObject(parent) {}

// Keeps at most one service per holder. The QPointer turns null by itself when the scope deletes
// its child, so a dead service is replaced and never reused.
StockPickPlanService *StockPickPlanService::onScope(QPointer<StockPickPlanService> &held, QObject *scope,
                                                    QZSocketManager *sockets)
{
    if (!held || held->parent() != scope) {
        // A service on another scope is dropped here; with a null pointer the delete does nothing.
        delete held.data();
        held = new StockPickPlanService(scope);
    }
    // Set on reuse too, so a kept service follows the manager of the latest call.
    held->setSockets(sockets);
    return held;
}

MemberStockPickPlanSetRequest StockPickPlanService::setRequest(const QZMyStrategyPlanModel &plan)
{
    MemberStockPickPlanSetRequest request;
    QZMessageMapper::fillMessage(plan.serverSaveDictionary(), &request);
    return request;
}

MemberStockPickPlanSortRequest StockPickPlanService::sortRequest(const QList<QZMyStrategyPlanModel> &plans)
{
    MemberStockPickPlanSortRequest request;
    qint32 position = 0;
    for (const QZMyStrategyPlanModel &plan : plans) {
        OrderNumSort *sort = request.add_plansort();
        sort->set_id(plan.id_p().toStdString());
        // The increment comes first, so three plans are numbered 1, 2, 3 whatever order numbers
        // they held before.
        sort->set_ordernum(++position);
    }
    return request;
}

MemberStockPickPlanBatchGetRequest StockPickPlanService::listRequest()
{
    MemberStockPickPlanBatchGetRequest request;
    request.set_offset(kListOffset);
    request.set_limit(kListLimit);
    return request;
}

QList<QZMyStrategyPlanModel> StockPickPlanService::plansOfAnswer(const MemberStockPickPlanBatchGetResponse &answer)
{
    QList<QZMyStrategyPlanModel> plans;
    plans.reserve(answer.data_size());
    for (const MemberStockPickPlanVo &vo : answer.data())
        plans.append(QZMyStrategyPlanModel::planWithServerDictionary(QZMessageMapper::dictionaryFromMessage(vo)));
    return plans;
}

void StockPickPlanService::savePlan(const QZMyStrategyPlanModel &plan, std::function<void(const QString &)> onSaved,
                                    std::function<void()> onFailed)
{
    const MemberStockPickPlanSetRequest request = setRequest(plan);
    // A plan with id 12 is saved on "145:12"; a new plan gets the empty channel.
    const QString channel = plan.id_p().isEmpty() ? QString() : QStringLiteral("145:") + plan.id_p();
    Request::Options options = planServiceOptions(m_sockets, channel);
    // The handler is installed only for a caller that gave onFailed, so the lambda can call it
    // without a check.
    if (onFailed)
        options.onFailure = [onFailed = std::move(onFailed)](const RequestFailure &) { onFailed(); };
    Request::send<CommonStringResponse>(
        this, Request::Connection::Platform, MemberStockPickPlanSetRequestMsgType, &request,
        [onSaved = std::move(onSaved)](const CommonStringResponse &answer) {
            if (onSaved)
                onSaved(QString::fromStdString(answer.data()));
        },
        options);
}

void StockPickPlanService::copyPlan(const QZMyStrategyPlanModel &source, std::function<void(const QString &)> onSaved)
{
    // No onFailed is passed on, so only a successful copy is reported.
    savePlan(source.planForCopy(), std::move(onSaved));
}

void StockPickPlanService::deletePlan(const QZMyStrategyPlanModel &plan, std::function<void(bool)> onDeleted)
{
    MemberStockPickPlanDelRequest request;
    request.set_id(plan.id_p().toStdString());
    // Both the failure and the answer handler need the one callback. It is moved into a shared
    // holder that lives as long as either lambda, and `*done` is tested because the function
    // inside may be empty.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onDeleted));
    Request::Options options = planServiceOptions(m_sockets, QStringLiteral("146:") + plan.id_p());
    options.onFailure = [done](const RequestFailure &failure) {
        // Other kinds of failure leave the callback uncalled, so a caller must not wait for it to
        // end a busy state.
        if (*done && planServiceUnreadable(failure))
            (*done)(false);
    };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, MemberStockPickPlanDelRequestMsgType, &request,
        [done](const CommonBoolResponse &answer) {
            if (*done)
                (*done)(answer.success());
        },
        options);
}

void StockPickPlanService::sortPlans(const QList<QZMyStrategyPlanModel> &plans, std::function<void(bool)> onSorted)
{
    const MemberStockPickPlanSortRequest request = sortRequest(plans);
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onSorted));
    Request::Options options = planServiceOptions(m_sockets, QStringLiteral("147"));
    // Unlike delete and list, each kind of failure is passed on here, so the caller can put the
    // old order back.
    options.onFailure = [done](const RequestFailure &) {
        if (*done)
            (*done)(false);
    };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, MemberStockPickPlanSortRequestMsgType, &request,
        [done](const CommonBoolResponse &answer) {
            if (*done)
                (*done)(answer.success());
        },
        options);
}

void StockPickPlanService::listPlans(std::function<void(const QList<QZMyStrategyPlanModel> &)> onList)
{
    const MemberStockPickPlanBatchGetRequest request = listRequest();
    auto done = std::make_shared<std::function<void(const QList<QZMyStrategyPlanModel> &)>>(std::move(onList));
    Request::Options options = planServiceOptions(m_sockets, QStringLiteral("148"));
    options.onFailure = [done](const RequestFailure &failure) {
        // An empty list can therefore mean no plans or an answer that could not be unpacked.
        if (*done && planServiceUnreadable(failure))
            (*done)({});
    };
    Request::send<MemberStockPickPlanBatchGetResponse>(
        this, Request::Connection::Platform, MemberStockPickPlanBatchGetRequestMsgType, &request,
        [done](const MemberStockPickPlanBatchGetResponse &answer) {
            if (*done)
                (*done)(plansOfAnswer(answer));
        },
        options);
}

} // namespace qz
