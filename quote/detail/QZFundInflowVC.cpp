/*
 * Builds the widgets for the panels the model asks for and places them in a scrolled content view
 * above a fixed two-tab strip. Control runs in a loop: the page, the strip and the child panels
 * report to this object, it passes the event to m_model, and the model calls back here to create,
 * refresh, remove or lay out panels. m_childViews holds one widget for each kind the model has
 * added, and placeContent asks the model for its frame. Appearing and disappearing is passed on to
 * the panels through m_lifetime.
 */
#include "quote/detail/QZFundInflowVC.h"

#include "charts/data/KLineCommon.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/QZBeforeAfterTimeChartVC.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/detail/QZDetailSkinArea.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTabView.h"

#include <QFont>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

using qz::FundInflowChild;

namespace qz {

// Fills only the functions left empty, so a caller can replace one and keep the other defaults.
// The result's two model functions and two tab functions can be called without a check; the hooks
// stay as given and are tested where they are used.
QZFundInflowServices QZFundInflowServices::resolved() const
{
    QZFundInflowServices s = *this;
    if (!s.model.isGreyMarketStock)
        s.model.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    if (!s.model.fiveLevPreference)
        s.model.fiveLevPreference = [] {
            const QVariant v = QZPreferenceManager::getPreferenceValueByKey(
                QString::fromLatin1(QZStockFiveLevView::kFiveLevPreference));
            // A preference that was never stored counts as true, so a market 0 order book starts
            // at 138 points, not 238.
            return !v.isValid() || v.toBool();
        };
    if (!s.readTab)
        s.readTab = [] {
            return QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZFundInflowModel::kTabPreference));
        };
    if (!s.writeTab)
        s.writeTab = [](const QString &value) {
            QZPreferenceManager::setPreferenceValue(value, QString::fromLatin1(QZFundInflowModel::kTabPreference));
        };
    return s;
}

} // namespace qz

namespace {

// The switch has no default, so a compiler that warns on unhandled enumerators points here when a
// kind is added.
const char *fundInflowChildName(FundInflowChild child)
{
    switch (child) {
    case FundInflowChild::EachTrade: return "eachTradeVc";
    case FundInflowChild::FiveLev: return "fiveLevView";
    case FundInflowChild::TradBrokers: return "tradBrokers";
    case FundInflowChild::IndexStockList: return "indexStockList";
    case FundInflowChild::BeforeAfterChart: return "beforeAfterChartVC";
    case FundInflowChild::FundFlow: return "fundFlowVC";
    }
    return "";
}

} // namespace

QZFundInflowVC *QZFundInflowVC::initWithStockItem(const QZStockItem &, const qz::QZFundInflowServices &services,
                                                  QWidget *parent)
{
    // The security arrives with the first refresh.
    return new QZFundInflowVC(services, parent);
}

