/*
 * Shows the warrant results in a grid, under a line with their count and, while Level-2 quotes
 * can't be read, a notice bar. Data, sorting, selection and menu commands live in m_logic; this
 * widget draws them and passes input on. It calls the logic directly, and the logic answers
 * through the callbacks set in the constructor. The grid pulls row counts, cell texts and colours
 * from here when it draws. The columns are shared between the grid and this widget, so a moved
 * column needs no copying. The range of rows on screen is reported to the logic on paints,
 * reloads, refreshes and scroll ends.
 */
#include "screener/warrants/QZWarrantStrategyTableVC.h"

#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListGridParts.h"
#include "market/list/QZMarketListRules.h"
#include "screener/QZScreenerCountLine.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/QZTextAlignment.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Asks the skin manager on each call, so colours fetched while drawing follow the skin in force at
// that moment.
QColor warrantTableColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

const QList<QZWarrantStrategyTableVC::ColumnSpec> &QZWarrantStrategyTableVC::columnCatalogue()
{
    // Fields are identifier, title, tag, width and alignment (1 centre, 2 right, otherwise left).
    // The order here is the grid's starting order, and its first three entries start out frozen.
    // The identifier is also what the logic is asked for in cellValue, and "name" and
    // "securityCode" choose special cells in buildGrid, so renaming one means changing those
    // places too.
    static const QList<ColumnSpec> columns = {
        {"num", "序号", 889, 60, 1},           {"securityCode", "代码", 890, 86, 0},
        {"name", "名称", 891, 170, 0},         {"lastPrice", "最新价", 892, 86, 2},
        {"highAndLowLimited", "涨跌幅", 893, 86, 2}, {"highAndLow", "涨跌额", 894, 86, 2},
        {"status", "状态", 895, 86, 1},        {"bidPrice", "买入价", 896, 86, 2},
        {"askPrice", "卖出价", 898, 86, 2},    {"bidVol", "买量", 899, 86, 2},
        {"askVol", "卖量", 900, 86, 2},        {"volume", "成交量", 901, 86, 2},
        {"turnOver", "成交额", 902, 86, 2},    {"swing", "振幅", 912, 86, 2},
        {"premium", "溢价", 903, 86, 2},       {"leverage", "有效杠杆", 904, 86, 2},
        {"delta", "对冲值", 905, 86, 2},       {"impliedVolatili", "引伸波幅", 941, 86, 2},
        {"warrantType", "类型", 942, 86, 1},   {"strikePrice", "行使价", 906, 86, 2},
        {"breakevenPoint", "打和点", 943, 86, 2}, {"dueDate", "到期日", 944, 86, 1},
        {"leverageRatio", "杠杆比率", 908, 86, 2}, {"priceInOut", "价内价外", 910, 86, 2},
        {"recoveryPrice", "回收价", 946, 86, 2}, {"recoveryPriceRate", "距收回价", 947, 86, 2},
        {"exchangePrice", "换股价", 948, 86, 2}, {"exchangeRate", "换股比率", 949, 86, 2},
        {"streetGoodRatio", "街货占比", 911, 86, 2}, {"issuer", "发行人", 909, 86, 1},
        {"totCirculation", "发行量", 945, 86, 2},
    };
    return columns;
}

