/*
 * Holds the views of the older US hot page and leaves its data to m_logic, to which the block
 * setter and the card refresh pass straight through. The page is itself the delegate of its index
 * charts and its cards, so their refreshes, double clicks and chosen rows come back to the
 * overrides below. An index box is spread over four arrays that share one slot number.
 */
#pragma once

#include "charts/panel/KlineTimeChartSwitchViewDelegate.h"
#include "market/legacy/hot/QZUSHotMarketLogic.h"
#include "market/legacy/hot/QZUSHotStcokView.h"

#include <QWidget>

#include <array>

class KlineTimeChartSwitchView;
class MarketSendDataDelegate;
class QZBaseView;
class QZButton;
class QZLabel;

// The older US hot page: three US index boxes (name, quote button, intraday
// panel) over six cards of leading blocks. Its rules are
// QZUSHotMarketLogic's; the container calls updateStockListData on its tick.
class USHotMarketVC : public QWidget, public KlineTimeChartSwitchViewDelegate, public QZUSHotStockViewDelegate
{
    Q_OBJECT

public:
    explicit USHotMarketVC(QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~USHotMarketVC() override;

    QZUSHotMarketLogic *logic() const { return m_logic; }
    const QList<QZUSHotStcokView *> &modulesList() const { return m_modulesList; }
    // The slot runs from 0 to kSlots - 1. The array's at() throws std::out_of_range beyond that,
    // and a negative slot turns into a huge size_t and throws too.
    KlineTimeChartSwitchView *indexPanel(int slot) const { return m_indexList.at(size_t(slot)); }
    QZButton *indexButton(int slot) const { return m_buttons.at(size_t(slot)); }
    QZLabel *indexName(int slot) const { return m_names.at(size_t(slot)); }
    void setUsHotMarketBlock(std::function<void(const QZStockItem &)> block) { m_logic->usHotMarketBlock = std::move(block); }
    void setDelegate(MarketSendDataDelegate *delegate) { m_delegate = delegate; }

    void updateStockListData();
    void refreshUSHoteStcokList() { m_logic->refreshUSHoteStcokList(); }
    void updateIndexTimeChartView();
    void viewWillAppear();
    void viewWillDisappear();

    void klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *view,
                                                  const KLineChartEntity &entity) override;
    void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view) override;
    void usMarketHotStockView(QZUSHotStcokView *view, const QZMraketSocketModel &row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSlot(int slot);
    void layoutViews();

    // Has no default, unlike the pointers below, so the constructor must set it before an inline
    // method above reaches through it.
    QZUSHotMarketLogic *m_logic;
    QZBaseView *m_indexTopBar = nullptr;
    QZBaseView *m_moduleListTopBar = nullptr;
    QZLabel *m_txtIndexListName = nullptr;
    QZLabel *m_txtmodulesListName = nullptr;
    // The braces start the slots at null; a slot's box, chart, name and button must be filled
    // under the same index.
    std::array<QZBaseView *, QZUSHotMarketLogic::kSlots> m_boxes{};
    std::array<KlineTimeChartSwitchView *, QZUSHotMarketLogic::kSlots> m_indexList{};
    std::array<QZLabel *, QZUSHotMarketLogic::kSlots> m_names{};
    std::array<QZButton *, QZUSHotMarketLogic::kSlots> m_buttons{};
    QWidget *m_moduleListBgView = nullptr;
    QList<QZUSHotStcokView *> m_modulesList;
    MarketSendDataDelegate *m_delegate = nullptr;
};
