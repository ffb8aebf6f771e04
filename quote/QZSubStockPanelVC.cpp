/*
 * Shows one security in a panel: a header with search box, price line and buttons, a row of tabs,
 * and under it either the chart or a quote tab in the same rectangle. A security arrives by a jump
 * or a search pick; both hand it to the feed first and then to showStock, which fills the widgets
 * and reports the change to the delegate. The feed calls back into drawPriceLine, and the tab
 * state decides what showShownTab puts under the tabs. An empty m_stockItem means an empty panel.
 * Layout is done by hand in place(), which has to run again when header texts or button visibility
 * change.
 */
#include "quote/QZSubStockPanelVC.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "quote/QZSubStockPanelVCDelegate.h"
#include "quote/card/QZQuoteCardLogic.h"
#include "quote/panels/QZQuotePanelVC.h"
#include "session/member/QZMemberWatchlist.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Looks the key up on each call and keeps nothing, so a later repaint or applyColors takes
// whatever colour the skin manager then gives.
QColor subPanelColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The 12-pixel font is also the one place() measures tab titles with; change both together or the
// tabs no longer fit their text.
QZButton *subPanelButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QZButton(title, QPixmap(), false, parent);
    button->setObjectName(name);
    QFont font;
    font.setPixelSize(12);
    button->setTitleFont(font);
    return button;
}

} // namespace

// Works on a copy and fills only the empty callbacks, so one can be replaced while the others keep
// their defaults. All three are callable in the result, which is why the panel calls them without
// testing.
QZSubStockPanelActions QZSubStockPanelActions::resolved() const
{
    QZSubStockPanelActions a = *this;
    if (!a.codeIsExist)
        a.codeIsExist = qz::memberwatchlist::codeIsExist;
    if (!a.popOptionalGroupWindow)
        a.popOptionalGroupWindow = [](const QZStockItem &stock, qint64 type) {
            QZMainWindowHook::popOptionalGroupWindowWithStock(stock, type);
        };
    if (!a.openTrade)
        a.openTrade = [](const QZStockItem &stock) { QZMainWindowHook::swithToModuleWithStock(5, &stock); };
    return a;
}