// m_services is declared before m_model, so the resolved services exist when the model copies
// them. The model gets this object while it is still being built, which works because the model's
// constructor only stores the pointer.
QZFundInflowVC::QZFundInflowVC(const qz::QZFundInflowServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_model(this, m_services.model)
{
    setObjectName(QStringLiteral("fundInflowVC"));
    viewDidLoad();
    m_lifetime.setAppearHandler([this] {
        // The map is read when the handler runs, so panels created later are covered too. Widgets
        // without a lifetime of their own are skipped.
        for (QWidget *widget : std::as_const(m_childViews))
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
                lifetime->appear();
    });
    m_lifetime.setDisappearHandler([this] {
        for (QWidget *widget : std::as_const(m_childViews))
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
                lifetime->disappear();
    });
}

QZFundInflowVC::~QZFundInflowVC()
{
    // The strip must not call back into a half-destroyed container.
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
}

void QZFundInflowVC::viewDidLoad()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    auto *background = new qz::QZDetailSkinArea(qz::kTheme_FundFlow_bg, this);
    // placeContent finds the background by this name; renaming it in one place only would leave it
    // unsized.
    background->setObjectName(QStringLiteral("fundInflowBackground"));
    background->lower();
    // An overlay scroller: a bar that took width would push the ticks
    // panel's 180-point column off its left edge.
    m_bgScrollView = new QZScrollView(this);
    m_bgScrollView->setObjectName(QStringLiteral("bgScrollView"));
    m_bgScrollView->setScrollerStyle(QZScrollerStyle::Overlay);
    m_bgScrollView->setFrameShape(QFrame::NoFrame);
    m_bgScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bgScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // placeContent sizes the content view itself; a resizable document would be stretched by the
    // scroll area instead.
    m_bgScrollView->setWidgetResizable(false);
    m_bgView = new qz::QZDetailSkinArea(qz::kTheme_kmain_bg, nullptr);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->resize(int(qz::QZFundInflowModel::kContentWidth), int(qz::QZFundInflowModel::kContentHeight));
    m_bgScrollView->setDocumentView(m_bgView);
    m_bottomView = new qz::QZDetailSkinArea(qz::kTheme_kmain_bg2, this);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_topLine = new qz::QZDetailSkinArea(qz::kTheme_l_main, this);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_bottomLine = new qz::QZDetailSkinArea(qz::kTheme_l_main, this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));

    QFont font;
    font.setPixelSize(12);
    // The order of the titles sets the index the model works with: 0 for "盘口", 1 for "资金".
    m_tabMenu = new QZTabView({QStringLiteral("盘口"), QStringLiteral("资金")}, font,
                              skin->colorForName(qz::kTheme_t_main), skin->colorForName(qz::kTheme_t_focus1),
                              skin->colorForName(qz::kTheme_kmain_bg2), skin->colorForName(qz::kTheme_btnc_down2), {},
                              {}, false, this, 0, m_bottomView);
    m_tabMenu->setObjectName(QStringLiteral("fundInflowTabMenu"));
    // This has to follow the creation of every widget above. With the funds tab stored, the model
    // calls storeTab and layoutChanged at once, and placeContent uses the scroller, the lines and
    // the strip without null checks.
    m_model.load(m_services.readTab());
    // The model has already switched, so the strip is brought into line with it.
    if (m_model.selTabIndex() == 1)
        m_tabMenu->selectTab(1, false);
    // For tab 0 load() makes no callbacks, so this is the first layout.
    placeContent();
}

// ---- Refresh -----------------------------------------------------------------------------

void QZFundInflowVC::refreshFundInflowDataWithStock(const std::optional<QZStockItem> &stock)
{
    m_model.refreshFundInflowDataWithStock(stock);
}

// A stock picked in the ranking takes the same path as one from the page, so the ranking itself is
// refreshed with it as well.
void QZFundInflowVC::indexStockListDidSelectStock(const QZStockItem &stock)
{
    m_model.refreshFundInflowDataWithStock(stock);
}

void QZFundInflowVC::tabViewDidSelectIndex(QZTabView *, qint64 index)
{
    m_model.tabDidSelect(index);
    // The new tab's panels start at their top: a scroll left from the other
    // tab would hold the ticks panel above the view, a sliver of it showing.
    m_bgScrollView->verticalScrollBar()->setValue(0);
}

void QZFundInflowVC::fiveLevView(QZStockFiveLevView *, qint64 didSelectType)
{
    m_model.fiveLevDidSelectType(didSelectType);
}

void QZFundInflowVC::fiveLevelConvenientlyTrade(const QVariantMap &info)
{
    QZMainWindowHook::showFastTradeWin(nullptr, false, 0, true, info);
}

void QZFundInflowVC::beforeAfterTimeChartVc(QZBeforeAfterTimeChartVC *, bool noDataFlag)
{
    m_model.beforeAfterNoData(noDataFlag);
}

// ---- The panels ------------------------------------------------------------------------

