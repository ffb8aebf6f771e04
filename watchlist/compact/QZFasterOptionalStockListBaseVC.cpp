/*
 * Turns Qt events into calls on a logic object, and that object's callbacks into repaints,
 * scrolling and requests. The constructor completes the services the logic needs, builds the
 * logic, hands it the view callbacks and then configures the widget. Answers, snapshots and pushes
 * go straight to m_logic, which reports back through callbacks such as reloadTable and reloadRow;
 * paintEvent then reads the rows from the logic again. The widget itself keeps display state such
 * as the flashing, hovered, pressed and table-selected rows. The notification observers are
 * registered in the appear handler, so they need appear() to have been called.
 */
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"

#include "charts/data/KLineCommon.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "quote/floating/QZSnapshotRows.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZScroller.h"

#include "PBEnvelope.pb.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Rows are equally tall, so positions are plain arithmetic: row 3 starts at content offset 120,
// and offset 130 lies in row 130 / 40 = 3. Painting, hit testing, scrolling and dropping all rely
// on this one height.
constexpr int kFastListRowHeight = QZFasterOptionalStockListItemView::kRowHeight;
// Shared by subscribe and cancel, so that what is cancelled is the same topic that was subscribed.
const qz::ScreenLifetime::Topic kFastListQuoteTopic{0, QStringLiteral("11")};

// Looked up at each use instead of being stored, so it follows whatever currentUser() returns at
// that moment. The result can be null, and callers check it before use.
QZOptionalStocksManager *fastListManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

} // namespace

QZFasterOptionalStockListBaseVC::QZFasterOptionalStockListBaseVC(QWidget *parent,
                                                                 QZFasterOptionalListLogic::Services services)
    : QAbstractScrollArea(parent)
{
    // These lambdas capture this and read m_logic only when they are called, which is why they can
    // be made before m_logic exists.
    QZFasterOptionalListLogic::Services program = programServices();
    // What the caller left empty is the program's.
    auto fill = [](auto &mine, auto &fallback) {
        // An empty std::function tests false, so a caller may supply just a few services and keep
        // the program's for the rest. The lambda is generic because the members have different
        // signatures.
        if (!mine)
            mine = fallback;
    };
    fill(services.requestGroup, program.requestGroup);
    fill(services.requestSnapshot, program.requestSnapshot);
    fill(services.subscribe, program.subscribe);
    fill(services.cancel, program.cancel);
    fill(services.observePushes, program.observePushes);
    fill(services.canReadLv2, program.canReadLv2);
    fill(services.supportAStock, program.supportAStock);
    fill(services.pushFrequencyNum, program.pushFrequencyNum);
    fill(services.isGreyMarketStock, program.isGreyMarketStock);
    fill(services.itemQueryOptional, program.itemQueryOptional);
    fill(services.wholeWatchlist, program.wholeWatchlist);
    fill(services.systemGroupName, program.systemGroupName);
    fill(services.saveWholeWatchlist, program.saveWholeWatchlist);
    fill(services.sortGroup, program.sortGroup);
    fill(services.visibleRange, program.visibleRange);
    fill(services.after, program.after);
    fill(services.now, program.now);
    // Must exist before the widget is configured below: the resize, scroll and paint handlers
    // dereference m_logic without a check. The services are moved in, so the local object is not
    // to be used after this.
    m_logic = std::make_unique<QZFasterOptionalListLogic>(std::move(services));
    m_logic->handlers().deleteStock = [](const QZStockItem &stock) {
        if (QZOptionalStocksManager *manager = fastListManager())
            manager->popOptionalGroupWindowWithStock(stock, 1);
    };
    m_logic->handlers().stockWarning = [](const QZStockItem &stock) { QZMainWindowHook::stockWarning(stock); };
    m_logic->handlers().saveMarketListArrM = [](const QList<QZStockItem> &rows, const QZStockItem &stock) {
        QZMarketTool::saveMarketListArrM(rows, stock);
    };
    // The callbacks are in place before the logic is given anything to load or select.
    installView();
    // The stock the member left the stock module on is highlighted once its
    // group has arrived.
    const QVariantMap saved =
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZCurrentViewBeforeQuit")).toMap();
    // With no saved preference the map is empty, the module compares unequal and nothing is
    // preselected.
    if (saved.value(QStringLiteral("module")).toString() == QLatin1String("stock"))
        m_logic->selectCodeWhenLoaded(
            saved.value(QStringLiteral("optionalListSelModel")).toMap().value(QStringLiteral("code")).toString());
    setObjectName(QStringLiteral("QZFaterOptionalStockListBaseVC"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QZScroller::install(this);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Without tracking, Qt reports moves only while a button is held, and neither the hover colour
    // nor the delay tip would follow the pointer.
    viewport()->setMouseTracking(true);
    // Lets the list take focus by click or Tab, which keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(kFastListRowHeight);
    // Wheel, scroll bar, keys and setValue() calls all end in this signal, so scrolled() sees each
    // change of position whatever caused it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });

    // Registers the observers first and calls appeared() last, so whatever appeared() sets off
    // finds them already listening.
    m_lifetime.setAppearHandler([this] {
        m_lifetime.observe(QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess),
                           [this](const QZNotification &) { m_logic->loadLocalStcokData(); });
        m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                           [this](const QZNotification &) { m_logic->lev2Switched(); });
        // The basic push is observed only for a live logic; it makes the list load its local data
        // again, just as a successful group query does.
        if (m_logic->isLive())
            qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] {
                m_logic->loadLocalStcokData();
            });
        m_logic->appeared();
    });
    // Flash entries are dropped here too, so a row does not come back still coloured from before
    // the list was hidden.
    m_lifetime.setDisappearHandler([this] {
        m_logic->disappeared();
        m_flashing.clear();
    });
}

