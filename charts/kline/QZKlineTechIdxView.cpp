#include "charts/kline/QZKlineTechIdxView.h"

#include "charts/kline/KLineTechIdxProtocol.h"
#include "charts/kline/QZKlineTechIdxLegend.h"
#include "charts/kline/QZKlineTechIdxNameButton.h"
#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/QZChartLabelFactory.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZDevicePixels.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kChangeTechPerferNotification = QStringLiteral("KQZNotificationChangeTechPerfer");

QFont systemFont(double size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(size);
    return font;
}

} // namespace

QZKlineTechIdxView::QZKlineTechIdxView(QWidget *parent) : QZBaseView(parent)
{
    setObjectName(QStringLiteral("klineTechIdxView"));
    _initBaseUI();
}

QZKlineTechIdxView::~QZKlineTechIdxView()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

// ---- Construction --------------------------------------------------------------------

void QZKlineTechIdxView::_initBaseUI()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_topBar = new QZBaseView(this);
    m_topBar->setObjectName(QStringLiteral("techIdxTopBar"));
    m_topBar->setBackgroundColor(skin->colorForName(qz::kTheme_kline_subtitle_bg));
    m_tipsBgView = new QZBaseView(m_topBar);
    m_tipsBgView->setObjectName(QStringLiteral("techIdxTipsBg"));

    m_contentBgView = new QZBaseView(this);
    m_contentBgView->setObjectName(QStringLiteral("techIdxContent"));
    m_contentBgView->setDrawBlock([this](QPainter &painter) { paintContent(painter); });
    // Buttons and legend lie above the content area.
    m_topBar->raise();

    const auto setUpButton = [this](HoverButton *button, const char *image, const char *name) {
        const QPixmap pixmap = QZSkinThemeManager::shareSkinManager()->imageForName(QString::fromLatin1(image));
        button->setObjectName(QString::fromLatin1(name));
        button->setImage(pixmap);
        button->setAlternateImage(pixmap);
        button->setNeedHover(false);
        button->setHoverBorder(false);
        button->setCheckable(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
    };
    m_btnChartName = new qz::QZKlineTechIdxNameButton(m_topBar);
    setUpButton(m_btnChartName, "QZStock_fold_down", "techIdxNameButton");
    connect(m_btnChartName, &QAbstractButton::clicked, this, [this] { actionShowMenu(); });
    m_btnConfig = new HoverButton(m_topBar);
    setUpButton(m_btnConfig, "QZStock_Panel_setter", "techIdxConfigButton");
    m_btnConfig->setToolTip(QStringLiteral("指标设置"));
    connect(m_btnConfig, &QAbstractButton::clicked, this, [this] { actionConfig(); });
    m_btnClose = new HoverButton(m_topBar);
    setUpButton(m_btnClose, "QZPanel_closed", "techIdxCloseButton");
    connect(m_btnClose, &QAbstractButton::clicked, this, [this] { actionClose(); });

    const char *colors[4] = {"#67ACAC", "#DDD674", "#B16EB1", "#B16EB1"};
    for (int i = 0; i < 4; ++i) {
        // 11 pixels, the unit of the label's 115 × 12 frame: at 11 points a
        // volume of ten million and more ("VOL:4427.132万") was cut.
        m_lblTips[i] = qz::QZChartLabelFactory::addPixelLabelWithTitle(
            QString(), m_tipsBgView,
            QZColorHexString::colorWithHexString(QString::fromLatin1(colors[i])), 11,
            Qt::AlignCenter);
        m_lblTips[i]->setObjectName(QStringLiteral("techIdxLegend%1").arg(i + 1));
    }

    setUp();
    QZNotificationCenter::defaultCenter()->addObserver(this, kChangeTechPerferNotification, QVariant(),
                                                       [this](const QZNotification &) {
                                                           updateTechIdxPreferenceState();
                                                       });
}

// ---- Layout ----------------------------------------------------------------------------

void QZKlineTechIdxView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        _layoutBaseUI();
    }
}

