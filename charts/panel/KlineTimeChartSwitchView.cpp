/*
 * Puts the chart panel on screen and works between its widgets and a model that holds the state.
 * Clicks, keys, menu choices and server answers go to the model, which calls back to have charts
 * rebuilt, redrawn or cleared. Type 0 is the one-day time chart, type 1 the five-day chart, and
 * types 2 and up share the K-line chart, with 5 to 10 behind the sixth tab. A type switch destroys
 * the current chart and builds the next before the requests go out. The panel also sends the
 * model's requests, and most answers return with the context they were asked with.
 */
#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/QZChartsLog.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/KLineStatisticsVC.h"
#include "charts/panel/QZStockSuperImposeWC.h"
#include "charts/panel/KlineTimeChartSwitchViewDelegate.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/panel/PanelSkin.h"
#include "charts/panel/QZKInfoMinesDetailWC.h"
#include "charts/panel/QZKInfoMinesPopModel.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/records/QZStockItem.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTipsButton.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QEvent>
#include <QMetaObject>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>

#include <cmath>

namespace {

using qz::panelColor;
using qz::panelFont;

QString panelImage(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageStringForName(QString::fromLatin1(name));
}

// Both notifications carry an indicator type as their object. It is read with toLongLong, so an
// object that is no number arrives as type 0.
const QString kChangeTechPerfer = QStringLiteral("KQZNotificationChangeTechPerfer");
const QString kSearchResult = QStringLiteral("KQZNotifySearchResult");

} // namespace

// Construction runs in a fixed order: empty services are filled in, the superimposer copies the
// preference functions, and then the services are moved into the model. The widgets come last
// because building them reads the model.
KlineTimeChartSwitchView::KlineTimeChartSwitchView(const QString &code, bool needTabbar, bool needVolume,
                                                   qint64 marketType, bool isMarketKline, QWidget *parent,
                                                   qz::KlineTimeChartSwitchServices services)
    : QZBaseView(parent)
{
    (void)code;
    (void)marketType;
    setObjectName(QStringLiteral("KlineTimeChartSwitchView"));
    // Focus comes from a click and not from the Tab key. The arrow, page and delete keys in
    // keyPressEvent work only while the panel has focus.
    setFocusPolicy(Qt::ClickFocus);
    if (!services.postToMain) {
        // The deferred redraw after a K-line answer runs on a later turn of
        // the main loop, and only while the panel lives.
        QPointer<KlineTimeChartSwitchView> self = this;
        // The check of self covers a call made after the panel is gone. Passing the panel as the
        // receiver covers the rest, as Qt drops a queued call whose receiver is destroyed before
        // it runs.
        services.postToMain = [self](std::function<void()> fn) {
            if (self)
                QMetaObject::invokeMethod(self.data(), std::move(fn), Qt::QueuedConnection);
        };
    }
    if (!services.hqInited) {
        // The connection the panel asks on, once an owner named one.
        QPointer<KlineTimeChartSwitchView> self = this;
        // The connection is looked up at the time of the question, so a later setSockets takes
        // effect without a new model. Until an owner names one, the shared manager answers.
        services.hqInited = [self] {
            QZSocketManager *sockets = self && self->m_sockets ? self->m_sockets : QZSocketManager::shareSocketManager();
            return sockets->hqInited();
        };
    }
    qz::KlineTimeChartSuperimposeServices superimposeServices;
    // These are copies and must be taken before services is moved into the model further down;
    // after that move the functions could be empty.
    superimposeServices.preference = services.preference;
    superimposeServices.setPreference = services.setPreference;
    // This question blocks: exec runs its own event loop until the box closes. Only the continue
    // button gives true, so cancelling or closing the box counts as a refusal.
    superimposeServices.confirm = [this](const QString &text) {
        // Titled in the box, as the superimpose window's own alerts are.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("品种叠加"),
                        QStringLiteral("品种叠加"), QMessageBox::NoButton, this);
        box.setInformativeText(text);
        QPushButton *go = box.addButton(QStringLiteral("继续"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.resize(330, 145);
        box.exec();
        return box.clickedButton() == go;
    };
    m_superimpose = std::make_unique<qz::KlineTimeChartSuperimpose>(std::move(superimposeServices));
    // The model keeps the panel as a plain pointer to send its requests through. That holds
    // because the panel owns the model and so outlives it.
    m_model = std::make_unique<qz::KlineTimeChartSwitchModel>(this, isMarketKline, std::move(services));
    // The model's two superimpose flags start as false, so the state the superimposer holds is
    // copied over before an answer can arrive and be judged by them.
    m_model->setIndustrySuperimposeState(m_superimpose->industrySuperimposeState());
    m_model->setRelatedStockSuperimposeState(m_superimpose->relatedStockSuperimposeState());
    m_rightMenuModel = std::make_unique<qz::KlineRightMenuModel>();
    // Both flags must be set before the widgets are built: _initUI reads the first to decide
    // whether there is a tab bar, and _setupStockView hands the second to a new K-line chart.
    m_model->setIsNeedTabbar(needTabbar);
    m_model->setIsNeedVol(needVolume);
    // The callbacks are in place before the widgets exist. They can be, since those that touch a
    // chart, strip or toolbar test its pointer first.
    connectModel();
    _initUI();
    QZNotificationCenter::defaultCenter()->addObserver(this, kSearchResult, QVariant(),
                                                       [this](const QZNotification &n) {
                                                           _searchResultHandle(n.object.toLongLong());
                                                       });
    QZNotificationCenter::defaultCenter()->addObserver(this, kChangeTechPerfer, QVariant(),
                                                       [this](const QZNotification &n) {
                                                           m_model->techIdxPreferencesChange(n.object.toLongLong());
                                                       });
    QZNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("QZStockImposeTagsSwitchNotiy"), QVariant(),
                                                       [this](const QZNotification &) {
                                                           _superimposeTagsSwitchChanged();
                                                       });
    // The tab menu puts its buttons on m_tabMenuBgView, which _initUI makes only when a tab bar is
    // wanted, so both steps hang on the same condition.
    if (needTabbar)
        _setUpTabMenuView();
    _setupStockView();

    // The owner is read inside the handler, when the panel appears, and not once at construction.
    // The requests below likewise ask for the owner as they are sent.
    m_lifetime.setAppearHandler([this] {
        qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { m_model->fetchBasicInfo(); });
    });
}

