/*
 * Builds a compact watchlist panel: a band of group tabs over a stack of stock lists, with one
 * list visible at a time. A tab pick goes through selectedOneItem to showGroup, which maps the
 * group id to a list index, swaps the visible list and has it select the held stock or request its
 * rows. m_stockItem carries the current stock across those swaps, whether it came from a row click
 * or from the host. Notifications about the white list and the groups lead back into the same
 * showGroup path and then rebuild the tabs. The lists must exist before configUI runs, because
 * showing a group indexes into them.
 */
#include "watchlist/compact/QZFasterOptionalVC.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/views/DrawViewBgColor.h"
#include "watchlist/QZOptionalTabViewVC.h"
#include "watchlist/compact/QZFasterOptionalLogic.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// The result may be null, so callers test it before use.
QZOptionalStocksManager *fastPanelManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

bool fastPanelSupportAStock()
{
    return UserModel::currentUser()->whiteList().supportAStock();
}

} // namespace

QZFasterOptionalVC::QZFasterOptionalVC(QWidget *parent, quint64 type, QZFasterOptionalListLogic::Services services)
    : QWidget(parent), m_type(type)
{
    setObjectName(QString::fromLatin1(QZFasterOptionalLogic::kClassName));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_topMenuView = new DrawViewBgColor(skin->colorForName("kTheme_kmain_bg2"), this);
    m_topMenuView->setObjectName(QStringLiteral("topMenuView"));
    m_topMenuView->setDelegate(this);
    m_tabViewVC = new QZOptionalTabViewVC(true, m_topMenuView);
    m_topLine = new QWidget(m_topMenuView);
    // A plain QWidget paints its palette's Window colour only with this flag on; without it the
    // line would not show.
    m_topLine->setAutoFillBackground(true);
    QPalette linePalette = m_topLine->palette();
    linePalette.setColor(QPalette::Window, skin->colorForName("kTheme_f_main"));
    m_topLine->setPalette(linePalette);
    m_delBtn = new QToolButton(this);
    m_delBtn->setObjectName(QStringLiteral("delBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZPanel_closed"))));
    m_delBtn->hide();
    connect(m_delBtn, &QToolButton::clicked, this, [this] { fromSupViewRemAction(); });
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));

    // Type 0 gets one list per group kind, typed 0, 1, 2 and so on by position. Any other type
    // gets a single list carrying that type. The lists are made only here, so a later setType does
    // not add or retype them.
    const qsizetype count = m_type == 0 ? QZFasterOptionalLogic::kListCount : 1;
    for (qsizetype i = 0; i < count; ++i) {
        auto *list = new QZFasterOptionalStockListBaseVC(m_contentView, services);
        list->setType(m_type == 0 ? quint64(i) : m_type);
        list->hide();
        // The callbacks hold a guarded pointer, so a call that arrives after the panel is
        // destroyed does nothing.
        QPointer<QZFasterOptionalVC> weak(this);
        // The clicked stock is remembered only when the host has set the matching handler, and the
        // handler runs first, so during the call stockItem() still returns the previous stock.
        list->setStockListHandle([weak](const QZStockItem &stock) {
            if (weak && weak->m_fastOp) {
                weak->m_fastOp(stock);
                weak->m_stockItem = stock;
            }
        });
        list->setStockListDetailsHandle([weak](const QZStockItem &stock) {
            if (weak && weak->m_fastOpDetails) {
                weak->m_fastOpDetails(stock);
                weak->m_stockItem = stock;
            }
        });
        list->setStockListDealHanle([weak](const QZStockItem &stock) {
            if (weak && weak->m_fastOpDeal) {
                weak->m_fastOpDeal(stock);
                weak->m_stockItem = stock;
            }
        });
        list->setStockHandleBlock([weak] {
            if (weak && weak->m_fastHandle)
                weak->m_fastHandle(weak->m_identifier);
        });
        m_lists.append(list);
    }

    QPointer<QZFasterOptionalVC> weak(this);
    m_tabViewVC->clickItemBlock = [weak](const QString &tag) {
        if (weak)
            weak->selectedOneItem(tag);
    };
    m_tabViewVC->updateGroupCountBlock = [weak] {
        if (weak)
            weak->fastOptionalTabViewCount();
    };
    m_tabViewVC->deleteGroupBlock = [weak](const QString &tag, const QString &index) {
        if (weak)
            weak->deleteGroup(tag, index);
    };

    // These observers capture the bare this pointer, unlike the list callbacks; the removeObserver
    // call in the destructor is what ends them.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(UserModel::kWhiteListQueryAStockNotification), QVariant(),
        [this](const QZNotification &) { stockWhiteListQueryNotification(); });
    for (const char *name : {QZOptionalStocksManager::kQueryOptionalGroupSuccess,
                             QZOptionalStocksManager::kUpdateGroupCountSuccess})
        QZNotificationCenter::defaultCenter()->addObserver(
            this, QLatin1String(name), QVariant(),
            [this](const QZNotification &) { reloadStockList(); });
    configUI();
}

