/*
 * Shows the watchlist groups as a scrolling row of tabs and sends the member's delete, rename and
 * reorder requests. configData() stores the titles and tags and rebuilds one child widget per tab;
 * a tab reports presses and menu choices through closures the strip sets, and the strip passes
 * picks on through clickItemBlock. Delete and rename change the manager's store after the server
 * agrees, whereas a reorder changes the tabs and the store at once and asks for the server's
 * groups again if it is refused. The title and tag lists are parallel, and a tab's position is its
 * index in both.
 */
#include "watchlist/QZOptionalTabViewVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZAlertWindow.h"
#include "watchlist/QZOptionalCollectionViewItemBorderView.h"
#include "watchlist/QZOptionalLogic.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

QZOptionalStocksManager *tabStripManager()
{
    UserModel *user = UserModel::currentUser();
    return user ? user->optionalStocksManager() : nullptr;
}

// Painting and tabWidth() both take this font; with two different ones the tabs would be cut off
// or too wide.
QFont tabStripFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    return font;
}

QColor tabStripColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

} // namespace

// ---- One tab ----------------------------------------------------------------------

QZOptionalCollectionViewItem::QZOptionalCollectionViewItem(QZOptionalTabViewVC *strip, QWidget *parent)
    : QZOptionalCollectionViewItemView(parent), m_strip(strip)
{
    setObjectName(QStringLiteral("QZOptionalCollectionViewItem"));
    titleColor = tabStripColor("kTheme_t_main");
    selectColor = tabStripColor("kTheme_btnc_h");
}

QZOptionalCollectionViewItem::~QZOptionalCollectionViewItem()
{
    // The alert is parented to the top-level window, not the tab, and would stay open with dead
    // buttons once a rebuild deletes this tab.
    delete m_deleteAlert.data();
}

void QZOptionalCollectionViewItem::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void QZOptionalCollectionViewItem::paintEvent(QPaintEvent *)
{
    if (QZOptionalCollectionViewItemBorderView *border = borderView())
        border->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPainter painter(this);
    painter.setFont(tabStripFont());
    painter.setPen(isSelected() ? selectColor : titleColor);
    painter.drawText(rect(), Qt::AlignCenter, m_title);
}

void QZOptionalCollectionViewItem::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    if (clickItemBlock)
        clickItemBlock(identifierTag);
}

void QZOptionalCollectionViewItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // The distance is the sum of both axes: with a threshold of 10, a move of 6 across and 4 down
    // starts the drag. Smaller jitters remain a click.
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before startDrag(), which blocks until the drop, so one press starts one drag at
    // most.
    m_pressed = false;
    if (m_strip && m_strip->canDragItems())
        m_strip->startDrag(m_strip->items().indexOf(this));
}

bool QZOptionalCollectionViewItem::validateMenuItem() const
{
    // A group the manager knows as a system group can't be edited, so its whole menu is disabled,
    // the new-group entry included. Without a manager no name can be looked up and the menu stays
    // enabled.
    const QZOptionalStocksManager *manager = tabStripManager();
    return !manager || manager->getSystemGroupNameByGroupId(identifierTag).isEmpty();
}

QMenu *QZOptionalCollectionViewItem::contextMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->addAction(QStringLiteral("新建分组"), this, [this] { addGroupClick(); });
        m_menu->addAction(QStringLiteral("重命名"), this, [this] { renameClick(); });
        m_menu->addAction(QStringLiteral("删除分组"), this, [this] { deleteGroupClick(); });
    }
    const bool enabled = validateMenuItem();
    for (QAction *action : m_menu->actions())
        action->setEnabled(enabled);
    return m_menu;
}

void QZOptionalCollectionViewItem::contextMenuEvent(QContextMenuEvent *event)
{
    contextMenu()->popup(event->globalPos());
}

void QZOptionalCollectionViewItem::addGroupClick()
{
    if (!validateMenuItem())
        return;
    if (addGroupBlock)
        addGroupBlock();
}

QZOptionalAddGroupWindow *QZOptionalCollectionViewItem::renameGroupWindow()
{
    if (!m_renameGroupWindow) {
        m_renameGroupWindow =
            new QZOptionalAddGroupWindow(QStringLiteral("QZOptionalAddGroupWindow"), QZOptionalAddGroupWindow::kRename, this);
        m_renameGroupWindow->setDelegate(this);
    }
    return m_renameGroupWindow;
}

