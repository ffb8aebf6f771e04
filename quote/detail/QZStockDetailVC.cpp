/*
 * Puts the stock detail page on screen: a watchlist at the left, a chart above an information bar
 * in the centre, and a column of quote panels at the right. QZStockDetailModel decides which
 * security is shown and which panels exist, and calls back into QZStockDetailVC to create,
 * refresh, remove and place the widgets. Panels report back the other way: the boxes' answers, the
 * order book's level type and picked securities go to the model, which may change the column
 * again. The widgets are built on the first call to view(), so until then most methods only store
 * a value or do nothing. Showing and hiding the page starts and stops the children's pushes, and
 * on hiding the order topic is released after the children.
 */
#include "quote/detail/QZStockDetailVC.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "quote/detail/IdxFluctatedDistribution.h"
#include "quote/detail/IndexStockList.h"
#include "quote/detail/QZDetailPiecesHooks.h"
#include "quote/detail/QZDetailSkinArea.h"
#include "quote/detail/QZStockADRInfoVC.h"
#include "quote/detail/QZStockAHDetailVC.h"
#include "quote/detail/QZStockDetailVCDelegate.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/orderbook/QZStockOneLevVC.h"
#include "quote/ticks/PerTradeVC.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZSplitView.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

using qz::DetailPart;

namespace qz {

// Returns a copy in which the empty hooks tested here have a default, while a hook the caller set
// is kept. The order matters: the model's answers are filled first because the field table and the
// order book borrow them, and the field services are resolved before the header and the order book
// take their sockets from them.
QZStockDetailServices QZStockDetailServices::resolved() const
{
    QZStockDetailServices s = *this;
    if (!s.model.canReadLv2)
        s.model.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    if (!s.model.isGreyMarketStock)
        s.model.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    if (!s.model.aSharePermission)
        s.model.aSharePermission = [] { return UserModel::currentUser()->ASharePermission(); };
    if (!s.fields.canReadLv2)
        s.fields.canReadLv2 = s.model.canReadLv2;
    if (!s.fields.isGreyMarketStock)
        s.fields.isGreyMarketStock = s.model.isGreyMarketStock;
    // Must run before anything below reads s.fields: the store captured for fieldCount and the
    // sockets shared with the header, the order book, the fund flow and the news hooks all come
    // from the resolved value.
    s.fields = s.fields.resolved();
    if (!s.model.fieldCount) {
        // The store is copied into the lambda, since s is a local that is gone by the time the
        // model asks for a count.
        const QZStockInfoFields::Store store = s.fields.store;
        s.model.fieldCount = [store](const QString &dataType) {
            return int(QZStockInfoFields::propertiesWithDataType(dataType, store).size());
        };
    }
    if (!s.model.fiveLevPreference)
        s.model.fiveLevPreference = [] {
            const QVariant v = QZPreferenceManager::getPreferenceValueByKey(
                QString::fromLatin1(QZStockFiveLevView::kFiveLevPreference));
            // With no stored preference the answer is true, five levels; a stored value is taken
            // as it is.
            return !v.isValid() || v.toBool();
        };
    // Sharing one sockets object lets a caller replace the connection for the whole page by
    // setting it once in the field services.
    if (!s.header.sockets)
        s.header.sockets = s.fields.sockets;
    if (!s.orderBook.sockets)
        s.orderBook.sockets = s.fields.sockets;
    if (!s.orderBook.subscriptions)
        s.orderBook.subscriptions = s.fields.subscriptions;
    if (!s.orderBook.canReadLv2)
        s.orderBook.canReadLv2 = s.model.canReadLv2;
    if (!s.orderBook.isGreyMarketStock)
        s.orderBook.isGreyMarketStock = s.model.isGreyMarketStock;
    if (!s.memberId)
        s.memberId = [] { return UserModel::currentUser()->memberId(); };
    if (!s.reportLevel2In)
        s.reportLevel2In = [](const QString &memberId) {
            // The answer changes nothing, good or bad.
            QZNetworking::sharedRequest()->getDataWithHost(
                QZRequestManager::quoteHTTPHost(), QString::fromLatin1(UserModel::kLevel2InPath),
                QVariantMap{{QStringLiteral("m_id"), memberId}}, [](const QVariant &) {},
                [](const QZNetworkingError &) {});
        };
    // The hooks are connected last, on the copy's own members, once the field services hold their
    // final sockets.
    connectFundFlowHooks(s.fundInflowHooks, s.fields.sockets);
    connectNewsHooks(s.fastHooks, s.fields.sockets);
    return s;
}

} // namespace qz

