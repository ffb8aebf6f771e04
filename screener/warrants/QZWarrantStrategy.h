#pragma once

#include "screener/QZMyStrategyPlanModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace qz {
class ModulePlaceholderPanel;
}

// The warrant screener form of the screener's first tab. Until the warrant
// screener lands it keeps what it was asked (for the pages that host it) and
// shows a panel naming the plan it was given.
class QZWarrantStrategy : public QWidget
{
    Q_OBJECT

public:
    using JumpMyStrategyPlanBlock = std::function<void(bool edited)>;

    explicit QZWarrantStrategy(QWidget *parent = nullptr);

    QWidget *view() { return this; }

    // Called after a successful save of a warrant plan (edited: an existing one).
    void setJumpMyStrategyPlanBlock(JumpMyStrategyPlanBlock block) { m_jumpBlock = std::move(block); }
    const JumpMyStrategyPlanBlock &jumpMyStrategyPlanBlock() const { return m_jumpBlock; }
    void refreshWarrantStrategy();
    void setupWarrantStrategyPlanWithModel(const QZMyStrategyPlanModel &plan);
    // Toggles "1" or "0"; direction -1 ascending, anything else descending.
    void reloadDataSortedBy(const QString &sortKey, const QString &dc, const QString &dp, const QString &bu,
                            const QString &be, qint64 orderDirection);

    // What was asked, in order ("refresh", "setup:<name>", "reload:<key>,dc,dp,bu,be,<dir>").
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    qz::ModulePlaceholderPanel *panel() const { return m_panel; }

private:
    qz::ModulePlaceholderPanel *m_panel = nullptr;
    JumpMyStrategyPlanBlock m_jumpBlock;
    QStringList m_calls;
};
