#include "charts/kline/QZKlineDrawLayer.h"

#include "charts/drawing/QZKDrawTextView.h"
#include "charts/kline/QZKlineChartModel.h"
#include "charts/kline/kLine.h"
#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZDevicePixels.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qz {

QZKlineDrawLayer::QZKlineDrawLayer(const QZKlineChartModel &model)
    : m_model(model)
{
}

QZKlineDrawLayer::~QZKlineDrawLayer() = default;

// ---- Coordinates -------------------------------------------------------------------------

namespace {

// A spot's price as QString::toFloat reads it. The stored prices are plain
// decimals ("97.500"), read on every redraw for every spot: those go
// straight through the same correctly rounded conversion, anything else
// (blanks, signs, exponents, words, out of a float's range) through Qt's.
float drawLayerSpotPrice(const QString &text, bool *ok)
{
    char latin[32];
    const qsizetype n = text.size();
    bool plain = n > 0 && n < qsizetype(sizeof latin);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        plain = (c >= u'0' && c <= u'9') || c == u'.' || (c == u'-' && i == 0);
        latin[i] = char(c);
    }
    if (plain) {
        double value = 0;
        const auto read = std::from_chars(latin, latin + n, value, std::chars_format::fixed);
        const float narrow = float(value);
        if (read.ec == std::errc() && read.ptr == latin + n && std::isfinite(narrow) && (narrow != 0 || value == 0)) {
            *ok = true;
            return narrow;
        }
    }
    return text.toFloat(ok);
}

} // namespace

double QZKlineDrawLayer::offsetAtIndex(qsizetype index) const
{
    return (m_model.kLineWidth() + m_model.kLinePadding()) * double(index) + m_model.kLineWidth() / 2;
}

qsizetype QZKlineDrawLayer::indexWithOffset(double x) const
{
    const qsizetype count = m_model.records().size();
    if (count == 0)
        return 0;
    const QZKlineChartModel::Range range = m_model.visibleBarFramesRange();
    const qsizetype s = range.location < 0 || range.location >= count ? 0 : range.location;
    const double slot = m_model.kLineWidth() + m_model.kLinePadding();
    // The first visible bar's centre, in the drawings' measure.
    const double c = offsetAtIndex(s);
    qsizetype i = qsizetype(std::lround((x - c) / slot)) + s;
    if (i < 0)
        i = 0;
    return std::min(i, count - 1);
}

void QZKlineDrawLayer::ensureDateTable() const
{
    const quint64 version = m_model.recordsVersion();
    if (m_dateTableVersion == version && !m_dateTable.isEmpty())
        return;
    const QList<KLineChartRecordEntity> &records = m_model.records();
    // A live bar changes only the newest records: the dates from the first
    // changed one on are taken out and put in again.
    qsizetype first = m_dateTable.isEmpty() ? 0 : m_model.firstChangedSince(m_dateTableVersion);
    first = std::min(first, records.size());
    if (first <= 0) {
        m_dateTable.clear();
        m_dateTableOrder.clear();
        m_dateTable.reserve(records.size());
    }
    while (!m_dateTableOrder.empty() && m_dateTableOrder.back().second >= first) {
        m_dateTable.remove(m_dateTableOrder.back().first);
        m_dateTableOrder.pop_back();
    }
    m_dateSeen.clear();
    // The first record of a date stands for it.
    for (qsizetype i = first; i < records.size(); ++i) {
        if (!m_dateTable.contains(records[i].date)) {
            m_dateTable.insert(records[i].date, i);
            m_dateTableOrder.emplace_back(records[i].date, i);
        }
    }
    m_dateTableVersion = version;
}

qsizetype QZKlineDrawLayer::indexWithDate(const QString &date) const
{
    ensureDateTable();
    // A spot's date text stays the same from one redraw to the next: its
    // answer is kept by the text's storage, which is held here so it cannot
    // change or be reused while kept. A redraw then reads no text (the
    // table's texts lie all over memory, a wait on each).
    const void *storage = const_cast<QString &>(date).data_ptr().d_ptr();
    if (storage) {
        const auto seen = m_dateSeen.constFind(storage);
        if (seen != m_dateSeen.constEnd())
            return seen->index;
    }
    const auto found = m_dateTable.constFind(date);
    const qsizetype index = found == m_dateTable.constEnd() ? kNotFound : found.value();
    if (storage) {
        if (m_dateSeen.size() >= kDateSeenLimit)
            m_dateSeen.clear();
        m_dateSeen.insert(storage, {date, index});
    }
    return index;
}