namespace {

// Observers are matched by this exact string, spelling included. Changing it here alone would
// leave switchLevel2 deaf to the notification.
const char *const kPageLev2Switch = "KQZNotificaitonLev2Switch";
// Posted by reqForOrderFundInfo when an order push arrives with the status it looks for.
const char *const kPageDealOrderBuySell = "dealOrderBuySell";
const QString kPageOrderTopic = QStringLiteral("21");

// A named plain area that paints its skin background.
QWidget *detailArea(const char *name, const char *background, QWidget *parent)
{
    // The parent owns the area. With a null parent, as for the page's own view, the caller has to
    // delete it.
    auto *area = new qz::QZDetailSkinArea(background, parent);
    area->setObjectName(QString::fromLatin1(name));
    return area;
}

// Gives each part the object name its widget carries, so it can be found by name in the widget
// tree. The switch has no default, which lets the compiler warn when a new DetailPart is added
// without a name.
const char *detailPartName(DetailPart part)
{
    switch (part) {
    case DetailPart::Header: return "headerInfo";
    case DetailPart::AHBox: return "ahDetailVC";
    case DetailPart::ADRBox: return "adrInfoVc";
    case DetailPart::FieldTable: return "stockBaseInfo";
    case DetailPart::FundInflow: return "fundInflowVC";
    case DetailPart::BmpSwitch: return "bmpSwithVc";
    case DetailPart::EachTrade: return "eachTradeVc";
    case DetailPart::FiveLev: return "fiveLevView";
    case DetailPart::IndexZdDis: return "indexZdDis";
    case DetailPart::IndexStockList: return "indexStockList";
    case DetailPart::OneLev: return "oneLevVc";
    case DetailPart::BeforeAfterChart: return "beforeAfterChartVC";
    }
    // Reached only by a value outside the enumeration; the empty string keeps the result a valid C
    // string for fromLatin1.
    return "";
}

// Panels whose own issues have not landed stand in at their size.
QString detailPlaceholderTitle(DetailPart part)
{
    // Parts without a title of their own give an empty string, which createPart passes on to the
    // placeholder as it is.
    switch (part) {
    case DetailPart::FundInflow: return QStringLiteral("资金");
    case DetailPart::IndexZdDis: return QStringLiteral("涨跌分布");
    case DetailPart::IndexStockList: return QStringLiteral("成分股");
    case DetailPart::AHBox: return QStringLiteral("A/H");
    case DetailPart::ADRBox: return QStringLiteral("ADR");
    case DetailPart::BeforeAfterChart: return QStringLiteral("盘前盘后");
    default: return QString();
    }
}

} // namespace

// The model gets this object as its children interface and the resolved services, so m_services
// has to be initialised before m_model. C++ follows the order of declaration in the class, not the
// order of this list, so keep the two members in that order in the header.
QZStockDetailVC::QZStockDetailVC(const QZStockItem &stock, QObject *parent, const qz::QZStockDetailServices &services)
    : QObject(parent),
      m_services(services.resolved()),
      m_initialStock(stock),
      m_model(this, m_services.model)
{
    // buildView dereferences the model's security without a test, so one has to be set before
    // view() can be called.
    m_model.setInitialStock(stock);
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
}

// The observer goes first, so no notification can reach the page while its widgets are being torn
// down. The view was created without a parent, so it is deleted here; if a later parent has
// already deleted it, the pointer is null and the delete does nothing.
QZStockDetailVC::~QZStockDetailVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    delete m_view.data();
}

// Null until the view is built. Afterwards the box exists even while the column does not show it.
QZStockADRInfoVC *QZStockDetailVC::adrInfoVc() const
{
    return m_adrInfoVc.data();
}

QZStockAHDetailVC *QZStockDetailVC::ahDetailVC() const
{
    return m_ahDetailVC.data();
}

// The member is held as a more general type; the cast is valid because buildView stores nothing
// but a KlineTimeChartSwitchView in it. Before the build the result is null, so callers test the
// member first.
KlineTimeChartSwitchView *QZStockDetailVC::klineTimeChartView() const
{
    return static_cast<KlineTimeChartSwitchView *>(m_klineTimeChartView.data());
}

// Builds the page on the first call and returns the same widget afterwards.
QWidget *QZStockDetailVC::view()
{
    if (!m_view)
        buildView();
    return m_view;
}

