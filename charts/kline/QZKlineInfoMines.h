#pragma once

#include "charts/kline/QZKInfoMinesImgView.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace qz {

// The info-mine icons of the K-line chart's visible bars and their hover and
// click tests, without any widget. Geometry is in main box coordinates: the
// price pane's lower-left corner is the origin, y grows upwards, H is the
// pane's height. Bulletins sit at the top of the pane, financial reports and
// dividends (one icon for either or both) at its bottom.
class QZKlineInfoMines
{
public:
    static constexpr double kIconSize = 12;

    // What the icons need of one visible bar.
    struct Bar
    {
        qsizetype index = 0; // within the visible bars
        double cx = 0;       // the bar's centre
        bool bulletins = false;
        bool finReports = false;
        bool dividends = false;
    };

    static QRectF topRect(double cx, double paneHeight) { return {cx - 6, paneHeight - 14, kIconSize, kIconSize}; }
    static QRectF bottomRect(double cx) { return {cx - 6, 2, kIconSize, kIconSize}; }

    // Throws the icons away and builds those of the bars, in bar order, the
    // top icon before the bottom one of a bar. Hover state does not survive.
    void rebuild(const QList<Bar> &bars, double paneHeight);
    // Drops every icon (the chart stopped showing them).
    void clear();

    const std::vector<QZKInfoMinesImgView> &infoMineViews() const { return m_views; }
    // Positions in infoMineViews of the highlighted icons; one may repeat.
    const QList<qsizetype> &hoverInInfoMineViews() const { return m_hovered; }
    // Position of the icon under the pointer, -1 for none.
    qsizetype preHoverInfoView() const { return m_preHover; }

    // The first icon of the bar on top (a bulletin icon) or at the bottom
    // (any other kind); -1 for none.
    qsizetype _infoMinesView(bool top, qsizetype index) const;

    // The pointer at q over bar idx centred at cx: highlights the icon under
    // it and answers its kind and the anchor the pop-up hangs from (the lower
    // edge of a top icon, the upper edge of a bottom one). Nothing, and no
    // icon under the pointer, when it is over none.
    struct HoverInto
    {
        qint64 type = 0;
        QPointF anchor;
    };
    std::optional<HoverInto> hoverTest(QPointF q, qsizetype idx, double cx, double paneHeight);
    // The pointer is over no bar or left the chart.
    void pointerOffIcons() { m_preHover = -1; }
    // Releases the highlighted icons other than the one under the pointer;
    // true when the owner is to hear the hover-out (one was released, or a
    // redraw dropped a highlight that no icon took up again).
    bool sweep();

    // A click at p over bar idx: the kind of the bulletin icon it hits.
    std::optional<qint64> clickTest(QPointF p, qsizetype idx, double cx, double paneHeight) const;

private:
    void add(qsizetype index, qint64 type, const QRectF &frame);

    std::vector<QZKInfoMinesImgView> m_views;
    QList<qsizetype> m_hovered;
    qsizetype m_preHover = -1;
    bool m_droppedHover = false;
};

} // namespace qz
