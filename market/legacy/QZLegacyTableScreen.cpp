/*
 * A widget that shows a core's rows in a table and passes clicks, keys and scrolling back to that
 * core. The core's signals arrive through connectCore; questions and actions for it go through the
 * short forwarding functions at the end. The constructors neither connect the core nor make a
 * table, so connectCore and rebuildTable or makeTable are separate steps. The table can be absent
 * or replaced at run time, so handlers test m_table before using it. The core holds the marked
 * row, while the screen keeps only the row last painted as marked and a snapshot of the watchlist
 * for filling cells.
 */
#include "market/legacy/QZLegacyTableScreen.h"

#include "market/legacy/QZLegacyCellViews.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyTableParts.h"
#include "market/list/QZMarketListRules.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

QZLegacyTableScreen::QZLegacyTableScreen(QZLegacyTableLogic *core, QWidget *parent)
    : QZLegacyTableScreen(core, Look(), parent)
{}

// The screen is its own host until setHost says otherwise. The core is only pointed to: the
// destructor doesn't delete it, and the forwarding functions use it without a null test.
QZLegacyTableScreen::QZLegacyTableScreen(QZLegacyTableLogic *core, Look look, QWidget *parent)
    : QWidget(parent), m_core(core), m_look(look), m_host(this)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

// Call this before a table or bar is made. Both read m_host and m_layout when they are created,
// and those already made are not moved.
void QZLegacyTableScreen::setHost(QWidget *host, QVBoxLayout *layout)
{
    m_host = host;
    m_layout = layout;
}

// Released here, while the members still exist, rather than left to QWidget's destructor, which
// deletes child widgets after this class's part is gone.
QZLegacyTableScreen::~QZLegacyTableScreen() { releaseTable(); }

void QZLegacyTableScreen::releaseTable()
{
    if (!m_table)
        return;
    // m_table is cleared before anything else, so a callback raised while the table goes down
    // finds no table and returns.
    QZBaseMarketTableVc *table = std::exchange(m_table, nullptr);
    qz::legacytable::detach(table);
    delete table;
}

QZBMPSwithVC *QZLegacyTableScreen::bmpVC() const { return m_bar; }

// Call it once per core: a second call would connect every slot again, and one removal request
// would then ask twice. The connections end by themselves when either the core or the screen is
// destroyed.
void QZLegacyTableScreen::connectCore()
{
    QZLegacyTableLogic *core = m_core;
    connect(core, &QZLegacyTableLogic::reloadData, this, &QZLegacyTableScreen::reloadAll);
    connect(core, &QZLegacyTableLogic::reloadVisibleData, this,
            &QZLegacyTableScreen::refreshVisibleCells);
    connect(core, &QZLegacyTableLogic::rowsInserted, this, &QZLegacyTableScreen::rowsAdded);
    connect(core, &QZLegacyTableLogic::headerArrowsChanged, this,
            &QZLegacyTableScreen::applyHeaderArrows);
    connect(core, &QZLegacyTableLogic::f10Requested, this, &QZLegacyTableScreen::openF10);
    connect(core, &QZLegacyTableLogic::deleteConfirmationWanted, this,
            &QZLegacyTableScreen::askRemoval);
}

QMenu *QZLegacyTableScreen::makeColumnMenu(QZLegacyListPolicy::ColumnMenu variant)
{
    // Validation reads the screen's list now, as the menu was built for it.
    return qz::legacytable::makeColumnMenu(
        this, QString::fromLatin1(m_look.columnMenu), variant, [this] { return columnMenuNow(); },
        [this] { return m_rightClickedColumn; }, [this](const QString &title) { one(title); });
}

