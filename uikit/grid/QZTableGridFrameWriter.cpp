#include "uikit/grid/QZTableGridFrameWriter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::atomic<bool> gFrameWriterOn{true};
std::atomic<qint64> gFrameWriterRows{0};

// Copies one scanline of opaque pixels past the caches: the frame is far
// larger than they are, and reading each line in before overwriting it
// doubles what the copy moves.
void frameWriterStreamPixels(quint32 *to, const quint32 *from, int count)
{
#if defined(__SSE2__)
    while (count > 0 && (reinterpret_cast<quintptr>(to) & 15)) {
        _mm_stream_si32(reinterpret_cast<int *>(to++), int(*from++));
        --count;
    }
    // A cache line a step: the loop's own count is a quarter of the copy's.
    for (; count >= 16; count -= 16, to += 16, from += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 12));
        _mm_stream_si128(reinterpret_cast<__m128i *>(to), a);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 4), b);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 8), c);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 12), d);
    }
    for (; count >= 4; count -= 4, to += 4, from += 4)
        _mm_stream_si128(reinterpret_cast<__m128i *>(to),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(from)));
    while (count-- > 0)
        _mm_stream_si32(reinterpret_cast<int *>(to++), int(*from++));
#else
    std::memcpy(to, from, size_t(count) * sizeof(quint32));
#endif
}

// The same for one colour.
void frameWriterStreamFill(quint32 *to, quint32 pixel, int count)
{
#if defined(__SSE2__)
    while (count > 0 && (reinterpret_cast<quintptr>(to) & 15)) {
        _mm_stream_si32(reinterpret_cast<int *>(to++), int(pixel));
        --count;
    }
    const __m128i four = _mm_set1_epi32(int(pixel));
    for (; count >= 4; count -= 4, to += 4)
        _mm_stream_si128(reinterpret_cast<__m128i *>(to), four);
    while (count-- > 0)
        _mm_stream_si32(reinterpret_cast<int *>(to++), int(pixel));
#else
    std::fill(to, to + count, pixel);
#endif
}

// Streamed pixels are ordered before the painter's next reads of them.
void frameWriterStreamDone()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace

namespace qz {

// Where a raster painter's pixels may be written directly: the lines of a
// 32-bit image it paints on, unshared, with no clip, opacity or mode of the
// painter's own, and the part of it the painter may reach (its system clip).
QZTableGridFrameWriter::QZTableGridFrameWriter(QPainter &p)
{
    if (!gFrameWriterOn.load(std::memory_order_relaxed))
        return;
    QPaintEngine *engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.hasClipping() ||
        p.opacity() != 1.0 ||
        (p.compositionMode() != QPainter::CompositionMode_SourceOver &&
         p.compositionMode() != QPainter::CompositionMode_Source))
        return;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
         format != QImage::Format_ARGB32) ||
        !image->isDetached())
        return;
    QRect bounds = image->rect();
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty()) {
        if (systemClip.rectCount() != 1)
            return;
        bounds &= systemClip.boundingRect();
    }
    // Not shared, so this is the buffer the painter writes to.
    m_bits = image->bits();
    m_bytesPerLine = image->bytesPerLine();
    m_bounds = bounds;
}

void QZTableGridFrameWriter::writeImage(const QImage &image, const QPoint &at)
{
    const QRect reached = QRect(at, image.size()) & m_bounds;
    if (!m_bits || reached.isEmpty() || image.depth() != 32)
        return;
    for (int y = reached.top(); y <= reached.bottom(); ++y)
        frameWriterStreamPixels(pixel(reached.left(), y),
                                reinterpret_cast<const quint32 *>(image.constScanLine(y - at.y())) +
                                    (reached.left() - at.x()),
                                reached.width());
    frameWriterStreamDone();
}

void QZTableGridFrameWriter::writeRow(const QRect &reached, const quint32 *strip,
                                      const QRect &bottom, quint32 borderPixel,
                                      std::vector<QZTableGridTextPainter::LineCopy> &copies)
{
    if (!m_bits || reached.isEmpty())
        return;
    gFrameWriterRows.fetch_add(1, std::memory_order_relaxed);
    // Each scanline is written left to right in pieces (the strip, a line's
    // pixels, the strip again), so that every cache line of it is written
    // whole. Writing the fill first and the texts over it would read back
    // the lines the fill had just written out.
    const auto byLeft = [](const QZTableGridTextPainter::LineCopy &a,
                           const QZTableGridTextPainter::LineCopy &b) {
        return a.at.x() < b.at.x();
    };
    if (!std::is_sorted(copies.begin(), copies.end(), byLeft))
        std::sort(copies.begin(), copies.end(), byLeft);
    const auto stripPart = [&](int y, int left, int right) {
        if (left < right)
            frameWriterStreamPixels(pixel(left, y), strip + (left - reached.left()), right - left);
    };
    const QRect border = bottom & reached;
    const int end = reached.right() + 1;
    int y = reached.top();
    while (y <= reached.bottom()) {
        if (!border.isEmpty() && y >= border.top() && y <= border.bottom()) {
            stripPart(y, reached.left(), border.left());
            frameWriterStreamFill(pixel(border.left(), y), borderPixel, border.width());
            stripPart(y, border.right() + 1, end);
            ++y;
            continue;
        }
        // The scanlines down to where a line starts or ends, or the border
        // starts, are crossed by the same lines: those are found once for
        // all of them rather than on every scanline.
        int bandEnd = reached.bottom() + 1;
        if (!border.isEmpty() && border.top() > y)
            bandEnd = std::min(bandEnd, border.top());
        m_crossing.clear();
        for (const QZTableGridTextPainter::LineCopy &copy : copies) {
            const int top = copy.at.y();
            const int below = top + copy.height;
            if (y < top) {
                bandEnd = std::min(bandEnd, top);
            } else if (y < below && copy.width > 0) {
                bandEnd = std::min(bandEnd, below);
                m_crossing.push_back(&copy);
            }
        }
        for (; y < bandEnd; ++y) {
            int x = reached.left();
            for (const QZTableGridTextPainter::LineCopy *copy : m_crossing) {
                const int left = std::max(copy->at.x(), x);
                const int right = std::min(copy->at.x() + copy->width, end);
                if (left >= right)
                    continue;
                stripPart(y, x, left);
                frameWriterStreamPixels(pixel(left, y),
                                        reinterpret_cast<const quint32 *>(
                                            copy->bits + (y - copy->at.y()) * copy->bytesPerLine) +
                                            (left - copy->at.x()),
                                        right - left);
                x = right;
            }
            stripPart(y, x, end);
        }
    }
    frameWriterStreamDone();
}

void QZTableGridFrameWriter::setDirectWrites(bool on)
{
    gFrameWriterOn.store(on, std::memory_order_relaxed);
}

bool QZTableGridFrameWriter::directWrites()
{
    return gFrameWriterOn.load(std::memory_order_relaxed);
}

qint64 QZTableGridFrameWriter::rowsWritten()
{
    return gFrameWriterRows.load(std::memory_order_relaxed);
}

} // namespace qz
