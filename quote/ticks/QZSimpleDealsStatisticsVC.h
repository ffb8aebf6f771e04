#pragma once

#include "quote/ticks/QZDealsStatisticsModel.h"
#include "quote/ticks/QZTickRequests.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"

#include <QWidget>

class HqTradeStaticsResponse;
class QZAlertRowColorTbView;

// One row of the compact deal statistics: price, volume, share, and a bar
// over the 67-pt track covering the row's part of the largest share.
class QZSimpleDealsStaticsCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kIdentifier = "QZSimpleDealsStaticsCell";

    explicit QZSimpleDealsStaticsCell(QWidget *parent = nullptr);

    void setPreClosePrice(const QString &price) { m_preClosePrice = price; }
    // A null row blanks the cell.
    void configCellWithModel(const qz::TradeStaticsRow *row, const QString &maxRate, bool isHidden);
    // The row with the largest share: a full bar.
    void setMaxRateModel(const qz::TradeStaticsRow &row);
    void isHiddenTxt(bool hidden);

    QString priceText() const { return m_price; }
    QString volText() const { return m_vol; }
    QString rateText() const { return m_rate; }
    QString priceColor() const { return m_priceColor; }
    bool isTxtHidden() const { return m_hidden; }
    // The part of the track the bar leaves free, and the part it covers.
    double topRateViewWidth() const { return m_free; }
    double barCovered() const { return qz::QZDealsStatisticsModel::kSimpleTrack - m_free; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fill(const qz::TradeStaticsRow &row);

    QString m_preClosePrice;
    QString m_price;
    QString m_vol;
    QString m_rate;
    QString m_priceColor;
    double m_free = qz::QZDealsStatisticsModel::kSimpleTrack;
    bool m_hidden = true;
};

// The deal statistics block of the ticks panel: the prices with the
// largest share of the day's volume, largest first, in exactly as many rows
// as the panel gives it. Asks request 10001 only for members with the
// Level-2 right or for grey-market stocks.
class QZSimpleDealsStatisticsVC : public QWidget, public qz::QZTableDataSource, public qz::QZTableDelegate
{
    Q_OBJECT

public:
    static QZSimpleDealsStatisticsVC *simpleDealsStatics(const qz::QZTickServices &services = {},
                                                         QWidget *parent = nullptr);
    explicit QZSimpleDealsStatisticsVC(const qz::QZTickServices &services = {}, QWidget *parent = nullptr);
    ~QZSimpleDealsStatisticsVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void reqTradeStatics(const QZStockItem &item, qint64 showDataRow);
    void refreshTradeStatics();
    // The answer for the stock held, as the request path hands it over.
    void pbStaticsCallback(const HqTradeStaticsResponse &answer);

    qint64 row() const { return m_row; }
    const QZStockItem &item() const { return m_item; }
    bool isPreIpo() const { return m_isPreIpo; }
    const qz::QZDealsStatisticsModel &model() const { return m_model; }
    QZAlertRowColorTbView *tableView() const { return m_tableView; }

    // QZTableDataSource
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isAllowed() const;
    void request();
    void reload();
    void lev2SwitchAction();

    qz::QZTickServices m_services;
    qz::ScreenLifetime m_lifetime;
    qint64 m_row = 0;
    QZStockItem m_item;
    bool m_isPreIpo = false;
    qz::QZDealsStatisticsModel m_model;
    QZAlertRowColorTbView *m_tableView = nullptr;
};
