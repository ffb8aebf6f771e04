#include "charts/kline/QZKlineChart.h"

#include "charts/kline/QZKlineChartLive.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/drawing/QZDrawEditWC.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "common/QZColorHexString.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZDevicePixels.h"
#include "uikit/views/QZScroller.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

QFont chartFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10.0);
    return font;
}

} // namespace

QFont QZKlineChart::textFont()
{
    return chartFont();
}

QFont QZKlineChart::fittedFont(const QFont &font, double room,
                               const std::function<double(const QFont &)> &widthIn)
{
    const double width = widthIn(font);
    if (width <= room || room <= 0)
        return font;
    // A text scaled to the room can still be wider than it: smaller steps
    // until it fits.
    QFont fitted = font;
    for (double size = std::max(6.0, font.pointSizeF() * room / width);; size -= 0.5) {
        fitted.setPointSizeF(std::max(6.0, size));
        if (size <= 6.0 || widthIn(fitted) <= room)
            return fitted;
    }
}

namespace {

// A price tag fills the margin it stands in: a price wider than the margin
// (a narrow chart, many digits) is drawn smaller rather than cut at the
// chart's edge.
void drawTagText(QPainter &painter, const QRectF &frame, const QString &text, qz::QZChartTagText &texts)
{
    // The margin ends at the view's edge: the text keeps two points off it.
    const double room = frame.width() - 2;
    if (room <= 0 || texts.advance(painter, text) <= room) {
        kLine::drawChartText(painter, texts, frame, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        return;
    }
    painter.save();
    // Measured as painted: glyphs snap to whole pixels.
    painter.setFont(QZKlineChart::fittedFont(painter.font(), room, [&](const QFont &font) {
        painter.setFont(font);
        return double(texts.advance(painter, text));
    }));
    kLine::drawChartText(painter, texts, frame, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace

QZKlineChart::QZKlineChart(bool isFullScreen, bool isNeedVolume, QWidget *parent)
    : QZScrollView(parent)
    , m_model(isFullScreen, isNeedVolume)
{
    setObjectName(QStringLiteral("klineChart"));
    // The marks' labels are laid out in the font they are painted in, so a
    // label by the right edge turns left before its text reaches the axis.
    // Measured on every redraw, the two labels change only with a new high
    // or low: measuring shapes the text, the lookup does not.
    m_model.textWidth = [widths = QHash<QString, double>(),
                         measuredIn = QFont()](const QString &text) mutable {
        const QFont font = chartFont();
        if (!(font == measuredIn) || widths.size() >= 256) {
            widths.clear();
            measuredIn = font;
        }
        auto found = widths.constFind(text);
        if (found == widths.constEnd())
            found = widths.insert(text, QFontMetricsF(font).horizontalAdvance(text));
        return found.value();
    };
    makeDrawLayer();
    setAlwaysAutoHideScrollBar(true);
    viewport()->setMouseTracking(true);
    // The chart puts its picture over every pixel it repaints: the viewport
    // need not fill its background first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_showLines = QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZShowCrossCurveLine")).toBool();

    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor barColor =
        QZColorHexString::colorWithHexString(skin->colorStringForName(QString::fromLatin1(qz::kTheme_src_nor)), 0.5);
    auto *horizontal = new QZScroller(Qt::Horizontal, this);
    horizontal->setBarColor(barColor);
    setHorizontalScrollBar(horizontal);
    auto *vertical = new QZScroller(Qt::Vertical, this);
    vertical->setBarColor(barColor);
    setVerticalScrollBar(vertical);

    const char *chipColors[3] = {"#fe4c93", "#e4b248", "#1eacdd"};
    const char *legendTexts[3] = {"MA5 --", "MA10 --", "MA20 --"};
    for (int i = 0; i < 3; ++i) {
        m_legend[i].text = QString::fromLatin1(legendTexts[i]);
        m_legend[i].chipColor = QZColorHexString::colorWithHexString(QString::fromLatin1(chipColors[i]));
        m_legend[i].hidden = !isFullScreen;
    }

    m_model.setChart(this);
    m_model.onRedraw = [this] { modelDidRedraw(); };
    m_model.onContentOffsetChanged = [this] {
        syncScrollBars();
        viewport()->update();
    };
    // Bars added move the view on by their width: a drag goes on from the
    // bars it held, not from where they stood before.
    m_model.onGrowthScroll = [this](double by) {
        if (m_dragging)
            m_originalOrigin.rx() += by;
    };
    setUp();
    setupKlinePush();
}

QZKlineChart::~QZKlineChart()
{
    // The panes outlive the model a little, as children do.
    for (QZKlineTechIdxView *view : std::as_const(m_volChartViews))
        view->releaseBars();
    cancelPushLogic();
    delete m_drawEditWc.data();
    m_model.onRedraw = nullptr;
    m_model.onContentOffsetChanged = nullptr;
    m_model.onGrowthScroll = nullptr;
    setDelegate(nullptr);
}

void QZKlineChart::setUp()
{
    setDelegate(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_model.setUp();
}

void QZKlineChart::drawKLineChart(const KLineChartEntity &entity, bool isNeedVol, bool isFullScreen)
{
    const bool otherSecurity = entity.stockcode() != m_model.kLineEntity().stockcode();
    m_model.drawKLineChart(entity, isNeedVol, isFullScreen);
    // After the model holds the new bars, which the live data merges into.
    if (entity.entityType >= 2)
        handlePushLogic(otherSecurity);
}

// ---- Live data ----------------------------------------------------------------------

void QZKlineChart::setupKlinePush()
{
    if (!m_live)
        m_live = std::make_unique<qz::QZKlineChartLive>(this);
}

void QZKlineChart::handlePushLogic(bool isNewStock)
{
    if (!m_live)
        return;
    m_live->engine().setLifetime(qz::LiveChartEngine::lifetimeOf(this));
    m_live->engine().handlePushLogic(isNewStock);
}

void QZKlineChart::cancelPushLogic()
{
    if (m_live)
        m_live->engine().cancelPushLogic();
}

// ---- Scrolling ---------------------------------------------------------------------

double QZKlineChart::maxOffsetX() const
{
    return std::max(0.0, m_model.documentWidth() - m_model.viewSize().width());
}

void QZKlineChart::syncScrollBars()
{
    // The bars show the part of the model's offset that lies in the document.
    m_syncingBars = true;
    QScrollBar *bar = horizontalScrollBar();
    const int maximum = int(std::lround(maxOffsetX()));
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(1, int(std::lround(m_model.viewSize().width()))));
    bar->setSingleStep(std::max(1, int(std::lround(m_model.kLineWidth() + m_model.kLinePadding()))));
    bar->setValue(std::clamp(int(std::lround(m_model.contentOffset().x())), 0, maximum));
    verticalScrollBar()->setRange(0, 0);
    m_syncingBars = false;
}

void QZKlineChart::scrollViewDidScroll(QZScrollView *scrollView)
{
    Q_UNUSED(scrollView);
    if (m_syncingBars)
        return;
    // The user moved the scroller (or the wheel): the model follows it.
    const int value = horizontalScrollBar()->value();
    const double current = std::clamp(m_model.contentOffset().x(), 0.0, maxOffsetX());
    if (int(std::lround(current)) != value)
        m_model.setContentOffset(QPointF(value, m_model.contentOffset().y()));
}

void QZKlineChart::scrollViewScrollDidEnd(QZScrollView *scrollView)
{
    Q_UNUSED(scrollView);
    m_model.scrollViewScrollDidEnd();
}

void QZKlineChart::scrollViewBeginScroll(QZScrollView *scrollView)
{
    Q_UNUSED(scrollView);
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->scrollViewBeginScroll(this);
}

void QZKlineChart::scrollViewDidScrollToTriggerReload(QZScrollView *scrollView)
{
    Q_UNUSED(scrollView);
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->scrollViewDidScrollToTriggerReload(this);
}

void QZKlineChart::resizeEvent(QResizeEvent *event)
{
    QZScrollView::resizeEvent(event);
    m_model.setViewSize(QSizeF(viewport()->size()));
    syncScrollBars();
}

void QZKlineChart::enterEvent(QEnterEvent *event)
{
    QZScrollView::enterEvent(event);
    m_model.setIsMouseEnter(true);
    // The pointer can come in without moving (a window over the chart
    // closes): the cross-hair and the legends start where it is, not at the
    // bar under its last move.
    setPointerAt(viewport()->mapFrom(this, event->position()));
    crossHairEntered();
}

void QZKlineChart::leaveEvent(QEvent *event)
{
    QZScrollView::leaveEvent(event);
    // The drag holds the pointer: a drag past the edge is still inside.
    if (!m_drawPress)
        m_drawLayer->hover(std::nullopt);
    if (!m_dragging) {
        m_model.setIsMouseEnter(false);
        crossHairExited();
    }
}

// ---- The hand-drag: press, moves under the implicit grab, release ----------------

void QZKlineChart::mousePressEvent(QMouseEvent *event)
{
    m_pressClickCount = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
    if (event->button() != Qt::LeftButton || !viewport()->rect().contains(event->position().toPoint())) {
        QZScrollView::mousePressEvent(event);
        return;
    }
    // The drawings first: a press on one (or while one is placed) is theirs.
    if (m_drawLayer->mousePress(viewportToDocument(event->position()), m_pressClickCount)) {
        m_drawPress = true;
        event->accept();
        return;
    }
    m_clickPoint = event->position();
    m_preDragPoint = m_clickPoint;
    m_originalOrigin = m_model.contentOffset();
    m_dragging = true;
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void QZKlineChart::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF document = viewportToDocument(event->position());
    if (m_drawPress) {
        if (event->buttons() & Qt::LeftButton) {
            m_drawLayer->mouseDrag(document);
        } else {
            // The release never came (the grab was lost): the drag ends where it was.
            m_drawPress = false;
            m_drawLayer->endDrag();
        }
        event->accept();
        mouseMovedInChart(event->position());
        return;
    }
    m_drawLayer->hover(document);
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Like scrolling the document to a point: the view stays on the document.
        const double x = m_clickPoint.x() - event->position().x() + m_originalOrigin.x();
        m_model.setContentOffset(QPointF(std::clamp(x, 0.0, maxOffsetX()), 0.0));
        event->accept();
    }
    mouseMovedInChart(event->position());
}

void QZKlineChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drawPress && event->button() == Qt::LeftButton) {
        m_drawPress = false;
        m_drawLayer->mouseRelease(viewportToDocument(event->position()));
        event->accept();
        return;
    }
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QZScrollView::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    viewport()->setCursor(Qt::ArrowCursor);
    event->accept();
    if (!rect().contains(mapFromGlobal(event->globalPosition().toPoint()))) {
        m_model.setIsMouseEnter(false);
        crossHairExited();
    }
    mouseUpInChart(event);
}

void QZKlineChart::hideEvent(QHideEvent *event)
{
    QZScrollView::hideEvent(event);
    // A drag cut short by hiding ends where it was.
    if (m_drawPress) {
        m_drawPress = false;
        m_drawLayer->endDrag();
    }
    closeDrawEditWin();
}

// ---- Redraw: the painters of the visible part ------------------------------------

void QZKlineChart::modelDidRedraw()
{
    ++m_linesGeneration;
    m_lineArray.clear();
    m_kline = nullptr;
    _updateMaLabelFrame();
    // The grid of the price axis first, under everything else.
    const QRectF pane = m_model.priceFrame();
    const QColor lineColor = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_l_kgrid_split);
    for (double y : m_model.gridLines())
        addLine(pane, {QPointF(0, y), QPointF(pane.width(), y)}, lineColor, false);
    _drawKline(true);
    const bool subPanesKept = m_model.subPanesKept();
    if (!subPanesKept)
        _drawVolTechIdxView();
    _drawDrawView();
    _drawInformationMines();
    if (m_model.isMouseEnter())
        _updateLongPressTipsState();
    QRegion dirty = changedSincePainted();
    if (subPanesKept) {
        // The sub-panes are widgets over the viewport: left out of the dirty
        // area, they are not painted again.
        for (const QZKlineTechIdxView *view : std::as_const(m_volChartViews))
            if (view->isVisible())
                dirty -= view->geometry();
    }
    m_lastRedrawArea = dirty;
    viewport()->update(dirty);
}

