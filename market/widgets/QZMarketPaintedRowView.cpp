#include "market/widgets/QZMarketPaintedRowView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/grid/QZTableGridTextPainter.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZTableView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

QPixmap paintedRowImage(QZMarketPaintedRowView::Mark mark)
{
    return QZSkinThemeManager::shareSkinManager()->imageForName(mark == QZMarketPaintedRowView::Mark::Delay
                                                                    ? QStringLiteral("QZMarket_delayImage")
                                                                    : QStringLiteral("QZCommon_icon_bellset"));
}

// The text's room in a cell of width w beside its mark, as the cell views had it.
QRectF paintedTextRect(const QRectF &cell, QZMarketPaintedRowView::Mark mark)
{
    using Row = QZMarketPaintedRowView;
    double right = Row::kTextInset;
    if (mark == Row::Mark::Delay)
        right = Row::kDelayMarkSize + Row::kTextInset;
    else if (mark == Row::Mark::Bell)
        right = Row::kBellSize + 2 * Row::kTextInset;
    return cell.adjusted(Row::kTextInset, 0, -right, 0);
}

} // namespace

QZMarketPaintedRowView::QZMarketPaintedRowView(const QRectF &frame, double rowHeight, QWidget *parent)
    : QZTableRowView(frame, rowHeight, parent)
{
    setObjectName(QStringLiteral("paintedRowView"));
}

QZMarketPaintedRowView::QZMarketPaintedRowView(const QRectF &frame, double rowHeight, bool isCellNoneSpace,
                                               QWidget *parent)
    : QZTableRowView(frame, rowHeight, isCellNoneSpace, parent)
{
    setObjectName(QStringLiteral("paintedRowView"));
}

QFont QZMarketPaintedRowView::cellFont()
{
    QFont font;
    font.setPointSizeF(12);
    return font;
}

qz::TextAlignment QZMarketPaintedRowView::alignmentOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return qz::TextAlignment::Right;
    if (alignment & Qt::AlignHCenter)
        return qz::TextAlignment::Center;
    return qz::TextAlignment::Left;
}

void QZMarketPaintedRowView::setTextFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    update();
}

QList<double> QZMarketPaintedRowView::columnEdges() const
{
    QList<double> edges;
    const auto *table = qobject_cast<const QZTableView *>(parentWidget());
    if (!table) {
        edges = {0.0, double(width())};
        return edges;
    }
    const int count = table->numberOfColumns();
    edges.reserve(count + 1);
    for (int column = 0; column < count; ++column) {
        const QRectF rect = table->rectOfColumn(column);
        if (column == 0)
            edges.append(rect.left());
        edges.append(rect.right());
    }
    return edges;
}

QRectF QZMarketPaintedRowView::cellRect(int column) const
{
    const auto *table = qobject_cast<const QZTableView *>(parentWidget());
    if (!table)
        return column == 0 ? QRectF(0, 0, width(), height()) : QRectF();
    const QRectF column_ = table->rectOfColumn(column);
    return column_.isEmpty() ? QRectF() : QRectF(column_.left(), 0, column_.width(), height());
}

QRectF QZMarketPaintedRowView::markRect(int column) const
{
    const Cell cell = cellAt(column);
    const QRectF rect = cellRect(column);
    if (rect.isEmpty())
        return {};
    switch (cell.mark) {
    case Mark::Delay:
        return QRectF(rect.right() - kDelayMarkSize, rect.top() + (rect.height() - kDelayMarkSize) / 2, kDelayMarkSize,
                      kDelayMarkSize);
    case Mark::Bell:
        return QRectF(rect.right() - kBellSize - kTextInset, rect.top() + (rect.height() - kBellSize) / 2, kBellSize,
                      kBellSize);
    case Mark::None:
        break;
    }
    return {};
}

QZMarketPaintedRowView::Cell QZMarketPaintedRowView::cellAt(int column) const
{
    return column >= 0 && column < m_cells.size() ? m_cells.at(column) : Cell{};
}