// Cuts the ways back into the panel before its members go. The notification callbacks hold a plain
// pointer to it, and the two strips are child widgets that outlive this body, so their delegates
// are cleared here.
KlineTimeChartSwitchView::~KlineTimeChartSwitchView()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
    if (m_techIdxMenu)
        m_techIdxMenu->setDelegate(nullptr);
    // These windows are deleted by hand because they need not be children of the panel; the
    // indicator settings window, for one, is given the top-level window. Deleting a null pointer
    // does nothing, so a window that was not opened needs no test.
    delete m_historyMinuteWc.data();
    delete m_techIdxConfigWc.data();
    delete m_kDrawTypewWin.data();
}

// Stores the connection for the requests sent straight from here and passes it to the data handler
// if there is one. A handler made later picks it up in reqHandle.
void KlineTimeChartSwitchView::setSockets(QZSocketManager *sockets)
{
    m_sockets = sockets;
    if (m_reqHandle)
        m_reqHandle->setSockets(sockets);
}

// Makes the data handler at the first request. It gets the owner as a function, so each request
// can use the owner of that moment and not the one present when the handler was made.
ChartVIewDataRequestHandel *KlineTimeChartSwitchView::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>(this, [this] { return m_lifetime.owner(); });
        m_reqHandle->setSockets(m_sockets);
    }
    return m_reqHandle.get();
}

// Ties the model's callbacks to the widgets. The lambdas hold the panel without a guard because
// the model, which stores them, belongs to the panel and dies with it.
void KlineTimeChartSwitchView::connectModel()
{
    qz::KlineTimeChartSwitchModel &m = *m_model;
    m.onRedraw = [this] { _updateChartViews(); };
    // Picks the cheapest redraw that is enough. A time chart, or a tab without its K-line, is
    // drawn in full; a main-pane indicator such as MA leaves the sub-panes alone; any other
    // indicator redraws the visible bars.
    m.onRepaintIndicators = [this](qint64 type) {
        if (m_model->chartViewType() < 2 || !m_kLineChartView)
            _updateChartViews();
        else if (qz::KlineTimeChartSwitchModel::isMainIndexTypes(type))
            m_kLineChartView->redrawLeavingSubPanes();
        else
            m_kLineChartView->drawKLineAtVisibleRect();
    };
    // The tests run left to right, so _currentChartEntity, which makes a data set on demand, is
    // reached only with a K-line chart and a security. A false answer sends the model to the full
    // redraw.
    m.onMainIndexValuesChanged = [this](qint64 type, quint8 lines) {
        return m_model->chartViewType() >= 2 && m_kLineChartView && m_model->stockItem() &&
               m_kLineChartView->model().takeMainIndexValues(m_model->_currentChartEntity(), type, lines);
    };
    // The order matters: drawing mode ends while the old chart still exists, then the old views
    // are deleted, then the new ones are built. The model must already hold newType, since
    // _setupStockView reads the type from it and not from this argument.
    m.onSwitch = [this](qint64 oldType, qint64 newType) {
        _drawLeaveChart();
        if (newType < 2)
            closeDrawWin();
        if (m_btnDrawView)
            m_btnDrawView->setVisible(newType >= 2);
        _superimposeAfterSwitch(oldType, newType);
        // The charts go even when both types use the same class. A reported switch from type 5 to
        // type 6 deletes one K-line chart and makes another, so no scroll place or bars carry
        // over.
        releaseCharts();
        _setupStockView();
        _updateDragMaskView();
    };
    m.onSwitchType = [this](qint64 type) {
        if (m_delegate)
            m_delegate->klineTimeChartSwitchViewSwitchType(this, type);
    };
    m.onLayoutMenuBar = [this] { _layoutMenuBarUI(); };
    m.onCleanStockInfo = [this] { _cleanStockInfo(); };
    m.onRefreshEntity = [this](const KLineChartEntity &entity) {
        if (m_delegate)
            m_delegate->klineTimeChartSwitchViewDidRefreshEntity(this, entity);
    };
    // Clears the strip and then lights what the model holds. Both steps pass false so that the
    // strip does not report them back as the member's own clicks, which would change the model
    // again.
    m.onStripStateChanged = [this] {
        if (m_techIdxMenu)
            m_techIdxMenu->deselectAll(false);
        _updateTechIdxMenuState();
        if (m_klineToolBar && m_klineToolBar->currentTechIdxType() != m_model->mainTechIdxType())
            m_klineToolBar->selectMainTechType(m_model->mainTechIdxType(), false);
    };
    m.onDeselectSegment = [this](qint64 segment) {
        if (m_techIdxMenu)
            m_techIdxMenu->deselectSegs({segment}, false);
    };
    m.clickTab = [this](qint64 segment) {
        if (m_tabMenu)
            m_tabMenu->selectSeg(segment);
    };
    // True needs three things together: a K-line chart on show, its cross-hair visible, and a bar
    // under the cross-hair. A cross-hair in an empty part of the chart gives false.
    m.dayKTipsOnBar = [this] {
        QZKlineChart *chart = currentKlineView();
        return chart && chart->tipsLineVisible() && chart->model().tipsRecord().has_value();
    };
    m.onSuperimposeSubscribe = [this] {
        _updateStockSuperimpose();
        subscribeSuperimposeStocks();
    };
    // The pointer leads into the chart's own data and is good only while that chart lives. A type
    // switch deletes the chart, so the pointer must not be kept past the call.
    m.liveEntity = [this]() -> KLineChartEntity * {
        // Only a chart that the redraw gives the bars back to.
        return m_kLineChartView && m_model->stockItem() ? &m_kLineChartView->model().kLineEntity() : nullptr;
    };
}

// ---- Building ---------------------------------------------------------------------------

