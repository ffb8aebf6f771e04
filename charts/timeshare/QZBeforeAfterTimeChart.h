#pragma once

#include "charts/timeshare/QZBeforeAfterTimeChartModel.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "charts/timeshare/QZChartPulseDot.h"
#include "charts/timeshare/QZTimeChartCrossHair.h"
#include "charts/timeshare/QZTimeShareView.h"

#include <QString>

class QPainter;
class QZLabel;

namespace qz {
class QZImageView;
}

// The minute chart of one US security's pre-market or after-hours trading:
// the shaded price line, the volume bars, the dashed previous close, four
// price tags and three time tags, a pulsing dot on the latest minute and a
// cross-hair that follows the pointer (a double click switches it off and
// on). It fetches nothing: its host hands it every answer. The numbers live
// in the model; this view paints them in one pass.
class QZBeforeAfterTimeChart : public qz::QZTimeShareView<QZBeforeAfterTimeChart>
{
    Q_OBJECT

public:
    explicit QZBeforeAfterTimeChart(QWidget *parent = nullptr);
    ~QZBeforeAfterTimeChart() override;

    // ---- Entry points ----------------------------------------------------------
    void setUp();

    // ---- Properties ------------------------------------------------------------
    const QString &pType() const { return m_model.pType(); }
    void setPType(const QString &pType) { m_model.setPType(pType); }
    void setVolumeHeight(double height) { m_model.setVolumeHeight(height); }
    void setDelegate(QZBeforeAfterTimeChartProtocol *delegate) { m_delegate = delegate; }

    // ---- Cross-hair ------------------------------------------------------------
    bool showCrossLineFlag() const { return m_showCrossLineFlag; }
    // The parts; null until first needed and after the cross-hair ends.
    QZLabel *moveLineHorizonLLab() const { return m_moveLineHorizonLLab; }
    QZLabel *moveLineHorizonRLab() const { return m_moveLineHorizonRLab; }
    QZLabel *movelineDateLab() const { return m_movelineDateLab; }
    bool crossLinesShown() const { return m_crossLinesMade; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class qz::QZTimeShareView<QZBeforeAfterTimeChart>;
    // The shared cross-hair's steps, with this chart's hit test and host calls.
    auto crossStep() { return m_crossHair.handle(m_model.isInside(m_crossHair.pressPoint())); }
    void takeData(const KLineChartEntity &entity, bool needVol)
    {
        m_model.drawTimeChart(entity, needVol);
    }

    void setUpView();
    void resized()
    {
        setUpView();
        afterReload();
    }
    void afterReload();
    void paintGrid(QPainter &painter);
    void paintTags(QPainter &painter);
    void paintChart(QPainter &painter);
    void paintCrossHair(QPainter &painter);
    void initLongPressTips();
    void updateLongPressTips();
    void removeLongPressTips();

    qz::QZBeforeAfterTimeChartModel m_model;
    QZBeforeAfterTimeChartProtocol *m_delegate = nullptr; // not owned
    qz::QZChartPulseDot m_dot;

    qz::QZTimeChartCrossHair m_crossHair;
    bool m_showCrossLineFlag = true;
    QZLabel *m_moveLineHorizonLLab = nullptr;
    QZLabel *m_moveLineHorizonRLab = nullptr;
    QZLabel *m_movelineDateLab = nullptr;
    bool m_crossLinesMade = false;
    quint64 m_crossGeneration = 0;
};
