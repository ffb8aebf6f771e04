/*
 * Stacks two chart tiles over a bottom area and carries out what its logic object decides.
 * Selections and ticks go into the logic, which calls back through the Host methods to chart an
 * item, clear the charts or rebuild the bottom. The bottom holds at most one of a stock list and a
 * warrant view, made anew for each selection, so the methods that reach for either test it first.
 * Sockets and shown state are kept so that a list made later starts out like the rest of the
 * panel.
 */
#include "market/panel/QZMarketSatelliteInfoView.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"
#include "market/QZMarketWarrantCBBCView.h"
#include "market/panel/QZMarketDayKView.h"
#include "market/panel/QZMarketFenshiView.h"
#include "quote/detail/IndexStockList.h"

#include <QLabel>

namespace {

QWidget *satelliteArea(QWidget *parent, const QString &name, const char *colorKey)
{
    auto *view = new QWidget(parent);
    view->setObjectName(name);
    // With no colour key the area stays unfilled; the two chart holders are made that way, since
    // their tiles cover them.
    if (colorKey) {
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName(colorKey));
        view->setPalette(palette);
    }
    return view;
}

} // namespace

// The logic gets this panel as its host before any child widget exists, so it must not call back
// until the body has run.
QZMarketSatelliteInfoView::QZMarketSatelliteInfoView(QWidget *parent) : QWidget(parent), m_logic(this)
{
    setObjectName(QStringLiteral("marketSatelliteInfoView"));
    setFixedWidth(kWidth);
    m_fenshiView = satelliteArea(this, QStringLiteral("fenshiView"), nullptr);
    m_dayKTopFenGeLineView = satelliteArea(this, QStringLiteral("dayKTopFenGeLineView"), "kTheme_f_main");
    m_dayKView = satelliteArea(this, QStringLiteral("dayKView"), nullptr);
    m_fengeLineView = satelliteArea(this, QStringLiteral("satelliteFengeLineView"), "kTheme_f_main");
    m_bottomView = satelliteArea(this, QStringLiteral("bottomView"), "kTheme_kmain_bg");
    m_fenshiKLineView = new QZMarketFenshiView(m_fenshiView);
    m_dayKLineView = new QZMarketDayKView(m_dayKView);
}

QZMarketSatelliteInfoView::~QZMarketSatelliteInfoView() = default;

IndexStockList *QZMarketSatelliteInfoView::indexStockList() const { return m_indexStockList; }

QZMarketWarrantCBBCView *QZMarketSatelliteInfoView::warrantCBBCView() const { return m_warrantCBBCView; }

void QZMarketSatelliteInfoView::setSockets(QZSocketManager *quote)
{
    // Kept for lists that do not exist yet: industryListWithType() gives it to each new one.
    m_sockets = quote;
    m_logic.setSockets(quote);
    m_fenshiKLineView->setSockets(quote);
    m_dayKLineView->setSockets(quote);
    if (m_indexStockList)
        m_indexStockList->setSockets(quote);
}

void QZMarketSatelliteInfoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // y runs down the panel: time-share chart 0 to 229, a line, day K-line chart from 230, a line
    // at 460, bottom area from 461. A panel 800 high leaves it 339; one shorter than 461 leaves it
    // zero, not a negative height.
    int y = 0;
    m_fenshiView->setGeometry(0, y, w, kFenshiHeight);
    m_fenshiKLineView->setGeometry(0, 0, w, kFenshiHeight);
    y += kFenshiHeight;
    m_dayKTopFenGeLineView->setGeometry(0, y, w, 1);
    y += 1;
    m_dayKView->setGeometry(0, y, w, kDayKHeight);
    m_dayKLineView->setGeometry(0, 0, w, kDayKHeight);
    y += kDayKHeight;
    m_fengeLineView->setGeometry(0, y, w, 1);
    y += 1;
    m_bottomView->setGeometry(0, y, w, std::max(0, height() - y));
    placeBottom();
}

void QZMarketSatelliteInfoView::placeBottom()
{
    const QRect area(QPoint(0, 0), m_bottomView->size());
    if (m_warrantCBBCView)
        m_warrantCBBCView->setGeometry(area);
    if (!m_indexStockList)
        return;
    // In the bottom area's own coordinates.
    if (m_inset == QZMarketSatelliteInfoLogic::Inset::A)
        m_indexStockList->setGeometry(0, -1, area.width(), area.height() + 1);
    else
        m_indexStockList->setGeometry(-1, -1, area.width(), area.height());
}

