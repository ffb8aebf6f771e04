#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "trade/chartpanel/QZChartStyleDelegate.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"
#include "uikit/views/QZDrawViewiewDelegate.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DealChartsDelegate;
class DrawViewBgColor;
class KLineTimeChartFactory;
class QLabel;
class QMenu;
class QToolButton;
class QZChartsStyleVC;
class QZPopWindow;
class QZSearViewController;
class QZSocketManager;
class QZTipsButton;
class SearchView;

// The chart panel of a trade card (走势图): one security as the time-share
// chart or the day K-line, under a 30-pt strip with its own stock search,
// the stock's name, the style button and the close button. Both chart
// controllers are made once, at the view's load, and a style switch only
// swaps which one shows; the shown one follows the panel's screen
// lifetime. Every change of stock or style is reported to the card.
// Until its view loads (the first show, or a call that needs it) the panel
// only stores its stock and style. Main thread only.
class QZTradeChartsVC : public QWidget,
                        public QZSearchFiledDelegate,
                        public TextFiledCursorSetResponderDelegate,
                        public QZSearVcDelegate,
                        public QZPopWindowDelegate,
                        public QZChartStyleDelegate,
                        public QZDrawViewiewDelegate
{
    Q_OBJECT

public:
    static QZTradeChartsVC *initWithTradeChartsStockItem(const QZStockItem &stockItem,
                                                         qint64 panelStyle);
    ~QZTradeChartsVC() override;

    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIsShowDelBtn(bool show) { m_isShowDelBtn = show; }
    qint64 selectIndex() const { return m_selectIndex; }
    // The plain setter: no view change, no report.
    void setSelectIndex(qint64 selectIndex) { m_selectIndex = selectIndex; }
    bool hasStockItem() const { return m_stockItem.has_value(); }
    // The held stock; an empty one when none is held.
    const QZStockItem &stockItem() const;
    // Shows another security and reports it; before the view has loaded it
    // only stores it.
    void setStockItem(const QZStockItem &stockItem);
    // None: stored, nothing else.
    void setStockItem(const std::optional<QZStockItem> &stockItem);

    void setChartsVCBlock(std::function<void(const QZStockItem &)> block) { m_chartsVCBlock = std::move(block); }
    DealChartsDelegate *delegate() const { return m_delegate; }
    void setDelegate(DealChartsDelegate *delegate) { m_delegate = delegate; }

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The connections the charts ask on; the program's when null.
    void setSockets(QZSocketManager *sockets);

    void refreshChartsData();
    void InitializeStyleTypeKline(qint64 style);
    // Writes the stock's code and name back into the box and the label and
    // applies it again.
    void searchResultReload(const QZStockItem &stockItem);
    static QString rangeOfString(const QZStockItem &stockItem);

    // ---- User actions -----------------------------------------------------------
    void changeStyleAction(QZTipsButton *button);
    void removeSelfAction();
    // Copy (0) or paste (1): posts the panel's description.
    void minutesItemClick(int tag);
    // The copy and paste menu, refilled on each right click.
    QMenu *minutesKMenu();
    void lev2SwitchAction(const QVariantMap &userInfo);

    // ---- Children, for the card and tests ----------------------------------------
    DrawViewBgColor *topView() const { return m_topView; }
    QWidget *topLineView() const { return m_topLineView; }
    QToolButton *delBtn() const { return m_delBtn; }
    QLabel *stockName() const { return m_stockName; }
    QZTipsButton *setStyleBtn() const { return m_setStyleBtn; }
    KLineTimeChartFactory *fsView() const;
    KLineTimeChartFactory *dayView() const;
    // The controller of the current style.
    KLineTimeChartFactory *shownChart() const;
    SearchView *searchView() const { return m_searchView; }
    QZSearViewController *searchVC();
    QZPopWindow *popWindow() const;
    QZPopWindow *stylePopWindow() const;
    QZChartsStyleVC *chartsStyleVC();
    const std::optional<QZSearchStockData> &enertItem() const { return m_enertItem; }

    // QZSearchFiledDelegate
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    // QZSearVcDelegate
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    void searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item) override;
    void searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item) override;
    // TextFiledCursorSetResponderDelegate: nothing to do.
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override { (void)field; }
    // QZChartStyleDelegate
    void ChartStyleSelectType(qint64 style) override;
    // QZPopWindowDelegate: the style pop-up closes.
    void qzPopWindowWillClosed(QZPopWindow *window) override;
    // QZDrawViewiewDelegate: a click on the strip leaves the search box
    // (the press goes on to the frame); a right click opens the menu.
    void DrawViewClick(DrawViewBgColor *view, QMouseEvent *event) override;
    void drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit QZTradeChartsVC(QWidget *parent = nullptr);

    void viewDidLoad();
    void setUpKlineTimeChartView();
    void setUpKlineDayView();
    void showChart(KLineTimeChartFactory *chart);
    void loadSearchView();
    void PopWindow();
    void selectResultRow(int row);
    void chooseRow(const QZSearchStockData &row);
    void report();
    void layOutStrip();
    void showCode(const QZStockItem &stockItem);

    qint64 m_selectIndex = 0;
    std::optional<QZStockItem> m_stockItem;
    std::function<void(const QZStockItem &)> m_chartsVCBlock;
    DealChartsDelegate *m_delegate = nullptr;
    QString m_identifier;
    QZSocketManager *m_sockets = nullptr;
    bool m_isShowDelBtn = false;
    bool m_loaded = false;

    DrawViewBgColor *m_topView = nullptr;
    QWidget *m_topLineView = nullptr;
    QToolButton *m_delBtn = nullptr;
    QLabel *m_stockName = nullptr;
    QZTipsButton *m_setStyleBtn = nullptr;
    QPointer<KLineTimeChartFactory> m_fsView;
    QPointer<KLineTimeChartFactory> m_dayView;
    QPointer<KLineTimeChartFactory> m_appeared; // the controller whose lifetime runs
    QWidget *m_searchHolder = nullptr;
    SearchView *m_searchView = nullptr;
    QPointer<QZSearViewController> m_searchVC;
    std::optional<QZSearchStockData> m_enertItem;
    QPointer<QZPopWindow> m_popWindow;
    QPointer<QZPopWindow> m_stylePopWindow;
    QPointer<QZChartsStyleVC> m_chartsStyleVC;
    QPointer<QMenu> m_minutesKMenu;

    // Last, so it ends first.
    qz::ScreenLifetime m_lifetime{this};
};
