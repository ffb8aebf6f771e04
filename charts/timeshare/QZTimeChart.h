#pragma once

#include "charts/timeshare/QZChartPulseDot.h"
#include "charts/timeshare/QZTimeChartCrossHair.h"
#include "charts/timeshare/QZTimeChartCrossParts.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "charts/timeshare/QZTimeChartModel.h"
#include "charts/timeshare/QZTimeChartPaintState.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "charts/timeshare/QZTimeShareColors.h"
#include "charts/timeshare/QZTimeShareView.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QZKLineTimeTipsLabel;
class QZLabel;
class QZTimeChartTipsView;

namespace qz {
class QZImageView;
class QZTimeChartLive;
}

// The intraday chart of one security: the shaded price line, the average
// line, the volume bars, the grid, the value and time tags and a pulsing dot
// on the latest minute. Hosts configure it, call setUp, then hand it every
// minute answer through drawTimeChart. Its numbers live in the model; this
// view paints them in one pass and places the dot.
class QZTimeChart : public qz::QZTimeShareOverlayView<QZTimeChart>
{
    Q_OBJECT

public:
    explicit QZTimeChart(QWidget *parent = nullptr);
    ~QZTimeChart() override;

    // ---- Entry points ----------------------------------------------------------------
    void setUp();

    // Live data: the chart follows quote and tick pushes while the screen
    // above it is shown (its ScreenLifetime holds the subscriptions).
    void setupTimeChartPush() { makeLive(); }
    qz::QZTimeChartLive *live() const { return m_live.get(); }
    void subscribeTimeSuperimposeStocks() { subscribeSuperimposeStocks(); }
    void unSubscribeTimeSuperimposeStocks() { unSubscribeSuperimposeStocks(); }

    // ---- Properties --------------------------------------------------------------------
    bool isPreIpo() const { return m_model.isPreIpo(); }
    void setIsPreIpo(bool isPreIpo) { m_model.setIsPreIpo(isPreIpo); }
    const QString &tradeDateStatus() const { return m_model.tradeDateStatus(); }
    void setTradeDateStatus(const QString &status) { m_model.setTradeDateStatus(status); }
    void setIsFullCoordinate(bool isFullCoordinate);
    void setDelegate(QZTimeChartProtocol *delegate) { m_delegate = delegate; }
    // Only redraws.
    void setDrawSuperimposeTags(bool draw);
    bool allowPushLogic() const { return m_allowPushLogic; }
    void setAllowPushLogic(bool allow);

    // ---- Cross-hair ----------------------------------------------------------------------
    // The parts, null until first needed and after the cross-hair ends.
    QZKLineTimeTipsLabel *moveLineHorizonLLab() const { return m_cross.left; }
    QZKLineTimeTipsLabel *moveLineHorizonRLab() const { return m_cross.right; }
    QZLabel *movelineDateLab() const { return m_cross.date; }
    QZTimeChartTipsView *tipsView() const { return m_cross.tips; }
    // The painted lines and dots exist and are not hidden.
    bool crossLinesShown() const { return m_crossLinesMade && !m_crossLinesHidden; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class qz::QZTimeShareView<QZTimeChart>;
    friend class qz::QZTimeShareOverlayView<QZTimeChart>;
    // The kept picture shows the old colours.
    void colorsChanged() { m_baseDirty = true; }
    // The shared cross-hair's steps, with this chart's hit test and host calls.
    auto crossStep() { return m_crossHair.handle(m_model); }
    void takeData(const KLineChartEntity &entity, bool needVol)
    {
        handlePushLogic(m_model.drawTimeChart(entity, needVol));
    }
    void afterReload()
    {
        applyDot();
        refresh();
    }

    // After a reload: repaints what the reload changed (only the new minute's
    // strip after a push, nothing when nothing changed); the cross-hair alone
    // repaints over the kept picture.
    void refresh();
    // The value tags and time labels for the current data and colours.
    void runTagPass();
    // Everything under the cross-hair, over the background; `area` limits it
    // to a part whose tags and labels already stand (empty: all, with the tag
    // pass).
    void paintBase(QPainter &painter, const QRect &area = QRect());
    void setUpView();
    // Runs set-up when the size differs from the last one seen.
    void resized()
    {
        setUpView();
        refresh();
    }
    void paintGrid(QPainter &painter);
    // `area` as paintBase's: only what stands in it is drawn.
    void paintData(QPainter &painter, const QRect &area = QRect());
    void paintTags(QPainter &painter, const QRect &area);
    // The arrow keys move a cross-hair that is on.
    bool takesKeys() const { return showLines(); }
    void crossPartsShown(bool shown) { m_crossLinesHidden = !shown; }
    void placeCrossHair() { m_crossHair.update(m_model); }
    const TimeChartRecordEntity &crossRecord(const qz::QZTimeChartCrossHair::Vertical &v) const;
    void showCrossRecord(const TimeChartRecordEntity &record, const QRectF &tipsFrame);
    void updateHoverTipsState();
    void paintCrossHair(QPainter &painter);
    // The superimposed securities' lines, after the main line.
    // `area` as paintBase's.
    void drawSuperimposeTimeChart(QPainter &painter, const QRect &area = QRect());

    qz::QZTimeChartModel m_model;
    QZTimeChartProtocol *m_delegate = nullptr; // not owned
    bool m_allowPushLogic = true;
    qz::QZChartPulseDot m_dot;

    qz::timechart::HostColors m_colors;

    qz::QZTimeChartCrossHair m_crossHair;
    qz::timechart::CrossWidgets m_cross;
    bool m_crossLinesMade = false;
    bool m_crossLinesHidden = true;
    quint64 m_crossGeneration = 0; // the reload the parts were last placed for

    // The chart under the cross-hair, kept while the cross-hair follows the
    // pointer so that a move repaints only its lines. Redrawn on any change of
    // data, size, skin or colours.
    struct BaseKey
    {
        QSize size;
        qreal pixelRatio = 0;
        qint64 skinID = -1;
        QRgb rise = 0;
        QRgb background = 0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const BaseKey &) const = default;
    };
    QImage m_base;
    BaseKey m_baseKey;
    bool m_baseDirty = true;
    // What the last refresh showed, the reload it showed (a reload without a
    // refresh makes the whole picture again), and the part of the kept
    // picture painted from older data since.
    std::optional<qz::QZTimeChartPaintState> m_shown;
    quint64 m_shownGeneration = 0;
    QRect m_staleArea;
    std::unique_ptr<qz::QZTimeChartLive> m_live;
};