void QZFundInflowVC::createChild(FundInflowChild child, const QZStockItem &stock)
{
    const qz::QZFundInflowHooks &hooks = m_services.hooks;
    QWidget *widget = nullptr;
    switch (child) {
    case FundInflowChild::EachTrade:
        // The market type is already that of the new security, because the model judges it before
        // adding any order-book panel.
        widget = PerTradeVC::initWithMarketType(m_model.marketType(), false, false, m_services.panels, m_bgView);
        break;
    case FundInflowChild::FiveLev: {
        auto *book = QZStockFiveLevView::tradeLevVCMarketType(m_model.marketType(), false, m_services.panels, m_bgView);
        book->setDelegate(this);
        widget = book;
        break;
    }
    case FundInflowChild::TradBrokers:
        widget = TradingBrokersVC::initWithIsVertical(false, m_services.panels, m_bgView);
        break;
    case FundInflowChild::IndexStockList: {
        // The list keeps this callback and may call it after the container is gone; the guarded
        // pointer is null by then.
        QPointer<QZFundInflowVC> self(this);
        auto didSelect = [self](const QZStockItem &picked) {
            if (self)
                self->indexStockListDidSelectStock(picked);
        };
        // A missing hook and a hook that returns null both end in the placeholder, so widget is
        // never null after the switch.
        widget = hooks.makeIndexStockList ? hooks.makeIndexStockList(didSelect, m_bgView) : nullptr;
        if (!widget)
            widget = new qz::ModulePlaceholderPanel(QStringLiteral("同行业排行"), m_bgView);
        break;
    }
    case FundInflowChild::BeforeAfterChart: {
        auto *chart = QZBeforeAfterTimeChartVC::beforeAfterTimeChart(m_bgView);
        chart->setDelegate(this);
        // Set before the first request, which comes later with refreshChild. Without shared
        // sockets the chart's handler is left as it was built.
        if (m_services.panels.sockets)
            chart->reqHandle()->setSockets(m_services.panels.sockets);
        // Placed when it answers with minutes.
        chart->hide();
        widget = chart;
        break;
    }
    case FundInflowChild::FundFlow:
        // The stock must go in here, since the model sends no refresh after creating this panel.
        widget = hooks.makeFundFlow ? hooks.makeFundFlow(stock, m_bgView) : nullptr;
        if (!widget) {
            auto *panel = new qz::ModulePlaceholderPanel(QStringLiteral("资金流向"), m_bgView);
            panel->setDetailStock(stock);
            widget = panel;
        }
        break;
    }
    // A hook may have ignored the parent it was given, and the model's frames are in the content
    // view's coordinates.
    widget->setParent(m_bgView);
    widget->setObjectName(QString::fromLatin1(fundInflowChildName(child)));
    m_childViews.insert(child, widget);
    // Qt keeps a child added to an already visible parent hidden until show() is called.
    if (child != FundInflowChild::BeforeAfterChart)
        widget->show();
    // A panel created while the container is on screen has missed the appear handler, so it is
    // told here. One created earlier waits for that handler.
    if (m_lifetime.isShown())
        if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
            lifetime->appear();
}

void QZFundInflowVC::removeChild(FundInflowChild child)
{
    // Taken out of the map first, so neither a layout nor the lifetime handlers can reach a widget
    // that is on its way out.
    QWidget *widget = m_childViews.take(child);
    if (!widget)
        return;
    if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
        lifetime->disappear();
    // A QWidget without a parent is a top-level window, so it is hidden before it is detached.
    widget->hide();
    widget->setParent(nullptr);
    // The removal can start inside the widget's own callback, as when the chart reports no data or
    // the ranking changes the security. Deferred deletion keeps the object alive until that call
    // has returned.
    widget->deleteLater();
}

void QZFundInflowVC::setChildPreIpo(FundInflowChild child, bool isPreIpo)
{
    QWidget *widget = m_childViews.value(child);
    // The cast holds because createChild stores only a TradingBrokersVC under this key.
    if (child == FundInflowChild::TradBrokers && widget)
        static_cast<TradingBrokersVC *>(widget)->setIsPreIpo(isPreIpo);
    // The ticks panel reads the grey-market list itself when its stock is set.
}

