#pragma once

#include "quote/ticks/QZDealsStatisticsModel.h"
#include "quote/ticks/QZTickRequests.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZCustomHeaderCell.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"

#include <QWidget>

#include <array>
#include <functional>

class HqTradeStaticsResponse;
class QZAlertRowColorTbView;
class QZScrollView;

// The share cell of the deal statistics table: the share text over a 72-pt
// track whose bar is the row's part of the largest share.
class QZDealsStatisticsScaleCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kIdentifier = "QZDealsStatisticsScaleCell";

    explicit QZDealsStatisticsScaleCell(QWidget *parent = nullptr);

    void configCellWithCurrentRate(const QString &rate, double maxRate);
    // The row holding the largest share: a full bar.
    void setMaxRate(const QString &rate);

    QString scaleNumText() const { return m_text; }
    double topScaleViewWidth() const { return m_barWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    double m_barWidth = 0;
};

// The day's volume at each deal price with its share, sortable by price,
// volume and share, with the average-price row. Selecting a row hands its
// price to didSelectRowBlock. Asks request 10001 on its own channel, so an
// earlier stock's statistics never land under a later one.
class QZDealsStatisticsVC : public QWidget, public qz::QZTableDataSource, public qz::QZTableDelegate
{
    Q_OBJECT

public:
    static constexpr double kHeaderHeight = 20.0;
    static constexpr double kRowHeight = 20.0;

    static QZDealsStatisticsVC *dealsStatistics(const qz::QZTickServices &services = {}, QWidget *parent = nullptr);
    explicit QZDealsStatisticsVC(const qz::QZTickServices &services = {}, QWidget *parent = nullptr);
    ~QZDealsStatisticsVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void reqTradeStatics(const QZStockItem &stock);
    void clearDataAction();
    // The answer for the stock held, as the request path hands it over.
    void pbTradeStaticsCallback(const HqTradeStaticsResponse &answer);
    void setDidSelectRowBlock(std::function<void(const QString &price)> block) { m_didSelectRowBlock = std::move(block); }

    // A click on the column's header ("price", "vol" or "scale").
    void tableViewDidClickTableColumn(const QString &key);

    const qz::QZDealsStatisticsModel &model() const { return m_model; }
    QZAlertRowColorTbView *tableView() const { return m_tableView; }
    QZScrollView *scrollView() const { return m_scrollView; }
    const QZCustomHeaderCell &headerCell(int column) const { return m_headerCells.at(column); }
    // Selects a row as a click would.
    void selectRow(int row);

    // QZTableDataSource
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    // QZTableDelegate
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reload();
    void paintRow(int row, bool chosen);
    void updateHeaderArrows();
    QColor rowColor(int row) const;

    qz::QZTickServices m_services;
    qz::ScreenLifetime m_lifetime;
    qz::QZDealsStatisticsModel m_model;
    QZStockItem m_stock;
    std::function<void(const QString &)> m_didSelectRowBlock;
    QZScrollView *m_scrollView = nullptr;
    QZAlertRowColorTbView *m_tableView = nullptr;
    QWidget *m_header = nullptr;
    std::array<QZCustomHeaderCell, 3> m_headerCells;
};