QZFasterOptionalVC::~QZFasterOptionalVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

void QZFasterOptionalVC::setIsShowDelBtn(bool show)
{
    m_isShowDelBtn = show;
    m_delBtn->setVisible(show);
    // The tab strip's right edge depends on the flag, so the band is laid out again at once.
    layoutBand();
}

void QZFasterOptionalVC::configUI()
{
    // Makes the fastOptionalTabViewCount call below select the start tag in the freshly filled
    // strip.
    m_needUpdateSelectItem = true;
    qsizetype start = 0;
    if (m_type == 0 && fastPanelManager()) {
        const QString tag = QZFasterOptionalLogic::startGroupTag(
            QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey)),
            fastPanelManager()->queryGroupStocks());
        // "-1" stands for no group to open; the panel then shows list 0 with no group tag set, and
        // m_lastSaveTabViewTag stays empty, which reloadStockList checks later.
        if (tag != QLatin1String("-1")) {
            m_lastSaveTabViewTag = tag;
            showGroup(tag);
            start = m_shownIndex;
        }
    }
    showList(start);
    fastOptionalTabViewCount();
    scrollTabViewToSelectedItem();
}

void QZFasterOptionalVC::layoutBand()
{
    const int w = width();
    m_topMenuView->setGeometry(0, 0, w, kBandHeight);
    // The strip runs 1 pt past the band's left edge, and to 15 pt short of
    // its right edge beside the close button, else 1 pt past it.
    const int right = m_isShowDelBtn ? w - 15 : w + 1;
    // The added 1 makes up for the start at x = -1. At width 200 with the close button, right is
    // 185 and the strip is 186 wide; without it, right is 201 and the width 202. The max keeps a
    // very narrow panel from giving a negative width.
    m_tabViewVC->setGeometry(-1, 0, std::max(0, right + 1), kBandHeight + 10);
    m_topLine->setGeometry(0, 0, w, 1);
    m_topLine->raise();
    m_delBtn->setGeometry(w - 15, (kBandHeight - 15) / 2, 15, 15);
    m_delBtn->raise();
    m_contentView->setGeometry(0, kBandHeight, w, std::max(0, height() - kBandHeight));
    // Hidden lists are sized too, so they all follow the content area.
    for (auto *list : std::as_const(m_lists))
        list->setGeometry(m_contentView->rect());
}

void QZFasterOptionalVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBand();
}

QZFasterOptionalStockListBaseVC *QZFasterOptionalVC::shownList() const
{
    // value() gives null for an index out of range instead of asserting.
    return m_lists.value(m_shownIndex);
}

void QZFasterOptionalVC::showList(qsizetype index)
{
    // An index of -1 becomes 0 and one past the end becomes the last list. This needs at least one
    // list, which the constructor provides.
    index = std::clamp<qsizetype>(index, 0, m_lists.size() - 1);
    // isVisible() is also false while a parent is hidden, so the same index can pass this test
    // again. The check on old then keeps the list from being hidden just before it is shown.
    if (index != m_shownIndex || !m_lists.at(index)->isVisible()) {
        QZFasterOptionalStockListBaseVC *old = shownList();
        if (old && old != m_lists.at(index)) {
            old->hide();
            if (m_shown)
                old->disappear();
        }
        m_shownIndex = index;
        m_lists.at(index)->setGeometry(m_contentView->rect());
        m_lists.at(index)->show();
        if (m_shown)
            m_lists.at(index)->appear();
    }
}

void QZFasterOptionalVC::appear()
{
    m_shown = true;
    if (auto *list = shownList())
        list->appear();
}

void QZFasterOptionalVC::disappear()
{
    // Every list is told, not only the shown one, so a list can get disappear() without an
    // appear() before it, or twice in a row.
    m_shown = false;
    for (auto *list : std::as_const(m_lists))
        list->disappear();
}