// Creates the whole page in an order that matters: the areas and their event filters, then the
// chart and the information bar, then the two boxes, and only then the model's build, which calls
// back into this object for the right column. Observers are added after that, when everything they
// touch exists.
void QZStockDetailVC::buildView()
{
    m_view = detailArea("stockDetailView", qz::kTheme_kmain_bg, nullptr);
    m_view->installEventFilter(this);
    m_leftBgView = detailArea("leftBgView", qz::kTheme_kmain_bg, m_view);
    QWidget *watchlist = nullptr;
    if (m_services.makeWatchlistPanel) {
        // The watchlist reports back through two callbacks: the first shows a security on this
        // page, the second takes it to another module. The panel's own refresh functions are kept
        // so that the model can reach it without knowing its type.
        const qz::QZStockDetailServices::WatchlistPanel panel = m_services.makeWatchlistPanel(
            m_leftBgView, [this](const QZStockItem &stock) { fastOpHandle(stock); },
            [this](const QZStockItem &stock) { fastOpDealHandle(stock); });
        watchlist = panel.view;
        m_watchlistManualRefresh = panel.manualRefresh;
        m_watchlistRefreshAll = panel.refreshAll;
        // A selection hook supplied by the caller wins over the panel's own.
        if (!m_services.selectInWatchlist)
            m_services.selectInWatchlist = panel.changeSelectStock;
    }
    // Covers both a missing factory and a factory that returned no view. The watchlist should stay
    // the first child of the left area, because eventFilter resizes that area's first child.
    if (!watchlist)
        watchlist = new qz::ModulePlaceholderPanel(QStringLiteral("自选"), m_leftBgView);
    watchlist->setObjectName(QStringLiteral("fasterOptional"));
    m_contentBgView = detailArea("contentBgView", qz::kTheme_kmain_bg, m_view);
    m_stockInfoBgView = detailArea("stockInfoBgView", qz::kTheme_kmain_bg, m_view);
    m_stockInfoBgView->installEventFilter(this);
    m_leftBgView->installEventFilter(this);

    m_contentSplitView = new QZSplitView(m_contentBgView);
    m_contentSplitView->setObjectName(QStringLiteral("contentSplitView"));
    // The bottom pane is held between 180 and 380 and starts at 310.
    m_contentSplitView->setMaxBottomHeight(380);
    m_contentSplitView->setMinBottomHeight(180);
    m_contentSplitView->setDefaultBottomHeight(310);
    m_contentBgView->installEventFilter(this);

    // The dereference relies on the security set in the constructor; the panel starts from its
    // code alone and gets the full item below.
    auto *panel = new KlineTimeChartSwitchView(m_model.stockItem()->securityCode(), true, true, 0, false,
                                               m_contentSplitView->topView());
    panel->setObjectName(QStringLiteral("klineTimeChartView"));
    panel->setSupportMenu(true);
    panel->setSupportKDraw(true);
    panel->setAllowCrossCurveLine(true);
    panel->setSupportInfoMines(true);
    panel->setDelegate(this);
    m_klineTimeChartView = panel;
    m_contentSplitView->topView()->installEventFilter(this);
    // Read now and applied later: the stored type is captured by value for the queued call.
    const qint64 chartViewType = qz::KlineTimeChartSwitchModel::storedMainChartType(
        panel->model().preference(QStringLiteral("QZStockMainChartType")));
    // A security that is not valid but has a code is still loaded. Only an invalid one with an
    // empty code leaves the chart unloaded.
    if (QZStockItem::isValid(*m_model.stockItem()) || !m_model.stockItem()->securityCode().isEmpty()) {
        panel->setStockItem(*m_model.stockItem());
        panel->reloadData();
    }
    QPointer<KlineTimeChartSwitchView> weakPanel(panel);
    // The chart type is set on a later pass of the event loop, after the build has finished. The
    // weak pointer covers a panel deleted in between.
    QMetaObject::invokeMethod(
        panel,
        [weakPanel, chartViewType] {
            if (weakPanel)
                weakPanel->setChartViewType(chartViewType);
        },
        Qt::QueuedConnection);

    auto *fast = QZStockFast::initStockFastWithStock(
        *m_model.stockItem(), m_services.fastHooks, m_contentSplitView->bottomView(),
        m_barRestoresQuitView || m_fastViewFromFirstLogin);
    // Built: its first strip took the restore; the next follows the page.
    fast->setFromFirstLogin(m_fastViewFromFirstLogin);
    // The blocks outlive this call and belong to the bar, so they hold a weak pointer and do
    // nothing once the page is gone.
    QPointer<QZStockDetailVC> self(this);
    fast->setExpandBlock([self](bool expand, bool shouldUpdate) {
        if (self)
            self->expandInfoBar(expand, shouldUpdate);
    });
    fast->setDoubleClickWarrantBlock([self](const QZStockItem &warrant) {
        // The last argument is shouldRefresh. It is false for a warrant picked inside the bar,
        // whereas the page's other calls leave it at its default of true.
        if (self)
            self->m_model.refreshDataWithStock(warrant, false, false);
    });
    m_fastView = fast;
    m_contentSplitView->bottomView()->installEventFilter(this);

    // The boxes live as long as the page; the column shows them by their answers.
    const qz::QZCounterpartBoxServices boxes{m_services.orderBook.sockets, m_services.model.canReadLv2};
    // Both boxes must exist before m_model.build(): createPart only fetches these pointers for
    // ADRBox and AHBox and uses them without a null test. They start hidden because whether they
    // have a place is known only after their answers.
    m_adrInfoVc = QZStockADRInfoVC::adrInfoVc(boxes, m_stockInfoBgView);
    m_adrInfoVc->setDelegate(this);
    m_adrInfoVc->hide();
    m_ahDetailVC = QZStockAHDetailVC::ahDetailVC(boxes, m_stockInfoBgView);
    m_ahDetailVC->setDelegate(this);
    m_ahDetailVC->hide();

    // From here on the model calls createPart, refreshPart and the other interface methods on this
    // object.
    m_model.build();
    requestForHqLevel2In();
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(kPageLev2Switch), QVariant(),
        [this](const QZNotification &) { switchLevel2(); });
    // The same reload as for the notification above, this time when the server's basic message
    // arrives, since the Level-2 right can differ on a new connection.
    qz::Push::observe(this, ToQueryBasicMsgType, [this] { switchLevel2(); });
    m_view->resize(1280, 800);
    // Called directly because Qt holds back the resize event of a widget that has not been shown
    // yet, so the event filter would place the columns only later.
    placeColumns();
    fast->updateInfoBarState();
    // If the page was shown before its view existed, onAppear returned without doing anything, so
    // it is run again now.
    if (m_lifetime.isShown())
        onAppear();
}