double QZKlineDrawLayer::paneHeight() const
{
    return m_model.priceFrame().height();
}

void QZKlineDrawLayer::changeDrawPointWith(QZKDrawItem &item) const
{
    item.spotsCoords().clear();
    const double usable = paneHeight() - kTopBand - kBottomBand;
    const double high = m_model.maxValue();
    const double low = m_model.minValue();
    for (const QZKDrawSpot &spot : item.spotsArray()) {
        const qsizetype i = indexWithDate(spot.x);
        const double x = i == kNotFound ? 0 : offsetAtIndex(i);
        bool read = false;
        const double v = drawLayerSpotPrice(spot.y, &read);
        // A price that does not read as a number stands at mid-height.
        const bool flat = high == low || !read || !std::isfinite(v);
        const double y = flat ? kBottomBand + usable / 2 : kBottomBand + usable * (v - low) / (high - low);
        item.spotsCoords().push_back({x, y, i});
    }
}

void QZKlineDrawLayer::changeDrawSpots(QZKDrawItem &item) const
{
    const QList<KLineChartRecordEntity> &records = m_model.records();
    const std::vector<QZKDrawCoord> &coords = item.spotsCoords();
    if (records.isEmpty() || coords.empty() || qsizetype(coords.size()) != item.spotsArray().size())
        return;
    // A pane without room between its bands has no price for a height:
    // the spots keep what they hold.
    const double usable = paneHeight() - kTopBand - kBottomBand;
    if (usable <= 0)
        return;
    const double high = m_model.maxValue();
    const double low = m_model.minValue();
    for (size_t k = 0; k < coords.size(); ++k) {
        qsizetype i = coords[k].index;
        if (i == kNotFound || i < 0)
            i = 0;
        i = std::min(i, records.size() - 1);
        const double v = low + (high - low) * (double(float(coords[k].y)) - kBottomBand) / usable;
        QZKDrawSpot &spot = item.spotsArray()[qsizetype(k)];
        spot.x = records[i].date;
        spot.y = QString::asprintf("%.3f", v);
    }
}

double QZKlineDrawLayer::originX() const
{
    // Where the chart paints the first visible bar: the pane's left edge
    // plus half a bar.
    const QZKlineChartModel::Range range = m_model.visibleBarFramesRange();
    const qsizetype s = range.location < 0 ? 0 : range.location;
    return m_model.priceFrame().x() - (m_model.kLineWidth() + m_model.kLinePadding()) * double(s);
}

QPointF QZKlineDrawLayer::toDocument(QPointF point) const
{
    return QPointF(point.x() + originX(), point.y() + m_model.priceFrame().y());
}

QPointF QZKlineDrawLayer::fromDocument(QPointF documentPoint) const
{
    return QPointF(documentPoint.x() - originX(), documentPoint.y() - m_model.priceFrame().y());
}

QRectF QZKlineDrawLayer::toDocument(const QRectF &rect) const
{
    return rect.translated(originX(), m_model.priceFrame().y());
}

// ---- Items and views ---------------------------------------------------------------------

void QZKlineDrawLayer::setDrawItems(const QList<QZKDrawItemPtr> &items)
{
    m_active = nullptr;
    m_placingFrom.reset();
    m_drawItems = items;
    _drawDrawView();
}

void QZKlineDrawLayer::appendDrawItem(const QZKDrawItemPtr &item)
{
    if (!item)
        return;
    m_drawItems.append(item);
    _drawDrawView();
}

QZDrawView *QZKlineDrawLayer::viewOf(const QZKDrawItemPtr &item) const
{
    for (const auto &view : m_drawViews)
        if (view->drawItem() == item)
            return view.get();
    return nullptr;
}

