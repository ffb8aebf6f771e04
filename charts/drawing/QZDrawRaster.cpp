#include "charts/drawing/QZDrawRaster.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qz {

namespace {

// The raster engine's byte arithmetic, so that a pixel of a given coverage
// comes out as the engine's would.
QZ_DRAW_RASTER_INLINE inline quint32 drawRasterByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

QZ_DRAW_RASTER_INLINE inline quint32 drawRasterInterpolate(quint32 x, quint32 a, quint32 y, quint32 b)
{
    quint32 t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

constexpr int kDrawRasterEdgeSteps = 64;
// A steep solid line of no more rows than this is not stepped (below).
constexpr int kDrawRasterSteppedRows = 16;
// A steep line or a tall thin shape lights a few pixels of each row, each
// on a cache line of its own, too far apart for the cache to see coming:
// the pixel this many rows on is asked for ahead.
constexpr int kDrawRasterRowsAhead = 16;
constexpr bool kDrawRasterIntoL2 = true;
QZ_DRAW_RASTER_INLINE inline void drawRasterPrefetch(const uchar *line, int x, bool intoL2 = false)
{
#if defined(__SSE2__)
    const char *at = reinterpret_cast<const char *>(line) + 4 * qsizetype(x);
    if (intoL2)
        _mm_prefetch(at, _MM_HINT_T1);
    else
        _mm_prefetch(at, _MM_HINT_T0);
#else
    Q_UNUSED(line);
    Q_UNUSED(x);
    Q_UNUSED(intoL2);
#endif
}
#if defined(__SSE2__)
constexpr quint8 kPhaseNone = 1;
constexpr quint8 kPhaseFull = 2;
constexpr quint8 kPhaseBlend = 3;
#endif

#if defined(__SSE2__)
// The colour laid over four pixels at four coverages, with the engine's
// rounding (x * a + y * (255 - a), then the division by 255 it uses).
struct DrawRasterBlend4
{
    DrawRasterBlend4(QRgb color, quint32 opaqueMask)
        : source(_mm_set1_epi32(int(color))),
          sourceRB(_mm_and_si128(source, _mm_set1_epi32(0x00ff00ff))),
          sourceAG(_mm_srli_epi16(source, 8)),
          opaque(_mm_set1_epi32(int(opaqueMask)))
    {
    }
    __m128i source, sourceRB, sourceAG, opaque;
};

// A coverage as the byte the engine blends with, in both 16-bit halves of
// each pixel's word.
QZ_DRAW_RASTER_INLINE inline __m128i drawRasterAlpha4(__m128 cover)
{
    const __m128 clamped = _mm_min_ps(_mm_max_ps(cover, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    __m128i alpha = _mm_cvttps_epi32(_mm_mul_ps(clamped, _mm_set1_ps(256.0f)));
    alpha = _mm_sub_epi32(alpha, _mm_srli_epi32(alpha, 8)); // 256 as 255
    return _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
}

QZ_DRAW_RASTER_INLINE inline __m128i drawRasterBlendAlpha4(__m128i destination, __m128i alpha16,
                                                          const DrawRasterBlend4 &with)
{
    const __m128i inverse16 = _mm_sub_epi16(_mm_set1_epi16(255), alpha16);
    const __m128i half = _mm_set1_epi16(0x80);
    const auto mix = [&](__m128i s, __m128i d) QZ_DRAW_RASTER_INLINE {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, alpha16), _mm_mullo_epi16(d, inverse16));
        t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
        return _mm_srli_epi16(_mm_add_epi16(t, half), 8);
    };
    const __m128i rb = mix(with.sourceRB, _mm_and_si128(destination, _mm_set1_epi32(0x00ff00ff)));
    const __m128i ag = mix(with.sourceAG, _mm_srli_epi16(destination, 8));
    return _mm_or_si128(_mm_or_si128(rb, _mm_slli_epi16(ag, 8)), with.opaque);
}

QZ_DRAW_RASTER_INLINE inline __m128i drawRasterBlend4(__m128i destination, __m128 cover, const DrawRasterBlend4 &with)
{
    return drawRasterBlendAlpha4(destination, drawRasterAlpha4(cover), with);
}
#endif

// Whole part towards minus infinity without a library call.
QZ_DRAW_RASTER_INLINE inline int drawRasterFloor(double v)
{
    const int i = int(v);
    return i > v ? i - 1 : i;
}

// The pixels of a row whose centres lie strictly between from and to.
QZ_DRAW_RASTER_INLINE inline bool drawRasterCentresWithin(double from, double to, int &first, int &end)
{
    if (from >= to)
        return false;
    first = drawRasterFloor(from - 0.5) + 1;
    end = -drawRasterFloor(0.5 - to);
    return first < end;
}

QZ_DRAW_RASTER_INLINE inline int drawRasterRound(double v)
{
    return int(std::floor(v + 0.5));
}

// Twice the signed area of a polygon.
double drawRasterArea2(const QPointF *points, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const QPointF &a = points[i];
        const QPointF &b = points[(i + 1) % count];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

} // namespace

namespace {

// The 32-bit image a clipped painter writes plainly, and the clip (logical)
// in its pixels as the engine rounds a clip rectangle onto them; none
// otherwise.
QImage *drawRasterPlainTarget(QPainter &painter, const QRectF &clip, QRect &deviceClip)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !painter.hasClipping())
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return nullptr;
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QRectF mapped = painter.deviceTransform().mapRect(clip);
    const int left = drawRasterRound(mapped.left());
    const int top = drawRasterRound(mapped.top());
    deviceClip = QRect(left, top, drawRasterRound(mapped.right()) - left, drawRasterRound(mapped.bottom()) - top);
    deviceClip &= image->rect();
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1)
            return nullptr;
        deviceClip &= system.boundingRect();
    }
    return image;
}

} // namespace

namespace {
bool drawRasterWritesPixels = true;
} // namespace

bool QZDrawRaster::writesPixels()
{
    return drawRasterWritesPixels;
}

void QZDrawRaster::setWritesPixels(bool writes)
{
    drawRasterWritesPixels = writes;
}

std::unique_ptr<QZDrawRaster> QZDrawRaster::forPainter(QPainter &painter, const QRectF &clip)
{
    if (!drawRasterWritesPixels)
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale)
        return nullptr;
    const double scale = transform.m11();
    if (scale != transform.m22() || scale < 1 || scale != std::round(scale))
        return nullptr;
    QRect deviceClip;
    QImage *image = drawRasterPlainTarget(painter, clip, deviceClip);
    if (!image)
        return nullptr;
    return std::make_unique<QZDrawRaster>(*image, scale, transform.dx(), transform.dy(), deviceClip);
}

std::unique_ptr<QZDrawRaster> QZDrawRaster::forDevicePixels(QPainter &painter)
{
    if (!drawRasterWritesPixels)
        return nullptr;
    if (!painter.hasClipping() || painter.deviceTransform().type() > QTransform::TxScale ||
        painter.clipRegion().rectCount() != 1)
        return nullptr;
    QRect deviceClip;
    QImage *image = drawRasterPlainTarget(painter, painter.clipBoundingRect(), deviceClip);
    if (!image)
        return nullptr;
    return std::make_unique<QZDrawRaster>(*image, 1, 0, 0, deviceClip);
}

QZDrawRaster::QZDrawRaster(QImage &image, double scale, double dx, double dy, const QRect &deviceClip)
    // The painter holds the image: its pixels are written where the painter
    // writes them, never detached.
    : m_bits(const_cast<uchar *>(image.constBits())),
      m_bytesPerLine(image.bytesPerLine()),
      m_opaqueTarget(image.format() == QImage::Format_RGB32),
      m_imageWidth(image.width()),
      m_imageHeight(image.height()),
      m_scale(scale),
      m_dx(dx),
      m_dy(dy),
      m_clip(deviceClip & image.rect())
{
}

// ---- Shapes ---------------------------------------------------------------------------

void QZDrawRaster::strokeLines(const QList<QLineF> &lines, double width, QRgb color)
{
    const double half = width * m_scale / 2;
    for (const QLineF &line : lines) {
        const QPointF a = toDevice(line.p1());
        const QPointF b = toDevice(line.p2());
        if (a == b)
            continue;
        fillLine(a, b, half, color);
    }
}

namespace {

// The painter's image and its measure in device pixels, when it draws
// straight on a 32-bit image.
struct DrawRasterPrefetchTarget
{
    const uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
    double scale = 1;
    double dx = 0;
    double dy = 0;

    explicit DrawRasterPrefetchTarget(const QPainter &painter)
    {
        QPaintEngine *engine = painter.paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster)
            return;
        QPaintDevice *device = engine->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return;
        const auto *image = static_cast<const QImage *>(device);
        const QTransform transform = painter.deviceTransform();
        if (image->depth() != 32 || transform.type() > QTransform::TxScale || transform.m11() != transform.m22())
            return;
        bits = image->constBits();
        bytesPerLine = image->bytesPerLine();
        width = image->width();
        height = image->height();
        scale = transform.m11();
        dx = transform.dx();
        dy = transform.dy();
    }

    // The rows from a to b and the columns either side of their middle,
    // reach (device pixels) beyond them.
    void along(QPointF a, QPointF b, double reach) const
    {
        const double ax = a.x() * scale + dx;
        const double ay = a.y() * scale + dy;
        const double bx = b.x() * scale + dx;
        const double by = b.y() * scale + dy;
        const double middle = (ax + bx) / 2;
        const double right = width - 1;
        const double bottom = height - 1;
        const int from = int(std::clamp(middle - reach, 0.0, right));
        const int to = int(std::clamp(middle + reach, 0.0, right));
        const int yFirst = int(std::clamp(std::min(ay, by) - reach, 0.0, bottom));
        const int yLast = int(std::clamp(std::max(ay, by) + reach, 0.0, bottom));
        for (int y = yFirst; y <= yLast; ++y) {
            const uchar *row = bits + y * bytesPerLine;
            drawRasterPrefetch(row, from, kDrawRasterIntoL2);
            drawRasterPrefetch(row, to, kDrawRasterIntoL2);
        }
    }
};