// The subscription service inside services wins, and the separate argument is used only when that
// one is null; the lifetime, the feed and the stored services all follow this rule. The feed is
// given the lifetime, so m_lifetime has to stay declared before m_feed. Its callback draws into
// labels that the body creates, so the feed must not report while it is being constructed.
QZSubStockPanelVC::QZSubStockPanelVC(qint64 marketType, const QStringList &titleArrary,
                                     const QList<qint64> &contrArray, bool isHotMarket, QWidget *parent,
                                     qz::PushSubscriptionService *subscriptions,
                                     const qz::QZOrderBookServices &services)
    : QWidget(parent), m_marketType(marketType), m_isHotMarket(isHotMarket),
      m_lifetime(this, services.subscriptions ? services.subscriptions : subscriptions),
      m_feed(m_lifetime,
             [&] {
                 qz::QZOrderBookServices s = services;
                 if (!s.subscriptions)
                     s.subscriptions = subscriptions;
                 return s;
             }(),
             [this] { drawPriceLine(); })
{
    m_tabState.setTabs(titleArrary, contrArray);
    // Kept because the quote tabs are made only when first shown and need the same services then.
    m_services = services;
    if (!m_services.subscriptions)
        m_services.subscriptions = subscriptions;
    setObjectName(QStringLiteral("subStockPanelVC"));
    m_searchView = new SearchView(this);
    m_searchView->setObjectName(QStringLiteral("subStockPanelSearchView"));
    m_searchView->setOnlyStock(true);
    m_searchView->setDelegate(this);
    m_searchField = m_searchView->searchFiled();
    m_searchField->setObjectName(QStringLiteral("subStockPanelSearchField"));
    m_searchField->setFrame(false);
    m_searchField->setPlaceholderText(QStringLiteral("代码/名称/拼音"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("subStockPanelNameLabel"));
    m_addBtn = subPanelButton(QStringLiteral("+自选"), QStringLiteral("subStockPanelAddOptionalBtn"), this);
    m_tradeBtn = subPanelButton(QStringLiteral("交易"), QStringLiteral("subStockPanelTradeBtn"), this);
    m_closeBtn = subPanelButton(QStringLiteral("×"), QStringLiteral("subStockPanelCloseBtn"), this);
    m_switchBtn = subPanelButton(QStringLiteral("切换"), QStringLiteral("subStockPanelSwitchBtn"), this);
    m_switchBtn->addTarget(this, [this](QZButton *) { showTabMenu(); });
    m_closeBtn->addTarget(this, [this](QZButton *) { clearPanel(); });
    m_addBtn->addTarget(this, [this](QZButton *) { addOptionalAction(); });
    m_tradeBtn->addTarget(this, [this](QZButton *) { jumpTradeAction(); });
    // Fills the defaults now, so the buttons work even if setActions is never called.
    m_actions = m_actions.resolved();
    // The watchlist was reloaded (here or on another screen).
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QStringLiteral("KQZNotificationQueryOptionalGroupSuccess"), QVariant(),
        [this](const QZNotification &) { reloadAddOptionalIcon(); });
    // The loop runs over the addresses of the members, so it both creates the labels and stores
    // them.
    for (QLabel **label : {&m_priceLabel, &m_zdLabel, &m_zdfLabel}) {
        *label = new QLabel(this);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_priceLabel->setObjectName(QStringLiteral("subStockPanelPriceLabel"));
    m_zdLabel->setObjectName(QStringLiteral("subStockPanelZdLabel"));
    m_zdfLabel->setObjectName(QStringLiteral("subStockPanelZdfLabel"));
    m_tabRow = new QWidget(this);
    m_tabRow->setObjectName(QStringLiteral("subStockPanelTabRow"));
    m_chart = new KlineTimeChartSwitchView(QString(), false, true, marketType, false, this);
    m_chart->setObjectName(QStringLiteral("subStockPanelChart"));
    // The chart shows once there is a security; in a dashboard the
    // watchlist, close and trade buttons never show.
    m_chart->hide();
    // showFilled leaves the buttons alone in a dashboard, so the visibility set here stays; the
    // switch button is there even while the panel is empty.
    if (m_isHotMarket) {
        m_addBtn->hide();
        m_closeBtn->hide();
        m_tradeBtn->hide();
        m_switchBtn->show();
    }
    // Shown again: the basic data is asked anew and its answer subscribes
    // by the feed's rule.
    m_lifetime.setAppearHandler([this] {
        m_chart->kineTimechartViewWillAppear();
        m_feed.appeared();
    });
    // The reverse of appearing: the feed lets go first, then the chart is told.
    m_lifetime.setDisappearHandler([this] {
        m_feed.released();
        m_chart->kineTimechartViewWillDisappear();
    });
    // These calls end in place(), which touches the header widgets, the tab row and the chart, so
    // they have to come after all of those exist.
    rebuildChartTabs();
    applyColors();
    drawPriceLine();
    showFilled(false);
}

QZSubStockPanelVC::~QZSubStockPanelVC()
{
    // The observer's callback holds this panel's pointer, so it must be gone before the panel is.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    // The box's late search answers reach no half-destroyed panel.
    m_searchView->setDelegate(nullptr);
    if (m_searchVC)
        m_searchVC->setDelegate(nullptr);
}

// A stock without a code is ignored and the panel keeps what it shows. Unlike searchPick, this
// does not ask the delegate for the border, so a caller that wants the panel selected does that
// itself; the delegate still hears of the new stock through showStock.
void QZSubStockPanelVC::stockPanelJumpRefreshUI(const QZStockItem &stock)
{
    if (stock.securityCode().isEmpty())
        return;
    // The old security's subscription goes before the new one is asked; the
    // jump subscribes only what the answer would.
    m_feed.takeStock(stock, true);
    showStock(stock);
}

// The border is asked for last, when the panel already holds the new stock and the delegate has
// been told of it.
void QZSubStockPanelVC::searchPick(const QZStockItem &stock)
{
    if (stock.securityCode().isEmpty())
        return;
    m_feed.takeStock(stock, false);
    showStock(stock);
    if (m_delegate)
        m_delegate->drawRectBorder(this, false);
}

// Shows or hides what belongs to a filled panel. The trade button is shown here for any stock, and
// showStock then narrows it by canTrade. place() comes last because it gives room only to buttons
// that are not hidden.
void QZSubStockPanelVC::showFilled(bool filled)
{
    // An empty panel shows only its search box.
    for (QWidget *w : std::initializer_list<QWidget *>{m_priceLabel, m_zdLabel, m_zdfLabel, m_tabRow})
        w->setVisible(filled);
    if (!m_isHotMarket) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_addBtn, m_tradeBtn, m_closeBtn, m_switchBtn})
            w->setVisible(filled);
    }
    place();
}

