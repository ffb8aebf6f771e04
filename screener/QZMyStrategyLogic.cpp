/*
 * Keeps the member's plan list and selected row, sends the list, copy, delete and sort requests,
 * and tells the widget about changes through hooks that may each be unset. List answers go to
 * listAnswered, which replaces the rows and decides whether a plan runs. A row change moves the
 * highlight at once and runs the plan after a delay through selectTableViewWithModel, which also
 * records the view that refreshMyStrategy later refreshes. Request callbacks hold a QPointer, so
 * an answer that outlives this object does nothing.
 */
#include "screener/QZMyStrategyLogic.h"

#include "platform/QZScheduler.h"
#include "screener/plans/QZStockPickPlanService.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <utility>

QZMyStrategyLogic::QZMyStrategyLogic(QObject *parent) : QObject(parent)
{
    // The first showing fetches the list; so does the next one while no
    // list has come (the request went with the scope when the tab was left).
    m_lifetime.setAppearHandler([this] {
        if (!m_listAnswered)
            requestMyStrategyData();
    });
}

QZMyStrategyLogic::~QZMyStrategyLogic() = default;

qz::StockPickPlanService *QZMyStrategyLogic::planService()
{
    // On the screen's scope: answers that come after the tab is left reach nobody.
    return qz::StockPickPlanService::onScope(m_planService, m_lifetime.owner(), m_sockets);
}

qint64 QZMyStrategyLogic::rowOfId(const QString &id) const
{
    for (qint64 row = 0; row < m_plans.size(); ++row) {
        if (m_plans.at(row).id_p() == id)
            return row;
    }
    return -1;
}

void QZMyStrategyLogic::requestMyStrategyData()
{
    const QPointer<QZMyStrategyLogic> self(this);
    planService()->listPlans([self](const QList<QZMyStrategyPlanModel> &plans) {
        if (self)
            self->listAnswered(plans);
    });
}

void QZMyStrategyLogic::listAnswered(const QList<QZMyStrategyPlanModel> &plans)
{
    m_listAnswered = true;
    // The kept id is taken and cleared in one step, so it steers this answer only and a later
    // ordinary fetch is not mistaken for the one after a refused sort.
    const QString keepId = std::exchange(m_keepSelectionId, QString());
    m_plans = plans;
    // This branch leaves m_isFirstIn as it was, so if it was still set, the next non-empty list
    // selects and runs its first plan.
    if (m_plans.isEmpty()) {
        m_selectedRow = -1;
        m_planType = WarrantView;
        if (m_hooks.showEmptyWarrant)
            m_hooks.showEmptyWarrant();
        if (m_hooks.reloadTable)
            m_hooks.reloadTable();
        return;
    }
    const qint64 kept = keepId.isEmpty() ? -1 : rowOfId(keepId);
    if (kept >= 0) {
        // The list came back after a refused reorder: the same plan stays
        // selected and its results stay as they are.
        m_selectedRow = kept;
    } else if (m_isFirstIn || !keepId.isEmpty()) {
        // A refused reorder also ends here when the plan to keep is gone from the new list: the
        // first plan is then selected and run in its place.
        m_selectedRow = 0;
        selectTableViewWithModel(m_plans.first());
        m_isFirstIn = false;
    }
    // The reload comes after m_selectedRow is settled, because the table reads selectedRow() while
    // it redraws.
    if (m_hooks.reloadTable)
        m_hooks.reloadTable();
}

void QZMyStrategyLogic::tableViewSelectionDidChange(qint64 row)
{
    if (row < 0 || row >= m_plans.size())
        return;
    m_selectedRow = row;
    if (m_hooks.selectionMoved)
        m_hooks.selectionMoved();
    // One pending run at most, for the row the member stops on.
    if (m_tableSelTimer && m_tableSelTimer->isValid())
        m_tableSelTimer->invalidate();
    // The callback carries no row and reads m_selectedRow when it fires. Moving over rows 2, 3 and
    // 4 with less than 100 ms between them therefore runs only plan 4.
    m_tableSelTimer = m_lifetime.after(kSelectDelayMs, [this] { selectionTimerFired(); });
}

void QZMyStrategyLogic::selectionTimerFired()
{
    m_tableSelTimer.reset();
    // The bounds are tested again because a list answer or a delete may have changed m_plans
    // during the delay.
    if (m_selectedRow >= 0 && m_selectedRow < m_plans.size())
        selectTableViewWithModel(m_plans.at(m_selectedRow));
}

void QZMyStrategyLogic::selectTableViewWithModel(const QZMyStrategyPlanModel &plan)
{
    if (plan.pickType() == QLatin1String("1")) {
        m_planType = WarrantView;
        if (m_hooks.showWarrantPlan)
            m_hooks.showWarrantPlan(plan);
        return;
    }
    if (plan.pickType() == QLatin1String("2"))
        m_planType = HongKongView;
    else if (plan.pickType() == QLatin1String("3"))
        m_planType = USView;
    if (m_hooks.showStockPlan)
        m_hooks.showStockPlan(plan);
}