void QZKlineDrawLayer::_drawDrawView()
{
    if (m_active) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    std::vector<std::unique_ptr<QZDrawView>> old = std::move(m_drawViews);
    m_drawViews.clear();
    for (const QZKDrawItemPtr &item : std::as_const(m_drawItems)) {
        if (!item)
            continue;
        changeDrawPointWith(*item);
        if (item->isUnlimited() || limitedVisible(*item))
            makeView(item);
    }
    // A note being edited keeps its field through the redraw.
    for (const auto &before : old) {
        auto *note = dynamic_cast<QZKDrawTextView *>(before.get());
        if (!note || !note->isEditing())
            continue;
        if (auto *now = dynamic_cast<QZKDrawTextView *>(viewOf(note->drawItem())))
            now->adoptField(*note);
    }
}

bool QZKlineDrawLayer::limitedVisible(const QZKDrawItem &item) const
{
    const std::vector<QZKDrawCoord> &coords = item.spotsCoords();
    if (coords.empty())
        return true;
    qsizetype lowIndex = kNotFound;
    qsizetype highIndex = -1;
    double lowY = std::numeric_limits<double>::max();
    double highY = std::numeric_limits<double>::lowest();
    for (const QZKDrawCoord &c : coords) {
        if (c.index != kNotFound) {
            lowIndex = std::min(lowIndex, c.index);
            highIndex = std::max(highIndex, c.index);
        }
        lowY = std::min(lowY, c.y);
        highY = std::max(highY, c.y);
    }
    if (lowIndex == kNotFound || highIndex < 0)
        return false;
    const QRectF visible = m_model.visibleRect();
    const double left = visible.x() - originX();
    const double right = left + visible.width();
    if (offsetAtIndex(highIndex) < left || offsetAtIndex(lowIndex) > right)
        return false;
    return highY >= 0 && lowY <= paneHeight();
}

void QZKlineDrawLayer::makeView(const QZKDrawItemPtr &item)
{
    const QRectF pane = m_model.priceFrame();
    std::unique_ptr<QZDrawView> view =
        QZDrawView::drawViewWithFrame(QRectF(0, 0, pane.width(), pane.height()), item);
    view->setMaxValue(m_model.maxValue());
    view->setMinValue(m_model.minValue());
    view->setKLineWidth(m_model.kLineWidth());
    view->setKLinePadding(m_model.kLinePadding());
    view->setKChartView(this);
    view->setMaxXLocation(offsetAtIndex(m_model.records().size() - 1));
    view->setDelegate(this);
    // Its left and right edges are the pane's, in bar offsets.
    view->setBounds(QRectF(pane.x() - originX(), 0, pane.width(), pane.height()));
    m_drawViews.push_back(std::move(view));
}

void QZKlineDrawLayer::cleanDrawingViews()
{
    if (qsizetype(m_drawViews.size()) != m_drawItems.size())
        return;
    for (qsizetype i = m_drawItems.size() - 1; i >= 0; --i) {
        if (!m_drawViews[size_t(i)]->isDrawing())
            continue;
        if (m_active == m_drawViews[size_t(i)].get())
            m_active = nullptr;
        m_drawViews.erase(m_drawViews.begin() + i);
        m_drawItems.removeAt(i);
    }
}

QList<QZKDrawItemPtr> QZKlineDrawLayer::placedDrawItems() const
{
    if (qsizetype(m_drawViews.size()) != m_drawItems.size())
        return m_drawItems;
    QList<QZKDrawItemPtr> placed;
    placed.reserve(m_drawItems.size());
    for (qsizetype i = 0; i < m_drawItems.size(); ++i)
        if (!m_drawViews[size_t(i)]->isDrawing())
            placed.append(m_drawItems[i]);
    return placed;
}

QZKDrawItemPtr QZKlineDrawLayer::deleteDrawView(bool *closeEditWindow)
{
    if (closeEditWindow)
        *closeEditWindow = false;
    const auto selected =
        std::find_if(m_drawViews.begin(), m_drawViews.end(), [](const auto &v) { return v->selected(); });
    if (selected == m_drawViews.end() || !(*selected)->drawItem())
        return nullptr;
    if (closeEditWindow)
        *closeEditWindow = true;
    const qsizetype at = m_drawItems.indexOf((*selected)->drawItem());
    if (at < 0)
        return nullptr;
    QZKDrawItemPtr item = m_drawItems.takeAt(at);
    m_active = nullptr;
    _drawDrawView();
    return item;
}