void QZLegacyTableScreen::rebuildTable(const QStringList &identifiers, const QStringList &titles,
                                       QZLegacyListPolicy::ColumnMenu menu)
{
    if (m_table) {
        // The rebuild may be started from an event of the old table, so that table is detached and
        // hidden now but deleted later. Hiding matters because it stays a child widget, and would
        // still be drawn, until the event loop deletes it.
        QZBaseMarketTableVc *old = m_table;
        m_table = nullptr;
        qz::legacytable::detach(old);
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    if (m_columnMenu)
        m_columnMenu->deleteLater();
    // The frame is only a starting size; the layout sets the real one.
    makeTable(QRectF(QPointF(0, 0), QSizeF(size())), identifiers, titles, menu);
    m_table->setObjectName(QStringLiteral("legacySectionTableWrapper"));
    m_table->setDelegate(this);
    // Index 0 keeps the table above the quote bar, which showBar appends, and the stretch of 1
    // gives it the spare height.
    m_layout->insertWidget(0, m_table, 1);
    // A page grows the table below the rows shown, which stay where they
    // are: only what a resize uncovers is painted, not every cell again.
    m_table->tableView()->setAttribute(Qt::WA_StaticContents);
    m_table->show();
    reloadAll();
}

QZBaseMarketTableVc *QZLegacyTableScreen::makeTable(const QRectF &frame,
                                                    const QStringList &identifiers,
                                                    const QStringList &titles,
                                                    QZLegacyListPolicy::ColumnMenu menu)
{
    // The menu is made first because the table's constructor takes it. The remembered column
    // belonged to the previous table, so it is cleared before the new menu can be checked against
    // it.
    m_columnMenu = makeColumnMenu(menu);
    m_rightClickedColumn.clear();
    m_table = new QZBaseMarketTableVc(frame, identifiers, titles, kColumnWidth, this, m_columnMenu,
                                      kTableTag, m_host);
    QZTableView *table = m_table->tableView();
    table->setObjectName(QString::fromLatin1(m_look.table));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setEventDelegate(this);
    // Registers the row view maker under m_look.rowView, the identifier rowViewForRow asks for.
    qz::legacytable::setUpTable(table, kRowHeight, QLatin1String(m_look.rowView));
    m_table->tableviewScrollView()->setScrollViewTag(kTableTag);
    m_table->tableviewScrollView()->setDelegate(this);
    if (m_table->headerView()) {
        // The click brings a position. It is turned into an identifier at that moment, so after a
        // column has been moved the click still names the column now shown there.
        connect(m_table->headerView(), &qz::QZHeaderViewBase::columnClicked, this, [this](qint64 column) {
            if (m_table)
                headerClicked(m_table->identifierAt(int(column)));
        });
    }
    return m_table;
}

void QZLegacyTableScreen::reloadAll()
{
    if (!m_table)
        return;
    // The reload paints each row against markedRow(), so m_paintedRow is set to match afterwards.
    // The core then learns which rows are in view.
    reloadRows();
    m_paintedRow = markedRow();
    updateVisibleRows();
}

void QZLegacyTableScreen::reloadRows()
{
    // The snapshot is taken before the reload, because filling the new row views reads
    // m_watchlist.
    m_watchlist = watchlistNow();
    m_table->tableView()->reloadData();
}

void QZLegacyTableScreen::rowsAdded()
{
    if (!m_table)
        return;
    // Row views already there are kept. Added rows are filled with the watchlist snapshot of the
    // last reload or refresh, as none is taken here.
    m_table->tableView()->noteNumberOfRowsChanged();
    updateVisibleRows();
}

void QZLegacyTableScreen::markRow(qint64 row)
{
    if (!m_table)
        return;
    QZTableView *table = m_table->tableView();
    if (row >= 0 && row < table->numberOfRows() && table->selectedRow() != row)
        table->selectRowIndexes({int(row)}, false);
    // Only the rows left and taken: a tick's answer re-selects the same.
    if (row == m_paintedRow)
        return;
    // The mark is painted by markedRow(), not by the argument, so the core's selectRow has to be
    // updated before this call. Going from row 3 to row 7 repaints just those two: 3 without the
    // mark, 7 with it. A value of -1, or a row lost when the list shrank, fails the range test and
    // is skipped.
    for (const qint64 r : {m_paintedRow, row}) {
        if (r >= 0 && r < table->numberOfRows()) {
            if (QWidget *view = table->rowViewAtRow(int(r), false))
                QZLegacyCellViews::paintRowView(view, int(r), r == markedRow());
        }
    }
    m_paintedRow = row;
}

void QZLegacyTableScreen::viewDidAppear()
{
    // Loading happens once, before the first appearance; later appearances only call
    // coreDidAppear. The flag is set before the call, so a nested appearance can't load twice.
    if (!m_loaded) {
        m_loaded = true;
        coreDidLoad();
    }
    coreDidAppear();
    // Focus comes last, so a table made during the core's calls gets it too.
    if (m_table)
        m_table->tableView()->setFocus();
}

void QZLegacyTableScreen::viewWillDisappear()
{
    coreWillDisappear();
}

void QZLegacyTableScreen::openF10(const QUrl &url, bool hasUrl)
{
    // hasUrl keeps "no address" apart from an empty QUrl, which a signal argument alone couldn't
    // tell.
    const std::optional<QUrl> address = hasUrl ? std::optional<QUrl>(url) : std::nullopt;
    if (m_f10Opener)
        m_f10Opener(address);
    else
        qz::showCompanyProfileWindow(m_f10WebWinCtrl, address);
}

void QZLegacyTableScreen::askRemoval(const QZStockItem &stock, bool withIcon)
{
    // The answer goes back with the security code, not a row number, since rows may move while the
    // question is open. A no sends nothing to the core.
    if (qz::legacytable::confirmRemoval(this, m_confirm, stock, withIcon))
        removalConfirmed(stock.securityCode());
}

void QZLegacyTableScreen::validateMenuForTableColumn(QMenu *, const qz::QZHeaderColumn *column)
{
    // The column menu's check and chooseColumn both read this, so it has to be set before the menu
    // opens. A click outside the columns clears it, so that an earlier column isn't used.
    m_rightClickedColumn = column ? column->identifier : QString();
}

void QZLegacyTableScreen::one(const QString &title)
{
    if (m_table)
        qz::legacytable::chooseColumn(m_table, columnMenuNow(), title, m_rightClickedColumn,
                                      [this] { applyHeaderArrows(); });
}

QStringList QZLegacyTableScreen::columnOrder() const
{
    return qz::legacytable::columnOrder(m_table);
}

void QZLegacyTableScreen::updateVisibleRows()
{
    if (!m_table)
        return;
    // An empty view is reported as well, as (-1, 0), so the core doesn't go on with the range it
    // had before.
    const auto [first, count] = qz::legacytable::visibleRange(m_table->tableView());
    visibleRowsChanged(first, count);
}

void QZLegacyTableScreen::applyHeaderArrows()
{
    if (m_table && m_table->headerView())
        qz::legacytable::applyHeaderArrows(m_table, sortedColumn(), sortedAscending(),
                                           m_look.arrowsSkipBlank);
}

void QZLegacyTableScreen::showBar(bool shown)
{
    // The bar's parent is m_host, which can be another widget than this screen, so the bar may
    // outlive it. The QPointer turns a late refresh into nothing.
    QPointer<QZLegacyTableScreen> self(this);
    qz::legacytable::showBar(m_bar, shown, m_layout, m_host, QString::fromLatin1(m_look.bar),
                             kBarHeight, [self] {
                                 if (self)
                                     self->barRefreshed();
                             });
}

std::function<void()> QZLegacyTableScreen::bellClick(int row) const
{
    const QList<QZMraketSocketModel> &all = rows();
    if (row < 0 || row >= all.size())
        return [] {};
    // The stock and the sign are copied into the callable, so a click opens what the row showed
    // when it was filled, even if the rows have been sorted or replaced since. Outside the rows an
    // empty lambda is returned rather than an empty std::function, which would throw when called.
    const QZMraketSocketModel &r = all.at(row);
    const QZStockItem item = QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
    const QString sign = r.warningSign;
    return [item, sign] { qz::marketlist::openAlertsIfSigned(sign, item); };
}

void QZLegacyTableScreen::refreshVisibleCells()
{
    if (!m_table)
        return;
    // One snapshot serves the whole pass, so all cells are compared with the same watchlist and it
    // isn't fetched per cell.
    m_watchlist = watchlistNow();
    qz::legacytable::refreshVisibleCells(
        m_table->tableView(), rows().size(), [this](int row) { return cellsOfRow(row); },
        [this](int row) { return bellClick(row); });
}

QList<QZLegacyListLogic::Cell> QZLegacyTableScreen::cellsOfRow(int row) const
{
    // The row is not checked here. The callers do that, by comparing row counts before a refresh
    // or testing the row when a view is added.
    return QZLegacyCellViews::rowCells(m_table, [this, row](const QString &identifier) {
        return cellAt(identifier, row, m_watchlist);
    });
}

// ---- Table data source and delegate ---------------------------------------------------

int QZLegacyTableScreen::numberOfRowsInTableView(QZTableView *)
{
    // This reads the core's list as it is now, so after the rows change in number the table has to
    // be told, by reloadAll or rowsAdded.
    return int(rows().size());
}

QWidget *QZLegacyTableScreen::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells (tableViewDidAddRowView fills them).
    return nullptr;
}

