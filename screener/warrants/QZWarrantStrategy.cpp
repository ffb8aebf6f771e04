#include "screener/warrants/QZWarrantStrategy.h"

#include "uikit/views/ModulePlaceholderPanel.h"

#include <QVBoxLayout>

QZWarrantStrategy::QZWarrantStrategy(QWidget *parent)
    : QWidget(parent), m_panel(new qz::ModulePlaceholderPanel(QStringLiteral("窝轮筛选"), this))
{
    setObjectName(QStringLiteral("warrantStrategyView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
}

void QZWarrantStrategy::refreshWarrantStrategy()
{
    m_calls.append(QStringLiteral("refresh"));
}

void QZWarrantStrategy::setupWarrantStrategyPlanWithModel(const QZMyStrategyPlanModel &plan)
{
    m_calls.append(QStringLiteral("setup:") + plan.name());
    m_panel->setDetail(plan.name());
}

void QZWarrantStrategy::reloadDataSortedBy(const QString &sortKey, const QString &dc, const QString &dp,
                                           const QString &bu, const QString &be, qint64 orderDirection)
{
    m_calls.append(QStringLiteral("reload:%1,%2,%3,%4,%5,%6")
                       .arg(sortKey, dc, dp, bu, be, QString::number(orderDirection)));
}