// Each of count pieces from pieceAt(i) (a pair of points) asked for.
template <typename PieceAt>
void drawRasterPrefetchPieces(const QPainter &painter, double width, qsizetype count, PieceAt pieceAt)
{
    const DrawRasterPrefetchTarget target(painter);
    if (!target.bits)
        return;
    const double reach = width * target.scale / 2 + 1;
    for (qsizetype i = 0; i < count; ++i) {
        const auto [a, b] = pieceAt(i);
        target.along(a, b, reach);
    }
}

} // namespace

void QZDrawRaster::prefetchAlong(const QPainter &painter, const QList<QLineF> &lines, double width)
{
    if (!drawRasterWritesPixels)
        return;
    drawRasterPrefetchPieces(painter, width, lines.size(),
                             [&](qsizetype i) { return std::pair(lines.at(i).p1(), lines.at(i).p2()); });
}

void QZDrawRaster::prefetchAlong(const QPainter &painter, const QPolygonF &polyline, double width)
{
    if (!drawRasterWritesPixels)
        return;
    drawRasterPrefetchPieces(painter, width, std::max<qsizetype>(0, polyline.size() - 1),
                             [&](qsizetype i) { return std::pair(polyline.at(i), polyline.at(i + 1)); });
}

bool QZDrawRaster::strokeDashedLines(const QList<QLineF> &lines, double width, const QList<double> &lengths, QRgb color)
{
    const double half = width * m_scale / 2;
    Dashes dashes;
    const Dashes *pattern = nullptr;
    if (!lengths.isEmpty()) {
        // One pass along each line with the pattern in its coverage holds
        // while no pixel lies within reach of two dash ends: every dash and
        // every gap longer than a pixel's reach both ways.
        if (lengths.size() % 2 != 0 || lengths.size() > 2 * kMaxDashes)
            return false;
        double at = 0;
        for (qsizetype i = 0; i < lengths.size(); ++i) {
            const double length = lengths.at(i) * m_scale;
            if (length <= 1.5)
                return false;
            if (i % 2 == 0) {
                dashes.start[dashes.count] = float(at);
                dashes.end[dashes.count] = float(at + length);
                ++dashes.count;
            }
            at += length;
        }
        dashes.period = float(at);
        dashes.gapBefore = float(lengths.last() * m_scale);
        // The next period's first dash, for the pixels at a period's end.
        dashes.start[dashes.count] = dashes.start[0] + dashes.period;
        dashes.end[dashes.count] = dashes.end[0] + dashes.period;
        ++dashes.count;
        pattern = &dashes;
    }
    for (const QLineF &line : lines) {
        const QPointF a = toDevice(line.p1());
        const QPointF b = toDevice(line.p2());
        if (a == b)
            continue;
        if (!pattern) {
            fillLine(a, b, half, color);
            continue;
        }
        // The whole dashes in one pass, ended in the middle of the gap
        // after the last of them; what the line's end cuts short goes as
        // pieces of its own.
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF along = (b - a) / length;
        const double period = dashes.period;
        double wholeEnd = -1;
        double restFrom = 0;
        const double periods = std::floor(length / period);
        for (double base = std::max(0.0, periods - 1) * period; base <= length; base += period) {
            for (int i = 0; i + 1 < dashes.count; ++i) {
                const double end = base + dashes.end[i];
                if (end <= length) {
                    const double gapEnd = i + 2 < dashes.count ? base + dashes.start[i + 1] : base + period;
                    wholeEnd = (end + gapEnd) / 2;
                    restFrom = gapEnd;
                }
            }
        }
        if (wholeEnd > 0)
            fillLine(a, a + along * wholeEnd, half, color, pattern);
        for (double base = std::floor(restFrom / period) * period; base < length; base += period) {
            for (int i = 0; i + 1 < dashes.count; ++i) {
                const double start = std::max(restFrom, base + dashes.start[i]);
                const double end = std::min(length, base + dashes.end[i]);
                if (end > start)
                    fillLine(a + along * start, a + along * end, half, color);
            }
        }
    }
    return true;
}

bool QZDrawRaster::strokeHairlines(const QList<QPolygonF> &polylines, const QList<double> &lengths, QRgb color)
{
    HairDashes dashes;
    if (!lengths.isEmpty()) {
        if (lengths.size() % 2 != 0 || lengths.size() > 2 * kMaxDashes)
            return false;
        dashes.count = int(lengths.size());
        for (int i = 0; i < dashes.count; ++i) {
            // The painter's pattern in its fixed point, each stretch at
            // least a pixel so that every step finds its stretch.
            if (!(lengths.at(i) >= 1 && lengths.at(i) < 4096))
                return false;
            dashes.length += int(lengths.at(i) * 64);
            dashes.forward[i] = dashes.length;
        }
        int back = 0;
        for (int i = 0; i < dashes.count; ++i) {
            back += int(lengths.at(dashes.count - 1 - i) * 64);
            dashes.backward[i] = back;
        }
    }
    if (qAlpha(color) == 0 || m_clip.isEmpty())
        return true;
    for (const QPolygonF &polyline : polylines) {
        // The pattern starts afresh with each polyline, runs on along it.
        int offset = 0;
        for (qsizetype i = 0; i + 1 < polyline.size(); ++i) {
            const QPointF a = toDevice(polyline.at(i));
            const QPointF b = toDevice(polyline.at(i + 1));
            hairline(a.x(), a.y(), b.x(), b.y(), dashes.count ? &dashes : nullptr, offset, color);
        }
    }
    return true;
}

void QZDrawRaster::strokeHairlineSegments(const QList<QLineF> &lines, QRgb color)
{
    if (qAlpha(color) == 0 || m_clip.isEmpty())
        return;
    for (const QLineF &line : lines) {
        int offset = 0;
        const QPointF a = toDevice(line.p1());
        const QPointF b = toDevice(line.p2());
        hairline(a.x(), a.y(), b.x(), b.y(), nullptr, offset, color);
    }
}

void QZDrawRaster::hairline(double x1f, double y1f, double x2f, double y2f, const HairDashes *dashes, int &offset,
                            QRgb color)
{
    // Cut to just beyond the image in floating point, as the painter does
    // (its pattern is not moved by the cut), so the fixed point below
    // cannot overflow.
    // One axis at a time: p the coordinate cut, q the other.
    const auto cut = [](double &p1, double &q1, double &p2, double &q2, double lo, double hi) {
        if (p1 < lo) {
            if (p2 <= lo)
                return false;
            q1 += (q2 - q1) / (p2 - p1) * (lo - p1);
            p1 = lo;
        } else if (p1 > hi) {
            if (p2 >= hi)
                return false;
            q1 += (q2 - q1) / (p2 - p1) * (hi - p1);
            p1 = hi;
        }
        if (p2 < lo) {
            q2 += (q2 - q1) / (p2 - p1) * (lo - p2);
            p2 = lo;
        } else if (p2 > hi) {
            q2 += (q2 - q1) / (p2 - p1) * (hi - p2);
            p2 = hi;
        }
        return true;
    };
    if (!cut(x1f, y1f, x2f, y2f, -1, m_imageWidth + 1) || !cut(y1f, x1f, y2f, x2f, -1, m_imageHeight + 1))
        return;
    // 26.6 fixed point, truncated as the painter converts.
    int x1 = int(x1f * 64);
    int y1 = int(y1f * 64);
    int x2 = int(x2f * 64);
    int y2 = int(y2f * 64);
    // Stepped along the major axis: u major, v across it.
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 == x2 && y1 == y2)
        return;
    const bool backwards = y1 > y2;
    if (backwards) {
        std::swap(y1, y2);
        std::swap(x1, x2);
    }
    const int delta = y2 - y1;
    const int vStep = int((qint64(x2 - x1) * 65536) / delta);
    int v = (x1 - 32) * 1024;
    v -= (((y1 & 63) - 32) * vStep) >> 6;
    const int uFirst = y1 >> 6;
    const int uLast = y2 >> 6;
    int alphaFirst = 64 - (y1 & 63);
    const int alphaLast = y2 & 63;
    if (uFirst == uLast)
        alphaFirst = delta;
    // Where the first step lies in the pattern (read backwards when the
    // line runs up the axis), then how far the line moves the pattern on.
    int phase = 0;
    int stretch = 0;
    const int *ends = nullptr;
    if (dashes) {
        ends = backwards ? dashes->backward : dashes->forward;
        phase = backwards ? dashes->length - offset - delta - ((y1 & 63) - 32) : offset - ((y1 & 63) - 32);
        offset = (offset + delta) % dashes->length;
    }
    // The steps within the clip along the major axis.
    const int clipUFirst = steep ? m_clip.top() : m_clip.left();
    const int clipULast = steep ? m_clip.top() + m_clip.height() - 1 : m_clip.left() + m_clip.width() - 1;
    const int clipVFirst = steep ? m_clip.left() : m_clip.top();
    const int clipVLast = steep ? m_clip.left() + m_clip.width() - 1 : m_clip.top() + m_clip.height() - 1;
    const int uStart = std::max(uFirst, clipUFirst);
    const int uStop = std::min(alphaLast ? uLast : uLast - 1, clipULast);
    if (uStart > uStop)
        return;
    v += vStep * (uStart - uFirst);
    if (dashes) {
        phase = (phase + (uStart - uFirst) * 64) % dashes->length;
        if (phase < 0)
            phase += dashes->length;
        while (phase >= ends[stretch])
            ++stretch;
    }
    // A backward pattern starts with its last gap.
    const int onParity = backwards ? 1 : 0;
    const qsizetype stride = m_bytesPerLine / 4;
    const qsizetype uStride = steep ? stride : 1;
    const qsizetype wStride = steep ? 1 : stride;
    auto *bits = reinterpret_cast<quint32 *>(m_bits);
    // A run whose two pixels a step stay within the clip across needs no
    // test per pixel (the steps move monotonically across).
    const int vEnd = v + vStep * (uStop - uStart);
    const bool within = (std::min(v, vEnd) >> 16) >= clipVFirst && (std::max(v, vEnd) >> 16) + 1 <= clipVLast;
    const bool opaque = qAlpha(color) == 255;
    const auto put = [&](int u, int w, quint32 coverage) QZ_DRAW_RASTER_INLINE {
        if (coverage == 0 || (!within && (w < clipVFirst || w > clipVLast)))
            return;
        quint32 &pixel = bits[u * uStride + w * wStride];
        if (coverage == 255 && opaque) {
            pixel = color;
            return;
        }
        const quint32 c = drawRasterByteMul(color, coverage);
        pixel = c + drawRasterByteMul(pixel, qAlpha(~c));
    };
    const auto stepPattern = [&]() QZ_DRAW_RASTER_INLINE {
        if (!dashes)
            return;
        phase += 64;
        while (phase >= ends[stretch]) {
            if (++stretch == dashes->count) {
                stretch = 0;
                phase -= dashes->length;
            }
        }
    };
    const auto on = [&]() QZ_DRAW_RASTER_INLINE { return !dashes || (stretch & 1) == onParity; };
