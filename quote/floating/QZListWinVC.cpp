/*
 * Builds the floating stock list window and connects its logic objects to requests, push
 * subscriptions, notifications and widgets. The constructor creates the logic objects with their
 * services as lambdas; the widgets follow on the first view() call, so code that may run earlier
 * tests m_view or a widget first. Show and hide events of the root view drive m_lifetime, whose
 * handlers start and end the periodic work. The list's rows are subscribed through m_lifetime and
 * the selected stock through m_selectedLifetime, and both feed their pushes to m_rows->applyPush.
 */
#include "quote/floating/QZListWinVC.h"

#include "charts/data/KLineCommon.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "quote/floating/QZAppMiniMouseHoverVC.h"
#include "quote/floating/QZAppMiniWindow.h"
#include "quote/floating/QZListWinTableView.h"
#include "quote/floating/listWinVCDelegate.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZEventFilter.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTableView.h"
#include "uikit/QZViewGeometry.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "PBEnvelope.pb.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

// Shared by the list's and the selected stock's subscriptions, so a cancel names the same topic as
// the subscribe it ends.
const qz::ScreenLifetime::Topic kListWinQuoteTopic{0, QStringLiteral("11")};
const char *const kListWinGroupKey = "QZStockFastOptionalGroupType";

QColor listWinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The callers treat the result as possibly null and then do nothing or use an empty value.
QZOptionalStocksManager *listWinManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

// Changes the text colour alone: the label's palette is copied, altered and put back, so its other
// roles stay as they were.
void listWinPaintLabel(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel *listWinLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

// The row is a protobuf message with std::string fields, which fromStdString reads as UTF-8. The
// hover, double-click and menu paths all convert through here.
QZStockItem listWinStockOf(const QZFloatingRowsLogic::Row &row)
{
    return QZStockItem::itemWithCode(QString::fromStdString(row.securitycode()), QString::fromStdString(row.name()),
                                     QString::fromStdString(row.datatype()));
}

} // namespace