QZKlineChart::PaintedView QZKlineChart::viewNow() const
{
    PaintedView view;
    view.offset = m_model.contentOffset();
    view.viewSize = m_model.viewSize();
    view.priceFrame = m_model.priceFrame();
    view.maxValue = m_model.maxValue();
    view.minValue = m_model.minValue();
    view.tags = m_model.tags();
    view.dates[0] = m_model.startDateText();
    view.dates[1] = m_model.endDateText();
    view.dateFrames[0] = m_model.startDateFrame();
    view.dateFrames[1] = m_model.endDateFrame();
    view.marks[0] = m_model.maxMark();
    view.marks[1] = m_model.minMark();
    for (const QZKInfoMinesImgView &mine : m_infoMines.infoMineViews())
        view.mines.append({mine.frame(), mine.imageName()});
    view.skinID = QZSkinThemeManager::shareSkinManager()->skinID();
    return view;
}

std::optional<QZKlineChart::Columns>
QZKlineChart::linesChangedFrom(const std::vector<KeptLine> &before) const
{
    if (before.size() != m_lineArray.size())
        return std::nullopt;
    const double height = m_model.documentHeight();
    const double offsetX = m_model.contentOffset().x();
    Columns columns;
    for (size_t i = 0; i < before.size(); ++i) {
        const kLine &line = *m_lineArray[i];
        const kLine::Change change = line.changeSince(before[i].line);
        if (change.kind == kLine::Change::Whole || !(line.paintSettings() == before[i].settings))
            return std::nullopt;
        if (change.kind != kLine::Change::From)
            continue;
        // Each line is painted inside its frame.
        const QRectF frame =
            QZFlipGeometry::toQt(line.frame(), height, false).translated(-offsetX, 0);
        columns.from = std::min(columns.from, frame.left() + change.x);
        columns.to = std::max(columns.to, frame.right());
    }
    return columns;
}

