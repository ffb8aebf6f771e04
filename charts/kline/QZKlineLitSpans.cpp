#include "charts/kline/QZKlineLitSpans.h"

#include <algorithm>
#include <cstring>

namespace qz {

namespace {

// Below this many clear pixels between two runs, one copy beats a clear and a
// second copy.
constexpr int kJoinedGap = 16;

} // namespace

QZKlineLitSpans::QZKlineLitSpans(const QImage &picture, quint32 clear) : m_clear(clear)
{
    if (picture.isNull() || picture.depth() != 32)
        return;
    m_size = picture.size();
    m_format = picture.format();
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        const qsizetype rowStart = m_spans.size();
        for (int x = 0; x < width; ++x) {
            if (row[x] == clear)
                continue;
            if (m_spans.size() > rowStart && x - m_spans.last().right < kJoinedGap)
                m_spans.last().right = x + 1;
            else
                m_spans.append(Span{y, x, x + 1});
        }
        for (qsizetype i = rowStart; i < m_spans.size(); ++i) {
            const Span &span = m_spans.at(i);
            m_pixels.append(QList<quint32>(row + span.left, row + span.right));
        }
    }
}

bool QZKlineLitSpans::fits(const QImage &target) const
{
    return m_format != QImage::Format_Invalid && target.size() == m_size && target.format() == m_format;
}

bool QZKlineLitSpans::restore(QImage &target) const
{
    if (!fits(target))
        return false;
    // The pixels in memory order: clear up to each run, write the run. Rows
    // of 32-bit pixels have no padding.
    auto *to = reinterpret_cast<quint32 *>(target.bits());
    const qsizetype stride = target.bytesPerLine() / 4;
    const quint32 *from = m_pixels.constData();
    const auto clearTo = [this, to](qsizetype from, qsizetype end) {
        if (m_clear == 0)
            std::memset(to + from, 0, size_t(end - from) * 4);
        else
            std::fill(to + from, to + end, m_clear);
    };
    qsizetype done = 0;
    for (const Span &span : m_spans) {
        const qsizetype start = span.y * stride + span.left;
        const qsizetype length = span.right - span.left;
        clearTo(done, start);
        std::memcpy(to + start, from, size_t(length) * 4);
        from += length;
        done = start + length;
    }
    clearTo(done, target.sizeInBytes() / 4);
    return true;
}

} // namespace qz
