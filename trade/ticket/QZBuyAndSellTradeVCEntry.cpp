// The ticket widget's entry controls: the type and price-source menus, the
// cover over the price box, the step and lock buttons, the preset list and
// the power readouts with their quick quantities. What they do is the
// logic's; here they are popped, placed and forwarded.

#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "trade/ticket/QZDealLockVC.h"
#include "trade/signin/PwdView.h"
#include "trade/ticket/QZDealSetNumVC.h"
#include "trade/ticket/QZTicketLayerView.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAction>
#include <QMenu>

namespace {

QAction *ticketMenuAction(QMenu *menu, int tag, const QString &title)
{
    QAction *action = menu->addAction(title);
    action->setData(tag);
    action->setCheckable(true);
    return action;
}

// Checks and enables a menu's actions as the logic's items say.
void ticketSyncMenu(QMenu *menu, const QList<QZBuyAndSellTradeLogic::EntryMenuItem> &items)
{
    const QList<QAction *> actions = menu->actions();
    for (const QZBuyAndSellTradeLogic::EntryMenuItem &item : items) {
        for (QAction *action : actions) {
            if (action->data().toInt() != item.tag)
                continue;
            // Only the chosen item carries a mark; the others draw no empty box.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setEnabled(item.enabled);
        }
    }
}

QColor ticketColorForCover()
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_bgView);
}

QFont ticketMenuFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

} // namespace

void QZBuyAndSellTradeVC::connectEntry()
{
    for (qz::QZTicketButton *button : {m_typeBoxButton, m_secTypeBtn})
        connect(button, &QAbstractButton::clicked, this, [this] { popDealtypeAction(); });
    // Tags 0 price down, 1 price up, 2 quantity down, 3 quantity up.
    const std::array<std::pair<qz::QZTicketButton *, int>, 8> steps{{
        {m_styOnePriMinBtn, 0},
        {m_styOnePriMinAdd, 1},
        {m_styOneNumMinBtn, 2},
        {m_styOneNumMinAdd, 3},
        {m_styTwoPriMinBtn, 0},
        {m_styTwoPriAddBtn, 1},
        {m_styTwoNumMinBtn, 2},
        {m_styTwoNumAddBtn, 3},
    }};
    for (const auto &[button, tag] : steps) {
        button->setTag(tag);
        connect(button, &QAbstractButton::clicked, this,
                [this, tag = tag] { m_logic->addOrMinStepAction(tag); });
    }
    // Price locks 0, quantity locks 1.
    for (auto [lock, tag] : {std::pair{m_firPriceBtn, 0}, std::pair{m_secPriceBtn, 0},
                             std::pair{m_firNumBtn, 1}, std::pair{m_secNumBtn, 1}}) {
        lock->setTag(tag);
        connect(lock, &QAbstractButton::clicked, this, [this, lock = lock] { perInfoAction(lock); });
    }
    for (auto [readout, role] : {std::pair{m_buyNumber, kTradableButton},
                                 std::pair{m_soldNumber, kSellableButton},
                                 std::pair{m_marignBtn, kMarginButton}})
        connect(readout, &QAbstractButton::clicked, this,
                [this, role = role] { m_logic->biggestBuyOrSoldAction(role); });
    for (auto [readout, role] : {std::pair{m_secTradableBtn, kTradableButton},
                                 std::pair{m_secFinCanBuy, kMarginButton}})
        connect(readout, &QAbstractButton::clicked, this,
                [this, role = role] { m_logic->allSellOrBuyAction(role); });
    for (qz::QZTicketButton *fraction :
         {m_firBuyFs, m_secBuyFs, m_thiBuyFs, m_firMarBuyFs, m_secMarBuyFs, m_thiMarBuyFs})
        connect(fraction, &QAbstractButton::clicked, this, [this, fraction] {
            m_logic->cashOrMarginAction(int(fraction->tag()));
        });
    connect(m_reSetBtn, &QAbstractButton::clicked, this,
            [this] { m_logic->removePlaceOrderData(); });
}

// ---- Menus ----------------------------------------------------------------------------------

QMenu *QZBuyAndSellTradeVC::dealTypeMenu()
{
    const QList<QZBuyAndSellTradeLogic::EntryMenuItem> items = m_logic->dealTypeMenu();
    if (!m_dealTypeMenu) {
        m_dealTypeMenu = new QMenu(this);
        m_dealTypeMenu->setObjectName(QStringLiteral("dealTypeMenu"));
        m_dealTypeMenu->setFont(ticketMenuFont());
        int index = 0;
        for (const QZBuyAndSellTradeLogic::EntryMenuItem &item : items) {
            QAction *action = ticketMenuAction(m_dealTypeMenu, item.tag, item.title);
            action->setObjectName(index == 0 ? QStringLiteral("dealTypeItem")
                                             : QStringLiteral("dealTypeItem%1").arg(index));
            ++index;
        }
        connect(m_dealTypeMenu, &QMenu::triggered, this, [this](QAction *action) {
            m_logic->dealTypeChangeAction(action->data().toInt());
            // The check follows the type applied, not the click.
            ticketSyncMenu(m_dealTypeMenu, m_logic->dealTypeMenu());
        });
    }
    ticketSyncMenu(m_dealTypeMenu, items);
    return m_dealTypeMenu;
}