QWidget *QZLegacyTableScreen::rowViewForRow(QZTableView *tableView, int)
{
    return tableView->makeViewWithIdentifier(QLatin1String(m_look.rowView));
}

bool QZLegacyTableScreen::tableViewShouldSelectRow(QZTableView *, int)
{
    return selectionShouldChange();
}

void QZLegacyTableScreen::tableViewSelectionDidChange(QZTableView *tableView)
{
    rowSelected(tableView->selectedRow(), false);
}

void QZLegacyTableScreen::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    // The background is painted for any row, even one past the data. Cells are filled only for
    // rows the core has, since bellClick and cellsOfRow work on its list.
    QZLegacyCellViews::paintRowView(rowView, row, row == markedRow());
    if (m_table && row >= 0 && row < rows().size())
        QZLegacyCellViews::fillRow(rowView, cellsOfRow(row), bellClick(row));
}

void QZLegacyTableScreen::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    openRow(tableView->selectedRow());
}

void QZLegacyTableScreen::tableViewDidRightMouseDown(QZTableView *tableView, QMouseEvent *event)
{
    const int row = tableView->rowAtPoint(event->position());
    if (row < 0)
        return;
    // Past the rows no row is taken; the core answers no items there.
    if (row < rows().size())
        tableView->selectRowIndexes({row}, false);
    // The row is selected before the core is asked for the items, so the selection already matches
    // the row the menu is for. No items means no menu.
    const QList<QZLegacyListLogic::RowMenuItem> items = rowMenuFor(row);
    if (items.isEmpty())
        return;
    replaceRowMenu(items);
    qz::legacytable::popUp(m_rowMenu, event->globalPosition().toPoint(), m_menuExec);
}