// Members are destroyed in reverse order of declaration, so without the explicit reset m_flashing
// and m_scrollEnd would be gone before m_logic, whose view callbacks use this widget's state.
QZFasterOptionalStockListBaseVC::~QZFasterOptionalStockListBaseVC()
{
    // The logic's timers go before the lifetime releases the rest.
    m_logic.reset();
}

// Builds the default services, each a thin bridge from the logic to the session, the network or
// this widget. Whatever needs m_sockets or the viewport reads it at call time, so setSockets()
// also works after construction, for the requests that follow.
QZFasterOptionalListLogic::Services QZFasterOptionalStockListBaseVC::programServices()
{
    QZFasterOptionalListLogic::Services s;
    s.requestGroup = [this](quint64 type, const QString &tag) {
        qz::Request::Options options;
        options.channel = QStringLiteral("group stocks");
        options.sockets = m_sockets;
        // Type and tag travel with the request and come back with the answer, so the logic can
        // tell which group an answer belongs to even if the list has since switched to another.
        options.context = QVariantList{QVariant::fromValue(type), tag};
        auto onAnswer = [this](const OptStockGroupStocksGetResponse &answer, const QVariant &context) {
            const QVariantList asked = context.toList();
            m_logic->groupAnswer(asked.value(0).toULongLong(), asked.value(1).toString(), answer);
        };
        // A user group is asked for by its tag. Any other type is a system group, asked for by the
        // type number written as decimal text, with a different message but the same answer type
        // and handler.
        if (type == QZFasterOptionalListLogic::kUserGroup) {
            OptStockGroupStocksGetRequest request;
            request.set_id(tag.toStdString());
            qz::Request::send<OptStockGroupStocksGetResponse>(m_lifetime.owner(), qz::Request::Connection::Platform,
                                                              OptStockGroupStocksGetRequestMsgType, &request,
                                                              onAnswer, options);
        } else {
            OptStockGroupStocksGetBySysGroupRequest request;
            request.set_systemgroupindex(QString::number(type).toStdString());
            qz::Request::send<OptStockGroupStocksGetResponse>(
                m_lifetime.owner(), qz::Request::Connection::Platform,
                OptStockGroupStocksGetBySysGroupRequestMsgType, &request, onAnswer, options);
        }
    };
    // Success and refusal both return to the logic, so it learns how the request ended either way.
    s.requestSnapshot = [this](const QString &codes) {
        qz::requestRowsSnapshot(
            m_lifetime.owner(), m_sockets, codes,
            [this](const HqQuerySimpleBySecurityCodesResponse &answer) { m_logic->snapshotAnswer(answer); },
            [this](int code, const QString &message) { m_logic->snapshotRefused(code, message); });
    };
    s.subscribe = [this](const QZFasterOptionalListLogic::Pairs &pairs) {
        m_lifetime.subscribe(pairs, {kFastListQuoteTopic});
    };
    s.cancel = [this](const QZFasterOptionalListLogic::Pairs &pairs) {
        m_lifetime.cancel(pairs, {kFastListQuoteTopic});
    };
    s.observePushes = [this](bool grey) {
        qz::observeRowPushes(m_lifetime.owner(), grey, [this](const StatisticsNotify &push) { m_logic->applyPush(push); });
    };
    s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    s.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    s.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    s.itemQueryOptional = [] {
        QZOptionalStocksManager *manager = fastListManager();
        return manager ? manager->itemQueryOptional() : QList<QZStockItem>();
    };
    // Yields an empty list both when there is no manager and when the manager has no all-stocks
    // group, so the logic never has to handle a null.
    s.wholeWatchlist = [] {
        QZOptionalStocksManager *manager = fastListManager();
        if (!manager)
            return QList<QZStockItem>();
        const qz::OptionalGroup *all = manager->queryGroupStocks().allGroup();
        return all ? all->stocks : QList<QZStockItem>();
    };
    s.systemGroupName = [](const QString &groupId) {
        QZOptionalStocksManager *manager = fastListManager();
        return manager ? manager->getSystemGroupNameByGroupId(groupId) : QString();
    };
    s.saveWholeWatchlist = [](const QString &allStock) {
        if (QZOptionalStocksManager *manager = fastListManager())
            manager->updataScoktList(allStock);
    };
    // Packs the new order into a sort request for the manager; with no manager nothing is sent.
    s.sortGroup = [](const QString &allStocks, const QString &groupId, const QString &isSystem) {
        QZOptionalStocksManager *manager = fastListManager();
        if (!manager)
            return;
        OptStockGroupStocksSortRequest request;
        request.set_allstocks(allStocks.toStdString());
        request.set_groupid(groupId.toStdString());
        request.set_issystem(isSystem.toStdString());
        manager->groupStocksSortRequest(request);
    };
    // Gives the first row and a row count, not a last row. The count is the height rounded up to
    // whole rows plus one, because a scrolled view can cut a row at both ends: at height 400 and
    // offset 60 the first row is 1 and the count 11, and rows 1 to 11 do show. It may run past the
    // end of the list, so users of the range must clamp it.
    s.visibleRange = [this] {
        const qsizetype first = verticalScrollBar()->value() / kFastListRowHeight;
        const qsizetype count = (viewport()->height() + kFastListRowHeight - 1) / kFastListRowHeight + 1;
        return QPair<qsizetype, qsizetype>(first, count);
    };
    // The timer belongs to the screen lifetime; the returned handle lets the caller invalidate it
    // earlier.
    s.after = [this](qint64 ms, std::function<void()> fn) { return m_lifetime.after(ms, std::move(fn)); };
    s.now = [] { return QZClock::shared()->currentMSecsSinceEpoch(); };
    return s;
}

