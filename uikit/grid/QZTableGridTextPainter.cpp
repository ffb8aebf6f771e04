#include "uikit/grid/QZTableGridTextPainter.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZTextAlignment.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace qz {

namespace {

// The shaped line of a text at one width. A list repaints the same few
// hundred texts every 0.3 s during a push burst, so shaping and eliding each
// once keeps a repaint to what is on screen.
struct GridTextLine
{
    QStaticText text;
    double width = 0;
    double height = 0;
};

struct GridTextKey
{
    QString text;
    qint64 width; // hundredths of a point

    friend bool operator==(const GridTextKey &a, const GridTextKey &b)
    {
        return a.width == b.width && a.text == b.text;
    }
};

size_t qHash(const GridTextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.width);
}

// A line drawn on one opaque colour, cut to the pixels its glyphs changed,
// in device pixels at the painter's scale.
// offset: where the image's top-left lies from the line's drawing origin, in
// device pixels. A null image draws nothing; direct: the ink reached the
// edge of the drawing, so the line is drawn with its glyphs instead.
struct BakedLine
{
    QImage image;
    QPoint offset;
    bool direct = false;
    // The shaped line's size, so that a kept image is placed without looking
    // the line up as well.
    double lineWidth = 0;
    double lineHeight = 0;
    qsizetype bytes() const { return image.sizeInBytes() + 64; }
};

struct BakedKey
{
    QString text;
    qint64 width; // hundredths of a point
    QRgb color;
    QRgb background;
    qint64 scale; // hundredths: device pixels per point

    friend bool operator==(const BakedKey &a, const BakedKey &b)
    {
        return a.width == b.width && a.color == b.color && a.background == b.background && a.scale == b.scale
               && a.text == b.text;
    }
};

size_t qHash(const BakedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.width, key.color, key.background, key.scale);
}

// Room around the line's box in which glyphs that overhang it (bearings,
// accents) are still caught.
constexpr int kBakePad = 6;

// One image and painter kept for drawing the lines to keep: opening a
// painter costs more than drawing a short line.
class BakeCanvas
{
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 96;

    BakeCanvas() : m_image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), m_painter(&m_image)
    {
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    }

    bool fits(int w, int h) const { return w <= kWidth && h <= kHeight; }
    QPainter &painter() { return m_painter; }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    QPainter m_painter;
};

BakedLine bakeLine(const GridTextLine &line, const QFont &font, const QColor &color, const QColor &background,
                   double scale)
{
    BakedLine baked;
    baked.lineWidth = line.width;
    baked.lineHeight = line.height;
    const int w = int(std::ceil(line.width * scale)) + 2 * kBakePad;
    const int h = int(std::ceil(line.height * scale)) + 2 * kBakePad;
    static BakeCanvas canvas;
    if (!canvas.fits(w, h)) {
        baked.direct = true;
        return baked;
    }
    QPainter &painter = canvas.painter();
    const QRgb bg = background.rgba();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, w, h), background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(QPen(color));
    // Drawn as the target painter draws it: at its scale, from a whole
    // device pixel.
    painter.setTransform(QTransform::fromScale(scale, scale));
    painter.drawStaticText(QPointF(kBakePad / scale, kBakePad / scale), line.text);
    painter.resetTransform();
    const QImage &scratch = canvas.image();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb *pixels = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (pixels[x] == bg)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return baked;
    if (left == 0 || top == 0 || right == w - 1 || bottom == h - 1) {
        baked.direct = true;
        return baked;
    }
    // Opaque throughout, so a copy: no blending when it is drawn.
    baked.image = scratch.copy(left, top, right - left + 1, bottom - top + 1);
    baked.image.reinterpretAsFormat(QImage::Format_RGB32);
    baked.offset = QPoint(left - kBakePad, top - kBakePad);
    return baked;
}

class GridTextCache
{
public:
    // Beyond this many lines per font the cache starts again, so texts that
    // keep changing (prices) cannot grow it without bound.
    static constexpr qsizetype kMaxLines = 4096;
    // The images are kept in two generations: when the newer one holds this
    // many bytes it becomes the older one and the oldest goes. A line used
    // in the older one moves back to the newer, so what is on screen stays
    // while prices that came and went are dropped. A full screen of a wide
    // list is about 3 MB. An image counts its bytes over the square of its
    // scale: a HiDPI screen draws the same lines with four times the pixels,
    // and a budget of pixels would drop its screen's lines on every paint.
    static constexpr qsizetype kGenerationBytes = 8 * 1024 * 1024;