void QZKlineTechIdxView::_layoutBaseUI()
{
    const double T = m_isMarketKline ? 0.0 : kTopBarHeight;
    const double W = width();
    const double H = height();
    setSubviewFrame(m_topBar, QRectF(0, H - T, W, T));
    setSubviewFrame(m_contentBgView, QRectF(0, 0, W, std::max(0.0, H - T)));
    const QRectF name(10, (T - 16) / 2, 55, 16);
    const QRectF config(W - 6 - 16, name.y(), 16, 16);
    const QRectF close(config.x() - 16 - 6, name.y(), 16, 16);
    m_topBar->setSubviewFrame(m_btnChartName, name);
    m_topBar->setSubviewFrame(m_btnConfig, config);
    m_topBar->setSubviewFrame(m_btnClose, close);
    m_topBar->setSubviewFrame(m_tipsBgView,
                              QRectF(name.right() + 6, 0, std::max(0.0, close.x() - name.right() - 16), T));
    setUp();
    _updateKDJAndRSITipsFrame();
}

void QZKlineTechIdxView::_updateKDJAndRSITipsFrame()
{
    const double y = std::trunc((kTopBarHeight * (m_isMarketKline ? 0 : 1) - 12) / 2);
    double x = 0;
    for (QZLabel *label : m_lblTips) {
        m_tipsBgView->setSubviewFrame(label, QRectF(x, y, 115, 12));
        x = std::trunc(x + 115 + 2);
    }
}

void QZKlineTechIdxView::setUp()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_textColor = skin->colorForName(qz::kTheme_t_ksidebar_value);
    m_lineColor = skin->colorForName(qz::kTheme_l_kgrid_split);
    m_topBar->setBackgroundColor(skin->colorForName(qz::kTheme_kline_subtitle_bg));
    m_btnChartName->setTitleColor(m_textColor);
    m_model.setContentSize(width(), m_contentBgView->height());
    m_model.setUp();
    _updateMAOrVolTipsValue();
    contentChanged();
}

// ---- Kind and data ---------------------------------------------------------------------

void QZKlineTechIdxView::setVolChartType(qint64 type)
{
    setVolChartTypeForRedraw(type);
    updateTechIdxPreferenceState();
}

void QZKlineTechIdxView::setVolChartTypeForRedraw(qint64 type)
{
    m_model.setVolChartType(type);
    m_btnChartName->setText(techIdxTipsWithType(type));
    m_btnChartName->setTitleColor(m_textColor);
    m_tipsStateStale = true;
}

void QZKlineTechIdxView::redrawChartWithData(const QList<KLineChartRecordEntity> &records)
{
    m_model.setContentSize(width(), m_contentBgView->height());
    m_model.redrawChartWithData(records);
    _updateMAOrVolTipsValue();
    contentChanged();
}

void QZKlineTechIdxView::redrawChartWithData(
    const QList<KLineChartRecordEntity> *hostBars, qsizetype first, qsizetype count,
    quint64 barsVersion, const qz::QZKlineTechIdxModel::FirstChangedSince &firstChangedSince)
{
    m_model.setContentSize(width(), m_contentBgView->height());
    m_model.redrawChartWithData(hostBars, first, count, barsVersion, firstChangedSince);
    _updateMAOrVolTipsValue();
    contentChanged();
}

void QZKlineTechIdxView::drawChartView()
{
    m_model.setContentSize(width(), m_contentBgView->height());
    m_model.drawChartView();
    _updateMAOrVolTipsValue();
    contentChanged();
}

void QZKlineTechIdxView::hideConfigButton()
{
    m_btnClose->setHidden(true);
    m_btnConfig->setHidden(true);
}

QRect QZKlineTechIdxView::opaqueTopBarRect() const
{
    const QColor background = m_topBar->backgroundColor();
    if (m_topBar->isHidden() || !background.isValid() || background.alpha() != 255)
        return QRect();
    return m_topBar->geometry();
}

