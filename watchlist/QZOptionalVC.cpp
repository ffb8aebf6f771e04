/*
 * Builds the watchlist page the first time it is needed and relays between its parts and the
 * market module. Calls that act on the page go through view() first, which runs viewDidLoad() when
 * no widget exists, so m_logic is set before it is used. Signals from the logic objects go on to
 * m_container, while Show and Hide events on the page widget start and stop the stock list. The
 * older market lists are built apart from the page, on request, and report to the same container.
 */
#include "watchlist/QZOptionalVC.h"

#include "common/QZSkinThemeManager.h"
#include "market/legacy/QZMarketAll.h"
#include "market/legacy/QZZxHkMarket.h"
#include "market/legacy/QZZxUSMarket.h"
#include "uikit/QZEventFilter.h"
#include "watchlist/QZOptionalLogic.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/QZSubOptionalStockVC.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

QZOptionalVC::QZOptionalVC(QObject *parent) : QObject(parent) {}

QZOptionalVC::~QZOptionalVC()
{
    // These widgets are made without a parent, so the page deletes them. A QPointer turns null
    // when something else, such as a later parent, has destroyed the widget first, and deleting
    // null does nothing. The strip and the grid go with m_view.
    delete m_marketAll.data();
    delete m_hkMarketVc.data();
    delete m_usMarketVC.data();
    delete m_view.data();
}

void QZOptionalVC::adoptOlderList(QZBaseMarketViewController *list)
{
    QZLegacyListLogic *logic = list->logic();
    // m_container is read at each signal, so a container set after this connection still gets the
    // messages.
    connect(logic, &QZLegacyListLogic::sendData, this, [this](const QVariantMap &selection) {
        if (m_container.sendData)
            m_container.sendData(selection);
    });
    connect(logic, &QZLegacyListLogic::refreshLayoutRightView, this, [this](bool wanted) {
        if (m_container.refreshLayoutRightView)
            m_container.refreshLayoutRightView(wanted);
    });
    // The closures are stored in the list's logic and are not cut off when the page dies, as the
    // connections above are, so they check a QPointer. The page's blocks are read at call time and
    // may be set later.
    QPointer<QZOptionalVC> self(this);
    logic->stockBlock = [self](const QZStockItem &stock) {
        if (self && self->markTwoBlock)
            self->markTwoBlock(stock);
    };
    logic->dealBlock = [self](const QZStockItem &stock) {
        if (self && self->markTwoDealBlock)
            self->markTwoDealBlock(stock);
    };
}

QZMarketAll *QZOptionalVC::marketAll()
{
    // A list destroyed from outside leaves the QPointer null, so the next call builds and wires a
    // new one.
    if (!m_marketAll) {
        m_marketAll = new QZMarketAll;
        m_marketAll->setObjectName(QStringLiteral("QZMarketAll"));
        adoptOlderList(m_marketAll);
    }
    return m_marketAll;
}

QZZxHkMarket *QZOptionalVC::hkMarketVc()
{
    if (!m_hkMarketVc) {
        m_hkMarketVc = new QZZxHkMarket;
        m_hkMarketVc->setObjectName(QStringLiteral("QZZxHkMarket"));
        adoptOlderList(m_hkMarketVc);
    }
    return m_hkMarketVc;
}

QZZxUSMarket *QZOptionalVC::usMarketVC()
{
    if (!m_usMarketVC) {
        m_usMarketVC = new QZZxUSMarket;
        m_usMarketVC->setObjectName(QStringLiteral("QZZxUSMarket"));
        adoptOlderList(m_usMarketVC);
    }
    return m_usMarketVC;
}

QWidget *QZOptionalVC::view()
{
    if (!m_view)
        viewDidLoad();
    return m_view;
}

QZOptionalTabViewVC *QZOptionalVC::tabViewVC()
{
    view();
    return m_tabViewVC;
}

QZSubOptionalStockVC *QZOptionalVC::stockVC()
{
    view();
    return m_stockVC;
}

void QZOptionalVC::viewDidLoad()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("QZOptionalVC"));
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName(QStringLiteral("kTheme_kmain_bg")));
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The top bar: the strip, 30 high, 5 above the bar's bottom.
    auto *topMenu = new QWidget(root);
    topMenu->setObjectName(QStringLiteral("topMenu"));
    auto *bar = new QVBoxLayout(topMenu);
    bar->setContentsMargins(0, 0, 0, 5);
    m_tabViewVC = new QZOptionalTabViewVC(false, topMenu);
    bar->addWidget(m_tabViewVC);
    column->addWidget(topMenu);
    m_stockVC = new QZSubOptionalStockVC(root);
    column->addWidget(m_stockVC, 1);
    // Set before the logic is made, so a view() call during the loading below returns this widget
    // instead of building a second page.
    m_view = root;
    root->installEventFilter(this);

    m_logic = new QZOptionalLogic(m_tabViewVC, m_stockVC->optionalLogic(), this);
    connect(m_logic, &QZOptionalLogic::sendData, this, [this](const QVariantMap &selection) {
        if (m_container.sendData)
            m_container.sendData(selection);
    });
    connect(m_logic, &QZOptionalLogic::threeSecondsRefresh, this, [this] {
        if (m_container.threeSecondsRefresh)
            m_container.threeSecondsRefresh();
    });
    connect(m_logic, &QZOptionalLogic::refreshLayoutRightView, this, [this](bool wanted) {
        if (m_container.refreshLayoutRightView)
            m_container.refreshLayoutRightView(wanted);
    });
    m_logic->load();
    QPointer<QZOptionalVC> weak(this);
    jumpSecondMenuBlock = [weak](const QString &groupId) {
        if (weak)
            weak->m_logic->jumpSecondMenu(groupId);
    };
    // The groups held already (from the archive) show at once.
    m_logic->reloadLocalStockList();
}

bool QZOptionalVC::eventFilter(QObject *watched, QEvent *event)
{
    // The list follows the page's showing: its requests and observers live
    // while it is shown.
    if (qz::isEventFor(watched, event, QEvent::Show, m_view) && m_stockVC && !m_listShown) {
        // The flag pairs the two calls: a repeated Show does not start the list twice, and a Hide
        // before any Show stops nothing.
        m_listShown = true;
        m_stockVC->viewDidAppear();
    } else if (qz::isEventFor(watched, event, QEvent::Hide, m_view) && m_stockVC && m_listShown) {
        m_listShown = false;
        m_stockVC->viewWillDisappear();
    }
    return QObject::eventFilter(watched, event);
}

qint64 QZOptionalVC::curentIndex() const
{
    // Asking for the index does not load the page; the answer is 0 until the logic exists.
    return m_logic ? m_logic->curentIndex() : 0;
}

void QZOptionalVC::refresh()
{
    view();
    m_logic->refreshAllStock();
}

void QZOptionalVC::request()
{
    view();
    m_logic->zxReqStockList();
}

void QZOptionalVC::jumpToGroup(const QString &groupId)
{
    view();
    // Goes through the public closure, so replacing it redirects the jump and clearing it turns
    // the jump off.
    if (jumpSecondMenuBlock)
        jumpSecondMenuBlock(groupId);
}

QString QZOptionalVC::currentIdentifierTag() const
{
    return m_logic ? m_logic->currentIdentifierTag() : QString();
}

void QZOptionalVC::optionalTabViewCount()
{
    view();
    m_logic->optionalTabViewCount();
}
