/*
 * Implements a pop-up menu whose items are plain widgets held by an inner view, with selection by
 * arrow keys, typed text and mouse hover. Changes to the items read the view's list, alter a copy
 * and hand it back; most of them then refit the window's height and, through the remembered
 * anchor, its position. show() announces the opening through notifications and the delegate.
 * Closing runs either through the fade in hide() or straight through closeEvent, and both end in
 * finishClose, which reports it once per showing.
 */
#include "uikit/popups/QZMenu.h"

#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "uikit/popups/QZMenuDelegate.h"
#include "uikit/popups/QZMenuItemView.h"
#include "uikit/popups/QZMenuSeparator.h"
#include "uikit/popups/QZMenuView.h"
#include "uikit/popups/QZSimulatedMenuNotifications.h"
#include "uikit/views/QZBaseView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPropertyAnimation>

namespace {

// Widgets that are not a QZBaseView count as tag 0, so a search for tag 0 finds them as well as
// views whose tag is 0.
qint64 simulatedMenuTag(const QWidget *item)
{
    const auto *view = qobject_cast<const QZBaseView *>(item);
    return view ? view->tag() : 0;
}

} // namespace

QZMenu::QZMenu(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnTopHint)
    , m_view(new QZMenuView(this))
{
    setObjectName(QStringLiteral("simulatedMenu"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    resize(100, 208);
    m_view->setGeometry(rect());
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    // The notification is shared by all menus, so hidePopoverIfNeeded has to sort out items that
    // are not in this one. show() posts it without an object, which arrives there as null.
    center->addObserver(this, QString::fromLatin1(qz::kSimulatedMenuItemHighlighted), {},
                        [this](const QZNotification &n) { hidePopoverIfNeeded(n.object.value<QObject *>()); });
    center->addObserver(this, QString::fromLatin1(qz::kSimulatedMenuMouseHoverNotification), {},
                        [this](const QZNotification &) { startTrackingMouse(); });
}

QZMenu::~QZMenu()
{
    // The observers and the timer refer to this menu, so they are ended before its members go.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_stringResetTimer)
        m_stringResetTimer->invalidate();
    stopTrackingPopover();
}

QZMenu *QZMenu::menu()
{
    // The menu has no parent, so the caller has to delete it.
    return new QZMenu;
}

QZMenuSeparator *QZMenu::separatorItem()
{
    auto *separator = new QZMenuSeparator;
    // Only the height counts here: addItem replaces the width with the view's.
    separator->setGeometry(0, 0, 0, QZMenuSeparator::kHeight);
    return separator;
}

QZMenuSeparator *QZMenu::separatorItemWithTag(qint64 tag)
{
    QZMenuSeparator *separator = separatorItem();
    separator->setTag(tag);
    return separator;
}

QZMenuDelegate *QZMenu::menuDelegate() const
{
    return m_delegateGuard ? m_delegate : nullptr;
}

void QZMenu::setMenuDelegate(QZMenuDelegate *delegate)
{
    m_delegate = delegate;
    // A delegate that is not a QObject is dropped, because menuDelegate() relies on the guard to
    // decide whether the pointer may still be used.
    m_delegateGuard = dynamic_cast<QObject *>(delegate);
    if (!m_delegateGuard)
        m_delegate = nullptr;
}

QList<QWidget *> QZMenu::itemArray() const
{
    return m_view->itemViews();
}

int QZMenu::numberOfItems() const
{
    return int(itemArray().size());
}

QWidget *QZMenu::itemAtIndex(int index) const
{
    // An index out of range gives null.
    return itemArray().value(index);
}

QWidget *QZMenu::itemWithTag(qint64 tag) const
{
    for (QWidget *item : itemArray())
        if (simulatedMenuTag(item) == tag)
            return item;
    return nullptr;
}

QList<QWidget *> QZMenu::itemsWithTag(qint64 tag) const
{
    QList<QWidget *> found;
    for (QWidget *item : itemArray())
        if (simulatedMenuTag(item) == tag)
            found.append(item);
    return found;
}

int QZMenu::indexOfItem(QWidget *item) const
{
    return int(itemArray().indexOf(item));
}

void QZMenu::addItem(QWidget *item)
{
    if (!item)
        return;
    QList<QWidget *> items = itemArray();
    // The new item goes below the summed heights of the present ones: after two items 20 high it
    // starts at kMargin + 40. Nothing else is moved, so the earlier items must already be laid
    // out.
    int y = kMargin;
    for (QWidget *view : std::as_const(items))
        y += view->height();
    items.append(item);
    m_view->setItemViews(items);
    item->setGeometry(item->x(), y, m_view->width(), item->height());
    sizeToFit();
}

void QZMenu::insertItem(QWidget *item, int index)
{
    QList<QWidget *> items = itemArray();
    // The index must name an existing item, which then moves down. An index equal to the count is
    // refused, so an item is put at the end, or into an empty menu, with addItem.
    if (!item || index < 0 || index >= items.size())
        return;
    items.insert(index, item);
    m_view->setItemViews(items);
    m_view->layout();
    sizeToFit();
}

void QZMenu::relayout()
{
    m_view->layout();
    sizeToFit();
}

void QZMenu::removeItem(QWidget *item)
{
    QList<QWidget *> items = itemArray();
    if (!items.removeOne(item))
        return;
    m_view->setItemViews(items);
    item->setParent(nullptr);
    // Deletion is deferred so that an item can be removed from within its own event handler.
    item->deleteLater();
    relayout();
}

void QZMenu::removeItemAtIndex(int index)
{
    QList<QWidget *> items = itemArray();
    // Unlike removeItem, this leaves the other items' positions and the menu's size alone;
    // relayout() closes the gap, once for several removals.
    if (index < 0 || index >= items.size())
        return;
    QWidget *item = items.takeAt(index);
    m_view->setItemViews(items);
    item->setParent(nullptr);
    item->deleteLater();
}

bool QZMenu::removeItemsWithTag(qint64 tag)
{
    QList<QWidget *> kept;
    QList<QWidget *> removed;
    // Splitting the list first means one layout for the whole group, and none when no item has the
    // tag.
    for (QWidget *item : itemArray())
        (simulatedMenuTag(item) == tag ? removed : kept).append(item);
    if (removed.isEmpty())
        return false;
    m_view->setItemViews(kept);
    for (QWidget *item : std::as_const(removed)) {
        item->setParent(nullptr);
        item->deleteLater();
    }
    relayout();
    return true;
}

bool QZMenu::removeItemsWithTagAnimated(qint64 tag)
{
    // The items go at once, with the same result as removeItemsWithTag.
    return removeItemsWithTag(tag);
}

void QZMenu::keepSubviews(const QList<QWidget *> &items)
{
    // The old list is taken before the view gets the new one, since itemArray() reads the view.
    // Items in both lists survive; the size is not refitted here.
    const QList<QWidget *> old = itemArray();
    m_view->setItemViews(items);
    for (QWidget *item : old) {
        if (!items.contains(item)) {
            item->setParent(nullptr);
            item->deleteLater();
        }
    }
}

void QZMenu::empty()
{
    keepSubviews({});
}

void QZMenu::removeHighlights()
{
    for (QWidget *item : itemArray())
        if (auto *view = qobject_cast<QZMenuItemView *>(item))
            view->setHighlighted(false);
}

void QZMenu::sizeToFit()
{
    sizeToFitWithSubviews(itemArray());
}

void QZMenu::sizeToFitWithSubviews(const QList<QWidget *> &items)
{
    // Margins above and below plus the item heights: items of 20, 20 and 9 give 49 + 2 * kMargin,
    // and an empty menu keeps just the margins.
    int h = 2 * kMargin;
    for (QWidget *item : items) {
        h += item->height();
        item->update();
    }
    // The top edge and width stay.
    resize(width(), h);
    m_view->setGeometry(rect());
    if (m_positioningView)
        setPostionRelativeToView(m_positioningView);
}

void QZMenu::setPostionRelativeToView(QWidget *anchor)
{
    // Remembered so that each later sizeToFit places the menu again. A null anchor ends that and
    // leaves the menu where it is.
    m_positioningView = anchor;
    if (!anchor)
        return;
    // The anchor's bottom right becomes the menu's top left: an anchor at global (100, 50), 80
    // wide and 24 high, puts the menu at (180, 74).
    const QPoint bottomRight = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
    move(bottomRight);
}

void QZMenu::show(QWidget *anchor)
{
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->post(QString::fromLatin1(qz::kSimulatedMenuWillOpenNotification));
    center->post(QString::fromLatin1(qz::kSimulatedMenuItemHighlighted));
    if (QZMenuDelegate *delegate = menuDelegate())
        delegate->QZMenuWillOpen(this);
    // Reopening during a fade: a stopped animation that has not reached its end does not emit
    // finished, so finishClose does not run and hide the menu again. The opacity it had reached is
    // reset below.
    if (m_fade)
        m_fade->stop();
    // Lets the next close be reported again.
    m_finishing = false;
    setPostionRelativeToView(anchor);
    setWindowOpacity(1.0);
    QWidget::show();
    raise();
    activateWindow();
    setFocus();
}

bool QZMenu::isFading() const
{
    return m_fade && m_fade->state() == QAbstractAnimation::Running;
}

void QZMenu::hide(QObject *sender)
{
    Q_UNUSED(sender);
    // A second call during the fade does nothing, so one closing does not start two animations.
    if (!isVisible() || windowOpacity() <= 0 || isFading())
        return;
    m_isResigningKey = false;
    m_selectedIndex = -1;
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(kFadeOutMs);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QZMenu::finishClose);
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    removeHighlights();
}

void QZMenu::finishClose()
{
    // The flag stays set until the next show(), so a close event that follows the fade is not
    // reported a second time.
    if (m_finishing)
        return;
    m_finishing = true;
    QPointer<QZMenu> self(this);
    QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(qz::kSimulatedMenuWillCloseNotification));
    // An observer, and likewise the delegate below, may delete the menu while it is being told.
    if (!self)
        return;
    if (QZMenuDelegate *delegate = menuDelegate())
        delegate->QZMenuWillClose(this);
    if (self && isVisible())
        QWidget::hide();
}