void QZSubStockPanelVC::showStockCode(const QZStockItem &stock)
{
    m_searchField->setText(stock.codeShowed());
    // The narrow box shows the code from its first digit.
    m_searchField->setCursorPosition(0);
    m_searchField->setClearButtonEnabled(true);
    m_nameLabel->setText(stock.name());
}

// The stock is stored first because canTrade, showShownTab and reloadAddOptionalIcon read it from
// m_stockItem. The delegate is told last, when the panel is completely switched.
void QZSubStockPanelVC::showStock(const QZStockItem &stock)
{
    m_stockItem = stock;
    showFilled(true);
    showStockCode(stock);
    rebuildChartTabs();
    if (m_isHotMarket) {
        m_addBtn->hide();
        m_closeBtn->hide();
        m_tradeBtn->hide();
        m_switchBtn->show();
    } else {
        // showFilled has just shown this button for every stock; hiding it frees 44 pixels of the
        // header, so the layout is done again.
        m_tradeBtn->setVisible(canTrade());
        place();
    }
    // The chart is given the stock even when a quote tab is the shown one, and showShownTab then
    // hides it again. Switching back to a chart tab only sets the view type, so without this the
    // chart would still hold the previous security.
    m_chart->show();
    m_chart->setStockItem(stock);
    m_chart->reloadData();
    showShownTab();
    reloadAddOptionalIcon();
    if (m_delegate)
        m_delegate->changeStockItem(this, stock);
}

// An empty panel keeps its last title and flag, which does no harm as the button is hidden then;
// the next showStock reads them anew.
void QZSubStockPanelVC::reloadAddOptionalIcon()
{
    if (!m_stockItem)
        return;
    m_isOptional = m_actions.codeIsExist(m_stockItem->securityCode());
    m_addBtn->setTitle(m_isOptional ? QStringLiteral("-自选") : QStringLiteral("+自选"));
    m_addBtn->update();
}

// With a delegate the icon refresh is left to it, so that other panels can follow too; a panel
// without one refreshes only itself.
void QZSubStockPanelVC::addOptionalAction()
{
    upDataAddOptional();
    if (m_delegate)
        m_delegate->upDataAddOptionalIcon(this);
    else
        reloadAddOptionalIcon();
}

// Asks the watchlist again instead of using m_isOptional, which is only as fresh as the last icon
// reload. A listed code gives type 1, an unlisted one type 0.
void QZSubStockPanelVC::upDataAddOptional()
{
    if (!m_stockItem)
        return;
    // The choice is made later in the dialog; the reloaded groups then
    // repaint the icon.
    m_actions.popOptionalGroupWindow(*m_stockItem, m_actions.codeIsExist(m_stockItem->securityCode()) ? 1 : 0);
}

// Judged from the stock's own data type, not from the market the panel was made with. Market 0 or
// 2 passes unless the type is an index or 8; market 1 fails whatever the type.
bool QZSubStockPanelVC::canTrade() const
{
    if (!m_stockItem || m_isHotMarket)
        return false;
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, m_stockItem->dataType());
    return (market == 0 || market == 2) && !CommonTools::isIndexType(stockType) && stockType != 8;
}

void QZSubStockPanelVC::jumpTradeAction()
{
    // A stock not traded here keeps its button hidden; a stray click opens nothing.
    if (canTrade())
        m_actions.openTrade(*m_stockItem);
}