QRegion QZKlineChart::changedSincePainted() const
{
    const QRect all = viewport()->rect();
    if (!m_paintedView || !kLine::drawsBarsTogether())
        return all;
    const PaintedView now = viewNow();
    const PaintedView &was = *m_paintedView;
    const auto sameRect = [](const QRectF &a, const QRectF &b) {
        return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() &&
               a.height() == b.height();
    };
    const bool sameView =
        now.offset == was.offset && now.viewSize == was.viewSize &&
        sameRect(now.priceFrame, was.priceFrame) && now.maxValue == was.maxValue &&
        now.minValue == was.minValue && now.skinID == was.skinID && now.dates[0] == was.dates[0] &&
        now.dates[1] == was.dates[1] && sameRect(now.dateFrames[0], was.dateFrames[0]) &&
        sameRect(now.dateFrames[1], was.dateFrames[1]) && now.tags.size() == was.tags.size() &&
        std::equal(now.tags.cbegin(), now.tags.cend(), was.tags.cbegin(),
                   [&](const qz::QZKlineTag &a, const qz::QZKlineTag &b) {
                       return a.text == b.text && sameRect(a.frame, b.frame);
                   }) &&
        now.mines.size() == was.mines.size() &&
        std::equal(now.mines.cbegin(), now.mines.cend(), was.mines.cbegin(),
                   [&](const auto &a, const auto &b) {
                       return a.second == b.second && sameRect(a.first, b.first);
                   });
    if (!sameView)
        return all;
    std::optional<Columns> columns = linesChangedSinceKept();
    if (!columns)
        return all;
    const double height = m_model.documentHeight();
    const QPointF paneOrigin = m_model.priceFrame().topLeft();
    for (int i = 0; i < 2; ++i) {
        const qz::QZKlineExtremeMark &a = now.marks[i];
        const qz::QZKlineExtremeMark &b = was.marks[i];
        if (a.visible == b.visible &&
            (!a.visible || (a.text == b.text && sameRect(a.markFrame, b.markFrame) &&
                            sameRect(a.labelFrame, b.labelFrame))))
            continue;
        for (const qz::QZKlineExtremeMark *mark : {&a, &b}) {
            if (!mark->visible)
                continue;
            for (const QRectF &frame : {mark->markFrame, mark->labelFrame}) {
                const QRectF view =
                    QZFlipGeometry::toQt(frame.translated(paneOrigin), height, false)
                        .translated(-now.offset.x(), 0);
                columns->from = std::min(columns->from, view.left());
                columns->to = std::max(columns->to, view.right());
            }
        }
    }
    // The same document: what the window shows or is about to.
    if (columns->empty())
        return QRegion();
    return kLine::changedColumns(columns->from, columns->to, all);
}