bool QZKlineDrawLayer::isSelectedDrawView() const
{
    return std::any_of(m_drawViews.begin(), m_drawViews.end(), [](const auto &v) { return v->selected(); });
}

// ---- Mouse -------------------------------------------------------------------------------

bool QZKlineDrawLayer::mousePress(QPointF documentPoint, int clickCount)
{
    m_pressTaken = false;
    if (m_drawViews.empty())
        return false;
    const QPointF p = fromDocument(documentPoint);
    // The drawing being placed (the newest) takes every press, bars or not.
    QZDrawView *placing = m_drawViews.back()->isDrawing() ? m_drawViews.back().get() : nullptr;
    if (placing) {
        placing->mouseDown(p, clickCount);
        m_pressTaken = true;
        // A drag from here puts the next point where the button comes up.
        if (placing->isDrawing())
            m_placingFrom = p;
        return true;
    }
    if (!drawHasRecords())
        return false;
    // From the top down, the first drawing under the press takes it.
    QZDrawView *target = nullptr;
    for (auto it = m_drawViews.rbegin(); it != m_drawViews.rend(); ++it) {
        if ((*it)->hitTest(p)) {
            target = it->get();
            break;
        }
    }
    bool deselected = false;
    for (const auto &view : m_drawViews) {
        if (view.get() == target)
            continue;
        // Every drawing covers the whole pane: a press anywhere else ends a
        // note's editing.
        if (auto *note = dynamic_cast<QZKDrawTextView *>(view.get()))
            note->exitEditState();
        if (view->selected()) {
            view->setSelected(false);
            deselected = true;
        }
    }
    if (!target) {
        if (deselected) {
            drawViewDisSelectedLine(nullptr);
            drawViewNeedsDisplay();
        }
        return false;
    }
    if (target->mouseDown(p, clickCount))
        m_active = target;
    m_pressTaken = true;
    return true;
}

bool QZKlineDrawLayer::mouseDrag(QPointF documentPoint)
{
    if (m_placingFrom) {
        // The band follows the held button as it follows the pointer.
        m_pointer = documentPoint;
        if (!m_drawViews.empty() && m_drawViews.back()->isDrawing())
            m_drawViews.back()->mouseMoved(fromDocument(documentPoint));
        return true;
    }
    if (m_active) {
        m_active->mouseDragged(fromDocument(documentPoint));
        return true;
    }
    return m_pressTaken;
}

bool QZKlineDrawLayer::mouseRelease(QPointF documentPoint)
{
    const bool taken = m_pressTaken;
    m_pressTaken = false;
    if (const std::optional<QPointF> from = std::exchange(m_placingFrom, std::nullopt)) {
        // Released away from the press: a drag, whose end is the next point;
        // released in place: a click, and the next point waits for the next.
        const QPointF to = fromDocument(documentPoint);
        const double reach = double(QGuiApplication::styleHints()->startDragDistance());
        QZDrawView *placing = m_drawViews.empty() ? nullptr : m_drawViews.back().get();
        if (placing && placing->isDrawing() && (to - *from).manhattanLength() >= reach)
            placing->mouseDown(to, 1);
        return true;
    }
    if (QZDrawView *view = m_active) {
        m_active = nullptr;
        view->mouseUp(fromDocument(documentPoint));
        if (m_layoutPending)
            _drawDrawView();
        return true;
    }
    return taken;
}

void QZKlineDrawLayer::endDrag()
{
    m_placingFrom.reset();
    if (m_active)
        mouseRelease(toDocument(m_active->lastDragPoint()));
    m_pressTaken = false;
}

void QZKlineDrawLayer::hover(std::optional<QPointF> documentPoint)
{
    m_pointer = documentPoint;
    if (m_drawViews.empty() || !m_drawViews.back()->isDrawing())
        return;
    if (documentPoint)
        m_drawViews.back()->mouseMoved(fromDocument(*documentPoint));
    else
        drawViewNeedsDisplay();
}