void KlineTimeChartSwitchView::_initUI()
{
    // The background goes to the bottom of the stacking order, since later children are to be
    // painted over it. Nothing gets a size here; _layoutFrame does that.
    m_bgView = new QZBaseView(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setBackgroundColor(panelColor(qz::kTheme_kline_view_bg));
    m_bgView->lower();
    // Without a tab bar the bar and the code label stay null, which is why later code tests them
    // before use.
    if (m_model->isNeedTabbar()) {
        m_tabMenuBgView = new QZBaseView(this);
        m_tabMenuBgView->setObjectName(QStringLiteral("tabMenuBgView"));
        m_tabMenuBgView->setBackgroundColor(panelColor(qz::kTheme_kmain_bg));
        m_lblCode = new QZLabel(m_tabMenuBgView);
        m_lblCode->setObjectName(QStringLiteral("lblCode"));
        m_lblCode->setFont(panelFont(12, true));
        m_lblCode->setAlignment(Qt::AlignCenter);
        m_lblCode->setTextColor(panelColor(qz::kTheme_t_main));
        m_lblCode->setText(m_model->codeLabelText());
    }
    m_midBgView = new QZBaseView(this);
    m_midBgView->setObjectName(QStringLiteral("midBgView"));
}

// Makes one button of the tab bar. The bar must exist by then, as it is the parent. State 0 is the
// one btnExpandAction takes as a side that is open.
QZTipsButton *KlineTimeChartSwitchView::setUpButton(const QString &imageName, const QString &tips)
{
    auto *button = new QZTipsButton(QRect(), imageName, tips, QSizeF(52, 18), m_tabMenuBgView);
    button->setNeedHover(true);
    button->setState(0);
    return button;
}

// Builds the tab bar's buttons, the tab strip and the fold-down arrow. A second call returns at
// once, so the buttons are not made twice.
void KlineTimeChartSwitchView::_setUpTabMenuView()
{
    if (m_tabMenu)
        return;
    QPointer<KlineTimeChartSwitchView> self = this;
    m_btnLeftExpanded = setUpButton(panelImage("QZStock_leftShrink"), QStringLiteral("收起左侧"));
    m_btnLeftExpanded->setObjectName(QStringLiteral("btnLeftExpanded"));
    m_btnRightExpanded = setUpButton(panelImage("QZStock_rightShrink"), QStringLiteral("收起右侧"));
    m_btnRightExpanded->setObjectName(QStringLiteral("btnRightExpanded"));
    m_btnDrawView = setUpButton(panelImage("QZStock_draw_Edit"), QStringLiteral("打开画线工具栏"));
    m_btnDrawView->setObjectName(QStringLiteral("btnDrawView"));
    m_btnDrawView->setClickBlock([self](QZTipsButton *) {
        if (self)
            self->btnDrawingAction();
    });
    // Both buttons share one handler, which tells them apart by the button passed to it.
    for (QZTipsButton *button : {m_btnLeftExpanded, m_btnRightExpanded})
        button->setClickBlock([self](QZTipsButton *b) {
            if (self)
                self->btnExpandAction(b);
        });
    // Drawing belongs to the K-line, so the button is hidden on types 0 and 1. The switch callback
    // applies the same test on later changes.
    m_btnDrawView->setVisible(m_model->chartViewType() >= 2);

    m_tabMenu = new QZSegmentView(qz::KlineTimeChartSwitchModel::tabTitles(), panelFont(12),
                                  panelColor(qz::kTheme_t_main), panelColor(qz::kTheme_btnc_h),
                                  panelColor(qz::kTheme_kmain_bg), panelColor(qz::kTheme_btnc_down2), {}, {}, 1.0,
                                  panelColor(qz::kTheme_trade_bg), this, true, QSizeF(200, 20), 16, m_tabMenuBgView);
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    // The arrow is made a child of the sixth tab's button. Layout and the drop-down menu both find
    // that tab again through the arrow's parentWidget.
    if (QZButton *sixth = m_tabMenu->buttonWithIndex(5)) {
        sixth->setAlignMent(0);
        m_btnFoldDown = new QZButton(QString(), QZSkinThemeManager::shareSkinManager()->imageForName(
                                                    QStringLiteral("QZStock_fold_down")),
                                     false, sixth);
        m_btnFoldDown->setObjectName(QStringLiteral("btnFoldDown"));
        m_btnFoldDown->addTarget(this, [self](QZButton *) {
            if (self)
                self->moreKlineMenuAction();
        });
    }
    if (m_model->chartViewType() > 4)
        m_tabMenu->updateTitle(m_model->sixthTabTitle(), 5);
    // Types above 4 share segment 5: type 7 shows the title at index 2 and lights segment min(7,
    // 5) = 5. The choice is made without notifying, because the model is already on that type.
    m_tabMenu->selectSegment(std::min<qint64>(m_model->chartViewType(), 5), false);
}

// Deletes the current tab's views at once: the chart and, for a K-line, the indicator strip and
// its line. _setupStockView builds a view only where its pointer is null, so it relies on those
// pointers clearing themselves when the views are deleted.
void KlineTimeChartSwitchView::releaseCharts()
{
    closeInfoMinesPopOver();
    for (QWidget *view : std::as_const(m_contentSubViews))
        delete view;
    m_contentSubViews.clear();
}

// Takes a new chart into the panel. The caller must have stored it in its member first, because
// _layoutFrame, called at the end, finds the chart through that member.
void KlineTimeChartSwitchView::_addTimeChartKLineCharToContentView(QWidget *view)
{
    if (!view)
        return;
    if (auto *kline = qobject_cast<QZKlineChart *>(view)) {
        kline->setMarketType(m_model->marketType());
        kline->setIsIndexPage(m_model->isIndexType());
        kline->setScrollViewDelegate(this);
    }
    view->setParent(this);
    // Qt hides a widget when it gets a new parent, so without this call a chart added to a visible
    // panel would stay unseen.
    view->show();
    m_contentSubViews.append(view);
    _layoutFrame();
}

// Builds the chart for the model's current type if it is missing, then applies the settings
// whether it is new or not. That makes the method fit to be called again on a chart that already
// exists.
void KlineTimeChartSwitchView::_setupStockView()
{
    _setupKlineToolBar();
    const qint64 t = m_model->chartViewType();
    // An unset preference means the tags are drawn. Reading it with toBool alone would turn a
    // missing value into false.
    const bool tags = [this] {
        const QVariant v = m_model->preference(QStringLiteral("QZStockImposeTagsSwitch"));
        return v.isValid() ? v.toBool() : true;
    }();
    if (t == 0) {
        if (!m_timeChartView) {
            auto *chart = new QZTimeChart;
            chart->setObjectName(QStringLiteral("timeChartView"));
            chart->setDelegate(this);
            chart->setDrawSuperimposeTags(tags);
            m_timeChartView = chart;
            // The filter lets the panel take focus when the chart is pressed and see its double
            // clicks, which would otherwise stay with the chart.
            chart->installEventFilter(this);
            _addTimeChartKLineCharToContentView(chart);
        }
        m_timeChartView->setMarketType(m_model->marketType());
        m_timeChartView->setStockType(m_model->stockType());
        m_timeChartView->setIsIndexPage(m_model->isIndexType());
        m_timeChartView->setTimeReverse(false);
        m_timeChartView->setIsFullCoordinate(m_rightMenuModel->isFsFullCoordinate());
        m_timeChartView->setUp();
    } else if (t == 1) {
        if (!m_fiveDayTimeChartView) {
            auto *chart = new QZFiveDayTimeChart;
            chart->setObjectName(QStringLiteral("fiveDayTimeChartView"));
            chart->setIsFullScreen(true);
            chart->setDelegate(this);
            chart->setDrawSuperimposeTags(tags);
            chart->setTimeReverse(false);
            m_fiveDayTimeChartView = chart;
            chart->installEventFilter(this);
            _addTimeChartKLineCharToContentView(chart);
        }
        m_fiveDayTimeChartView->setMarketType(m_model->marketType());
        m_fiveDayTimeChartView->setIsIndexPage(m_model->isIndexType());
        m_fiveDayTimeChartView->setIsFullCoordinate(m_rightMenuModel->isFsFullCoordinate());
        m_fiveDayTimeChartView->setUp();
    } else {
        if (!m_kLineChartView) {
            auto *chart = new QZKlineChart(true, m_model->isNeedVol());
            chart->setObjectName(QStringLiteral("kLineChartView"));
            chart->setIsMarketKline(m_model->isMarketKline());
            // Info mines are offered on types 2 to 4, and there only when the panel is not a
            // market K-line. Minute types leave the chart's own setting as it is.
            if (t <= 4)
                chart->setSupportInfoMines(!m_model->isMarketKline());
            m_kLineChartView = chart;
            // The filter sits on the viewport because a Qt scroll area gets its mouse events there
            // and not on the outer widget. eventFilter compares against the same viewport.
            chart->viewport()->installEventFilter(this);
            _addTimeChartKLineCharToContentView(chart);
        }
        m_kLineChartView->setUp();
        // A market K-line has no indicator strip on types 2 to 4 but has one on the minute types.
        // _layoutFrame uses the same rule for the strip's height, so the two must change together.
        if (t >= 5 || !m_model->isMarketKline())
            _setUpTechIdxView();
        // The draw style, the axis and the scale tags are kept in the right-menu model, not in the
        // chart. They are applied here because a type switch replaces the chart and would
        // otherwise lose them.
        m_kLineChartView->setKDrawType(m_rightMenuModel->kLineDrawType());
        m_kLineChartView->setCoordsType(m_rightMenuModel->kLineCoordsType());
        m_kLineChartView->setScaleTagsType(m_rightMenuModel->kLinescaleTagsType());
        if (m_klineToolBar)
            m_klineToolBar->setKCoordsType(m_rightMenuModel->kLineCoordsType());
    }
    _updateFullCoordinate();
    // A new chart knows nothing of the stored cross-hair choice, so it is applied here. An unset
    // preference reads as false and leaves the cross-hair off.
    if (m_model->allowCrossCurveLine())
        updateTipsLine(m_model->preference(QStringLiteral("QZShowCrossCurveLine")).toBool());
    if (t <= 1)
        _updateStockSuperimpose();
}

// Shows the indicator strip and the thin line at its edge, making them if the last switch deleted
// them. Both join m_contentSubViews so that they go together with the chart.
void KlineTimeChartSwitchView::_setUpTechIdxView()
{
    if (!m_techIdxMenu) {
        auto *strip = new QZMultiSelSegmentView(qz::KlineTimeChartSwitchModel::stripTitles(), 50, panelFont(12),
                                                panelColor(qz::kTheme_t_main), panelColor(qz::kTheme_btnc_h),
                                                Qt::transparent, Qt::transparent, this, this);
        strip->setObjectName(QStringLiteral("techIdxMenu"));
        strip->show();
        m_techIdxMenu = strip;
        m_contentSubViews.append(strip);
        auto *line = new QZBaseView(this);
        line->setObjectName(QStringLiteral("techIdxLine"));
        line->setBackgroundColor(panelColor(qz::kTheme_f_main));
        line->show();
        m_techIdxLine = line;
        m_contentSubViews.append(line);
    }
    _updateTechIdxMenuState();
    // The line covers the strip's last pixel row, so it is raised after the strip. The layout then
    // runs again, since the chart was placed before the strip existed.
    m_techIdxMenu->raise();
    m_techIdxLine->raise();
    _layoutFrame();
}

// Lights the segments the model names and does not notify. It adds to what is lit already, so a
// caller that needs segments turned off must clear the strip first.
void KlineTimeChartSwitchView::_updateTechIdxMenuState()
{
    if (!m_techIdxMenu)
        return;
    const std::set<qint64> selection = m_model->stripSelection();
    QZMultiSelSegmentView::IndexSet indexes(selection.begin(), selection.end());
    m_techIdxMenu->selectSegs(indexes, false);
}

// ---- Layout -------------------------------------------------------------------------------

void KlineTimeChartSwitchView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // A width below 10 is ignored and not remembered. Going from 800 by 600 to 5 by 600 and back
    // lays out nothing on the return either: the size equals the stored one and the children still
    // have their frames for it.
    if (size() != m_currentViewSize && width() >= 10) {
        _layoutFrame();
        m_currentViewSize = size();
        _updateChartViews();
    }
}