void QZKlineTechIdxView::setContentBackground(const QColor &color)
{
    const QRgb under = color.isValid() && color.alpha() == 255 ? color.rgba() : 0;
    if (under == m_contentUnder)
        return;
    // All of it anew: the pixels of a blended picture and an opaque one may
    // differ in the last bit where strokes overlap.
    m_contentUnder = under;
    m_contentBgView->update();
}

QRect QZKlineTechIdxView::opaqueContentRect() const
{
    if (m_contentUnder == 0 || m_contentBgView->isHidden())
        return QRect();
    return m_contentBgView->geometry();
}

QString QZKlineTechIdxView::priceTipsWithPoint(QPointF point) const
{
    return m_model.priceTipsWithPoint(point);
}

// ---- Menu and buttons ------------------------------------------------------------------

void QZKlineTechIdxView::actionShowMenu()
{
    if (m_delegate)
        m_arrTechIdxes = m_delegate->volChartTypesForSelected(this);
    if (m_arrTechIdxes.isEmpty())
        return;
    m_tipsArray.clear();
    for (qint64 kind : m_arrTechIdxes)
        m_tipsArray.append(techIdxTipsWithType(kind));

    if (m_menuTechIdx)
        m_menuTechIdx->deleteLater();
    m_menuTechIdx = new QMenu(this);
    m_menuTechIdx->setObjectName(QStringLiteral("techIdxMenu"));
    for (qsizetype i = 0; i < m_arrTechIdxes.size(); ++i) {
        QAction *action = m_menuTechIdx->addAction(m_tipsArray.at(i));
        action->setData(m_arrTechIdxes.at(i));
        action->setObjectName(QStringLiteral("techIdxMenuItem%1").arg(m_arrTechIdxes.at(i)));
    }
    connect(m_menuTechIdx, &QMenu::triggered, this, &QZKlineTechIdxView::additem);

    // The menu's top stands half its height above the button's lower edge,
    // at the button's left edge.
    const QRect button = m_btnChartName->rect();
    const QPoint bottomLeft = m_btnChartName->mapToGlobal(button.bottomLeft() + QPoint(0, 1));
    const int half = m_menuTechIdx->sizeHint().height() / 2;
    m_menuTechIdx->popup(QPoint(bottomLeft.x(), bottomLeft.y() - half));
}

void QZKlineTechIdxView::additem(QAction *item)
{
    if (!item)
        return;
    bool ok = false;
    const qint64 kind = item->data().toLongLong(&ok);
    if (!ok || !m_arrTechIdxes.contains(kind) || kind == volChartType())
        return;
    if (m_delegate)
        m_delegate->klineTechIdxViewDidSelectVolType(this, kind);
    setVolChartType(kind);
    drawChartView();
}

void QZKlineTechIdxView::actionConfig()
{
    if (m_delegate)
        m_delegate->klineTechIdxViewDidClickConfig(this);
}

void QZKlineTechIdxView::actionClose()
{
    if (m_delegate)
        m_delegate->klineTechIdxViewWillClose(this);
}

// ---- Legend ----------------------------------------------------------------------------

void QZKlineTechIdxView::hoverToRecord(const KLineChartRecordEntity *record)
{
    if (!record)
        return;
    m_currentRecord = *record;
    _updateTipsWithRecord(false);
}

void QZKlineTechIdxView::_updateMAOrVolTipsValue()
{
    if (m_isMouseEnter) {
        // The cross-hair's bar stays; a new kind still shows its own state.
        if (m_tipsStateStale)
            _updateTipsWithRecord(true);
        return;
    }
    const qsizetype count = m_model.visibleCount();
    if (count == 0)
        m_currentRecord.reset();
    else
        m_currentRecord = m_model.visibleBar(count - 1);
    _updateTipsWithRecord(m_tipsStateStale);
}

void QZKlineTechIdxView::updateTechIdxPreferenceState()
{
    _updateTipsWithRecord(true);
}

