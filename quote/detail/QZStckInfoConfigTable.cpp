/*
 * Shows the two lists side by side and turns clicks into edits of m_lists. A click on an offered
 * row arrives through the event filter, one on a remove button through the delegate call; both
 * change m_lists first and then rebuild every cell from it. Cells are therefore short-lived and
 * hold no state worth keeping; the selected row survives a rebuild in m_selectRow. The data type
 * has to be set before the offered ids are handed in.
 */
#include "quote/detail/QZStckInfoConfigTable.h"

#include "uikit/views/QZScroller.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QColor kConfigTableBackground(0xee, 0xee, 0xee);
const QColor kConfigTableBorder(0xc1, 0xc1, 0xc1);

QScrollArea *configTableScroll(const char *name, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    QZScroller::install(scroll);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setFrameShape(QFrame::Box);
    scroll->setLineWidth(1);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::WindowText, kConfigTableBorder);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    scroll->setPalette(palette);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeLists sizes the content widget itself, so the scroll area must not stretch it.
    scroll->setWidgetResizable(false);
    return scroll;
}

// A click's own cell may be the one dropped: they go once the event is done.
void dropConfigCells(QList<QZStckInfoConfigCell *> &cells)
{
    for (QZStckInfoConfigCell *cell : std::as_const(cells)) {
        // Deletion waits for the event loop, so the old cell is hidden now to keep it from showing
        // along with its replacement.
        cell->hide();
        cell->deleteLater();
    }
    cells.clear();
}

} // namespace

QZStckInfoConfigTable::QZStckInfoConfigTable(qz::QZStockInfoFields::Store store, QWidget *parent)
    : QWidget(parent), m_lists(std::move(store))
{
    setObjectName(QStringLiteral("stortVC"));
    m_leftScrollView = configTableScroll("leftScrollView", this);
    m_rightScrollView = configTableScroll("rightScrollView", this);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_leftTableView = new QWidget;
    m_leftTableView->setObjectName(QStringLiteral("leftTableView"));
    m_leftTableView->setAutoFillBackground(true);
    m_leftScrollView->setWidget(m_leftTableView);
    m_rightTableView = new QWidget;
    m_rightTableView->setObjectName(QStringLiteral("rightTableView"));
    m_rightTableView->setAutoFillBackground(true);
    m_rightScrollView->setWidget(m_rightTableView);
    m_selectRow = -1;
    // The stored dictionary has to be in memory before the first setLeftTableArray, which takes
    // the chosen list from it.
    m_lists.load();
    resize(430, 265);
}

void QZStckInfoConfigTable::setLeftTableArray(const QList<int> &ids)
{
    m_lists.setLeftTableArray(ids);
    // A row number of the previous list means nothing in the new one, so no row starts out
    // selected.
    m_selectRow = -1;
    reloadData();
}

void QZStckInfoConfigTable::tableViewDidMouseClick(int row)
{
    if (row < 0 || row >= m_lists.leftTableArray().size())
        return;
    m_lists.toggleRow(row);
    reloadData();
}

void QZStckInfoConfigTable::StockInfoConfig(QPushButton *button, const QString &tableViewID)
{
    if (!button || tableViewID != QLatin1String("right"))
        return;
    // The tag is the cell's index counted across the rows, three to a row: the middle cell of the
    // second row carries 4.
    m_lists.removeAt(button->property("tag").toInt());
    reloadData();
}

void QZStckInfoConfigTable::reloadData()
{
    reloadLeft();
    reloadRight();
    // Comes last, since the content heights and the cells' places follow from the cells just
    // built.
    placeLists();
}