// Divides the height from its far end: 30 for the tab bar, 20 for the toolbar, the rest for the
// chart. At a height of 600 the chart has 0 to 550, the toolbar 550 to 570 and the tab bar 570 to
// 600. Without a tab bar the chart takes the full height.
void KlineTimeChartSwitchView::_layoutFrame()
{
    const double w = width();
    const double top = height();
    setSubviewFrame(m_bgView, QRectF(0, 0, w, top));
    _layoutMenuBarUI();
    const bool tabbar = m_model->isNeedTabbar();
    // Without a tab bar this view stays but has no height. Its frame is set before the toolbar's,
    // because the toolbar is sized from its rect.
    setSubviewFrame(m_midBgView, tabbar ? QRectF(0, top - 50, w, 20) : QRectF(0, top, w, 0));
    if (m_klineToolBar) {
        m_klineToolBar->currentView()->setGeometry(m_midBgView->rect());
        m_klineToolBar->_layoutUI();
    }
    const double h = tabbar ? top - 50 : top;
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView) {
        setSubviewFrame(m_timeChartView, QRectF(0, 0, w, h));
    } else if (t == 1 && m_fiveDayTimeChartView) {
        setSubviewFrame(m_fiveDayTimeChartView, QRectF(0, 0, w, h));
    } else if (t >= 2) {
        // The strip takes 25 of the chart's height, or nothing for a market K-line on types 2 to
        // 4. In a panel 600 high the K-line then runs from 25 to 550.
        const double s = m_model->isMarketKline() && t <= 4 ? 0 : 25;
        if (m_techIdxMenu)
            setSubviewFrame(m_techIdxMenu, QRectF(0, 0, w, s));
        // The height is held at zero or more. With a tab bar and a panel 60 high, h is 10 and h -
        // s would be -15.
        if (m_kLineChartView)
            setSubviewFrame(m_kLineChartView, QRectF(0, s, w, std::max(0.0, h - s)));
        if (m_techIdxLine)
            setSubviewFrame(m_techIdxLine, QRectF(0, s - 1, w, 1));
    }
}

