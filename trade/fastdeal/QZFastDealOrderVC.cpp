/*
 * Shows positions, today's orders and condition orders under one tab strip, with a single panel
 * lying in the current view at a time. All three panels are built once for a fixed market;
 * choosing a tab reloads that panel, swaps it in and stores the choice. Reloading and locking act
 * on the tab in m_currentIndex, so that index and m_contentBgVC have to change together. The
 * grids' column layouts are written to the preferences when viewWillDisappear() is called, which
 * must happen while the panels still exist.
 */
#include "trade/fastdeal/QZFastDealOrderVC.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/positions/QZAccountsListView.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTabView.h"

namespace {

QColor fastOrderColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A missing grid gives an empty list, which mergedColumns() takes as "keep what is stored", so a
// panel without a grid doesn't wipe its saved columns.
QVariantList fastOrderGridRecords(const QZTableGrid *grid)
{
    return grid ? qz::tradelist::columnRecords(grid->gridColumns()) : QVariantList();
}

} // namespace

QZFastDealOrderVC::QZFastDealOrderVC(qint64 marketType, QWidget *parent)
    : QWidget(parent), m_marketType(marketType)
{
    setObjectName(QStringLiteral("QZFastDealOrderVC"));
    viewDidLoad();
}

QZFastDealOrderVC::~QZFastDealOrderVC()
{
    // The strip holds this object as its delegate and is a child widget, so it outlives this
    // destructor's body; it is detached first so that it can't call back into a half-destroyed
    // object.
    m_tabMenu->setDelegate(nullptr);
    // The shown panel lies in currentView; the others belong to nobody.
    for (QWidget *panel : {static_cast<QWidget *>(m_accountView), static_cast<QWidget *>(m_orderListView)})
        if (panel && !panel->parentWidget())
            delete panel;
}

QZFastDealOrderVC *QZFastDealOrderVC::creatFastDealOrderMarketType(qint64 marketType, QWidget *parent)
{
    return new QZFastDealOrderVC(marketType, parent);
}

QString QZFastDealOrderVC::tabKey(qint64 marketType)
{
    return QLatin1String(marketType == 2 ? kUSTabKey : kHKTabKey);
}

QString QZFastDealOrderVC::columnKey(qint64 marketType)
{
    return QLatin1String(marketType == 2 ? kUSColumnKey : kHKColumnKey);
}

// The position in the outer list names the grid: 0 positions, 1 orders, 2 condition orders. With
// [A, B, C] stored and only a new orders list X, the result is [A, X, C].
QVariantList QZFastDealOrderVC::mergedColumns(const QVariantList &stored, const QVariantList &positions,
                                              const QVariantList &orders, const QVariantList &condiOrders)
{
    // With nothing stored there is no entry to keep, so the lists go in as they are, empty ones
    // included, and the result still has three entries.
    if (stored.isEmpty())
        return {QVariant(positions), QVariant(orders), QVariant(condiOrders)};
    QVariantList merged = stored;
    // A stored value shorter than three lists (never written here) grows to three.
    while (merged.size() < 3)
        merged.append(QVariant(QVariantList()));
    const QVariantList lists[] = {positions, orders, condiOrders};
    for (int i = 0; i < 3; ++i)
        if (!lists[i].isEmpty())
            merged[i] = QVariant(lists[i]);
    return merged;
}

// Runs from the constructor. The panels are built and placed before the stored tab is selected,
// because selecting a tab uses all three of them.
void QZFastDealOrderVC::viewDidLoad()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, fastOrderColor("kTheme_kmain_bg2"));
    setPalette(palette);

    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("fastOrderTopView"));
    m_line = new DrawViewBgColor(fastOrderColor("kTheme_f_main"), this);
    m_line->setObjectName(QStringLiteral("fastOrderLine"));
    m_currentView = new QWidget(this);
    m_currentView->setObjectName(QStringLiteral("fastOrderCurrentView"));

    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    m_tabMenu = new QZTabView({QStringLiteral("账户持仓"), QStringLiteral("今日订单"), QStringLiteral("条件单")},
                              font, fastOrderColor("kTheme_t_main"), fastOrderColor("kTheme_t_focus1"),
                              fastOrderColor("kTheme_kmain_bg2"), fastOrderColor("kTheme_btnc_down2"), {},
                              {}, false, this, 0, m_topView);
    m_tabMenu->setObjectName(QStringLiteral("fastOrderTabMenu"));

    // Positions are the starting panel and the only one created inside the current view; the other
    // two stay hidden until their tab is chosen.
    m_currentIndex = 0;
    m_accountView = new QZAccountsListView(QRect(), m_marketType, true, QVariantList(), m_currentView);
    m_contentBgVC = m_accountView;
    m_orderListView = new QZOrderListView(m_marketType, 12, true, QVariantList());
    m_orderListView->hide();
    m_condiOrderListVC = QZCondiOrderListVC::initWithMarketType(m_marketType, true, QVariantList(), this);
    m_condiOrderListVC->view()->hide();
    placePanel();

    // A stored 0, none or an index without a tab leaves the positions shown.
    m_tabMenu->selectTab(QZPreferenceManager::getPreferenceValueByKey(tabKey(m_marketType)).toLongLong());
}

