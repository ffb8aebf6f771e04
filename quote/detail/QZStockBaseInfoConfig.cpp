// The quote field table's configuration dialog: opening and closing.

#include "quote/detail/QZStockBaseInfoVC.h"

#include "quote/detail/QZStckInfoConfigVC.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "uikit/QZStackArea.h"

#include <QDialog>
#include <QVBoxLayout>

QZStckInfoConfigWin *QZStockBaseInfoVC::sortingWindow() const
{
    return m_sortingWindow.data();
}

QZStckInfoConfigVC *QZStockBaseInfoVC::sortingVC() const
{
    return m_sortingVC.data();
}

void QZStockBaseInfoVC::profileSetAction()
{
    // The window is built once and reused, which also keeps the finished connection single: a
    // second one would run windowWillClose twice per closing.
    if (!m_sortingWindow) {
        m_sortingWindow = new QZStckInfoConfigWin(QStringLiteral("QZStckInfoConfigWin"), QRect(0, 0, 460, 340), false,
                                                  window());
        // The table becomes the owner, so the window goes when the table does.
        m_sortingWindow->setParent(this);
        connect(m_sortingWindow->window(), &QDialog::finished, this, [this] { windowWillClose(); });
    }
    QDialog *dialog = m_sortingWindow->window();
    // Esc through the shell closes a window found on top of the stack.
    QZStackArea::shareStackManager()->push(qz::QZStackEntry::forWindow(dialog));
    if (!m_sortingVC) {
        m_sortingVC = new QZStckInfoConfigVC(m_stockItem.dataType(), m_services.store, dialog);
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_sortingVC);
    }
    // The reused dialog may last have been shown for another security, so its type and fields are
    // set again at each opening.
    m_sortingVC->setDataType(m_stockItem.dataType());
    m_sortingVC->_getStockBaseInfoTypeWithMarket(m_marketType, m_stockType, m_stockItem.dataType());
    // A page at (100, 100) sized 1000 by 600 has its centre at (599, 399), so a 460 by 340 dialog
    // moves to (369, 229).
    if (QWidget *page = window(); page && page != this)
        dialog->move(page->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    // Blocks until the dialog closes; windowWillClose runs from the finished signal.
    dialog->exec();
    update();
}

void QZStockBaseInfoVC::windowWillClose()
{
    QDialog *dialog = m_sortingWindow ? m_sortingWindow->window() : nullptr;
    QZStackArea::shareStackManager()->popWindow(dialog);
    // The rows of what is configured now; the page hears of it.
    updateStockInfo(false, false);
}