#if defined(__SSE2__)
    // Two neighbouring pixels blended at once, each channel with the same
    // byte arithmetic.
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(color)), zero);
    const __m128i sources = _mm_unpacklo_epi64(source, source);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(255);
    const auto byteMul = [&](__m128i x, __m128i a) QZ_DRAW_RASTER_INLINE {
        const __m128i t = _mm_mullo_epi16(x, a);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    const auto blendPair = [&](quint32 *pixels, quint32 first, quint32 second) QZ_DRAW_RASTER_INLINE {
        const __m128i covers = _mm_unpacklo_epi64(_mm_set1_epi16(short(first)), _mm_set1_epi16(short(second)));
        const __m128i c = byteMul(sources, covers);
        const __m128i inverse =
            _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)));
        const __m128i destination = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(pixels)), zero);
        const __m128i out = _mm_add_epi16(c, byteMul(destination, inverse));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(pixels), _mm_packus_epi16(out, out));
    };
    if (!steep && vStep == 0 && within) {
        // A level line: every step between its ends lays the same two
        // coverages on the same two rows, so the rows go by in pairs of
        // pixels (one in a gap takes none, which leaves it as it was).
        const int w = v >> 16;
        const quint32 alpha = quint8(v >> 8);
        quint32 *upper = bits + w * stride;
        quint32 *lower = upper + stride;
        const auto single = [&](int u) QZ_DRAW_RASTER_INLINE {
            if (on()) {
                const int part = u == uFirst ? alphaFirst : u == uLast ? alphaLast : 64;
                put(u, w, (255 - alpha) * part >> 6);
                put(u, w + 1, alpha * part >> 6);
            }
            stepPattern();
        };
        int u = uStart;
        if (u == uFirst)
            single(u++);
        const int innerEnd = uStop == uLast ? uLast : uStop + 1;
        for (; u + 2 <= innerEnd; u += 2) {
            const bool firstOn = on();
            stepPattern();
            const bool secondOn = on();
            stepPattern();
            blendPair(upper + u, firstOn ? 255 - alpha : 0, secondOn ? 255 - alpha : 0);
            blendPair(lower + u, firstOn ? alpha : 0, secondOn ? alpha : 0);
        }
        for (; u <= uStop; ++u)
            single(u);
        return;
    }
    const bool paired = steep && within;
    if (paired && vStep == 0 && !dashes) {
        // An upright line (a candle's wick): every step between its ends
        // lays the same two coverages on the same two columns, and where
        // the line runs down a pixel's middle one of them is the colour.
        const int w = v >> 16;
        const quint32 alpha = quint8(v >> 8);
        quint32 *column = bits + w;
        const auto step = [&](int u) QZ_DRAW_RASTER_INLINE {
            const int part = u == uFirst ? alphaFirst : u == uLast ? alphaLast : 64;
            blendPair(column + u * stride, (255 - alpha) * part >> 6, alpha * part >> 6);
        };
        int u = uStart;
        if (u == uFirst)
            step(u++);
        const int innerEnd = uStop == uLast ? uLast - 1 : uStop;
        if (alpha == 0 && opaque) {
            for (; u <= innerEnd; ++u) {
                if (u + kDrawRasterRowsAhead <= uStop)
                    drawRasterPrefetch(m_bits + (u + kDrawRasterRowsAhead) * m_bytesPerLine, w);
                column[u * stride] = color;
            }
        } else {
            for (; u <= innerEnd; ++u) {
                if (u + kDrawRasterRowsAhead <= uStop)
                    drawRasterPrefetch(m_bits + (u + kDrawRasterRowsAhead) * m_bytesPerLine, w);
                blendPair(column + u * stride, 255 - alpha, alpha);
            }
        }
        for (; u <= uStop; ++u)
            step(u);
        return;
    }
    if (paired && !dashes) {
        // A solid steep line within the clip: each step a pair of pixels,
        // nothing else to ask of it.
        const int aheadV = vStep * kDrawRasterRowsAhead;
        for (int u = uStart; u <= uStop; ++u, v += vStep) {
            if (u + kDrawRasterRowsAhead <= uStop)
                drawRasterPrefetch(m_bits + (u + kDrawRasterRowsAhead) * m_bytesPerLine,
                                   std::clamp((v + aheadV) >> 16, clipVFirst, clipVLast));
            const int part = u == uFirst ? alphaFirst : u == uLast ? alphaLast : 64;
            const quint32 alpha = quint8(v >> 8);
            blendPair(bits + u * stride + (v >> 16), (255 - alpha) * part >> 6, alpha * part >> 6);
        }
        return;
    }
#endif
    const int aheadV = vStep * kDrawRasterRowsAhead;
    for (int u = uStart; u <= uStop; ++u, v += vStep) {
        if (steep && u + kDrawRasterRowsAhead <= uStop)
            drawRasterPrefetch(m_bits + (u + kDrawRasterRowsAhead) * m_bytesPerLine,
                               std::clamp((v + aheadV) >> 16, clipVFirst, clipVLast));
        if (on()) {
            const int part = u == uFirst ? alphaFirst : u == uLast ? alphaLast : 64;
            const quint32 alpha = quint8(v >> 8);
            const quint32 left = (255 - alpha) * part >> 6;
            const quint32 right = alpha * part >> 6;
#if defined(__SSE2__)
            if (paired) {
                blendPair(bits + u * stride + (v >> 16), left, right);
            } else
#endif
            {
                put(u, v >> 16, left);
                put(u, (v >> 16) + 1, right);
            }
        }
        stepPattern();
    }
}

void QZDrawRaster::strokePolylines(const QList<QPolygonF> &polylines, double width, QRgb color)
{
    const double half = width * m_scale / 2;
    beginShape();
    std::vector<QPointF> points;
    for (const QPolygonF &polyline : polylines) {
        points.clear();
        for (const QPointF &p : polyline) {
            const QPointF d = toDevice(p);
            // Points on one spot make no edge and no corner.
            if (points.empty() || d != points.back())
                points.push_back(d);
        }
        const int n = int(points.size());
        if (n < 2)
            continue;
        const bool closed = n > 2 && points.front() == points.back();
        for (int i = 0; i + 1 < n; ++i)
            addLineQuad(points[size_t(i)], points[size_t(i + 1)], half);
        // The bevel on the outer side of each corner.
        const auto bevel = [&](QPointF before, QPointF at, QPointF after) {
            const QPointF d0 = at - before;
            const QPointF d1 = after - at;
            const double cross = d0.x() * d1.y() - d0.y() * d1.x();
            if (cross == 0)
                return;
            const double l0 = std::hypot(d0.x(), d0.y());
            const double l1 = std::hypot(d1.x(), d1.y());
            const double side = cross > 0 ? -half : half;
            const QPointF triangle[3] = {at, at + QPointF(-d0.y(), d0.x()) * (side / l0),
                                         at + QPointF(-d1.y(), d1.x()) * (side / l1)};
            addPolygon(triangle, 3);
        };
        for (int i = 1; i + 1 < n; ++i)
            bevel(points[size_t(i - 1)], points[size_t(i)], points[size_t(i + 1)]);
        if (closed)
            bevel(points[size_t(n - 2)], points[0], points[1]);
    }
    fillShape(color);
}

namespace {

// A cubic curve, and the painter's way of offsetting one for a wide pen and
// of cutting one into lines, so that an outline made here lies where the
// painter's lies (its offsets are within a quarter pixel of the true ones,
// and a stroke made exactly would look a shade wider).
struct DrawRasterCubic
{
    QPointF p[4];

