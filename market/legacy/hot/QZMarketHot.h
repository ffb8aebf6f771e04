/*
 * Declares the page widget that shows three indexes and the ranking tables and acts as delegate to
 * both kinds of child. It keeps widgets and callbacks, while rows, slots and selection live in the
 * logic object it owns. The host brackets visibility with viewWillAppear and viewWillDisappear.
 */
#pragma once

#include "charts/panel/KlineTimeChartSwitchViewDelegate.h"
#include "market/legacy/hot/QZMarketHotLogic.h"
#include "market/legacy/hot/QZMarketHotStcokView.h"

#include <QPointer>
#include <QWidget>

#include <array>

class KlineTimeChartSwitchView;
class MarketSendDataDelegate;
class QZBaseView;
class QZButton;
class QZLabel;

// The older Hong Kong hot page: three index boxes (chart, name, quote
// button) over six ranking tables. Its rules are QZMarketHotLogic's; the
// host calls stockListReload on its refresh tick.
class QZMarketHot : public QWidget, public KlineTimeChartSwitchViewDelegate, public QZMarketHotStcokViewDelegate
{
    Q_OBJECT

public:
    explicit QZMarketHot(QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~QZMarketHot() override;

    // A QObject child of the page: it lives as long as the page does, and callers must not delete
    // it.
    QZMarketHotLogic *logic() const { return m_logic; }
    QZMarketHotStcokView *table(QZMarketHotLogic::Ranking ranking) const { return m_tables.at(size_t(ranking)); }
    // Positions run from 0 to 2; at() throws std::out_of_range for anything else.
    QZButton *indexButton(int position) const { return m_buttons.at(size_t(position)); }
    QZLabel *indexName(int position) const { return m_names.at(size_t(position)); }
    // Stored in the logic, where the tables' callbacks and the chart's double click both look it
    // up.
    void setHkHotBlock(std::function<void(const QZStockItem &)> block) { m_logic->hkHotBlock = std::move(block); }
    // May stay empty; it is tested before each call.
    std::function<void(const QVariant &)> hkHotDealBlock;
    // Not owned and not watched, so the host must clear it before the delegate is destroyed.
    void setDelegate(MarketSendDataDelegate *delegate) { m_delegate = delegate; }

    void refreshHKHoteStcok() { m_logic->refreshHKHoteStcok(); }
    void stockListReload() { m_logic->stockListReload(); }
    void viewWillAppear();
    void viewWillDisappear();

    void klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *view,
                                                  const KLineChartEntity &entity) override;
    void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view) override;
    KlineTimeChartSwitchView *chartPanel(int position) const { return m_charts.at(size_t(position)); }
    void marketHotStockView(QZMarketHotStcokView *view, qint64 row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void upStcokData();
    void reloadRanking(int ranking);
    void layoutViews();

    QZMarketHotLogic *m_logic;
    std::array<QZBaseView *, 3> m_boxes{};
    std::array<KlineTimeChartSwitchView *, 3> m_charts{};
    std::array<QZLabel *, 3> m_names{};
    std::array<QZButton *, 3> m_buttons{};
    QWidget *m_mainStcokView = nullptr;
    // Indexed by Ranking, so the order has to follow that enum.
    std::array<QZMarketHotStcokView *, QZMarketHotLogic::RankingCount> m_tables{};
    MarketSendDataDelegate *m_delegate = nullptr;
};
