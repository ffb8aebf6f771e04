#include "screener/warrants/QZWarrantStrategyTableVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

#include <QVBoxLayout>

QZWarrantStrategyTableVC::QZWarrantStrategyTableVC(bool isWarrantStrategyView, QWidget *parent)
    : QWidget(parent), m_isWarrantStrategyView(isWarrantStrategyView),
      m_panel(new qz::ModulePlaceholderPanel(QStringLiteral("窝轮筛选结果"), this))
{
    setObjectName(QStringLiteral("warrantStrategyTableView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
}

void QZWarrantStrategyTableVC::requestDataWithStrategyPlan(const QZMyStrategyPlanModel &plan)
{
    m_calls.append(QStringLiteral("request:") + plan.name());
    m_panel->setDetail(plan.name());
}

void QZWarrantStrategyTableVC::refreshWarrantStrategyTableData()
{
    m_calls.append(QStringLiteral("refresh"));
}