// The selected stock gets a scope object and a lifetime of its own, so its subscription can be
// changed or cancelled apart from the list's. m_selectedLifetime is built on m_selectedScope, so
// the scope has to be initialised first.
QZListWinVC::QZListWinVC(QObject *parent, qz::PushSubscriptionService *subscriptions)
    : QObject(parent),
      m_lifetime(std::make_unique<qz::ScreenLifetime>(this, subscriptions)),
      m_selectedScope(new QObject(this)),
      m_selectedLifetime(std::make_unique<qz::ScreenLifetime>(m_selectedScope, subscriptions)),
      m_hover({.resetHoverItem = [this](const QZStockItem &stock) { resetHoverItem(stock); },
               .closeHoverWindow = [this] { closeHoverWindow(); }})
{
    QZFloatingRowsLogic::Options options;
    options.selectedStockStep = true;
    options.filterHongKongWithoutLv2 = true;
    options.subscribeOnlyWithLv2 = false;
    // Made before m_logic, which is given its raw pointer. The services capture this and look up
    // m_rows and m_logic when they run, not when they are set up.
    m_rows = std::make_unique<QZFloatingRowsLogic>(rowServices(), options);
    m_logic = std::make_unique<QZListWinLogic>(listServices(), m_rows.get());

    QZIndexTickerLogic::Services ticker;
    ticker.send = [this] {
        HqRealTimeQueryAllIndexInfoRequest request;
        request.set_apiversion("1");
        qz::Request::Options o;
        o.channel = QStringLiteral("ticker");
        o.sockets = m_sockets;
        qz::Request::send<HqIndexSimpleDataListResponse>(
            m_lifetime->owner(), qz::Request::Connection::Quote, HqRealTimeQueryAllIndexInfoRequestMsgType, &request,
            [this](const HqIndexSimpleDataListResponse &answer) {
                // m_ticker is read when the answer arrives, by which time the assignment further
                // down has filled it.
                m_ticker->changeReloadTypeAction(answer);
                showTicker();
            },
            o);
    };
    ticker.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    ticker.now = [] { return QDateTime::currentDateTime(); };
    ticker.zone = [] { return QTimeZone::systemTimeZone(); };
    m_ticker = std::make_unique<QZIndexTickerLogic>(std::move(ticker));

    QZListWinSearchLogic::Services search;
    search.popUp = [this](const QList<QZSearchStockData> &rows) {
        QZSearViewController *list = searchVC();
        const QRectF content(0, 0, 220, 225);
        // popDown clears m_popWindow, so the first search after a close builds a new pop-up, while
        // further results in an open one only move it and replace its rows.
        if (!m_popWindow) {
            auto *pop = new QZPopWindow(content, m_view);
            pop->setObjectName(QStringLiteral("listWinSearchPopWindow"));
            pop->setContentView(list);
            m_popWindow = pop;
        }
        // 150 left of the box, its bottom 25 above the box's bottom.
        const QPoint box = m_searchView->mapToGlobal(QPoint(0, m_searchView->height()));
        // With the box's bottom at y = 900 on screen, the pop-up's top is at 650 and its bottom at
        // 650 + 225 = 875.
        m_popWindow->move(box.x() - 150, box.y() - 250);
        list->setGeometry(content.toRect());
        // Matches the index that QZListWinSearchLogic has just reset to 0, so the list and the
        // logic start from the same row.
        list->setSelectRow(0);
        list->setData(rows);
        m_popWindow->popUpWindow();
    };
    search.popDown = [this] {
        if (!m_popWindow)
            return;
        // The member is cleared before the closing starts, so a second popDown reached from
        // popDownWindow finds nothing to close and returns.
        QZPopWindow *pop = m_popWindow;
        m_popWindow = nullptr;
        pop->popDownWindow();
        // Detached before the pop-up is deleted: Qt deletes a widget's children with it, and this
        // list is to be used again in the next pop-up.
        if (m_searchVC && m_searchVC->parent() != this) {
            m_searchVC->hide();
            m_searchVC->setParent(nullptr);
        }
        pop->deleteLater();
    };
    search.highlight = [this](int row) {
        QZSearViewController *list = searchVC();
        if (QZTableView *table = list->searchViewTbaleView()) {
            table->selectRowIndexes({row}, false);
            table->scrollRowToVisible(row);
        }
        // The controller's own index is set besides the table's selection, because the next arrow
        // or Return key reads it back through selectRow().
        list->_setSelectRow(row);
    };
    search.open = [this](const QZStockItem &stock) { reloadGEGu(stock); };
    search.addStock = [](const QZStockItem &stock) {
        if (QZOptionalStocksManager *manager = listWinManager())
            manager->addStock(stock);
    };
    search.removeStock = [](const QZStockItem &stock) {
        if (QZOptionalStocksManager *manager = listWinManager())
            manager->removeStock(stock);
    };
    m_search = std::make_unique<QZListWinSearchLogic>(std::move(search));

    // The group lists are followed for the controller's whole life.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    for (const char *name : {QZOptionalStocksManager::kQueryOptionalGroupSuccess,
                             QZOptionalStocksManager::kUpdateGroupCountSuccess})
        center->addObserver(this, QLatin1String(name), QVariant(), [this](const QZNotification &) {
            if (!m_view)
                return;
            // The order counts: the first call refreshes m_tabTags, which knownGroupOr checks the
            // group against, and the last one marks the tab of the group that is selected by then.
            fastOptionalTabViewCount();
            m_logic->selectedOneItem(knownGroupOr(m_logic->selectedGroupId()));
            fastOptionalTabViewCount();
        });
    center->addObserver(this, QLatin1String(UserModel::kWhiteListQueryAStockNotification), QVariant(),
                        [this](const QZNotification &) {
                            if (m_view)
                                stockWhiteListQueryNotification();
                        });
    for (const char *name : {QZOptionalStocksManager::kAddZXStockSuccessNotification,
                             QZOptionalStocksManager::kRemoveZXStockSuccessNotification})
        center->addObserver(this, QLatin1String(name), QVariant(), [this](const QZNotification &) {
            if (m_view)
                m_logic->requestOptionalStockList();
        });

    m_lifetime->setAppearHandler([this] {
        // At once, then every 3 s while shown.
        m_logic->timerTick();
        m_lifetime->repeat(kTimerMs, [this] { m_logic->timerTick(); });
        // This observer is set on each appearance through m_lifetime, unlike the group and
        // white-list observers above, which stay until the destructor removes them.
        m_lifetime->observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                            [this](const QZNotification &) { m_logic->lev2SwitchAction(); });
        // The broker's re-query (a market's new day): the rows' snapshot
        // again, or their changes stay the day before's, against its close.
        qz::Push::observe(m_lifetime->owner(), ToQueryBasicMsgType,
                          [this] { m_rows->refreshAllStockData(); });
        m_logic->viewDidAppear();
    });
    m_lifetime->setDisappearHandler([this] {
        m_logic->viewWillDisappear();
        m_hover.cancel();
        closeHoverWindow();
        // The scroll-end timer went with the lifetime.
        m_isScrolling = false;
        // pos() includes the window frame and size() leaves it out, the same pair that move() and
        // resize() work with.
        if (m_view && m_view->window())
            QZPreferenceManager::setPreferenceValue(
                QZListWinLogic::frameToStore(QRect(m_view->window()->pos(), m_view->window()->size()), QZListWinLogic::primaryScreenBottom()),
                QLatin1String(QZListWinLogic::kFrameKey));
    });
}

QZListWinVC::~QZListWinVC()
{
    // Observers and the event filter go first, so deleting the widgets below brings no hide event
    // or notification back into an object that is being torn down.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_view)
        m_view->removeEventFilter(this);
    // The pop-up was created with m_view as its parent, so it goes before the view. data() is null
    // if it was never opened or is closed already, and deleting null does nothing.
    delete m_popWindow.data();
    m_mouseHoverWC.reset();
    m_tabViewVC.reset();
    delete m_view.data();
}

