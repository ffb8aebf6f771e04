#pragma once

#include "charts/panel/ChartViewDataRequestHandelDelegate.h"
#include "charts/panel/KLineStatisticsItem.h"
#include "uikit/ScreenLifetime.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class QZAlertWindow;
class QZLabel;
class QZSocketManager;

// The interval statistics pop-up: a small tool window over the main window
// with the span's dates, periods, volume, amount, turnover rate, change and
// amplitude. The share count behind the turnover rate is asked of the quote
// server (request 81) at every refresh; its request lives while the window
// shows. Esc closes it through the navigation stack; closing it runs the
// close callback (the panel then removes the chart's band).
class KLineStatisticsVC : public QWidget, public ChartViewDataRequestHandelDelegate
{
    Q_OBJECT

public:
    explicit KLineStatisticsVC(QWidget *parent = nullptr);
    ~KLineStatisticsVC() override;

    void refreshData(const KLineStatisticsItem &item);
    // Over the given window (the main window when null).
    void showStatisticsView(QWidget *over = nullptr);
    void closeStatisticsView();
    void closeWinAction();
    void setCloseActionCallback(std::function<void()> callback) { m_closeActionCallback = std::move(callback); }

    QZAlertWindow *myWinCtr();
    ChartVIewDataRequestHandel *reqHandel() { return m_reqHandel.get(); }
    void setSockets(QZSocketManager *sockets);
    const KLineStatisticsItem &dataItem() const { return m_dataItem; }
    bool isShown() const;

    QZLabel *lblWinTitle() const { return m_lblWinTitle; }
    QZLabel *lblStartDate() const { return m_values.value(0); }
    QZLabel *lblEndDate() const { return m_values.value(1); }
    QZLabel *lblPeriodCount() const { return m_values.value(2); }
    QZLabel *lblVolume() const { return m_values.value(3); }
    QZLabel *lblAmout() const { return m_values.value(4); }
    QZLabel *lblTurnOver() const { return m_values.value(5); }
    QZLabel *lblZdf() const { return m_values.value(6); }
    QZLabel *lblZf() const { return m_values.value(7); }

    void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel *handler, const QString &totShr,
                                               const qz::ChartDataRequestContext &context) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void windowWillClose();
    void layoutRows();

    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandel;
    KLineStatisticsItem m_dataItem;
    QZLabel *m_lblWinTitle = nullptr;
    QList<QZLabel *> m_captions;
    QList<QZLabel *> m_values;
    QPointer<QZAlertWindow> m_myWinCtr;
    std::function<void()> m_closeActionCallback;
    // Last, so it goes first: no answer reaches a half-destroyed pop-up.
    qz::ScreenLifetime m_lifetime{this};
};
