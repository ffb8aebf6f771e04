/*
 * Keeps two lists in step: m_logic holds the card names and the selected position, and m_tabCards
 * holds one widget per name in the same order. An add, a close or a rename goes to m_logic first
 * and stops there if refused; after that the widgets are brought in line, and the page's delegate
 * hears last. Frames are worked out from the strip's size and the number of tabs, so an add or a
 * close ends in reSetSubViewLayout(). The toolbox window and its bar are built on the first click
 * on their button and reused until the strip is destroyed.
 */
#include "trade/cards/QZTradeTabView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/cards/QZToolBarVC.h"
#include "trade/cards/QZTradeTabCards.h"
#include "trade/cards/QZTradeTabViewDelegate.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Names pass through QLatin1String, so they must stay plain ASCII or Latin-1; the Chinese tips
// below are UTF-8 and go through QString::fromUtf8 instead.
QString tabStripImagePath(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageStringForName(QLatin1String(name));
}

const char *const kTabStripToolBarTip = "显示工具箱";
const char *const kTabStripToolBarOpenTip = "关闭工具箱";

} // namespace

QZTradeTabView *QZTradeTabView::initTitBarArray(const QStringList &titBarArray, bool isNeedHover,
                                                const QColor &defBgColor, const QColor &selectBgColor,
                                                const QColor &hovBgColor, const QColor &txtColor,
                                                const QColor &hovTxtColor, const QColor &selectTxtColor,
                                                const QFont &txtFont, qint64 defaultCards,
                                                QZTradeTabViewDelegate *delegate, QWidget *parent)
{
    // The initialiser takes the font before the selected text colour.
    return new QZTradeTabView(titBarArray, isNeedHover, defBgColor, selectBgColor, hovBgColor, txtColor,
                              hovTxtColor, txtFont, selectTxtColor, defaultCards, delegate, parent);
}

// Hovering changes a tab's background but not its text, since the normal and hover text colours
// are the same theme entry. The colours are read once, here, and the strip keeps its own copies.
QZTradeTabView *QZTradeTabView::tradePageStrip(const QStringList &titBarArray, QZTradeTabViewDelegate *delegate,
                                               QWidget *parent)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    return initTitBarArray(titBarArray, true, skin->colorForName(qz::kTheme_kmain_bg2),
                           skin->colorForName(qz::kTheme_btnc_down2), skin->colorForName(qz::kTheme_btnc_over),
                           skin->colorForName(qz::kTheme_t_main), skin->colorForName(qz::kTheme_t_main),
                           skin->colorForName(qz::kTheme_t_focus1), qz::QZTitleMeasure::systemFont(12), 2,
                           delegate, parent);
}

QZTradeTabView::QZTradeTabView(const QStringList &titleBarArray, bool isNeedHover, const QColor &defBgColor,
                               const QColor &selectBgColor, const QColor &hovBgColor, const QColor &txtColor,
                               const QColor &hovTxtColor, const QFont &txtFont, const QColor &selectTxtColor,
                               qint64 defaultCards, QZTradeTabViewDelegate *delegate, QWidget *parent)
    : QWidget(parent),
      m_logic(titleBarArray, defaultCards),
      m_needHover(isNeedHover),
      m_defBgColor(defBgColor),
      m_selectBgColor(selectBgColor),
      m_hovBgColor(hovBgColor),
      m_txtColor(txtColor),
      m_hovTxtColor(hovTxtColor),
      m_selectTxtColor(selectTxtColor),
      m_font(txtFont),
      m_delegate(delegate)
{
    setObjectName(QStringLiteral("QZTradeTabView"));
    // Qt no longer clears the background before painting, so paintEvent() has to fill the whole
    // exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewDidLoad();
}

QZTradeTabView::~QZTradeTabView()
{
    // The windowWillClose handler runs on this object, and Qt would drop the connection by itself
    // only in the QObject destructor, after the members are gone. Cutting it first keeps a close
    // during the reset below from reaching showToolBarButton().
    if (m_toolBarWc && m_toolBarWc->isWindowLoaded())
        m_toolBarWc->window()->disconnect(this);
    // The window first: it hands the bar back before it goes.
    m_toolBarWc.reset();
    // The bar is still alive here and goes with the members after this body, so it must not keep a
    // pointer to the strip.
    if (m_toolBarVC)
        m_toolBarVC->setDelegate(nullptr);
}

