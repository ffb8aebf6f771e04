#include "market/module/QZMarketVC.h"

#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "market/ashare/QZHSMarket.h"
#include "market/hk/QZHKMarket.h"
#include "market/module/QZMarketWatchlistFactory.h"
#include "market/panel/QZMarketSatelliteInfoView.h"
#include "market/us/QZUSMarket.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QColor marketVCColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QWidget *marketVCColoured(const char *key, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setAttribute(Qt::WA_StyledBackground);
    // The colour passes down to every widget inside; the scrollers' strips
    // lie over their views' content and stay see-through, or a chart's date
    // line or a list's last row would be painted over.
    view->setStyleSheet(QStringLiteral("* { background:%1; } #qt_scrollarea_hcontainer, #qt_scrollarea_vcontainer "
                                       "{ background: transparent; }")
                            .arg(marketVCColor(key).name()));
    return view;
}

} // namespace

namespace {

QPointer<QZMarketVC> &currentMarketVC()
{
    static QPointer<QZMarketVC> market;
    return market;
}

} // namespace

QZMarketVC *QZMarketVC::current()
{
    return currentMarketVC().data();
}

QZMarketVC::QZMarketVC(QObject *parent) : QObject(parent)
{
    currentMarketVC() = this;
    qz::QZMarketModuleLogic::Services s;
    // The answer comes back as "KQZNotificationQueryOptionalGroupSuccess";
    // without one the shown page still loads, from the groups held.
    s.requestZXStockList = [this] {
        QPointer<QZMarketVC> self(this);
        const auto withoutAnswer = [self] {
            QMetaObject::invokeMethod(
                self, [self] { if (self) self->m_logic.queryZXStockCallBack(); }, Qt::QueuedConnection);
        };
        if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
            manager->requestZXStockList(withoutAnswer);
        else
            withoutAnswer();
    };
    s.optionalStockCount = [] {
        const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        return manager ? qint64(manager->queryAllOptionalStocks().size()) : qint64(0);
    };
    s.clearOptionalStocks = [] {
        if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
            manager->clearOptionalStocks();
    };
    s.systemGroupDict = [] {
        const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        return manager ? manager->getSystemGroupDictFromUserPath() : QVariantMap();
    };
    s.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    s.sendLevel2In = [] { UserModel::currentUser()->_hkLevel2InCount(); };
    s.preference = [](const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); };
    s.setPreference = [](const QVariant &value, const QString &key) {
        QZPreferenceManager::setPreferenceValue(value, key);
    };
    s.pushPreView = [](const QVariantMap &record) { QZStackArea::shareStackManager()->pushPreView(record); };
    m_logic.setServices(s);
    connect(&m_logic, &qz::QZMarketModuleLogic::pageShown, this, &QZMarketVC::showPage);
    connect(&m_logic, &qz::QZMarketModuleLogic::rightLayoutChanged, this, &QZMarketVC::applyRightLayout);
    connect(&m_logic, &qz::QZMarketModuleLogic::aStockTabChanged, this, [this](bool shown) {
        if (m_tabMenu)
            m_tabMenu->hiddenTabViewWithIndexArr({3}, shown);
    });
    connect(&m_logic, &qz::QZMarketModuleLogic::stripSelected, this, [this](qint64 index) {
        if (m_tabMenu && m_tabMenu->currentIndex() != index)
            m_tabMenu->selectTab(index, false);
    });
}

QZMarketVC::~QZMarketVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
    delete m_view.data();
}

