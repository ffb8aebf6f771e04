#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <array>

struct KLineChartRecordEntity;

namespace qz {

// One legend label of an indicator sub-pane.
struct QZKlineTechIdxLegendEntry
{
    QString text;
    // The line's switch in the indicator's settings; a label the kind does
    // not list stays enabled with an empty text.
    bool enabled = true;
    // The settings colour, at alpha 0.3 when the line is switched off;
    // invalid for a label the kind does not list.
    QColor color;
    bool visible = false;
};

// The four legend labels of a sub-pane's top bar for one kind and one bar,
// read from the indicator's settings model (QZPreferenceManager) at every
// call, so a changed setting shows at the next refresh. No widgets.
class QZKlineTechIdxLegend
{
public:
    using Entries = std::array<QZKlineTechIdxLegendEntry, 4>;

    // A missing bar reads as zeros.
    static Entries legendFor(qint64 kind, const KLineChartRecordEntity *record);

    // The colour of a switched-off line; clear for an invalid colour.
    static QColor unableColor(const QColor &color);
    // Label 0 always shows; 1 hides only for CCI; 2 hides for ARBR, CCI and
    // DMA; 3 shows only for VOL and VOLV.
    static bool isLabelVisible(qint64 kind, int label);
};

} // namespace qz