QZWarrantStrategyTableVC::QZWarrantStrategyTableVC(bool isWarrantStrategyView, QWidget *parent,
                                                   QZWarrantResultServices services)
    : QWidget(parent), m_logic(isWarrantStrategyView, std::move(services))
{
    setObjectName(QStringLiteral("warrantStrategyTableView"));
    // A plain QWidget subclass paints a style sheet background only with this attribute. The
    // object name set above is the selector in that sheet, which keeps the ground off the child
    // widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("warrantCountLabel"));
    // countLineHtml returns markup with two colours in it, so the label must not show it as plain
    // text.
    m_count->setTextFormat(Qt::RichText);
    updateWarrantCountLabel(0);
    // A saved plan runs again from it; the form has its own button.
    m_refresh = qz::screener::makeRefreshButton(this, warrantTableColor("kTheme_t_focus"));
    m_refresh->setVisible(!isWarrantStrategyView);
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_logic.refreshBtnClick(); });
    // The skin's own ground; the count line carries its own colours.
    setStyleSheet(QStringLiteral("#warrantStrategyTableView { background: %1; }")
                      .arg(warrantTableColor("kTheme_kmain_bg").name(QColor::HexArgb)));
    // Must come before the callbacks below, which use m_grid, and before updateUI, whose layout
    // places the count line, the button and the grid without null checks.
    buildGrid();

    // The rows on screen change with a reload: the window follows at once.
    m_logic.reloadGrid = [this] {
        m_grid->reloadData();
        syncVisibleRows();
    };
    // Draws the cells again without reporting the visible range, unlike reloadGrid.
    m_logic.redrawVisible = [this] { m_grid->reloadData(); };
    m_logic.selectGridRow = [this](qint64 row) { m_grid->setSelectedRowIndexes(qz::QZIndexSet(row)); };
    m_logic.countLine = [this](qint64 count) { updateWarrantCountLabel(count); };
    // Compares codes exactly, walking the whole list on each call. With no user or no stock
    // manager, nothing counts as watched.
    m_logic.inWatchlist = [](const QString &code) {
        UserModel *user = UserModel::currentUser();
        if (!user || !user->optionalStocksManager())
            return false;
        for (const QZStockItem &item : user->optionalStocksManager()->itemQueryOptional())
            if (item.securityCode() == code)
                return true;
        return false;
    };
    m_logic.issuerRecords = QZClientConfig::shareClientConfig()->warrantPublisherArr();
    QPointer<QZWarrantStrategyTableVC> self(this);
    // Holds a guarded pointer instead of this, so a call that arrives after the widget is gone
    // does nothing.
    m_logic.switchBmp = [self] {
        if (self)
            self->updateUI();
    };
    // Shown until its host says otherwise: a saved plan's pane has no
    // appearance of its own.
    m_logic.lifetime().appear();
    updateUI();
}

void QZWarrantStrategyTableVC::updateWarrantCountLabel(qint64 count)
{
    m_count->setText(qz::screener::countLineHtml(count, warrantTableColor("kTheme_t_main"),
                                                 warrantTableColor("kTheme_t_focus")));
}

void QZWarrantStrategyTableVC::viewDidAppear()
{
    m_logic.lifetime().appear();
    updateUI();
}

// The menu is a popup window of its own, so hiding this widget would not take it down. It is
// closed before the logic's lifetime is told of the disappearance.
void QZWarrantStrategyTableVC::viewDidDisappear()
{
    if (m_rightClickMenu)
        m_rightClickMenu->close();
    m_logic.lifetime().disappear();
}

// The grid is a child, deleted by the QWidget base after this class's part is already destroyed.
// Detaching it here keeps it from calling back into an object that no longer has its overrides or
// members.
QZWarrantStrategyTableVC::~QZWarrantStrategyTableVC()
{
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

// Makes one column and one cell object per catalogue entry. The column list is filled before it is
// handed to the grid, and the header menu is set up last, over a grid that has its columns.
void QZWarrantStrategyTableVC::buildGrid()
{
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("warrantStrategyGrid"));
    qz::marketlist::setUpGrid(m_grid, this, 24);
    for (const ColumnSpec &c : columnCatalogue()) {
        const QString identifier = QString::fromLatin1(c.identifier);
        std::shared_ptr<QZTableGridCell> cell;
        if (identifier == QLatin1String("name")) {
            auto action = std::make_shared<QZTableGridActionCell>();
            // The cell is held by shared pointers and nothing ties its life to this widget's, so
            // the click goes through a guarded pointer.
            QPointer<QZWarrantStrategyTableVC> self(this);
            action->clickWarningImgBlock = [self](qint64 column, qint64 row) {
                if (self)
                    self->m_logic.handleClickEventsCallBackColIdx(column, row);
            };
            cell = action;
        } else if (identifier == QLatin1String("securityCode"))
            cell = std::make_shared<QZTableGridImageCell>();
        else
            cell = std::make_shared<QZTableGridCell>();
        const qz::TextAlignment alignment = c.alignment == 1   ? qz::TextAlignment::Center
                                            : c.alignment == 2 ? qz::TextAlignment::Right
                                                               : qz::TextAlignment::Left;
        auto column = qz::marketlist::makeColumn(identifier, QString::fromUtf8(c.title), c.tag, c.width, cell,
                                                 int(alignment));
        // Users can narrow a column by 20 or widen it by 100: one of 86 runs from 66 to 186, the
        // name column of 170 from 150 to 270.
        column->setMinWidth(c.width - 20);
        column->setMaxWidth(c.width + 100);
        m_columns->push_back(column);
    }
    m_grid->setGridColumns(m_columns);
    qz::marketlist::setUpHeaderMenu(m_headerMenu, this, m_grid, this, QStringLiteral("warrantStrategyHeaderMenu"));
}