// Each button's handler holds its index, so the row is made anew rather than patched when the
// titles change. The old buttons are deleted at once, so this must not run from a tab button's own
// click handler.
void QZSubStockPanelVC::rebuildChartTabs()
{
    qDeleteAll(m_tabs);
    m_tabs.clear();
    const QStringList &titles = m_tabState.titles();
    for (qint64 i = 0; i < titles.size(); ++i) {
        QZButton *tab = subPanelButton(titles.at(i), QStringLiteral("subStockPanelChartTab%1").arg(i), m_tabRow);
        tab->addTarget(this, [this, i](QZButton *) { selectChartTab(i); });
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        tab->show();
        m_tabs.append(tab);
    }
    m_switchBtn->setTitle(m_tabState.hasTabs() ? m_tabState.currentTitle() : QStringLiteral("切换"));
    applyColors();
    place();
}

// On an empty panel only the buttons change; the content follows with the next showStock.
void QZSubStockPanelVC::setPanelTabs(const QStringList &titles, const QList<qint64> &controllers)
{
    m_tabState.setTabs(titles, controllers);
    m_tabState.createMissing();
    rebuildChartTabs();
    if (m_stockItem)
        showShownTab();
}

// Puts the current tab's content under the tab row. quoteLayout turns the tab's code into a slot
// of m_quoteTabs, or a negative number for a chart: with layout 1 the loop puts away slot 0 and
// slot 1 is shown, with -1 both are put away and the chart is shown.
void QZSubStockPanelVC::showShownTab()
{
    const qint64 n = m_tabState.currentController();
    const qint64 layout = qz::QZSubPanelTabs::quoteLayout(n);
    for (qint64 i = 0; i < 2; ++i) {
        if (m_quoteTabs[i] && i != layout) {
            m_quoteTabs[i]->hide();
            m_quoteTabs[i]->lifetime().disappear();
        }
    }
    if (!m_stockItem)
        return;
    // For a chart tab the controller code is itself the chart's view type.
    if (layout < 0) {
        m_chart->show();
        m_chart->setChartViewType(n);
        return;
    }
    // The chart keeps its last type behind the quote tab.
    m_chart->hide();
    // Made on first use and then kept, so switching tabs back and forth reuses it until clearPanel
    // deletes it.
    if (!m_quoteTabs[layout]) {
        qz::QZBrokerQueueServices s;
        // Copies only the order book part the two service types share; the fields that the broker
        // queue type adds keep their defaults.
        static_cast<qz::QZOrderBookServices &>(s) = m_services;
        m_quoteTabs[layout] = new QZQuotePanelVC(layout, m_marketType, s, this);
    }
    QZQuotePanelVC *tab = m_quoteTabs[layout];
    qint64 marketType = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&marketType, &stockType, m_stockItem->dataType());
    // The tab outlives a change of stock, so the market it was constructed with may not be that of
    // the present one.
    tab->setMarketType(marketType);
    // Gives a newly made tab the chart's rectangle before it becomes visible.
    place();
    tab->show();
    tab->lifetime().appear();
    tab->refreshQuotePanelData(*m_stockItem);
}

// Does nothing for an empty panel, a panel without tabs or a tab that is not refreshed on the
// timer, so the board can call it on every panel at each tick.
void QZSubStockPanelVC::refreshPanelData()
{
    if (!m_stockItem || !m_tabState.hasTabs())
        return;
    if (qz::QZSubPanelTabs::refreshesOnTimer(m_tabState.currentController())) {
        ++m_timeShareRefreshes;
        m_chart->reloadData();
    }
}

// The feed is cleared and the stock dropped before the widgets and the delegate are touched, so a
// delegate that looks back at the panel finds it empty. It gets a default QZStockItem as the sign
// of that.
void QZSubStockPanelVC::clearPanel()
{
    m_feed.clear();
    m_stockItem.reset();
    m_tabState.dropContents();
    m_searchField->clear();
    m_nameLabel->clear();
    m_chart->hide();
    // The loop variable is a reference to the slot, so the slot itself becomes null and
    // showShownTab makes a new tab next time.
    for (QZQuotePanelVC *&tab : m_quoteTabs) {
        delete tab;
        tab = nullptr;
    }
    showFilled(false);
    if (m_delegate) {
        m_delegate->drawRectBorder(this, false);
        m_delegate->changeStockItem(this, QZStockItem());
    }
}