// Connects the row core to the outside: snapshot requests, the list's subscriptions, push
// observers and user rights. The lambdas use m_lifetime->owner() for requests and observers, which
// ties them to the list's lifetime and not to the selected stock's.
QZFloatingRowsLogic::Services QZListWinVC::rowServices()
{
    QZFloatingRowsLogic::Services s;
    s.requestSnapshot = [this](const QString &codes) {
        HqRealTimeQuerySimplesRequest request;
        request.set_securitycodes(codes.toStdString());
        qz::Request::Options o;
        o.channel = QStringLiteral("snapshot");
        o.sockets = m_sockets;
        o.onFailure = [](const qz::RequestFailure &failure) {
            // Only a refusal is passed on; other kinds of failure are not handled here.
            if (failure.kind == qz::RequestFailure::Kind::Refused)
                QZFloatingRowsLogic::snapshotRefused(failure.code, failure.message);
        };
        qz::Request::send<HqQuerySimpleBySecurityCodesResponse>(
            m_lifetime->owner(), qz::Request::Connection::Quote, HqRealTimeQuerySimplesRequestMsgType, &request,
            [this](const HqQuerySimpleBySecurityCodesResponse &answer) {
                m_rows->snapshotAnswer(answer);
                if (const auto &selected = m_rows->selStockItem()) {
                    for (const auto &row : m_rows->rows())
                        if (row.securitycode() == selected->securitycode()) {
                            // The block's own record too: its next push would
                            // work the change out on the close it held.
                            m_rows->setSelStockItem(row);
                            reloadTopViewDate(row);
                        }
                    // Passes the stock and not an index, since the same stock may sit on another
                    // row after the list was loaded again.
                    m_logic->clickTabToSelectRow(*m_rows->selStockItem());
                } else if (m_rows->rowCount() > 0) {
                    // No row chosen yet: the first one leads the block, selected
                    // as a click selects it, so its pushes reach the block and a
                    // stock added on top does not take the block over.
                    m_logic->selectionChanged(0);
                    reloadTopViewDate(m_rows->rows().first());
                }
            },
            o);
    };
    s.subscribe = [this](const QZFloatingRowsLogic::Pairs &pairs) { m_lifetime->subscribe(pairs, {kListWinQuoteTopic}); };
    s.cancel = [this](const QZFloatingRowsLogic::Pairs &pairs) { m_lifetime->cancel(pairs, {kListWinQuoteTopic}); };
    s.observePushes = [this](bool grey) {
        // Both message types carry a StatisticsNotify, so one handler serves them; the second type
        // is observed only when grey is set.
        auto onPush = [this](const StatisticsNotify &push) { m_rows->applyPush(push); };
        qz::Push::observe<StatisticsNotify>(m_lifetime->owner(), StatisticsMsgType, onPush);
        if (grey)
            qz::Push::observe<StatisticsNotify>(m_lifetime->owner(), StatisticsPreIpoMsgType, onPush);
    };
    s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    s.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    // Before viewDidLoad has made the table, every row counts as visible. Afterwards the table's
    // range is used, whose count can reach beyond the last row.
    s.visibleRange = [this] {
        return m_table ? m_table->visibleRange() : QPair<qsizetype, qsizetype>(0, m_rows->rowCount());
    };
    s.requestGroups = [this] { m_logic->requestOptionalStockList(); };
    return s;
}

// Connects the list logic to group requests, the stored group, the selected stock's subscription
// and the refresh button. The user and system group requests differ in message type but return the
// same response type.
QZListWinLogic::Services QZListWinVC::listServices()
{
    QZListWinLogic::Services s;
    s.systemGroupName = [](const QString &id) {
        QZOptionalStocksManager *manager = listWinManager();
        return manager ? manager->getSystemGroupNameByGroupId(id) : QString();
    };
    // Binds the generation a request was sent with to its answer. groupAnswer gets both, so a late
    // answer for an earlier group can be told from the current one. Both senders below use it and
    // share one channel.
    auto answer = [this](quint64 generation) {
        return [this, generation](const OptStockGroupStocksGetResponse &response) {
            m_logic->groupAnswer(generation, response);
        };
    };
    s.sendUserGroup = [this, answer](const QString &id, quint64 generation) {
        OptStockGroupStocksGetRequest request;
        request.set_id(id.toStdString());
        qz::Request::Options o;
        o.channel = QStringLiteral("group");
        o.sockets = m_sockets;
        qz::Request::send<OptStockGroupStocksGetResponse>(m_lifetime->owner(), qz::Request::Connection::Platform,
                                                          OptStockGroupStocksGetRequestMsgType, &request,
                                                          answer(generation), o);
    };
    s.sendSystemGroup = [this, answer](const QString &index, quint64 generation) {
        OptStockGroupStocksGetBySysGroupRequest request;
        request.set_systemgroupindex(index.toStdString());
        qz::Request::Options o;
        o.channel = QStringLiteral("group");
        o.sockets = m_sockets;
        qz::Request::send<OptStockGroupStocksGetResponse>(m_lifetime->owner(), qz::Request::Connection::Platform,
                                                          OptStockGroupStocksGetBySysGroupRequestMsgType, &request,
                                                          answer(generation), o);
    };
    s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    s.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    s.storeGroup = [](const QString &id) {
        QZPreferenceManager::setPreferenceValue(id, QLatin1String(kListWinGroupKey));
    };
    s.changeSelected = [this](const QStringList &old, const QString &code, const QString &dataType) {
        // Drops the old codes and subscribes the new pair in one call. The pair is then kept in
        // m_selectedPair, because cancelSelected is given no argument and has to know what to
        // cancel.
        m_selectedLifetime->changeStock(old, {{code, dataType}}, {kListWinQuoteTopic});
        m_selectedPair = {code, dataType};
        // Registered on the selected stock's scope, although its pushes go to the same applyPush
        // as the list's.
        qz::Push::observe<StatisticsNotify>(m_selectedScope, StatisticsMsgType,
                                            [this](const StatisticsNotify &push) { m_rows->applyPush(push); });
    };
    s.cancelSelected = [this] {
        m_selectedLifetime->cancel({m_selectedPair}, {kListWinQuoteTopic});
        m_selectedPair = {};
    };
    s.requestTicker = [this] { m_ticker->marketEntertainDiversions(); };
    s.refreshStockWarningSign = [this] { refreshStockWarningSign(); };
    s.setRefreshHidden = [this](bool hidden) {
        // This may be called before viewDidLoad has made the button. Nothing is lost then: the
        // button takes its first state from canReadLv2 when it is built.
        if (m_bmpBtn)
            m_bmpBtn->setHidden(hidden);
    };
    return s;
}

QWidget *QZListWinVC::view()
{
    // viewDidLoad assigns m_view before it builds the rest, so a view() call made during the build
    // returns the same root and does not start a second one.
    if (!m_view)
        viewDidLoad();
    return m_view;
}

