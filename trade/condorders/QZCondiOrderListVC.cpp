#include "trade/condorders/QZCondiOrderListVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZCondiOrderListVC::QZCondiOrderListVC(qint64 marketType, bool isFastDeal,
                                       const QVariantList &colmnArray, QObject *parent)
    : QObject(parent), m_marketType(marketType), m_isFastDeal(isFastDeal)
{
    (void)colmnArray;
}

QZCondiOrderListVC::~QZCondiOrderListVC()
{
    // A host may hold the view; it goes with the list.
    delete m_view.data();
}

QZCondiOrderListVC *QZCondiOrderListVC::initWithMarketType(qint64 marketType, bool isFastDeal,
                                                           const QVariantList &colmnArray,
                                                           QObject *parent)
{
    return new QZCondiOrderListVC(marketType, isFastDeal, colmnArray, parent);
}

QWidget *QZCondiOrderListVC::view()
{
    if (!m_view) {
        auto *panel = new qz::ModulePlaceholderPanel(QStringLiteral("条件单"));
        panel->setObjectName(QStringLiteral("condiOrderListView"));
        panel->setCompact();
        m_view = panel;
    }
    return m_view;
}

void QZCondiOrderListVC::setIsLock(bool isLock)
{
    (void)isLock;
    ++m_lockCount;
}
