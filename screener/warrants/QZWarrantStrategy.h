#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantFilter.h"
#include "screener/warrants/QZWarrantResultLogic.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QZWarrantStrategyTableVC;
class QZWarrantUpDownView;

// The warrant screener form of the screener's first tab: the type toggles
// and the call/put and bull/bear bars of the underlying on the left, the
// result grid on the right. Its conditions are a plain QZWarrantFormState;
// each change runs the filter, and only the latest filter and ratio answers
// are shown.
class QZWarrantStrategy : public QWidget
{
    Q_OBJECT

public:
    using JumpMyStrategyPlanBlock = std::function<void(bool edited)>;
    // The filter POST and the ratio GET; the HTTP client when empty.
    struct Services
    {
        QZWarrantResultServices grid;
        std::function<void(const QVariantMap &, std::function<void(const QVariant &)>)> postFilter;
        std::function<void(const QString &underlying, std::function<void(const QVariant &)>)> getTypeRate;
    };

    explicit QZWarrantStrategy(QWidget *parent = nullptr, Services services = {});

    QWidget *view() { return this; }

    // Called after a successful save of a warrant plan (edited: an existing one).
    void setJumpMyStrategyPlanBlock(JumpMyStrategyPlanBlock block) { m_jumpBlock = std::move(block); }
    const JumpMyStrategyPlanBlock &jumpMyStrategyPlanBlock() const { return m_jumpBlock; }
    void refreshWarrantStrategy();
    void setupWarrantStrategyPlanWithModel(const QZMyStrategyPlanModel &plan);
    // Toggles "1" or "0"; direction -1 ascending, anything else descending.
    void reloadDataSortedBy(const QString &sortKey, const QString &dc, const QString &dp, const QString &bu,
                            const QString &be, qint64 orderDirection);

    void requestWarrantData();
    void requestWarrantTypeRate();
    void updateUpDownViewFrame(const QVariant &answer);

    qz::QZWarrantFormState &formState() { return m_state; }
    QZWarrantStrategyTableVC *warrantTableVC() const { return m_table; }
    QZWarrantUpDownView *gouguView() const { return m_gougu; }
    QZWarrantUpDownView *bullBearView() const { return m_bullBear; }
    QAbstractButton *typeToggle(int index) const { return m_toggles.at(size_t(index)); }

    // What was asked, in order ("refresh", "setup:<name>", "reload:<key>,dc,dp,bu,be,<dir>").
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void syncToggles();
    bool m_started = false;

    Services m_services;
    qz::QZWarrantFormState m_state;
    qz::QZLatestTicket m_rateTicket;
    QZWarrantStrategyTableVC *m_table = nullptr;
    QZWarrantUpDownView *m_gougu = nullptr;
    QZWarrantUpDownView *m_bullBear = nullptr;
    std::array<QAbstractButton *, 4> m_toggles{};
    JumpMyStrategyPlanBlock m_jumpBlock;
    QStringList m_calls;
};