// Builds the tab area, quote block, table and bottom bar from top to bottom, then connects the
// logic objects with setView, and selects a group only after that, when there is a table to
// reload. The event filter is installed last, so no show, hide or resize event is handled while
// parts are still missing.
void QZListWinVC::viewDidLoad()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("listWinView"));
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, listWinColor("kTheme_kmain_bg"));
    root->setPalette(palette);
    m_view = root;
    const QColor txt = listWinColor("kTheme_t_main");
    const QColor flat = listWinColor("kTheme_main_stop");

    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_tabTopView = new QWidget(root);
    m_tabTopView->setObjectName(QStringLiteral("tabTopView"));
    m_tabTopView->setFixedHeight(kTabTopHeight);
    auto *tabLayout = new QVBoxLayout(m_tabTopView);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    UpdateTabMenu();
    tabLayout->addStretch(1);
    auto *tabLine = new DrawViewBgColor(listWinColor("kTheme_l_main"), m_tabTopView);
    tabLine->setFixedHeight(1);
    tabLayout->addWidget(tabLine);
    layout->addWidget(m_tabTopView);

    auto *base = new QWidget(root);
    base->setObjectName(QStringLiteral("baseInfoView"));
    base->setFixedHeight(44);
    auto *baseLayout = new QHBoxLayout(base);
    baseLayout->setContentsMargins(8, 2, 8, 2);
    m_codeTxt = listWinLabel(QStringLiteral("codeTxt"), base);
    m_nameTxt = listWinLabel(QStringLiteral("nameTxt"), base);
    m_priceTxt = listWinLabel(QStringLiteral("priceTxt"), base);
    m_zdTxt = listWinLabel(QStringLiteral("zdTxt"), base);
    m_zdfTxt = listWinLabel(QStringLiteral("zdfTxt"), base);
    QFont big = m_priceTxt->font();
    big.setPixelSize(18);
    big.setBold(true);
    m_priceTxt->setFont(big);
    auto *names = new QVBoxLayout;
    names->addWidget(m_nameTxt);
    names->addWidget(m_codeTxt);
    auto *changes = new QVBoxLayout;
    changes->addWidget(m_zdTxt);
    changes->addWidget(m_zdfTxt);
    baseLayout->addLayout(names, 1);
    baseLayout->addWidget(m_priceTxt);
    baseLayout->addLayout(changes);
    for (QLabel *label : {m_codeTxt, m_nameTxt})
        listWinPaintLabel(label, txt);
    for (QLabel *label : {m_priceTxt, m_zdTxt, m_zdfTxt})
        listWinPaintLabel(label, flat);
    m_zdTxt->setAlignment(Qt::AlignRight);
    m_zdfTxt->setAlignment(Qt::AlignRight);
    layout->addWidget(base);
    // Fills the quote block with dashes until a stock is selected.
    removeDefDate();

    m_table = new QZListWinTableView(m_rows.get(), root);
    m_table->clickBlock = [this](qsizetype row) {
        // Has to run first: the quote block below is filled from the selected record, not from the
        // clicked row itself.
        m_logic->selectionChanged(row);
        if (const auto &selected = m_rows->selStockItem())
            reloadTopViewDate(*selected);
        m_table->viewport()->update();
    };
    m_table->doubleClickBlock = [this](qsizetype row) { reloadGEGu(listWinStockOf(m_rows->rows().at(row))); };
    m_table->rightClickBlock = [this](qsizetype row, const QPoint &at) {
        if (QMenu *menu = rightClickMenu(row))
            menu->popup(at);
    };
    // Scrolling settles before the rows on screen are subscribed again.
    m_table->scrolledBlock = [this] {
        m_isScrolling = true;
        // Each scroll step replaces the pending timer. Steps at 0, 200 and 400 ms lead to a single
        // againSubscribe at 900 ms, and until then m_isScrolling is passed on to the hover logic.
        if (m_scrollEnd)
            m_scrollEnd->invalidate();
        m_scrollEnd = m_lifetime->after(500, [this] {
            m_isScrolling = false;
            againSubscribe();
        });
    };
    m_table->mouseInBlock = [this](qsizetype row, int x, const QRect &onScreen) {
        if (row < 0 || row >= m_rows->rowCount())
            return;
        const QZStockItem stock = listWinStockOf(m_rows->rows().at(row));
        // The hover logic decides from the stock, the position within the row and the scrolling
        // state whether the chart is wanted here; if not, the window is neither built nor moved.
        if (!m_hover.mouseIn(stock, x, onScreen.width(), m_isScrolling))
            return;
        // This builds the window if there is none yet, so its size is known for the placement even
        // before it is shown.
        QZAppMiniWindow *window = mouseHoverWC();
        const QScreen *screen = m_view->screen();
        window->move(QZListWinHoverLogic::hoverTopLeft(onScreen, window->size(),
                                                       screen ? screen->geometry().left() : 0));
    };
    m_table->mouseOutBlock = [this] { m_hover.mouseOut(); };
    layout->addWidget(m_table, 1);

    auto *bottom = new QWidget(root);
    bottom->setObjectName(QStringLiteral("bottomView"));
    bottom->setAutoFillBackground(true);
    QPalette bar = bottom->palette();
    bar.setColor(QPalette::Window, listWinColor("kTheme_bottom_bar"));
    bottom->setPalette(bar);
    bottom->setFixedHeight(28);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 0, 4, 0);
    bottomLayout->setSpacing(4);
    m_switchBtn = new QPushButton(QStringLiteral("▾"), bottom);
    m_switchBtn->setObjectName(QStringLiteral("switchBtn"));
    m_switchBtn->setFlat(true);
    m_switchBtn->setFixedSize(18, 18);
    connect(m_switchBtn, &QPushButton::clicked, this, [this] {
        // Opens the menu upwards from the bottom bar, reckoning 24 pixels an entry: three entries
        // put it 72 above the button's top.
        popBtnMenu()->popup(m_switchBtn->mapToGlobal(QPoint(-10, -(m_ticker->menuItems().size() * 24))));
    });
    m_nameDateTxt = listWinLabel(QStringLiteral("nameDateTxt"), bottom);
    m_dateTxt = listWinLabel(QStringLiteral("dateTxt"), bottom);
    m_gdShuiTxt = listWinLabel(QStringLiteral("GDShuiTxt"), bottom);
    m_gdShuiLabel = listWinLabel(QStringLiteral("GDShuiLabel"), bottom);
    for (QLabel *label : {m_nameDateTxt, m_dateTxt, m_gdShuiTxt, m_gdShuiLabel})
        listWinPaintLabel(label, txt);
    m_gdShuiTxt->hide();
    m_gdShuiLabel->hide();
    m_bmpBtn = new QPushButton(bottom);
    m_bmpBtn->setObjectName(QStringLiteral("bmpBtn"));
    m_bmpBtn->setFlat(true);
    m_bmpBtn->setFixedSize(18, 18);
    m_bmpBtn->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZStock_ref"))));
    m_bmpBtn->setHidden(UserModel::currentUser()->canReadLv2());
    connect(m_bmpBtn, &QPushButton::clicked, this, [this] { BMPRefreshDate(); });
    bottomLayout->addWidget(m_switchBtn);
    bottomLayout->addWidget(m_nameDateTxt);
    bottomLayout->addWidget(m_dateTxt);
    bottomLayout->addWidget(m_gdShuiTxt);
    bottomLayout->addWidget(m_gdShuiLabel);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(m_bmpBtn);
    layout->addWidget(bottom);
    m_searchView = new SearchView(bottom);
    bottomLayout->addWidget(m_searchView);
    loadSearchView();

    // These lambdas use m_table without a null test, so setView may be called only once the table
    // exists.
    m_rows->setView({.reloadTable = [this] { m_table->reloadData(); },
                     .reloadCells = [this](qsizetype row) { m_table->reloadCells(row); },
                     .reloadTopView = [this](const QZFloatingRowsLogic::Row &row) { reloadTopViewDate(row); }});
    m_logic->setView({.reloadTable = [this] { m_table->reloadData(); },
                      .setSelectedTag = [this](const QString &tag) {
                          if (m_tabViewVC)
                              m_tabViewVC->setSaveSelectedTag(tag);
                      }});

    // The tabs come first: knownGroupOr checks the stored group against m_tabTags, and while that
    // list is empty it would let any stored id through.
    fastOptionalTabViewCount();
    m_logic->selectedOneItem(knownGroupOr(QZListWinLogic::groupIdFromPreference(
        QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kListWinGroupKey)))));
    root->installEventFilter(this);
}