// Looks for the group's name in the manager's system map, then among the system groups it holds.
// Only if both give nothing is the dictionary from the user path read and passed on. Without a
// manager, the name and the dictionary are both empty and listIndexOfGroup has just the id to go
// by.
int QZFasterOptionalVC::getTypeViewNumFromGroupId(const QString &groupId) const
{
    QZOptionalStocksManager *manager = fastPanelManager();
    QString name = manager ? manager->getSystemGroupNameByGroupId(groupId) : QString();
    // Groups held before the system map was filled carry their own names.
    if (name.isEmpty() && manager)
        for (const qz::OptionalGroup &group : manager->queryGroupStocks().system)
            if (group.groupId == groupId)
                name = group.groupName;
    return QZFasterOptionalLogic::listIndexOfGroup(
        groupId, name, manager && name.isEmpty() ? manager->getSystemGroupDictFromUserPath() : QVariantMap());
}

void QZFasterOptionalVC::selectedOneItem(const QString &groupId)
{
    showGroup(groupId);
    QZPreferenceManager::setPreferenceValue(
        groupId, QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey));
}

void QZFasterOptionalVC::showGroup(const QString &groupId)
{
    // A panel of one market has one list, whatever group is picked.
    const qsizetype n = m_type == 0 ? getTypeViewNumFromGroupId(groupId) : 0;
    // The list is swapped first, so that shownList() below is the one that receives the tag and
    // the request.
    showList(n);
    QZFasterOptionalStockListBaseVC *list = shownList();
    list->setOptionalGroupTag(groupId);
    m_tabViewVC->setSaveSelectedTag(groupId);
    // With a stock held, the list is asked to select that stock's row; otherwise it gets a plain
    // request. m_stockItem stays empty until a row click, setStockItem or changeSelectStock fills
    // it.
    if (m_stockItem)
        list->logic().clickTabToSelectRow(*m_stockItem);
    else
        list->logic().requestOptionalStockList();
}

void QZFasterOptionalVC::fastOptionalTabViewCount()
{
    QZOptionalStocksManager *manager = fastPanelManager();
    if (!manager)
        return;
    const auto strip = QZFasterOptionalLogic::stripData(manager->queryGroupStocks(), fastPanelSupportAStock());
    m_tabViewVC->configData(strip.titles, strip.tags, strip.orders);
    // The flag works once: a rebuild after a count change leaves the selection alone, while one
    // after start, a white list answer or a first load selects m_lastSaveTabViewTag.
    if (m_needUpdateSelectItem) {
        m_tabViewVC->selectItemWithTag(m_lastSaveTabViewTag);
        m_needUpdateSelectItem = false;
    }
}

void QZFasterOptionalVC::scrollTabViewToSelectedItem()
{
    // The index is taken now and used when the timer fires, so the strip must be filled before
    // this call; both callers run fastOptionalTabViewCount first.
    const qint64 index = m_tabViewVC->tagsArrM().indexOf(m_tabViewVC->saveSelectedTag());
    QPointer<QZFasterOptionalVC> weak(this);
    QZScheduler::shared()->scheduleTimer(2000, false, [weak, index] {
        if (weak)
            weak->m_tabViewVC->scrollCollectionViewToSelectedItem(index);
    });
}

void QZFasterOptionalVC::stockWhiteListQueryNotification()
{
    layoutBand();
    m_needUpdateSelectItem = true;
    if (m_type == 0) {
        const QString saved = QZFasterOptionalLogic::savedGroupText(
            QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZFasterOptionalLogic::kGroupTypeKey)));
        // Reopens the stored group if there is one; "-1" leaves the shown group as it is. The flag
        // set above is still up when the strip is rebuilt below, so the tab follows.
        if (saved != QLatin1String("-1")) {
            m_lastSaveTabViewTag = saved;
            selectedOneItem(saved);
        }
    }
    fastOptionalTabViewCount();
    scrollTabViewToSelectedItem();
}

void QZFasterOptionalVC::reloadStockList()
{
    if (!m_lastSaveTabViewTag.isEmpty()) {
        // The strip's own tag comes first because a tab pick updates it but not
        // m_lastSaveTabViewTag.
        showGroup(m_tabViewVC->saveSelectedTag().isEmpty() ? m_lastSaveTabViewTag
                                                           : m_tabViewVC->saveSelectedTag());
        fastOptionalTabViewCount();
        return;
    }
    // Reached when no group has been opened yet, for example if the groups were not there at
    // start. Without the 全部 group nothing changes, and the next notification tries again.
    QZOptionalStocksManager *manager = fastPanelManager();
    const qz::OptionalGroup *all = manager ? manager->queryGroupStocks().allGroup() : nullptr;
    if (!all)
        return;
    m_lastSaveTabViewTag = all->groupId;
    m_needUpdateSelectItem = true;
    showGroup(m_lastSaveTabViewTag);
    fastOptionalTabViewCount();
}

