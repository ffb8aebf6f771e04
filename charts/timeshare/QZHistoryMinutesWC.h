#pragma once

#include "charts/timeshare/QZHistoryMinutesModel.h"
#include "charts/timeshare/QZTimeShareProtocol.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <memory>

class HqMinuteLineDataResponse;
class QZBaseView;
class QZLabel;
class QZSocketManager;
class QZTimeChart;

// The small tool window with one past trading day's minutes: the day bar's
// close, change, high, low and volume over the minute chart, the stock, date
// and weekday in its title. The chart panel makes it once and hands it the
// bar under the day chart's cross-hair; a flat day at the previous close
// stands until the day's minutes come. The day's minutes (request 10006) are
// asked on one channel of the typed request path, so when the cross-hair
// moves faster than the answers only the latest day is drawn. Its request
// belongs to the window's lifetime, which runs from openWindow to the close.
class QZHistoryMinutesWC : public QWidget, public QZTimeChartProtocol
{
    Q_OBJECT

public:
    static constexpr const char *kMinutesChannel = "historyMinutes";

    // sockets: the program's socket manager when null. today: the server
    // clock's date (the shared time-stamper's when empty).
    QZHistoryMinutesWC(const QZStockItem &stockItem, const KLineChartRecordEntity &record,
                       QWidget *parentWindow = nullptr, QZSocketManager *sockets = nullptr,
                       qz::QZHistoryMinutesModel::Today today = {});
    ~QZHistoryMinutesWC() override;

    const qz::QZHistoryMinutesModel &model() const { return m_model; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // Shows the window above its parent, front and key, and starts its
    // lifetime.
    void openWindow();
    void refreshStock(const QZStockItem &stockItem, const KLineChartRecordEntity &record);
    void updateData();
    void reqMinutesData();

    bool showLines() const { return m_showLines; }

    // The outlets.
    QZTimeChart *timeChart() const { return m_timeChart; }
    QZBaseView *tipsBgView() const { return m_tipsBgView; }
    QWidget *chartBgView() const { return m_chartBgView; }
    QZLabel *lblClose() const { return m_lblClose; }
    QZLabel *lblUpPercent() const { return m_lblUpPercent; }
    QZLabel *lblHighest() const { return m_lblHighest; }
    QZLabel *lblLowest() const { return m_lblLowest; }
    QZLabel *lblVolume() const { return m_lblVolume; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void awakeFromNib();
    void minutesCallBack(const HqMinuteLineDataResponse &answer, const QString &askedCode, const QString &askedDate);
    void _updateTimeChartView();
    void toggleLines();

    qz::QZHistoryMinutesModel m_model;
    QZSocketManager *m_sockets = nullptr;
    bool m_showLines = false;

    QZBaseView *m_tipsBgView = nullptr;
    QWidget *m_chartBgView = nullptr;
    QZTimeChart *m_timeChart = nullptr;
    QZLabel *m_lblClose = nullptr;
    QZLabel *m_lblUpPercent = nullptr;
    QZLabel *m_lblHighest = nullptr;
    QZLabel *m_lblLowest = nullptr;
    QZLabel *m_lblVolume = nullptr;
    QList<QZLabel *> m_captions;

    // Last, so it goes first: nothing answers into a half-destroyed window.
    qz::ScreenLifetime m_lifetime{this};
};