void QZMenu::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Qt closes the pop-up at once on a press outside it: the close is
    // reported all the same, without the fade.
    if (event->isAccepted() && !m_finishing) {
        if (m_fade)
            m_fade->stop();
        m_selectedIndex = -1;
        removeHighlights();
        // Comes last, as the menu may no longer exist afterwards.
        finishClose();
    }
}

void QZMenu::stopTrackingPopover()
{
    m_trackPopover = false;
    if (m_trackPopoverTimer)
        m_trackPopoverTimer->invalidate();
    m_trackPopoverTimer.reset();
}

bool QZMenu::isSelectable(QWidget *item)
{
    auto *view = qobject_cast<QZMenuItemView *>(item);
    return view && view->enabled();
}

int QZMenu::selectableIndexFrom(int start, int step) const
{
    const QList<QWidget *> items = itemArray();
    // Returns -1 when the walk leaves the list. With item 1 of three disabled, Down from 0 starts
    // at 1 and gives 2; Down from 2 starts at 3 and gives -1, so the selection stays.
    for (int index = start; index >= 0 && index < items.size(); index += step)
        if (isSelectable(items[index]))
            return index;
    return -1;
}

void QZMenu::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    // Stays null when the index is -1 or names a view that is not a menu item; Return then fires
    // nothing.
    m_selectedView = nullptr;
    const QList<QWidget *> items = itemArray();
    for (int i = 0; i < items.size(); ++i) {
        if (auto *view = qobject_cast<QZMenuItemView *>(items[i])) {
            view->setHighlighted(i == index);
            if (i == index)
                m_selectedView = view;
        }
        items[i]->update();
    }
}

