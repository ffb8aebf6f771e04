/*
 * Shows the preset rows in a scrolling table inside a drop-down window and carries out what a
 * click on them asks for. popUpList places the window, tells the list its market and side, loads
 * that side's rows and opens it. QZDealLockLogic holds the rows and decides what a click means;
 * this class supplies the table's cells from it, reloads the table after a change, informs its
 * delegate of a choice and opens the form for a new row. The form gets the same store as the
 * logic, so a row added there is found at the next opening.
 */
#include "trade/ticket/QZDealLockVC.h"

#include "platform/QZScheduler.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "trade/ticket/QZDealLockCell.h"
#include "trade/ticket/QZDealLockVCDelegate.h"
#include "trade/ticket/QZDealSetNumVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScroller.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QZDealLockVC::QZDealLockVC(QZDealLockLogic::Store store, QWidget *parent)
    : QWidget(parent), m_logic(store), m_store(std::move(store))
{
    setObjectName(QStringLiteral("QZDealLockVC"));
    resize(kWidth, kHeight);
    m_popScroll = new QZScrollView(this);
    m_popScroll->setObjectName(QStringLiteral("popScroll"));
    m_popScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's overlay scroller: custom rows scroll, the rows keep the width.
    auto *scroller = new QZScroller(Qt::Vertical);
    // The list stays light in both skins, so its knob does too.
    scroller->setBarColor(QColor(0xC4, 0xC8, 0xCE));
    scroller->setScrollerWidthInVertical(6);
    m_popScroll->setVerticalScrollBar(scroller);
    m_popScroll->setScrollerStyle(QZScrollerStyle::Overlay);
    m_popScroll->setFrameShape(QFrame::NoFrame);
    m_popScroll->setDelegate(this);
    m_popTableView = new QZTableView;
    m_popTableView->setObjectName(QStringLiteral("popTableView"));
    m_popTableView->setRowHeight(kRowHeight);
    m_popTableView->setIntercellSpacing(QSizeF(0, 0));
    m_popTableView->setIsAllowsMultipleSelected(false);
    m_popTableView->setEventDelegate(this);
    m_popTableView->setDelegate(this);
    m_popScroll->setDocumentView(m_popTableView);
    m_popTableView->setDataSource(this);
    QPalette palette = m_popScroll->viewport()->palette();
    palette.setColor(QPalette::Window, QColor(QString::fromLatin1(kBackground)));
    m_popScroll->viewport()->setPalette(palette);
    m_popScroll->viewport()->setAutoFillBackground(true);
}

QZDealLockVC::~QZDealLockVC()
{
    // The child widgets are deleted only after this body, by the base destructor. The timer and
    // the delegates are cut off first so that nothing calls back into a list that is already
    // partly destroyed.
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
    m_popTableView->setDataSource(nullptr);
    m_popTableView->setEventDelegate(nullptr);
    m_popTableView->setDelegate(nullptr);
    m_popScroll->setDelegate(nullptr);
    delete m_infoConfigWin.data();
}

QZPopWindow *QZDealLockVC::popUpList(QZDealLockVC *list, QZPopWindow *window,
                                     const QPoint &globalTopLeft, qint64 markType, bool isBuy,
                                     QZPopWindowDelegate *popDelegate, QWidget *owner)
{
    // The window is made on the first call only; the caller keeps the returned pointer and passes
    // it in again. popDelegate and owner therefore have no effect on a window that already exists.
    if (!window) {
        window = new QZPopWindow(QRectF(0, 0, kWidth, kHeight), owner);
        window->setObjectName(QStringLiteral("dealPopWindow"));
        window->setHasShadow(true);
        window->setPopDelegate(popDelegate);
    }
    QZStackArea::shareStackManager()->pushWindow(window);
    window->setGeometry(QRect(globalTopLeft, QSize(kWidth, kHeight)));
    list->setGeometry(0, 0, kWidth, kHeight);
    if (window->contentView() != list)
        window->setContentView(list);
    // Later clicks and deletions are stored under this market and side, so both are set on each
    // opening, and the rows are loaded before the window appears.
    list->setMarkeType(markType);
    list->setIsBuy(isBuy);
    list->setShowDataDict(list->logic().sideDictionary(markType, isBuy));
    window->popUpWindow();
    return window;
}

QZStckInfoConfigWin *QZDealLockVC::infoConfigWin() const
{
    return m_infoConfigWin;
}

QZDealSetNumVC *QZDealLockVC::dealSetNumVC() const
{
    return m_dealSetNumVC;
}

void QZDealLockVC::setShowDataDict(const QVariant &dictionary)
{
    // A dictionary the logic refuses leaves both the rows and the table as they were.
    if (m_logic.setShowDataDict(dictionary))
        m_popTableView->reloadData();
}

int QZDealLockVC::numberOfRowsInTableView(QZTableView *tableView)
{
    (void)tableView;
    return m_logic.numberOfRows();
}

double QZDealLockVC::rowHeightForTableView(QZTableView *tableView)
{
    (void)tableView;
    return kRowHeight;
}

QWidget *QZDealLockVC::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)tableView;
    (void)column;
    return creatLockCellIsRow(row);
}

