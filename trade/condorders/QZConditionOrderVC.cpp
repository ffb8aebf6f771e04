#include "trade/condorders/QZConditionOrderVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCondOrders, "lanzhou.trade.condorders")

QZConditionOrderVC::QZConditionOrderVC(QObject *parent) : QObject(parent) {}

QZConditionOrderVC::~QZConditionOrderVC()
{
    // A host's layout may hold the view; it goes with the form.
    delete m_view.data();
}

QZConditionOrderVC *QZConditionOrderVC::initWithMarketType(qint64 markType, QObject *parent)
{
    auto *form = new QZConditionOrderVC(parent);
    form->setMarkType(markType);
    return form;
}

QWidget *QZConditionOrderVC::view()
{
    if (!m_view) {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("conditionOrderView"));
        m_view->setFixedWidth(kViewWidth);
        auto *layout = new QVBoxLayout(m_view);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *panel = new qz::ModulePlaceholderPanel(QStringLiteral("条件单"), m_view);
        panel->setCompact();
        layout->addWidget(panel);
    }
    return m_view;
}

bool QZConditionOrderVC::conditionalOrderStockItem(const QZStockItem &stockItem, qint64 direc,
                                                   const QString &exchangeType,
                                                   const QString &entrustPri,
                                                   const QString &entrustNum)
{
    (void)stockItem;
    (void)direc;
    (void)exchangeType;
    (void)entrustPri;
    (void)entrustNum;
    qCInfo(lcCondOrders, "condition orders are not taken yet; nothing placed");
    return false;
}
