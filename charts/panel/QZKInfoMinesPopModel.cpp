#include "charts/panel/QZKInfoMinesPopModel.h"

#include "charts/data/KLineChartRecordEntity.h"
#include "platform/QZClock.h"

namespace qz {

QZKInfoMinesPopModel::QZKInfoMinesPopModel(Window window) : m_window(std::move(window))
{
    m_delay.setBackBlock([this](const QVariant &) { popDownNow(); });
}

bool QZKInfoMinesPopModel::hasContent(const KLineChartRecordEntity &record, qint64 type)
{
    if (type == 1)
        return !record.bulletinArr.isEmpty();
    return !record.finReportArr.isEmpty() || !record.dividendtArr.isEmpty();
}

QRectF QZKInfoMinesPopModel::frameFor(qint64 type, QPointF point, QSizeF size)
{
    const double x = point.x() - size.width() / 2;
    const double top = type == 1 ? point.y() - 2 : point.y() - size.height();
    return QRectF(QPointF(x, top), size);
}

bool QZKInfoMinesPopModel::showInfoMines(const KLineChartRecordEntity &record, qint64 type, QPointF point)
{
    if (!hasContent(record, type) || !m_window.fill)
        return false;
    const QSizeF size = m_window.fill(record, type);
    m_delay.cancelDelayAction();
    if (m_window.popUp)
        m_window.popUp(frameFor(type, point, size));
    return true;
}

void QZKInfoMinesPopModel::closeInfoMines()
{
    if (!m_window.isOpen || !m_window.isOpen())
        return;
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // date holds the last close; the delay records its own firing there.
    if (now - m_delay.date() < qint64(kCloseDelaySeconds * 1000)) {
        m_delay.beginDelayAction(kCloseDelaySeconds);
        return;
    }
    m_delay.cancelDelayAction();
    popDownNow();
    m_delay.setDate(now);
}

void QZKInfoMinesPopModel::popDownNow()
{
    if (m_window.popDown)
        m_window.popDown();
}

} // namespace qz