void QZStockDetailVC::requestForHqLevel2In()
{
    // Sent at most once in this object's life. The flag is set before the request, so a failed
    // request is not repeated.
    if (m_level2InSent)
        return;
    m_level2InSent = true;
    m_services.reportLevel2In(m_services.memberId());
}

// ---- Taking a security ---------------------------------------------------------------

void QZStockDetailVC::refreshDataWithStock(const std::optional<QZStockItem> &stock)
{
    // A tick, which carries no security, is dropped before the build, as there is nothing to
    // refresh.
    if (!m_view) {
        // Not built yet: remember the security for the build.
        if (stock)
            m_model.setInitialStock(*stock);
        return;
    }
    // A security given here counts as a new handle, even when it equals the one shown;
    // refreshSameHandle is the way to ask for a manual refresh.
    m_model.refreshDataWithStock(stock, false);
}

void QZStockDetailVC::watchlistManualRefresh()
{
    if (m_watchlistManualRefresh)
        m_watchlistManualRefresh();
}

void QZStockDetailVC::watchlistRefreshAll()
{
    if (m_watchlistRefreshAll)
        m_watchlistRefreshAll();
}

// Gives the model its own security back with sameHandle true, which it treats as a manual refresh.
// The basic-quote bar's block ends up here.
void QZStockDetailVC::refreshSameHandle()
{
    if (m_model.stockItem())
        m_model.refreshDataWithStock(m_model.stockItem(), true);
}

void QZStockDetailVC::switchLevel2()
{
    m_model.switchLevel2();
}

void QZStockDetailVC::fetchBaseInfo()
{
    m_model.fetchBaseInfo();
}

// Only moves the selection in the watchlist; the page's own security is left alone.
void QZStockDetailVC::selectFastOptionalList(const QZStockItem &stock)
{
    if (m_services.selectInWatchlist)
        m_services.selectInWatchlist(stock);
}

// Shows the security picked in the watchlist. While m_picking is true, stockItemChanged does not
// arm the write in infoBarRefresh, so the view state is saved once, by the call below, and not
// twice.
void QZStockDetailVC::fastOpHandle(const QZStockItem &stock)
{
    // The pick's view state is written once, with the tab, below.
    m_picking = true;
    refreshDataWithStock(stock);
    m_picking = false;
    rememberStockView(stock, fastTabPosition());
    QZMainWindowHook::setCurrentSelectedStockItem(&stock);
}

std::optional<qsizetype> QZStockDetailVC::fastTabPosition() const
{
    // No bar means no position, and rememberStockView then leaves the saved tab as it was.
    if (!m_fastView)
        return std::nullopt;
    // The information bar's tab by its position, the first when unknown.
    return std::max<qsizetype>(m_fastView->types().indexOf(m_fastView->selectedType()), 0);
}

// Updates the saved view state in place: it reads the current state, replaces the security and, if
// given, the tab, and pushes the result back, so other keys survive.
void QZStockDetailVC::rememberStockView(const QZStockItem &stock, std::optional<qsizetype> fastTab)
{
    // The stock module remembers the security on show for the next start,
    // however it was opened (search, ticker, lists, a restore).
    QZStackArea *stack = QZStackArea::shareStackManager();
    const std::optional<QVariantMap> state = stack->getPreViewInstance();
    // Writes only when the saved state belongs to the stock module; otherwise another module's
    // state would be overwritten with a security.
    if (!state || state->isEmpty() ||
        state->value(QStringLiteral("module")).toString() != QLatin1String("stock"))
        return;
    QVariantMap next = *state;
    // The position is stored as text, so whoever reads it back has to convert it.
    if (fastTab)
        next.insert(QStringLiteral("bottomFastViewSelTab"), QString::number(*fastTab));
    next.insert(QStringLiteral("optionalListSelModel"),
                QVariantMap{{QStringLiteral("code"), stock.securityCode()},
                            {QStringLiteral("name"), stock.name()},
                            {QStringLiteral("dataType"), stock.dataType()}});
    stack->pushPreView(next);
}

void QZStockDetailVC::fastOpDealHandle(const QZStockItem &stock)
{
    QZMainWindowHook::swithToModuleWithStock(5, &stock);
}

void QZStockDetailVC::queryStockStatus()
{
    if (m_headerInfo)
        m_headerInfo->updateStockStatus();
}

void QZStockDetailVC::stockItemChanged(const QZStockItem &stock)
{
    // Remembered once the information bar has taken the security (below):
    // its tab's position is then the one in this security's strip, which a
    // restart reads.
    m_rememberOnInfoBar = !m_picking;
    if (m_delegate)
        m_delegate->stockItemChangeBlock(stock);
}

// Refreshes the bar first and reads the tab position afterwards, because the strip of tabs can
// differ from one security to the next.
void QZStockDetailVC::infoBarRefresh(const QZStockItem &stock, bool shouldRefresh)
{
    if (m_fastView)
        m_fastView->refresh(stock, shouldRefresh);
    // The exchange reads and clears the flag in one step, so a later refresh without a change of
    // security writes nothing.
    if (std::exchange(m_rememberOnInfoBar, false))
        rememberStockView(stock, fastTabPosition());
}