void QZListWinVC::loadSearchView()
{
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->setFixedSize(70, 20);
    // The last argument makes this controller the receiver of the box's callbacks, which the
    // searchView methods further down pass on to m_search.
    m_searchView->setUpPanelBox(QStringLiteral("代码/拼音"), listWinColor("kTheme_t_edit_def"),
                                listWinColor("kTheme_t_main"), listWinColor("kTheme_bottom_bar"), this);
}

QZSearViewController *QZListWinVC::searchVC()
{
    // Made hidden on first use and then kept, since closing a pop-up detaches the list instead of
    // deleting it.
    if (!m_searchVC)
        m_searchVC = QZSearViewController::makeHidden(m_view, this);
    return m_searchVC;
}

bool QZListWinVC::eventFilter(QObject *watched, QEvent *event)
{
    // The root widget's show and hide events stand in for appear and disappear calls, and a resize
    // is reported to the delegate if there is one. The event is only watched: the base class's
    // result is returned, so it still reaches the widget.
    if (qz::isEventFor(watched, event, QEvent::Show, m_view))
        viewDidAppear();
    else if (qz::isEventFor(watched, event, QEvent::Hide, m_view))
        viewWillDisappear();
    else if (qz::isEventFor(watched, event, QEvent::Resize, m_view) && m_delegate)
        m_delegate->setListWinVCFrame();
    return QObject::eventFilter(watched, event);
}

void QZListWinVC::viewDidAppear()
{
    // A repeated show event is ignored, so the appear handler, with its immediate tick and its
    // repeating timer, runs once per showing.
    if (!m_lifetime->isShown())
        m_lifetime->appear();
}

void QZListWinVC::viewWillDisappear()
{
    // The counterpart of the test in viewDidAppear: the disappear handler, which also stores the
    // window's frame, runs only if the view had appeared.
    if (m_lifetime->isShown())
        m_lifetime->disappear();
}

void QZListWinVC::refreshAllStock()
{
    // Before the view loads there is no group and nothing is sent.
    if (m_view)
        m_rows->refreshAllStock();
}

// Also reached from a click in the tab strip, whose tags are the group ids that
// fastOptionalTabViewCount put into m_tabTags.
void QZListWinVC::selectedOneItem(const QString &groupId)
{
    m_logic->selectedOneItem(groupId);
}