void QZKlineDrawLayer::paint(QPainter &painter, double documentHeight, double offsetX) const
{
    if (m_drawViews.empty()) {
        m_still.reset();
        return;
    }
    const QRectF pane = m_model.priceFrame();
    QZDrawPaintContext context;
    context.dx = originX() - offsetX;
    context.top = documentHeight - pane.y();
    context.visible = QRectF(pane.x() - offsetX - context.dx, 0, pane.width(), pane.height());
    if (m_pointer)
        context.pointer = fromDocument(*m_pointer);
    const QRectF clip(pane.x() - offsetX, documentHeight - pane.y() - pane.height(), pane.width(), pane.height());
    painter.save();
    painter.setClipRect(clip);
    if (!paintKeepingStill(painter, context, clip)) {
        m_still.reset();
        for (const auto &view : m_drawViews)
            view->paint(painter, context);
    }
    painter.restore();
}

// ---- The drawings kept while one is dragged ------------------------------------------------

struct QZKlineDrawLayer::StillDrawings
{
    size_t key = 0;
    // Where the pictures go, in the painter's device pixels.
    QPoint at;
    QImage under;
    QImage over;
    // The parts of each picture that hold anything: laying down only those
    // leaves the same pixels (a clear pixel changes nothing) at a fraction
    // of the blend.
    QList<QRect> underParts;
    QList<QRect> overParts;
};

void QZKlineDrawLayer::setKeepsStillDrawings(bool keep)
{
    m_keepStill = keep;
    m_still.reset();
}

namespace {

// Everything a drawing's picture depends on, folded into one key: its item
// (kind, look, points, text), its selection and the chart's scale it holds.
// The tiles of a picture that hold a pixel not clear, joined along each row.
QList<QRect> stillPictureParts(const QImage &image)
{
    constexpr int kTileWidth = 64;
    constexpr int kTileHeight = 16;
    QList<QRect> parts;
    for (int top = 0; top < image.height(); top += kTileHeight) {
        const int rows = std::min(kTileHeight, image.height() - top);
        int runStart = -1;
        for (int left = 0;; left += kTileWidth) {
            const bool end = left >= image.width();
            bool used = false;
            for (int y = top; y < top + rows && !used && !end; ++y) {
                const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y)) + left;
                const int columns = std::min(kTileWidth, image.width() - left);
                for (int x = 0; x < columns; ++x)
                    if (line[x]) {
                        used = true;
                        break;
                    }
            }
            if (used && runStart < 0)
                runStart = left;
            if (!used && runStart >= 0) {
                parts.append(QRect(runStart, top, std::min(left, image.width()) - runStart, rows));
                runStart = -1;
            }
            if (end)
                break;
        }
    }
    return parts;
}

size_t stillDrawingKey(size_t seed, const QZDrawView &view)
{
    seed = qHashMulti(seed, view.selected(), view.kLineWidth(), view.kLinePadding(),
                      view.maxXLocation(), view.maxValue(), view.minValue(), view.bounds().x(), view.bounds().y(),
                      view.bounds().width(), view.bounds().height());
    const QZKDrawItem *item = view.drawItem().get();
    if (!item)
        return seed;
    seed = qHashMulti(seed, quintptr(item), item->drawType(), item->color(), item->lineWidth(), item->lineType(),
                      item->selected());
    for (const QZKDrawCoord &c : item->spotsCoords())
        seed = qHashMulti(seed, c.x, c.y, c.index);
    for (const QZKDrawTag &tag : item->tagsArray())
        seed = qHashMulti(seed, tag.content, tag.textSize);
    return seed;
}

} // namespace