// The value is kept as well as passed on: set before the build, it is used when the bar is
// created.
void QZStockDetailVC::setFastViewFromFirstLogin(bool fromFirstLogin)
{
    m_fastViewFromFirstLogin = fromFirstLogin;
    if (m_fastView)
        m_fastView->setFromFirstLogin(fromFirstLogin);
}

void QZStockDetailVC::hotKeyForF10()
{
    if (m_fastView)
        m_fastView->F10Action();
}

// The model works out the new separator position from the current one, and this method applies it.
// Used as the bar's expand block.
void QZStockDetailVC::expandInfoBar(bool expand, bool shouldUpdate)
{
    if (!m_contentSplitView)
        return;
    const double position = m_model.expandBottom(expand, shouldUpdate, m_contentSplitView->separatorFrame().y());
    QRectF separator = m_contentSplitView->separatorFrame();
    separator.moveTop(position);
    m_contentSplitView->setSeparatorFrame(separator);
    // The split view lays its panes out on a change of size only.
    const QSize size = m_contentSplitView->size();
    // One point taller and straight back: two real size changes that leave the final size as it
    // was.
    m_contentSplitView->resize(size.width(), size.height() + 1);
    m_contentSplitView->resize(size);
}

void QZStockDetailVC::fieldTableRefresh(const QZStockItem &stock, bool isAutoRefresh)
{
    if (m_stockBaseInfo)
        m_stockBaseInfo->refreshWithStock(stock, isAutoRefresh);
}

void QZStockDetailVC::chartChangeKlineType()
{
    if (m_klineTimeChartView)
        klineTimeChartView()->setChangeKlineType(true);
}

void QZStockDetailVC::chartShow(const QZStockItem &stock)
{
    if (!m_klineTimeChartView)
        return;
    klineTimeChartView()->setStockItem(stock);
    klineTimeChartView()->reloadData();
}

// Fills the header from the security alone, before any quote has arrived. The two flags are
// isPush, true, and isAutoRefresh, false.
void QZStockDetailVC::blankHeader(const QZStockItem &stock)
{
    if (m_headerInfo)
        m_headerInfo->refreshData(QZStockInfoEntity::entityWithSotck(stock), true, false);
}

// The ADR box is asked every time, the A/H box only when withAH is set. Their answers come back
// through stockADRInfoVc and ahDetailVc, and those decide whether the boxes get a place in the
// column.
void QZStockDetailVC::requestBoxes(const QZStockItem &stock, bool isAutoRefresh, bool withAH)
{
    if (m_adrInfoVc)
        m_adrInfoVc->requestAdrInfoData(stock, isAutoRefresh);
    if (withAH && m_ahDetailVC)
        m_ahDetailVC->requestAHDetailData(stock, isAutoRefresh);
}

// A constituent picked in the list becomes the page's security, as if it had been opened from
// elsewhere.
void QZStockDetailVC::indexStockList(IndexStockList *, const QZStockItem &stock)
{
    refreshDataWithStock(stock);
}

void QZStockDetailVC::stockADRInfoVc(QZStockADRInfoVC *, bool hasADR, const HqAdrInfoDataResponse *)
{
    m_model.setHasADR(hasADR);
}

void QZStockDetailVC::ahDetailVc(QZStockAHDetailVC *, bool hasAH, const HqQueryAhkDetailResponse *)
{
    m_model.setHasAH(hasAH);
}

// ---- The right column ----------------------------------------------------------------

