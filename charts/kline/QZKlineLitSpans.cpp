#include "charts/kline/QZKlineLitSpans.h"

#include <QImage>

#include <cstring>

namespace qz {

namespace {

// Below this many clear pixels between two runs, one copy beats a clear and a
// second copy.
constexpr int kJoinedGap = 16;

} // namespace

QZKlineLitSpans::QZKlineLitSpans(const QImage &picture)
{
    if (picture.isNull())
        return;
    const int width = picture.width();
    if (picture.depth() != 32) {
        for (int y = 0; y < picture.height(); ++y)
            m_spans.append(Span{y, 0, width});
        return;
    }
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
    }
}

void QZKlineLitSpans::restore(QImage &target, const QImage &source) const
{
    if (source.isNull())
        return;
    if (target.size() != source.size() || target.format() != source.format() ||
        target.bytesPerLine() != source.bytesPerLine() || source.depth() != 32) {
        target = source.copy();
        return;
    }
    // The pixels in memory order: clear up to each run, copy the run.
    const qsizetype stride = target.bytesPerLine();
    uchar *to = target.bits();
    const uchar *from = source.constBits();
    qsizetype done = 0;
    for (const Span &span : m_spans) {
        const qsizetype start = span.y * stride + qsizetype(span.left) * 4;
        const qsizetype end = span.y * stride + qsizetype(span.right) * 4;
        std::memset(to + done, 0, size_t(start - done));
        std::memcpy(to + start, from + start, size_t(end - start));
        done = end;
    }
    std::memset(to + done, 0, size_t(target.sizeInBytes() - done));
}

} // namespace qz