// The numbers follow the order of the tab titles, and the switches that reload and lock use the
// same ones; a new or moved tab has to be changed in all of them.
QWidget *QZFastDealOrderVC::panelOf(qint64 index) const
{
    switch (index) {
    case 1:
        return m_orderListView;
    case 2:
        return m_condiOrderListVC->view();
    default:
        return m_accountView;
    }
}

// Index and panel are set before the reload, since refreshFastOrderListVC() picks what to load, or
// to empty while locked, from m_currentIndex.
void QZFastDealOrderVC::tabViewDidSelectIndex(QZTabView *, qint64 index)
{
    m_currentIndex = index;
    m_contentBgVC = panelOf(index);
    refreshFastOrderListVC();
    // findChildren returns its own list, so taking children out of the view inside the loop
    // doesn't disturb the iteration. A panel taken out has no parent to delete it, which is why
    // the destructor looks for parentless ones.
    for (QWidget *child : m_currentView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_contentBgVC) {
            child->hide();
            child->setParent(nullptr);
        }
    }
    // Setting a new parent leaves a widget hidden, even if it was visible before; placePanel()
    // then sizes it and shows it again.
    if (m_contentBgVC && m_contentBgVC->parentWidget() != m_currentView)
        m_contentBgVC->setParent(m_currentView);
    placePanel();
    QZPreferenceManager::setPreferenceValue(index, tabKey(m_marketType));
}

void QZFastDealOrderVC::refreshFastOrderListVC()
{
    // Locked, no rows are asked: a tab chosen or a market opened while
    // locked shows its panel empty, as the lock left the shown one.
    if (!UserModel::currentUser()->hasLoginStockAccount()) {
        removeFastOrderListDate();
        return;
    }
    // The positions are re-priced whichever tab is shown, while a full reload goes just to the
    // shown panel.
    m_accountView->refreshAccountsListHqDate();
    switch (m_currentIndex) {
    case 0:
        m_accountView->refreshAccountsListView(true);
        break;
    case 1:
        m_orderListView->refreshOrderListView();
        break;
    case 2:
        m_condiOrderListVC->refreshCondiOrder();
        break;
    default:
        break;
    }
}

// The hidden panels aren't touched here. If one is chosen while trading is still locked, the tab
// change runs refreshFastOrderListVC(), which comes back to this method for the new index.
void QZFastDealOrderVC::removeFastOrderListDate()
{
    switch (m_currentIndex) {
    case 0:
        m_accountView->setIsLock(true);
        break;
    case 1:
        m_orderListView->setIsLock(true);
        break;
    case 2:
        m_condiOrderListVC->setIsLock(true);
        break;
    default:
        break;
    }
}

// Reads the columns from the live grids and merges them over the stored value, so it must run
// before the panels are deleted. Calling it again just saves the current state once more.
void QZFastDealOrderVC::viewWillDisappear()
{
    const QString key = columnKey(m_marketType);
    const QVariantList value = mergedColumns(
        QZPreferenceManager::getPreferenceValueByKey(key).toList(),
        fastOrderGridRecords(m_accountView->tableGrid()),
        fastOrderGridRecords(m_orderListView->orderTableGrid()),
        fastOrderGridRecords(m_condiOrderListVC->tableGrid()));
    QZPreferenceManager::setPreferenceValue(value, key);
    m_orderListView->closeAmendOrderWindow();
}

void QZFastDealOrderVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

// Lays out everything from the widget's current size, so it can be called at any time after the
// views exist. At a height of 300 the bar takes 0 to 23, the line sits at 24, and the current view
// starts at 25 with a height of 275.
void QZFastDealOrderVC::placePanel()
{
    const int w = width();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    // The strip overhangs the bar's leading edge by one point and stops one
    // point above its bottom.
    m_tabMenu->setGeometry(-1, 0, kTabWidth, kTopHeight - 1);
    m_line->setGeometry(0, kTopHeight, w, 1);
    m_currentView->setGeometry(0, kTopHeight + 1, w, std::max(0, height() - kTopHeight - 1));
    if (m_contentBgVC) {
        // The panel starts one point above the view, which clips its top row of pixels; the extra
        // point of height keeps its bottom edge level with the view's.
        m_contentBgVC->setGeometry(0, -1, m_currentView->width(), m_currentView->height() + 1);
        m_contentBgVC->show();
    }
}