    struct FontLines
    {
        QFont font;
        // The font drawn: grey-scale antialiasing, which a drawing into an
        // image of the line reproduces exactly.
        QFont drawFont;
        QHash<GridTextKey, GridTextLine> lines;
        QHash<BakedKey, std::shared_ptr<BakedLine>> baked;
        QHash<BakedKey, std::shared_ptr<BakedLine>> olderBaked;
    };

    FontLines &fontLines(const QFont &font)
    {
        const qint64 skin = QZSkinThemeManager::shareSkinManager()->skinID();
        if (skin != m_skinID) {
            clear();
            m_skinID = skin;
        }
        if (m_last && m_last->font == font)
            return *m_last;
        for (auto &entry : m_fonts) {
            if (entry->font == font) {
                m_last = entry.get();
                return *entry;
            }
        }
        // A handful of fonts are in use; drop them all if screens keep adding.
        if (m_fonts.size() >= 16)
            clear();
        auto entry = std::make_unique<FontLines>();
        entry->font = font;
        entry->drawFont = font;
        entry->drawFont.setStyleStrategy(
            QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
        m_fonts.push_back(std::move(entry));
        m_last = m_fonts.back().get();
        return *m_last;
    }

    // A line is kept by its text and its width to the hundredth.
    static GridTextKey lineKey(const QString &text, double width) { return {text, qRound64(width * 100.0)}; }

    // shaped: set when the line was shaped now, seen at this width for the
    // first time since the lines were last dropped.
    const GridTextLine &line(FontLines &entry, const QString &text, double width, bool *shaped = nullptr)
    {
        if (const GridTextLine *found = findLine(entry, text, width))
            return *found;
        QHash<GridTextKey, GridTextLine> &lines = entry.lines;
        const GridTextKey key = lineKey(text, width);
        if (shaped)
            *shaped = true;
        if (lines.size() >= kMaxLines)
            lines.clear();
        QString single = text;
        single.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QFontMetricsF metrics(entry.drawFont);
        GridTextLine made;
        const double advance = metrics.horizontalAdvance(single);
        const bool fits = advance <= width;
        const QString shown = fits ? single : metrics.elidedText(single, Qt::ElideRight, width);
        made.text.setText(shown);
        made.text.setTextFormat(Qt::PlainText);
        made.text.setPerformanceHint(QStaticText::AggressiveCaching);
        made.text.prepare(QTransform(), entry.drawFont);
        made.width = shown.isEmpty() ? 0 : (fits ? advance : metrics.horizontalAdvance(shown));
        made.height = metrics.height();
        return lines.insert(key, made).value();
    }

    // The line shaped at this width before; null when it never was (nothing
    // is shaped).
    static const GridTextLine *findLine(const FontLines &entry, const QString &text, double width)
    {
        const auto found = entry.lines.constFind(lineKey(text, width));
        return found != entry.lines.constEnd() ? &found.value() : nullptr;
    }

    // The kept image of a line seen in the newer generation; null otherwise.
    static const std::shared_ptr<BakedLine> *findBaked(const FontLines &entry, const BakedKey &key)
    {
        auto found = entry.baked.constFind(key);
        return found != entry.baked.constEnd() ? &found.value() : nullptr;
    }

    // The image under key, taken from the older generation or drawn, after
    // findBaked() found none.
    const std::shared_ptr<BakedLine> &addBaked(FontLines &entry, const BakedKey &key, const GridTextLine &line,
                                               const QColor &color, const QColor &background, double scale)
    {
        std::shared_ptr<BakedLine> made;
        auto older = entry.olderBaked.find(key);
        if (older != entry.olderBaked.end()) {
            made = std::move(older.value());
            m_olderBytes -= made->bytes();
            m_olderWeight -= weight(*made, key);
            entry.olderBaked.erase(older);
        } else {
            made = std::make_shared<BakedLine>(bakeLine(line, entry.drawFont, color, background, scale));
        }
        const qsizetype madeWeight = weight(*made, key);
        if (m_weight + madeWeight > kGenerationBytes)
            age();
        m_bytes += made->bytes();
        m_weight += madeWeight;
        return entry.baked.insert(key, std::move(made)).value();
    }

    void clear()
    {
        // Slots that remember lines of before no longer match.
        ++m_epoch;
        m_fonts.clear();
        m_last = nullptr;
        m_bytes = 0;
        m_olderBytes = 0;
        m_weight = 0;
        m_olderWeight = 0;
    }

    qsizetype imageBytes() const { return m_bytes + m_olderBytes; }
    quint64 epoch() const { return m_epoch; }

private:
    // What an image counts against the generation's budget.
    static qsizetype weight(const BakedLine &line, const BakedKey &key)
    {
        const double scale = std::max(1.0, double(key.scale) / 100.0);
        return qsizetype(double(line.bytes()) / (scale * scale));
    }

    void age()
    {
        for (auto &entry : m_fonts) {
            entry->olderBaked = std::move(entry->baked);
            entry->baked = QHash<BakedKey, std::shared_ptr<BakedLine>>();
        }
        m_olderBytes = m_bytes;
        m_olderWeight = m_weight;
        m_bytes = 0;
        m_weight = 0;
    }

    std::vector<std::unique_ptr<FontLines>> m_fonts;
    FontLines *m_last = nullptr;
    qsizetype m_bytes = 0;
    qsizetype m_olderBytes = 0;
    qsizetype m_weight = 0;
    qsizetype m_olderWeight = 0;
    qint64 m_skinID = -1;
    quint64 m_epoch = 1;
};

// The pen of the last colour, kept so that a run of cells in one colour hands
// the painter the same pen and the painter skips the change.
const QPen &textPen(const QColor &color)
{
    static QPen pen{QColor(Qt::black)};
    const QColor wanted = color.isValid() ? color : QColor(Qt::black);
    if (pen.color() != wanted)
        pen = QPen(wanted);
    return pen;
}

GridTextCache &gridTextCache()
{
    // Painting runs on the main thread only.
    static GridTextCache cache;
    return cache;
}

// The device pixels per point of a painter that only translates and scales
// alike in both directions (a HiDPI screen, a zoomed drawing); 0 otherwise.
double uniformScale(const QTransform &device)
{
    if (device.type() > QTransform::TxScale)
        return 0;
    const double scale = device.m11();
    return scale > 0 && qFuzzyCompare(scale, device.m22()) ? scale : 0;
}

// Whether a line drawn into an image on the background gives the pixels the
// painter would: a raster painter that scales alike in both directions (if
// at all), drawing source-over at full opacity onto a widget or an image
// with alpha (both blend grey-scale glyphs the same way).
// scale: uniformScale() of its device transform.
bool canCopyLines(QPainter &painter, double scale)
{
    QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = painter.device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device)
        return false;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return false;
    if (scale <= 0)
        return false;
    switch (device->devType()) {
    case QInternal::Widget:
        return true;
    case QInternal::Image:
        return static_cast<const QImage *>(device)->hasAlphaChannel();
    default:
        return false;
    }
}

