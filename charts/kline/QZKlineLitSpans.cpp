#include "charts/kline/QZKlineLitSpans.h"

#include <cstring>

namespace qz {

namespace {

// Below this many clear pixels between two runs, one copy beats a clear and a
// second copy.
constexpr int kJoinedGap = 16;

} // namespace

QZKlineLitSpans::QZKlineLitSpans(const QImage &picture)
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
            if (row[x] == 0)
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
    // The pixels in memory order: clear up to each run, write the run.
    const qsizetype stride = target.bytesPerLine();
    uchar *to = target.bits();
    const quint32 *from = m_pixels.constData();
    qsizetype done = 0;
    for (const Span &span : m_spans) {
        const qsizetype start = span.y * stride + qsizetype(span.left) * 4;
        const qsizetype length = qsizetype(span.right - span.left) * 4;
        std::memset(to + done, 0, size_t(start - done));
        std::memcpy(to + start, from, size_t(length));
        from += span.right - span.left;
        done = start + length;
    }
    std::memset(to + done, 0, size_t(target.sizeInBytes() - done));
    return true;
}

} // namespace qz
