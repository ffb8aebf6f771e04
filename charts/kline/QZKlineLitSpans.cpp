/*
 * Scans a picture once into runs of pixels that differ from the clear value, then rebuilds that
 * picture by a fill and one copy per run. Spans and pixel values lie in the same order, so restore
 * walks both with a single running pointer and stores no offsets.
 */
#include "charts/kline/QZKlineLitSpans.h"

#include <cstring>

namespace qz {

namespace {

// Below this many clear pixels between two runs, one copy beats a clear and a
// second copy.
constexpr int kJoinedGap = 16;

} // namespace

QZKlineLitSpans::QZKlineLitSpans(const QImage &picture, quint32 clear) : m_clear(clear)
{
    // Leaves m_format invalid, which is what makes fits refuse every target.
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
            // Lit pixels at 3 and 10 become one run from 3 to 11, the clear ones between included.
            // With the next lit pixel at 20 the gap is 16, and a new run starts. Runs never join
            // across rows, because rowStart bounds the test.
            if (m_spans.size() > rowStart && x - m_spans.last().right < kJoinedGap)
                m_spans.last().right = x + 1;
            else
                m_spans.append(Span{y, x, x + 1});
        }
        // Values are copied once the row is done, as a run's right end can still grow until then.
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
    // Qt's fill, then the few runs over it.
    target.fill(m_clear);
    const qsizetype stride = target.bytesPerLine();
    uchar *to = target.bits();
    const quint32 *from = m_pixels.constData();
    for (const Span &span : m_spans) {
        const qsizetype length = span.right - span.left;
        // Spans count in pixels of four bytes, the stride in bytes.
        std::memcpy(to + span.y * stride + qsizetype(span.left) * 4, from, size_t(length) * 4);
        from += length;
    }
    return true;
}

} // namespace qz
