/*
 * Paints fixed-height rows straight from the row core and turns mouse positions back into row
 * indexes. The vertical scroll bar's value is the pixel offset shared by painting, hit testing and
 * partial repaints: a row's top is kHeaderHeight + row * kRowHeight minus that value. reloadData
 * derives the scroll range from the row count, so it has to run after rows come or go. Hover
 * changes all pass through setHoverRow, which calls the out block before the in block.
 */
#include "quote/floating/QZListWinTableView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZScroller.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

QColor listWinTableColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZListWinTableView::QZListWinTableView(QZFloatingRowsLogic *rows, QWidget *parent)
    : QAbstractScrollArea(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("listTableView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QZScroller::install(this);
    verticalScrollBar()->setSingleStep(kRowHeight);
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    viewport()->setMouseTracking(true);
}

void QZListWinTableView::reloadData()
{
    // Ten rows need 10 * 24 + 20 = 260 pixels, so a viewport 200 high scrolls from 0 to 60. When
    // all rows fit, the range is clamped to 0.
    const int total = int(m_rows->rowCount()) * kRowHeight + kHeaderHeight;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    viewport()->update();
    update();
}

void QZListWinTableView::reloadCells(qsizetype row)
{
    const int y = kHeaderHeight + int(row * kRowHeight) - verticalScrollBar()->value();
    const QList<QRect> rects = columnRects(y);
    // One rectangle over both columns lets paintEvent skip the code and name cells of the row.
    viewport()->update(rects.at(QZFloatingRowsLogic::kPrice).united(rects.at(QZFloatingRowsLogic::kChange)));
}

void QZListWinTableView::reloadRow(qsizetype row)
{
    viewport()->update(0, kHeaderHeight + int(row * kRowHeight) - verticalScrollBar()->value(), viewport()->width(),
                       kRowHeight);
}

qsizetype QZListWinTableView::rowAt(const QPoint &p) const
{
    // The header stays at the top of the viewport.
    if (p.y() < kHeaderHeight)
        return -1;
    // With the bar at 30, y = 50 gives (50 - 20 + 30) / 24 = 2, the third row. A point below the
    // last row gives -1.
    const qsizetype row = (p.y() - kHeaderHeight + verticalScrollBar()->value()) / kRowHeight;
    return row < m_rows->rowCount() ? row : -1;
}

QPair<qsizetype, qsizetype> QZListWinTableView::visibleRange() const
{
    const qsizetype first = verticalScrollBar()->value() / kRowHeight;
    // Rounded up, plus one for a row cut at the top: a height of 200 gives 9 + 1 = 10. The count
    // may pass the end of the list, so users of the range have to bound it.
    const qsizetype count = (viewport()->height() + kRowHeight - 1) / kRowHeight + 1;
    return {first, count};
}

QList<QRect> QZListWinTableView::columnRects(int y) const
{
    // Name takes what the three fixed columns leave.
    const int width = viewport()->width();
    const int code = 62, price = 72, change = 62;
    // At width 300 the name gets 300 - 62 - 72 - 62 - 8 = 96, the 8 being a margin of 4 on each
    // side. In a narrow viewport it keeps 40, and the last column may then run past the right
    // edge.
    const int name = std::max(40, width - code - price - change - 8);
    int x = 4;
    QList<QRect> rects;
    for (int w : {code, name, price, change}) {
        rects << QRect(x, y, w, kRowHeight);
        x += w;
    }
    return rects;
}

void QZListWinTableView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect dirty = event->rect();
    p.fillRect(dirty, listWinTableColor("kTheme_kmain_bg"));
    const QColor rise = listWinTableColor("kTheme_main_rise");
    const QColor fall = listWinTableColor("kTheme_main_fall");
    const QColor flat = listWinTableColor("kTheme_main_stop");
    const QColor text = listWinTableColor("kTheme_t_main");
    const int top = verticalScrollBar()->value();
    const auto range = visibleRange();
    for (qsizetype i = range.first; i < std::min(m_rows->rowCount(), range.first + range.second); ++i) {
        const int y = kHeaderHeight + int(i * kRowHeight) - top;
        const QRect rowRect(0, y, viewport()->width(), kRowHeight);
        // A push redraws only its row's price and change: the rest stays.
        if (!rowRect.intersects(dirty))
            continue;
        // Selection wins over hover when both fall on the same row.
        const char *background = i == m_rows->selectRow() ? "kTheme_grid_selected"
                                 : i == m_hoverRow        ? "kTheme_grid_bottomline"
                                                          : "kTheme_grid_item";
        p.fillRect(rowRect.intersected(dirty), listWinTableColor(background));
        const auto rects = columnRects(y);
        const auto &row = m_rows->rows().at(i);
        for (int c = 0; c < 4; ++c) {
            if (!rects.at(c).intersects(dirty))
                continue;
            const auto cell = QZFloatingRowsLogic::cell(row, QZFloatingRowsLogic::Column(c));
            using Tone = QZFloatingRowsLogic::Tone;
            // Rise and fall colour any cell that reports them; otherwise code and name take the
            // text colour, price and change the flat one.
            p.setPen(cell.tone == Tone::Rise ? rise : cell.tone == Tone::Fall ? fall : c < 2 ? text : flat);
            const Qt::Alignment align = c < 2 ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(rects.at(c).adjusted(2, 0, -2, 0), align | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(cell.text, Qt::ElideRight, rects.at(c).width() - 4));
        }
    }
    // The header is drawn over the rows scrolled under it.
    QPainter &h = p;
    const QRect header(0, 0, viewport()->width(), kHeaderHeight);
    if (!header.intersects(dirty))
        return;
    h.fillRect(header, listWinTableColor("kTheme_kmain_bg"));
    h.setPen(listWinTableColor("kTheme_t_kpop_title"));
    const auto rects = columnRects(0);
    const char *const titles[] = {"代码", "名称", "最新价", "涨跌幅"};
    // columnRects gives boxes of row height, so 20 - 24 = -4 trims them to the header.
    for (int c = 0; c < 4; ++c)
        h.drawText(rects.at(c).adjusted(2, 0, -2, kHeaderHeight - kRowHeight),
                   (c < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, QString::fromUtf8(titles[c]));
}

void QZListWinTableView::mousePressEvent(QMouseEvent *event)
{
    const qsizetype row = rowAt(event->position().toPoint());
    if (row < 0)
        return;
    if (event->button() == Qt::RightButton) {
        // The row is selected before the menu block runs, so the menu belongs to the marked row.
        if (clickBlock)
            clickBlock(row);
        if (rightClickBlock)
            rightClickBlock(row, event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton && clickBlock) {
        clickBlock(row);
    }
}

void QZListWinTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const qsizetype row = rowAt(event->position().toPoint());
    if (row >= 0 && event->button() == Qt::LeftButton && doubleClickBlock)
        doubleClickBlock(row);
}

void QZListWinTableView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    setHoverRow(rowAt(at), at.x());
}

void QZListWinTableView::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    // No further move event comes once the mouse is outside, so the hover is ended here.
    setHoverRow(-1, 0);
}

void QZListWinTableView::setHoverRow(qsizetype row, int x)
{
    // Moves within one row stop here, so the blocks run once per change of row and not once per
    // mouse event.
    if (row == m_hoverRow)
        return;
    const qsizetype left = m_hoverRow;
    m_hoverRow = row;
    if (left >= 0) {
        reloadRow(left);
        if (mouseOutBlock)
            mouseOutBlock();
    }
    if (row < 0)
        return;
    reloadRow(row);
    const int y = kHeaderHeight + int(row * kRowHeight) - verticalScrollBar()->value();
    const QRect onScreen(viewport()->mapToGlobal(QPoint(0, y)), QSize(viewport()->width(), kRowHeight));
    if (mouseInBlock)
        mouseInBlock(row, x, onScreen);
}

void QZListWinTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    reloadData();
}

void QZListWinTableView::scrollContentsBy(int, int)
{
    // The whole viewport is repainted instead of shifted, because the header has to stay put while
    // the rows move under it.
    viewport()->update();
    if (scrolledBlock)
        scrolledBlock();
}
