#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QMimeData;
class QZScheduledTimer;
class QZSocketManager;

namespace qz {
class StockPickPlanService;
}

// My screens apart from its widgets: the member's plans (148), the selected
// one and the results it shows, copy (145), delete (146) and reorder by drag
// (147). The widget's table and result panes reach it through the hooks.
class QZMyStrategyLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kDragType = "MyTableCellViewDataType";
    static constexpr qint64 kSelectDelayMs = 100;

    enum PlanView : qint64 { WarrantView = 0, HongKongView = 1, USView = 2 };

    struct Hooks
    {
        // The empty warrant table goes on the right (an empty list).
        std::function<void()> showEmptyWarrant;
        // The plan runs in the warrant table or in the stock list.
        std::function<void(const QZMyStrategyPlanModel &)> showWarrantPlan;
        std::function<void(const QZMyStrategyPlanModel &)> showStockPlan;
        std::function<void()> refreshWarrant;
        std::function<void()> refreshStock;
        // The table redraws its rows; the selection is selectedRow().
        std::function<void()> reloadTable;
        // Only the highlight moved to selectedRow().
        std::function<void()> selectionMoved;
    };

    explicit QZMyStrategyLogic(QObject *parent = nullptr);
    ~QZMyStrategyLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    void setClickCellBtnBlock(std::function<void(const QZMyStrategyPlanModel &)> block)
    {
        m_clickCellBtnBlock = std::move(block);
    }

    const QList<QZMyStrategyPlanModel> &leftDataArrM() const { return m_plans; }
    qint64 selectedRow() const { return m_selectedRow; }
    bool isFirstIn() const { return m_isFirstIn; }
    void setIsFirstIn(bool isFirstIn) { m_isFirstIn = isFirstIn; }
    qint64 myStrategyPlanType() const { return m_planType; }

    // Where the page's plan requests go; on the screen's scope.
    qz::StockPickPlanService *planService();

    void requestMyStrategyData();
    void refreshMyStrategy();
    // The member clicked or moved to the row: highlighted at once, run 0.1 s
    // after the last of a quick run of changes.
    void tableViewSelectionDidChange(qint64 row);
    void selectTableViewWithModel(const QZMyStrategyPlanModel &plan);
    // Card buttons.
    void editStrategyPlanWithModel(const QZMyStrategyPlanModel &plan);
    void copyStrategyPlanWithModel(const QZMyStrategyPlanModel &plan);
    void deleteStrategyPlanWithModel(const QZMyStrategyPlanModel &plan);

    // Drag and drop of rows: the dragged row travels under kDragType.
    static QMimeData *writeRowsWithIndexes(const QList<qint64> &rows);
    // Drop at row (0 to the number of plans): the plan moves there; false
    // refuses the drop (outside the rows, no row index, an unknown row).
    bool acceptDrop(const QMimeData *data, qint64 row);
    bool validateDrop(const QMimeData *data, qint64 row) const;

private:
    void listAnswered(const QList<QZMyStrategyPlanModel> &plans);
    void selectionTimerFired();
    void sortRefused();
    qint64 rowOfId(const QString &id) const;
    static qint64 draggedRow(const QMimeData *data);

    qz::ScreenLifetime m_lifetime{this};
    Hooks m_hooks;
    QZSocketManager *m_sockets = nullptr;
    QPointer<qz::StockPickPlanService> m_planService;
    std::function<void(const QZMyStrategyPlanModel &)> m_clickCellBtnBlock;
    QList<QZMyStrategyPlanModel> m_plans;
    qint64 m_selectedRow = -1;
    bool m_isFirstIn = true;
    bool m_listAnswered = false;
    qint64 m_planType = WarrantView;
    std::shared_ptr<QZScheduledTimer> m_tableSelTimer;
    // After a refused reorder: the plan the refetched list selects.
    QString m_keepSelectionId;
};