    QPointF pointAt(double t) const
    {
        const double u = 1 - t;
        return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
    }
    QPointF normalAt(double t) const
    {
        const double u = 1 - t;
        const double a = u * u;
        const double b = t * u;
        const double c = t * t;
        return {(p[1].y() - p[0].y()) * a + (p[2].y() - p[1].y()) * b + (p[3].y() - p[2].y()) * c,
                -(p[1].x() - p[0].x()) * a - (p[2].x() - p[1].x()) * b - (p[3].x() - p[2].x()) * c};
    }
    // The halves at t = 0.5.
    void split(DrawRasterCubic &first, DrawRasterCubic &second) const
    {
        const QPointF c = (p[1] + p[2]) / 2;
        const QPointF a1 = (p[0] + p[1]) / 2;
        const QPointF b2 = (p[2] + p[3]) / 2;
        const QPointF a2 = (a1 + c) / 2;
        const QPointF b1 = (c + b2) / 2;
        const QPointF m = (a2 + b1) / 2;
        const QPointF p0 = p[0];
        const QPointF p3 = p[3];
        first = {{p0, a1, a2, m}};
        second = {{m, b1, b2, p3}};
    }
    DrawRasterCubic reversed() const { return {{p[3], p[2], p[1], p[0]}}; }
};

enum class DrawRasterShift { Discard, Ok, Split, Circle };

bool drawRasterFuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

bool drawRasterSamePoint(QPointF a, QPointF b)
{
    return drawRasterFuzzyEqual(a.x(), b.x()) && drawRasterFuzzyEqual(a.y(), b.y());
}

QPointF drawRasterUnitNormal(QPointF d)
{
    const double length = std::hypot(d.x(), d.y());
    return {d.y() / length, -d.x() / length};
}

DrawRasterShift drawRasterGoodOffset(const DrawRasterCubic &curve, const DrawRasterCubic &offsetCurve,
                                     double offset, double threshold)
{
    const double o2 = offset * offset;
    const double maxLine = threshold * offset * offset;
    const double maxNormal = threshold * offset;
    for (int i = 1; i < 4; ++i) {
        const double t = i * 0.25;
        const QPointF p1 = curve.pointAt(t);
        const QPointF p2 = offsetCurve.pointAt(t);
        double d = (p1.x() - p2.x()) * (p1.x() - p2.x()) + (p1.y() - p2.y()) * (p1.y() - p2.y());
        if (std::abs(d - o2) > maxLine)
            return DrawRasterShift::Split;
        const QPointF normal = curve.normalAt(t);
        const double l = std::abs(normal.x()) + std::abs(normal.y());
        if (l != 0) {
            d = std::abs(normal.x() * (p1.y() - p2.y()) - normal.y() * (p1.x() - p2.x())) / l;
            if (d > maxNormal)
                return DrawRasterShift::Split;
        }
    }
    return DrawRasterShift::Ok;
}

DrawRasterShift drawRasterShift(const DrawRasterCubic &curve, DrawRasterCubic &shifted, double offset,
                                double threshold)
{
    int map[4];
    QPointF points[4];
    int np = 0;
    points[np++] = curve.p[0];
    map[0] = 0;
    for (int i = 1; i < 4; ++i) {
        if (!drawRasterSamePoint(curve.p[i - 1], curve.p[i]))
            points[np++] = curve.p[i];
        map[i] = np - 1;
    }
    if (np == 1)
        return DrawRasterShift::Discard;
    double minX = curve.p[0].x(), maxX = minX, minY = curve.p[0].y(), maxY = minY;
    for (const QPointF &q : curve.p) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
    }
    if (np == 4 && maxX - minX < .1 * offset && maxY - minY < .1 * offset) {
        const QPointF a = curve.p[0] - curve.p[1];
        const QPointF b = curve.p[2] - curve.p[3];
        const double l = a.x() * a.x() + a.y() * a.y() * b.x() * b.x() + b.y() * b.y();
        const double dot = a.x() * b.x() + a.y() * b.y();
        if (dot < 0 && dot * dot < 0.8 * l)
            return DrawRasterShift::Circle;
    }
    QPointF moved[4];
    if (points[1] == points[0])
        return DrawRasterShift::Discard;
    QPointF previous = drawRasterUnitNormal(points[1] - points[0]);
    moved[0] = points[0] + offset * previous;
    for (int i = 1; i < np - 1; ++i) {
        const QPointF next = drawRasterUnitNormal(points[i + 1] - points[i]);
        const double r = 1.0 + previous.x() * next.x() + previous.y() * next.y();
        if (std::abs(r) <= 0.000000000001)
            moved[i] = points[i] + offset * previous;
        else
            moved[i] = points[i] + (offset / r) * (previous + next);
        previous = next;
    }
    moved[np - 1] = points[np - 1] + offset * previous;
    shifted = {{moved[map[0]], moved[map[1]], moved[map[2]], moved[map[3]]}};
    if (np > 2)
        return drawRasterGoodOffset(curve, shifted, offset, threshold);
    return DrawRasterShift::Ok;
}

// A half turn round a curve that folds back on itself within a small spot.
bool drawRasterAddCircle(const DrawRasterCubic &b, double offset, std::vector<DrawRasterCubic> &out)
{
    QPointF normals[3];
    normals[0] = QPointF(b.p[1].y() - b.p[0].y(), b.p[0].x() - b.p[1].x());
    double dist = std::hypot(normals[0].x(), normals[0].y());
    if (dist <= 0.000000000001)
        return false;
    normals[0] /= dist;
    normals[2] = QPointF(b.p[3].y() - b.p[2].y(), b.p[2].x() - b.p[3].x());
    dist = std::hypot(normals[2].x(), normals[2].y());
    if (dist <= 0.000000000001)
        return false;
    normals[2] /= dist;
    normals[1] = b.p[0] - b.p[1] - b.p[2] + b.p[3];
    normals[1] /= -std::hypot(normals[1].x(), normals[1].y());
    double angles[2];
    double sign = 1;
    for (int i = 0; i < 2; ++i) {
        const double cosine = std::clamp(normals[i].x() * normals[i + 1].x() + normals[i].y() * normals[i + 1].y(),
                                         -1.0, 1.0);
        angles[i] = std::acos(cosine) / M_PI;
    }
    if (angles[0] + angles[1] > 1) {
        normals[1] = -normals[1];
        angles[0] = 1 - angles[0];
        angles[1] = 1 - angles[1];
        sign = -1;
    }
    const QPointF circle[3] = {b.p[0] + normals[0] * offset, (b.p[0] + b.p[3]) / 2 + normals[1] * offset,
                               b.p[3] + normals[2] * offset};
    constexpr double kKappa = 0.5522847498;
    for (int i = 0; i < 2; ++i) {
        const double kappa = 2.0 * kKappa * sign * offset * angles[i];
        out.push_back({{circle[i], circle[i] + QPointF(-normals[i].y(), normals[i].x()) * kappa,
                        circle[i + 1] + QPointF(normals[i + 1].y(), -normals[i + 1].x()) * kappa, circle[i + 1]}});
    }
    return true;
}

// The curve moved sideways by the offset, as up to 32 cubic pieces.
void drawRasterShifted(const DrawRasterCubic &curve, double offset, double threshold,
                       std::vector<DrawRasterCubic> &out)
{
    if (drawRasterSamePoint(curve.p[0], curve.p[1]) && drawRasterSamePoint(curve.p[0], curve.p[2]) &&
        drawRasterSamePoint(curve.p[0], curve.p[3]))
        return;
    constexpr int kMaxSegments = 31;
    const size_t base = out.size();
    DrawRasterCubic stack[10];
    int top = 0;
redo:
    out.resize(base);
    stack[0] = curve;
    top = 0;
    while (top >= 0) {
        const int stacked = top + 1;
        const int made = int(out.size() - base);
        if (stacked == 10 || made == kMaxSegments - stacked) {
            threshold *= 1.5;
            if (threshold > 2.0)
                break;
            goto redo;
        }
        DrawRasterCubic shifted;
        const DrawRasterShift result = drawRasterShift(stack[top], shifted, offset, threshold);
        if (result == DrawRasterShift::Discard) {
            --top;
        } else if (result == DrawRasterShift::Ok) {
            out.push_back(shifted);
            --top;
        } else if (result == DrawRasterShift::Circle && kMaxSegments - made >= 2) {
            drawRasterAddCircle(stack[top], offset, out);
            --top;
        } else {
            DrawRasterCubic whole = stack[top];
            whole.split(stack[top + 1], stack[top]);
            ++top;
        }
    }
    // Gave up splitting: what is left goes as it shifts.
    while (top >= 0) {
        DrawRasterCubic shifted;
        const DrawRasterShift result = drawRasterShift(stack[top], shifted, offset, threshold);
        if (result == DrawRasterShift::Ok || result == DrawRasterShift::Split)
            out.push_back(shifted);
        --top;
    }
}

