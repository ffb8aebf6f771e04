/*
 * Turns one row of texts into a bar and a right-aligned count inside a rectangle the caller
 * supplies; setData comes first, since barRect and paint read what it stored.
 */
#include "quote/detail/IdxFluctatedCell.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/detail/IdxFluctatedModel.h"

#include <QPainter>

void IdxFluctatedCell::setData(const QStringList &row)
{
    if (row.size() < 3)
        return;
    m_row = row;
    m_count = row.at(1);
}

QRectF IdxFluctatedCell::barRect(const QRectF &cell) const
{
    const double span = labelLeft(cell) - barLeft(cell);
    // A cell 144 wide has a span of 144 - 34 - 6 = 104, so a share of 0.25 gives 26.
    const double width = qz::IdxFluctatedModel::barWidth(m_row, span);
    const double height = 8;
    return QRectF(barLeft(cell), cell.center().y() - height / 2, width, height);
}

void IdxFluctatedCell::paint(QPainter &painter, const QRectF &cell, const QColor &barColor) const
{
    painter.fillRect(barRect(cell), barColor);
    painter.setPen(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
    const QRectF label(labelLeft(cell) + 2, cell.top(), kLabelWidth - 4, cell.height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignRight, m_count);
}