void QZMarketVC::buildPages()
{
    const qz::QZMarketWatchlistFactory::Page watchlist = qz::QZMarketWatchlistFactory::make(this);
    m_watchlistOwner = watchlist.owner;
    m_watchlistView = watchlist.view;
    m_watchlistPage = watchlist.page;
    if (m_watchlistPage)
        m_watchlistPage->setContainer({[this](const QVariantMap &m) { sendDataFrom(0, m); }, [this] { threeSecondsRefresh(); },
                                       [this](bool wanted) { m_logic.refreshLayoutRightView(wanted); }});
    m_hkMarket = new QZHKMarket(m_contentView);
    m_hkMarket->hide();
    m_hkMarket->hkMarkBlock = [this](const QZStockItem &stock) {
        if (m_markBlock)
            m_markBlock(stock);
    };
    m_hkMarket->hkMarkDealBlock = [this](const QZStockItem &stock) {
        if (m_markDealBlock)
            m_markDealBlock(stock);
    };
    connect(m_hkMarket->logic(), &QZHKMarketLogic::sendData, this,
            [this](const QVariantMap &m) { sendDataFrom(1, m); });
    connect(m_hkMarket->logic(), &QZHKMarketLogic::threeSecondsRefresh, this, &QZMarketVC::threeSecondsRefresh);
    connect(m_hkMarket->logic(), &QZHKMarketLogic::refreshLayoutRightView, this,
            [this](bool shown) { m_logic.refreshLayoutRightView(shown); });
    m_usMarket = new QZUSMarket(m_contentView);
    m_usMarket->hide();
    m_hsMarket = new QZHSMarket(m_contentView);
    m_hsMarket->hide();
    for (QZListPageVC *page : {static_cast<QZListPageVC *>(m_usMarket), static_cast<QZListPageVC *>(m_hsMarket)}) {
        QZListPageLogic *logic = page->pageLogic();
        const qint64 index = page == m_usMarket ? 2 : 3;
        connect(logic, &QZListPageLogic::sendData, this,
                [this, index](const QVariantMap &m) { sendDataFrom(index, m); });
        connect(logic, &QZListPageLogic::threeSecondsRefresh, this, &QZMarketVC::threeSecondsRefresh);
        connect(logic, &QZListPageLogic::refreshLayoutRightView, this,
                [this](bool shown) { m_logic.refreshLayoutRightView(shown); });
        connect(logic, &QZListPageLogic::refreshKLineWithData, this,
                [this](const QZStockItem &stock) { refreshKLineWithData(QVariant::fromValue(stock)); });
        connect(logic, &QZListPageLogic::openStock, this, [this](const QZStockItem &stock) {
            if (m_markBlock)
                m_markBlock(stock);
        });
    }
    m_logic.setPage(0, m_watchlistPage);
    m_logic.setPage(1, m_hkMarket->logic());
    m_logic.setPage(2, m_usMarket->logic());
    m_logic.setPage(3, m_hsMarket->logic());
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->addObserver(this, QStringLiteral("KQZNotificationHqInitSuccess"), QVariant(),
                        [this](const QZNotification &) { m_hkMarket->logic()->hqInitSuccess(); });
    center->addObserver(this, QString::fromLatin1(UserModel::kWhiteListQueryAStockNotification),
                        QVariant(),
                        [this](const QZNotification &) { m_logic.updateAStockTabMenu(); });
    center->addObserver(this, QStringLiteral("KQZNotificationQueryOptionalGroupSuccess"),
                        QVariant(),
                        [this](const QZNotification &) { m_logic.queryZXStockCallBack(); });
}

QWidget *QZMarketVC::view()
{
    if (m_view)
        return m_view;
    auto *root = marketVCColoured("kTheme_kmain_bg", nullptr);
    root->setObjectName(QStringLiteral("marketView"));
    m_view = root;
    auto *row = new QHBoxLayout(root);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *left = new QWidget(root);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = marketVCColoured("kTheme_kmain_bg2", left);
    top->setObjectName(QStringLiteral("topMenuRightView"));
    top->setFixedHeight(kTopMenuHeight);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 6, 0);
    QFont font;
    font.setPointSizeF(12);
    m_tabMenu = new QZTabView({QStringLiteral("自选"), QStringLiteral("港股"), QStringLiteral("美股"),
                               QStringLiteral("沪深")},
                              font, marketVCColor("kTheme_t_main"), marketVCColor("kTheme_t_focus1"),
                              marketVCColor("kTheme_kmain_bg2"), marketVCColor("kTheme_btnc_down2"), {}, {}, false, this, 0,
                              top);
    m_tabMenu->setObjectName(QStringLiteral("marketTabMenu"));
    m_tabMenu->setFixedWidth(4 * 72);
    topRow->addWidget(m_tabMenu);
    topRow->addStretch(1);
    m_shrinkBtn = new QZTipsButton(top);
    m_shrinkBtn->setObjectName(QStringLiteral("marketShrinkBtn"));
    m_shrinkBtn->setFixedSize(18, 18);
    m_shrinkBtn->setNeedHover(true);
    m_shrinkBtn->setTipViewSize(QSizeF(84.0, 18.0));
    m_shrinkBtn->setClickBlock([this](QZTipsButton *) {
        m_logic.shrinkBtnClick();
    });
    topRow->addWidget(m_shrinkBtn);
    column->addWidget(top);
    auto *line = marketVCColoured("kTheme_f_main", left);
    line->setObjectName(QStringLiteral("fengeLineView"));
    line->setFixedHeight(1);
    column->addWidget(line);
    m_contentView = new QWidget(left);
    m_contentView->setObjectName(QStringLiteral("marketContentView"));
    auto *contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_contentView, 1);
    row->addWidget(left, 1);
    m_rightView = marketVCColoured("kTheme_kmain_bg", root);
    m_rightView->setObjectName(QStringLiteral("marketRightView"));
    m_rightView->setFixedWidth(QZMarketSatelliteInfoView::kWidth + 1);
    auto *rightLayout = new QHBoxLayout(m_rightView);
    rightLayout->setContentsMargins(1, 0, 0, 0);
    m_infoView = QZMarketSatelliteInfoView::marketSatelliteInfoView();
    m_infoView->setParent(m_rightView);
    // The panel's charts follow pushes only while the module is shown.
    m_lifetime.setAppearHandler([this] { m_infoView->viewWillAppear(); });
    m_lifetime.setDisappearHandler([this] {
        // Esc brings the module back.
        QZStackArea::shareStackManager()->push(
            qz::QZStackEntry::forModule(m_view, QZMainWindowHook::kMarketTab));
        m_infoView->viewWillDisappear();
    });
    if (m_lifetime.isShown())
        m_infoView->viewWillAppear();
    rightLayout->addWidget(m_infoView);
    row->addWidget(m_rightView);

    buildPages();
    m_logic.load();
    applyRightLayout();
    return m_view;
}