// The curve cut into lines as the painter cuts it before filling.
void drawRasterFlatten(const DrawRasterCubic &curve, double threshold, std::vector<QPointF> &out)
{
    DrawRasterCubic stack[10];
    int levels[10];
    stack[0] = curve;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        DrawRasterCubic &b = stack[top];
        const double y4y1 = b.p[3].y() - b.p[0].y();
        const double x4x1 = b.p[3].x() - b.p[0].x();
        double l = std::abs(x4x1) + std::abs(y4y1);
        double d;
        if (l > 1.) {
            d = std::abs(x4x1 * (b.p[0].y() - b.p[1].y()) - y4y1 * (b.p[0].x() - b.p[1].x())) +
                std::abs(x4x1 * (b.p[0].y() - b.p[2].y()) - y4y1 * (b.p[0].x() - b.p[2].x()));
        } else {
            d = std::abs(b.p[0].x() - b.p[1].x()) + std::abs(b.p[0].y() - b.p[1].y()) +
                std::abs(b.p[0].x() - b.p[2].x()) + std::abs(b.p[0].y() - b.p[2].y());
            l = 1.;
        }
        if (d < threshold * l || levels[top] == 0) {
            out.push_back(b.p[3]);
            --top;
        } else {
            const DrawRasterCubic whole = b;
            whole.split(stack[top + 1], stack[top]);
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

constexpr double kDrawRasterCurveThreshold = 0.25;
constexpr double kDrawRasterFlattenThreshold = 0.25;

} // namespace

bool QZDrawRaster::strokeEllipse(const QRectF &rect, double width, QRgb color)
{
    const QRectF device(toDevice(rect.topLeft()), rect.size() * m_scale);
    const double half = width * m_scale / 2;
    // A pen wide against the ellipse folds its inner side over itself at
    // the ends, where the painter's outline and this one part ways.
    if (half > std::min(std::abs(device.width()), std::abs(device.height())) / 4)
        return false;
    if (device.right() + half < m_clip.left() || device.left() - half > m_clip.right() + 1 ||
        device.bottom() + half < m_clip.top() || device.top() - half > m_clip.bottom() + 1)
        return true;
    // The painter's own ellipse: four cubic curves.
    QPainterPath path;
    path.addEllipse(device);
    std::vector<DrawRasterCubic> curves;
    for (int e = 1; e + 2 < path.elementCount(); e += 3)
        curves.push_back({{path.elementAt(e - 1), path.elementAt(e), path.elementAt(e + 1), path.elementAt(e + 2)}});
    // Each side of the pen: the curves offset (one way round, then back the
    // other), cut into lines, as two contours.
    beginShape();
    std::vector<DrawRasterCubic> shifted;
    std::vector<QPointF> contour;
    for (int side = 0; side < 2; ++side) {
        shifted.clear();
        if (side == 0) {
            for (const DrawRasterCubic &curve : curves)
                drawRasterShifted(curve, half, kDrawRasterCurveThreshold, shifted);
        } else {
            for (auto it = curves.rbegin(); it != curves.rend(); ++it)
                drawRasterShifted(it->reversed(), half, kDrawRasterCurveThreshold, shifted);
        }
        if (shifted.empty())
            continue;
        contour.clear();
        contour.push_back(shifted.front().p[0]);
        for (const DrawRasterCubic &curve : shifted) {
            // Pieces meet end to end; where they do not, a bevel's line joins them.
            if (curve.p[0] != contour.back())
                contour.push_back(curve.p[0]);
            drawRasterFlatten(curve, kDrawRasterFlattenThreshold, contour);
        }
        for (size_t i = 0; i + 1 < contour.size(); ++i)
            addEdge(contour[i], contour[i + 1]);
        addEdge(contour.back(), contour.front());
    }
    fillShape(color);
    return true;
}

namespace {

// How a row of a dashed line's pixels, from sLo to sHi along it, stands to
// the pattern: wholly inside a dash (beyond a pixel's reach of its ends),
// wholly in a gap, or anything else.
enum class DrawRasterRow { On, Off, Mixed };

template <typename Dashes>
QZ_DRAW_RASTER_INLINE inline DrawRasterRow drawRasterDashRow(const Dashes &dashes, double sLo, double sHi, double hi,
                                                             double len, double *holdsUntil)
{
    // Rows further along (sLo and sHi moved on together) keep the answer
    // while sHi stays at or below holdsUntil; a mixed row holds for itself.
    // The line's own ends: it starts half its first gap before its first
    // dash and ends within a gap.
    constexpr double kMargin = 1e-9;
    *holdsUntil = sHi;
    const double slack = dashes.gapBefore / 2 - hi;
    if (sHi + slack <= -hi) {
        *holdsUntil = -hi - slack - kMargin;
        return DrawRasterRow::Off;
    }
    if (len - sLo - hi <= -hi) {
        *holdsUntil = 1e300;
        return DrawRasterRow::Off;
    }
    const double shifted = sLo + dashes.period;
    if (shifted < 0)
        return DrawRasterRow::Mixed;
    const double uLo = shifted - dashes.period * std::floor(shifted / dashes.period);
    const double uHi = uLo + (sHi - sLo);
    if (uHi >= dashes.period)
        return DrawRasterRow::Mixed;
    const double base = sHi - uHi;
    bool off = true;
    double nextStart = 1e300;
    for (int i = 0; i < dashes.count; ++i) {
        if (uLo - dashes.start[i] >= hi && dashes.end[i] - uHi >= hi) {
            if (!(sLo + slack >= hi && len - sHi - hi >= hi))
                return DrawRasterRow::Mixed;
            *holdsUntil = std::min(base + dashes.end[i] - hi, len - 2 * hi) - kMargin;
            return DrawRasterRow::On;
        }
        if (!(uHi <= dashes.start[i] - hi || uLo >= dashes.end[i] + hi))
            off = false;
        else if (uHi <= dashes.start[i] - hi)
            nextStart = std::min(nextStart, double(dashes.start[i]));
    }
    if (!off)
        return DrawRasterRow::Mixed;
    *holdsUntil = base + nextStart - hi - kMargin;
    return DrawRasterRow::Off;
}

} // namespace

// ---- Coverage ---------------------------------------------------------------------------

// The part of a pixel inside one edge of a line by the distance of its
// centre, tabled for the line's direction when a pixel is first taken one
// at a time (most lines never are).
void QZDrawRaster::prepareEdgeTable(double ka, double kb)
{
    if (std::abs(m_edgeKa - ka) <= 1e-9 && std::abs(m_edgeKb - kb) <= 1e-9)
        return;
    const float hi = float((ka + kb) / 2);
    m_edgeKa = ka;
    m_edgeKb = kb;
#if defined(__SSE2__)
    // Four steps at a time (a line's every new direction makes them).
    const DrawRasterKernel4 kernel(ka, kb);
    const __m128 hi4 = _mm_set1_ps(hi);
    for (int i = 0; i <= kDrawRasterEdgeSteps; i += 4) {
        const __m128 steps = _mm_add_ps(_mm_set1_ps(float(i)), _mm_setr_ps(0, 1, 2, 3));
        const __m128 t = _mm_add_ps(_mm_sub_ps(_mm_setzero_ps(), hi4),
                                    _mm_div_ps(_mm_mul_ps(_mm_add_ps(hi4, hi4), steps),
                                               _mm_set1_ps(float(kDrawRasterEdgeSteps))));
        _mm_storeu_ps(&m_edge[size_t(i)],
                      _mm_min_ps(_mm_max_ps(kernel.below(t), _mm_setzero_ps()), _mm_set1_ps(1.0f)));
    }
#else
    const float lo = float((ka - kb) / 2);
    const float inverse = float(1 / (2 * ka * kb));
    for (int i = 0; i <= kDrawRasterEdgeSteps; ++i) {
        const float t = -hi + 2 * hi * float(i) / kDrawRasterEdgeSteps;
        const float p = std::max(t + hi, 0.0f);
        const float q = std::max(t + lo, 0.0f);
        const float r = std::max(t - lo, 0.0f);
        const float u = std::max(t - hi, 0.0f);
        m_edge[size_t(i)] = std::clamp((p * p - q * q - r * r + u * u) * inverse, 0.0f, 1.0f);
    }
#endif
    m_edge[size_t(kDrawRasterEdgeSteps) + 1] = 1.0f;
}

// A line's rectangle straight, row by row. A pixel's coverage by the strip
// between two parallel edges is exact from its centre's distance to them:
// seen across an edge the pixel square spreads as a trapezoid, and the part
// of it inside is that trapezoid's integral, the same for every pixel of
// the line (tabled once per direction). The flat ends multiply in the same
// way along the line, exact but for the few pixels at the corners.
void QZDrawRaster::fillLine(QPointF a, QPointF b, double half, QRgb color, const Dashes *dashes)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (length == 0 || half <= 0 || m_clip.isEmpty() || qAlpha(color) == 0)
        return;
    const double tx = dx / length;
    const double ty = dy / length;
    const double nx = -ty;
    const double ny = tx;
    // The square's spread: across an edge its width runs from lo to hi.
    const double ka = std::max(std::abs(tx), std::abs(ty));
    const double kb = std::max(std::min(std::abs(tx), std::abs(ty)), 1.0 / 256);
    const float hi = float((ka + kb) / 2);
#if defined(__SSE2__)
    m_lineKernel = DrawRasterKernel4(ka, kb);
#endif
    // The part of a pixel on the inner side of an edge at distance t from
    // its centre, read between the table's steps.
    const float *edge = m_edge.data();
    const float scale = kDrawRasterEdgeSteps / (2 * hi);
    const float last = float(kDrawRasterEdgeSteps) - 0.0001f;
    const auto inside = [edge, scale, hi, last](float t) QZ_DRAW_RASTER_INLINE {
        const float u = std::clamp((t + hi) * scale, 0.0f, last);
        const int i = int(u);
        return edge[i] + (u - float(i)) * (edge[i + 1] - edge[i]);
    };
    const float h = float(half);
    const float len = float(length);
    // A strip or piece narrower than a pixel's reach both ways takes both
    // its edges into account; otherwise only the nearer one matters.
    const bool narrow = h < hi;
    const bool shortPiece = len < 2 * hi;

    const double spanY = half * std::abs(ny) + hi;
    const int yFirst = std::max(m_clip.top(), drawRasterFloor(std::min(a.y(), b.y()) - spanY));
    const int yEnd = std::min(m_clip.top() + m_clip.height(), drawRasterFloor(std::max(a.y(), b.y()) + spanY) + 1);
    const double clipLeft = m_clip.left();
    const double clipEnd = m_clip.left() + m_clip.width() - 1;
    const double reachN = half + hi;
    // Per row the touched pixels are those whose centres lie within reach
    // across and along: x = (bound - offset) / coefficient.
    const bool acrossFlat = std::abs(nx) < 1e-9;
    const bool alongFlat = std::abs(tx) < 1e-9;
    const double inverseN = acrossFlat ? 0 : 1 / nx;
    const double inverseT = alongFlat ? 0 : 1 / tx;
    const quint32 opaqueMask = m_opaqueTarget ? 0xff000000u : 0u;
    const bool opaque = qAlpha(color) == 255;
#if defined(__SSE2__)
    const __m128 lanes = _mm_setr_ps(0, 1, 2, 3);
    const __m128 stepD4 = _mm_set1_ps(float(nx));
    const __m128 stepS4 = _mm_set1_ps(float(tx));
    const __m128 h4 = _mm_set1_ps(h);
    const __m128 len4 = _mm_set1_ps(len);
    const DrawRasterBlend4 blend4(color, opaqueMask);
    const __m128 signMask = _mm_set1_ps(-0.0f);
    const __m128 hi4 = _mm_set1_ps(hi);
    const __m128 startSlack4 = _mm_set1_ps(dashes ? dashes->gapBefore / 2 - hi : 0.0f);
    const __m128 period4 = _mm_set1_ps(dashes ? dashes->period : 1.0f);
    const __m128 inversePeriod4 = _mm_set1_ps(dashes ? 1.0f / dashes->period : 1.0f);
    // The part of four pixels along the line, sk from its start, that its
    // dashes keep.
    const auto dashFactor = [&](__m128 sk) QZ_DRAW_RASTER_INLINE {
        // Where in its period the pixel lies, and how far inside the dash it
        // is nearest (this period's or the next one's first).
        const __m128 shifted = _mm_add_ps(sk, period4);
        const __m128 periods = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_mul_ps(shifted, inversePeriod4)));
        const __m128 u = _mm_sub_ps(shifted, _mm_mul_ps(periods, period4));
        __m128 deepest = _mm_set1_ps(-1e9f);
        for (int i = 0; i < dashes->count; ++i)
            deepest = _mm_max_ps(deepest, _mm_min_ps(_mm_sub_ps(u, _mm_set1_ps(dashes->start[i])),
                                                     _mm_sub_ps(_mm_set1_ps(dashes->end[i]), u)));
        // Nothing before the first dash's gap or past the line's end (both
        // within a gap).
        deepest = _mm_min_ps(deepest, _mm_min_ps(_mm_add_ps(sk, startSlack4), _mm_sub_ps(_mm_sub_ps(len4, sk), hi4)));
        return m_lineKernel.below(deepest);
    };