void QZListWinVC::UpdateTabMenu()
{
    // Does nothing without a strip factory or before the tab area exists. The rest of the
    // controller allows for that by testing m_tabViewVC before use.
    if (!m_parts.makeStrip || !m_tabTopView)
        return;
    m_tabViewVC = m_parts.makeStrip(m_tabTopView);
    QWidget *strip = m_tabViewVC->view();
    strip->setObjectName(QStringLiteral("tabViewVC"));
    // Index 0 keeps the strip above the stretch and the dividing line, also when a later strip
    // replaces the first one.
    static_cast<QVBoxLayout *>(m_tabTopView->layout())->insertWidget(0, strip, 1);
    // The strip could call back after this controller is gone. The QPointer is null by then, so
    // the captured this is not touched.
    QPointer<QObject> self(this);
    m_tabViewVC->setClickItemBlock([this, self](const QString &tag) {
        if (self)
            selectedOneItem(tag);
    });
    m_tabViewVC->setUpdateGroupCountBlock([this, self] {
        if (self)
            fastOptionalTabViewCount();
    });
}

// Reads the manager's groups, turns them into tabs and hands them to the strip. It is called on
// load, when groups or counts change, when the strip asks for it and when the strip is replaced.
void QZListWinVC::fastOptionalTabViewCount()
{
    QZOptionalStocksManager *manager = listWinManager();
    if (!manager)
        return;
    const qz::OptionalGroupDict &dict = manager->queryGroupStocks();
    // System groups are listed before custom ones, and fastOptionalTabs makes the tabs from that
    // list and the A-stock flag. The three lists filled below run in parallel: the same index in
    // each describes the same tab.
    QList<QZListWinLogic::Tab> groups;
    for (const auto *list : {&dict.system, &dict.custom})
        for (const auto &group : *list)
            groups.append({group.groupName, group.groupId, group.groupOrderNum.toInt()});
    QStringList titles, orders;
    m_tabTags.clear();
    for (const auto &tab : QZListWinLogic::fastOptionalTabs(groups, UserModel::currentUser()->whiteList().supportAStock())) {
        titles << tab.title;
        m_tabTags << tab.groupId;
        orders << QString::number(tab.orderNum);
    }
    // Only the widget part is skipped without a strip. m_tabTags is already up to date at this
    // point, as knownGroupOr needs it either way.
    if (!m_tabViewVC)
        return;
    m_tabViewVC->setSaveSelectedTag(m_logic->selectedGroupId());
    m_tabViewVC->configData(titles, m_tabTags, orders);
}

// With tags 2 and 7, the id 7 is kept and -1 becomes 2. With no tags there is nothing to check
// against, and the id is returned unchanged.
QString QZListWinVC::knownGroupOr(const QString &groupId) const
{
    // A first start keeps -1, and a group may be gone since: the first tab
    // then, rather than an empty table under no tab.
    if (m_tabTags.isEmpty() || m_tabTags.contains(groupId))
        return groupId;
    return m_tabTags.first();
}

void QZListWinVC::stockWhiteListQueryNotification()
{
    // Dropped first: the new strip takes its place in the same area.
    m_tabViewVC.reset();
    UpdateTabMenu();
    // Fills the new strip using the A-stock flag as it is now. The current group is then selected
    // again and its tab scrolled into view, which needs the tags set here.
    fastOptionalTabViewCount();
    selectedOneItem(m_logic->selectedGroupId());
    scrollTabViewToSelectedItem();
}

void QZListWinVC::scrollTabViewToSelectedItem()
{
    if (!m_tabViewVC)
        return;
    const qint64 index = m_tabViewVC->tagsArrM().indexOf(m_tabViewVC->saveSelectedTag());
    // The index is worked out now but used only after the delay. The strip may have been dropped
    // in the meantime, so it is tested again inside.
    m_lifetime->after(kStripScrollMs, [this, index] {
        if (m_tabViewVC)
            m_tabViewVC->scrollCollectionViewToSelectedItem(index);
    });
}

void QZListWinVC::againSubscribe()
{
    // The old subscription is cancelled before the rows now on screen are taken. If
    // takeVisibleStockData returns nothing, no new subscription follows.
    m_rows->cancelSubscribeOptionalListInfo();
    if (const auto visible = m_rows->takeVisibleStockData())
        m_rows->subscribeOptionalListInfo(*visible);
}

// Shows the group dialog for a stock, making it on first use and keeping it. Only type 1 loads the
// stock and its groups; with any other type the dialog opens with what it last held. Without a
// dialog factory nothing happens.
void QZListWinVC::popOptionalGroupWindowWithStock(const QZStockItem &stock, qint64 type)
{
    if (!m_deleteOperateVC) {
        if (!m_parts.makeDialog)
            return;
        m_deleteOperateVC = m_parts.makeDialog();
        QPointer<QObject> self(this);
        m_deleteOperateVC->setOkBtnClickBlock([this, self] {
            if (!self)
                return;
            // Confirming may have changed the list, so the subscription and the warning signs are
            // renewed, and an emptied list also clears the quote block.
            againSubscribe();
            refreshStockWarningSign();
            if (m_rows->rows().isEmpty())
                removeDefDate();
        });
    }
    QWidget *window = m_deleteOperateVC->window();
    // winId() forces the native window to be created; without it windowHandle() can be null and no
    // transient parent could be set. The same is done for the list window below.
    window->winId();
    QWindow *handle = window->windowHandle();
    // The link from an earlier showing is dropped here and set anew below, for the window that
    // holds the list now.
    if (handle)
        handle->setTransientParent(nullptr);
    if (type == 1) {
        m_deleteOperateVC->setStockItem(stock);
        const QZOptionalStocksManager *manager = listWinManager();
        m_deleteOperateVC->setMenuArr(manager ? manager->configGroupData(1, stock)
                                              : QList<QZOptionalGroupOperateModel>());
    }
    // Above the list window, as its child.
    if (handle && m_view && m_view->window()) {
        m_view->window()->winId();
        handle->setTransientParent(m_view->window()->windowHandle());
    }
    m_deleteOperateVC->becomeFirstResponder();
    window->show();
    QZViewGeometry::centerOnScreen(window);
    window->raise();
    window->activateWindow();
}