void QZStockDetailVC::createPart(DetailPart part)
{
    // Makes the widget for a part the model has decided on and records it in m_parts, which the
    // refresh, removal and placing code all read. No geometry is set here; that comes with
    // layoutChanged.
    QWidget *column = m_stockInfoBgView;
    QWidget *widget = nullptr;
    switch (part) {
    case DetailPart::Header: {
        auto *header = QZStockInfoHeader::stockInfoHeaderView(m_services.header, column);
        QPointer<QZStockDetailVC> self(this);
        // The block looks the table up when it runs, because the model may have removed or
        // replaced it since the header was made.
        header->setConfigBlock([self] {
            if (self && self->m_stockBaseInfo)
                self->m_stockBaseInfo->profileSetAction();
            // The table takes the height of what is configured.
            if (self)
                self->m_model.fieldsConfigured();
        });
        // Kept in a typed pointer besides m_parts, so that new data can be handed to it without a
        // cast.
        m_headerInfo = header;
        widget = header;
        break;
    }
    case DetailPart::FieldTable: {
        auto *table = new QZStockBaseInfoVC(m_services.fields, column);
        table->setDelegate(this);
        m_stockBaseInfo = table;
        widget = table;
        break;
    }
    case DetailPart::BmpSwitch: {
        auto *bar = QZBMPSwithVC::BMPSwitchViewWithType(1, column);
        QPointer<QZStockDetailVC> self(this);
        bar->setBmpBlock([self](QZBMPSwithVC *) {
            if (self)
                self->refreshSameHandle();
        });
        widget = bar;
        break;
    }
    case DetailPart::FiveLev: {
        // The book is made for the market the model holds at this moment, so the model has to have
        // taken the security before it asks for this part.
        auto *book = QZStockFiveLevView::tradeLevVCMarketType(m_model.marketType(), false, m_services.orderBook,
                                                              column);
        book->setDelegate(this);
        widget = book;
        break;
    }
    case DetailPart::OneLev:
        widget = QZStockOneLevVC::oneLevVC(column);
        break;
    case DetailPart::EachTrade:
        // An index future's ticks above its order book.
        widget = PerTradeVC::initWithMarketType(m_model.marketType(), false, false,
                                                m_services.orderBook, column);
        break;
    case DetailPart::FundInflow: {
        // Assembled from the order book's services, so the panels in the funds container use the
        // same sockets, subscriptions and Level-2 answer as a book standing directly in the
        // column.
        qz::QZFundInflowServices services;
        services.panels.sockets = m_services.orderBook.sockets;
        services.panels.subscriptions = m_services.orderBook.subscriptions;
        services.panels.canReadLv2 = m_services.orderBook.canReadLv2;
        services.panels.isGreyMarketStock = m_services.orderBook.isGreyMarketStock;
        services.panels.pushFrequencyNum = m_services.orderBook.pushFrequencyNum;
        services.model.isGreyMarketStock = m_services.model.isGreyMarketStock;
        services.model.fiveLevPreference = m_services.model.fiveLevPreference;
        services.hooks = m_services.fundInflowHooks;
        widget = QZFundInflowVC::initWithStockItem(*m_model.stockItem(), services, column);
        break;
    }
    case DetailPart::IndexZdDis:
        widget = IdxFluctatedDistribution::fluctationViewWith(*m_model.stockItem(), m_services.orderBook.sockets,
                                                              column);
        break;
    case DetailPart::ADRBox:
        // The existing box is reused, not created; removePart only hides it.
        widget = m_adrInfoVc;
        break;
    case DetailPart::AHBox:
        widget = m_ahDetailVC;
        break;
    case DetailPart::IndexStockList: {
        auto *list = IndexStockList::indexStockList(column);
        list->setListType(IndexStockListModel::Constituents);
        list->setSockets(m_services.orderBook.sockets);
        list->setDelegate(this);
        widget = list;
        break;
    }
    // Of the current enumeration only BeforeAfterChart ends up here and gets a titled placeholder.
    default:
        widget = new qz::ModulePlaceholderPanel(detailPlaceholderTitle(part), column);
        break;
    }
    widget->setObjectName(QString::fromLatin1(detailPartName(part)));
    m_parts.insert(part, widget);
    widget->show();
    // A part added while the page is on show has missed onAppear, so its pushes are started here.
    // On a hidden page this is left to onAppear.
    if (m_lifetime.isShown())
        if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
            lifetime->appear();
}

// take() both looks the widget up and forgets it, so removing an absent part does nothing and
// later refreshes cannot reach the removed widget.
void QZStockDetailVC::removePart(DetailPart part)
{
    QWidget *widget = m_parts.take(part);
    if (!widget)
        return;
    if (part == DetailPart::ADRBox || part == DetailPart::AHBox) {
        // The boxes stay for the page's life; only their place goes.
        widget->hide();
        return;
    }
    // Pushes stop at once, as the widget itself lives on until the event loop deletes it.
    if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
        lifetime->disappear();
    widget->hide();
    // Deletion is deferred because the removal may be running inside one of the widget's own
    // callbacks. Detaching it takes it out of the column straight away.
    widget->deleteLater();
    widget->setParent(nullptr);
}

void QZStockDetailVC::refreshPart(DetailPart part, const QZStockItem &stock, bool codeChanged, bool isPreIpo)
{
    // Hands the security to a part that stays. The casts are unchecked and depend on createPart
    // having made exactly that type for the part, so a change of widget there needs the same
    // change here.
    QWidget *widget = m_parts.value(part);
    if (!widget)
        return;
    if (part == DetailPart::FiveLev) {
        static_cast<QZStockFiveLevView *>(widget)->resetWithStock(stock);
        return;
    }
    if (part == DetailPart::IndexStockList) {
        static_cast<IndexStockList *>(widget)->refreshWithStock(stock);
        return;
    }
    if (part == DetailPart::EachTrade) {
        static_cast<PerTradeVC *>(widget)->refreshWithStock(stock, codeChanged);
        return;
    }
    if (part == DetailPart::FundInflow) {
        auto *funds = static_cast<QZFundInflowVC *>(widget);
        // The grey-market flag is set first, so that the refresh on the next line already runs
        // with it.
        funds->setIsPreIpo(isPreIpo);
        funds->refreshFundInflowDataWithStock(stock);
        return;
    }
    if (part == DetailPart::IndexZdDis) {
        static_cast<IdxFluctatedDistribution *>(widget)->refreshWithStock(stock);
        return;
    }
    // Reached by the parts without a branch above. A placeholder shows code and name, with the
    // grey-market word added when isPreIpo is set; other widgets fail the cast and are left alone.
    if (auto *panel = qobject_cast<qz::ModulePlaceholderPanel *>(widget))
        panel->setDetail(QStringLiteral("%1 %2%3").arg(stock.codeShowed(), stock.name(),
                                                       isPreIpo ? QStringLiteral(" 暗盘") : QString()));
}

