#pragma once

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/kline/QZKlineTechIdxModel.h"
#include "charts/kline/QZKlineLitSpans.h"
#include "charts/timeshare/QZChartTagText.h"
#include "uikit/views/QZBaseView.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

#include <limits>
#include <optional>

class HoverButton;
class KLineTechIdxProtocol;
class QAction;
class QMenu;
class QPainter;
class QZLabel;

namespace qz {
class QZKlineTechIdxNameButton;
}

// One indicator sub-pane under the K-line chart: a top bar with the kind
// button and its menu, the legend of the bar under the cross-hair (or the
// last visible bar), the settings and close buttons; below it the content
// area painting the series, guide lines and tags of its pane model. The host
// chart sets the geometry, the kind and the visible bars and answers
// KLineTechIdxProtocol. Measured from the bottom left like QZBaseView.
class QZKlineTechIdxView : public QZBaseView
{
    Q_OBJECT

public:
    static constexpr double kTopBarHeight = 22.0;

    static QList<qint64> allMainIndexTypes() { return qz::QZKlineTechIdxModel::allMainIndexTypes(); }
    static bool isMainIndexTypes(qint64 type) { return qz::QZKlineTechIdxModel::isMainIndexTypes(type); }
    static QList<qint64> allVolIndexTypes() { return qz::QZKlineTechIdxModel::allVolIndexTypes(); }
    static bool isVolIndexTypes(qint64 type) { return qz::QZKlineTechIdxModel::isVolIndexTypes(type); }
    static QString techIdxTipsWithType(qint64 type) { return qz::QZKlineTechIdxModel::techIdxTipsWithType(type); }

    explicit QZKlineTechIdxView(QWidget *parent = nullptr);
    ~QZKlineTechIdxView() override;

    // ---- Set by the host ------------------------------------------------------------
    KLineTechIdxProtocol *delegate() const { return m_delegate; }
    void setDelegate(KLineTechIdxProtocol *delegate) { m_delegate = delegate; }
    qint64 marketType() const { return m_model.marketType(); }
    void setMarketType(qint64 type) { m_model.setMarketType(type); }
    qint64 stockType() const { return m_model.stockType(); }
    void setStockType(qint64 type) { m_model.setStockType(type); }
    // Names the button and refreshes the whole legend; the series wait for
    // the next drawing pass.
    qint64 volChartType() const { return m_model.volChartType(); }
    void setVolChartType(qint64 type);
    // The same for a redraw that follows at once (redrawChartWithData or
    // drawChartView): that redraw refreshes the whole legend, once.
    void setVolChartTypeForRedraw(qint64 type);
    double leftMargin() const { return m_model.leftMargin(); }
    void setLeftMargin(double margin) { m_model.setLeftMargin(margin); }
    double rightMargin() const { return m_model.rightMargin(); }
    void setRightMargin(double margin) { m_model.setRightMargin(margin); }
    double kLineWidth() const { return m_model.kLineWidth(); }
    void setKLineWidth(double width) { m_model.setKLineWidth(width); }
    double kLinePadding() const { return m_model.kLinePadding(); }
    void setKLinePadding(double padding) { m_model.setKLinePadding(padding); }
    qint64 kLineLvl() const { return m_model.kLineLvl(); }
    void setKLineLvl(qint64 level) { m_model.setKLineLvl(level); }
    qint64 chartType() const { return m_model.chartType(); }
    void setChartType(qint64 type) { m_model.setChartType(type); }
    // Takes effect at the next layout that finds a new size.
    bool isMarketKline() const { return m_isMarketKline; }
    void setIsMarketKline(bool value) { m_isMarketKline = value; }
    // Stores the bars and runs a drawing pass.
    void redrawChartWithData(const QList<KLineChartRecordEntity> &records);
    // The visible `count` bars from `first` of the host's whole data set,
    // read in place until the next call or releaseBars(); the pane reads
    // their numbers again only when `barsVersion` changes, and then from the
    // first changed bar on (QZKlineTechIdxModel).
    void
    redrawChartWithData(const QList<KLineChartRecordEntity> *hostBars, qsizetype first,
                        qsizetype count, quint64 barsVersion,
                        const qz::QZKlineTechIdxModel::FirstChangedSince &firstChangedSince = {});
    void releaseBars() { m_model.releaseBars(); }
    void drawChartView();
    // Hides the close and the settings button.
    void hideConfigButton();
    // The top bar in the pane's own points when it is shown and paints every
    // pixel of it opaque; empty otherwise.
    QRect opaqueTopBarRect() const;
    // What lies under the content area where nothing else is painted under
    // it: an opaque colour fills the picture, which then replaces what is
    // under it instead of being blended on; any other lets it through. Set
    // by the host when that changes and as it paints, before the pane.
    void setContentBackground(const QColor &color);
    // The content area in the pane's own points while it paints every pixel
    // of it opaque; empty otherwise.
    QRect opaqueContentRect() const;
    // How often the series were drawn into the kept picture; a redraw that
    // lands on the drawing it already shows draws none.
    qint64 seriesPaints() const { return m_seriesPaints; }
    // What the last change of the content asked to repaint (the content
    // view's measure): nothing where it shows what was last painted, the
    // columns from the first bar that changed to the series' right edge
    // where only the newest bars moved, else all of it.
    QRect lastChangedArea() const { return m_lastChangedArea; }