// Places the tab bar's contents from the left and right edges inward. It runs again when the code
// changes, because the tab strip starts where the code label ends.
void KlineTimeChartSwitchView::_layoutMenuBarUI()
{
    if (!m_model->isNeedTabbar() || !m_tabMenuBgView)
        return;
    const double w = width();
    const double top = height();
    setSubviewFrame(m_tabMenuBgView, QRectF(0, top - 30, w, 30));
    if (m_lblCode)
        m_lblCode->setText(m_model->codeLabelText());
    // The label's text is set before this test because the label is made earlier than the buttons,
    // and a layout may run between the two.
    if (!m_btnLeftExpanded)
        return;
    m_tabMenuBgView->setSubviewFrame(m_btnLeftExpanded, QRectF(6, 5, 20, 20));
    m_tabMenuBgView->setSubviewFrame(m_btnRightExpanded, QRectF(w - 26, 5, 20, 20));
    m_tabMenuBgView->setSubviewFrame(m_btnDrawView, QRectF(w - 26 - 26, 5, 20, 20));
    // The width is rounded up so that a fraction of a pixel does not clip the last letter. A code
    // 40 wide stands from 30 to 70, and the tab strip then begins at 74.
    const double codeWidth = std::ceil(QFontMetricsF(m_lblCode->font()).horizontalAdvance(m_lblCode->text()));
    const QRectF code(6 + 20 + 4, 8.5, codeWidth, 15);
    m_tabMenuBgView->setSubviewFrame(m_lblCode, code);
    m_tabMenuBgView->setSubviewFrame(m_tabMenu, QRectF(code.right() + 4, 3, 315, 20));
    // The arrow fills the last 20 pixels of the sixth tab. It is placed after the tab strip
    // because it depends on the size the strip gives that tab.
    if (m_btnFoldDown) {
        const QWidget *sixth = m_btnFoldDown->parentWidget();
        m_btnFoldDown->setGeometry(sixth->width() - 20, 0, 20, sixth->height());
        m_btnFoldDown->raise();
    }
}

// ---- Redraw -------------------------------------------------------------------------------

void KlineTimeChartSwitchView::_updateChartViews()
{
    const qint64 t = m_model->chartViewType();
    const KLineChartEntity *entity = m_model->entity();
    if (t == 0 && m_timeChartView) {
        m_timeChartView->setIsPreIpo(m_model->isPreIpo());
        // The trade date status is handed over before the draw below, so that the same draw can
        // use it.
        if (m_model->isPreIpo())
            m_timeChartView->setTradeDateStatus(m_model->tradeDateStatus());
        if (entity)
            m_timeChartView->drawTimeChart(*entity, m_model->isNeedVol(), true);
    } else if (t == 1 && m_fiveDayTimeChartView) {
        if (entity)
            m_fiveDayTimeChartView->drawFiveDayTimeChart(*entity, m_model->isNeedVol(), true);
    } else if (t >= 2 && m_kLineChartView) {
        m_kLineChartView->setIsPreIpo(m_model->isPreIpo());
        m_kLineChartView->setVolumeBoxHeight(76);
        // The bars first: the model may have taken the chart's back for this
        // redraw, and a reload without them would drop the member's place.
        if (m_model->stockItem())
            m_kLineChartView->drawKLineChart(m_model->_currentChartEntity(), m_model->isNeedVol(), true);
        if (t == 2)
            m_kLineChartView->setUp();
    }
    // The toolbar takes its code from the data set where there is one, so it names the security
    // whose bars are drawn, and falls back on the model's code.
    if (m_model->isNeedVol() && m_klineToolBar)
        m_klineToolBar->setStockCode(entity ? entity->stockcode() : m_model->stockCode());
}

// Clears what belongs to the previous security when a new one is set. Drawing mode is left first,
// then the superimposed securities are dealt with, then the label and the chart.
void KlineTimeChartSwitchView::_cleanStockInfo()
{
    _drawLeaveChart();
    _cleanExtentState();
    _superimposeAfterStockChange();
    if (m_model->chartViewType() <= 1) {
        // The old superimposed securities are unsubscribed before the superimposition is brought
        // up to date for the new one, so that their quotes do not run on beside it.
        unsubscribeSuperimposeStocks();
        _updateStockSuperimpose();
    }
    if (m_model->isNeedVol() && m_lblCode)
        m_lblCode->setText(m_model->codeLabelText());
    if (m_model->chartViewType() >= 2) {
        m_klineState = 0;
        _updateDragMaskView();
        // The bars of the security before would stand under the new one's
        // name until its answer comes, and for good if none comes.
        if (m_kLineChartView)
            m_kLineChartView->drawKLineChart(m_model->_currentChartEntity(), m_model->isNeedVol(),
                                             true);
        // A null record tells the toolbar that there is no bar, so the average values of the old
        // security do not remain on show.
        if (m_klineToolBar)
            m_klineToolBar->updateMaValue(nullptr);
    }
}

void KlineTimeChartSwitchView::setIsPreIpo(bool value)
{
    m_model->setIsPreIpo(value);
    _updateChartViews();
}

void KlineTimeChartSwitchView::setAllowCrossCurveLine(bool value)
{
    m_model->setAllowCrossCurveLine(value);
    if (value)
        updateTipsLine(m_model->preference(QStringLiteral("QZShowCrossCurveLine")).toBool());
}

// Passes the wish to the one chart that matches the current type. If that chart is not built,
// nothing happens; _setupStockView applies the preference when it builds one.
void KlineTimeChartSwitchView::updateTipsLine(bool show)
{
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->updateTipsLine(show);
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->updateTipsLine(show);
    else if (QZKlineChart *chart = currentKlineView())
        chart->updateTipsLine(show);
}