void QZStockDetailVC::layoutChanged()
{
    placeRightColumn();
}

// Asks the model for each part's frame at the column's present size and applies it, rounded to
// whole points. It runs both when the parts change and when the column is resized.
void QZStockDetailVC::placeRightColumn()
{
    if (!m_stockInfoBgView)
        return;
    const double w = m_stockInfoBgView->width();
    const double h = m_stockInfoBgView->height();
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it)
        it.value()->setGeometry(m_model.frame(it.key(), w, h).toRect());
    if (m_headerInfo)
        m_headerInfo->setGeometry(m_model.frame(DetailPart::Header, w, h).toRect());
    if (m_stockBaseInfo)
        m_stockBaseInfo->setGeometry(m_model.frame(DetailPart::FieldTable, w, h).toRect());
    // The separator depends on whether an ADR shows, so it is brought up to date with every
    // placing.
    if (m_ahDetailVC)
        m_ahDetailVC->setLineHidden(m_model.ahLineHidden());
}

// Splits the view into three columns, a side with width 0 being hidden. For a view 1280 wide with
// sides of 220 and 360, the centre starts at 221 and is 1280 - 220 - 360 - 2 = 698 wide, so it
// ends before 919 and the right column starts at 920, which leaves a line one point wide on each
// side.
void QZStockDetailVC::placeColumns()
{
    if (!m_view)
        return;
    const int w = m_view->width();
    const int h = m_view->height();
    const int left = int(m_leftWidth);
    const int right = int(m_rightWidth);
    m_leftBgView->setGeometry(0, 0, left, h);
    m_leftBgView->setVisible(left > 0);
    // With the left side collapsed the centre starts at 0, without the line. In a view narrower
    // than its sides the width is held at 0 and does not go negative.
    m_contentBgView->setGeometry(left + (left > 0 ? 1 : 0), 0, std::max(0, w - left - right - 2), h);
    m_stockInfoBgView->setGeometry(w - right, 0, right, h);
    m_stockInfoBgView->setVisible(right > 0);
    // Repaints the view itself, since the lines between the columns move with the widths.
    m_view->update();
}

// Stands in for layouts: when an area changes size, its content is fitted to it. Resizing the page
// sets off a chain, as the columns placed here send resize events of their own. Events are passed
// on, never swallowed.
bool QZStockDetailVC::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_view)
            placeColumns();
        else if (watched == m_stockInfoBgView)
            placeRightColumn();
        else if (watched == m_contentBgView && m_contentSplitView)
            m_contentSplitView->setGeometry(m_contentBgView->rect());
        else if (m_contentSplitView && watched == m_contentSplitView->topView() && m_klineTimeChartView)
            m_klineTimeChartView->setGeometry(m_contentSplitView->topView()->rect());
        else if (m_contentSplitView && watched == m_contentSplitView->bottomView() && m_fastView)
            m_fastView->setGeometry(m_contentSplitView->bottomView()->rect().adjusted(0, -1, 0, 0));
        else if (watched == m_leftBgView && !m_leftBgView->children().isEmpty())
            if (auto *first = qobject_cast<QWidget *>(m_leftBgView->children().first()))
                first->setGeometry(m_leftBgView->rect());
    }
    return QObject::eventFilter(watched, event);
}

// ---- Children's callbacks --------------------------------------------------------------

void QZStockDetailVC::klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *,
                                                               const KLineChartEntity &entity)
{
    // The order book takes yClose from the chart's data. Without a book in the column the lookup
    // gives null, the cast stays null and the value is dropped.
    if (auto *book = qobject_cast<QZStockFiveLevView *>(m_parts.value(DetailPart::FiveLev)))
        book->setYClose(entity.yClose().toFloat());
}

// Collapsing sets the width to 0, and placeColumns then hides the watchlist and gives its room to
// the chart.
void QZStockDetailVC::klineTimeChartSwitchViewLeftExpand(bool expand)
{
    m_leftWidth = expand ? qz::QZStockDetailModel::kLeftWidth : 0;
    placeColumns();
}

void QZStockDetailVC::klineTimeChartSwitchViewRightExpand(bool expand)
{
    m_rightWidth = expand ? qz::QZStockDetailModel::kRightWidth : 0;
    placeColumns();
}

// The header is fed by the field table: what the table reports is passed on with its flags, so
// both show the same data.
void QZStockDetailVC::stockBaseInfoDidRefreshData(QZStockBaseInfoVC *, const QZStockInfoEntity &entity, bool isPush,
                                                  bool isAutoRefresh)
{
    if (m_headerInfo)
        m_headerInfo->refreshData(entity, isPush, isAutoRefresh);
}

// The level type decides the book's height, so it goes to the model, which owns the frames.
void QZStockDetailVC::fiveLevView(QZStockFiveLevView *, qint64 didSelectType)
{
    m_model.fiveLevDidSelectType(didSelectType);
}

