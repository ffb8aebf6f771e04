/*
 * Adds a width range per column and lasting header alignments to the market table kit. The
 * constructor fixes the ranges, resizeColumn clamps against them, and either way the alignments
 * are applied after the widths, because setting widths rebuilds the header.
 */
#include "market/legacy/hot/QZMarketTableView.h"

#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZTextAlignment.h"

#include <algorithm>

QZMarketTableView::QZMarketTableView(const QStringList &identifiers, const QStringList &headerCellTitles,
                                     const QList<double> &headerCellWidths,
                                     const QList<unsigned> &headerCellAlignment, QWidget *parent)
    : QZBaseMarketTableVc(QRectF(), identifiers, headerCellTitles, kDefaultColumnWidth, nullptr, nullptr, 0, parent)
{
    setObjectName(QStringLiteral("marketTableView"));
    for (qsizetype i = 0; i < identifiers.size(); ++i) {
        // A column without a given width takes the default. A width of 80 may later move between
        // 64 and 160; widths must not be negative, or the minimum would exceed the maximum.
        const double w = headerCellWidths.value(i, kDefaultColumnWidth);
        m_ranges.append({w, 0.8 * w, 2 * w});
    }
    QList<double> widths;
    for (const WidthRange &r : std::as_const(m_ranges))
        widths.append(r.width);
    setColumnWidths(widths);
    QList<unsigned> alignments = headerCellAlignment;
    // Cuts a list that is too long and fills a short or empty one with Left.
    alignments.resize(identifiers.size(), unsigned(qz::TextAlignment::Left));
    setHeaderAlignments(alignments);
}

void QZMarketTableView::resizeColumn(int column, double width)
{
    if (column < 0 || column >= m_ranges.size())
        return;
    QList<double> widths;
    for (const Column &c : columns())
        widths.append(c.width.value_or(kDefaultColumnWidth));
    const WidthRange &r = m_ranges.at(column);
    // The range stays that of the constructor, so repeated resizing cannot drift: for a first
    // width of 80, 200 gives 160 and 50 gives 64.
    widths[column] = std::clamp(width, r.minWidth, r.maxWidth);
    setColumnWidths(widths);
    // The kit rebuilds its header cells with its own alignments.
    setHeaderAlignments(m_alignments);
}

void QZMarketTableView::setHeaderAlignments(const QList<unsigned> &alignments)
{
    // Stored before the header is looked up, so resizeColumn can apply the alignments later even
    // if there is no header yet.
    m_alignments = alignments;
    QZCustomTableHeaderView *header = headerView();
    if (!header)
        return;
    QList<qz::QZHeaderColumn> cols = header->columns();
    for (qsizetype i = 0; i < cols.size() && i < alignments.size(); ++i)
        cols[i].headerCell.setAlignment(alignments.at(i));
    // The columns were changed in a copy, so they must be handed back to take effect.
    header->setColumns(cols);
}