kLine *QZKlineChart::addLine(const QRectF &frame, const QVector<QPointF> &points, const QColor &color, bool isDash)
{
    auto line = std::make_unique<kLine>();
    line->setFrame(frame);
    line->setDrawingType(kLine::DrawingLine);
    line->setLineWidth(1.0);
    line->setColor(color);
    line->setIsDash(isDash);
    line->setPoints(points);
    kLine *added = line.get();
    m_lineArray.push_back(std::move(line));
    return added;
}

void QZKlineChart::_drawKline(bool redraw)
{
    const QRectF pane = m_model.priceFrame();
    // The overlay goes in before the bars, so the bars lie on top.
    for (const qz::QZKlineOverlayLine &overlay : m_model.overlayLines())
        addLine(pane, QVector<QPointF>(overlay.points.cbegin(), overlay.points.cend()), overlay.color, false);

    if (redraw) {
        QVector<kLineBarPoint> bars;
        bars.reserve(m_model.pointArray().size());
        for (const qz::QZKlinePoint &point : m_model.pointArray())
            bars.append({point.high, point.low, point.open, point.close, point.sepType});
        auto line = std::make_unique<kLine>();
        line->setFrame(QRectF(pane.x(), pane.y(), pane.width() + 0.5, pane.height()));
        line->setDrawingType(kLine::DrawingKLine);
        line->setKlineLvl(m_model.kLineLvl());
        line->setChartType(m_model.kLineEntity().entityType);
        line->setKDrawType(m_model.kDrawType());
        line->setPoints(std::move(bars));
        line->setLineWidth(m_model.kLineWidth());
        line->setColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_btnc_h));
        m_kline = line.get();
        m_lineArray.push_back(std::move(line));
    }
    _placeExtentMask();
}