// Gives the logic its way back to the screen. Row numbers in these callbacks are indexes into the
// logic's current rows.
void QZFasterOptionalStockListBaseVC::installView()
{
    QZFasterOptionalListLogic::View view;
    view.reloadTable = [this] {
        // Flashes are keyed by row index, and after a reload an index may stand for another stock,
        // so old entries would colour the wrong row.
        m_flashing.clear();
        // The range follows the new row count before repainting; shrinking it lets Qt pull the
        // scroll position back when the list got shorter.
        updateScrollRange();
        viewport()->update();
    };
    view.reloadRow = [this](qsizetype row, QZFasterOptionalListLogic::Flash flash) {
        if (flash == QZFasterOptionalListLogic::Flash::None)
            m_flashing.remove(row);
        else
            m_flashing.insert(row, flash);
        // Only this row's rectangle is invalidated, which keeps frequent pushes from redrawing the
        // whole list.
        viewport()->update(rowRect(row));
    };
    view.flashEnded = [this](qsizetype row) {
        m_flashing.remove(row);
        viewport()->update(rowRect(row));
    };
    view.selectInTable = [this](qsizetype row) { selectInTable(row); };
    view.scrollToRow = [this](qsizetype row) { scrollToRow(row); };
    m_logic->setView(std::move(view));
}

