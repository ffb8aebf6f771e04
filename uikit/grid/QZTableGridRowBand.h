#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <memory>

class QPainter;

namespace qz {

// A grid row painted in a small image of its own and then copied into the
// painter's image once. A wide list's frame is larger than the processor's
// caches: painted in place, its fills, borders and texts each wait for
// memory, and every scanline is read before it is written. Painted here, the
// row stays in the cache until it is done and then goes to memory in one
// pass of writes that skip the cache.
class QZTableGridRowBand
{
public:
    QZTableGridRowBand();
    ~QZTableGridRowBand();
    QZTableGridRowBand(const QZTableGridRowBand &) = delete;
    QZTableGridRowBand &operator=(const QZTableGridRowBand &) = delete;

    // A painter for the device pixels `pixels` of the painter's image that
    // draws what `target` would draw there (same transform, font, pen and
    // hints), or null where the band cannot stand in for it: not a raster
    // painter on an image of 32-bit pixels, a clip or composition of its
    // own, or nothing of `pixels` inside what the painter may touch.
    // Whatever is drawn must cover the band with opaque pixels; commit()
    // puts it in place.
    QPainter *begin(QPainter &target, const QRect &pixels);
    // Fills the band begun last with the pixels of `line` from `offset` on,
    // one scanline repeated down it: what a texture fill of the band would
    // give, without the painter's work per span.
    bool fillWithLine(const QImage &line, int offset);
    // Copies the band begun last into the painter's image, within its clip.
    void commit();

private:
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    QImage *m_target = nullptr;
    QRect m_pixels;
    QRegion m_visible;
};

} // namespace qz