void QZFasterOptionalVC::deleteGroup(const QString &tag, const QString &index)
{
    // The selected tag is read before the strip is rebuilt, while tagAfterDelete gets the tags as
    // they stand after it. If it returns no tag, the current group stays; otherwise the new one is
    // shown and also stored as the member's group.
    const QString selected = m_tabViewVC->saveSelectedTag();
    fastOptionalTabViewCount();
    if (const auto next = QZFasterOptionalLogic::tagAfterDelete(tag, selected, index.toLongLong(),
                                                                m_tabViewVC->tagsArrM())) {
        m_tabViewVC->selectItemWithTag(*next);
        selectedOneItem(*next);
    }
}

void QZFasterOptionalVC::changeSelectStock(const QZStockItem &stock)
{
    // Kept even when no row matches, so a later showGroup can still look for this stock.
    m_stockItem = stock;
    QZFasterOptionalListLogic &list = shownList()->logic();
    // By code within the list's own rows: its rows are its group's, not the
    // whole watchlist's.
    qsizetype row = -1;
    for (qsizetype i = 0; i < list.rowCount(); ++i)
        if (QString::fromStdString(list.data().at(i).securitycode()) == stock.securityCode()) {
            row = i;
            break;
        }
    // With rows A, B and C, code C selects row 2. A code missing from a filled list selects
    // nothing new; for an empty list the code is left with it to select once rows arrive.
    if (row >= 0)
        list.changeSelectForRow(row, false);
    else if (list.rowCount() == 0)
        list.selectCodeWhenLoaded(stock.securityCode());
}

void QZFasterOptionalVC::refreshAllStock()
{
    // The list shown is the one whose quotes the member reads.
    shownList()->logic().refreshAllStock();
}

void QZFasterOptionalVC::BMPManualRefreshData()
{
    shownList()->logic().BMPManualRefresh();
}

void QZFasterOptionalVC::reqZXStockList()
{
    shownList()->logic().reqOptionalList();
    refreshAllStock();
}

void QZFasterOptionalVC::fromSupViewRemAction()
{
    // Only announces the request, with the identifier telling which panel it is; the panel does
    // not remove itself here.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("tradeRemoveSubViewNotification"), m_identifier);
}

QMenu *QZFasterOptionalVC::clipboardMenu()
{
    if (!m_minutesKMenu)
        m_minutesKMenu = new QMenu(this);
    // One menu is reused, and clearing it drops the old actions, so the paste entry reflects the
    // clipboard at this opening.
    m_minutesKMenu->clear();
    const QString copied = QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))->string();
    m_minutesKMenu->addAction(tr("复制"), this, [this] { minutesItemClick(0); });
    QAction *paste = m_minutesKMenu->addAction(tr("粘贴"), this, [this] { minutesItemClick(1); });
    // Paste is offered only while the named clipboard holds this panel's class name.
    paste->setEnabled(copied == QLatin1String(QZFasterOptionalLogic::kClassName));
    return m_minutesKMenu;
}

void QZFasterOptionalVC::minutesItemClick(int tag)
{
    // Tag 0 is copy and 1 is paste. Both only post the notification with the panel's size, its
    // grandparent's size, the stock and the type; without a grandparent an invalid QSize is
    // passed.
    const QWidget *grand = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    const QVariantList control = QZFasterOptionalLogic::clipboardControl(size(), grand ? grand->size() : QSize(),
                                                                        m_stockItem, m_type);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("DealClipboardName"), QVariant(),
                                                QVariantMap{{QStringLiteral("tag"), tag},
                                                            {QStringLiteral("control"), control}});
}

void QZFasterOptionalVC::drawViewActionRightMouseUp(DrawViewBgColor *, QMouseEvent *event)
{
    setFocus();
    // popup() returns at once, so the chosen action runs later through minutesItemClick. Without
    // an event the menu opens at the cursor.
    clipboardMenu()->popup(event ? event->globalPosition().toPoint() : QCursor::pos());
}