void QZLegacyTableScreen::replaceRowMenu(const QList<QZLegacyListLogic::RowMenuItem> &items)
{
    // The previous menu is deleted only when the next one is needed, not when it closes, so its
    // chosen action can finish. The QPointer makes this a harmless delete of null the first time.
    delete m_rowMenu.data();
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QString::fromLatin1(m_look.rowMenu));
    for (const auto &item : items) {
        QAction *action = m_rowMenu->addAction(item.title);
        action->setEnabled(item.enabled);
        // The action is copied because the item belongs to the caller's list, which is gone by the
        // time of a later click. Only the action is sent, not the row, so the core decides which
        // stock it applies to.
        const auto what = item.action;
        connect(action, &QAction::triggered, this, [this, what] { rowMenuChosen(what); });
    }
}

void QZLegacyTableScreen::scrollViewDidScroll(QZScrollView *) { updateVisibleRows(); }

void QZLegacyTableScreen::scrollViewBeginScroll(QZScrollView *)
{
    scrollBegan();
}

void QZLegacyTableScreen::scrollViewScrollDidEnd(QZScrollView *scrollView)
{
    if (!scrollView || scrollView->scrollViewTag() != kTableTag)
        return;
    // The final range goes to the core before scrollEnded, so anything it does at the end of a
    // scroll works with the rows now in view.
    updateVisibleRows();
    const QWidget *document = scrollView->documentView();
    const double height = document ? document->height() : 0;
    // With a document 2500 high and a viewport of 500, an offset of 2000 gives 0 and counts as the
    // bottom; 1999 gives -1 and doesn't. A list shorter than the viewport is at the bottom without
    // scrolling: 0 - (300 - 500) = 200.
    const bool atBottom = scrollView->contentOffset().y() - (height - scrollView->viewport()->height()) >= 0;
    scrollEnded(atBottom);
}