void QZMarketSatelliteInfoView::requestWithSelectedStockItemDict(const QVariantMap &selection)
{
    m_logic.requestWithSelectedStockItemDict(selection);
}

void QZMarketSatelliteInfoView::refreshKLineChartWithItem(const QVariant &item)
{
    // A variant that holds no stock item is ignored and the charts stay as they are.
    if (item.canConvert<QZStockItem>())
        refreshKLineChartWithItem(item.value<QZStockItem>());
}

void QZMarketSatelliteInfoView::refreshKLineChartWithItem(const QZStockItem &item)
{
    m_fenshiKLineView->setItem(item);
    m_dayKLineView->setItem(item);
}

void QZMarketSatelliteInfoView::forgetKLineCharts()
{
    m_fenshiKLineView->forgetItem();
    m_dayKLineView->forgetItem();
}

void QZMarketSatelliteInfoView::threeSecondRefresh() { m_logic.threeSecondRefresh(); }

void QZMarketSatelliteInfoView::viewWillAppear()
{
    // The panel's lifetime appears before its charts and list, and viewWillDisappear() ends it
    // after them.
    m_logic.lifetime().appear();
    m_dayKLineView->klineView()->kineTimechartViewWillAppear();
    m_fenshiKLineView->klineView()->kineTimechartViewWillAppear();
    if (m_indexStockList)
        m_indexStockList->lifetime().appear();
}

void QZMarketSatelliteInfoView::viewWillDisappear()
{
    m_dayKLineView->klineView()->kineTimechartViewWillDisappear();
    m_fenshiKLineView->klineView()->kineTimechartViewWillDisappear();
    if (m_indexStockList)
        m_indexStockList->lifetime().disappear();
    m_logic.lifetime().disappear();
}

IndexStockList *QZMarketSatelliteInfoView::industryListWithType(qint64 type)
{
    IndexStockList *list = IndexStockList::indexStockList(m_bottomView);
    list->setListType(type);
    list->setModuleViewType(0);
    list->setSockets(m_sockets);
    // A list made while the panel is already shown would otherwise wait for the next
    // viewWillAppear(). In a hidden panel it is left alone, and that call reaches it later.
    if (m_logic.lifetime().isShown())
        list->lifetime().appear();
    return list;
}

void QZMarketSatelliteInfoView::rebuildBottom(const QZMarketSatelliteInfoLogic::Decision &decision,
                                              const QZStockItem &item)
{
    if (m_indexStockList) {
        // deleteLater() acts only once control is back in the event loop, so the old list is
        // hidden now to keep it from showing beside the new one. The pointer is cleared by hand
        // because QPointer does so only at the actual deletion.
        m_indexStockList->hide();
        m_indexStockList->deleteLater();
        m_indexStockList = nullptr;
    }
    if (m_warrantCBBCView) {
        m_warrantCBBCView->hide();
        m_warrantCBBCView->deleteLater();
        m_warrantCBBCView = nullptr;
    }
    using Bottom = QZMarketSatelliteInfoLogic::Bottom;
    // Stored because placeBottom() needs it again at each resize, long after the decision is gone.
    m_inset = decision.inset;
    switch (decision.bottom) {
    case Bottom::Empty:
        return;
    case Bottom::WarrantCBBC:
        m_warrantCBBCView = QZMarketWarrantCBBCView::marketWarrantCBBCView(m_bottomView);
        m_warrantCBBCView->requestWithStockItem(item);
        m_warrantCBBCView->show();
        break;
    case Bottom::Constituents:
    case Bottom::Industry:
        // List type 0 shows constituents and 1 the industry ranking; the rest of the setup is
        // shared.
        m_indexStockList = industryListWithType(decision.bottom == Bottom::Constituents ? 0 : 1);
        m_indexStockList->show();
        m_indexStockList->refreshWithStock(item);
        break;
    }
    // A new child gets no geometry from the panel until the next resize, so it is placed here. The
    // Empty case has returned already, having nothing to place.
    placeBottom();
}

void QZMarketSatelliteInfoView::refreshStockListDetail()
{
    if (m_indexStockList)
        m_indexStockList->refreshStockListDetail();
}

void QZMarketSatelliteInfoView::refreshDetailUnderlyingStock()
{
    if (m_warrantCBBCView)
        m_warrantCBBCView->refreshDetailUnderlyingStock();
}

void QZMarketSatelliteInfoView::setWarrantTitle(const QString &name)
{
    // The name arrives with the underlying's answer or not at all; with no warrant view up it is
    // dropped.
    if (m_warrantCBBCView)
        m_warrantCBBCView->titleTF()->setText(name);
}