void QZFasterOptionalStockListBaseVC::appear()
{
    m_lifetime.appear();
}

void QZFasterOptionalStockListBaseVC::disappear()
{
    m_lifetime.disappear();
}

// Converts a content position to viewport coordinates: row 3 at scroll offset 50 starts at 120 -
// 50 = 70. The result can lie outside the viewport when the row is scrolled away.
QRect QZFasterOptionalStockListBaseVC::rowRect(qsizetype row) const
{
    return QRect(0, int(row) * kFastListRowHeight - verticalScrollBar()->value(), viewport()->width(),
                 kFastListRowHeight);
}

// The inverse of rowRect for the vertical position; gives -1 above the viewport and below the last
// row.
qsizetype QZFasterOptionalStockListBaseVC::rowAt(const QPoint &p) const
{
    // Needed as a separate test: with offset 80, y = -10 would give 70 / 40 = 1, a row that is
    // scrolled out of sight.
    if (p.y() < 0)
        return -1;
    const qsizetype row = (p.y() + verticalScrollBar()->value()) / kFastListRowHeight;
    return row < m_logic->rowCount() ? row : -1;
}

bool QZFasterOptionalStockListBaseVC::isFlashing(qsizetype row) const
{
    return m_flashing.contains(row);
}

// The maximum is the content height minus the viewport height: 30 rows in 400 pixels give 1200 -
// 400 = 800. A list that fits gets 0 and cannot scroll. It depends on both row count and height,
// so it is called after a reload and after a resize.
void QZFasterOptionalStockListBaseVC::updateScrollRange()
{
    const int total = int(m_logic->rowCount()) * kFastListRowHeight;
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

// Reports a burst of position changes to the logic as one movement: scrollBegan() at the first
// change, scrollEnded() once 500 ms pass without another. Each change invalidates the pending
// timer and starts a new one, so changes at 0, 200 and 400 ms end the movement at about 900 ms.
void QZFasterOptionalStockListBaseVC::scrolled()
{
    viewport()->update();
    if (!m_scrolling) {
        m_scrolling = true;
        m_logic->scrollBegan();
    }
    if (m_scrollEnd)
        m_scrollEnd->invalidate();
    // The subscription is renewed when the movement has stopped for a while.
    m_scrollEnd = m_lifetime.after(kScrollEndMs, [this] {
        m_scrollEnd.reset();
        m_scrolling = false;
        m_logic->scrollEnded();
    });
}

// Sets the row that keys and double clicks start from. The highlight in paintEvent comes from
// m_logic->selectRow() instead, so callers that mean a real selection also call
// tableSelectionChanged().
void QZFasterOptionalStockListBaseVC::selectInTable(qsizetype row)
{
    m_tableSelected = row;
    viewport()->update();
}

QColor QZFasterOptionalStockListBaseVC::plainColor(qsizetype row) const
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

// Scrolls only when the row is outside the visible range, and then puts it at the top. The range's
// last row counts as outside, since it may be cut off: with first 0 and count 11, row 9 stays put
// and row 10 scrolls.
void QZFasterOptionalStockListBaseVC::scrollToRow(qsizetype row)
{
    if (row < 0)
        return;
    const auto range = m_logic->takeVisibleStockRange();
    if (row >= range.first && row + 1 < range.first + range.second)
        return;
    verticalScrollBar()->setValue(int(row) * kFastListRowHeight);
}

void QZFasterOptionalStockListBaseVC::paintEvent(QPaintEvent *)
{
    // Qt clips the painter to the invalidated region, so painting all visible rows here still
    // changes just one row on screen after a single-row update.
    QPainter p(viewport());
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    p.fillRect(viewport()->rect(), skin->colorForName("kTheme_kmain_bg"));
    const auto range = m_logic->takeVisibleStockRange();
    const QList<QZFasterOptionalListLogic::Row> &rows = m_logic->data();
    // Names a snapshot left out come from the watchlist.
    QList<QZStockItem> watchlist;
    for (const auto &row : rows)
        if (row.name().empty()) {
            if (QZOptionalStocksManager *manager = fastListManager())
                watchlist = manager->itemQueryOptional();
            // One copy of the watchlist serves all nameless rows, so the search stops at the
            // first; when every row has a name the watchlist is not fetched at all.
            break;
        }
    // Clamped at both ends, because the range may reach past the list: 5 rows with a range of 0
    // and 11 paint rows 0 to 4.
    for (qsizetype i = std::max<qsizetype>(range.first, 0);
         i < std::min(rows.size(), range.first + range.second); ++i) {
        // A copy, because setMraketSocketMd may write a name into the record; the logic's own row
        // stays as it was.
        QZFasterOptionalListLogic::Row record = rows.at(i);
        const auto look = QZFasterOptionalStockListItemView::setMraketSocketMd(
            record, UserModel::currentUser()->canReadLv2(), watchlist);
        QColor bg = plainColor(i);
        // Selection wins over a flash, a flash over hover, and hover over the striped background.
        // A flash that is neither rise nor fall keeps the stripe colour.
        if (i == m_logic->selectRow())
            bg = skin->colorForName("kTheme_grid_selected");
        else if (m_flashing.contains(i))
            bg = skin->colorForName(m_flashing.value(i) == QZFasterOptionalListLogic::Flash::Rise
                                        ? "kTheme_rise_hl_end"
                                        : m_flashing.value(i) == QZFasterOptionalListLogic::Flash::Fall
                                              ? "kTheme_fall_hl_end"
                                              : (i % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex"));
        else if (i == m_hoverRow)
            bg = skin->colorForName("kTheme_grid_bottomline");
        QZFasterOptionalStockListItemView::paint(p, rowRect(i), look, bg);
    }
}

void QZFasterOptionalStockListBaseVC::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    m_logic->frameChanged();
}

void QZFasterOptionalStockListBaseVC::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    const qsizetype row = rowAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // The logic decides whether this row, possibly -1, gets a menu; on refusal the table
        // selection stays unchanged.
        if (!m_logic->rightMouseDown(row))
            return;
        selectInTable(row);
        QMenu *menu = buildMenu();
        // popup() returns at once, so the chosen action arrives later through its triggered
        // signal.
        menu->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = event->position().toPoint();
    m_pressRow = row;
    // The logic hears of clicks below the last row too, as row -1, while the selection changes
    // only for a real row.
    m_logic->mouseClick(row, 0);
    if (row >= 0) {
        selectInTable(row);
        m_logic->tableSelectionChanged(row);
    }
}

void QZFasterOptionalStockListBaseVC::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const qsizetype row = rowAt(at);
    if (row != m_hoverRow) {
        m_hoverRow = row;
        viewport()->update();
    }
    if (row >= 0) {
        QZFasterOptionalListLogic::Row record = m_logic->data().at(row);
        // No watchlist is passed, as only showDelay is needed here and the name does not affect
        // it.
        const auto look = QZFasterOptionalStockListItemView::setMraketSocketMd(
            record, UserModel::currentUser()->canReadLv2(), {});
        if (look.showDelay && QZFasterOptionalStockListItemView::delayMarkRect(rowRect(row)).contains(at))
            QToolTip::showText(event->globalPosition().toPoint(),
                               QString::fromUtf8(QZFasterOptionalStockListItemView::kDelayTip), this);
    }
    // The button test matters because m_pressRow is not cleared on release: without it, moving the
    // mouse after a plain click could start a drag.
    if (!(event->buttons() & Qt::LeftButton) || m_pressRow < 0 ||
        (at - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Allocated on the heap because Qt deletes the drag object itself once the drag is over, along
    // with its mime data.
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kDragType), QByteArray::number(qlonglong(m_pressRow)));
    drag->setMimeData(mime);
    // Cleared before exec(), which runs its own event loop, so further moves cannot start a second
    // drag for the same press.
    m_pressRow = -1;
    drag->exec(Qt::MoveAction);
}