#endif
    // Pixels from x to xStop of a row one at a time (d and s those of
    // pixel xFirst).
    const auto pixelsOneByOne = [&](quint32 *line, int x, int xStop, int xFirst, float d, float s,
                                    bool nearEnd) QZ_DRAW_RASTER_INLINE {
        if (x >= xStop)
            return;
        prepareEdgeTable(ka, kb);
        const float stepD = float(nx);
        const float stepS = float(tx);
        for (; x < xStop; ++x) {
            const float k = float(x - xFirst);
            const float dk = d + stepD * k;
            float cover = narrow ? inside(dk + h) - inside(dk - h) : inside(h - std::abs(dk));
            if (nearEnd || dashes) {
                const float sk = s + stepS * k;
                if (nearEnd)
                    cover *= shortPiece ? inside(sk) - inside(sk - len) : inside(std::min(sk, len - sk));
                if (dashes) {
                    const float shifted = sk + dashes->period;
                    const float u = shifted - dashes->period * float(int(shifted / dashes->period));
                    float deepest = -1e9f;
                    for (int i = 0; i < dashes->count; ++i)
                        deepest = std::max(deepest, std::min(u - dashes->start[i], dashes->end[i] - u));
                    deepest = std::min({deepest, sk + dashes->gapBefore / 2 - hi, len - sk - hi});
                    cover *= inside(deepest);
                }
            }
            const quint32 alpha = quint32(std::clamp(cover, 0.0f, 1.0f) * 256.0f);
            if (alpha == 0)
                continue;
            quint32 &pixel = line[x];
            if (alpha >= 255 && opaque) {
                pixel = color | opaqueMask;
            } else if (opaque) {
                const quint32 part = std::min(alpha, 255u);
                pixel = drawRasterInterpolate(color, part, pixel, 255 - part) | opaqueMask;
            } else {
                const quint32 source = drawRasterByteMul(color, std::min(alpha, 255u));
                pixel = (source + drawRasterByteMul(pixel, qAlpha(~source))) | opaqueMask;
            }
        }
    };
    // One row as the general case works it: every pixel within reach,
    // its ends and dashes per pixel.
    const auto generalRow = [&](int y) QZ_DRAW_RASTER_INLINE {
        const double cy = y + 0.5 - a.y();
        // Pixel x has its centre at x + 0.5; the clip's columns all count.
        double from = clipLeft;
        double to = clipEnd + 1;
        const double offsetN = ny * cy;
        if (acrossFlat) {
            if (std::abs(offsetN) >= reachN)
                return;
        } else {
            const double x0 = (-reachN - offsetN) * inverseN;
            const double x1 = (reachN - offsetN) * inverseN;
            from = std::max(from, std::min(x0, x1) + a.x());
            to = std::min(to, std::max(x0, x1) + a.x());
        }
        const double offsetT = ty * cy;
        if (alongFlat) {
            if (offsetT <= -hi || offsetT >= length + hi)
                return;
        } else {
            const double x0 = (-hi - offsetT) * inverseT;
            const double x1 = (length + hi - offsetT) * inverseT;
            from = std::max(from, std::min(x0, x1) + a.x());
            to = std::min(to, std::max(x0, x1) + a.x());
        }
        int xFirst = 0;
        int xEnd = 0;
        if (!drawRasterCentresWithin(from, to, xFirst, xEnd))
            return;
        auto *line = reinterpret_cast<quint32 *>(m_bits + y * m_bytesPerLine);
        const double cx = xFirst + 0.5 - a.x();
        float d = float(nx * cx + offsetN);
        float s = float(tx * cx + offsetT);
        const float stepS = float(tx);
        // Rows clear of the ends take no part of them.
        const float sLast = s + stepS * float(xEnd - 1 - xFirst);
        // Rows clear of the ends take no part of them; dashes bring their
        // own ends (the line starts on one and ends within a gap).
        const bool nearEnd = !dashes && (std::min(s, sLast) < hi || std::max(s, sLast) > len - hi);
        const int xStop = std::min(xEnd, m_clip.left() + m_clip.width());
        int x = std::max(xFirst, m_clip.left());
#if defined(__SSE2__)
        // Four pixels at a time, the edges worked out exactly; a group may
        // run past the row's last touched pixel (within the clip), since a
        // pixel out of reach comes out as it was.
        if (opaque) {
            const int groupEnd = m_clip.left() + m_clip.width() - 3;
            for (; x < xStop && x < groupEnd; x += 4) {
                const __m128 k = _mm_add_ps(_mm_set1_ps(float(x - xFirst)), lanes);
                const __m128 dk = _mm_add_ps(_mm_set1_ps(d), _mm_mul_ps(stepD4, k));
                // Inside a strip at least a pixel's reach wide only the
                // nearer edge counts: the part inside is that of the
                // distance to it.
                const __m128 fromEdge = _mm_sub_ps(h4, _mm_andnot_ps(signMask, dk));
                __m128 cover = narrow ? _mm_sub_ps(m_lineKernel.below(_mm_add_ps(dk, h4)),
                                                   m_lineKernel.below(_mm_sub_ps(dk, h4)))
                                      : m_lineKernel.below(fromEdge);
                if (nearEnd || dashes) {
                    const __m128 sk = _mm_add_ps(_mm_set1_ps(s), _mm_mul_ps(stepS4, k));
                    if (nearEnd) {
                        const __m128 fromEnd = _mm_min_ps(sk, _mm_sub_ps(len4, sk));
                        cover = _mm_mul_ps(cover, shortPiece ? _mm_sub_ps(m_lineKernel.below(sk),
                                                                          m_lineKernel.below(_mm_sub_ps(sk, len4)))
                                                             : m_lineKernel.below(fromEnd));
                    }
                    if (dashes)
                        cover = _mm_mul_ps(cover, dashFactor(sk));
                }
                auto *pixels = reinterpret_cast<__m128i *>(line + x);
                _mm_storeu_si128(pixels, drawRasterBlend4(_mm_loadu_si128(pixels), cover, blend4));
            }
        }
#endif
        pixelsOneByOne(line, x, xStop, xFirst, d, s, nearEnd);
    };