void QZKlineChart::_updateMaLabelFrame()
{
    const QRectF box = m_model.priceFrame();
    double x = box.left() + 16;
    const double y = box.bottom() - 12; // the top of the pane, y up
    for (LegendEntry &entry : m_legend) {
        entry.labelFrame = QRectF(x, y, 90, 12);
        entry.chipFrame = QRectF(x - 6, y + 6, 4, 4);
        x += 90 + 8;
        // The owner shows the overlay values instead.
        entry.hidden = true;
    }
}

// ---- Painting ----------------------------------------------------------------------

void QZKlineChart::paintEvent(QPaintEvent *event)
{
    setPaneBackgrounds();
    QPainter painter(viewport());
    paintDocumentCached(painter, event->region());
    paintCrossHair(painter);
}

void QZKlineChart::setPaneBackgrounds()
{
    // The cross-hair's lines run under the panes and show through them; so
    // would a child of the viewport stacked under a pane.
    const QColor background =
        QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg);
    const QObjectList &children = viewport()->children();
    for (QZKlineTechIdxView *pane : std::as_const(m_volChartViews)) {
        bool seen = !m_crossHairHidden;
        for (QObject *object : children) {
            if (seen || object == pane)
                break;
            auto *child = qobject_cast<QWidget *>(object);
            seen = child && child->isVisible() && !m_volChartViews.contains(child) &&
                   child->geometry().intersects(pane->geometry());
        }
        pane->setContentBackground(seen ? QColor() : background);
    }
}

