#pragma once

#include "quote/brokers/BroMonitorCellDelegate.h"
#include "quote/brokers/QZBrokerMonitorModel.h"
#include "quote/brokers/QZBrokerQueueServices.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QZBrokerRuleEditorView;
class QZMonitorPopVC;
class QZPopWindow;

namespace qz {
class BrokerMonitorListView;
class BrokerMonitorRefreshButton;
}

// The broker monitor ("经纪监察"): finds a broker by seat or name, lists its
// seats, and for the chosen seat the Hong Kong stocks in whose bid and offer
// queues it stands; a click opens the stock. Its second tab edits the
// highlight rules. The main window makes it once and shows its view in a
// child window of 520 × 338.
class QZBrokerMonitorVC : public QObject, public MonitorDelegate, public BroMonitorCellDelegate
{
    Q_OBJECT

public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 338;

    explicit QZBrokerMonitorVC(QObject *parent = nullptr);
    explicit QZBrokerMonitorVC(const qz::QZBrokerQueueServices &services, QObject *parent = nullptr);
    ~QZBrokerMonitorVC() override;

    virtual QWidget *view();

    // Grey-market mode: searches and name checks use the pre-IPO brokers.
    virtual void setIsPreIpo(bool isPreIpo) { m_model.setIsPreIpo(isPreIpo); }
    bool isPreIpo() const { return m_model.isPreIpo(); }
    // The broker to monitor: looks it up and shows its first seat.
    virtual void setSeaIdent(const QString &brokerName);
    // Selects and scrolls to the seat.
    virtual void setSelectSeatsRow(const QString &seatCode);

    qz::QZBrokerMonitorModel &model() { return m_model; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // 0 the monitor, 1 the settings.
    void selectTypeChangeAction(int tab);
    void upDateFirStyleAction();
    // The refresh button's turn, 0 to 2π, for tests.
    bool isRefreshTurning() const;

    // MonitorDelegate
    void selectedRowCell(int row) override;
    // BroMonitorCellDelegate
    void clickBroMonitorCellRow(int row, bool isBuyMonitor) override;

    QZBrokerRuleEditorView *editor() const { return m_secStyleView; }
    QZMonitorPopVC *monitorPopVC() const { return m_monitorPopVC; }
    QZPopWindow *popWindow() const { return m_popWindow; }
    bool isPopShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    void refreshView();
    void controlTextDidChange(QLineEdit *field, int tag);
    void popWindowUnder(QLineEdit *field, int rows, double widthFactor);
    void hidePop();
    void setTabColors();

    qz::ScreenLifetime m_lifetime;
    qz::QZBrokerMonitorModel m_model;
    QPointer<QWidget> m_view;
    QPushButton *m_firBtn = nullptr;
    QPushButton *m_secBtn = nullptr;
    QWidget *m_leftLine = nullptr;
    QWidget *m_bgView = nullptr;
    QWidget *m_firStyleView = nullptr;
    QZBrokerRuleEditorView *m_secStyleView = nullptr;
    QLineEdit *m_firStyleTxt = nullptr;
    qz::BrokerMonitorListView *m_firSeatsTab = nullptr;
    qz::BrokerMonitorListView *m_firBuyTab = nullptr;
    qz::BrokerMonitorListView *m_sirSellTab = nullptr;
    QLabel *m_buyNumTxt = nullptr;
    QLabel *m_sellNumTxt = nullptr;
    QLabel *m_updateTimeLbl = nullptr;
    qz::BrokerMonitorRefreshButton *m_upDateBtn = nullptr;
    QZMonitorPopVC *m_monitorPopVC = nullptr;
    QZPopWindow *m_popWindow = nullptr;
    bool m_isScrollViewing = false;
    bool m_syncingSelection = false;
};