#if defined(__SSE2__)
    // A level line: every row has the same pixels at the same places along
    // it, so what its ends and dashes keep of each is worked out once for
    // all its rows, and a row multiplies in only its distance across.
    if (opaque && ty == 0 && !alongFlat) {
        const double x0 = -hi * inverseT;
        const double x1 = (length + hi) * inverseT;
        const double from = std::max(clipLeft, std::min(x0, x1) + a.x());
        const double to = std::min(clipEnd + 1, std::max(x0, x1) + a.x());
        int xFirst = 0;
        int xEnd = 0;
        if (!drawRasterCentresWithin(from, to, xFirst, xEnd))
            return;
        const double cx = xFirst + 0.5 - a.x();
        const float s = float(tx * cx);
        const float sLast = s + float(tx) * float(xEnd - 1 - xFirst);
        const bool nearEnd = !dashes && (std::min(s, sLast) < hi || std::max(s, sLast) > len - hi);
        const int xStop = std::min(xEnd, m_clip.left() + m_clip.width());
        const int xStart = std::max(xFirst, m_clip.left());
        const int groupEnd = m_clip.left() + m_clip.width() - 3;
        const int groups = xStart < std::min(xStop, groupEnd) ? (std::min(xStop, groupEnd) - xStart + 3) / 4 : 0;
        if (nearEnd || dashes) {
            m_alongEnds.resize(size_t(groups));
            m_alongDashes.resize(size_t(groups));
        }
        m_alongKept.resize(size_t(groups));
        for (int g = 0; g < groups; ++g) {
            const __m128 k = _mm_add_ps(_mm_set1_ps(float(xStart + 4 * g - xFirst)), lanes);
            const __m128 sk = _mm_add_ps(_mm_set1_ps(s), _mm_mul_ps(stepS4, k));
            __m128 kept = _mm_set1_ps(1.0f);
            if (nearEnd) {
                const __m128 fromEnd = _mm_min_ps(sk, _mm_sub_ps(len4, sk));
                const __m128 end = shortPiece ? _mm_sub_ps(m_lineKernel.below(sk),
                                                           m_lineKernel.below(_mm_sub_ps(sk, len4)))
                                              : m_lineKernel.below(fromEnd);
                _mm_storeu_ps(m_alongEnds[size_t(g)].f, end);
                kept = end;
            }
            if (dashes) {
                const __m128 dash = dashFactor(sk);
                _mm_storeu_ps(m_alongDashes[size_t(g)].f, dash);
                kept = _mm_mul_ps(kept, dash);
            }
            // A group none of whose pixels is kept stays as it is.
            m_alongKept[size_t(g)] = _mm_movemask_ps(_mm_cmpgt_ps(kept, _mm_setzero_ps())) != 0;
        }
        const __m128i solid4 = _mm_set1_epi32(int(color | opaqueMask));
        for (int y = yFirst; y < yEnd; ++y) {
            const double cy = y + 0.5 - a.y();
            const double offsetN = ny * cy;
            if (std::abs(offsetN) >= reachN)
                continue;
            const float d = float(nx * cx + offsetN);
            const __m128 d4 = _mm_set1_ps(d);
            const __m128 across = narrow ? _mm_sub_ps(m_lineKernel.below(_mm_add_ps(d4, h4)),
                                                      m_lineKernel.below(_mm_sub_ps(d4, h4)))
                                         : m_lineKernel.below(_mm_sub_ps(h4, _mm_andnot_ps(signMask, d4)));
            auto *line = reinterpret_cast<quint32 *>(m_bits + y * m_bytesPerLine);
            for (int g = 0; g < groups; ++g) {
                if (!m_alongKept[size_t(g)])
                    continue;
                __m128 cover = across;
                if (nearEnd)
                    cover = _mm_mul_ps(cover, _mm_loadu_ps(m_alongEnds[size_t(g)].f));
                if (dashes)
                    cover = _mm_mul_ps(cover, _mm_loadu_ps(m_alongDashes[size_t(g)].f));
                const __m128i alpha = drawRasterAlpha4(cover);
                auto *pixels = reinterpret_cast<__m128i *>(line + xStart + 4 * g);
                const bool full = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(0x00ff00ff))) == 0xffff;
                _mm_storeu_si128(pixels, full ? solid4 : drawRasterBlendAlpha4(_mm_loadu_si128(pixels), alpha, blend4));
            }
            pixelsOneByOne(line, xStart + 4 * groups, xStop, xFirst, d, s, nearEnd);
        }
        return;
    }
    // Zoomed out most lines run steeply and light a few pixels a row. Their
    // rows clear of the ends (and inside a dash, or wholly in a gap) depend
    // only on the distance across, so they are stepped down the rows with
    // none of the per-pixel work along the line: each row's coverages are
    // those of where its centre falls within a pixel, worked out once per
    // 1/128 pixel (within three levels of the row's own), and a dash or gap is
    // asked again only when the rows leave it. A short solid piece (a
    // dash of an ellipse) has too few rows to pay for its steps: its rows
    // are worked out as they are.
    if (opaque && !acrossFlat && std::abs(ty) > std::abs(tx) && (dashes || yEnd - yFirst > kDrawRasterSteppedRows)) {
        const double slopeX = -ny * inverseN;
        const double reachX = reachN * std::abs(inverseN);
        const double inverseTy = 1 / ty;
        // How far along the line a row's touched pixels reach from its centre.
        const double spreadS = reachX * std::abs(tx) + 1.0 / 64;
        const int clipStop = m_clip.left() + m_clip.width();
        const int groupEnd = clipStop - 3;
        const int groups = (int(2 * reachX) + 2 + 3) / 4;
        const bool tabled = groups <= kMaxPhaseGroups;
        // Lines of one direction and width (a parallel's, a dashed line's
        // pieces) share the steps worked out.
        if (tabled && (std::abs(m_phaseNx - nx) > 1e-12 || m_phaseHalf != half)) {
            std::fill(m_phaseKind.begin(), m_phaseKind.end(), quint8(0));
            m_phaseNx = nx;
            m_phaseHalf = half;
        }
        const auto phaseRow = [&](int j) QZ_DRAW_RASTER_INLINE {
            const size_t first = size_t(j) * size_t(groups);
            if (m_phaseKind[first] == 0) {
                const float d0 = float(nx * (1 - double(j) / kPhases - reachX));
                for (int g = 0; g < groups; ++g) {
                    const __m128 k = _mm_add_ps(_mm_set1_ps(float(4 * g)), lanes);
                    const __m128 dk = _mm_add_ps(_mm_set1_ps(d0), _mm_mul_ps(stepD4, k));
                    const __m128 cover = narrow ? _mm_sub_ps(m_lineKernel.below(_mm_add_ps(dk, h4)),
                                                             m_lineKernel.below(_mm_sub_ps(dk, h4)))
                                                : m_lineKernel.below(_mm_sub_ps(h4, _mm_andnot_ps(signMask, dk)));
                    const __m128i alpha = drawRasterAlpha4(cover);
                    _mm_storeu_ps(m_phaseCover[first + size_t(g)].f, cover);
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(&m_phaseAlpha[4 * (first + size_t(g))]), alpha);
                    const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
                    const int full = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(0x00ff00ff)));
                    m_phaseKind[first + size_t(g)] = none == 0xffff ? kPhaseNone : full == 0xffff ? kPhaseFull
                                                                                                 : kPhaseBlend;
                }
            }
            return first;
        };
        const quint32 solid = color | opaqueMask;
        const __m128i solid4 = _mm_set1_epi32(int(solid));
        // Rows in the order the line runs, so that along it the rows only
        // move on and a dash or gap holds until a known point.
        const int step = inverseTy > 0 ? 1 : -1;
        const int yFrom = step > 0 ? yFirst : yEnd - 1;
        const int yTo = step > 0 ? yEnd : yFirst - 1;
        DrawRasterRow held = DrawRasterRow::Mixed;
        double holdsUntil = -1e300;
        const double aheadX = slopeX * step * kDrawRasterRowsAhead - reachX;
        for (int y = yFrom; yFirst < yEnd && y != yTo; y += step) {
            const double cy = y + 0.5 - a.y();
            if (const int ahead = y + step * kDrawRasterRowsAhead; ahead >= yFirst && ahead < yEnd)
                drawRasterPrefetch(m_bits + ahead * m_bytesPerLine,
                                   int(std::clamp(a.x() + slopeX * cy + aheadX, clipLeft, clipEnd)));
            const double sCentre = cy * inverseTy;
            const double sLo = sCentre - spreadS;
            const double sHi = sCentre + spreadS;
            DrawRasterRow state;
            if (dashes) {
                if (sHi > holdsUntil)
                    held = drawRasterDashRow(*dashes, sLo, sHi, hi, len, &holdsUntil);
                state = held;
            } else {
                state = sLo >= hi && sHi <= len - hi ? DrawRasterRow::On : DrawRasterRow::Mixed;
            }
            if (state == DrawRasterRow::Off)
                continue;
            if (state == DrawRasterRow::Mixed && !dashes) {
                generalRow(y);
                continue;
            }
            const double centre = a.x() + slopeX * cy;
            auto *line = reinterpret_cast<quint32 *>(m_bits + y * m_bytesPerLine);
            if (tabled) {
                const double q = centre - reachX - 0.5;
                const int whole = drawRasterFloor(q);
                const double below = whole;
                const int xFirst = whole + 1;
                if (xFirst >= m_clip.left() && xFirst + 4 * groups <= clipStop) {
                    const size_t first = phaseRow(int((q - below) * kPhases + 0.5));
                    if (state == DrawRasterRow::Mixed) {
                        // Across a dash's end: the row's steps, each pixel
                        // taking its part of the dash along the line.
                        const float s0 = float(tx * (xFirst + 0.5 - a.x()) + ty * cy);
                        for (int g = 0; g < groups; ++g) {
                            if (m_phaseKind[first + size_t(g)] == kPhaseNone)
                                continue;
                            const __m128 k = _mm_add_ps(_mm_set1_ps(float(4 * g)), lanes);
                            const __m128 sk = _mm_add_ps(_mm_set1_ps(s0), _mm_mul_ps(stepS4, k));
                            const __m128 cover =
                                _mm_mul_ps(_mm_loadu_ps(m_phaseCover[first + size_t(g)].f), dashFactor(sk));
                            auto *pixels = reinterpret_cast<__m128i *>(line + xFirst + 4 * g);
                            _mm_storeu_si128(pixels, drawRasterBlend4(_mm_loadu_si128(pixels), cover, blend4));
                        }
                        continue;
                    }
                    for (int g = 0; g < groups; ++g) {
                        const quint8 kind = m_phaseKind[first + size_t(g)];
                        if (kind == kPhaseNone)
                            continue;
                        auto *pixels = reinterpret_cast<__m128i *>(line + xFirst + 4 * g);
                        _mm_storeu_si128(pixels, kind == kPhaseFull
                                                     ? solid4
                                                     : drawRasterBlendAlpha4(_mm_loadu_si128(pixels),
                                                                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                                                                                 &m_phaseAlpha[4 * (first + size_t(g))])),
                                                                             blend4));
                    }
                    continue;
                }
            }
            if (state == DrawRasterRow::Mixed) {
                generalRow(y);
                continue;
            }
            const double from = std::max(clipLeft, centre - reachX);
            const double to = std::min(clipEnd + 1, centre + reachX);
            int xFirst = 0;
            int xEnd = 0;
            if (!drawRasterCentresWithin(from, to, xFirst, xEnd))
                continue;
            const float d = float(nx * (xFirst + 0.5 - a.x()) + ny * cy);
            const int xStop = std::min(xEnd, clipStop);
            int x = std::max(xFirst, m_clip.left());
            for (; x < xStop && x < groupEnd; x += 4) {
                const __m128 k = _mm_add_ps(_mm_set1_ps(float(x - xFirst)), lanes);
                const __m128 dk = _mm_add_ps(_mm_set1_ps(d), _mm_mul_ps(stepD4, k));
                const __m128 cover = narrow ? _mm_sub_ps(m_lineKernel.below(_mm_add_ps(dk, h4)),
                                                         m_lineKernel.below(_mm_sub_ps(dk, h4)))
                                            : m_lineKernel.below(_mm_sub_ps(h4, _mm_andnot_ps(signMask, dk)));
                auto *pixels = reinterpret_cast<__m128i *>(line + x);
                _mm_storeu_si128(pixels, drawRasterBlend4(_mm_loadu_si128(pixels), cover, blend4));
            }
            if (x < xStop)
                prepareEdgeTable(ka, kb);
            for (; x < xStop; ++x) {
                const float dk = d + float(nx) * float(x - xFirst);
                const float cover = narrow ? inside(dk + h) - inside(dk - h) : inside(h - std::abs(dk));
                const quint32 alpha = std::min(quint32(std::clamp(cover, 0.0f, 1.0f) * 256.0f), 255u);
                if (alpha == 0)
                    continue;
                quint32 &pixel = line[x];
                pixel = (alpha == 255 ? color : drawRasterInterpolate(color, alpha, pixel, 255 - alpha)) | opaqueMask;
            }
        }
        return;
    }