// std::round without the library call, which costs more than the rest of
// placing a kept line: half away from zero, exact for every finite value.
double textPainterRound(double x)
{
    // From 2^52 on every double is whole (and infinities, NaN stay as they are).
    if (!(std::abs(x) < 4503599627370496.0))
        return x;
    const double whole = double(qint64(x));
    const double part = x - whole;
    return part >= 0.5 ? whole + 1 : part <= -0.5 ? whole - 1 : whole;
}

} // namespace

namespace {

// What a slot holds: the key and the kept line it names (none: no match).
void remember(QZTableGridTextPainter::Slot &slot, const BakedKey &key, std::shared_ptr<const BakedLine> line,
              const void *fonts, quint64 epoch)
{
    slot.line = std::move(line);
    if (!slot.line)
        return;
    const BakedLine &baked = *static_cast<const BakedLine *>(slot.line.get());
    slot.lineWidth = baked.lineWidth;
    slot.lineHeight = baked.lineHeight;
    // The pointer only, read for prefetching: the image is not changed.
    slot.imageData = const_cast<QImage &>(baked.image).data_ptr();
    slot.bits = baked.image.constBits();
    slot.offset = baked.offset;
    slot.imageWidth = qint16(baked.image.width());
    slot.imageHeight = qint16(baked.image.height());
    slot.direct = baked.direct;
    slot.text = key.text;
    slot.width = key.width;
    slot.color = key.color;
    slot.background = key.background;
    slot.scale = key.scale;
    slot.fonts = fonts;
    slot.epoch = epoch;
}

// copies: when given, the line is not drawn through the painter at all. A
// line copied from a kept image is appended there (a line seen before is
// kept first); any other (glyphs, a clip, a line seen for the first time)
// answers false with nothing drawn, so that drawing it later does what
// drawing it now would have done.
bool drawLine(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
              const QColor &color, int alignment,
              const QZTableGridTextPainter::Background *background,
              QZTableGridTextPainter::Slot *slot = nullptr,
              std::vector<QZTableGridTextPainter::LineCopy> *copies = nullptr,
              const QZTableGridTextPainter::Target *target = nullptr)
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return true;
    GridTextCache &cache = gridTextCache();
    GridTextCache::FontLines &entry = cache.fontLines(font);
    const QZTableGridTextPainter::Target asked =
        target ? QZTableGridTextPainter::Target{} : QZTableGridTextPainter::targetOf(painter);
    const QZTableGridTextPainter::Target &on = target ? *target : asked;
    const QTransform &device = on.device;
    const double scale = on.scale;
    // A line already kept as an image is found with one look-up: the image
    // knows the line's size, so the shaped line is not looked up as well.
    const QColor ink = color.isValid() ? color : QColor(Qt::black);
    const bool copyable = background && background->color.alpha() == 255 && on.copiesLines;
    std::optional<BakedKey> bakedKey;
    const BakedLine *baked = nullptr;
    // The slot that matched: what the kept line's drawing needs is read from
    // it, not from the line's record.
    const QZTableGridTextPainter::Slot *kept = nullptr;
    if (copyable) {
        const qint64 width = qRound64(rect.width() * 100.0);
        const qint64 hundredths = qRound64(scale * 100.0);
        const QRgb inkRgb = ink.rgba();
        const QRgb backgroundRgb = background->color.rgba();
        if (slot && slot->line && slot->epoch == cache.epoch() && slot->fonts == &entry && slot->width == width
            && slot->scale == hundredths && slot->color == inkRgb && slot->background == backgroundRgb
            && slot->text == text) {
            baked = static_cast<const BakedLine *>(slot->line.get());
            kept = slot;
        } else {
            bakedKey.emplace(BakedKey{text, width, inkRgb, backgroundRgb, hundredths});
            const std::shared_ptr<BakedLine> *found = GridTextCache::findBaked(entry, *bakedKey);
            if (found)
                baked = found->get();
            if (slot)
                remember(*slot, *bakedKey, found ? *found : nullptr, &entry, cache.epoch());
        }
    }
    bool firstSight = false;
    const GridTextLine *line = nullptr;
    if (!baked && copies) {
        // A line seen before is kept now, as drawing it would; one seen for
        // the first time is left to be drawn with its glyphs.
        line = copyable ? GridTextCache::findLine(entry, text, rect.width()) : nullptr;
        if (!line)
            return false;
    } else if (!baked) {
        line = &cache.line(entry, text, rect.width(), &firstSight);
    }
    const double lineWidth = kept ? kept->lineWidth : baked ? baked->lineWidth : line->width;
    const double lineHeight = kept ? kept->lineHeight : baked ? baked->lineHeight : line->height;
    if (lineWidth <= 0)
        return true;
    const Qt::Alignment flags = alignmentFlags(static_cast<unsigned>(alignment));
    double x = rect.left();
    if (flags & Qt::AlignRight)
        x = rect.right() - lineWidth;
    else if (flags & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - lineWidth) / 2.0;
    double y = rect.top() + (rect.height() - lineHeight) / 2.0;
    // The line fits its width; only a row lower than the font needs a clip.
    // Otherwise the painter's state is not saved: a grid paints thousands of
    // cells and saving, refonting and re-penning each one costs more than the
    // glyphs. The same pen object and font are not set again.
    const bool clip = lineHeight > rect.height() || lineWidth > rect.width();
    if (scale > 0) {
        // Lines start on whole device pixels, so a kept image of one fits
        // wherever it is drawn.
        x = (textPainterRound(x * scale + device.dx()) - device.dx()) / scale;
        y = (textPainterRound(y * scale + device.dy()) - device.dy()) / scale;
    }
    // A line seen for the first time is drawn with its glyphs, which costs
    // less than drawing it into an image and copying that: prices that come
    // and go within a push burst are never kept. Seen again, it is kept.
    if (!clip && copyable && (baked || !firstSight)) {
        if (!baked) {
            const std::shared_ptr<BakedLine> &made =
                cache.addBaked(entry, *bakedKey, *line, ink, background->color, scale);
            baked = made.get();
            if (slot)
                remember(*slot, *bakedKey, made, &entry, cache.epoch());
        }
        if (!(kept ? kept->direct : baked->direct)) {
            if (kept ? !kept->bits : baked->image.isNull())
                return true;
            const QPoint offset = kept ? kept->offset : baked->offset;
            const int imageWidth = kept ? kept->imageWidth : baked->image.width();
            const int imageHeight = kept ? kept->imageHeight : baked->image.height();
            // Copied only where the background lies under every pixel of it.
            // Device pixels: the line's origin is whole; the fill covered the
            // area's edges rounded.
            const QPointF at(x + offset.x() / scale, y + offset.y() / scale);
            const double left = textPainterRound(at.x() * scale + device.dx());
            const double top = textPainterRound(at.y() * scale + device.dy());
            const QRectF area = device.mapRect(background->area);
            if (left >= textPainterRound(area.left()) && top >= textPainterRound(area.top()) &&
                left + imageWidth <= textPainterRound(area.right()) &&
                top + imageHeight <= textPainterRound(area.bottom())) {
                if (copies) {
                    const QImage &image = baked->image;
                    copies->push_back({image, QPoint(int(left), int(top)), image.constBits(), image.bytesPerLine(),
                                       image.width(), image.height()});
                    return true;
                }
                if (scale == 1.0) {
                    painter.drawImage(at, baked->image);
                    return true;
                }
                // The image is in device pixels: drawn through a transform
                // that only translates to them, so that it is copied rather
                // than resampled pixel by pixel.
                const QTransform world = painter.worldTransform();
                painter.setWorldTransform(QTransform::fromTranslate(left, top) * device.inverted() * world);
                painter.drawImage(QPointF(0, 0), baked->image);
                painter.setWorldTransform(world);
                return true;
            }
        }
    }
    if (copies)
        return false;
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    if (!line)
        line = &cache.line(entry, text, rect.width());
    if (painter.font() != entry.drawFont)
        painter.setFont(entry.drawFont);
    painter.setPen(textPen(color));
    painter.drawStaticText(QPointF(x, y), line->text);
    if (clip)
        painter.restore();
    return true;
}

} // namespace

