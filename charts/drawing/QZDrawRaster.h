#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include <array>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif
#include <memory>
#include <vector>

class QPainter;

// The pixel loops built twice, for AVX2 and for any x86-64, the one the
// processor takes chosen when the program loads; their steps are inlined
// into each build (the compiler leaves a plain function out of a wider one).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define QZ_DRAW_RASTER_CLONES __attribute__((target_clones("avx2", "default")))
#define QZ_DRAW_RASTER_INLINE __attribute__((always_inline))
#else
#define QZ_DRAW_RASTER_CLONES
#define QZ_DRAW_RASTER_INLINE
#endif

namespace qz {

// The drawings' wide strokes written straight into the 32-bit image a
// painter draws on: each shape's exact area coverage per pixel, blended as
// the raster engine blends a solid colour. Qt's pen builds a general path
// and rasterises it for every stroke, which on a chart full of long lines
// costs many times the pixels it lights; here a stroke costs about its
// pixels. Only where the painter writes an image plainly: a raster engine
// on a 32-bit premultiplied or opaque image, a translation with a
// whole-number scale, one clip rectangle, full opacity, source-over.
// Anything else, and a pen one device pixel wide or thinner (Qt draws those
// as hairlines), stays with the painter.
class QZDrawRaster
{
public:
    // The writer for a painter whose clip is the given rectangle (logical),
    // or none when the painter's target is not one it can write.
    static std::unique_ptr<QZDrawRaster> forPainter(QPainter &painter, const QRectF &clip);

    // The writer in device pixels (the painter's transform is the caller's
    // to apply) for a painter whose clip is one rectangle, or none when the
    // painter's target is not one it can write.
    static std::unique_ptr<QZDrawRaster> forDevicePixels(QPainter &painter);

    // Off, there is no writer and no look-ahead: every stroke stays with the
    // painter (the benchmarks measure what the writer buys).
    static bool writesPixels();
    static void setWritesPixels(bool writes);

    // A writer onto the image's pixels: logical points map to device pixels
    // by x * scale + dx, y * scale + dy; nothing outside deviceClip changes.
    QZDrawRaster(QImage &image, double scale, double dx, double dy, const QRect &deviceClip);

    // Whether a pen of this logical width is drawn here (wider than one
    // device pixel).
    bool drawsWidth(double width) const { return width * m_scale > 1; }
    // Whether a pen of this width, with or without dashes, is drawn here as
    // an antialiasing painter draws its one-pixel lines: one device pixel
    // wide, or a zero width (always one pixel) when solid.
    bool drawsHairline(double width, bool dashed) const
    {
        return width == 0 ? !dashed : width == 1 && m_scale == 1;
    }

    // Each line a rectangle with flat ends, blended one after the other, as
    // the painter draws a list of wide lines.
    void strokeLines(const QList<QLineF> &lines, double width, QRgb color);
    // Each line dashed by the on/off lengths (logical, from its first point;
    // solid when none), as the lines of its dashes drawn one after the
    // other would come out. False, with nothing drawn, for a pattern whose
    // gaps are too narrow to keep the dashes apart (then draw the dashes).
    bool strokeDashedLines(const QList<QLineF> &lines, double width, const QList<double> &lengths, QRgb color);
    // The polylines as one shape, as the painter strokes a path with flat
    // ends and bevelled corners; a closed one (last point on the first) is
    // bevelled at its start too.
    void strokePolylines(const QList<QPolygonF> &polylines, double width, QRgb color);
    // One-pixel lines as the painter's antialiased hairline draws them (its
    // fixed-point steps along the major axis, each step's coverage split
    // between two pixels across it), each polyline's dashes running on
    // from one piece to the next and measured along the major axis. False,
    // with nothing drawn, for a pattern it cannot take.
    bool strokeHairlines(const QList<QPolygonF> &polylines, const QList<double> &lengths, QRgb color);
    // Solid one-pixel lines, each on its own as the painter's antialiased
    // hairline draws a list of lines; none of them may be of no length (the
    // painter draws a dot there).
    void strokeHairlineSegments(const QList<QLineF> &lines, QRgb color);
    // The outline of the ellipse in the rectangle, solid, as one shape;
    // false, with nothing drawn, for a pen too wide for the ellipse (then
    // the painter's).
    bool strokeEllipse(const QRectF &rect, double width, QRgb color);

    // Asks the cache for the pixels along the lines or the polyline (the
    // painter's measure) that the painter is about to draw with a pen of
    // this width, where it draws on a 32-bit image: lines a few pixels
    // across and many rows long (zoomed out) then find their pixels there
    // rather than each row waiting on memory.
    static void prefetchAlong(const QPainter &painter, const QList<QLineF> &lines, double width);
    static void prefetchAlong(const QPainter &painter, const QPolygonF &polyline, double width);

private:
    // An edge in device pixels from its top to its bottom; dir is 1 when
    // the contour runs down it.
    struct Edge
    {
        float x0, y0, x1, y1, dxdy, dir;
    };

    static constexpr int kMaxDashes = 4;
    // A dash pattern in device pixels: the "on" stretches of one period,
    // then the next period's first.
    struct Dashes
    {
        float start[kMaxDashes + 1];
        float end[kMaxDashes + 1];
        int count = 0;
        float period = 0;
        float gapBefore = 0; // the pattern's last gap, before its first dash
    };