// ---- Hover chart ----------------------------------------------------------------

QZAppMiniMouseHoverVC *QZListWinVC::mouseHoverVC()
{
    if (!m_mouseHoverVC)
        m_mouseHoverVC = new QZAppMiniMouseHoverVC;
    return m_mouseHoverVC;
}

QZAppMiniWindow *QZListWinVC::mouseHoverWC()
{
    if (!m_mouseHoverWC) {
        m_mouseHoverWC = std::make_unique<QZAppMiniWindow>(
            QSize(QZAppMiniMouseHoverVC::kWidth, QZAppMiniMouseHoverVC::kHeight));
        m_mouseHoverWC->setObjectName(QStringLiteral("listWinMouseHoverWC"));
        m_mouseHoverWC->setContentView(mouseHoverVC());
        m_mouseHoverWC->setMovableByWindowBackground(false);
        // The list keeps the keyboard while the chart shows.
        m_mouseHoverWC->setAttribute(Qt::WA_ShowWithoutActivating);
        // Ends the chart's lifetime when its window closes, the counterpart of the appear() call
        // in resetHoverItem, as the window and chart are kept for the next hover.
        connect(m_mouseHoverWC.get(), &QZAppMiniWindow::windowWillClose, this, [this] {
            if (m_mouseHoverVC)
                m_mouseHoverVC->klineView()->lifetime().disappear();
        });
    }
    return m_mouseHoverWC.get();
}

// Called by the hover logic with the stock to chart. A hidden window is first tied to the list
// window and shown; an open one stays where it is and only gets the new stock.
void QZListWinVC::resetHoverItem(const QZStockItem &stock)
{
    QZAppMiniWindow *window = mouseHoverWC();
    QZAppMiniMouseHoverVC *chart = mouseHoverVC();
    if (!window->isVisible()) {
        if (m_view && m_view->window()) {
            // Both native windows have to exist before one can be made the transient parent of the
            // other, and this is done before show() so the chart opens above the list.
            m_view->window()->winId();
            window->winId();
            if (QWindow *handle = window->windowHandle())
                handle->setTransientParent(m_view->window()->windowHandle());
        }
        window->show();
        window->raise();
    }
    // Runs also when the window is open already, and before setItem, so that the chart is live by
    // the time it gets its stock.
    chart->klineView()->lifetime().appear();
    chart->setItem(stock);
}

void QZListWinVC::closeHoverWindow()
{
    // Tests the member directly, because mouseHoverWC() would build a window only to close it.
    // That also makes a call harmless when no chart was ever shown.
    if (m_mouseHoverWC && m_mouseHoverWC->isVisible())
        m_mouseHoverWC->close();
}

void QZListWinVC::showTicker()
{
    const auto &text = m_ticker->shown();
    // An answer can arrive before the bottom bar is built or leave nothing to show. The ticker's
    // labels are made together in viewDidLoad, so testing one of them is enough.
    if (!text || !m_nameDateTxt)
        return;
    const auto colour = [](QZIndexTickerLogic::Tone tone) {
        return listWinColor(tone == QZIndexTickerLogic::Tone::Rise   ? "kTheme_main_rise"
                            : tone == QZIndexTickerLogic::Tone::Fall ? "kTheme_main_fall"
                                                                     : "kTheme_main_stop");
    };
    m_nameDateTxt->setText(text->name);
    m_dateTxt->setText(text->price);
    listWinPaintLabel(m_dateTxt, colour(text->tone));
    m_gdShuiTxt->setVisible(text->premiumShown);
    m_gdShuiLabel->setVisible(text->premiumShown);
    m_gdShuiTxt->setText(text->premiumWord);
    m_gdShuiLabel->setText(text->premiumValue);
    listWinPaintLabel(m_gdShuiLabel, colour(text->premiumTone));
}

// Built on first use and kept, so m_checkedTag decides the check mark only then; later the action
// group moves it.
QMenu *QZListWinVC::popBtnMenu()
{
    if (!m_popBtnMenu) {
        auto *menu = new QMenu(m_view);
        menu->setObjectName(QStringLiteral("popBtnMenu"));
        // An action group is exclusive by default, so choosing one entry unchecks the one before.
        auto *group = new QActionGroup(menu);
        for (const auto &item : m_ticker->menuItems()) {
            QAction *action = menu->addAction(item.title);
            action->setCheckable(true);
            action->setChecked(item.tag == m_checkedTag);
            group->addAction(action);
            // Copied for the lambda, which runs when the entry is chosen, after the loop's item is
            // gone.
            const int tag = item.tag;
            connect(action, &QAction::triggered, this, [this, tag] { additem(tag); });
        }
        m_popBtnMenu = menu;
    }
    return m_popBtnMenu;
}

void QZListWinVC::additem(int tag)
{
    m_checkedTag = tag;
    m_ticker->additem(tag);
}

void QZListWinVC::BMPRefreshDate()
{
    m_rows->refreshAllStock();
}

// Shared by a double click on a row and a pick in the search list. The main window is given the
// stock before it is brought forward, so it does not first show its previous page.
void QZListWinVC::reloadGEGu(const QZStockItem &stock)
{
    if (m_searchView)
        m_searchView->clearBtnClick();
    QZMainWindowHook::swithToModuleWithStock(1, &stock);
    QZMainWindowHook::showMainWindow();
}