void QZTradeTabView::viewDidLoad()
{
    // The starting state has to agree with the magnet button made below, whose image and tip are
    // those of a magnet that is on.
    m_hasAdsorb = true;
    m_toolBarBtn = new QZTipsButton(QRect(0, 0, 30, 30), tabStripImagePath("QZCommon_toolBarIcon"),
                                    QString::fromUtf8(kTabStripToolBarTip), QSizeF(70, 18), this);
    m_toolBarBtn->setObjectName(QStringLiteral("toolBarBtn"));
    m_toolBarBtn->setClickBlock([this](QZTipsButton *) { toolBarClickAction(); });
    m_adsorbBtn = new QZTipsButton(QRect(0, 0, 30, 30), tabStripImagePath("QZTrade_magnetOpen"),
                                   QStringLiteral("关闭磁吸"), QSizeF(65, 18), this);
    m_adsorbBtn->setObjectName(QStringLiteral("adsorbBtn"));
    m_adsorbBtn->setClickBlock([this](QZTipsButton *) { sethasAdsorb(); });

    const QColor line = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main);
    m_toolBarLine = new DrawViewBgColor(QRect(), line, this);
    m_toolBarLine->setObjectName(QStringLiteral("toolBarLine"));
    m_tabBottomLine = new DrawViewBgColor(QRect(), line, this);
    m_tabBottomLine->setObjectName(QStringLiteral("tabBottomLine"));
    InitializeTabCards(m_logic.titleNameArray(), 0);
    // Has to come last: it dereferences both toggles, both lines and the add button, which
    // InitializeTabCards() creates.
    reSetSubViewLayout();
}

// Appends a tab without touching m_logic, so position has to equal the length of m_tabCards before
// the call. The strip is the tab's Qt parent and owns it; the list only points to it.
QZTradeTabCards *QZTradeTabView::makeTab(const QRect &frame, const QString &title, qint64 position)
{
    auto *tab = new QZTradeTabCards(frame, m_needHover, m_defBgColor, m_hovBgColor, title, m_txtColor,
                                    m_hovTxtColor, m_font, m_selectTxtColor, position, m_logic.defCards(), this);
    tab->setDelegate(this);
    // Qt leaves a child hidden when it is added to a parent that is already visible, as happens
    // for tabs added later.
    tab->show();
    m_tabCards.append(tab);
    return tab;
}

// The frames given here are provisional, since viewDidLoad() lays everything out afterwards. The
// first selection is made without a report, so the page is not called while the strip is still
// being constructed.
void QZTradeTabView::InitializeTabCards(const QStringList &names, qint64 selectIndex)
{
    for (int i = 0; i < names.size(); ++i)
        makeTab(QRect(int(QZTradeTabLogic::kTabWidth) * i, 0, int(QZTradeTabLogic::kTabWidth), height()),
                names.at(i), i);
    setSelectIndex(selectIndex);
    m_addCardBtn = new QZTipsButton(QRect(QPoint(0, 0), QZTradeTabLogic::kAddCardBtnSize.toSize()),
                                    tabStripImagePath("QZTrade_addTab"), QStringLiteral("新建标签页"),
                                    QSizeF(65, 18), this);
    m_addCardBtn->setObjectName(QStringLiteral("addCardBtn"));
    m_addCardBtn->setClickBlock([this](QZTipsButton *) { addTabCardAction(); });
}

// Gives each tab its list index as identifier. Without this, after closing tab 1 of 0 to 3, the
// old tabs 2 and 3 would keep their numbers and send clicks for the wrong cards.
void QZTradeTabView::renumberTabs()
{
    for (int i = 0; i < m_tabCards.size(); ++i)
        m_tabCards.at(i)->setIdentifier(QString::number(i));
}