    // A hairline pattern in 1/64 pixel: where each stretch ends, forwards
    // and backwards (a line drawn upwards runs through it backwards).
    struct HairDashes
    {
        int forward[2 * kMaxDashes] = {};
        int backward[2 * kMaxDashes] = {};
        int count = 0;
        int length = 0;
    };

    QPointF toDevice(QPointF p) const { return {p.x() * m_scale + m_dx, p.y() * m_scale + m_dy}; }
    // One hairline piece in device pixels; offset is where in the pattern
    // it starts and is moved on by it.
    QZ_DRAW_RASTER_CLONES void hairline(double x1, double y1, double x2, double y2, const HairDashes *dashes,
                                        int &offset, QRgb color);
    // One shape: its contours' edges (device pixels) are gathered, then
    // their coverage is summed per row and laid down once.
    void beginShape();
    void addEdge(QPointF a, QPointF b);
    void addPolygon(const QPointF *points, int count);
    void addLineQuad(QPointF a, QPointF b, double halfWidth);
    // A line's rectangle; with dashes only its dashes, from a dash's start
    // at a to within a gap at b.
    void prepareEdgeTable(double ka, double kb);
    QZ_DRAW_RASTER_CLONES void fillLine(QPointF a, QPointF b, double half, QRgb color, const Dashes *dashes = nullptr);
    QZ_DRAW_RASTER_CLONES void fillShape(QRgb color);
    QZ_DRAW_RASTER_CLONES static void accumulate(float *row, float x, float xNext, float d, int &from, int &to);

    uchar *m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    bool m_opaqueTarget = false;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    double m_scale = 1;
    double m_dx = 0;
    double m_dy = 0;
    QRect m_clip;

    std::vector<Edge> m_edges;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    std::vector<Edge> m_active;
#if defined(__SSE2__)
    // The same part worked out for four distances at once: the square seen
    // across the edge spreads as a trapezoid from -hi to hi, flat from -lo
    // to lo, and the part inside is its integral.
    struct DrawRasterKernel4
    {
        DrawRasterKernel4() = default;
        DrawRasterKernel4(double ka, double kb)
            : hi(_mm_set1_ps(float((ka + kb) / 2))),
              lo(_mm_set1_ps(float((ka - kb) / 2))),
              inverse(_mm_set1_ps(float(1 / (2 * ka * kb))))
        {
        }
        QZ_DRAW_RASTER_INLINE __m128 below(__m128 t) const
        {
            // Kept near the square, where the squares stay small and exact.
            t = _mm_min_ps(_mm_max_ps(t, _mm_sub_ps(_mm_setzero_ps(), hi)), hi);
            const __m128 zero = _mm_setzero_ps();
            const __m128 p = _mm_max_ps(_mm_add_ps(t, hi), zero);
            const __m128 q = _mm_max_ps(_mm_add_ps(t, lo), zero);
            const __m128 r = _mm_max_ps(_mm_sub_ps(t, lo), zero);
            const __m128 u = _mm_max_ps(_mm_sub_ps(t, hi), zero);
            const __m128 sum = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(p, p), _mm_mul_ps(q, q)),
                                          _mm_sub_ps(_mm_mul_ps(u, u), _mm_mul_ps(r, r)));
            return _mm_mul_ps(sum, inverse);
        }
        __m128 hi{}, lo{}, inverse{};
    };
    DrawRasterKernel4 m_lineKernel;
    // One value for each pixel of a group of four.
    struct DrawRasterFloat4
    {
        float f[4];
    };
    // A steep line's coverages per row by where its centre falls within a
    // pixel, in 1/kPhases steps: per step up to kMaxPhaseGroups groups of
    // four pixels, each laid down as nothing, full or blended.
    static constexpr int kPhases = 128;
    static constexpr int kMaxPhaseGroups = 4;
    std::vector<quint32> m_phaseAlpha = std::vector<quint32>(4 * (kPhases + 1) * kMaxPhaseGroups);
    std::vector<quint8> m_phaseKind = std::vector<quint8>((kPhases + 1) * kMaxPhaseGroups);
    // The same steps' coverages, for rows whose dashes take their part.
    std::vector<DrawRasterFloat4> m_phaseCover = std::vector<DrawRasterFloat4>((kPhases + 1) * kMaxPhaseGroups);
    // A level line's part kept along it per group of four pixels, by its
    // ends and by its dashes, and whether any of the group is kept.
    std::vector<DrawRasterFloat4> m_alongEnds;
    std::vector<DrawRasterFloat4> m_alongDashes;
    std::vector<quint8> m_alongKept;
    double m_phaseNx = 2;
    double m_phaseHalf = -1;
#endif
    // The part of a pixel inside one edge of a line by the distance of its
    // centre, for the last direction (64 steps and one past the end; room
    // for the last group of four).
    std::array<float, 68> m_edge{};
    double m_edgeKa = -1;
    double m_edgeKb = -1;
    // One row's cells: the coverage change at each pixel; the running sum
    // along the row is the coverage.
    std::vector<float> m_cells;
};

} // namespace qz