void QZTableGridTextPainter::drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                                      const QColor &color, int alignment)
{
    drawLine(painter, rect, text, font, color, alignment, nullptr);
}

void QZTableGridTextPainter::drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                                      const QColor &color, int alignment, const Background &background)
{
    drawLine(painter, rect, text, font, color, alignment, &background);
}

void QZTableGridTextPainter::drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                                      const QColor &color, int alignment, const Background &background, Slot *slot)
{
    drawLine(painter, rect, text, font, color, alignment, &background, slot);
}

bool QZTableGridTextPainter::takeLineCopy(QPainter &painter, const QRectF &rect,
                                          const QString &text, const QFont &font,
                                          const QColor &color, int alignment,
                                          const Background &background, Slot *slot,
                                          std::vector<LineCopy> &copies, const Target *target)
{
    return drawLine(painter, rect, text, font, color, alignment, &background, slot, &copies,
                    target);
}

QZTableGridTextPainter::Target QZTableGridTextPainter::targetOf(QPainter &painter)
{
    Target target;
    target.device = painter.deviceTransform();
    target.scale = uniformScale(target.device);
    target.copiesLines = canCopyLines(painter, target.scale);
    return target;
}

static_assert(sizeof(QZTableGridTextPainter::Slot) <= 128, "a slot fits two cache lines");

void QZTableGridTextPainter::prefetch(const Slot *slot)
{
    if (!slot || !slot->line)
        return;
    // The record's image object and its shared data, which the copy reads
    // first, the text the key check compares, then the pixels.
    const char *record = static_cast<const char *>(slot->line.get());
    __builtin_prefetch(record);
    __builtin_prefetch(record + sizeof(QImage) - 1);
    if (slot->imageData) {
        __builtin_prefetch(slot->imageData);
        __builtin_prefetch(static_cast<const char *>(slot->imageData) + 64);
    }
    __builtin_prefetch(slot->text.constData());
    if (!slot->bits)
        return;
    const qsizetype bytes = qsizetype(slot->imageWidth) * slot->imageHeight * qsizetype(sizeof(QRgb));
    for (qsizetype at = 0; at < bytes; at += 64)
        __builtin_prefetch(slot->bits + at);
    __builtin_prefetch(slot->bits + bytes - 1);
}

void QZTableGridTextPainter::clearCache()
{
    gridTextCache().clear();
}

qsizetype QZTableGridTextPainter::cachedImageBytes()
{
    return gridTextCache().imageBytes();
}

} // namespace qz