void QZKlineTechIdxView::_updateTipsWithRecord(bool withState)
{
    const qz::QZKlineTechIdxLegend::Entries entries =
        qz::QZKlineTechIdxLegend::legendFor(volChartType(), m_currentRecord ? &*m_currentRecord : nullptr);
    if (withState)
        m_tipsStateStale = false;
    for (int i = 0; i < 4; ++i) {
        const qz::QZKlineTechIdxLegendEntry &entry = entries[size_t(i)];
        QZLabel *label = m_lblTips[i];
        if (withState) {
            label->setEnabled(entry.enabled);
            if (entry.color.isValid())
                label->setTextColor(entry.color);
            label->setVisible(entry.visible);
        }
        label->setText(entry.text);
    }
}

// ---- Content ---------------------------------------------------------------------------

void QZKlineTechIdxView::contentChanged()
{
    m_contentDirty = true;
    m_lastChangedArea = changedArea();
    m_contentBgView->update(m_lastChangedArea);
}

QRect QZKlineTechIdxView::changedArea() const
{
    const QRect all = m_contentBgView->rect();
    if (!m_contentDrawn || !kLine::drawsBarsTogether())
        return all;
    const PaintedContent now = contentNow(m_contentBgView->font());
    // What was last painted, as the window shows it or is about to.
    if (now.sameAs(*m_contentDrawn))
        return QRect();
    const std::optional<QRectF> strip =
        now.changedStrip(*m_contentDrawn, m_contentBgView->height());
    if (!strip)
        return all;
    return kLine::changedColumns(strip->left(), strip->right(), all);
}

void QZKlineTechIdxView::repaintContentIn(const QRectF &columns, const QFont &font)
{
    QPainter picture(&m_contentPicture);
    picture.setWorldTransform(contentWorld());
    picture.setFont(font);
    const auto [left, right] = kLine::deviceColumns(columns.left(), columns.right(),
                                                    m_contentBgView->width(), m_contentScale);
    const QRectF strip(left, 0, right - left, m_contentBgView->height());
    picture.setClipRect(strip);
    picture.setCompositionMode(QPainter::CompositionMode_Source);
    picture.fillRect(strip, QColor::fromRgba(m_contentUnder));
    picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintGuides(picture);
    paintSeries(picture, left);
}

void QZKlineTechIdxView::paintContent(QPainter &painter)
{
    if (m_contentBgView->height() <= 0 || width() <= 0)
        return;
    // The picture has the painter's pixels per point, so it goes down one to
    // one; it reports the widget's ratio, as the hairlines follow it (the two
    // differ where the pane is painted into a picture of another ratio).
    const qreal ratio = m_contentBgView->devicePixelRatioF();
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 &&
                                toDevice.m22() == toDevice.m11()
                            ? toDevice.m11()
                            : ratio;
    const QSize pixels = m_contentBgView->size() * scale;
    const qint64 skinID = QZSkinThemeManager::shareSkinManager()->skinID();
    const bool sameTarget = m_contentPicture.size() == pixels &&
                            m_contentPicture.devicePixelRatio() == ratio &&
                            m_contentScale == scale && m_contentSkinID == skinID &&
                            m_contentUnderDrawn == m_contentUnder;
    std::optional<PaintedContent> now;
    std::optional<QRectF> changedStrip;
    if (m_contentDirty && kLine::drawsBarsTogether()) {
        // A redraw of the same bars (a push that moved nothing this pane
        // shows) gives the drawing the picture holds; one that moved only
        // the newest bars changes the columns from them on.
        now = contentNow(painter.font());
        if (sameTarget && m_contentDrawn && now->sameAs(*m_contentDrawn))
            m_contentDirty = false;
        else if (sameTarget && m_contentDrawn)
            changedStrip = now->changedStrip(*m_contentDrawn, m_contentBgView->height());
    }
    if (changedStrip) {
        repaintContentIn(*changedStrip, painter.font());
        ++m_seriesPaints;
        m_contentDirty = false;
        m_contentDrawn = std::move(now);
    } else if (m_contentDirty || !sameTarget) {
        // A picture of its own pixels: the histograms write theirs straight in.
        if (m_contentPicture.size() != pixels)
            m_contentPicture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_contentPicture.setDevicePixelRatio(ratio);
        m_contentScale = scale;
        startContentPicture();
        QPainter picture(&m_contentPicture);
        picture.setWorldTransform(contentWorld());
        picture.setFont(painter.font());
        paintSeries(picture);
        ++m_seriesPaints;
        m_contentDirty = false;
        m_contentSkinID = skinID;
        m_contentUnderDrawn = m_contentUnder;
        if (!now && kLine::drawsBarsTogether())
            now = contentNow(painter.font());
        m_contentDrawn = std::move(now);
    }
    // Rectangle by rectangle: under a clip of one rectangle the copy or blend
    // runs in place, under a region's clip span by span through the pool.
    const bool opaque = m_contentUnderDrawn != 0;
    const QRegion region = m_contentBgView->paintingRegion();
    if (region.rectCount() <= 1) {
        qz::drawDevicePixels(painter, QPointF(0, 0), m_contentPicture, {}, scale, opaque);
        return;
    }
    painter.save();
    for (const QRect &rect : region) {
        painter.setClipRect(rect);
        qz::drawDevicePixels(painter, QPointF(0, 0), m_contentPicture, {}, scale, opaque);
    }
    painter.restore();
}