// Gives null on types 0 and 1 as well as when the K-line is not built, so callers need just one
// test before they use it.
QZKlineChart *KlineTimeChartSwitchView::currentKlineView() const
{
    return m_model->chartViewType() >= 2 ? m_kLineChartView.data() : nullptr;
}

// ---- Tabs ---------------------------------------------------------------------------------

void KlineTimeChartSwitchView::setChartViewType(qint64 type)
{
    if (type < 0 || type > 10)
        type = 0;
    if (m_tabMenu) {
        if (type > 4) {
            // The minute type must be stored before the title is read, because sixthTabTitle works
            // from it. Type 8 gives the title at index 3 on segment 5, while a type of 12 has
            // become 0 above and selects the first tab.
            m_model->setCurrentMinuteType(type);
            m_tabMenu->updateTitle(m_model->sixthTabTitle(), 5);
            m_tabMenu->selectSegment(5, false);
        } else {
            m_tabMenu->selectSegment(type, false);
        }
    }
    m_model->setChartViewType(type);
}

void KlineTimeChartSwitchView::segmentViewDidSelectIndex(QZSegmentView *segmentView, qint64 index)
{
    (void)segmentView;
    m_model->segmentViewDidSelectIndex(index);
}

// The menu is made once but filled again at each opening, so its colours and its mark follow the
// current theme and type. clear deletes the earlier actions, and their connections go with them.
void KlineTimeChartSwitchView::fillMinutesMenu()
{
    if (!m_minutesKMenu) {
        m_minutesKMenu = new QMenu(this);
        m_minutesKMenu->setObjectName(QStringLiteral("minutesKMenu"));
    }
    m_minutesKMenu->clear();
    qz::applyPanelMenuColours(m_minutesKMenu);
    const QStringList titles = qz::KlineTimeChartSwitchModel::minuteTitles();
    QPointer<KlineTimeChartSwitchView> self = this;
    for (int i = 0; i < titles.size(); ++i) {
        QAction *item = m_minutesKMenu->addAction(titles.at(i));
        // Tags are the chart types themselves: the first title is type 5, the next type 6.
        // minutesItemClick turns a tag back into a title with tag - 5.
        const qint64 tag = 5 + i;
        item->setData(tag);
        // Only the minute type shown last carries a mark.
        item->setCheckable(tag == m_model->currentKLineIndex());
        item->setChecked(tag == m_model->currentKLineIndex());
        connect(item, &QAction::triggered, this, [self, tag] {
            if (self)
                self->minutesItemClick(tag);
        });
    }
}

// Opens the minute menu under the sixth tab, 5 pixels to the left and 8 below. popup returns at
// once, so the choice comes later through the action's triggered signal.
void KlineTimeChartSwitchView::moreKlineMenuAction()
{
    fillMinutesMenu();
    setFocus(Qt::OtherFocusReason);
    const QWidget *anchor = m_btnFoldDown ? m_btnFoldDown->parentWidget() : this;
    const QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height())) + QPoint(-5, 8);
    m_minutesKMenu->popup(at);
}

void KlineTimeChartSwitchView::minutesItemClick(qint64 tag)
{
    // The range check also protects the title lookup below, where tag - 5 has to be a valid index.
    if (tag < 5 || tag > 10)
        return;
    // The strip shows the new title before the model switches. The selection is silent, so the
    // change of type comes from the model call at the end alone.
    if (m_tabMenu) {
        m_tabMenu->selectSegment(5, false);
        m_tabMenu->updateTitle(qz::KlineTimeChartSwitchModel::minuteTitles().at(int(tag - 5)), 5);
        _layoutMenuBarUI();
    }
    m_model->minutesItemClick(tag);
}

// Flips a side button and tells the owner. State 0 means the side is open: the first click finds
// 0, stores 1 and reports false, a collapse. Picture and text then name the next action, so a
// closed side offers to open.
void KlineTimeChartSwitchView::btnExpandAction(QZTipsButton *button)
{
    const qint64 old = button->state();
    button->setState(old == 0 ? 1 : 0);
    const bool expand = old == 1;
    if (button == m_btnLeftExpanded) {
        if (m_delegate)
            m_delegate->klineTimeChartSwitchViewLeftExpand(expand);
        button->setImageName(panelImage(expand ? "QZStock_leftShrink" : "QZStock_leftExpand"));
        button->setText(expand ? QStringLiteral("收起左侧") : QStringLiteral("展开左侧"));
    } else if (button == m_btnRightExpanded) {
        if (m_delegate)
            m_delegate->klineTimeChartSwitchViewRightExpand(expand);
        button->setImageName(panelImage(expand ? "QZStock_rightShrink" : "QZStock_rightExpand"));
        button->setText(expand ? QStringLiteral("收起右侧") : QStringLiteral("展开右侧"));
    }
}

// ---- Show and hide ------------------------------------------------------------------------

void KlineTimeChartSwitchView::kineTimechartViewWillAppear()
{
    // Both facts are read before the flags change, since the test for fetching again needs the
    // state from before this showing.
    const bool wasHidden = m_hidden;
    const bool first = !m_appeared;
    m_hidden = false;
    m_appeared = true;
    // This comes before any new request, because requests are sent in the name of the lifetime's
    // owner.
    m_lifetime.appear();
    // Minutes answered before the panel first showed (a dashboard built
    // behind another page) missed the ones since, as a hidden panel's did:
    // the next quote put all their turnover into one minute. A day answered
    // empty before the open is asked again too: quotes merge only into a
    // minute the chart holds, so nothing else would ever fill it.
    const qint64 t = m_model->chartViewType();
    const KLineChartEntity *drawn = t == 0 && m_timeChartView ? m_timeChartView->timeChartEntity()
                                    : t == 1 && m_fiveDayTimeChartView
                                        ? m_fiveDayTimeChartView->timeChartEntity()
                                        : nullptr;
    // On a first showing the fetch is needed only if a time chart already holds data. If nothing
    // was answered yet, there are no missed minutes to make up. After a time hidden the model is
    // told whatever the type.
    if (wasHidden || (first && drawn))
        m_model->refetchMissedMinutes();
    // Lets the current chart follow live quotes again, the counterpart of cancelPushLogic in the
    // disappear handler.
    if (t == 0 && m_timeChartView)
        m_timeChartView->handlePushLogic(false);
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->handlePushLogic(false);
    else if (QZKlineChart *chart = currentKlineView())
        chart->handlePushLogic(false);
    // The panel takes the keys as it appears, except as a market K-line, which leaves the focus
    // where it is.
    if (!m_model->isMarketKline())
        setFocus(Qt::OtherFocusReason);
}

