#pragma once

#include "charts/drawing/QZKDrawTypesView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "charts/panel/KlineRightMenuModel.h"
#include "charts/panel/KlineTimeChartSuperimpose.h"
#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineToolBarDelegate.h"
#include "charts/panel/QZDragMaskView.h"
#include "charts/panel/QZHotKeysDelegate.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "charts/settings/QZTechnicalIndicatorWindow.h"
#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZMenuWindowDelegate.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/QZMultiSegmentViewDelegate.h"
#include "uikit/views/QZSegmentViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChartVIewDataRequestHandel;
class KLineStatisticsVC;
class KlineTimeChartSwitchViewDelegate;
class KlineToolBarVC;
class QZStockSuperImposeWC;
class QMenu;
class QZButton;
class QZKInfoMinesDetailWC;
class QZKInfoMinesVC;
class QZLabel;
class QZMenuWindowCtr;
class QZPopWindow;
class QZSegmentView;
class QZSocketManager;
class QZTipsButton;
namespace qz {
class QZKInfoMinesPopModel;
}

// The tabbed chart panel of one security: the tab strip with the code, the
// expand and drawing buttons and the eleven chart kinds (the sixth tab with
// its minute menu), the tool-bar strip, the chart of the current tab and,
// under K-lines, the indicator strip. Its state lives in
// qz::KlineTimeChartSwitchModel; this view builds the children, lays them
// out in the panel's measure (y up), sends the model's requests on the typed
// request path and forwards input. Requests, observers and the charts' live
// updates belong to the panel's own screen lifetime, which the owner drives
// with kineTimechartViewWillAppear and kineTimechartViewWillDisappear.
class KlineTimeChartSwitchView : public QZBaseView,
                                 public QZSegmentViewDelegate,
                                 public QZMultiSegmentViewDelegate,
                                 public QZTimeChartProtocol,
                                 public QZFiveDayTimeChartProtocol,
                                 public QZKlineChartProtocol,
                                 public ChartViewDataRequestHandelDelegate,
                                 public QZHotKeysDelegate,
                                 public QZDragMaskViewDelegate,
                                 public KlineToolBarDelegate,
                                 public QZMenuWindowDelegate,
                                 public QZKDrawTypesViewDelegate,
                                 public qz::KlineTimeChartSwitchRequests
{
    Q_OBJECT

public:
    // The code and market type are not used: the security comes with
    // setStockItem.
    KlineTimeChartSwitchView(const QString &code, bool needTabbar, bool needVolume, qint64 marketType,
                             bool isMarketKline, QWidget *parent = nullptr,
                             qz::KlineTimeChartSwitchServices services = {});
    ~KlineTimeChartSwitchView() override;

    qz::KlineTimeChartSwitchModel &model() { return *m_model; }
    const qz::KlineTimeChartSwitchModel &model() const { return *m_model; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // The program's socket manager when null.
    void setSockets(QZSocketManager *sockets);

    KlineTimeChartSwitchViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(KlineTimeChartSwitchViewDelegate *delegate) { m_delegate = delegate; }
    bool supportMenu() const { return m_supportMenu; }
    void setSupportMenu(bool value) { m_supportMenu = value; }
    bool supportKDraw() const { return m_supportKDraw; }
    void setSupportKDraw(bool value) { m_supportKDraw = value; }
    bool supportInfoMines() const { return m_supportInfoMines; }
    void setSupportInfoMines(bool value) { m_supportInfoMines = value; }
    void setAllowCrossCurveLine(bool value);
    void setIsMarketKline(bool value) { m_model->setIsMarketKline(value); }

    // ---- What an owner calls ---------------------------------------------------------
    void setStockItem(const QZStockItem &item) { m_model->setStockItem(item); }
    void reloadData() { m_model->reloadData(); }
    void setChartViewType(qint64 type);
    void setChangeKlineType(bool value) { m_model->setChangeKlineType(value); }
    void reqKlineTimeChartData() { m_model->reqKlineTimeChartData(); }
    void kineTimechartViewWillAppear();
    void kineTimechartViewWillDisappear();
    // Saves what the member changed: the drawings of the K-line shown.
    void saveData() { reqSaveKlineDraw(); }
    void closeFloatWin()
    {
        closeHistoryMinuteWin();
        closeDrawWin();
    }
    void setIsPreIpo(bool value);
    void updateTipsLine(bool show);
    // The K-line chart of the current tab (types 2 to 10), else null.
    QZKlineChart *currentKlineView() const;
    ChartVIewDataRequestHandel *reqHandle();
    // The past-day window of the day tab, made on first use over the
    // panel's window and kept.
    QZHistoryMinutesWC *historyMinuteWc();
    QZHistoryMinutesWC *historyMinuteWcIfMade() const { return m_historyMinuteWc; }
    // The indicator settings window, once a settings button was pressed.
    QZTechnicalIndicatorWindow *techIdxConfigWc() const { return m_techIdxConfigWc; }
    void _showHistoryMinuteWin();
    void _refreshHistoryMinData();
    void closeHistoryMinuteWin();

    // ---- Children --------------------------------------------------------------------
    QZTimeChart *timeChartView() const { return m_timeChartView; }
    QZFiveDayTimeChart *fiveDayTimeChartView() const { return m_fiveDayTimeChartView; }
    QZSegmentView *tabMenu() const { return m_tabMenu; }
    QZMultiSelSegmentView *techIdxMenu() const { return m_techIdxMenu; }
    QZLabel *lblCode() const { return m_lblCode; }
    QZTipsButton *btnLeftExpanded() const { return m_btnLeftExpanded; }
    QZTipsButton *btnRightExpanded() const { return m_btnRightExpanded; }
    QZTipsButton *btnDrawView() const { return m_btnDrawView; }
    QZButton *btnFoldDown() const { return m_btnFoldDown; }
    // Made when the fold-down arrow is first pressed.
    QMenu *minutesKMenu() const { return m_minutesKMenu; }
    const QList<QWidget *> &contentSubViews() const { return m_contentSubViews; }

    // ---- Input -------------------------------------------------------------------------
    void moreKlineMenuAction();
    // Fills the minute menu for the current state (the fold-down arrow pops it).
    void fillMinutesMenu();
    void minutesItemClick(qint64 tag);
    void btnExpandAction(QZTipsButton *button);
    void pageUpTableData();
    void pageDownTableData();
    void leftKeyDownAction();
    void rightKeyDownAction();
    // The main window's search gave an indicator number.
    void _searchResultHandle(qint64 type);

    // QZHotKeysDelegate
    void hotKeysForF5() override { m_model->hotKeysForF5(); }
    void hotKeysForEnter() override;
    void hotKeyForF12(const QVariant &object) override { (void)object; }
    void hotKeysForCtrB() override { adjustRevertRights(1); }
    void hotKeysForCtrA() override { adjustRevertRights(2); }

    // ---- Tool bar (made when the panel draws volumes) -----------------------------------
    KlineToolBarVC *klineToolBar() const;
    // KlineToolBarDelegate
    QList<qint64> kLineMainTechTypesforToolBar(KlineToolBarVC *toolBar) override;
    void klineToolBarCloseSuperimposeStock(KlineToolBarVC *toolBar, const QZStockItem &stock) override;
    void klineToolBarChooseRevertRightType(KlineToolBarVC *toolBar, qint64 type) override;
    void klineToolBarChooseMainTechIdxType(KlineToolBarVC *toolBar, qint64 type) override;
    void klineToolBarClickAdd(KlineToolBarVC *toolBar) override;
    void klineToolBarClickMinus(KlineToolBarVC *toolBar) override;
    void klineToolBarClickConfigWithType(KlineToolBarVC *toolBar, qint64 type) override;

    // ---- Right-click menu ---------------------------------------------------------------
    qz::KlineRightMenuModel &rightMenuModel() { return *m_rightMenuModel; }
    // Reads the axis and style preferences again with these services.
    void setRightMenuServices(qz::KlineRightMenuServices services);
    qz::KlineRightMenuContext rightMenuContext() const;
    // Rebuilds the menu from the current state and pops it at the pointer.
    void showRightMenu();
    // Made on the first right click, emptied on every one.
    QMenu *rightMenu() const { return m_rightMenu; }
    void rightMenuClick(qint64 tag);
    // The window-style variant of the menu; no control opens it.
    void showCustomRightMenu();
    QZMenuWindowCtr *rightMenuWc() const { return m_rightMenuWc.get(); }
    void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                             bool atDetailIcon) override;
    void _updateFullCoordinate();
    void removeZxStock(const QZStockItem *stock);
    void addOptionalGroupWithStock(const QZStockItem &stock);

    // QZSegmentViewDelegate
    void segmentViewDidSelectIndex(QZSegmentView *segmentView, qint64 index) override;
    // QZMultiSegmentViewDelegate
    void multiSegViewDidSelectedIndex(QZMultiSelSegmentView *view, qint64 index) override;
    void multiSegViewDidDeselectedIndex(QZMultiSelSegmentView *view, qint64 index) override;
    // QZKlineChartProtocol
    void kLineChartDidScrollToLeftTop(QZKlineChart *chart) override;
    void klineChartUpdateMaValue(QZKlineChart *chart, const KLineChartRecordEntity &record) override;
    void klineChartSelectPreVolType(QZKlineChart *chart, qint64 preType, qint64 newType) override;
    void klineChartWillCloseVol(QZKlineChart *chart, qint64 type) override;
    void klineChartDidClickConfigVol(QZKlineChart *chart, qint64 type) override;
    void klineChartDidDoubleClickAtRecord(const KLineChartRecordEntity &record) override;
    void klineChartDidHoverIntoInfoMines(const KLineChartRecordEntity &record, qint64 type,
                                         QPointF screenPoint) override;
    void klineChartDidHoverOutInfoMines() override;
    void klineChartClickInfoMines(const KLineChartRecordEntity &record, qint64 type) override;

    // Info mines: the pop-over, its content and the bulletin window, made on
    // first use and kept while the panel lives.
    QZPopWindow *infoMinesPopWin();
    QZKInfoMinesVC *infoMinesVc();
    QZKInfoMinesDetailWC *infoMinesDetailWc();
    qz::QZKInfoMinesPopModel &infoMinesPop();
    void _showInfoMinesNews(const KLineChartRecordEntity &record, qint64 type, qint64 index);

    // ChartViewDataRequestHandelDelegate
    void chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *handler, const QVariantMap &stockInfo,
                                                 const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel *handler,
                                               const HqMinuteLineDataResponse *data,
                                               const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel *handler, const HqFiveDayDataResponse *data,
                                               const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *handler,
                                             const HqHistoryQueryKlineResponse *data,
                                             const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel *handler,
                                             const HqHistoryQueryMinuteResponse *data,
                                             const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel *handler, const InfoMineQueryListResponse *data,
                                          const qz::ChartDataRequestContext &context) override;

    // The panel's chart channel of the typed request path.
    static constexpr const char *kChartChannel = "klineTimeChart";

    // ---- Drawing tools (KlineTimeChartSwitchViewDrawing.cpp) ---------------------------
    // One palette section: the kinds 0 to 11.
    QVariantList drawTypesArray();
    // The tool bar's drawing button: shows the palette window, or closes it.
    void btnDrawingAction();
    QZKDrawTypesView *kDrawTypesView() const { return m_kDrawTypesView; }
    QWidget *kDrawTypewWin() const { return m_kDrawTypewWin; }
    void kDrawTypesDidClick(QZKDrawTypesView *view, qint64 item, qint64 section) override;
    void drawViewDragFinished();
    void closeDrawWin();
    // Loads the drawings of the K-line shown, once per security and chart.
    void _reqKDrawData();
    // Saves every drawing of the K-line shown, for the security and chart
    // they were loaded for; nothing before they were loaded.
    void reqSaveKlineDraw();
    void klineChartDeleteDraws(const QList<QZKDrawItemPtr> &draws) override;
    // Every change is saved at once, so nothing drawn waits for a switch,
    // the quit or a sign-out.
    void klineChartDidChangeDraws(QZKlineChart *chart) override;
    void chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel *handler, const MemberQueryKlineDrawResponse *data,
                                          const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel *handler, const CommonBoolResponse *data,
                                      const qz::ChartDataRequestContext &context) override;
    void chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel *handler, const CommonBoolResponse *data,
                                        const qz::ChartDataRequestContext &context) override;
    // Whose drawings the K-line shown holds.
    struct DrawOwner
    {
        QString code;
        QString dataType;
        qint64 chartType = -1;
        bool loaded = false;
    };
    const DrawOwner &drawOwner() const { return m_drawOwner; }
    // The failure tip, while it shows.
    QZLabel *drawTipLabel() const { return m_drawTipLabel; }

    // ---- Interval zoom and statistics (KlineTimeChartSwitchViewExtent.cpp) -----------
    // 0 none, 1 interval zoom armed, 2 interval statistics armed. Arming (the
    // right-click menu's "区间放大" and "区间统计") lays the rubber band over
    // the K-line chart for one drag.
    qint64 klineState() const { return m_klineState; }
    void setKlineState(qint64 state);
    QZDragMaskView *dragMaskView();
    QZDragMaskView *currentDragMaskView() const { return m_dragMaskView; }
    void _updateDragMaskView();
    KLineStatisticsVC *statisticsView();
    void dragMaskViewDidDraggedFinish(QZDragMaskView *view, const QRectF &rect) override;
    void klineChartDidChooseExctent(QZKlineChart *chart, qsizetype location, qsizetype length) override;
    void klineChartDidCloseExctent(QZKlineChart *chart) override;

    // ---- Superimposed securities (KlineTimeChartSwitchViewSuperimpose.cpp) -----------
    qz::KlineTimeChartSuperimpose &superimpose() { return *m_superimpose; }
    qz::KlineTimeChartSuperimpose::Main superimposeMain() const;
    // The right-click menu's "品种叠加" items (0 to 4).
    void _handleStockSuperimpose(qint64 option);
    // The tool bar's chip close button and reverse button.
    void klineToolBarCloseSuperimposeStock(const QZStockItem &stock);
    void _fsSuperimposeCoordsReverse();
    // The chips the tool bar shows, with the flip state; told after every
    // rebuild of the set.
    QList<qz::KlineTimeChartSuperimpose::Chip> superimposeChips() const { return m_superimposeChips; }
    std::function<void(const QList<qz::KlineTimeChartSuperimpose::Chip> &chips, bool timeReverse)>
        onSuperimposeChipsChanged;
    QZStockSuperImposeWC *stockSuperimposeWc();
    QZStockSuperImposeWC *currentStockSuperimposeWc() const { return m_stockSuperimposeWc.get(); }
    void _closeStockSuperimposeWindow();
    // Hands the chips and the flip state to the tool bar and the hook.
    void _tellSuperimposeChips(bool reverse);
    void _updateStockSuperimpose();
    void reqSuperimposeStockChartData();
    void subscribeSuperimposeStocks();
    void unsubscribeSuperimposeStocks();
    void _superimposeTagsSwitchChanged();
    // The current time-share chart's set; null on K-line tabs.
    const qz::KlineTimeChartSuperimpose::Superimpose *currentChartArrSuperimpose() const;
    // The request channel of one superimposed security.
    static QString superimposeChannel(const QString &code);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // KlineTimeChartSwitchRequests
    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset, qint64 limit,
                         const QString &dataType) override;
    void reqForStockInfo(const QString &code, const QString &dataType) override;
    void reqSpecifiedSection(const QString &code, const QString &dataType) override;
    void reqWarrantRelatedStock(const QString &code) override;
    void reqKInfoMines(const QString &code, const QString &dataType, qint64 chartType, const QString &startTime,
                       const QString &endTime) override;

    void connectModel();
    void _cleanExtentState();
    void _superimposeAfterSwitch(qint64 oldType, qint64 newType);
    void _superimposeAfterStockChange();
    // A chart answer for a superimposed security fills its draw object.
    bool didReceiveSuperimposeFsData(const HqMinuteLineDataResponse *data, const qz::ChartDataRequestContext &context);
    bool didReceiveSuperimposeFiveDayData(const HqFiveDayDataResponse *data,
                                          const qz::ChartDataRequestContext &context);
    void refreshSuperimposeSet();
    void _initUI();
    void _setUpTabMenuView();
    void _layoutFrame();
    void _layoutMenuBarUI();
    void _setupStockView();
    void _setUpTechIdxView();
    void _updateTechIdxMenuState();
    void _addTimeChartKLineCharToContentView(QWidget *view);
    void _updateChartViews();
    void _cleanStockInfo();
    void releaseCharts();
    void closeInfoMinesPopOver();
    QZTipsButton *setUpButton(const QString &imageName, const QString &tips);
    void doubleClick();
    void _setupKlineToolBar();
    void adjustRevertRights(qint64 target);
    void performRightMenuChoice(const qz::KlineRightMenuModel::Dispatch &dispatch);
    void _drawLeaveChart();
    // Sends the placed drawings of the K-line shown (request 90).
    void _sendKDraws(QZKlineChart *chart);
    void _showDrawTip(const QString &text);

    std::unique_ptr<qz::KlineTimeChartSwitchModel> m_model;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    QZSocketManager *m_sockets = nullptr;
    KlineTimeChartSwitchViewDelegate *m_delegate = nullptr; // not owned
    bool m_supportMenu = false;
    bool m_supportKDraw = false;
    bool m_supportInfoMines = false;
    bool m_hidden = false; // disappeared since its last appearance
    bool m_appeared = false;

    QZBaseView *m_bgView = nullptr;
    QZBaseView *m_tabMenuBgView = nullptr;
    QZLabel *m_lblCode = nullptr;
    QZTipsButton *m_btnLeftExpanded = nullptr;
    QZTipsButton *m_btnRightExpanded = nullptr;
    QZTipsButton *m_btnDrawView = nullptr;
    QZSegmentView *m_tabMenu = nullptr;
    QZButton *m_btnFoldDown = nullptr;
    QZBaseView *m_midBgView = nullptr;
    QPointer<QZMultiSelSegmentView> m_techIdxMenu;
    QPointer<QZBaseView> m_techIdxLine;
    QPointer<QZTimeChart> m_timeChartView;
    QPointer<QZFiveDayTimeChart> m_fiveDayTimeChartView;
    QPointer<QZKlineChart> m_kLineChartView; // the K-line of whichever K-line tab is shown
    QList<QWidget *> m_contentSubViews;
    QMenu *m_minutesKMenu = nullptr;
    QPointer<KlineToolBarVC> m_klineToolBar;
    std::unique_ptr<qz::KlineRightMenuModel> m_rightMenuModel;
    QMenu *m_rightMenu = nullptr;
    std::unique_ptr<QZMenuWindowCtr> m_rightMenuWc;
    qint64 m_klineState = 0;
    QSize m_currentViewSize;
    std::optional<quint64> m_chartDoubleClickTime; // the double click a chart passed on
    QPointer<QZDragMaskView> m_dragMaskView;
    std::unique_ptr<KLineStatisticsVC> m_statisticsView;
    std::unique_ptr<qz::KlineTimeChartSuperimpose> m_superimpose;
    std::shared_ptr<qz::KlineTimeChartSuperimpose::Superimpose> m_arrSuperimpose =
        std::make_shared<qz::KlineTimeChartSuperimpose::Superimpose>();
    QList<qz::KlineTimeChartSuperimpose::Chip> m_superimposeChips;
    std::unique_ptr<QZStockSuperImposeWC> m_stockSuperimposeWc;
    QPointer<QZHistoryMinutesWC> m_historyMinuteWc; // a child of the panel's window
    QPointer<QZTechnicalIndicatorWindow> m_techIdxConfigWc; // a child of the panel's window

    QZPopWindow *m_infoMinesPopWin = nullptr;
    QZKInfoMinesVC *m_infoMinesVc = nullptr;
    std::unique_ptr<qz::QZKInfoMinesPopModel> m_infoMinesPop;
    std::unique_ptr<QZKInfoMinesDetailWC> m_infoMinesDetailWc;

    QVariantList m_drawTypesArray;
    QZKDrawTypesView *m_kDrawTypesView = nullptr;
    QPointer<QWidget> m_kDrawTypewWin; // a tool window over the panel's window
    DrawOwner m_drawOwner;
    // Deleted drawings that may be stored though their server id had not
    // come yet (their stored forms without an id): deleted on the server
    // once the ids answer names them.
    std::vector<std::string> m_drawDeletedUnnumbered;
    QZLabel *m_drawTipLabel = nullptr;

    // Last, so it goes first: nothing answers into a half-destroyed panel.
    qz::ScreenLifetime m_lifetime{this};
};