QZKlineTechIdxView::PaintedContent QZKlineTechIdxView::contentNow(const QFont &font) const
{
    PaintedContent content;
    content.guides = m_model.guideLines();
    content.series = m_model.series();
    if (content.series)
        content.seriesSettings = content.series->paintSettings();
    content.tags = m_model.tags();
    content.font = font;
    content.tagFont = systemFont(10);
    content.textColor = m_textColor.rgba();
    content.lineColor = m_lineColor.rgba();
    return content;
}

bool QZKlineTechIdxView::PaintedContent::sameAs(const PaintedContent &other) const
{
    const auto sameRect = [](const QRectF &a, const QRectF &b) {
        return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
    };
    const auto sameTag = [&sameRect](const qz::QZKlineTechIdxModel::Tag &a, const qz::QZKlineTechIdxModel::Tag &b) {
        return a.hidden == b.hidden && (a.hidden || (a.alignment == b.alignment && sameRect(a.frame, b.frame) &&
                                                     a.text == b.text));
    };
    const auto sameGuide = [](const auto &a, const auto &b) { return a.samePlace(b); };
    if (textColor != other.textColor || lineColor != other.lineColor || series.has_value() != other.series.has_value() ||
        guides.size() != other.guides.size() || tags.size() != other.tags.size() || font != other.font ||
        tagFont != other.tagFont)
        return false;
    if (series && (!(seriesSettings == other.seriesSettings) || !series->drawsTheSameAs(*other.series)))
        return false;
    return std::equal(guides.cbegin(), guides.cend(), other.guides.cbegin(), sameGuide) &&
           std::equal(tags.cbegin(), tags.cend(), other.tags.cbegin(), sameTag);
}

std::optional<QRectF> QZKlineTechIdxView::PaintedContent::changedStrip(const PaintedContent &other,
                                                                       double height) const
{
    if (!series || !other.series || !(seriesSettings == other.seriesSettings))
        return std::nullopt;
    // All else the same: the series alone as the other's.
    PaintedContent without = *this;
    without.series = other.series;
    if (!without.sameAs(other))
        return std::nullopt;
    const kLine::Change change = series->changeSince(*other.series);
    if (change.kind != kLine::Change::From)
        return std::nullopt;
    // The series is painted inside its frame.
    const QRectF frame = QZFlipGeometry::toQt(series->frame(), height, false);
    return QRectF(QPointF(frame.left() + change.x, frame.top()), frame.bottomRight());
}