    // ---- Legend --------------------------------------------------------------------
    // The bar under the host's cross-hair; none leaves the legend as it is.
    void hoverToRecord(const KLineChartRecordEntity *record);
    void hoverEntered() { m_isMouseEnter = true; }
    void hoverExited() { m_isMouseEnter = false; }
    bool isMouseEnter() const { return m_isMouseEnter; }
    // Outside the chart the legend follows the last visible bar.
    void _updateMAOrVolTipsValue();
    // Switches, colours, visibility and texts anew (the settings changed).
    void updateTechIdxPreferenceState();
    const std::optional<KLineChartRecordEntity> &currentRecord() const { return m_currentRecord; }

    // The value at a height of the pane (pane coordinates, y up).
    QString priceTipsWithPoint(QPointF point) const;

    // ---- Parts -----------------------------------------------------------------------
    const qz::QZKlineTechIdxModel &model() const { return m_model; }
    QZBaseView *topBar() const { return m_topBar; }
    QZBaseView *tipsBgView() const { return m_tipsBgView; }
    QZBaseView *contentBgView() const { return m_contentBgView; }
    qz::QZKlineTechIdxNameButton *btnChartName() const { return m_btnChartName; }
    HoverButton *btnConfig() const { return m_btnConfig; }
    HoverButton *btnClose() const { return m_btnClose; }
    QZLabel *legendLabel(int index) const { return m_lblTips[index]; }
    QMenu *menuTechIdx() const { return m_menuTechIdx; }
    // The kinds the host offered at the latest menu opening.
    const QList<qint64> &arrTechIdxes() const { return m_arrTechIdxes; }
    const QStringList &tipsArray() const { return m_tipsArray; }
    QColor textColor() const { return m_textColor; }
    QColor lineColor() const { return m_lineColor; }
    double xWidth() const { return m_model.xWidth(); }
    double yHeight() const { return m_model.yHeight(); }

    // Button actions.
    void actionShowMenu();
    void actionConfig();
    void actionClose();
    // A kind picked from the menu (the item's tag).
    void additem(QAction *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _initBaseUI();
    void _layoutBaseUI();
    void setUp();
    void _updateKDJAndRSITipsFrame();
    void _updateTipsWithRecord(bool withState);
    void paintContent(QPainter &painter);
    void paintGuides(QPainter &painter);
    // The series and the tags; of the series only what reaches fromX (the
    // content's x) or beyond, for a painter clipped there.
    void paintSeries(QPainter &painter, double fromX = -std::numeric_limits<double>::infinity());
    // The picture painted again in the columns of a change (the content's
    // measure), the rest kept.
    void repaintContentIn(const QRectF &columns, const QFont &font);
    QRect changedArea() const;
    // The picture starts from the guide lines alone, their pixels kept
    // while they stay where they are (most redraws move none).
    void startContentPicture();
    // The content changed: the next paint draws the series again, unless
    // it is the very drawing the picture already shows.
    void contentChanged();
    // Everything the picture's pixels follow from, besides its size, ratio
    // and skin.
    struct PaintedContent
    {
        QVector<qz::QZKlineTechIdxModel::GuideLine> guides;
        std::optional<kLine> series;
        kLine::PaintSettings seriesSettings;
        QVector<qz::QZKlineTechIdxModel::Tag> tags;
        QFont font;
        QFont tagFont;
        QRgb textColor = 0;
        QRgb lineColor = 0;
        bool sameAs(const PaintedContent &other) const;
        // Where only the series differs, and only from a bar on: the part of
        // the content from that bar to the series' right edge.
        std::optional<QRectF> changedStrip(const PaintedContent &other, double height) const;
    };
    PaintedContent contentNow(const QFont &font) const;

    qz::QZKlineTechIdxModel m_model;
    KLineTechIdxProtocol *m_delegate = nullptr;
    bool m_isMarketKline = false;
    bool m_isMouseEnter = false;
    // The legend's switches and colours wait for the coming redraw.
    bool m_tipsStateStale = false;
    QSize m_currentSize;
    std::optional<KLineChartRecordEntity> m_currentRecord;
    QColor m_textColor;
    QColor m_lineColor;

    QZBaseView *m_topBar = nullptr;
    QZBaseView *m_tipsBgView = nullptr;
    QZBaseView *m_contentBgView = nullptr;
    qz::QZKlineTechIdxNameButton *m_btnChartName = nullptr;
    HoverButton *m_btnConfig = nullptr;
    HoverButton *m_btnClose = nullptr;
    QZLabel *m_lblTips[4] = {};
    QMenu *m_menuTechIdx = nullptr;
    QList<qint64> m_arrTechIdxes;
    QStringList m_tipsArray;

    // The painted series, kept between the repaints a cross-hair or a legend
    // asks for over them; drawn again when the data, kind, size or skin change.
    QImage m_contentPicture;
    bool m_contentDirty = true;
    qint64 m_contentSkinID = -1;
    // The clear value of the picture (0: transparent), asked for and drawn.
    QRgb m_contentUnder = 0;
    QRgb m_contentUnderDrawn = 0;
    // The picture's pixels per point (its painter's), and the world
    // transform that paints it at them.
    qreal m_contentScale = 0;
    QTransform contentWorld() const;
    std::optional<PaintedContent> m_contentDrawn;
    qint64 m_seriesPaints = 0;
    QRect m_lastChangedArea;
    // The guide lines' pixels, what they show and at what ratio.
    qz::QZKlineLitSpans m_guideSpans;
    QList<qz::QZKlineTechIdxModel::GuideLine> m_guidesDrawn;
    QRgb m_guidesColor = 0;
    QRgb m_guidesUnder = 0;
    qreal m_guidesRatio = 0;
    qreal m_guidesScale = 0;
    // The tags' laid-out texts.
    qz::QZChartTagText m_tagTexts;
};