// Only the pointer is kept and paintEvent reads it later, so the key must outlive the panel, as a
// string literal does.
void QZSubStockPanelVC::setBorderColorKey(const char *key)
{
    m_borderKey = key;
    update();
}

// exec() blocks until the menu closes, so the menu can live on the stack while its actions run.
// Each entry's tag is the tab index that selectChartTab takes, copied because the handler outlives
// the loop variable.
void QZSubStockPanelVC::showTabMenu()
{
    QMenu menu(this);
    for (const qz::QZSubPanelTabs::MenuItem &item : m_tabState.menu()) {
        QAction *action = menu.addAction(item.title);
        // Only the shown tab carries a check mark.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        const qint64 tag = item.tag;
        connect(action, &QAction::triggered, this, [this, tag] { selectChartTab(tag); });
    }
    if (!m_isHotMarket) {
        menu.addSeparator();
        connect(menu.addAction(QStringLiteral("设置标签…")), &QAction::triggered, this, [this] {
            if (m_delegate)
                m_delegate->popSetStockPanelInfoWindow(this);
        });
    }
    // The button is 20 pixels high (24 - 4), so the menu opens 30 below its top edge and 10 left
    // of it.
    menu.exec(m_switchBtn->mapToGlobal(QPoint(-10, m_switchBtn->height() + 10)));
}

// Runs at construction and whenever the feed reports. The three values share one colour, and any
// tone that is neither rise nor fall takes the stop colour.
void QZSubStockPanelVC::drawPriceLine()
{
    const qz::QZSubPanelFeed::PriceLine &line = m_feed.line();
    m_priceLabel->setText(line.price);
    m_zdLabel->setText(line.zd);
    m_zdfLabel->setText(line.zdf);
    const char *key = line.tone == qz::QZBaseInfoLogic::Tone::Rise   ? "kTheme_main_rise"
                      : line.tone == qz::QZBaseInfoLogic::Tone::Fall ? "kTheme_main_fall"
                                                                     : "kTheme_main_stop";
    const QString style = QStringLiteral("background: transparent; color: %1;").arg(subPanelColor(key).name());
    for (QLabel *label : {m_priceLabel, m_zdLabel, m_zdfLabel})
        label->setStyleSheet(style);
    // A narrow panel sizes the values by their texts.
    place();
}

// An index outside the present tabs is ignored. The click can come from one of the tab buttons, so
// they are recoloured here and not rebuilt, which would delete the sender.
void QZSubStockPanelVC::selectChartTab(qint64 index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    m_tabState.setCurrentIndex(index);
    m_switchBtn->setTitle(m_tabState.currentTitle());
    applyColors();
    showShownTab();
}

void QZSubStockPanelVC::applyColors()
{
    const QColor text = subPanelColor("kTheme_t_main");
    const QColor focus = subPanelColor("kTheme_t_focus2");
    QPalette palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, text);
    m_nameLabel->setPalette(palette);
    QPalette field = m_searchField->palette();
    field.setColor(QPalette::Text, text);
    field.setColor(QPalette::Base, subPanelColor("kTheme_kmain_bg2"));
    m_searchField->setPalette(field);
    // A style sheet above (the market module's) fills every widget under it:
    // the header's field and label say their own colours.
    m_searchField->setStyleSheet(QStringLiteral("background: %1; border: none; color: %2;")
                                     .arg(subPanelColor("kTheme_kmain_bg2").name(), text.name()));
    m_nameLabel->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(text.name()));
    for (QZButton *button : {m_addBtn, m_closeBtn, m_tradeBtn, m_switchBtn})
        button->setTitleColor(text);
    const qint64 shown = m_tabState.currentIndex();
    for (qint64 i = 0; i < m_tabs.size(); ++i) {
        m_tabs.at(i)->setTitleColor(i == shown ? focus : text);
        m_tabs.at(i)->setBackgroundColor(i == shown ? subPanelColor("kTheme_btnc_tabSelBg") : QColor());
    }
}

