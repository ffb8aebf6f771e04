#pragma once

#include "market/panel/QZMarketSatelliteInfoLogic.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class IndexStockList;
class QZMarketDayKView;
class QZMarketFenshiView;
class QZMarketWarrantCBBCView;
class QZSocketManager;

// The right information panel of the market module: the selected row's
// time-share chart, its day K-line chart and, below them, its constituents,
// its industry ranking or its related warrants. What it shows is
// QZMarketSatelliteInfoLogic's decision; the panel builds and places it.
class QZMarketSatelliteInfoView : public QWidget, public QZMarketSatelliteInfoLogic::Host
{
    Q_OBJECT

public:
    static constexpr int kWidth = 360;
    static constexpr int kFenshiHeight = 229;
    static constexpr int kDayKHeight = 230;

    explicit QZMarketSatelliteInfoView(QWidget *parent = nullptr);
    ~QZMarketSatelliteInfoView() override;
    static QZMarketSatelliteInfoView *marketSatelliteInfoView() { return new QZMarketSatelliteInfoView; }

    QZMarketSatelliteInfoLogic *logic() { return &m_logic; }
    // Where the panel, its charts and lists ask; the program's manager when null.
    void setSockets(QZSocketManager *quote);

    QZMarketFenshiView *fenshiKLineView() const { return m_fenshiKLineView; }
    QZMarketDayKView *dayKLineView() const { return m_dayKLineView; }
    IndexStockList *indexStockList() const;
    QZMarketWarrantCBBCView *warrantCBBCView() const;
    QWidget *bottomView() const { return m_bottomView; }
    std::optional<QZStockItem> item() const { return m_logic.item(); }

    // From the market module.
    void requestWithSelectedStockItemDict(const QVariantMap &selection);
    void refreshKLineChartWithItem(const QVariant &item);
    void threeSecondRefresh();
    // The module was shown or hidden: the charts start or stop.
    void viewWillAppear();
    void viewWillDisappear();

    // QZMarketSatelliteInfoLogic::Host
    void refreshKLineChartWithItem(const QZStockItem &item) override;
    void forgetKLineCharts() override;
    void rebuildBottom(const QZMarketSatelliteInfoLogic::Decision &decision, const QZStockItem &item) override;
    void refreshStockListDetail() override;
    void refreshDetailUnderlyingStock() override;
    void setWarrantTitle(const QString &name) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBottom();
    IndexStockList *industryListWithType(qint64 type);

    QZMarketSatelliteInfoLogic m_logic;
    QZSocketManager *m_sockets = nullptr;
    QWidget *m_fenshiView = nullptr;
    QWidget *m_dayKTopFenGeLineView = nullptr;
    QWidget *m_dayKView = nullptr;
    QWidget *m_fengeLineView = nullptr;
    QWidget *m_bottomView = nullptr;
    QZMarketFenshiView *m_fenshiKLineView = nullptr;
    QZMarketDayKView *m_dayKLineView = nullptr;
    QPointer<IndexStockList> m_indexStockList;
    QPointer<QZMarketWarrantCBBCView> m_warrantCBBCView;
    QZMarketSatelliteInfoLogic::Inset m_inset = QZMarketSatelliteInfoLogic::Inset::A;
};