void QZLegacyTableScreen::keyPressEvent(QKeyEvent *event)
{
    // Without a table the && stops before handleKey, which uses the table unchecked. Keys not
    // handled go to QWidget, which lets them travel on to the parent.
    const bool handled = m_table && qz::legacytable::handleKey(
                                        event, m_table, [this] { f10Pressed(); },
                                        [this] { openRow(m_table->tableView()->selectedRow()); },
                                        [this](bool left, const QPointF &origin) {
                                            return horizontalMove(left, origin);
                                        });
    if (!handled)
        QWidget::keyPressEvent(event);
}

void QZLegacyTableScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A taller screen uncovers rows without any scrolling, so the range is reported here too.
    updateVisibleRows();
}

// ---- The core handed ------------------------------------------------------------------

const QList<QZMraketSocketModel> &QZLegacyTableScreen::rows() const
{
    // This is a reference to the core's own list, so don't hold it across a call that can change
    // the rows.
    return m_core->rows();
}

QZLegacyListLogic::Cell QZLegacyTableScreen::cellAt(const QString &identifier, qint64 row,
                                                    const QList<QZStockItem> &watchlist) const
{
    return m_core->cellFor(identifier, row, watchlist);
}

QList<QZStockItem> QZLegacyTableScreen::watchlistNow() const
{
    return m_core->watchlistNow();
}

qint64 QZLegacyTableScreen::markedRow() const
{
    // -1 until a row is marked. The table's own selection can differ for a moment, and markRow
    // brings it into line.
    return m_core->selectRow;
}

bool QZLegacyTableScreen::selectionShouldChange() const
{
    return m_core->selectionShouldChange();
}

void QZLegacyTableScreen::rowSelected(qint64 row, bool immediate)
{
    m_core->selectionChanged(row, immediate);
}

void QZLegacyTableScreen::openRow(qint64 row)
{
    m_core->jumpToDetailStock(row);
}

QList<QZLegacyListLogic::RowMenuItem> QZLegacyTableScreen::rowMenuFor(qint64 row)
{
    return m_core->rightClick(row);
}

void QZLegacyTableScreen::rowMenuChosen(QZLegacyListLogic::RowAction action)
{
    m_core->rowAction(action);
}

void QZLegacyTableScreen::removalConfirmed(const QString &securityCode)
{
    m_core->deleteConfirmed(securityCode);
}

void QZLegacyTableScreen::headerClicked(const QString &identifier)
{
    m_core->headerClicked(identifier);
}

QString QZLegacyTableScreen::sortedColumn() const
{
    return m_core->sortedColumn();
}

bool QZLegacyTableScreen::sortedAscending() const
{
    return m_core->sortedAscending();
}

QZLegacyListPolicy::ColumnMenu QZLegacyTableScreen::columnMenuNow() const
{
    return m_core->columnMenu();
}

void QZLegacyTableScreen::visibleRowsChanged(qint64 start, qint64 length)
{
    m_core->setVisibleRowRange(start, length);
}

void QZLegacyTableScreen::scrollBegan()
{
    // Sets the core's isScrollViewing; this screen doesn't reset it.
    m_core->scrollViewBeginScroll();
}

void QZLegacyTableScreen::scrollEnded(bool atBottom)
{
    m_core->scrollViewScrollDidEnd(atBottom);
}

void QZLegacyTableScreen::f10Pressed()
{
    // Nothing opens here directly: the core answers with f10Requested, which leads to openF10.
    m_core->showF10Window();
}

QPointF QZLegacyTableScreen::horizontalMove(bool left, const QPointF &origin)
{
    // The core only works out the new offset; handleKey applies it to the scroll view.
    return m_core->horizontalMove(left, origin);
}

void QZLegacyTableScreen::coreDidLoad()
{
    m_core->viewDidLoad();
}

void QZLegacyTableScreen::coreDidAppear()
{
    m_core->viewDidAppear();
}

void QZLegacyTableScreen::coreWillDisappear()
{
    m_core->viewWillDisappear();
}