void QZStckInfoConfigTable::reloadLeft()
{
    dropConfigCells(m_leftCells);
    const QList<int> &ids = m_lists.leftTableArray();
    for (int row = 0; row < ids.size(); ++row) {
        auto *cell = new QZStckInfoConfigCell(row, QStringLiteral("left"), m_leftTableView);
        cell->setTitle(qz::QZStockInfoFields::listTitle(ids.at(row)));
        cell->setChecked(m_lists.isChosen(ids.at(row)));
        cell->setHighlighted(row == m_selectRow);
        // The cell has no click signal of its own; this filter is how presses and releases on it
        // reach the table.
        cell->installEventFilter(this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        cell->show();
        m_leftCells.append(cell);
    }
}

void QZStckInfoConfigTable::reloadRight()
{
    dropConfigCells(m_rightCells);
    // Whole rows are built, so four chosen ids make two rows and six cells; the last two get no
    // title and never show their button.
    const int rows = m_lists.rightRowCount();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < qz::QZStckInfoConfigLists::kColumns; ++column) {
            auto *cell = new QZStckInfoConfigCell(row * qz::QZStckInfoConfigLists::kColumns + column,
                                                  QStringLiteral("right"), m_rightTableView);
            cell->setDelegate(this);
            const int id = m_lists.rightIdAt(row, column);
            if (id >= 0)
                cell->setTitle(qz::QZStockInfoFields::listTitle(id));
            cell->show();
            m_rightCells.append(cell);
        }
}

// The width a list's rows take: inside the frame, beside the scroll bar
// when the rows overflow. The viewport's own size lags until the area is shown.
static int configTableRowWidth(const QScrollArea *scroll, int contentHeight)
{
    const QRect inside = scroll->contentsRect();
    // Fourteen rows of 20 need 280 pixels, more than the table's initial height of 265, so the
    // rows give up the scroll bar's width.
    const int bar = contentHeight > inside.height() ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    return std::max(0, inside.width() - bar);
}

void QZStckInfoConfigTable::placeLists()
{
    const int gap = 10;
    const int h = height();
    // Both scroll areas are placed first because the row widths below are measured from their
    // frames.
    m_leftScrollView->setGeometry(0, 0, int(kLeftWidth), h);
    m_rightScrollView->setGeometry(int(kLeftWidth) + gap, 0, std::max(0, width() - int(kLeftWidth) - gap), h);
    const int row = int(kRowHeight);
    const int leftWidth = configTableRowWidth(m_leftScrollView, int(m_leftCells.size()) * row);
    // The content is at least as high as the frame's inside, so a short list still fills its area.
    m_leftTableView->resize(leftWidth, std::max(int(m_leftCells.size()) * row, m_leftScrollView->contentsRect().height()));
    for (int i = 0; i < m_leftCells.size(); ++i)
        m_leftCells.at(i)->setGeometry(0, i * row, leftWidth, row);
    const int rightWidth = configTableRowWidth(m_rightScrollView, m_lists.rightRowCount() * row);
    // Integer division can leave up to two pixels unused at the right edge.
    const int columnWidth = rightWidth / qz::QZStckInfoConfigLists::kColumns;
    m_rightTableView->resize(rightWidth,
                             std::max(m_lists.rightRowCount() * row, m_rightScrollView->contentsRect().height()));
    for (int i = 0; i < m_rightCells.size(); ++i) {
        // Cell 5 lands in row 1, column 2, matching the index that reloadRight gave it as its tag.
        const int r = i / qz::QZStckInfoConfigLists::kColumns;
        const int c = i % qz::QZStckInfoConfigLists::kColumns;
        m_rightCells.at(i)->setGeometry(c * columnWidth, r * row, columnWidth, row);
    }
}

bool QZStckInfoConfigTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto *cell = qobject_cast<QZStckInfoConfigCell *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A dropped cell can live on until its deferred deletion; looking it up in m_leftCells
        // keeps it from acting on the rebuilt list.
        if (cell && mouse->button() == Qt::LeftButton && m_leftCells.contains(cell)) {
            const int row = int(cell->tag());
            if (event->type() == QEvent::MouseButtonPress) {
                // The selection moves as the button goes down.
                if (m_selectRow >= 0 && m_selectRow < m_leftCells.size())
                    m_leftCells.at(int(m_selectRow))->setHighlighted(false);
                cell->setHighlighted(true);
                // Stored on the press so that the rebuild on release highlights this row again.
                m_selectRow = row;
            } else {
                // The toggle waits for the release because it replaces every cell, including the
                // one that took the press.
                tableViewDidMouseClick(row);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QZStckInfoConfigTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kConfigTableBackground);
}

void QZStckInfoConfigTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLists();
}