void QZOptionalCollectionViewItem::renameClick()
{
    if (!validateMenuItem())
        return;
    QZOptionalAddGroupWindow *window = renameGroupWindow();
    // The id is set at every showing because the window is reused; the rename is later sent for
    // this id.
    window->setGroupTag(identifierTag);
    window->textField()->setPlaceholderText(m_title);
    window->showModal(this->window());
}

void QZOptionalCollectionViewItem::optionalAddGroupWindowRename(QZOptionalAddGroupWindow *window, const QString &name)
{
    if (updateItemsBlock)
        updateItemsBlock(window, Rename, window ? window->groupTag() : identifierTag, name);
}

void QZOptionalCollectionViewItem::deleteGroupClick()
{
    if (!validateMenuItem())
        return;
    delete m_deleteAlert.data();
    auto *alert = new QZAlertWindow(window());
    alert->setObjectName(QStringLiteral("deleteGroupAlert"));
    alert->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    alert->setWindowModality(Qt::WindowModal);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 10, 20, 16);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZStock_help")));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *message = new QLabel(QString::fromUtf8(kDeleteTitle));
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto *informative = new QLabel(QString::fromUtf8(kDeleteText));
    const QColor text = tabStripColor("kTheme_t_main");
    for (QLabel *label : {message, informative})
        label->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    texts->addWidget(message);
    texts->addWidget(informative);
    row->addLayout(texts, 1);
    column->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *confirm = new QPushButton(QStringLiteral("确认"));
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    alert->setAlertContentView(content);
    connect(confirm, &QPushButton::clicked, this, [this] { confirmDelete(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { confirmDelete(false); });
    QRect frame(0, 0, 360, 150);
    // moveCenter() keeps the size: a window at 100,100 of 800 by 600 has its centre at 499,399,
    // which puts the alert at 320,325.
    frame.moveCenter(window()->geometry().center());
    alert->setWindowFrame(frame);
    m_deleteAlert = alert;
    alert->show();
}

void QZOptionalCollectionViewItem::confirmDelete(bool confirmed)
{
    // This runs inside a click of one of the alert's own buttons, so the alert is deleted later,
    // from the event loop.
    if (m_deleteAlert)
        m_deleteAlert->deleteLater();
    // With the pointer cleared, the destructor can't delete the alert directly while that click is
    // still being handled.
    m_deleteAlert.clear();
    if (confirmed && updateItemsBlock)
        updateItemsBlock(nullptr, Delete, identifierTag, QString());
}

// ---- The strip --------------------------------------------------------------------

QZOptionalTabViewVC::QZOptionalTabViewVC(bool isFastOptionalView, QWidget *parent)
    : QAbstractScrollArea(parent), m_isFastOptionalView(isFastOptionalView)
{
    setObjectName(QStringLiteral("QZOptionalTabViewVC"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(kTabHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, tabStripColor(isFastOptionalView ? "kTheme_kmain_bg2" : "kTheme_kmain_bg"));
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    setPalette(palette);
    setAutoFillBackground(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setAcceptDrops(true);
    setViewportMargins(0, 0, kButtonWidth, 0);
    m_addNewGroupBtn = new QPushButton(this);
    m_addNewGroupBtn->setObjectName(QStringLiteral("addNewGroupBtn"));
    m_addNewGroupBtn->setFlat(true);
    m_addNewGroupBtn->setFocusPolicy(Qt::NoFocus);
    m_addNewGroupBtn->setIcon(QZSkinThemeManager::shareSkinManager()->imageForName(
        isFastOptionalView ? QStringLiteral("QZStock_fold_down") : QStringLiteral("QZStock_klineAdd")));
    m_addNewGroupBtn->setToolTip(isFastOptionalView ? QStringLiteral("全部分组") : QStringLiteral("新建分组"));
    connect(m_addNewGroupBtn, &QPushButton::clicked, this, [this] { addNewGroupBtnClick(); });
}

QZOptionalTabViewVC::~QZOptionalTabViewVC() = default;

int QZOptionalTabViewVC::tabWidth(const QString &title)
{
    if (title.isEmpty())
        return kTabPadding;
    // The tab's width is the measured text plus the padding: 46 pixels of text give 46 +
    // kTabPadding. Layout, scroll range and centring all call this, so they agree on where a tab
    // lies.
    const QFontMetrics metrics(tabStripFont());
    return metrics.boundingRect(QRect(0, 0, 300, 100000), Qt::AlignLeft | Qt::AlignTop, title).width() + kTabPadding;
}

void QZOptionalTabViewVC::configData(const QStringList &titles, const QStringList &tags, const QStringList &orders)
{
    // The three lists come in the same order, one entry per group. The selection is kept by id, so
    // it survives a change of order.
    m_dataArrM = titles;
    m_tagsArrM = tags;
    m_orderArrM = orders;
    reloadData();
}

void QZOptionalTabViewVC::selectItemWithTag(const QString &tag)
{
    // Before there are tabs the call is dropped and the former selection stays. Otherwise this
    // highlights the tab without running clickItemBlock, so the caller must make the list follow
    // on its own.
    if (m_tagsArrM.isEmpty())
        return;
    m_saveSelectedTag = tag;
    reloadData();
}

void QZOptionalTabViewVC::reloadData()
{
    // Every tab is deleted and made again, so a pointer taken from m_items is dead after this
    // call.
    qDeleteAll(m_items);
    m_items.clear();
    // The shorter list sets the count, so a title without an id, or the reverse, gets no tab.
    const qsizetype count = std::min(m_dataArrM.size(), m_tagsArrM.size());
    for (qsizetype i = 0; i < count; ++i) {
        auto *item = new QZOptionalCollectionViewItem(this, viewport());
        QPointer<QZOptionalTabViewVC> weak(this);
        item->updateItemsBlock = [weak](QZOptionalAddGroupWindow *, int operation, const QString &tag,
                                        const QString &name) {
            if (!weak)
                return;
            // The position is looked up when the choice is made, not when the tab was built; an id
            // no longer in the strip ends it here.
            const qint64 index = weak->findObjectItemWithTag(tag);
            if (index < 0)
                return;
            if (operation == QZOptionalCollectionViewItem::Rename)
                weak->modifyGroupNameRequestByName(name, tag);
            else if (operation == QZOptionalCollectionViewItem::Delete)
                weak->deleteGroupRequestByTag(tag, index);
        };
        item->clickItemBlock = [weak](const QString &tag) {
            if (weak)
                weak->itemClicked(tag);
        };
        item->addGroupBlock = [weak] {
            if (weak)
                weak->addNewGroup();
        };
        item->setTitle(m_dataArrM.at(i));
        item->identifierTag = m_tagsArrM.at(i);
        item->setSelected(!m_saveSelectedTag.isEmpty() && m_saveSelectedTag == item->identifierTag);
        item->show();
        m_items.append(item);
    }
    // The range goes first: shrinking it can clamp the scroll value, which layoutItems() reads.
    updateScrollRange();
    layoutItems();
}

void QZOptionalTabViewVC::updateScrollRange()
{
    m_contentWidth = kLeftInset;
    for (const QZOptionalCollectionViewItem *item : std::as_const(m_items))
        m_contentWidth += tabWidth(item->title());
    horizontalScrollBar()->setPageStep(viewport()->width());
    // With 900 pixels of tabs in a 600 pixel viewport the value runs from 0 to 300; tabs that fit
    // give 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
}

void QZOptionalTabViewVC::layoutItems()
{
    int x = kLeftInset - horizontalScrollBar()->value();
    for (QZOptionalCollectionViewItem *item : std::as_const(m_items)) {
        const int w = tabWidth(item->title());
        item->setGeometry(x, 0, w, kTabHeight);
        x += w;
    }
}

void QZOptionalTabViewVC::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_addNewGroupBtn->setGeometry(width() - kButtonWidth, 0, kButtonWidth, height());
    updateScrollRange();
    layoutItems();
}

void QZOptionalTabViewVC::scrollContentsBy(int, int)
{
    // The offsets aren't needed, as layoutItems() places the tabs from the bar's absolute value.
    layoutItems();
}

void QZOptionalTabViewVC::wheelEvent(QWheelEvent *event)
{
    // A vertical wheel moves the row of tabs sideways.
    const QPoint delta = event->angleDelta();
    // A sideways delta wins over a vertical one. A usual wheel notch of 120 moves the tabs by 60
    // pixels, and the bar clamps the value at both ends.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

void QZOptionalTabViewVC::scrollCollectionViewToSelectedItem(qint64 index)
{
    if (index < 0 || index >= m_items.size())
        return;
    int left = kLeftInset;
    for (qint64 i = 0; i < index; ++i)
        left += tabWidth(m_items.at(i)->title());
    // A tab that starts at 500 and is 80 wide has its centre at 540; in a 600 pixel viewport the
    // bar is set to 240. Near the ends the bar clamps the value, so the tab then sits off centre.
    const int centre = left + tabWidth(m_items.at(index)->title()) / 2;
    horizontalScrollBar()->setValue(centre - viewport()->width() / 2);
}

void QZOptionalTabViewVC::itemClicked(const QString &tag)
{
    if (tag == m_selectedIdentifierTag)
        return;
    m_selectedIdentifierTag = tag;
    m_saveSelectedTag = tag;
    // The tabs are restyled, not rebuilt: the call comes from a tab's press handler, and
    // reloadData() would delete that tab.
    for (QZOptionalCollectionViewItem *item : std::as_const(m_items))
        item->setSelected(item->identifierTag == tag);
    if (clickItemBlock)
        clickItemBlock(tag);
}

qint64 QZOptionalTabViewVC::findObjectItemWithTag(const QString &tag) const
{
    return m_tagsArrM.indexOf(tag);
}

// ---- The button: a new group, or in compact mode the group menu -------------------

void QZOptionalTabViewVC::addNewGroupBtnClick()
{
    if (m_isFastOptionalView)
        popDropDownMenu();
    else
        addNewGroup();
}

QZOptionalAddGroupWindow *QZOptionalTabViewVC::addGroupWindow()
{
    if (!m_addGroupWindow) {
        m_addGroupWindow = new QZOptionalAddGroupWindow(QStringLiteral("QZOptionalAddGroupWindow"),
                                                        QZOptionalAddGroupWindow::kNewGroup, this);
        m_addGroupWindow->setDelegate(this);
    }
    m_addGroupWindow->setSocketManager(m_sockets);
    return m_addGroupWindow;
}

void QZOptionalTabViewVC::addNewGroup()
{
    QZOptionalAddGroupWindow *window = addGroupWindow();
    window->textField()->setPlaceholderText(QString::fromUtf8(QZOptionalAddGroupWindow::kPlaceholder));
    window->showModal(this->window());
}

void QZOptionalTabViewVC::optionalAddGroupWindow(QZOptionalAddGroupWindow *, const MemberOptStockGroup &group)
{
    // An answer without a group name is no new group and leaves the tabs alone. The block is the
    // one QZOptionalLogic::load() sets, which fetches new titles from the manager.
    if (!group.groupname().empty() && updateGroupCountBlock)
        updateGroupCountBlock();
}

QMenu *QZOptionalTabViewVC::dropDownMenu()
{
    if (!m_dropDownMenu) {
        m_dropDownMenu = new QMenu(this);
        m_dropDownMenu->setObjectName(QStringLiteral("dropDownMenu"));
    }
    return m_dropDownMenu;
}

void QZOptionalTabViewVC::popDropDownMenu()
{
    QMenu *menu = dropDownMenu();
    // The menu object is reused, but its entries are made anew so that names, counts and the check
    // mark are current.
    menu->clear();
    const QZOptionalStocksManager *manager = tabStripManager();
    if (!manager)
        return;
    // The strip's own titles and counts.
    const QZOptionalLogic::Titles groups = QZOptionalLogic::groupTitles(
        manager->queryGroupStocks(), UserModel::currentUser()->whiteList().supportAStock());
    for (qsizetype i = 0; i < groups.titles.size(); ++i) {
        const QString tag = groups.tags.at(i);
        QAction *action = menu->addAction(groups.titles.at(i));
        action->setData(tag);
        action->setCheckable(true);
        action->setChecked(tag == m_saveSelectedTag);
        connect(action, &QAction::triggered, this, [this, tag] { menuItemClick(tag); });
    }
    menu->popup(m_addNewGroupBtn->mapToGlobal(QPoint(0, m_addNewGroupBtn->height())));
}

void QZOptionalTabViewVC::menuItemClick(const QString &tag)
{
    m_saveSelectedTag = tag;
    if (tag == m_selectedIdentifierTag)
        return;
    m_selectedIdentifierTag = tag;
    // The pick is announced first, then the strip is rebuilt and scrolled. Rebuilding is possible
    // here, unlike in itemClicked(), because a menu entry and not a tab made the call.
    if (clickItemBlock)
        clickItemBlock(tag);
    reloadData();
    // The menu can pick a tab that is scrolled out of view, so it is brought in; an id missing
    // from the strip gives -1, which the scroll ignores.
    scrollCollectionViewToSelectedItem(m_tagsArrM.indexOf(m_saveSelectedTag));
}

// ---- Requests ---------------------------------------------------------------------

void QZOptionalTabViewVC::deleteGroupRequestByTag(const QString &tag, qint64 index)
{
    OptStockGroupDelRequest request;
    request.set_id(tag.toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    // The id and the position at sending travel with the request, so the answer is matched to its
    // group even if the tabs were reordered meanwhile.
    options.context = QVariantList{tag, index};
    qz::Request::send<CommonBoolResponse>(
        this, qz::Request::Connection::Platform, OptStockGroupDelRequestMsgType, &request,
        [this](const CommonBoolResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            deleteAnswer(answer.success(), c.value(0).toString(), c.value(1).toLongLong());
        },
        options);
}

void QZOptionalTabViewVC::deleteAnswer(bool success, const QString &tag, qint64 index)
{
    if (!success || tag.isEmpty())
        return;
    // The store loses the group before anyone is told, since those told read their titles from it.
    // deleteGroupBlock comes last and, through QZOptionalLogic::deleteGroup(), picks a neighbour
    // if the deleted group was the one shown.
    if (QZOptionalStocksManager *manager = tabStripManager())
        manager->deleteGroupBy(tag);
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(QZOptionalStocksManager::kUpdateGroupCountSuccess));
    if (deleteGroupBlock)
        deleteGroupBlock(tag, QString::number(index));
}

void QZOptionalTabViewVC::modifyGroupNameRequestByName(const QString &name, const QString &tag)
{
    OptStockGroupUpdateNameRequest request;
    request.set_id(tag.toStdString());
    request.set_name(name.toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    // renameAnswer() needs the id and the new name besides the success flag, so both travel as
    // context.
    options.context = QVariantList{tag, name};
    qz::Request::send<CommonBoolResponse>(
        this, qz::Request::Connection::Platform, OptStockGroupUpdateNameRequestMsgType, &request,
        [this](const CommonBoolResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            renameAnswer(answer.success(), c.value(0).toString(), c.value(1).toString());
        },
        options);
}

void QZOptionalTabViewVC::renameAnswer(bool success, const QString &tag, const QString &name)
{
    if (!success || tag.isEmpty() || name.isEmpty())
        return;
    if (QZOptionalStocksManager *manager = tabStripManager())
        manager->modifyGroupName(name, tag);
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(QZOptionalStocksManager::kUpdateGroupCountSuccess));
    if (updateGroupCountBlock)
        updateGroupCountBlock();
}

void QZOptionalTabViewVC::requestGroupSort()
{
    OptStockGroupSortRequest request;
    for (qsizetype i = 0; i < m_tagsArrM.size(); ++i) {
        OrderNumSort *entry = request.add_groupsort();
        entry->set_id(m_tagsArrM.at(i).toStdString());
        // Order numbers start at 1 and follow the tabs: ids c, a, b are sent as 1, 2, 3.
        entry->set_ordernum(qint32(i + 1));
    }
    // The manager takes the order the server is asked to hold.
    if (QZOptionalStocksManager *manager = tabStripManager())
        manager->setGroupOrderFromSortRequest(request);
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.onFailure = [this](const qz::RequestFailure &) { sortRefused(); };
    qz::Request::send<CommonBoolResponse>(
        this, qz::Request::Connection::Platform, OptStockGroupSortRequestMsgType, &request,
        [this](const CommonBoolResponse &answer) {
            if (!answer.success())
                sortRefused();
        },
        options);
}

void QZOptionalTabViewVC::sortRefused()
{
    // The server holds another order than the tabs show: ask for its groups,
    // whose answer rebuilds the tabs.
    if (QZOptionalStocksManager *manager = tabStripManager())
        manager->newQueryOptStockGroups();
}

void QZOptionalTabViewVC::moveDataArrMFromIndex(qint64 from, qint64 to)
{
    if (from < 0 || to < 0 || from >= m_dataArrM.size() || to >= m_dataArrM.size() || from == to)
        return;
    // Titles and ids move together, or a tab would act on another group. Moving 3 to 1 turns a, b,
    // c, d into a, d, b, c. Each move sends a sort request of its own.
    m_dataArrM.move(from, to);
    m_tagsArrM.move(from, to);
    reloadData();
    requestGroupSort();
}

// ---- Dragging ---------------------------------------------------------------------

void QZOptionalTabViewVC::startDrag(qint64 index)
{
    if (!canDragItems() || index < 0 || index >= m_items.size())
        return;
    QZOptionalCollectionViewItem *item = m_items.at(index);
    auto *mime = new QMimeData;
    mime->setText(item->title());
    // The strip's own address marks the drag, so that viewportEvent() can tell it from a drag
    // begun in another strip.
    mime->setData(QLatin1String(kDragMime), QByteArray::number(quintptr(this)));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(item->grab());
    drag->setHotSpot(QPoint(item->width() / 2, item->height() / 2));
    // exec() runs until the drop is done, and viewportEvent() reads this list meanwhile; it must
    // be set before and cleared after.
    m_indexPathsOfItemsBeingDragged = {index};
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_indexPathsOfItemsBeingDragged.clear();
}

qint64 QZOptionalTabViewVC::dropIndexAt(const QPoint &viewportPoint) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // A drop anywhere on a tab means in front of it. right() is the last pixel inside, hence
        // the + 1: for a tab from 0 to 79, x 79 gives 0 and x 80 the next tab. Past the last tab
        // the result is the count.
        if (viewportPoint.x() < m_items.at(i)->geometry().right() + 1)
            return i;
    }
    return m_items.size();
}

bool QZOptionalTabViewVC::acceptDrop(const QList<qint64> &dragged, qint64 target)
{
    if (dragged.isEmpty() || m_isFastOptionalView)
        return false;
    QList<qint64> ascending = dragged;
    std::sort(ascending.begin(), ascending.end());
    qint64 t = target;
    // Tabs from behind the target move forward, in ascending order. Moving 3 to target 1 turns a,
    // b, c, d into a, d, b, c; the target then steps on, so a second dragged tab lands behind the
    // first.
    for (qint64 index : std::as_const(ascending)) {
        if (index > t) {
            moveDataArrMFromIndex(index, t);
            ++t;
        }
    }
    // Tabs from before the target move back. Taking one out shifts the rest left, hence target -
    // 1: dragging 0 to target 3 moves it to 2 and gives b, c, a, d, with a right in front of d. A
    // tab dropped on itself matches neither loop.
    t = target - 1;
    for (auto it = ascending.crbegin(); it != ascending.crend(); ++it) {
        if (*it < t) {
            moveDataArrMFromIndex(*it, t);
            --t;
        }
    }
    return true;
}

bool QZOptionalTabViewVC::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // A drag counts as own when one is in progress here and the data holds this strip's
        // address.
        const bool own = !m_indexPathsOfItemsBeingDragged.isEmpty()
                         && drag->mimeData()->data(QLatin1String(kDragMime)) == QByteArray::number(quintptr(this));
        if (!own && !drag->mimeData()->hasText()) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(own ? Qt::MoveAction : Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const bool own = !m_indexPathsOfItemsBeingDragged.isEmpty()
                         && drop->mimeData()->data(QLatin1String(kDragMime)) == QByteArray::number(quintptr(this));
        if (!own) {
            drop->ignore();
            return true;
        }
        const QList<qint64> dragged = m_indexPathsOfItemsBeingDragged;
        acceptDrop(dragged, dropIndexAt(drop->position().toPoint()));
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        return true;
    }
    default:
        // The rest, such as resize and wheel events, must reach the base class, which passes them
        // to the handlers above.
        return QAbstractScrollArea::viewportEvent(event);
    }
}