std::vector<std::pair<double, double>>
QZKlineChart::rowsToPaint(const QPainter &painter, const QRectF &view, bool underPanes) const
{
    // Points of whole device pixels only: then the bands meet the bars'
    // edges exactly.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    if (!underPanes || !kLine::drawsBarsTogether() || toDevice.type() > QTransform::TxScale ||
        scale != toDevice.m22() || scale < 1 || scale != std::round(scale) ||
        toDevice.dx() != std::round(toDevice.dx()) || toDevice.dy() != std::round(toDevice.dy()) ||
        view.left() != 0 || view.top() != 0)
        return {{view.top(), view.bottom()}};
    const QRect viewPoints = view.toAlignedRect();
    // Rows a shown pane's bar or opaque content covers from edge to edge,
    // top to bottom.
    std::vector<std::pair<int, int>> covered;
    for (const QZKlineTechIdxView *pane : m_volChartViews) {
        if (!pane->isVisible() || pane->parentWidget() != viewport())
            continue;
        for (const QRect &part : {pane->opaqueTopBarRect(), pane->opaqueContentRect()}) {
            const QRect rect = part.intersected(pane->rect()).translated(pane->pos());
            if (rect.isEmpty() || rect.left() > 0 || rect.right() < viewPoints.right())
                continue;
            covered.emplace_back(std::max(rect.top(), 0), rect.bottom() + 1);
        }
    }
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<double, double>> bands;
    double top = 0;
    for (const auto &[from, to] : covered) {
        if (from > top)
            bands.emplace_back(top, std::min<double>(from, view.height()));
        top = std::max<double>(top, to);
        if (top >= view.height())
            return bands;
    }
    bands.emplace_back(top, view.height());
    return bands;
}

