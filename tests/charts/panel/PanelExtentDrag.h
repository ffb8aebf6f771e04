#pragma once

// Arms the panel's interval statistics and drags its rubber band over the
// K-line chart from just right of one bar's centre to just right of
// another's, as a user would.

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/panel/QZDragMaskView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace panel_test {

// Bars counted from the first visible one; false when nothing could be dragged.
inline bool dragStatisticsOverBars(KlineTimeChartSwitchView &panel, qsizetype fromBar, qsizetype toBar)
{
    panel.setKlineState(2);
    QZDragMaskView *band = panel.currentDragMaskView();
    QZKlineChart *chart = panel.currentKlineView();
    if (!band || !band->isVisible() || !chart)
        return false;
    const qz::QZKlineChartModel &m = chart->model();
    const qsizetype first = m.visibleBarFramesRange().location;
    auto centre = [&](qsizetype i) {
        return m.barFrames()[size_t(first + i)] + m.kLineWidth() / 2 - m.contentOffset().x();
    };
    const QPoint shift = band->mapFromGlobal(chart->viewport()->mapToGlobal(QPoint(0, 0)));
    const QPoint from = QPoint(int(centre(fromBar) + 1), 80) + shift;
    const QPoint to = QPoint(int(centre(toBar) + 1), 200) + shift;
    QTest::mousePress(band, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), band->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(band, &move);
    QTest::mouseRelease(band, Qt::LeftButton, {}, to);
    return true;
}

} // namespace panel_test
