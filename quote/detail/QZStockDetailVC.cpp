#include "quote/detail/QZStockDetailVC.h"

#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"

#include <QVBoxLayout>
#include <QWidget>

QZStockDetailVC::QZStockDetailVC(const QZStockItem &stock, QObject *parent)
    : QObject(parent), m_stockItem(stock)
{
    // The panel's live charts and requests follow the module's appearance.
    m_lifetime.setAppearHandler([this] {
        if (m_klineTimeChartView)
            klineTimeChartView()->kineTimechartViewWillAppear();
    });
    m_lifetime.setDisappearHandler([this] {
        if (m_klineTimeChartView)
            klineTimeChartView()->kineTimechartViewWillDisappear();
    });
}

KlineTimeChartSwitchView *QZStockDetailVC::klineTimeChartView() const
{
    return static_cast<KlineTimeChartSwitchView *>(m_klineTimeChartView.data());
}

QZStockDetailVC::~QZStockDetailVC()
{
    delete m_view.data();
}

QWidget *QZStockDetailVC::view()
{
    if (!m_view) {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("stockDetailView"));
        auto *panel = new KlineTimeChartSwitchView(QString(), true, true, 0, false, m_view);
        panel->setSupportMenu(true);
        panel->setSupportKDraw(true);
        panel->setAllowCrossCurveLine(true);
        panel->setSupportInfoMines(true);
        panel->setChartViewType(qz::KlineTimeChartSwitchModel::storedMainChartType(
            panel->model().preference(QStringLiteral("QZStockMainChartType"))));
        m_klineTimeChartView = panel;
        auto *column = new QVBoxLayout(m_view);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(panel);
        showStockOnPanel();
        if (m_lifetime.isShown())
            panel->kineTimechartViewWillAppear();
    }
    return m_view;
}

void QZStockDetailVC::refreshDataWithStock(const std::optional<QZStockItem> &stock)
{
    if (stock)
        m_stockItem = *stock;
    showStockOnPanel();
}

void QZStockDetailVC::showStockOnPanel()
{
    if (!m_klineTimeChartView || m_stockItem.securityCode().isEmpty())
        return;
    // The same security again only reloads what is missing.
    klineTimeChartView()->setStockItem(m_stockItem);
    klineTimeChartView()->reloadData();
}

void QZStockDetailVC::hotKeysForF5()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->hotKeysForF5();
}

void QZStockDetailVC::hotKeysForEnter()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->hotKeysForEnter();
}

void QZStockDetailVC::hotKeysForCtrB()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->hotKeysForCtrB();
}

void QZStockDetailVC::hotKeysForCtrA()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->hotKeysForCtrA();
}

void QZStockDetailVC::makeKlineTimeChartFristResp()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->setFocus(Qt::OtherFocusReason);
}

void QZStockDetailVC::saveData()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->saveData();
}