// Takes the column to move from the argument and the target from the tag that validateMenu stored,
// so validateMenu has to run first.
void QZWarrantStrategyTableVC::moveColumnInFrontOfRightClicked(qint64 tag)
{
    // The grid holds the same columns: it only redraws.
    qz::marketlist::moveColumnInFront(*m_columns, tag, m_logic.rightClickSelectTableColumnTag);
}

// Brings the notice bar in line with the Level-2 right and can be called repeatedly: an existing
// bar is reused, and a missing one is made only when needed. It ends in layoutParts because the
// grid gains or loses the bar's height.
void QZWarrantStrategyTableVC::updateUI()
{
    if (!m_logic.canReadLv2()) {
        if (!m_bmp) {
            m_bmp = new QZBMPSwithVC(qz::QZBMPSwitchBarModel::kStrip, this);
            QPointer<QZWarrantStrategyTableVC> self(this);
            m_bmp->setBmpBlock([self](QZBMPSwithVC *) {
                if (self)
                    self->m_logic.bmpRefreshClicked();
            });
        }
        m_bmp->show();
    } else if (m_bmp) {
        // Deferred deletion, since this may be reached from the bar's own click while the bar is
        // still on the call stack. The pointer is cleared at once so that layoutParts no longer
        // reserves space for it.
        m_bmp->deleteLater();
        m_bmp = nullptr;
    }
    layoutParts();
}

// Stacks the count line, the bar if there is one, and the grid, which takes the remaining height.
// The button lies over the right end of the count line: at a width of 500 it spans 430 to 490,
// leaving 10 free. The clamps keep the button's position and the grid's height from going negative
// in a very small pane.
void QZWarrantStrategyTableVC::layoutParts()
{
    const int w = width();
    const int h = height();
    m_count->setGeometry(8, 0, w - 16, int(kCountLineHeight));
    m_refresh->setGeometry(std::max(0, w - 70), 3, 60, std::max(0, int(kCountLineHeight) - 6));
    int gridTop = int(kCountLineHeight);
    int gridHeight = h - gridTop;
    if (m_bmp) {
        m_bmp->setGeometry(0, gridTop, w, int(kBasicBarHeight));
        gridTop += int(kBasicBarHeight);
        gridHeight -= int(kBasicBarHeight);
    }
    m_grid->setGeometry(0, gridTop, w, std::max(0, gridHeight));
}

void QZWarrantStrategyTableVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// Paints of the content view are used as the signal that the visible rows may have changed, and
// are then passed on so the view still draws. The same range is therefore often reported again,
// and what setVisibleRows does must not force a repaint each time. Keys are consumed only when
// handleKey takes them.
bool QZWarrantStrategyTableVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Paint, [this] { return m_grid->contentView(); }))
        syncVisibleRows();
    else if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid)
             && handleKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is used up. F10 is used up even with nothing selected or no profile
// address for the record, so it doesn't travel further. Return and Enter open the row held in
// selectRow.
bool QZWarrantStrategyTableVC::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F10: {
        if (!m_logic.selectedModel)
            return true;
        const QZMraketSocketModel &record = *m_logic.selectedModel;
        // Ordinary stocks only: a warrant has no company profile.
        if (const std::optional<QUrl> url = qz::marketlist::f10Url(
                QZStockItem::itemWithCode(record.securityCode(), record.name, record.dataType)))
            qz::showCompanyProfileWindow(m_f10WebWinCtrl, url);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_logic.jumpDetailStock(m_logic.selectRow);
        return true;
    default:
        return false;
    }
}

