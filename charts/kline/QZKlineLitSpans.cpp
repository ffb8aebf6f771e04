#include "charts/kline/QZKlineLitSpans.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qz {

namespace {

// Below this many clear pixels between two runs, one copy beats a clear and a
// second copy.
constexpr int kJoinedGap = 16;

// Qt's x * a / 255 on each byte, rounded as its blends round.
inline quint32 litSpansByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Source over for a run of pixels: d = s + d * (255 - alpha(s)) / 255 as
// above, four at a time where the processor has SSE2 (Qt's own way there).
void litSpansBlendRun(quint32 *to, const quint32 *from, int count)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000));
    const __m128i colorMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(0xff);
    for (; x + 4 <= count; x += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(source, zero)) == 0xffff)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alphaMask), alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + x), source);
            continue;
        }
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i *>(to + x));
        __m128i alpha = _mm_srli_epi32(source, 24);
        alpha = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(target, 8), alpha);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(target, colorMask), alpha);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_andnot_si128(colorMask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + x), _mm_add_epi8(source, _mm_or_si128(ag, rb)));
    }
#endif
    for (; x < count; ++x) {
        const quint32 source = from[x];
        if (source >= 0xff000000u)
            to[x] = source;
        else if (source != 0)
            to[x] = source + litSpansByteMul(to[x], 255 - (source >> 24));
    }
}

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
                m_spans.append(Span{y, x, x + 1, 0});
        }
        for (qsizetype i = rowStart; i < m_spans.size(); ++i) {
            Span &span = m_spans[i];
            span.from = m_pixels.size();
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

bool QZKlineLitSpans::blendOver(QImage &target, QPoint at, const QRect &clip) const
{
    const QImage::Format format = target.format();
    if (m_format != QImage::Format_ARGB32_Premultiplied ||
        (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32))
        return false;
    const QRect area = clip & target.rect() & QRect(at, m_size);
    if (area.isEmpty())
        return true;
    const qsizetype stride = target.bytesPerLine() / qsizetype(sizeof(quint32));
    quint32 *bits = reinterpret_cast<quint32 *>(target.bits());
    // The first span of the clip's first row.
    const int firstRow = area.top() - at.y();
    const auto first = std::lower_bound(m_spans.cbegin(), m_spans.cend(), firstRow,
                                        [](const Span &span, int row) { return span.y < row; });
    const quint32 *from = m_pixels.constData() + (first == m_spans.cend() ? 0 : first->from);
    const int lastRow = area.bottom() - at.y();
    const int left = area.left() - at.x();
    const int right = area.right() + 1 - at.x();
    for (auto span = first; span != m_spans.cend() && span->y <= lastRow; ++span) {
        const quint32 *pixels = from;
        from += span->right - span->left;
        const int begin = std::max(span->left, left);
        const int end = std::min(span->right, right);
        if (begin < end)
            litSpansBlendRun(bits + qsizetype(span->y + at.y()) * stride + at.x() + begin,
                             pixels + (begin - span->left), end - begin);
    }
    return true;
}

} // namespace qz
