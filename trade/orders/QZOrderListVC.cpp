/*
 * Stacks three lists in the same rectangle below a tab strip and shows one of them at a time.
 * m_tab says which one: showTab() sets the visibility from it, and the refresh, market and lock
 * calls are passed on by it. It changes in tabViewDidSelectIndex(), the strip's report of a
 * selection. Clicks in the three lists all end in m_block, and a right click on the strip opens a
 * menu that posts the panel's description through QZPanelClipboard.
 */
#include "trade/orders/QZOrderListVC.h"

#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeLayoutStore.h"

#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "common/QZSkinThemeManager.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "uikit/views/QZTabView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// Tab strip, content offset, painted background and the right-click area all use this height, so
// they stay aligned when it changes.
constexpr int kStripHeight = 30;
using qz::tradelist::themeColor;

} // namespace

QZOrderListVC *QZOrderListVC::createOrderInfoVCWithMarketType(qint64 marketType, bool isFastDeal,
                                                              const QVariantList &colmnArray)
{
    // The panel is created without a parent, so the caller has to place it in a widget or delete
    // it.
    return new QZOrderListVC(marketType, isFastDeal, colmnArray);
}

QZOrderListVC::QZOrderListVC(qint64 marketType, bool isFastDeal, const QVariantList &colmnArray)
    : m_markType(marketType), m_isFast(isFastDeal), m_columns(colmnArray)
{
    setObjectName(QStringLiteral("QZOrderListVC"));
    QFont font;
    font.setPixelSize(12);
    m_tabMenu = QZTabView::initWidthSelfFitTabWithTitle(
        {QStringLiteral("今日订单"), QStringLiteral("条件单"), QStringLiteral("交易历史")}, font,
        themeColor("kTheme_t_main"), themeColor("kTheme_t_focus"), themeColor("kTheme_entrust_tit"),
        themeColor("kTheme_entrust_tit"), {}, {}, false, this, kStripHeight, this);
    m_delBtn = new QToolButton(this);
    m_delBtn->setObjectName(QStringLiteral("orderListDelBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZPanel_closed"))));
    // Hidden until setIsShowDelBtn(true); resizeEvent() keeps its place free either way.
    m_delBtn->hide();
    connect(m_delBtn, &QToolButton::clicked, this, &QZOrderListVC::removeSelfAction);

    // Entry 0 of a saved configuration is today's grids' [orders, deals].
    m_orderListView = new QZOrderListView(marketType, 12, false, colmnArray.value(0).toList(), this);
    // m_block is read at the moment of the click, not here. The holder can therefore set it after
    // construction or leave it empty.
    m_orderListView->setOrderBlock([this](QZOrderListView *) {
        if (m_block)
            m_block(this);
    });
    // Entry 1 is the condition-order grid's columns.
    m_condiOrderList = QZCondiOrderListVC::initWithMarketType(marketType, false, colmnArray.value(1).toList(), this);
    // Unlike the other two lists this object is reached through a separate view(), which has to be
    // made a child of the panel here. Visibility and geometry are set on that view as well.
    m_condiOrderList->view()->setParent(this);
    m_condiOrderList->setCondOrderBlock([this](QZCondiOrderListVC *) {
        if (m_block)
            m_block(this);
    });
    // Entry 2 is the history's [orders, deals].
    m_historyOrderList = new QZHistoryOrderListVC(marketType, false, colmnArray.value(2).toList(), this);
    m_historyOrderList->setHistoryBlock([this](QZHistoryOrderListVC *) {
        if (m_block)
            m_block(this);
    });
    // showTab() follows directly, so the first list is the only visible one even if the strip does
    // not report this selection.
    m_tabMenu->selectTab(0, false);
    showTab();
}

void QZOrderListVC::setSelectedTab(qint64 tab)
{
    // m_tab is not written here; it follows in tabViewDidSelectIndex() once the strip reports the
    // selection.
    m_tabMenu->selectTab(tab);
}

void QZOrderListVC::tabViewDidSelectIndex(QZTabView *, qint64 index)
{
    // The index must be stored first, since both calls below read m_tab. Refreshing on each
    // selection brings a list up to date that got no refresh while it was hidden.
    m_tab = index;
    showTab();
    refreshOrderListVC();
}