#endif
    for (int y = yFirst; y < yEnd; ++y)
        generalRow(y);
}

void QZDrawRaster::beginShape()
{
    m_edges.clear();
    m_minX = m_minY = 1e300;
    m_maxX = m_maxY = -1e300;
}

void QZDrawRaster::addLineQuad(QPointF a, QPointF b, double halfWidth)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return;
    const QPointF n(-d.y() / length * halfWidth, d.x() / length * halfWidth);
    const QPointF quad[4] = {a + n, b + n, b - n, a - n};
    addPolygon(quad, 4);
}

void QZDrawRaster::addPolygon(const QPointF *points, int count)
{
    // Every contour turns the same way, so overlaps add up rather than cancel.
    if (drawRasterArea2(points, count) >= 0) {
        for (int i = 0; i < count; ++i)
            addEdge(points[i], points[(i + 1) % count]);
    } else {
        for (int i = count; i > 0; --i)
            addEdge(points[i % count], points[i - 1]);
    }
}

void QZDrawRaster::addEdge(QPointF a, QPointF b)
{
    const double top = m_clip.top();
    const double bottom = m_clip.top() + m_clip.height();
    const double left = m_clip.left();
    const double right = m_clip.left() + m_clip.width();
    if (a.y() == b.y() || m_clip.isEmpty())
        return;
    // Rows outside the clip are not kept.
    if ((a.y() <= top && b.y() <= top) || (a.y() >= bottom && b.y() >= bottom))
        return;
    const auto atY = [](QPointF p, QPointF q, double y) {
        return QPointF(p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y()), y);
    };
    if (a.y() < top)
        a = atY(a, b, top);
    else if (a.y() > bottom)
        a = atY(a, b, bottom);
    if (b.y() < top)
        b = atY(b, a, top);
    else if (b.y() > bottom)
        b = atY(b, a, bottom);
    // Beside the clip an edge is laid on its side: what lies left of it
    // still covers everything to its right, what lies right covers nothing.
    QPointF parts[4] = {a};
    int count = 1;
    const auto crossAt = [&](double x) {
        const QPointF &p = parts[count - 1];
        if ((p.x() < x) != (b.x() < x) && p.x() != x && b.x() != x)
            parts[count++] = QPointF(x, p.y() + (b.y() - p.y()) * (x - p.x()) / (b.x() - p.x()));
    };
    if (a.x() <= b.x()) {
        crossAt(left);
        crossAt(right);
    } else {
        crossAt(right);
        crossAt(left);
    }
    parts[count++] = b;
    for (int i = 0; i + 1 < count; ++i) {
        const double x0 = std::clamp(parts[i].x(), left, right);
        const double x1 = std::clamp(parts[i + 1].x(), left, right);
        const double y0 = parts[i].y();
        const double y1 = parts[i + 1].y();
        if (y0 == y1)
            continue;
        if (y0 < y1)
            m_edges.push_back({float(x0), float(y0), float(x1), float(y1), float((x1 - x0) / (y1 - y0)), 1.0f});
        else
            m_edges.push_back({float(x1), float(y1), float(x0), float(y0), float((x1 - x0) / (y1 - y0)), -1.0f});
        m_minX = std::min({m_minX, x0, x1});
        m_maxX = std::max({m_maxX, x0, x1});
        m_minY = std::min({m_minY, y0, y1});
        m_maxY = std::max({m_maxY, y0, y1});
    }
}

void QZDrawRaster::fillShape(QRgb color)
{
    if (m_edges.empty() || qAlpha(color) == 0)
        return;
    const int originX = int(std::floor(m_minX));
    const int width = int(std::ceil(m_maxX)) - originX;
    const int yFirst = int(std::floor(m_minY));
    const int yEnd = int(std::ceil(m_maxY));
    if (yEnd <= yFirst)
        return;
    // One row of cells at a time, every edge that crosses it summed in,
    // so the cells stay in the cache however tall the shape.
    if (m_cells.size() < size_t(width) + 2)
        m_cells.resize(size_t(width) + 2, 0.0f);
    float *row = m_cells.data();
    std::sort(m_edges.begin(), m_edges.end(), [](const Edge &a, const Edge &b) { return a.y0 < b.y0; });
    m_active.clear();
    size_t next = 0;
    const float maxX = float(width);
    const float left = float(originX);
    // Pixels right of the clip hold only the sums that carry past it.
    const int lastPixel = std::min(width, m_clip.left() + m_clip.width() - originX) - 1;
    const bool opaque = qAlpha(color) == 255;
#if defined(__SSE2__)
    const DrawRasterBlend4 shapeBlend(color, 0);
#endif
    for (int y = yFirst; y < yEnd; ++y) {
        const float rowTop = float(y);
        const float rowBottom = float(y + 1);
        while (next < m_edges.size() && m_edges[next].y0 < rowBottom)
            m_active.push_back(m_edges[next++]);
        int from = INT_MAX;
        int to = -1;
        for (size_t i = 0; i < m_active.size();) {
            const Edge &e = m_active[i];
            const float ya = std::max(rowTop, e.y0);
            const float yb = std::min(rowBottom, e.y1);
            if (yb > ya) {
                const float xa = std::clamp((ya == e.y0 ? e.x0 : e.x0 + e.dxdy * (ya - e.y0)) - left, 0.0f, maxX);
                const float xb = std::clamp((yb == e.y1 ? e.x1 : e.x0 + e.dxdy * (yb - e.y0)) - left, 0.0f, maxX);
                accumulate(row, xa, xb, (yb - ya) * e.dir, from, to);
            }
            if (e.y1 <= rowBottom) {
                m_active[i] = m_active.back();
                m_active.pop_back();
            } else {
                ++i;
            }
        }
        if (from > to)
            continue;
        // The row some way down is asked for where this one lies.
        if (y + kDrawRasterRowsAhead < std::min(yEnd, m_clip.top() + m_clip.height())) {
            const uchar *ahead = m_bits + (y + kDrawRasterRowsAhead) * m_bytesPerLine;
            const int clipLast = m_clip.left() + m_clip.width() - 1;
            drawRasterPrefetch(ahead, std::clamp(originX + from, m_clip.left(), clipLast));
            drawRasterPrefetch(ahead, std::clamp(originX + to, m_clip.left(), clipLast));
        }
        auto *line = reinterpret_cast<quint32 *>(m_bits + y * m_bytesPerLine) + originX;
        float sum = 0;
        const int end = std::min(to, lastPixel);
        int x = from;
#if defined(__SSE2__)
        if (opaque) {
            // Four pixels at a time: the running sum taken cell by cell as
            // below, the coverages blended together (full coverage comes
            // out as the colour, none as the pixel it was).
            alignas(16) float sums[4];
            for (; x + 3 <= end; x += 4) {
                for (int k = 0; k < 4; ++k) {
                    sum += row[x + k];
                    sums[k] = sum;
                }
                _mm_storeu_ps(row + x, _mm_setzero_ps());
                const __m128i alpha = drawRasterAlpha4(_mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_load_ps(sums)));
                auto *pixels = reinterpret_cast<__m128i *>(line + x);
                _mm_storeu_si128(pixels, drawRasterBlendAlpha4(_mm_loadu_si128(pixels), alpha, shapeBlend));
            }
        }
#endif
        for (; x <= to; ++x) {
            sum += row[x];
            row[x] = 0;
            if (x > end)
                continue;
            const float cover = std::abs(sum);
            if (cover >= 1.0f && opaque) {
                line[x] = color;
                continue;
            }
            const quint32 alpha = cover >= 1.0f ? 255u : quint32(cover * 256.0f);
            if (alpha == 0)
                continue;
            quint32 &pixel = line[x];
            if (opaque) {
                pixel = drawRasterInterpolate(color, alpha, pixel, 255 - alpha);
            } else {
                const quint32 source = drawRasterByteMul(color, alpha);
                pixel = source + drawRasterByteMul(pixel, qAlpha(~source));
            }
        }
        if (m_opaqueTarget)
            for (int x = from; x <= end; ++x)
                line[x] |= 0xff000000u;
    }
}

// The signed area of one edge's part within a row into the cells it
// crosses: a cell gets the part of the row's coverage change that falls in
// it, the next the rest, so the running sum along the row is the area
// covered (x in the row's cells, from its top to its bottom).
void QZDrawRaster::accumulate(float *row, float x, float xNext, float d, int &from, int &to)
{
    const float xa = std::min(x, xNext);
    const float xb = std::max(x, xNext);
    const float xaFloor = std::floor(xa);
    const int xai = int(xaFloor);
    const float xbCeil = std::ceil(xb);
    const int xbi = int(xbCeil);
    from = std::min(from, xai);
    if (xbi <= xai + 1) {
        // Within one pixel column: split at the edge's middle.
        const float middle = 0.5f * (x + xNext) - xaFloor;
        row[xai] += d - d * middle;
        row[xai + 1] += d * middle;
        to = std::max(to, xai + 1);
        return;
    }
    const float s = 1.0f / (xb - xa);
    const float xaFrac = xa - xaFloor;
    const float a0 = 0.5f * s * (1.0f - xaFrac) * (1.0f - xaFrac);
    const float xbFrac = xb - xbCeil + 1.0f;
    const float am = 0.5f * s * xbFrac * xbFrac;
    row[xai] += d * a0;
    if (xbi == xai + 2) {
        row[xai + 1] += d * (1.0f - a0 - am);
    } else {
        const float a1 = s * (1.5f - xaFrac);
        row[xai + 1] += d * (a1 - a0);
        for (int xi = xai + 2; xi < xbi - 1; ++xi)
            row[xi] += d * s;
        const float a2 = a1 + float(xbi - xai - 3) * s;
        row[xbi - 1] += d * (1.0f - a2 - am);
    }
    row[xbi] += d * am;
    to = std::max(to, xbi);
}

} // namespace qz