void QZKlineTechIdxView::startContentPicture()
{
    const QList<qz::QZKlineTechIdxModel::GuideLine> &guides = m_model.guideLines();
    const bool same = kLine::drawsBarsTogether() &&
                      m_guidesRatio == m_contentPicture.devicePixelRatio() &&
                      m_guidesScale == m_contentScale && m_guidesColor == m_lineColor.rgba() &&
                      m_guidesUnder == m_contentUnder && m_guidesDrawn.size() == guides.size() &&
                      std::equal(guides.cbegin(), guides.cend(), m_guidesDrawn.cbegin(),
                                 [](const auto &a, const auto &b) { return a.samePlace(b); });
    // Drawn on a clear picture, the guides are the same pixels however they
    // came: the few pixels they light are laid back, the rest cleared. An
    // opaque picture starts from the colour under it, which it then hides.
    if (same && m_guideSpans.restore(m_contentPicture))
        return;
    m_contentPicture.fill(m_contentUnder);
    {
        QPainter picture(&m_contentPicture);
        picture.setWorldTransform(contentWorld());
        paintGuides(picture);
    }
    if (!kLine::drawsBarsTogether())
        return;
    // Kept once drawn at the same place twice running: guides that move on
    // every frame (a scroll that changes the range) are cheaper drawn.
    m_guideSpans =
        same ? qz::QZKlineLitSpans(m_contentPicture, m_contentUnder) : qz::QZKlineLitSpans();
    m_guidesUnder = m_contentUnder;
    m_guidesDrawn = guides;
    m_guidesColor = m_lineColor.rgba();
    m_guidesRatio = m_contentPicture.devicePixelRatio();
    m_guidesScale = m_contentScale;
}

QTransform QZKlineTechIdxView::contentWorld() const
{
    const qreal ratio = m_contentPicture.devicePixelRatio();
    return QTransform::fromScale(m_contentScale / ratio, m_contentScale / ratio);
}

void QZKlineTechIdxView::paintGuides(QPainter &painter)
{
    const double height = m_contentBgView->height();
    const auto toView = [height](const QRectF &rect) { return QZFlipGeometry::toQt(rect, height, false); };
    kLine guide;
    guide.setDrawingType(kLine::DrawingLine);
    guide.setLineWidth(1.0);
    guide.setColor(m_lineColor);
    for (const qz::QZKlineTechIdxModel::GuideLine &line : m_model.guideLines()) {
        guide.setFrame(line.frame);
        guide.setIsDash(line.isDash);
        guide.setPoints(QVector<QPointF>{line.start, line.end});
        const QRectF rect = toView(line.frame);
        painter.save();
        painter.setClipRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5), Qt::IntersectClip);
        guide.paint(painter, rect);
        painter.restore();
    }
}

void QZKlineTechIdxView::paintSeries(QPainter &painter, double fromX)
{
    const double height = m_contentBgView->height();
    const auto toView = [height](const QRectF &rect) { return QZFlipGeometry::toQt(rect, height, false); };
    // Over the guide lines, tags above.
    if (const std::optional<kLine> &series = m_model.series()) {
        const QRectF rect = toView(series->frame());
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        if (std::isfinite(fromX))
            series->reachingFrom(fromX - rect.left()).paint(painter, rect);
        else
            series->paint(painter, rect);
        painter.restore();
    }
    painter.save();
    const QFont tagFont = systemFont(10);
    painter.setPen(m_textColor);
    // Under a clip (the columns of a change) the tags wholly outside it are left out.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    for (const qz::QZKlineTechIdxModel::Tag &tag : m_model.tags()) {
        if (tag.hidden)
            continue;
        const QRectF frame = toView(tag.frame);
        if (!kLine::textMayReach(clip, frame))
            continue;
        // "100.000" and the like would be cut at the chart's right edge.
        painter.setFont(qz::QZTitleMeasure::fittedFont(tagFont, tag.text, frame.width()));
        kLine::drawChartText(painter, m_tagTexts, frame, int(tag.alignment | Qt::AlignVCenter), tag.text);
    }
    painter.restore();
}