// Lays the header out from the right edge inwards: buttons, then the three values, then the name
// in what remains. With four buttons and a width of 500, x goes from 496 to 320 and the line
// starts at 128, which leaves exactly 192, so the values keep their fixed width and the name gets
// none. At 600 the name gets 98 pixels; at 499 the values are squeezed.
void QZSubStockPanelVC::place()
{
    const int w = width();
    m_searchView->setGeometry(4, 3, 118, kHeaderHeight - 6);
    int x = w - 4;
    for (QZButton *button : {m_closeBtn, m_tradeBtn, m_addBtn, m_switchBtn}) {
        // isHidden() tells whether the button itself was hidden, so the layout is also right
        // before the panel is on screen, when isVisible() would be false for all of them.
        if (button->isHidden())
            continue;
        x -= 44;
        button->setGeometry(x, 2, 42, kHeaderHeight - 4);
    }
    // The price line right of the name, before the buttons. A narrow panel
    // gives each value the width of its text, 6 points apart, so no digit is
    // cut and nothing runs under the search box or its clear button; the
    // name gets what is left.
    const int lineLeft = m_searchView->geometry().right() + 7;
    // Each value takes 64 pixels when there is room, 62 for the label and 2 for the gap.
    const bool squeezed = x - lineLeft < 3 * 64;
    for (QLabel *label : {m_zdfLabel, m_zdLabel, m_priceLabel}) {
        const int text = label->fontMetrics().horizontalAdvance(label->text()) + 2;
        // The upper bound is held at 0 or more because std::clamp needs its low bound not above
        // its high one, and x can already be left of lineLeft. This w is the label's width; the
        // panel's own is in use again after the loop.
        const int w = squeezed ? std::clamp(text, 0, std::max(0, x - lineLeft)) : 62;
        x -= w;
        label->setGeometry(x, 0, w, kHeaderHeight);
        x -= squeezed ? 6 : 2;
    }
    m_nameLabel->setGeometry(lineLeft, 0, std::max(0, x - lineLeft - 2), kHeaderHeight);
    m_tabRow->setGeometry(0, kHeaderHeight, w, kTabHeight);
    // Each tab as wide as its title.
    QFont font;
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    double tx = 4.0;
    for (QZButton *tab : std::as_const(m_tabs)) {
        // A title measuring 24 pixels gives a tab 36 wide, so the first tab starts at 4 and the
        // second at 42.
        const double tw = std::ceil(metrics.horizontalAdvance(tab->title())) + 12.0;
        tab->setGeometry(int(tx), 3, int(tw), kTabHeight - 6);
        tx += tw + 2.0;
    }
    const int top = kHeaderHeight + kTabHeight;
    // Inside the board's 1-point border.
    m_chart->setGeometry(1, top, std::max(0, w - 2), std::max(0, height() - top - 1));
    // Quote tabs cover the same rectangle as the chart, hidden or not, so switching needs no
    // further layout.
    for (QZQuotePanelVC *tab : m_quoteTabs)
        if (tab)
            tab->setGeometry(m_chart->geometry());
}

void QZSubStockPanelVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void QZSubStockPanelVC::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyColors changes only child widgets, so the panel does not get these events back from it
    // and the call does not loop.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyColors();
}

// The border is drawn last so the fills do not cover it. The rectangle is one pixel smaller each
// way because a one-pixel pen draws its right and bottom lines just outside the given size.
void QZSubStockPanelVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), subPanelColor("kTheme_kmain_bg"));
    painter.fillRect(QRect(0, 0, width(), kHeaderHeight), subPanelColor("kTheme_kline_subtitle_bg"));
    painter.fillRect(QRect(0, kHeaderHeight + kTabHeight - 1, width(), 1), subPanelColor("kTheme_f_main"));
    painter.setPen(subPanelColor(m_borderKey));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QZSubStockPanelVC::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_delegate)
        m_delegate->drawRectBorder(this, true);
}

