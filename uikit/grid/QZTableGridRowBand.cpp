#include "uikit/grid/QZTableGridRowBand.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qz {

namespace {

// A scanline of pixels copied with stores that bypass the cache where the
// line is long: the frame is written once and read by nobody before it is
// shown, so reading each line into the cache first only costs time.
void streamPixels(quint32 *to, const quint32 *from, int count)
{
#if defined(__SSE2__)
    if (count >= 64) {
        while ((reinterpret_cast<std::uintptr_t>(to) & 15) != 0 && count > 0) {
            *to++ = *from++;
            --count;
        }
        for (; count >= 4; count -= 4, to += 4, from += 4)
            _mm_stream_si128(reinterpret_cast<__m128i *>(to),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(from)));
    }
#endif
    std::memcpy(to, from, size_t(count) * sizeof(quint32));
}

bool bandTargetFormat(QImage::Format format)
{
    // Opaque pixels are the same bytes in all three.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QZTableGridRowBand::QZTableGridRowBand() = default;

QZTableGridRowBand::~QZTableGridRowBand()
{
    if (m_painter)
        m_painter->end();
}

QPainter *QZTableGridRowBand::begin(QPainter &target, const QRect &pixels)
{
    m_target = nullptr;
    QPaintEngine *engine = target.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || pixels.isEmpty())
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (!bandTargetFormat(image->format()) || target.compositionMode() != QPainter::CompositionMode_SourceOver
        || target.opacity() != 1.0)
        return nullptr;

    // What the painter may touch: its system clip (a widget's visible part,
    // in device pixels), its own clip, the image.
    const QTransform toDevice = target.deviceTransform();
    QRegion visible = engine->systemClip();
    if (visible.isEmpty())
        visible = QRegion(image->rect());
    else
        visible &= image->rect();
    if (target.hasClipping())
        visible &= toDevice.map(target.clipRegion());
    visible &= pixels;
    if (visible.isEmpty())
        return nullptr;

    // Fonts are sized for the target's resolution.
    const QPaintDevice *logical = target.device();
    const int dpiX = logical ? logical->logicalDpiX() : image->logicalDpiX();
    const int dpiY = logical ? logical->logicalDpiY() : image->logicalDpiY();
    if (m_image.width() < pixels.width() || m_image.height() < pixels.height() || m_image.logicalDpiX() != dpiX
        || m_image.logicalDpiY() != dpiY) {
        if (m_painter)
            m_painter->end();
        m_painter.reset();
        m_image = QImage(std::max(m_image.width(), pixels.width()), std::max(m_image.height(), pixels.height()),
                         QImage::Format_ARGB32_Premultiplied);
        m_image.setDotsPerMeterX(qRound(dpiX / 0.0254));
        m_image.setDotsPerMeterY(qRound(dpiY / 0.0254));
        m_painter = std::make_unique<QPainter>(&m_image);
    }
    QPainter &band = *m_painter;
    band.setClipping(false);
    band.setCompositionMode(QPainter::CompositionMode_SourceOver);
    band.setOpacity(1.0);
    band.setRenderHints(~QPainter::RenderHints(), false);
    band.setRenderHints(target.renderHints());
    if (band.font() != target.font())
        band.setFont(target.font());
    band.setPen(target.pen());
    band.setBrush(target.brush());
    band.setBackground(target.background());
    band.setBackgroundMode(target.backgroundMode());
    band.setLayoutDirection(target.layoutDirection());
    band.setTransform(toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
    m_target = image;
    m_pixels = pixels;
    m_visible = std::move(visible);
    return &band;
}

bool QZTableGridRowBand::fillWithLine(const QImage &line, int offset)
{
    if (!m_target || offset < 0 || line.width() < offset + m_pixels.width() || line.height() < 1
        || line.depth() != 32)
        return false;
    const uchar *from = line.constScanLine(0) + size_t(offset) * sizeof(quint32);
    const size_t bytes = size_t(m_pixels.width()) * sizeof(quint32);
    // The band's painter owns these bytes as the target's owns its own.
    uchar *bits = const_cast<uchar *>(m_image.constBits());
    for (int y = 0; y < m_pixels.height(); ++y)
        std::memcpy(bits + y * m_image.bytesPerLine(), from, bytes);
    return true;
}

void QZTableGridRowBand::commit()
{
    if (!m_target)
        return;
    // The painter writes into these very bytes; asking for writable ones
    // could copy the image away from under it.
    uchar *bits = const_cast<uchar *>(m_target->constBits());
    const qsizetype stride = m_target->bytesPerLine();
    for (const QRect &rect : m_visible) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto *to = reinterpret_cast<quint32 *>(bits + y * stride) + rect.left();
            const auto *from =
                reinterpret_cast<const quint32 *>(m_image.constScanLine(y - m_pixels.top())) + (rect.left() - m_pixels.left());
            streamPixels(to, from, rect.width());
        }
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
    m_target = nullptr;
}

} // namespace qz