QWidget *QZMarketVC::pageView(qint64 index) const
{
    switch (index) {
    case 0:
        return m_watchlistView;
    case 1:
        return m_hkMarket;
    case 2:
        return m_usMarket;
    case 3:
        return m_hsMarket;
    }
    return nullptr;
}

void QZMarketVC::showPage(qint64 index)
{
    if (!m_contentView)
        return;
    QWidget *next = pageView(index);
    if (m_shownPage && m_shownPage != next) {
        if (m_shownPage == m_hkMarket)
            m_hkMarket->pageWillDisappear();
        else if (auto *page = qobject_cast<QZListPageVC *>(m_shownPage.data()))
            page->pageWillDisappear();
        m_shownPage->hide();
        m_contentView->layout()->removeWidget(m_shownPage);
    }
    m_shownPage = next;
    if (!next)
        return;
    next->setParent(m_contentView);
    m_contentView->layout()->addWidget(next);
    next->show();
    if (next == m_hkMarket)
        m_hkMarket->pageDidAppear();
    else if (auto *page = qobject_cast<QZListPageVC *>(next))
        page->pageDidAppear();
}

void QZMarketVC::applyRightLayout()
{
    if (!m_rightView)
        return;
    m_rightView->setVisible(m_logic.rightMargin() > 0);
    m_shrinkBtn->setVisible(!m_logic.shrinkBtnHidden());
    m_shrinkBtn->setState(m_logic.shrinkBtnState());
    m_shrinkBtn->setImageName(QZSkinThemeManager::shareSkinManager()->imageStringForName(m_logic.shrinkImageName()));
    m_shrinkBtn->setText(m_logic.shrinkTipText());
}

void QZMarketVC::tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
{
    (void)tabView;
    m_logic.tabViewDidSelectIndex(index);
}

void QZMarketVC::jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu, const std::optional<QVariantMap> &thirdMenuDic)
{
    view();
    m_logic.jumpToFirstMenu(firstMenu, secondMenu, thirdMenuDic);
}

void QZMarketVC::escBackToFirstMenu(qint64 firstMenu, qint64 secondMenu)
{
    m_logic.escBackToFirstMenu(firstMenu, secondMenu);
}

void QZMarketVC::reloadTableData(qint64 listCode, const QString &sortKey, qint64 orderDirection)
{
    view();
    m_logic.reloadTableData(listCode, sortKey, orderDirection);
}

QObject *QZMarketVC::hkMarketVc() const
{
    return m_hkMarket;
}

QObject *QZMarketVC::usMarketVC() const
{
    return m_usMarket;
}

void QZMarketVC::refreshStock()
{
    if (m_logic.isLoaded())
        m_logic.refreshStock();
}

void QZMarketVC::requsetScoktList()
{
    if (m_logic.isLoaded())
        m_logic.requsetScoktList();
}

void QZMarketVC::sendData(const QVariant &selection)
{
    if (m_infoView && selection.typeId() == QMetaType::QVariantMap && !selection.toMap().isEmpty())
        m_infoView->requestWithSelectedStockItemDict(selection.toMap());
}

void QZMarketVC::sendDataFrom(qint64 page, const QVariant &selection)
{
    // A hidden page still loads (the watchlist at sign-in, say); its first
    // row must not replace the row of the list on show.
    if (page == m_logic.curentIndex())
        sendData(selection);
}

void QZMarketVC::refreshKLineWithData(const QVariant &item)
{
    if (m_infoView && item.isValid())
        m_infoView->refreshKLineChartWithItem(item);
}

void QZMarketVC::threeSecondsRefresh()
{
    if (m_infoView)
        m_infoView->threeSecondRefresh();
}