void QZFasterOptionalStockListBaseVC::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of the double click has already put the clicked row in m_tableSelected.
    if (event->button() == Qt::LeftButton)
        m_logic->doubleClick(m_tableSelected);
}

void QZFasterOptionalStockListBaseVC::leaveEvent(QEvent *event)
{
    m_hoverRow = -1;
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

// The pointer is normally over the viewport, a child widget, so its Leave event arrives here and
// not in leaveEvent; both have to clear the hover.
bool QZFasterOptionalStockListBaseVC::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        m_hoverRow = -1;
        viewport()->update();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void QZFasterOptionalStockListBaseVC::keyPressEvent(QKeyEvent *event)
{
    const qsizetype rows = m_logic->rowCount();
    // Counts only whole rows and at least one, so paging still moves in a viewport lower than a
    // single row.
    const qsizetype perPage = std::max(1, viewport()->height() / kFastListRowHeight);
    std::optional<QZFasterOptionalListLogic::PageMove> move;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // With nothing selected (-1), Down gives 0 and selects the first row, while Up gives -2
        // and is ignored. At either end of the list the key does nothing.
        const qsizetype next = m_tableSelected + (event->key() == Qt::Key_Up ? -1 : 1);
        if (next < 0 || next >= rows)
            return;
        selectInTable(next);
        m_logic->tableSelectionChanged(next);
        scrollToRow(next);
        return;
    }
    case Qt::Key_PageUp:
        move = QZFasterOptionalListLogic::pageUp(m_tableSelected, rows, perPage);
        break;
    case Qt::Key_PageDown:
        move = QZFasterOptionalListLogic::pageDown(m_tableSelected, rows, perPage);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (!move)
        return;
    selectInTable(move->row);
    m_logic->tableSelectionChanged(move->row);
    QScrollBar *bar = verticalScrollBar();
    if (move->scroll == QZFasterOptionalListLogic::PageMove::ToTop)
        bar->setValue(0);
    else if (move->scroll == QZFasterOptionalListLogic::PageMove::ToBottom)
        bar->setValue(bar->maximum());
    else
        bar->setValue(bar->value() + int((event->key() == Qt::Key_PageUp ? -1 : 1) * perPage * kFastListRowHeight));
}