void QZMenu::highlightItemWithString(const QString &string)
{
    const QString wanted = string.toLower();
    const QList<QWidget *> items = itemArray();
    int candidate = m_selectedIndex;
    const bool again = string == m_lastSelectedLetter;
    // Positions count over all item views, as setSelectedIndex does.
    for (int index = 0; index < items.size(); ++index) {
        auto *view = qobject_cast<QZMenuItemView *>(items[index]);
        if (!view || !view->title().toLower().startsWith(wanted))
            continue;
        // A new string ends on its last match, while repeating the previous one takes the nearest
        // match above the selection. With matches at 1, 3 and 5 and nothing selected, the same
        // letter typed anew after each reset selects 5, then 3, then 1, and stays there.
        if (!again || m_selectedIndex == -1 || index < m_selectedIndex)
            candidate = index;
    }
    if (candidate != m_selectedIndex) {
        m_lastSelectedLetter = string;
        setSelectedIndex(candidate);
    }
}

void QZMenu::resetSearchString()
{
    m_currentSearchString.clear();
}

void QZMenu::hidePopoverIfNeeded(QObject *object)
{
    // The item under the pointer becomes the starting point for the arrow keys, but only while the
    // mouse is tracked. Items of other menus are not found in the list and change nothing.
    if (!m_trackingMouse || !object)
        return;
    const int index = int(itemArray().indexOf(qobject_cast<QWidget *>(object)));
    if (index >= 0)
        m_selectedIndex = index;
}

void QZMenu::keyPressEvent(QKeyEvent *event)
{
    // From here on highlight notifications leave the selection to the keys, until mouse tracking
    // starts again.
    m_trackingMouse = false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The arrows stop at the first and last item that can be chosen.
        if (event->key() == Qt::Key_Up && m_selectedIndex == -1)
            break;
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        const int next = selectableIndexFrom(m_selectedIndex + step, step);
        if (next >= 0)
            setSelectedIndex(next);
        break;
    }
    case Qt::Key_Escape:
        if (auto *view = qobject_cast<QZMenuItemView *>(m_selectedView.data()))
            view->setHighlighted(false);
        hide(this);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *view = qobject_cast<QZMenuItemView *>(m_selectedView.data()))
            view->fire(true);
        break;
    default:
        break;
    }
    // Every key is accepted, known or not, so none travels on to a parent widget.
    event->accept();
}

void QZMenu::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        return;
    const QString text = event->text();
    // Keys without printable text, such as Return or Escape, do not enter the search.
    if (text.isEmpty() || !text.at(0).isPrint())
        return;
    // Keys released within kSearchResetMs of each other build one prefix: "s" then "a" searches
    // for "sa". Each one restarts the timer.
    m_currentSearchString += text;
    if (m_stringResetTimer)
        m_stringResetTimer->invalidate();
    QPointer<QZMenu> self(this);
    m_stringResetTimer = QZScheduler::shared()->scheduleTimer(kSearchResetMs, false, [self] {
        if (self)
            self->resetSearchString();
    });
    highlightItemWithString(m_currentSearchString);
}

QString QZMenu::description() const
{
    QString text = QStringLiteral("QZMenu %1").arg(objectName());
    for (QWidget *item : itemArray()) {
        const QRect g = item->geometry();
        text += QStringLiteral("\n  %1 (%2, %3, %4 x %5)")
                    .arg(QString::fromLatin1(item->metaObject()->className()))
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height());
    }
    return text;
}