void QZBuyAndSellTradeVC::popDealtypeAction()
{
    QWidget *typeBox = showType() == 0 ? static_cast<QWidget *>(m_typeBox) : m_secTypeBox;
    // Under the type box, 5 points down.
    popMenuUnder(dealTypeMenu(), typeBox, QPoint(0, typeBox->height() + 5));
}

QMenu *QZBuyAndSellTradeVC::priceMenu(bool buy)
{
    QMenu *&menu = buy ? m_buyPriceMenu : m_sellPriceMenu;
    const QList<QZBuyAndSellTradeLogic::EntryMenuItem> items = m_logic->priceSourceMenu(buy);
    if (!menu) {
        menu = new QMenu(buy ? QStringLiteral("buy") : QStringLiteral("sell"), this);
        menu->setObjectName(buy ? QStringLiteral("buyPriceMenu") : QStringLiteral("sellPriceMenu"));
        menu->setFont(ticketMenuFont());
        for (const QZBuyAndSellTradeLogic::EntryMenuItem &item : items) {
            QAction *action = ticketMenuAction(menu, item.tag, item.title);
            action->setObjectName(QStringLiteral("item%1").arg(item.tag + 1));
        }
        connect(menu, &QMenu::triggered, this, [this, buy](QAction *action) {
            m_logic->additem(action->data().toInt());
            ticketSyncMenu(priceMenu(buy), m_logic->priceSourceMenu(buy));
        });
    }
    ticketSyncMenu(menu, items);
    return menu;
}

QMenu *QZBuyAndSellTradeVC::buyPriceMenu()
{
    return priceMenu(true);
}

QMenu *QZBuyAndSellTradeVC::sellPriceMenu()
{
    return priceMenu(false);
}

void QZBuyAndSellTradeVC::popMenuUnder(QMenu *menu, QWidget *anchor, const QPoint &at)
{
    // popup, not exec: no nested loop while the menu is open.
    menu->popup(anchor->mapToGlobal(at));
}

void QZBuyAndSellTradeVC::perInfoAction(qz::QZTicketButton *lock)
{
    if (!lock)
        return;
    // Under the lock, from its lower-left corner.
    const QPoint corner(0, lock->height());
    if (lock->tag() == 0) {
        if (!lock->isEnabled())
            return;
        popMenuUnder(priceMenu(m_logic->priceLockOpensBuyMenu()), lock, corner);
        return;
    }
    m_dealPopWindow =
        QZDealLockVC::popUpList(dealLockVC(), m_dealPopWindow, lock->mapToGlobal(corner),
                                markType(), m_buyOrSellBtn->tag() == 0, this, this);
}

QZDealLockVC *QZBuyAndSellTradeVC::dealLockVC()
{
    if (!m_dealLockVC) {
        m_dealLockVC = new QZDealLockVC(QZDealLockLogic::Store::preferences(), this);
        m_dealLockVC->setObjectName(QStringLiteral("dealLockVC"));
        m_dealLockVC->setDelegate(this);
        m_dealLockVC->setHostWindow(window());
        m_dealLockVC->hide();
    }
    return m_dealLockVC;
}

void QZBuyAndSellTradeVC::clickCellCallBack()
{
    m_logic->clickCellCallBack();
}

// ---- Price cover and type hint ----------------------------------------------------------------

QWidget *QZBuyAndSellTradeVC::priceCover(Layout layout) const
{
    return m_priceCovers[layout == kLayoutOne ? 0 : 1];
}

void QZBuyAndSellTradeVC::setPriceCovered(Layout layout, bool covered)
{
    qz::QZTicketLayerView *box = layout == kLayoutOne ? m_priceBox : m_secPriceBox;
    if (!box)
        return;
    TextFiledCursorSet *price = field(layout, kPriceField);
    QPointer<PwdView> &cover = m_priceCovers[layout == kLayoutOne ? 0 : 1];
    if (covered) {
        if (!cover) {
            // Keeps the mouse from the price field and its steps below.
            cover = new PwdView(ticketColorForCover(), box);
            cover->setObjectName(layout == kLayoutOne ? QStringLiteral("priTopView")
                                                      : QStringLiteral("secPriTopView"));
        }
        cover->setGeometry(box->rect());
        cover->raise();
        cover->show();
        if (price)
            price->hide();
        return;
    }
    if (cover)
        cover->hide();
    if (price)
        price->show();
}

void QZBuyAndSellTradeVC::setPriceSourceEnabled(Layout layout, bool enabled)
{
    if (qz::QZTicketButton *lock = layout == kLayoutOne ? m_firPriceBtn : m_secPriceBtn)
        lock->setEnabled(enabled);
    if (QZTipsButton *tip = m_lockTips[layout == kLayoutOne ? 0 : 2])
        tip->setEnabled(enabled);
}

void QZBuyAndSellTradeVC::setTypeHintText(Layout layout, const QString &hint)
{
    if (QZTipsButton *tip = layout == kLayoutOne ? m_firTipBtn : m_secTipBtn)
        tip->setText(hint);
}

void QZBuyAndSellTradeVC::setTypeHintVisible(Layout layout, bool visible)
{
    if (QZTipsButton *tip = layout == kLayoutOne ? m_firTipBtn : m_secTipBtn)
        tip->setVisible(visible);
}
