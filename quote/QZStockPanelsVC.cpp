/*
 * Fills a scrollable document with a grid of stock panels and keeps them in step. The grid object
 * supplies the number of panels and their frames, and picks the panel that receives a stock sent
 * from elsewhere. Panels report back through the delegate methods here, which move the selection
 * border, remember the current stock and pass double-clicks to the owner. The two shown-tab lists
 * are shared state: a confirmed edit refills them and hands them to the panels, and newly built
 * panels start from them.
 */
#include "quote/QZStockPanelsVC.h"

#include "common/QZSkinThemeManager.h"
#include "quote/QZStockPanelVCDelegate.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/panels/QZStockPanelPreferVC.h"
#include "uikit/views/QZScroller.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

namespace {

QColor panelsColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZStockPanelsVC::QZStockPanelsVC(QObject *parent) : QObject(parent)
{
    // Shown again after the detail page: every filled panel asks anew.
    m_lifetime.setAppearHandler([this] {
        for (QZSubStockPanelVC *panel : std::as_const(m_panels))
            panel->feed().requery();
    });
}

QZStockPanelsVC::~QZStockPanelsVC()
{
    // The list holds plain pointers to panels owned by the document widget. Clearing it first
    // leaves no dangling entries while the view deletes them.
    m_panels.clear();
    delete m_view.data();
}

QWidget *QZStockPanelsVC::view()
{
    if (!m_view) {
        m_view = new QScrollArea;
        QZScroller::install(m_view);
        m_view->setObjectName(QStringLiteral("stockPanelsView"));
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }").arg(panelsColor("kTheme_trade_bg").name()));
        m_document = new QWidget;
        m_document->setObjectName(QStringLiteral("stockPanelsDocument"));
        m_document->setAutoFillBackground(true);
        QPalette palette = m_document->palette();
        palette.setColor(QPalette::Window, panelsColor("kTheme_kmain_bg"));
        m_document->setPalette(palette);
        // A frame size that is already set is kept. With no screen the invalid QSizeF() is used,
        // which is why the document size below is held at 0 or above.
        if (!m_visibleFrame) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            m_visibleFrame = screen ? QSizeF(screen->availableGeometry().size()) : QSizeF();
        }
        // Must come before updateContentUI(), which reads the panel count and frames from this
        // grid.
        m_grid = qz::QZPanelGrid(qz::QZPanelGrid::documentSize(*m_visibleFrame));
        m_document->resize(m_grid.currentSize().toSize().expandedTo(QSize(0, 0)));
        m_view->setWidget(m_document);
        updateContentUI();
    }
    return m_view;
}

// Deletes the existing panels and builds new ones, so the securities they held are lost. The
// document must already exist as their parent.
void QZStockPanelsVC::updateContentUI()
{
    qDeleteAll(m_panels);
    m_panels.clear();
    for (qint64 i = 0; i < m_grid.subPanelNums(); ++i) {
        auto *panel = new QZSubStockPanelVC(0, m_showTitArr, m_showContrArr, false, m_document,
                                            m_services.subscriptions, m_services);
        panel->setDelegate(this);
        panel->setGeometry(m_grid.frameAt(i));
        panel->setBorderColorKey(kBorder);
        panel->show();
        // Panels keep their subscriptions while the detail page is shown.
        panel->lifetime().appear();
        m_panels.append(panel);
    }
}

void QZStockPanelsVC::refreshStockPanels(const std::optional<QZStockItem> &)
{
    for (QZSubStockPanelVC *panel : std::as_const(m_panels))
        panel->refreshPanelData();
}

void QZStockPanelsVC::jumpStockPanelsRefreshData(const QZStockItem &stock)
{
    if (stock.securityCode().isEmpty())
        return;
    // Makes sure the panels exist; otherwise a jump before the first display would find an empty
    // list.
    view();
    QList<bool> holds;
    for (QZSubStockPanelVC *panel : std::as_const(m_panels)) {
        panel->setBorderColorKey(kBorder);
        // One flag per panel in list order, so the index that comes back can be used directly on
        // m_panels.
        holds.append(panel->stockItem().has_value());
    }
    const qz::QZPanelGrid::Jump jump = qz::QZPanelGrid::jumpTarget(holds);
    // A negative index means no panel takes the stock; the borders stay plain, yet the stock is
    // still remembered below.
    if (jump.index >= 0) {
        QZSubStockPanelVC *panel = m_panels.at(jump.index);
        panel->setBorderColorKey(kSelectedBorder);
        panel->stockPanelJumpRefreshUI(stock);
        if (jump.replacesFirst)
            panel->setPanelTabs(m_showTitArr, m_showContrArr);
    }
    m_stockItem = stock;
}

// A null selection gives every panel the plain border and moves no focus. Panels without a
// security keep whatever was typed in them.
void QZStockPanelsVC::drawRectBorder(QZSubStockPanelVC *selected, bool isFillStockItem)
{
    for (QZSubStockPanelVC *panel : std::as_const(m_panels)) {
        panel->setBorderColorKey(panel == selected ? kSelectedBorder : kBorder);
        // Text typed into another panel and not confirmed goes back.
        if (isFillStockItem && panel->stockItem()) {
            panel->searchField()->setText(panel->stockItem()->codeShowed());
            // Setting the text leaves the cursor at its end; moving it to 0 shows a long code from
            // its beginning.
            panel->searchField()->setCursorPosition(0);
            panel->nameLabel()->setText(panel->stockItem()->name());
        }
    }
    if (isFillStockItem && selected)
        selected->searchField()->setFocus();
}

void QZStockPanelsVC::didMouseDoubleClick(QZSubStockPanelVC *panel)
{
    if (m_delegate)
        m_delegate->didMouseDoubleClick(panel ? panel->stockItem() : std::nullopt);
}

void QZStockPanelsVC::changeStockItem(QZSubStockPanelVC *, const QZStockItem &stock)
{
    // An empty code means the panel was cleared, so the grid's default stock stands in as the
    // current one.
    m_stockItem = stock.securityCode().isEmpty() ? qz::QZPanelGrid::defaultStock() : stock;
}

void QZStockPanelsVC::upDataAddOptionalIcon(QZSubStockPanelVC *)
{
    for (QZSubStockPanelVC *panel : std::as_const(m_panels))
        panel->reloadAddOptionalIcon();
}

void QZStockPanelsVC::changeStockPanelPreCallBack(const QList<qz::QZPanelTabEntry> &list)
{
    if (list.isEmpty())
        return;
    m_tabTitArr = list;
    // Rewrites both shown lists from the edited entries; this has to happen before they are handed
    // out below.
    qz::QZSubPanelTabs::showListsFrom(list, m_showTitArr, m_showContrArr);
    // Empty panels take the lists too: they show them once they are filled.
    for (QZSubStockPanelVC *panel : std::as_const(m_panels))
        panel->setPanelTabs(m_showTitArr, m_showContrArr);
}

void QZStockPanelsVC::popSetStockPanelInfoWindow(QZSubStockPanelVC *)
{
    auto *editor = new QZStockPanelPreferVC(m_tabTitArr, m_view);
    // The editor frees itself when closed, so no pointer to it is kept. Its result arrives later
    // through the signal, and the connection ends if this controller is destroyed first.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QZStockPanelPreferVC::confirmed, this,
            [this](const QList<qz::QZPanelTabEntry> &list) { changeStockPanelPreCallBack(list); });
    editor->show();
}