// Stops the live quotes and closes the floating windows before the lifetime ends. The hidden flag
// set last makes the next appearance fetch the minutes missed.
void KlineTimeChartSwitchView::kineTimechartViewWillDisappear()
{
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->cancelPushLogic();
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->cancelPushLogic();
    else if (QZKlineChart *chart = currentKlineView())
        chart->cancelPushLogic();
    closeFloatWin();
    closeInfoMinesPopOver();
    _closeStockSuperimposeWindow();
    m_lifetime.disappear();
    m_hidden = true;
}

// ---- Requests -----------------------------------------------------------------------------

void KlineTimeChartSwitchView::reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType,
                                               qint64 offset, qint64 limit, const QString &dataType)
{
    // One channel for every tab: a new tab's request supersedes the old one.
    reqHandle()->reqForChartData(code, chartViewType, fqType, offset, limit, dataType,
                                 QString::fromLatin1(kChartChannel));
    // Every refresh of the time-share chart refreshes the superimposed ones.
    if (chartViewType <= 1)
        reqSuperimposeStockChartData();
}

void KlineTimeChartSwitchView::reqForStockInfo(const QString &code, const QString &dataType)
{
    reqHandle()->reqForStockInfo(code, dataType);
}

// Asks for the industry of a security in one page of up to 100 entries from the start. Offset and
// limit are sent as text, as the message has them.
void KlineTimeChartSwitchView::reqSpecifiedSection(const QString &code, const QString &dataType)
{
    HqPublicQueryBelongBlockRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(dataType.toStdString());
    request.set_infotype("1");
    request.set_offset("0");
    request.set_limit("100");
    qz::Request::Options options;
    // The request has its own channel, so it does not supersede the chart's request or get
    // superseded by it.
    options.channel = QStringLiteral("belongBlock");
    // The code travels with the request and comes back beside the answer. The model can then tell
    // an answer for an earlier security from one for the security now shown.
    options.context = code;
    options.sockets = m_sockets;
    QPointer<KlineTimeChartSwitchView> self = this;
    qz::Request::send<HqBelongBlockBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryBelongBlockRequestMsgType, &request,
        [self](const HqBelongBlockBySecurityCodesResponse &answer, const QVariant &asked) {
            if (self)
                self->m_model->pbSpecifiedSectionCallback(answer, asked.toString());
        },
        std::move(options));
}

// Asks for the underlying of a warrant in the same way as the industry request: a channel of its
// own, the code as context, and a guard against the panel being gone when the answer comes.
void KlineTimeChartSwitchView::reqWarrantRelatedStock(const QString &code)
{
    HqRealTimeQueryWarrantHKCodeRequest request;
    request.set_securitycode(code.toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("warrantCode");
    options.context = code;
    options.sockets = m_sockets;
    QPointer<KlineTimeChartSwitchView> self = this;
    qz::Request::send<HqSecurityDefinitionResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryWarrantHKCodeRequestMsgType, &request,
        [self](const HqSecurityDefinitionResponse &answer, const QVariant &asked) {
            if (self)
                self->m_model->pbQueryWarrantCodeCallback(answer, asked.toString());
        },
        std::move(options));
}

// ---- Answers ------------------------------------------------------------------------------

void KlineTimeChartSwitchView::chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *handler,
                                                                       const QVariantMap &stockInfo,
                                                                       const qz::ChartDataRequestContext &context)
{
    (void)handler;
    (void)context;
    m_model->didReceiveStockInfoData(stockInfo);
}

void KlineTimeChartSwitchView::chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel *handler,
                                                                     const HqMinuteLineDataResponse *data,
                                                                     const qz::ChartDataRequestContext &context)
{
    (void)handler;
    // Superimposed securities use the same data handler, so their answers arrive here as well.
    // They are sorted out first, and only an answer not claimed there goes on to the panel's own
    // chart.
    if (!didReceiveSuperimposeFsData(data, context))
        m_model->didReceiveFsChartData(data, context);
}

void KlineTimeChartSwitchView::chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel *handler,
                                                                     const HqFiveDayDataResponse *data,
                                                                     const qz::ChartDataRequestContext &context)
{
    (void)handler;
    // Five-day answers are sorted by the same rule: the superimposed securities first, then the
    // model.
    if (!didReceiveSuperimposeFiveDayData(data, context))
        m_model->didReceiveFiveDayData(data, context);
}

void KlineTimeChartSwitchView::chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel *handler,
                                                                   const HqHistoryQueryKlineResponse *data,
                                                                   const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didReceiveKLineData(data, context);
    // The stored drawings are asked for with the newest page only. An older page, say at offset
    // 400, puts more bars in front and needs no second request. An answer for a tab or security no
    // longer shown is left out too.
    if (data && context.offset == 0 && m_model->isCurrent(context))
        _reqKDrawData();
}

void KlineTimeChartSwitchView::chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel *handler,
                                                                   const HqHistoryQueryMinuteResponse *data,
                                                                   const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didRecvMinKlineData(data, context);
    // Minute bars follow the same rule as the day, week and month bars: drawings are requested
    // after a newest page that still belongs to what is shown.
    if (data && context.offset == 0 && m_model->isCurrent(context))
        _reqKDrawData();
}

// ---- Indicator strip and the K-line's requests -------------------------------------------

void KlineTimeChartSwitchView::multiSegViewDidSelectedIndex(QZMultiSelSegmentView *view, qint64 index)
{
    (void)view;
    m_model->multiSegViewDidSelectedIndex(index);
}

void KlineTimeChartSwitchView::multiSegViewDidDeselectedIndex(QZMultiSelSegmentView *view, qint64 index)
{
    (void)view;
    m_model->multiSegViewDidDeselectedIndex(index);
}