// Qt delivers a normal press before the double click, so the delegate has already had
// drawRectBorder for this panel.
void QZSubStockPanelVC::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (m_delegate)
        m_delegate->didMouseDoubleClick(this);
}

// ---- The search box --------------------------------------------------------------------------

void QZSubStockPanelVC::searchViewPopUpWindow(SearchView *, const QList<QZSearchStockData> &rows)
{
    using CardLogic = qz::QZQuoteCardLogic;
    // The list and its window are made on the first results and reused; the list comes first
    // because the window takes it as its content.
    if (!m_searchVC) {
        m_searchVC = new QZSearViewController(this);
        m_searchVC->setObjectName(QStringLiteral("subStockPanelSearchVC"));
        m_searchVC->setDelegate(this);
        m_searchVC->hide();
    }
    const QRectF content(0, 0, CardLogic::kSearchPopWidth, CardLogic::kSearchPopHeight);
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("subStockPanelSearchPop"));
        pop->setContentView(m_searchVC);
        m_popWindow = pop;
    }
    // The window is placed in screen coordinates, so the box's position is mapped to global and
    // worked out again on each call, as the panel may have moved.
    const QRectF field(m_searchView->mapToGlobal(QPoint(0, 0)), QSizeF(m_searchView->size()));
    m_popWindow->move(CardLogic::searchPopOrigin(field).toPoint());
    m_searchVC->setGeometry(content.toRect());
    // The item reached with the arrow keys belongs to the previous rows, and Return must not pick
    // it from the new ones.
    m_enertItem.reset();
    if (rows.isEmpty()) {
        // Nothing matches what was typed: Return picks nothing.
        m_searchVC->setData({});
        m_popWindow->popDownWindow();
        return;
    }
    m_searchVC->setSelectRow(0);
    m_searchVC->setData(rows);
    m_popWindow->popUpWindow();
    if (m_delegate)
        m_delegate->drawRectBorder(this, false);
}

void QZSubStockPanelVC::searchViewPopDownWindow(SearchView *)
{
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QZSubStockPanelVC::searchViewCancel(SearchView *)
{
    // Esc gives up the search: the box shows the panel's own security again.
    if (m_stockItem && !m_stockItem->securityCode().isEmpty())
        showStockCode(*m_stockItem);
}

// Return passes on the rows, the item reached by the arrow keys, if any, and the selected row;
// when enterPick gives no stock, the window stays as it is and the panel keeps its security.
void QZSubStockPanelVC::searchViewEnterItem(SearchView *)
{
    if (!m_searchVC)
        return;
    if (const auto stock = qz::QZQuoteCardLogic::enterPick(m_searchVC->data(), m_enertItem, m_searchVC->selectRow())) {
        if (m_popWindow)
            m_popWindow->popDownWindow();
        searchPick(*stock);
    }
}

// Without a row to move to, both the selection and the remembered item stay. The item is stored as
// a copy, so it does not depend on the list's rows afterwards.
void QZSubStockPanelVC::searchViewMoveUpItem(SearchView *)
{
    if (!m_searchVC)
        return;
    if (const auto row = qz::QZQuoteCardLogic::moveUp(m_searchVC->selectRow(), int(m_searchVC->data().size()))) {
        m_searchVC->_setSelectRow(*row);
        m_enertItem = m_searchVC->data().at(*row);
    }
}

void QZSubStockPanelVC::searchViewMoveDownItem(SearchView *)
{
    if (!m_searchVC)
        return;
    if (const auto row = qz::QZQuoteCardLogic::moveDown(m_searchVC->selectRow(), int(m_searchVC->data().size()))) {
        m_searchVC->_setSelectRow(*row);
        m_enertItem = m_searchVC->data().at(*row);
    }
}

// A click picks the row it is given, whatever the arrow keys had reached.
void QZSubStockPanelVC::searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row)
{
    if (m_popWindow)
        m_popWindow->popDownWindow();
    searchPick(qz::QZQuoteCardLogic::clickPick(row));
}

// Null until the first search results, and null again if the window has been destroyed.
QZPopWindow *QZSubStockPanelVC::popWindow() const
{
    return m_popWindow;
}
