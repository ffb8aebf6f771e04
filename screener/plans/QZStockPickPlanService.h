#pragma once

#include "screener/QZMyStrategyPlanModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class MemberStockPickPlanBatchGetRequest;
class MemberStockPickPlanBatchGetResponse;
class MemberStockPickPlanSetRequest;
class MemberStockPickPlanSortRequest;
class QZSocketManager;

namespace qz {

// The member's saved screening plans on the platform server: save or edit
// (145), delete (146), reorder (147) and list (148). The stock picker page
// and My screens each own one; its requests go when it does. A refused or
// unanswered list, copy or delete ends silently: its handler does not run
// (a save tells onFailed, a reorder answers false). A payload that does not
// unpack reads as empty (an empty list, a failed delete).
//
// Channels carry the plan's id: a second save or delete of one plan
// supersedes the first; adds (no id) never supersede each other; a newer
// reorder or list supersedes the older. Main thread only.
class StockPickPlanService : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kListOffset = "0";
    static constexpr const char *kListLimit = "200";

    explicit StockPickPlanService(QObject *parent = nullptr);

    // Where requests go; the program's manager when null.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    // The service held in `held` while it lives on `scope` (a screen's
    // scope), else a new one there: its requests go with the scope.
    static StockPickPlanService *onScope(QPointer<StockPickPlanService> &held, QObject *scope,
                                         QZSocketManager *sockets);

    // The messages as they go out.
    static MemberStockPickPlanSetRequest setRequest(const QZMyStrategyPlanModel &plan);
    // Every plan in list order, orderNum = position + 1.
    static MemberStockPickPlanSortRequest sortRequest(const QList<QZMyStrategyPlanModel> &plans);
    static MemberStockPickPlanBatchGetRequest listRequest();
    // The list answer's plans in answer order (planDesc left empty).
    static QList<QZMyStrategyPlanModel> plansOfAnswer(const MemberStockPickPlanBatchGetResponse &answer);

    // onSaved gets the plan's id as the server answered it; onFailed runs
    // instead when the save was refused, not sent or not answered in time.
    void savePlan(const QZMyStrategyPlanModel &plan, std::function<void(const QString &)> onSaved = {},
                  std::function<void()> onFailed = {});
    void copyPlan(const QZMyStrategyPlanModel &source, std::function<void(const QString &)> onSaved = {});
    void deletePlan(const QZMyStrategyPlanModel &plan, std::function<void(bool)> onDeleted = {});
    // The local plans keep their own orderNum texts. A refusal, a failure to
    // send or a time-out reaches onSorted as false.
    void sortPlans(const QList<QZMyStrategyPlanModel> &plans, std::function<void(bool)> onSorted = {});
    void listPlans(std::function<void(const QList<QZMyStrategyPlanModel> &)> onList);

private:
    QZSocketManager *m_sockets = nullptr;
};

} // namespace qz