bool QZKlineDrawLayer::paintKeepingStill(QPainter &painter, const QZDrawPaintContext &context,
                                         const QRectF &clip) const
{
    if (!m_keepStill || !painter.device())
        return false;
    const QTransform transform = painter.transform();
    if (transform.type() > QTransform::TxTranslate)
        return false;
    // The one drawing that changes from frame to frame, painted live: the
    // one dragged, or the one being placed (it follows the pointer).
    QZDrawView *live = nullptr;
    if (m_active && m_active->isDragging())
        live = m_active;
    else if (m_drawViews.back()->isDrawing())
        live = m_drawViews.back().get();
    qsizetype split = qsizetype(m_drawViews.size());
    for (qsizetype i = 0; i < qsizetype(m_drawViews.size()); ++i) {
        const QZDrawView *view = m_drawViews[size_t(i)].get();
        if (view == live)
            split = i;
        // A note being edited places its field as it paints.
        if (auto *note = dynamic_cast<const QZKDrawTextView *>(view); note && note->isEditing())
            return false;
    }

    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRectF deviceClip = transform.mapRect(clip);
    const QRect pixels = QRectF(deviceClip.topLeft() * ratio, deviceClip.size() * ratio).toAlignedRect();
    size_t key = qHashMulti(0, context.dx, context.top, context.visible->x(), context.visible->width(),
                            context.visible->height(), clip.x(), clip.y(), clip.width(), clip.height(),
                            transform.dx(), transform.dy(), ratio, pixels.x(), pixels.y(), pixels.width(),
                            pixels.height(), split, m_drawViews.size(),
                            QZSkinThemeManager::shareSkinManager()->skinID(), int(painter.renderHints()));
    for (const auto &view : m_drawViews)
        if (view.get() != live)
            key = stillDrawingKey(key, *view);

    if (!m_still || m_still->key != key) {
        // Pictures pay off from the second frame that shows the same
        // drawings; while they change every frame (a scroll, a zoom) they
        // are painted straight on.
        if (key != m_lastStillKey) {
            m_lastStillKey = key;
            return false;
        }
        auto still = std::make_unique<StillDrawings>();
        still->key = key;
        still->at = pixels.topLeft();
        // Drawn as the painter would draw them: the same transform and clip,
        // moved by whole device pixels so that every edge falls alike.
        const auto picture = [&](qsizetype from, qsizetype to) {
            if (from >= to || pixels.isEmpty())
                return QImage();
            QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHints(painter.renderHints());
            p.setFont(painter.font());
            p.setTransform(transform * QTransform::fromTranslate(-pixels.x() / ratio, -pixels.y() / ratio));
            p.setClipRect(clip);
            for (qsizetype i = from; i < to; ++i)
                m_drawViews[size_t(i)]->paint(p, context);
            return image;
        };
        still->under = picture(0, split);
        still->over = picture(split + 1, qsizetype(m_drawViews.size()));
        still->underParts = stillPictureParts(still->under);
        still->overParts = stillPictureParts(still->over);
        m_still = std::move(still);
    }

    const auto put = [&](const QImage &image, const QList<QRect> &parts) {
        if (image.isNull() || parts.isEmpty())
            return;
        painter.save();
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const QRect &part : parts)
            qz::drawDevicePixels(painter, QPointF(m_still->at + part.topLeft()) / ratio, image,
                                    part);
        painter.restore();
    };
    put(m_still->under, m_still->underParts);
    if (live)
        live->paint(painter, context);
    put(m_still->over, m_still->overParts);
    return true;
}

// ---- Host and delegate -------------------------------------------------------------------

bool QZKlineDrawLayer::drawHasRecords() const
{
    return !m_model.records().isEmpty();
}

void QZKlineDrawLayer::drawViewSetCursor(Qt::CursorShape shape)
{
    if (onCursor)
        onCursor(shape);
}

QWidget *QZKlineDrawLayer::drawFieldParent() const
{
    return fieldParent ? fieldParent() : nullptr;
}

QRectF QZKlineDrawLayer::drawFieldRect(const QRectF &viewRect) const
{
    const QRectF document = toDocument(viewRect);
    return documentToWidget ? documentToWidget(document) : document;
}

void QZKlineDrawLayer::drawViewNeedsDisplay()
{
    if (onNeedsDisplay)
        onNeedsDisplay();
}

void QZKlineDrawLayer::drawViewDidSelectedLine(QZDrawView *view)
{
    for (const auto &other : m_drawViews)
        if (other.get() != view)
            other->setSelected(false);
    if (onSelected)
        onSelected(view->drawItem());
    drawViewNeedsDisplay();
}

void QZKlineDrawLayer::drawViewDisSelectedLine(QZDrawView *view)
{
    (void)view;
    if (onDeselected)
        onDeselected();
}

void QZKlineDrawLayer::drawViewDragFinished(QZDrawView *view)
{
    changeDrawSpots(*view->drawItem());
    if (onDrawFinished)
        onDrawFinished();
}

void QZKlineDrawLayer::drawViewDidChange(QZDrawView *view)
{
    (void)view;
    if (onDrawChanged)
        onDrawChanged();
}

} // namespace qz
