/*
 * Turns the visible bars into icon views and tracks the highlighted ones as positions in one
 * vector. The order of calls matters: hoverTest or pointerOffIcons first settles which icon is
 * under the pointer, then sweep releases every other highlight. A rebuild throws the positions
 * away with the icons, so a flag carries the lost highlight over to the next sweep.
 */
#include "charts/kline/QZKlineInfoMines.h"

namespace qz {

namespace {

// As the pointer tests of the views do: the left and bottom edges belong to
// a rectangle, the right and top ones do not.
bool infoMinesRectHolds(const QRectF &rect, QPointF p)
{
    return p.x() >= rect.left() && p.x() < rect.right() && p.y() >= rect.top() && p.y() < rect.bottom();
}

} // namespace

void QZKlineInfoMines::add(qsizetype index, qint64 type, const QRectF &frame)
{
    QZKInfoMinesImgView view;
    view.setInfoMinesType(type);
    view.setFrame(frame);
    view.setIndex(index);
    m_views.push_back(view);
}

void QZKlineInfoMines::rebuild(const QList<Bar> &bars, double paneHeight)
{
    clear();
    // A bar yields at most two icons: one on top for bulletins, and one at the bottom whose type
    // merges reports and dividends. A bar with all three flags gives kBulletin and then
    // kFinReportAndDividend.
    for (const Bar &bar : bars) {
        if (bar.bulletins)
            add(bar.index, QZKInfoMinesImgView::kBulletin, topRect(bar.cx, paneHeight));
        if (bar.finReports || bar.dividends) {
            const qint64 type = bar.finReports && bar.dividends ? QZKInfoMinesImgView::kFinReportAndDividend
                                : bar.finReports                ? QZKInfoMinesImgView::kFinReport
                                                                : QZKInfoMinesImgView::kDividend;
            add(bar.index, type, bottomRect(bar.cx));
        }
    }
}

void QZKlineInfoMines::clear()
{
    // Must be read before the list is emptied: sweep later needs to know that a highlight vanished
    // without being released.
    if (!m_hovered.isEmpty())
        m_droppedHover = true;
    m_views.clear();
    // The positions point into m_views and would be stale once it is emptied, so both go together.
    m_hovered.clear();
    m_preHover = -1;
}

qsizetype QZKlineInfoMines::_infoMinesView(bool top, qsizetype index) const
{
    for (size_t i = 0; i < m_views.size(); ++i) {
        const QZKInfoMinesImgView &view = m_views[i];
        const bool isTop = view.infoMinesType() == QZKInfoMinesImgView::kBulletin;
        // The index alone is not enough, as a bar can own both a top and a bottom icon.
        if (view.index() == index && isTop == top)
            return qsizetype(i);
    }
    return -1;
}

std::optional<QZKlineInfoMines::HoverInto> QZKlineInfoMines::hoverTest(QPointF q, qsizetype idx, double cx,
                                                                      double paneHeight)
{
    // With cx 100 and a pane 200 high, the bottom icon takes x from 94 up to but not including 106
    // and y from 2 up to 14; the top one takes y from 186 up to 198.
    const bool inBottom = infoMinesRectHolds(bottomRect(cx), q);
    const bool inTop = infoMinesRectHolds(topRect(cx, paneHeight), q);
    m_preHover = -1;
    if ((!inBottom && !inTop) || m_views.empty())
        return std::nullopt;
    const qsizetype v = _infoMinesView(inTop, idx);
    if (v < 0)
        return std::nullopt;
    m_preHover = v;
    m_views[size_t(v)].setHoverIn(true);
    // Appended without a look for duplicates, so resting on one icon repeats its position until
    // the pointer moves on and sweep drops every copy.
    m_hovered.append(v);
    HoverInto into;
    into.type = m_views[size_t(v)].infoMinesType();
    into.anchor = inTop ? QPointF(cx, paneHeight - 14) : QPointF(cx, 14);
    return into;
}

bool QZKlineInfoMines::sweep()
{
    bool released = false;
    if (!m_hovered.isEmpty()) {
        QList<qsizetype> kept;
        for (const qsizetype v : std::as_const(m_hovered)) {
            // Keeps the icon under the pointer lit, including its repeated entries.
            if (v == m_preHover) {
                kept.append(v);
                continue;
            }
            m_views[size_t(v)].setHoverIn(false);
            released = true;
        }
        m_hovered = kept;
    }
    // A highlight a redraw dropped is taken up again when the pointer still
    // lies on an icon; otherwise the owner's pop-up must go too.
    const bool dropped = m_droppedHover && m_preHover < 0;
    // Either outcome settles the flag, so one lost highlight is reported at most once.
    if (m_preHover >= 0 || dropped)
        m_droppedHover = false;
    return released || dropped;
}

std::optional<qint64> QZKlineInfoMines::clickTest(QPointF p, qsizetype idx, double cx, double paneHeight) const
{
    // Only the top icon answers a click; a click on a bottom icon gives nothing.
    if (!infoMinesRectHolds(topRect(cx, paneHeight), p))
        return std::nullopt;
    const qsizetype v = _infoMinesView(true, idx);
    if (v < 0)
        return std::nullopt;
    return m_views[size_t(v)].infoMinesType();
}

} // namespace qz