QMenu *QZFasterOptionalStockListBaseVC::buildMenu()
{
    // deleteLater() rather than delete, because the old menu may still be delivering the action
    // that led here.
    if (m_lastMenu)
        m_lastMenu->deleteLater();
    m_lastMenu = new QMenu(this);
    for (const auto &item : m_logic->menuItems()) {
        QAction *action = m_lastMenu->addAction(item.title);
        action->setEnabled(item.enabled);
        const QString title = item.title;
        // The title is also the key by which menuChosen() recognises the entry, so it must reach
        // the logic unchanged.
        connect(action, &QAction::triggered, this, [this, title] { m_logic->menuChosen(title); });
    }
    return m_lastMenu;
}

void QZFasterOptionalStockListBaseVC::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kDragType)))
        event->acceptProposedAction();
}

void QZFasterOptionalStockListBaseVC::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kDragType)))
        event->acceptProposedAction();
}

// Moves a row to a boundary between rows, not onto a row. Adding half a row rounds to the nearest
// boundary: content offset 59 gives 79 / 40 = 1, offset 60 gives 80 / 40 = 2. The cap at
// rowCount() lets a drop below the list mean its end.
void QZFasterOptionalStockListBaseVC::dropEvent(QDropEvent *event)
{
    bool ok = false;
    const qsizetype from = event->mimeData()->data(QString::fromLatin1(kDragType)).toLongLong(&ok);
    // Between rows: the boundary nearest the pointer.
    const int y = event->position().toPoint().y() + verticalScrollBar()->value();
    const qsizetype dropRow = std::min<qsizetype>((y + kFastListRowHeight / 2) / kFastListRowHeight,
                                                  m_logic->rowCount());
    // Data that is not a number leaves ok false; from would then read 0, and without the test the
    // first row would be moved.
    if (ok && m_logic->acceptDrop(from, dropRow))
        event->acceptProposedAction();
    else
        event->ignore();
}
