#pragma once

#include "market/widgets/QZBaseMarketTableVc.h"

#include <QList>

// The titled table every ranking table of the older hot page stands on:
// the market table kit with the widths given per column, each resizable
// from 0.8 to 2 times its width, and the header alignments given (left
// when none). It owns no rows; the embedding view is its data source.
class QZMarketTableView : public QZBaseMarketTableVc
{
    Q_OBJECT

public:
    struct WidthRange
    {
        double width, minWidth, maxWidth;
    };

    // alignments: qz::TextAlignment numbers, one per column, or empty.
    QZMarketTableView(const QStringList &identifiers, const QStringList &headerCellTitles,
                      const QList<double> &headerCellWidths, const QList<unsigned> &headerCellAlignment,
                      QWidget *parent = nullptr);

    WidthRange widthRange(int column) const { return m_ranges.value(column, {0, 0, 0}); }
    // The user's resize, kept within the column's range.
    void resizeColumn(int column, double width);
    void setHeaderAlignments(const QList<unsigned> &alignments);

private:
    QList<WidthRange> m_ranges;
    QList<unsigned> m_alignments;
};
