#pragma once

#include "charts/timeshare/QZTimeChartSkin.h"
#include "charts/timeshare/QZTimeChartTags.h"
#include "common/QZThemeKeys.h"

#include <QColor>

#include <optional>

namespace qz::timechart {

// The colours a host may set on the intraday and five-day charts; unset ones
// follow the skin at paint time.
struct HostColors
{
    std::optional<QColor> line;
    std::optional<QColor> text;
    std::optional<QColor> priceLine;
    std::optional<QColor> priceFill;
    std::optional<QColor> increase;
    std::optional<QColor> decrease;
    std::optional<QColor> same;

    QColor gridColor() const { return orSkin(line, qz::kTheme_l_kgrid_split); }
    QColor priceLineColor() const { return orSkin(priceLine, qz::kTheme_l_curline); }
    QColor priceFillColor() const
    {
        return priceFill ? *priceFill : fadedSkinColor(qz::kTheme_l_curline, 0.1);
    }
    QColor riseColor() const { return orSkin(increase, qz::kTheme_main_rise); }
    QColor fallColor() const { return orSkin(decrease, qz::kTheme_main_fall); }
    // The tag pass's text, rise, fall and unchanged colours.
    QZTimeChartTags::Colors tagColors() const
    {
        QZTimeChartTags::Colors colors;
        colors.textColor = orSkin(text, qz::kTheme_t_ksidebar_value);
        colors.increaseColor = riseColor();
        colors.decreaseColor = fallColor();
        colors.sameColor = orSkin(same, qz::kTheme_main_stop);
        return colors;
    }
};

} // namespace qz::timechart