void QZKlineChart::paintUnderDrawings(QPainter &painter, const QColor &background,
                                      const QColor &lineColor, bool underPanes, double fromX)
{
    const QRectF view(QPointF(0, 0), m_model.viewSize());
    for (const auto &[top, bottom] : rowsToPaint(painter, view, underPanes))
        painter.fillRect(QRectF(view.left(), top, view.width(), bottom - top), background);

    const double height = m_model.documentHeight();
    const double offsetX = m_model.contentOffset().x();
    const auto toView = [&](const QRectF &rect) {
        return QZFlipGeometry::toQt(rect, height, false).translated(-offsetX, 0);
    };
    // Filled again only where the colour shows through: an opaque one
    // already lies there.
    if (m_model.showsVolumeBox() && background.alpha() != 255)
        painter.fillRect(toView(m_model.volumeFrame()), background);
    const QRectF mainBox = toView(m_model.priceFrame());
    if (!mainBox.isEmpty()) {
        painter.save();
        painter.setPen(QPen(lineColor, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mainBox.adjusted(0.25, 0.25, -0.25, -0.25));
        painter.restore();
    }
    const bool whole = !std::isfinite(fromX);
    for (const std::unique_ptr<kLine> &line : m_lineArray) {
        const QRectF rect = toView(line->frame());
        if (rect.right() < fromX)
            continue;
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        if (whole)
            line->paint(painter, rect);
        else
            line->reachingFrom(fromX - rect.left()).paint(painter, rect);
        painter.restore();
    }
}

std::optional<QZKlineChart::Columns> QZKlineChart::linesChangedSinceKept() const
{
    if (m_keptLinesGeneration == m_linesGeneration)
        return Columns();
    // The redraw asks, then its paint: the bars compared once.
    if (m_keptChange.generation != m_linesGeneration ||
        m_keptChange.keptGeneration != m_keptLinesGeneration)
        m_keptChange = {m_linesGeneration, m_keptLinesGeneration, linesChangedFrom(m_keptLines)};
    return m_keptChange.columns;
}

void QZKlineChart::keepLines()
{
    if (m_keptLinesGeneration == m_linesGeneration)
        return;
    m_keptLines.clear();
    m_keptLines.reserve(m_lineArray.size());
    for (const std::unique_ptr<kLine> &line : m_lineArray)
        m_keptLines.push_back({*line, line->paintSettings()});
    m_keptLinesGeneration = m_linesGeneration;
}

bool QZKlineChart::paintKeptUnderDrawings(QPainter &painter, const QColor &background, const QColor &lineColor)
{
    const QTransform transform = painter.transform();
    QPaintDevice *device = painter.device();
    // What changed since the frame before, before the lines are kept for the next.
    const std::optional<Columns> sinceLast = linesChangedSinceKept();
    const bool pictureShowsKept = m_underDrawingsGeneration == m_keptLinesGeneration;
    keepLines();
    const bool dragging = m_drawLayer && m_drawLayer->isDragging();
    // Besides a drag, the document over a still view (a repaint, a push that
    // moved only the newest bars) is kept, over an opaque background only:
    // the copy replaces what lies under it.
    const bool still = kLine::drawsBarsTogether() && background.alpha() == 255;
    // The painter's pixels per point and the ratio its device reports, which
    // differ where a widget is painted into a picture of another ratio: the
    // kept picture is painted at the first and reports the second, as the
    // bars' hairlines follow it.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const qreal deviceRatio = device ? device->devicePixelRatioF() : 0;
    if (!m_keepUnderDrawings || !(dragging || still) || !device ||
        transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy()) || toDevice.type() > QTransform::TxScale ||
        ratio <= 0 || deviceRatio <= 0 || toDevice.m22() != ratio ||
        toDevice.dx() != std::round(toDevice.dx()) || toDevice.dy() != std::round(toDevice.dy())) {
        m_underDrawings = QImage();
        m_underDrawingsKey = 0;
        return false;
    }
    const QSize pixels = (m_model.viewSize() * ratio).toSize();
    const QImage::Format format = device->devType() == QInternal::Image ? static_cast<QImage *>(device)->format()
                                                                         : QImage::Format_ARGB32_Premultiplied;
    const QRectF pane = m_model.priceFrame();
    const size_t key =
        qHashMulti(0, m_model.documentHeight(), m_model.contentOffset().x(), pane.x(), pane.y(),
                   pane.width(), pane.height(), pixels.width(), pixels.height(), ratio, deviceRatio,
                   int(format), int(painter.renderHints()), background.rgba(), lineColor.rgba(),
                   QZSkinThemeManager::shareSkinManager()->skinID());
    if (pixels.isEmpty())
        return false;
    std::optional<Columns> sincePicture;
    if (!m_underDrawings.isNull() && m_underDrawingsKey == key)
        sincePicture = m_underDrawingsGeneration == m_linesGeneration
                           ? std::optional<Columns>(Columns())
                       : pictureShowsKept ? sinceLast
                                          : linesChangedFrom(m_underDrawingsLines);
    // The whole picture, or the columns of a change.
    const auto paintPicture = [&](const std::optional<Columns> &columns) {
        m_underDrawings.setDevicePixelRatio(deviceRatio);
        {
            QPainter under(&m_underDrawings);
            under.setRenderHints(painter.renderHints());
            under.setFont(painter.font());
            under.setWorldTransform(
                QTransform::fromScale(ratio / deviceRatio, ratio / deviceRatio));
            if (columns) {
                const auto [left, right] = kLine::deviceColumns(columns->from, columns->to,
                                                                m_model.viewSize().width(), ratio);
                under.setClipRect(QRectF(left, 0, right - left, m_model.viewSize().height()));
                paintUnderDrawings(under, background, lineColor, false, left);
            } else {
                paintUnderDrawings(under, background, lineColor);
            }
        }
        // Laid down pixel for pixel.
        m_underDrawings.setDevicePixelRatio(ratio);
        m_underDrawingsKey = key;
        m_underDrawingsLines = m_keptLines;
        m_underDrawingsGeneration = m_linesGeneration;
    };
    if (sincePicture) {
        // Only the columns of the change are painted again.
        if (!sincePicture->empty())
            paintPicture(sincePicture);
    } else {
        // A frame like the one before (a repaint, a push on a still view) or
        // a drag makes the picture; a moved view goes straight in, without
        // the copy, and the next frame of it makes the picture.
        const bool likeLast = m_underDrawingsKey == key && sinceLast.has_value();
        if (!dragging && !likeLast) {
            m_underDrawings = QImage();
            m_underDrawingsKey = key;
            return false;
        }
        if (m_underDrawings.size() != pixels || m_underDrawings.format() != format)
            m_underDrawings = QImage(pixels, format);
        paintPicture(std::nullopt);
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The rows an opaque pane covers would be copied only to be painted over.
    for (const auto &[top, bottom] :
         rowsToPaint(painter, QRectF(QPointF(0, 0), m_model.viewSize()), m_paintingUnderPanes)) {
        const QRect rows = QRectF(0, top * ratio, pixels.width(), (bottom - top) * ratio)
                               .toAlignedRect()
                               .intersected(m_underDrawings.rect());
        if (!rows.isEmpty())
            qz::drawDevicePixels(painter, QPointF(0, top), m_underDrawings, rows);
    }
    painter.restore();
    return true;
}

QRectF QZKlineChart::paintedArea(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    QRectF area;
    if (!system.isEmpty())
        area = painter.deviceTransform().inverted().mapRect(QRectF(system.boundingRect()));
    if (painter.hasClipping())
        area = area.isNull() ? painter.clipBoundingRect()
                             : area.intersected(painter.clipBoundingRect());
    return area;
}

void QZKlineChart::paintDocument(QPainter &painter)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor background = skin->colorForName(qz::kTheme_kmain_bg);
    const QColor lineColor = skin->colorForName(qz::kTheme_l_kgrid_split);
    const QColor textColor = skin->colorForName(qz::kTheme_t_ksidebar_value);
    if (!paintKeptUnderDrawings(painter, background, lineColor))
        paintUnderDrawings(painter, background, lineColor, m_paintingUnderPanes);
    const double height = m_model.documentHeight();
    const double offsetX = m_model.contentOffset().x();
    // Document rectangles (y up) to the viewport (y down), once.
    const auto toView = [&](const QRectF &rect) {
        return QZFlipGeometry::toQt(rect, height, false).translated(-offsetX, 0);
    };
    paintDrawings(painter);
    paintInfoMines(painter);

    painter.save();
    painter.setFont(chartFont());
    painter.setPen(textColor);
    // Painted for a part of the view (the columns of a push), the texts
    // wholly outside it are left out: one reaches its frame's width and
    // height past it at most.
    const QRectF shown = paintedArea(painter);
    const auto inView = [&shown](const QRectF &frame) { return kLine::textMayReach(shown, frame); };
    for (const qz::QZKlineTag &tag : m_model.tags()) {
        const QRectF frame = toView(tag.frame);
        if (inView(frame))
            drawTagText(painter, frame, tag.text, m_texts);
    }
    // A minute bar's date with its time is wider and taller than its frame:
    // the text grows away from the chart's edges rather than being cut.
    const QRectF dates[2] = {toView(m_model.startDateFrame()), toView(m_model.endDateFrame())};
    if (inView(dates[0]))
        kLine::drawChartText(painter, m_texts, dates[0],
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                             m_model.startDateText());
    if (inView(dates[1]))
        kLine::drawChartText(painter, m_texts, dates[1],
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                             m_model.endDateText());

    // The highest and lowest marks: a short stroke and the price beside it.
    const QPointF paneOrigin = m_model.priceFrame().topLeft();
    for (const qz::QZKlineExtremeMark *mark : {&m_model.maxMark(), &m_model.minMark()}) {
        if (!mark->visible)
            continue;
        painter.fillRect(toView(mark->markFrame.translated(paneOrigin)), textColor);
        const QRectF label = toView(mark->labelFrame.translated(paneOrigin));
        if (inView(label))
            kLine::drawChartText(painter, m_texts, label, Qt::AlignCenter, mark->text);
    }
    for (const LegendEntry &entry : m_legend) {
        if (entry.hidden)
            continue;
        painter.drawText(toView(entry.labelFrame), Qt::AlignCenter, entry.text);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(entry.chipColor);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(toView(entry.chipFrame), 2.0, 2.0);
        painter.setPen(textColor);
    }
    painter.restore();
    m_paintedView = viewNow();
}