// Builds a fresh menu for the row, or returns null when the logic has no record for it. The row is
// selected first, so the highlight and the logic's selection match the record the commands act on.
QMenu *QZWarrantStrategyTableVC::setupRightClickMenuForRow(qint64 row)
{
    const std::optional<QZMraketSocketModel> record = m_logic.menuRecord(row);
    if (!record)
        return nullptr;
    if (m_grid->selectedRowIndexes().firstIndex() != row)
        m_grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    // Told directly because a row that was already selected causes no change in the grid. When the
    // grid does report one, the logic hears the same row twice.
    m_logic.selectionChanged(row);
    // The menu is kept after it closes and replaced at the next right click, so menus don't pile
    // up under this widget.
    if (m_rightClickMenu)
        m_rightClickMenu->deleteLater();
    m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->setObjectName(QStringLiteral("warrantStrategyRowMenu"));
    for (const QZWarrantResultLogic::Command command : m_logic.menuCommands(*record)) {
        QAction *action = m_rightClickMenu->addAction(QZWarrantResultLogic::commandTitle(command));
        // The record of the row clicked: a re-sort while the menu shows moves rows.
        connect(action, &QAction::triggered, this,
                [this, command, record = *record] { m_logic.runCommand(command, record); });
    }
    return m_rightClickMenu;
}

void QZWarrantStrategyTableVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    // The event's position is relative to the content view, while rowAtPoint is asked on the grid,
    // hence the mapping. With the grid scrolled or under its header the two differ.
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (row == QZTableGrid::NotFound || row < 0)
        return;
    if (QMenu *menu = setupRightClickMenuForRow(row))
        menu->popup(event->globalPosition().toPoint());
}

// The event is not examined: the row opened is the one the logic last held as selected, so the
// selection must have been reported before this runs.
void QZWarrantStrategyTableVC::didMouseDoubleClick(QZTableGrid *, QMouseEvent *)
{
    m_logic.jumpDetailStock(m_logic.selectRow);
}

// Remembers which header the menu was opened on, for moveColumnInFrontOfRightClicked. Without a
// column the tag becomes -1, so an earlier header's tag doesn't linger.
void QZWarrantStrategyTableVC::validateMenu(QMenu *, QZGridColumn *column)
{
    m_logic.rightClickSelectTableColumnTag = column ? column->colTag() : -1;
}

std::optional<bool> QZWarrantStrategyTableVC::writeColumnsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *)
{
    return true;
}

std::optional<bool> QZWarrantStrategyTableVC::canMoveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64)
{
    return true;
}

bool QZWarrantStrategyTableVC::moveColumns(QZTableGrid *, const qz::QZIndexSet &, qint64)
{
    // The grid moved the columns it shares with us.
    return true;
}

std::optional<bool> QZWarrantStrategyTableVC::writeRowsWithIndexes(QZTableGrid *, const qz::QZIndexSet &, QMimeData *)
{
    return true;
}

// Rows can't be dropped in a new place, although writeRowsWithIndexes lets a drag start: their
// order is that of the logic's dataArrM.
std::optional<bool> QZWarrantStrategyTableVC::canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64)
{
    return false;
}

// Passes the first visible row and the number of rows: rows 20 to 34 on screen give 20 and 15.
// With none visible the start is -1 and the length 0, so -1 has to be treated as no window.
void QZWarrantStrategyTableVC::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    m_logic.setVisibleRows(range.length > 0 ? range.location : -1, range.length);
}

void QZWarrantStrategyTableVC::requestDataWithStrategyPlan(const QZMyStrategyPlanModel &plan)
{
    m_logic.requestDataWithStrategyPlan(plan);
}

// The visible range and the issuer list are handed over before the logic refreshes, so that it
// starts from current values of both.
void QZWarrantStrategyTableVC::refreshWarrantStrategyTableData()
{
    syncVisibleRows();
    // The issuer list may arrive after the grid was made.
    m_logic.issuerRecords = QZClientConfig::shareClientConfig()->warrantPublisherArr();
    m_logic.refreshWarrantStrategyTableData();
}

// Read straight from the logic's list, so a change in its size must be followed by reloadGrid or
// the grid works with an outdated count.
std::optional<qint64> QZWarrantStrategyTableVC::numberOfRowsInTableGrid(QZTableGrid *)
{
    return m_logic.dataArrM.size();
}