QWidget *QZDealLockVC::creatLockCellIsRow(int row)
{
    QZDealLockCell *cell = nullptr;
    if (m_logic.isCustomRowRow(row)) {
        // The custom row is built as not chosen, without a mark or delete button, and needs no
        // delegate because a click on it arrives through the table.
        cell = new QZDealLockCell(true, false, row);
        cell->setMarkShown(false);
    } else {
        // The first argument is true for rows that are not chosen, hence the inequality.
        cell = new QZDealLockCell(row != m_logic.selectRow(), m_logic.hasDeleteButton(row), row);
        cell->setDelegate(this);
    }
    cell->title()->setText(m_logic.rowTitle(row));
    return cell;
}

bool QZDealLockVC::tableViewShouldSelectRow(QZTableView *tableView, int row)
{
    (void)tableView;
    (void)row;
    // The table's own selection is refused for every row; the choice is shown by the cell's mark
    // and made in tableViewDidMouseClick.
    return false;
}

void QZDealLockVC::tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event)
{
    // The event's global position is mapped into the table, so the row is right however far the
    // list is scrolled. A row outside the list only closes it.
    clickRow(tableView->rowAtPoint(tableView->mapFromGlobal(event->globalPosition())));
}

void QZDealLockVC::clickRow(int row)
{
    const QZDealLockLogic::Click click = m_logic.clickRow(row);
    // The logic has already stored the choice by now, so a delegate that refills its quantity from
    // the store gets the new row.
    if (click == QZDealLockLogic::Click::Chosen) {
        m_popTableView->reloadData();
        if (m_delegate)
            m_delegate->clickCellCallBack();
    } else if (click == QZDealLockLogic::Click::AddForm) {
        openAddForm();
    }
    closeListWindow();
}

void QZDealLockVC::openAddForm()
{
    // The form is built once and used again while it exists; a new one is made only after the
    // pointer has become null.
    if (!m_infoConfigWin) {
        QWidget *host = m_hostWindow ? m_hostWindow.data() : QApplication::activeWindow();
        // The list's own drop-down may be the active window. It closes as soon as clickRow goes
        // on, so it must not become the form's parent.
        if (host == window())
            host = nullptr;
        m_infoConfigWin =
            new QZStckInfoConfigWin(QStringLiteral("QZStckInfoConfigWin"),
                                    QRect(0, 0, kAddFormWidth, kAddFormHeight), true, host);
        QDialog *dialog = m_infoConfigWin->window();
        // Only a close button: no minimise, no zoom.
        dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
        m_dealSetNumVC = new QZDealSetNumVC(m_logic.isBuy(), m_store, dialog);
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_dealSetNumVC);
        // This balances the pushWindow at the end of each opening. With the list as context, the
        // connection ends when the list is destroyed.
        connect(dialog, &QDialog::finished, this,
                [dialog] { QZStackArea::shareStackManager()->popWindow(dialog); });
    }
    QDialog *dialog = m_infoConfigWin->window();
    // The form outlives a single opening, so it is told the side and market each time; otherwise
    // it would keep those of an earlier one.
    m_dealSetNumVC->setIsBuy(m_logic.isBuy());
    m_dealSetNumVC->setMarkeType(m_logic.markeType());
    const QWidget *host = dialog->parentWidget();
    // The form is centred over its parent's top-level window, or on the primary screen when it has
    // no parent. The fixed rectangle is used only when there is no screen to ask.
    const QRect area = host ? host->window()->geometry()
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->availableGeometry()
                                   : QRect(0, 0, 1280, 800));
    QRect frame(QPoint(0, 0), QSize(kAddFormWidth, kAddFormHeight));
    frame.moveCenter(area.center());
    m_infoConfigWin->setFrame(frame);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    QZStackArea::shareStackManager()->pushWindow(dialog);
}

void QZDealLockVC::closeListWindow()
{
    // A list placed in any other kind of window gives a null cast and simply stays open.
    if (auto *dropDown = qobject_cast<qz::QZDropDownWindow *>(window()); dropDown)
        dropDown->popDownWindow();
}

void QZDealLockVC::deletRow(QPushButton *button)
{
    if (!button)
        return;
    // The tag is the row the cell was built with. The reload builds cells with new numbers, so the
    // next deletion hits the right row.
    if (m_logic.deletRow(button->property("tag").toInt()))
        m_popTableView->reloadData();
}

void QZDealLockVC::scrollViewDidScroll(QZScrollView *scrollView)
{
    (void)scrollView;
    // Each move of the view restarts the 0.1 s wait for the end of the scroll.
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
    // The callback holds a guarded pointer, so one that runs after the list is gone does nothing.
    QPointer<QZDealLockVC> guard(this);
    m_scrollTimer = QZScheduler::shared()->scheduleTimer(kScrollEndMs, false, [guard] {
        if (guard)
            guard->scrollViewDidEndScrolling();
    });
}

void QZDealLockVC::scrollViewDidEndScrolling()
{
    m_scrollTimer.reset();
    // The reload asks for the cells again, and a new cell starts without the hover look that
    // scrolling may have left on an old one.
    m_popTableView->reloadData();
}

void QZDealLockVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(path, QColor(QString::fromLatin1(kBackground)));
}

void QZDealLockVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_popScroll->setGeometry(rect());
    // Only the width follows the list. The table keeps its own height, which may be greater than
    // the visible area and is what scrolls.
    m_popTableView->resize(width(), m_popTableView->height());
}