void QZOrderListVC::showTab()
{
    // An index other than 0, 1 or 2 hides all three lists, leaving only the strip.
    m_orderListView->setVisible(m_tab == 0);
    m_condiOrderList->view()->setVisible(m_tab == 1);
    m_historyOrderList->setVisible(m_tab == 2);
}

void QZOrderListVC::setIsShowDelBtn(bool show) { m_delBtn->setVisible(show); }

void QZOrderListVC::refreshOrderListVC()
{
    if (m_tab == 0)
        m_orderListView->refreshOrderListView();
    else if (m_tab == 1)
        m_condiOrderList->refreshCondiOrder();
    else if (m_tab == 2)
        m_historyOrderList->refreshHistoryOrderListVC();
}

void QZOrderListVC::condiOrderRefresh()
{
    // Does nothing on another tab, because choosing the condition orders refreshes them anyway.
    if (m_tab == 1 && !m_isFast)
        m_condiOrderList->refreshCondiOrder();
}

void QZOrderListVC::setMarkType(qint64 markType)
{
    // Kept whichever tab is shown, because markType() and the clipboard description read it.
    m_markType = markType;
    if (m_tab == 0)
        m_orderListView->setMarkType(markType);
    else if (m_tab == 1)
        m_condiOrderList->refreshCondiOrder();
    else if (m_tab == 2)
        m_historyOrderList->setMarkType(markType);
}

void QZOrderListVC::setIsLock(bool isLock)
{
    if (m_tab == 0)
        m_orderListView->setIsLock(isLock);
    else if (m_tab == 1)
        m_condiOrderList->setIsLock(isLock);
    else if (m_tab == 2)
        m_historyOrderList->setIsLock(isLock);
}

void QZOrderListVC::removeSelfAction()
{
    // The identifier is the notification's object, which lets an observer tell panels apart. The
    // holder has to set it beforehand; otherwise an empty string is posted.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("tradeRemoveSubViewNotification"), m_identifier);
}

QMenu *QZOrderListVC::clipboardMenu()
{
    // The menu is built once and reused, while the state of its paste entry is worked out again on
    // each call.
    if (!m_clipboardMenu) {
        m_clipboardMenu = new QMenu(this);
        m_clipboardMenu->addAction(tr("复制"), this, [this] { postClipboard(0); });
        m_clipboardMenu->addAction(tr("粘贴"), this, [this] { postClipboard(1); });
    }
    const QString copied = QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))->string();
    // Index 1 is the paste entry because it was added second, so the order of the two addAction()
    // calls matters. It is enabled only while the named clipboard holds exactly this panel's name.
    m_clipboardMenu->actions().at(1)->setEnabled(copied == QLatin1String("QZOrderListVC"));
    return m_clipboardMenu;
}

void QZOrderListVC::postClipboard(int tag)
{
    // The frame's size centred on the card's canvas, two levels up.
    const QWidget *canvas = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    // Held in a named local because stockSlot() is given its address. Without a widget two levels
    // up, the canvas size goes out as QSizeF(), which Qt treats as invalid, not as zero.
    const QZStockItem stock = QZTradeLayoutStore::defaultStock();
    qz::QZPanelClipboard::post(tag, qz::QZPanelClipboard::panelDescription(
                                        QStringLiteral("QZOrderListVC"), QSizeF(size()),
                                        canvas ? QSizeF(canvas->size()) : QSizeF(),
                                        qz::QZPanelClipboard::stockSlot(&stock), m_markType, 0));
}

void QZOrderListVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The last 30 pixels of the strip belong to the delete button. At 400 x 300 the tabs are 370
    // wide, the button starts at 370 and the content is 400 x 270 from y = 30. qMax() keeps a very
    // small panel from producing negative sizes.
    m_tabMenu->setGeometry(0, 0, qMax(0, width() - 30), kStripHeight);
    m_delBtn->setGeometry(width() - 30, 0, 30, kStripHeight);
    const QRect content(0, kStripHeight, width(), qMax(0, height() - kStripHeight));
    m_orderListView->setGeometry(content);
    m_condiOrderList->view()->setGeometry(content);
    m_historyOrderList->setGeometry(content);
}

void QZOrderListVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), kStripHeight), themeColor("kTheme_entrust_tit"));
}

void QZOrderListVC::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the strip answers here; a release at y = 30 or lower, or of another button, goes on to
    // QWidget.
    if (event->button() == Qt::RightButton && event->position().y() < kStripHeight) {
        clipboardMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