std::optional<qint64> QZWarrantStrategyTableVC::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return qint64(m_columns->size());
}

std::optional<qint64> QZWarrantStrategyTableVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *)
{
    // A count, not a list of names: at the start it covers num, securityCode and name.
    return 3;
}

// There is no default label, so a compiler with switch warnings on points out a tone added without
// a colour. Text leaves the switch and gets the main text colour.
QColor QZWarrantStrategyTableVC::toneColor(QZWarrantResultLogic::Tone tone) const
{
    switch (tone) {
    case QZWarrantResultLogic::Tone::Rise: return warrantTableColor("kTheme_main_rise");
    case QZWarrantResultLogic::Tone::Fall: return warrantTableColor("kTheme_main_fall");
    case QZWarrantResultLogic::Tone::Same: return warrantTableColor("kTheme_main_stop");
    case QZWarrantResultLogic::Tone::Watch: return warrantTableColor("kTheme_t_self_code");
    case QZWarrantResultLogic::Tone::Title: return warrantTableColor("kTheme_t_title");
    case QZWarrantResultLogic::Tone::Text: break;
    }
    return warrantTableColor("kTheme_t_main");
}

// Returns the text and, as a side effect, prepares the column's cell for this row. One cell object
// serves all rows of its column, so colour, warning sign and real-time mark are set for every row,
// in both the on and off case; a state set only when on would carry over to the next row drawn.
// The column index refers to the current order, after any moves. A bad index or a missing cell
// gives an empty value.
std::optional<QVariant> QZWarrantStrategyTableVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    if (column < 0 || size_t(column) >= m_columns->size())
        return QVariant();
    const auto &gridColumn = (*m_columns)[size_t(column)];
    const std::optional<QZWarrantResultLogic::Cell> cell = m_logic.cellValue(gridColumn->identifier(), row);
    if (!cell)
        return QVariant();
    if (QZTableGridCell *dataCell = gridColumn->dataCell().get()) {
        dataCell->setTextColor(toneColor(cell->tone));
        // The casts pick out the two special cells made in buildGrid; a plain cell gets only its
        // colour. Reading dataArrM by row relies on cellValue having returned a cell for that row.
        if (auto *action = dynamic_cast<QZTableGridActionCell *>(dataCell))
            action->setWarningSign(cell->bell ? QStringLiteral("1") : QString());
        else if (auto *image = dynamic_cast<QZTableGridImageCell *>(dataCell))
            image->setIsRealTime(m_logic.dataArrM.at(row).isRealTime);
    }
    return cell->text;
}

// Stripes go by position, not by record: row 0 takes the _ex colour, row 1 the other, and a
// re-sort leaves the pattern in place.
QColor QZWarrantStrategyTableVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return warrantTableColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

unsigned QZWarrantStrategyTableVC::implementedNotifications() const
{
    return DidChangeSelection;
}

// A cleared selection is not passed on, so the logic keeps the row it had.
void QZWarrantStrategyTableVC::tableGridDidChangeSelection(const QZNotification &)
{
    const qint64 row = m_grid->selectedRowIndexes().firstIndex();
    if (row != QZTableGrid::NotFound)
        m_logic.selectionChanged(row);
}

// Only the first descriptor sorts: with lastPrice ascending ahead of volume descending, the logic
// receives lastPrice and true. An empty list returns early and leaves both the arrows and the
// logic's order as they were.
void QZWarrantStrategyTableVC::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &,
                                                        qint64 column)
{
    if (grid->sortDescriptors().empty())
        return;
    const qz::QZSortDescriptor &first = grid->sortDescriptors().front();
    qz::marketlist::setSortArrows(*m_columns, column, grid->sortDescriptors());
    m_logic.sortDescriptorsDidChange(first.key, first.ascending);
}

void QZWarrantStrategyTableVC::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *)
{
    m_logic.isScrollViewing = true;
}

void QZWarrantStrategyTableVC::gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *)
{
    // Cleared before the range is reported, so the logic receives the final window with scrolling
    // already marked as over.
    m_logic.isScrollViewing = false;
    syncVisibleRows();
}