void QZMyStrategyLogic::refreshMyStrategy()
{
    // Hong Kong and US plans share the stock list, so every view but the warrant one goes to the
    // same hook.
    if (m_planType == WarrantView) {
        if (m_hooks.refreshWarrant)
            m_hooks.refreshWarrant();
    } else if (m_hooks.refreshStock) {
        m_hooks.refreshStock();
    }
}

void QZMyStrategyLogic::editStrategyPlanWithModel(const QZMyStrategyPlanModel &plan)
{
    if (m_clickCellBtnBlock)
        m_clickCellBtnBlock(plan);
}

void QZMyStrategyLogic::copyStrategyPlanWithModel(const QZMyStrategyPlanModel &plan)
{
    const QPointer<QZMyStrategyLogic> self(this);
    planService()->copyPlan(plan, [self](const QString &) {
        if (!self)
            return;
        // With the flag raised, listAnswered selects row 0 and runs it, as on the first showing.
        self->m_isFirstIn = true;
        self->requestMyStrategyData();
    });
}

void QZMyStrategyLogic::deleteStrategyPlanWithModel(const QZMyStrategyPlanModel &plan)
{
    const QPointer<QZMyStrategyLogic> self(this);
    // The id is copied now because plan is only a reference and may no longer be valid when the
    // answer comes.
    const QString id = plan.id_p();
    // The answer removes the plan the request named, wherever it stands by
    // then: another delete may have moved it or gone before it.
    planService()->deletePlan(plan, [self, id](bool success) {
        if (!self || !success)
            return;
        const qint64 deleteRow = self->rowOfId(id);
        if (deleteRow < 0)
            return;
        // The selected row and its id are read before removeAt, since the removal shifts every
        // later index. With A, B, C and C selected at row 2, deleting A puts C at row 1; the id
        // finds it there and tableViewSelectionDidChange(1) moves the highlight.
        const qint64 selected = self->m_selectedRow;
        const QString selectedId =
            selected >= 0 && selected < self->m_plans.size() ? self->m_plans.at(selected).id_p() : QString();
        self->m_plans.removeAt(deleteRow);
        if (self->m_hooks.reloadTable)
            self->m_hooks.reloadTable();
        // When the selected plan itself goes, the next one slides into the same index, so the row
        // number stays and that plan runs at once.
        if (deleteRow == selected) {
            if (selected < self->m_plans.size())
                self->selectTableViewWithModel(self->m_plans.at(selected));
        } else if (!selectedId.isEmpty()) {
            const qint64 row = self->rowOfId(selectedId);
            if (row >= 0)
                self->tableViewSelectionDidChange(row);
        }
    });
}

QMimeData *QZMyStrategyLogic::writeRowsWithIndexes(const QList<qint64> &rows)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The bytes are a QDataStream image of QList<qint64>; draggedRow must read back exactly this
    // type.
    out << rows;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kDragType), bytes);
    // Nothing here keeps the object, so the caller owns it.
    return data;
}

qint64 QZMyStrategyLogic::draggedRow(const QMimeData *data)
{
    if (!data || !data->hasFormat(QString::fromLatin1(kDragType)))
        return -1;
    QDataStream in(data->data(QString::fromLatin1(kDragType)));
    QList<qint64> rows;
    in >> rows;
    // Truncated data shows up in the stream status, and an empty list has no row to move; both
    // count as no drag. Of several rows only the first is used.
    if (in.status() != QDataStream::Ok || rows.isEmpty())
        return -1;
    return rows.first();
}

bool QZMyStrategyLogic::validateDrop(const QMimeData *data, qint64 row) const
{
    const qint64 from = draggedRow(data);
    // The drop row names a gap between plans, so it may equal the plan count (below the last one),
    // while the dragged row must be an existing index.
    return row >= 0 && row <= m_plans.size() && from >= 0 && from < m_plans.size();
}

bool QZMyStrategyLogic::acceptDrop(const QMimeData *data, qint64 row)
{
    if (!validateDrop(data, row))
        return false;
    const qint64 from = draggedRow(data);
    const QZMyStrategyPlanModel moved = m_plans.takeAt(from);
    // Taking the plan out moves the gaps below it up by one. In A, B, C, D, dragging row 1 to gap
    // 3 leaves A, C, D and inserts at 2, giving A, C, B, D; dragging row 3 to gap 1 needs no
    // correction.
    const qint64 to = from < row ? row - 1 : row;
    m_plans.insert(to, moved);
    tableViewSelectionDidChange(to);
    if (m_hooks.reloadTable)
        m_hooks.reloadTable();
    const QPointer<QZMyStrategyLogic> self(this);
    // The new order is shown before the server has agreed to it, which is why a refusal has to
    // fetch the list again.
    planService()->sortPlans(m_plans, [self](bool success) {
        if (self && !success)
            self->sortRefused();
    });
    return true;
}

void QZMyStrategyLogic::sortRefused()
{
    // The server kept its order: show it again, on the plan selected now.
    m_keepSelectionId = m_selectedRow >= 0 && m_selectedRow < m_plans.size() ? m_plans.at(m_selectedRow).id_p()
                                                                             : QString();
    requestMyStrategyData();
}