// Switches an indicator found by search on or off. Unlike the other updates of the strip this one
// notifies, so the model reacts as it would to a click. Types without a segment give kNotFound and
// are ignored.
void KlineTimeChartSwitchView::_searchResultHandle(qint64 type)
{
    if (!m_techIdxMenu)
        return;
    const qint64 segment = qz::KlineTimeChartSwitchModel::menuIndexOfVolType(type);
    if (segment == qz::KlineTimeChartSwitchModel::kNotFound)
        return;
    if (m_techIdxMenu->selectedIndexes().count(segment))
        m_techIdxMenu->deselectSegs({segment}, true);
    else
        m_techIdxMenu->selectSegs({segment}, true);
}

void KlineTimeChartSwitchView::kLineChartDidScrollToLeftTop(QZKlineChart *chart)
{
    (void)chart;
    m_model->kLineChartDidScrollToLeftTop();
}

void KlineTimeChartSwitchView::klineChartUpdateMaValue(QZKlineChart *chart, const KLineChartRecordEntity &record)
{
    (void)chart;
    // The toolbar gets the address of a record the caller owns, so the record can be relied on
    // only for the length of this call.
    if (m_klineToolBar)
        m_klineToolBar->updateMaValue(&record);
    if (m_delegate)
        m_delegate->klineTimeChartSwitchViewUpdateMaValue(this, record);
}

void KlineTimeChartSwitchView::klineChartSelectPreVolType(QZKlineChart *chart, qint64 preType, qint64 newType)
{
    (void)preType;
    // The chart has already changed its panes, so its list is taken over as it stands. A list that
    // was not set counts as empty.
    if (chart)
        m_model->klineChartSelectPreVolType(chart->model().kLineEntity().volCharts.value_or(QList<qint64>()),
                                            newType);
}

void KlineTimeChartSwitchView::klineChartWillCloseVol(QZKlineChart *chart, qint64 type)
{
    (void)type;
    if (chart)
        m_model->klineChartWillCloseVol(chart->model().kLineEntity().volCharts.value_or(QList<qint64>()));
}

void KlineTimeChartSwitchView::klineChartDidClickConfigVol(QZKlineChart *chart, qint64 type)
{
    (void)chart;
    // The window is made at the first use and again if it has been destroyed since. It is opened
    // before the indicator's page is chosen.
    if (!m_techIdxConfigWc)
        m_techIdxConfigWc = new QZTechnicalIndicatorWindow(QRect(0, 0, 600, 390), window());
    m_techIdxConfigWc->openWindow();
    m_techIdxConfigWc->selectTechType(qz::KlineTimeChartSwitchModel::techIdxConfigName(type));
}

// ---- Keys and mouse -----------------------------------------------------------------------

void KlineTimeChartSwitchView::keyPressEvent(QKeyEvent *event)
{
    QZKlineChart *chart = currentKlineView();
    switch (event->key()) {
    case Qt::Key_Down:
        if (chart)
            chart->shrinkKline();
        return;
    case Qt::Key_Up:
        if (chart)
            chart->expandKline();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (chart)
            chart->deleteDrawView();
        return;
    case Qt::Key_PageUp:
        pageUpTableData();
        return;
    case Qt::Key_PageDown:
        pageDownTableData();
        return;
    case Qt::Key_Left:
        leftKeyDownAction();
        return;
    case Qt::Key_Right:
        rightKeyDownAction();
        return;
    default:
        QZBaseView::keyPressEvent(event);
    }
}

// Moves to the previous security of the market list. The empty item is filled by the lookup; if
// there is no such neighbour it answers false and the panel stays where it is.
void KlineTimeChartSwitchView::pageUpTableData()
{
    QZStockItem item = QZStockItem::itemWithCode(QString(), QString(), QString());
    if (QZMainWindowHook::getLastItemFromMarketList(&item))
        QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &item);
}

void KlineTimeChartSwitchView::pageDownTableData()
{
    QZStockItem item = QZStockItem::itemWithCode(QString(), QString(), QString());
    if (QZMainWindowHook::getNextItemFromMarketList(&item))
        QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &item);
}

void KlineTimeChartSwitchView::leftKeyDownAction()
{
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->leftKeyDown();
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->leftKeyDown();
    else if (QZKlineChart *chart = currentKlineView())
        chart->leftKeyDown();
    // An open history-minute window shows the day under the cross-hair, so it is refreshed after
    // the chart has moved the cross-hair and not before.
    if (m_historyMinuteWc && m_historyMinuteWc->isVisible())
        _refreshHistoryMinData();
}

void KlineTimeChartSwitchView::rightKeyDownAction()
{
    const qint64 t = m_model->chartViewType();
    if (t == 0 && m_timeChartView)
        m_timeChartView->rightKeyDown();
    else if (t == 1 && m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->rightKeyDown();
    else if (QZKlineChart *chart = currentKlineView())
        chart->rightKeyDown();
    if (m_historyMinuteWc && m_historyMinuteWc->isVisible())
        _refreshHistoryMinData();
}

void KlineTimeChartSwitchView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void KlineTimeChartSwitchView::mouseDoubleClickEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // A double click on a time chart may come twice, through eventFilter and then from the chart
    // passing it up. If the filter stored time 5000 and this event also carries 5000, it is the
    // same click and is skipped. Otherwise the cross-hair would flip on and straight off again.
    if (!m_chartDoubleClickTime || *m_chartDoubleClickTime != event->timestamp())
        doubleClick();
    // The stored time serves one click. Clearing it lets the next double click on the panel be
    // judged by itself.
    m_chartDoubleClickTime.reset();
    event->accept();
}

// Watches the charts without taking events from them: the base class answers at the end, so a
// chart still handles its own press or double click.
bool KlineTimeChartSwitchView::eventFilter(QObject *watched, QEvent *event)
{
    // The charts take their own clicks; a time chart's double click still
    // reaches the panel, and a press gives it the keys. The K-line passes up
    // only a double click that no bar or drawing took.
    if (event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    else if (event->type() == QEvent::MouseButtonDblClick &&
             !(m_kLineChartView && watched == m_kLineChartView->viewport())) {
        // A chart that leaves the click unhandled passes it up too: once.
        m_chartDoubleClickTime = static_cast<QMouseEvent *>(event)->timestamp();
        doubleClick();
    }
    return QZBaseView::eventFilter(watched, event);
}

void KlineTimeChartSwitchView::doubleClick()
{
    // The model gives no value when the cross-hair may not be toggled, and the chart is then left
    // alone. The owner hears of the double click in both cases.
    if (const std::optional<bool> show = m_model->toggleCrossCurveLine())
        updateTipsLine(*show);
    if (m_delegate)
        m_delegate->klineTimeChartSwitchViewDidDoubleClick(this);
}
