#include "screener/QZStrategyVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZStrategyVC::QZStrategyVC(QObject *parent) : QObject(parent) {}

QZStrategyVC::~QZStrategyVC()
{
    delete m_view.data();
}

QWidget *QZStrategyVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("筛选"));
        m_view->setObjectName(QStringLiteral("strategyView"));
    }
    return m_view;
}