void QZMarketPaintedRowView::setCells(const QList<Cell> &cells)
{
    if (cells == m_cells)
        return;
    const qsizetype count = std::max(cells.size(), m_cells.size());
    // Only the cells that changed are repainted.
    QRegion changed;
    for (qsizetype column = 0; column < count; ++column) {
        if (column < cells.size() && column < m_cells.size() && cells.at(column) == m_cells.at(column))
            continue;
        const QRectF area = cellRect(int(column));
        if (area.isEmpty()) {
            changed = QRegion(rect());
            break;
        }
        changed += area.toAlignedRect();
    }
    m_fresh.resize(cells.size());
    for (qsizetype column = 0; column < cells.size(); ++column)
        m_fresh[column] = m_fresh.at(column) || column >= m_cells.size() || cells.at(column) != m_cells.at(column);
    m_cells = cells;
    if (!changed.isEmpty())
        update(changed);
}

void QZMarketPaintedRowView::setBackdrop(const QColor &color)
{
    if (color == m_backdrop)
        return;
    m_backdrop = color;
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid() && color.alpha() == 255);
    update();
}

void QZMarketPaintedRowView::paintEvent(QPaintEvent *event)
{
    const QColor own = backgroundColor();
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !(own.isValid() && own.alpha() == 255)) {
        QPainter backdrop(this);
        backdrop.fillRect(event->rect(), m_backdrop);
    }
    QZTableRowView::paintEvent(event);
    if (m_cells.isEmpty())
        return;
    QPainter painter(this);
    const QList<double> edges = columnEdges();
    const QRectF exposed = event->rect().toRectF();
    const QColor background = backgroundColor();
    for (int column = 0; column < m_cells.size() && column + 1 < edges.size(); ++column) {
        const QRectF rect(edges.at(column), 0, edges.at(column + 1) - edges.at(column), height());
        if (rect.right() <= exposed.left() || rect.left() >= exposed.right())
            continue;
        drawCell(painter, column, rect, background);
        if (column < m_fresh.size() && event->rect().contains(rect.toAlignedRect().intersected(this->rect())))
            m_fresh[column] = false;
    }
}

void QZMarketPaintedRowView::drawCell(QPainter &painter, int column, const QRectF &rect,
                                      const QColor &background) const
{
    const Cell &cell = m_cells.at(column);
    const QRectF textRect = paintedTextRect(rect, cell.mark);
    if (!cell.text.isEmpty()) {
        const int alignment = int(cell.alignment);
        const bool fresh = column < m_fresh.size() && m_fresh.at(column);
        if (!fresh && background.isValid() && background.alpha() == 255)
            qz::QZTableGridTextPainter::drawText(painter, textRect, cell.text, m_font, cell.color, alignment,
                                                 {background, rect});
        else
            qz::QZTableGridTextPainter::drawText(painter, textRect, cell.text, m_font, cell.color, alignment);
    }
    if (cell.mark == Mark::None)
        return;
    // Read once per skin; kept past the application's end on purpose (a
    // pixmap must not outlive it in a static destructor).
    struct Marks
    {
        QPixmap delay;
        QPixmap bell;
        qint64 skin = -1;
    };
    static auto *marks = new Marks;
    const qint64 skin = QZSkinThemeManager::shareSkinManager()->skinID();
    if (skin != marks->skin) {
        marks->delay = paintedRowImage(Mark::Delay);
        marks->bell = paintedRowImage(Mark::Bell);
        marks->skin = skin;
    }
    const QRectF mark = markRect(column);
    painter.save();
    painter.translate(mark.topLeft());
    qz::QZImageView::drawFitted(painter, cell.mark == Mark::Delay ? marks->delay : marks->bell, mark.size());
    painter.restore();
}

void QZMarketPaintedRowView::mousePressEvent(QMouseEvent *event)
{
    // A press on a bell is the bell's; anywhere else it selects the row.
    if (event->button() == Qt::LeftButton) {
        for (int column = 0; column < m_cells.size(); ++column) {
            if (m_cells.at(column).mark != Mark::Bell || !markRect(column).contains(event->position()))
                continue;
            event->accept();
            if (m_bellClick)
                m_bellClick();
            return;
        }
    }
    QZTableRowView::mousePressEvent(event);
}