void QZTradeTabView::reSetSubViewLayout()
{
    // The loop reads one frame per tab, so the count passed has to be the current length of
    // m_tabCards; call this after the list has changed, not before.
    const QZTradeTabLogic::Layout frames = QZTradeTabLogic::layout(QSizeF(size()), m_tabCards.size());
    for (int i = 0; i < m_tabCards.size(); ++i)
        QZFlipGeometry::setFrame(m_tabCards.at(i), frames.tabs.at(i), false);
    QZFlipGeometry::setFrame(m_addCardBtn, frames.addButton, false);
    QZFlipGeometry::setFrame(m_toolBarLine, frames.toolBarLine, false);
    QZFlipGeometry::setFrame(m_tabBottomLine, frames.tabBottomLine, false);
    QZFlipGeometry::setFrame(m_toolBarBtn, frames.toolBarBtn, false);
    QZFlipGeometry::setFrame(m_adsorbBtn, frames.adsorbBtn, false);
    // The lines lie over the tabs' own.
    m_tabBottomLine->raise();
}

void QZTradeTabView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_defBgColor);
}

void QZTradeTabView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reSetSubViewLayout();
}

// ---- Selection -------------------------------------------------------------------

void QZTradeTabView::setSelectIndex(qint64 index)
{
    m_logic.setSelectIndex(index);
    for (QZTradeTabCards *tab : std::as_const(m_tabCards)) {
        const bool selected = tab->position() == index;
        tab->setBgColor(selected ? m_selectBgColor : m_defBgColor);
        tab->setIsSelectCard(selected);
    }
}

void QZTradeTabView::selectTabCard(qint64 index)
{
    setSelectIndex(index);
    if (m_delegate)
        m_delegate->tradeTabView(this, index);
}

void QZTradeTabView::clickTradeTabCardAction(qint64 position)
{
    // A click on the tab already selected is dropped here, so the page does not swap a card for
    // itself; selectTabCard() has no such check and reports each time.
    if (position == m_logic.selectIndex())
        return;
    selectTabCard(position);
}

// ---- Adding, closing, renaming ------------------------------------------------------

void QZTradeTabView::addTabCardAction()
{
    renumberTabs();
    // Read before add(), so the old count is the new card's index: with cards 0 to 2 the count is
    // 3, and the new tab becomes position 3.
    const qint64 position = m_logic.count();
    if (!m_logic.add())
        return;
    QZTradeTabCards *tab = makeTab(QRect(), QZTradeTabLogic::kNewCardTitle, position);
    // The label is taken from m_logic, so the tab shows exactly the name that is stored and
    // reported.
    tab->setTitle(m_logic.titleNameArray().at(int(position)));
    setSelectIndex(position);
    reSetSubViewLayout();
    if (m_delegate) {
        // The new list is reported before the selection, because the selected index refers to a
        // card the page does not know until then.
        m_delegate->addCardTabView(this, m_logic.titleNameArray(), position);
        m_delegate->tradeTabView(this, position);
    }
}

void QZTradeTabView::delTradeTabCardAction(qint64 position)
{
    // Nothing comes back when the logic refuses the close, and the strip stays as it was.
    // Otherwise the result holds the index to select afterwards, counted in the shortened list,
    // and the index removed.
    const std::optional<QZTradeTabLogic::Closed> closed = m_logic.close(position);
    if (!closed || position >= m_tabCards.size())
        return;
    // The press that asked for it is still running in the tab.
    QZTradeTabCards *tab = m_tabCards.takeAt(int(position));
    // With the delegate cleared, the rest of the running press can't call back into the strip;
    // deleteLater() frees the tab once control is back in the event loop.
    tab->setDelegate(nullptr);
    tab->hide();
    tab->deleteLater();
    // Renumbering comes before the selection, which finds its tab by position: after closing 1 of
    // 0 to 3, index 2 has to mean the tab that used to be 3.
    renumberTabs();
    setSelectIndex(closed->selectIndex);
    reSetSubViewLayout();
    if (m_delegate) {
        m_delegate->removeTabView(this, m_logic.titleNameArray(), closed->selectIndex, closed->removeIndex);
        m_delegate->tradeTabView(this, closed->selectIndex);
    }
}

// A refused name ends here without a report. An accepted one changes the stored list, and the page
// receives that whole list with the position.
void QZTradeTabView::reNameTabCardAction(qint64 position, const QString &reNameTitle)
{
    if (!m_logic.rename(position, reNameTitle))
        return;
    if (m_delegate)
        m_delegate->changeCardTabView(this, m_logic.titleNameArray(), position);
}

