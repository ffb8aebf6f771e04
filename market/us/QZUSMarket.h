#pragma once

#include "market/lists/QZListPageVC.h"
#include "market/us/QZUSMarketLogic.h"
#include "uikit/popups/QZMenuWindowDelegate.h"

#include <functional>
#include <memory>

class QMenu;
class QZAMEXMarket;
class QZCcsMarket;
class QZUSAllStocks;
class QZUSAConcept;
class QZUSAIndustry;
class QZUSIndexListMarket;
class QZStockItem;
class QZMenuWindowCtr;

// The US page: its ten-tab bar over the dashboard, the stock grid or the
// section grid, the index menu of tab 7, the ETF category menu of tab 6 with
// its region window, and the industry and concept drop-downs. What it does
// is QZUSMarketLogic's.
class QZUSMarket : public QZListPageVC, public QZMenuWindowDelegate
{
    Q_OBJECT

public:
    explicit QZUSMarket(QWidget *parent = nullptr);
    ~QZUSMarket() override;

    QZUSMarketLogic *logic() const { return m_logic; }
    QMenu *indexListMenu() const { return m_indexListMenu; }
    QZMenuWindowCtr *ETFMenu() const { return m_etfMenu.get(); }
    QZPopWindow *areaPopWindow() const { return m_areaPopWindow; }
    QZShowView *areaShowView() const { return m_areaShowView; }

    void openIndexMenu(QAbstractButton *button);
    // The ETF fold button.
    void actionShowMenu(QAbstractButton *button);
    void closePopWindows() override;

    // Opens a stock handed over by one of the older boards.
    std::function<void(const QZStockItem &)> qzUsMarketBlock;
    // The older boards, each made once with the page as parent; nothing in
    // the page shows them.
    QZAMEXMarket *marketAMEXVc();
    QZCcsMarket *marketCcsVC();
    QZUSAllStocks *marketAllStocks();
    // The older section screens, each made once with the page as parent and
    // as the receiver of their selections; nothing in the page shows them.
    QZUSIndexListMarket *marketUSIndexListVC();
    QZUSAIndustry *marketUSAIndustryVC();
    QZUSAConcept *marketUsaConceptVC();

    // QZMenuWindowDelegate
    void popMenuWillClose(QZMenuWindowCtr *menu) override;
    void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                             bool atDetailIcon) override;
    void popMenuMoveInItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item) override;
    void popETFMenuPopDownETFItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item) override;
    // QZPopWindowDelegate
    void qzPopWindowWillClosed(QZPopWindow *window) override;
    void qzPopWindowMouseDown(QZPopWindow *window, QInputEvent *event) override;

protected:
    // While the category menu holds the pointer (a pop-up grabs it), a press
    // on the region window reaches the menu; it picks the region under it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<QZMenuWindowCtr> setupETFMenu();
    void openRegionWindow();
    void closeETFWindows();

    QZUSMarketLogic *m_logic;
    QMenu *m_indexListMenu = nullptr;
    std::shared_ptr<QZMenuWindowCtr> m_etfMenu;
    QPointer<QZPopWindow> m_areaPopWindow;
    QPointer<QZShowView> m_areaShowView;
    QPointer<QAbstractButton> m_zhedieETFBtn;
    QPointer<QZAMEXMarket> m_amexVc;
    QPointer<QZCcsMarket> m_ccsVc;
    QPointer<QZUSAllStocks> m_allStocksVc;
    QPointer<QZUSIndexListMarket> m_indexListVc;
    QPointer<QZUSAIndustry> m_industryVc;
    QPointer<QZUSAConcept> m_conceptVc;
};