void QZListWinVC::refreshStockWarningSign()
{
    if (m_rows->rows().isEmpty())
        return;
    StockRemindSignGetRequest request;
    for (const auto &row : m_rows->rows())
        request.add_stockcode(row.securitycode());
    qz::Request::Options o;
    o.channel = QStringLiteral("signs");
    o.sockets = m_sockets;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime->owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) {
            // Replaces the signs as a whole. rightClickMenu reads them when it builds a menu, so
            // one opened before the answer arrives still goes by the previous signs.
            m_signs = QList<StockRemindSign>(answer.stockremindsign().begin(), answer.stockremindsign().end());
        },
        o);
}

void QZListWinVC::reloadTopViewDate(const QZFloatingRowsLogic::Row &row)
{
    // The row core and the snapshot answer both lead here. The labels are made together, so
    // testing the first covers all five.
    if (!m_codeTxt)
        return;
    m_codeTxt->setText(QZFloatingRowsLogic::codeShowed(QString::fromStdString(row.securitycode())));
    m_nameTxt->setText(QString::fromStdString(row.name()));
    // Price, change and percentage come from one call on the row, and its single tone colours all
    // three, so the figures cannot disagree in colour.
    const auto block = QZFloatingRowsLogic::quoteBlock(row);
    m_priceTxt->setText(block.price);
    m_zdTxt->setText(block.change);
    m_zdfTxt->setText(block.percent);
    const char *key = block.tone == QZFloatingRowsLogic::Tone::Rise   ? "kTheme_main_rise"
                      : block.tone == QZFloatingRowsLogic::Tone::Fall ? "kTheme_main_fall"
                                                                      : "kTheme_main_stop";
    for (QLabel *label : {m_priceTxt, m_zdTxt, m_zdfTxt})
        listWinPaintLabel(label, listWinColor(key));
}

void QZListWinVC::removeDefDate()
{
    if (!m_codeTxt)
        return;
    for (QLabel *label : {m_codeTxt, m_nameTxt, m_priceTxt, m_zdTxt, m_zdfTxt})
        label->setText(QStringLiteral("----"));
    // The last stock's rise or fall colour goes with its figures.
    for (QLabel *label : {m_priceTxt, m_zdTxt, m_zdfTxt})
        listWinPaintLabel(label, listWinColor("kTheme_main_stop"));
}

// Builds a fresh menu each time, as the entries depend on the row and on the signs received so
// far. The previous menu is deleted first. A row outside the list gives null, which the table's
// right-click block tests before it opens the menu.
QMenu *QZListWinVC::rightClickMenu(qsizetype row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return nullptr;
    delete m_rightClickMenu.data();
    auto *menu = new QMenu(m_view);
    menu->setObjectName(QStringLiteral("rightClickMenu"));
    for (const auto &item : QZListWinLogic::rowMenu(m_rows->rows().at(row), m_signs)) {
        QAction *action = menu->addAction(item.title);
        action->setEnabled(item.enabled);
        const auto kind = item.action;
        const QString title = item.title;
        connect(action, &QAction::triggered, this, [this, row, kind, title] { openRowMenuAction(row, kind, title); });
    }
    m_rightClickMenu = menu;
    return menu;
}

void QZListWinVC::openRowMenuAction(qsizetype row, QZListWinLogic::MenuAction action, const QString &title)
{
    // Checked again because the list may have become shorter while the menu was open.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const QZStockItem stock = listWinStockOf(m_rows->rows().at(row));
    switch (action) {
    case QZListWinLogic::MenuAction::Remove:
        popOptionalGroupWindowWithStock(stock, 1);
        break;
    case QZListWinLogic::MenuAction::Alert:
        // The entry's title tells the two cases apart: the flag is true for 添加预警 and false for any
        // other title. That text therefore has to match the one rowMenu produces.
        if (alertBlock)
            alertBlock(stock, title == QStringLiteral("添加预警"));
        refreshStockWarningSign();
        break;
    case QZListWinLogic::MenuAction::Trade:
        if (tradeBlock)
            tradeBlock(stock);
        break;
    }
}

void QZListWinVC::searchViewPopUpWindow(SearchView *, const QList<QZSearchStockData> &rows)
{
    m_search->searchViewPopUpWindow(rows);
}

void QZListWinVC::searchViewPopDownWindow(SearchView *)
{
    m_search->searchViewPopDownWindow();
}

void QZListWinVC::searchViewEnterItem(SearchView *)
{
    // The list keeps its own selected row, which a click or hover there may have moved. It is
    // copied over before Return, so the pick starts from the row the user sees.
    m_search->setSelectRow(searchVC()->selectRow());
    m_search->searchViewEnterItem();
}

void QZListWinVC::searchViewMoveUpItem(SearchView *)
{
    // If a hover has moved the list to row 3, the key moves on from 3 and not from the row the
    // last key press reached.
    m_search->setSelectRow(searchVC()->selectRow());
    m_search->searchViewMoveUpItem();
}

void QZListWinVC::searchViewMoveDownItem(SearchView *)
{
    m_search->setSelectRow(searchVC()->selectRow());
    m_search->searchViewMoveDownItem();
}

void QZListWinVC::searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row)
{
    // A click brings its own row data, so no index has to be copied first as for the keys.
    m_search->searchVcDidSelectedItem(row);
}

void QZListWinVC::searchVcAddSelectedItem(QZSearViewController *, const QZStockItem &item)
{
    // Adding and removing leave the pop-up open, so several stocks can be handled in turn; of the
    // list's three callbacks, only choosing a row closes it.
    m_search->searchVcAddSelectedItem(item);
}

void QZListWinVC::searchVcRemoveSelectedItem(QZSearViewController *, const QZStockItem &item)
{
    m_search->searchVcRemoveSelectedItem(item);
}