void QZFundInflowVC::refreshChild(FundInflowChild child, const QZStockItem &stock, bool codeChanged)
{
    QWidget *widget = m_childViews.value(child);
    if (!widget)
        return;
    // The static casts depend on createChild storing exactly these types. The ranking and the fund
    // flow may come from hooks, so they are only passed back to hooks or tested with qobject_cast.
    switch (child) {
    case FundInflowChild::EachTrade:
        static_cast<PerTradeVC *>(widget)->refreshWithStock(stock, codeChanged);
        break;
    case FundInflowChild::FiveLev:
        // The order book takes the same call whether or not the code changed.
        static_cast<QZStockFiveLevView *>(widget)->resetWithStock(stock);
        break;
    case FundInflowChild::TradBrokers: {
        auto *brokers = static_cast<TradingBrokersVC *>(widget);
        if (codeChanged)
            brokers->setStockItem(stock);
        else
            brokers->refreshTradBrokerViewData();
        break;
    }
    case FundInflowChild::IndexStockList:
        // The refresh hook gets whatever widget is held, even a placeholder. With no refresh hook,
        // a list made by a hook is left as it is.
        if (m_services.hooks.refreshIndexStockList)
            m_services.hooks.refreshIndexStockList(widget, stock);
        else if (auto *panel = qobject_cast<qz::ModulePlaceholderPanel *>(widget))
            panel->setDetailStock(stock);
        break;
    case FundInflowChild::BeforeAfterChart:
        // The answer comes back through beforeAfterTimeChartVc, and until it does the chart stays
        // hidden and takes no room.
        static_cast<QZBeforeAfterTimeChartVC *>(widget)->reqBeforeAfterTimeChartData(stock);
        break;
    case FundInflowChild::FundFlow:
        refreshFundFlow(stock);
        break;
    }
}

void QZFundInflowVC::refreshFundFlow(const std::optional<QZStockItem> &stock)
{
    QWidget *widget = m_childViews.value(FundInflowChild::FundFlow);
    if (!widget)
        return;
    // The hook also receives an empty stock, meaning the one it holds; the placeholder ignores
    // that case and keeps what it shows.
    if (m_services.hooks.refreshFundFlow)
        m_services.hooks.refreshFundFlow(widget, stock);
    else if (auto *panel = qobject_cast<qz::ModulePlaceholderPanel *>(widget); panel && stock)
        panel->setDetailStock(*stock);
}

void QZFundInflowVC::storeTab(const QString &value)
{
    m_services.writeTab(value);
}

// ---- Layout ---------------------------------------------------------------------------------

void QZFundInflowVC::layoutChanged()
{
    placeContent();
}

void QZFundInflowVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

// At a height of 812 the scroller takes 784 points from y 1, the lower line sits at 785 and the
// strip's bar fills 786 to 812.
void QZFundInflowVC::placeContent()
{
    const int w = width();
    const int h = height();
    const int bottom = int(kBottomHeight);
    if (QWidget *background = findChild<QWidget *>(QStringLiteral("fundInflowBackground"), Qt::FindDirectChildrenOnly))
        background->setGeometry(rect());
    m_topLine->setGeometry(0, 0, w, 1);
    // Clamped because the container can be shorter than the 28 points kept for the bar and the two
    // lines.
    m_bgScrollView->setGeometry(0, 1, w, std::max(0, h - bottom - 2));
    m_bottomLine->setGeometry(0, h - bottom - 1, w, 1);
    m_bottomView->setGeometry(0, h - bottom, w, bottom);
    // The strip reaches one point past the bar's sides, one inside its top and bottom.
    m_tabMenu->setGeometry(-1, 1, w + 2, bottom - 2);

    // Taller than the content: the content fills the visible height and
    // does not scroll. The sizes are the scroller's as just placed (its bar
    // overlays and takes no room): its viewport follows only once laid out,
    // and a panel placed on a stale viewport stayed that narrow.
    const int visible = m_bgScrollView->height();
    // 784 visible points give content of 784, which does not scroll; 672 give the fixed 785, which
    // scrolls by 113. The limit lies just under 785, so a view a few points short squeezes the
    // lowest panel instead of scrolling.
    const int contentHeight = visible > 780 ? visible : int(qz::QZFundInflowModel::kContentHeight);
    const int contentWidth = w;
    m_bgView->resize(contentWidth, contentHeight);
    for (auto it = m_childViews.cbegin(); it != m_childViews.cend(); ++it) {
        const QRectF frame = m_model.frame(it.key(), contentWidth, contentHeight);
        // Visibility follows the model at each layout, which is how the chart hidden at creation
        // appears once it has data.
        if (it.key() == FundInflowChild::BeforeAfterChart)
            it.value()->setVisible(m_model.chartShown());
        // A chart still waiting for its answer has a null frame and keeps its old geometry.
        if (!frame.isNull())
            it.value()->setGeometry(frame.toRect());
    }
}