void QZStockDetailVC::fiveLevelConvenientlyTrade(const QVariantMap &info)
{
    QZMainWindowHook::showFastTradeWin(nullptr, false, 0, true, info);
}

// ---- Showing and hiding -------------------------------------------------------------------

void QZStockDetailVC::onAppear()
{
    // Nothing to start before the build; buildView calls this again if the page is already on show
    // by then.
    if (!m_view)
        return;
    // Includes the two boxes whether or not they have a place in the column, since they belong to
    // the page and not to m_parts alone.
    for (QWidget *child : {static_cast<QWidget *>(m_headerInfo.data()), static_cast<QWidget *>(m_stockBaseInfo.data()),
                           static_cast<QWidget *>(m_adrInfoVc.data()), static_cast<QWidget *>(m_ahDetailVC.data()),
                           static_cast<QWidget *>(m_fastView.data())})
        if (child)
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(child))
                lifetime->appear();
    for (QWidget *widget : std::as_const(m_parts))
        if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
            lifetime->appear();
    scheduleChartAppear();
    reqForOrderFundInfo();
}

void QZStockDetailVC::onDisappear()
{
    // Children first: the field table's and the chart's pushes stop before
    // topic "21" is cancelled (the lifetime released it after this handler's
    // owner scope went; the book hears the child cancels first).
    for (QWidget *widget : std::as_const(m_parts))
        if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(widget))
            lifetime->disappear();
    // A box that stands in the column was already stopped by the loop above, so only those outside
    // m_parts are stopped here.
    for (QWidget *child : {static_cast<QWidget *>(m_adrInfoVc.data()), static_cast<QWidget *>(m_ahDetailVC.data()),
                         static_cast<QWidget *>(m_fastView.data())})
        if (child && !m_parts.values().contains(child))
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(child))
                lifetime->disappear();
    if (m_stockBaseInfo)
        m_stockBaseInfo->unSubscribeStockInfo();
    // The header's underlying line stops its pushes with the page.
    if (m_headerInfo)
        m_headerInfo->lifetime().disappear();
    if (m_klineTimeChartView)
        klineTimeChartView()->kineTimechartViewWillDisappear();
    // Ends what reqForOrderFundInfo started. It is kept apart from m_lifetime so that this point
    // in the order can be chosen here.
    m_orderLifetime.disappear();
    // Esc brings the page back.
    if (m_view)
        QZStackArea::shareStackManager()->push(qz::QZStackEntry::forModule(m_view, QZMainWindowHook::kStockTab));
}

// Watches order pushes while the page is on show. The lifetime is started first, because the
// observer is tied to its owner and the topic is subscribed through it; onDisappear ends it.
void QZStockDetailVC::reqForOrderFundInfo()
{
    m_orderLifetime.appear();
    qz::Push::observe<StockDeliverNotify>(m_orderLifetime.owner(), StockDeliverNotifyMsgType,
                                          [](const StockDeliverNotify &push) {
                                              // Other statuses are ignored. The status is compared
                                              // as text, and the notification carries no data, so
                                              // its receivers have to fetch what they need.
                                              if (push.entruststatus() == "6")
                                                  QZNotificationCenter::defaultCenter()->post(
                                                      QString::fromLatin1(kPageDealOrderBuySell));
                                          });
    m_orderLifetime.subscribe(qz::ScreenLifetime::Pairs{}, {{1, kPageOrderTopic}});
}

void QZStockDetailVC::makeKlineTimeChartFristResp()
{
    scheduleChartAppear();
}

// Wakes the chart after a short delay and then gives it the keyboard focus. Used both when the
// page appears and when makeKlineTimeChartFristResp asks for it.
void QZStockDetailVC::scheduleChartAppear()
{
    QPointer<QZStockDetailVC> self(this);
    m_lifetime.after(100, [self] {
        // Both the page and the chart are tested when the call runs, as either may have gone
        // during the delay.
        if (self && self->m_klineTimeChartView) {
            self->klineTimeChartView()->kineTimechartViewWillAppear();
            self->klineTimeChartView()->setFocus(Qt::OtherFocusReason);
        }
    });
}

// ---- Main window's calls ---------------------------------------------------------------------

bool QZStockDetailVC::isKLineDrawEditWindowVisible() const
{
    return false;
}

void QZStockDetailVC::hotKeyForF12(const std::optional<QZStockItem> &stock)
{
    // The pointer refers to the caller's optional and holds only for this call; with no security,
    // null is passed.
    QZMainWindowHook::showFastTradeWin(stock ? &*stock : nullptr, false, 0, false, QVariantMap());
}

// F5 and Return are the page's while its window is the key window: Return in
// a field of another window (a new group's name) is that field's.
void QZStockDetailVC::hotKeysForF5()
{
    // Does nothing before the build or while another window is active.
    if (m_klineTimeChartView && m_view && m_view->isActiveWindow())
        klineTimeChartView()->hotKeysForF5();
}

void QZStockDetailVC::hotKeysForEnter()
{
    if (m_klineTimeChartView && m_view && m_view->isActiveWindow())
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

void QZStockDetailVC::saveData()
{
    // Before the build there is no chart, and so nothing to save.
    if (m_klineTimeChartView)
        klineTimeChartView()->saveData();
}
