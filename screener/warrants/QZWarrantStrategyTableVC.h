#pragma once

#include "screener/QZMyStrategyPlanModel.h"

#include <QStringList>
#include <QWidget>

namespace qz {
class ModulePlaceholderPanel;
}

// The warrant screener's result grid, hosted by My screens for warrant
// plans. Until the warrant screener lands it keeps what it was asked and
// shows a panel naming the plan it runs (none: an empty panel).
class QZWarrantStrategyTableVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZWarrantStrategyTableVC(bool isWarrantStrategyView, QWidget *parent = nullptr);

    QWidget *view() { return this; }
    bool isWarrantStrategyView() const { return m_isWarrantStrategyView; }

    void requestDataWithStrategyPlan(const QZMyStrategyPlanModel &plan);
    void refreshWarrantStrategyTableData();

    // What was asked, in order ("request:<name>", "refresh").
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    qz::ModulePlaceholderPanel *panel() const { return m_panel; }

private:
    const bool m_isWarrantStrategyView;
    qz::ModulePlaceholderPanel *m_panel = nullptr;
    QStringList m_calls;
};