// The bar knows only the module, so the strip adds the card that is selected at the moment of the
// click.
void QZTradeTabView::createDesignationVC(qint64 module)
{
    if (m_delegate)
        m_delegate->createDesignationModuleView(module, m_logic.selectIndex());
}

// ---- The toggles ----------------------------------------------------------------------

void QZTradeTabView::sethasAdsorb()
{
    // Takes no value and flips the flag. The flag changes before the delegate is called, as the
    // report carries no state and the page has to ask hasAdsorb().
    m_hasAdsorb = !m_hasAdsorb;
    if (m_hasAdsorb) {
        // The tip names what the next click will do, so it offers to turn the magnet off while it
        // is on.
        m_adsorbBtn->setText(QStringLiteral("关闭磁吸"));
        m_adsorbBtn->setImageName(tabStripImagePath("QZTrade_magnetOpen"));
    } else {
        m_adsorbBtn->setText(QStringLiteral("开启磁吸"));
        m_adsorbBtn->setImageName(tabStripImagePath("QZTrade_magnet"));
    }
    if (m_delegate)
        m_delegate->setHasAdsorb();
}

bool QZTradeTabView::isToolBarShown() const
{
    // The order matters: the window is not asked for until its controller exists and reports it as
    // loaded.
    return m_toolBarWc && m_toolBarWc->isWindowLoaded() && m_toolBarWc->window()->isVisible();
}

void QZTradeTabView::showToolBarButton(bool windowShown)
{
    m_toolBarBtn->setImageName(
        tabStripImagePath(windowShown ? "QZCommon_toolBarIcon_light" : "QZCommon_toolBarIcon"));
    m_toolBarBtn->setText(QString::fromUtf8(windowShown ? kTabStripToolBarOpenTip : kTabStripToolBarTip));
}

// Runs once, while m_toolBarWc is still null, so the handler below is connected a single time and
// a window the user has moved is not put back.
void QZTradeTabView::buildToolBarWindow()
{
    m_toolBarWc = QZTradModOrdeWindow::forCaller(QZTradModOrdeWindow::Caller::TradeTabToolBar);
    qz::FloatingWindow *window = m_toolBarWc->window();
    window->setObjectName(QStringLiteral("toolBarWindow"));
    connect(window, &qz::FloatingWindow::windowWillClose, this, [this] { showToolBarButton(false); });
    // Hanging below the button, flush with its right edge; placed this once.
    const QRect button(m_toolBarBtn->mapToGlobal(QPoint(0, 0)), m_toolBarBtn->size());
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. A 30 by 30 button at
    // (1000, 50) has right 1029 and bottom 79, so a window 200 wide goes to (830, 80).
    window->move(button.right() + 1 - window->width(), button.bottom() + 1);
    if (!m_toolBarVC) {
        m_toolBarVC = std::make_unique<QZToolBarVC>();
        m_toolBarVC->setDelegate(this);
    }
    m_toolBarWc->setContentView(m_toolBarVC.get());
}

void QZTradeTabView::toolBarClickAction()
{
    if (!m_toolBarWc)
        buildToolBarWindow();
    qz::FloatingWindow *window = m_toolBarWc->window();
    if (window->isVisible()) {
        window->close();
        // Repeating this after the windowWillClose handler does no harm, since it just sets the
        // same icon and tip again.
        showToolBarButton(false);
        return;
    }
    showToolBarButton(true);
    // Kept above the page's window by the window manager.
    window->winId();
    // The winId() call above makes Qt create the native window, without which windowHandle() would
    // be null. The explicit this-> is needed because the local variable hides QWidget::window().
    // If the page has no native window yet, the link is skipped.
    if (QWidget *top = this->window(); top && top->windowHandle())
        window->windowHandle()->setTransientParent(top->windowHandle());
    window->showInFront();
}

// The button is not reset here; that is left to the windowWillClose handler from
// buildToolBarWindow().
void QZTradeTabView::viewWillDisappear()
{
    if (isToolBarShown())
        m_toolBarWc->window()->close();
}
