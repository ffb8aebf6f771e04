#pragma once

#include "market/hot/QZHotMarketTabView.h"
#include "market/hot/QZHotMarketTile.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <array>

class HqDistributionIndexDataVO;
class QZHotMarketBarChart;
class QZSocketManager;

// The rise/fall distribution without its widgets: four scopes per market
// (the whole market, three indexes), one request channel; an answer is
// drawn only while its scope is the one shown. Market type 0 Hong Kong,
// 1 A-shares, 2 US; another type has no titles and asks the A-share scopes.
class QZHotMarketBarChartLogic : public QObject
{
    Q_OBJECT

public:
    explicit QZHotMarketBarChartLogic(qint64 marketType, QObject *parent = nullptr);

    qint64 marketType() const { return m_marketType; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    qint64 currentIndex = 0;
    // The four scopes of a market (empty code for the whole market).
    static QList<QZStockItem> scopes(qint64 marketType);
    QStringList tabTitles() const;
    QZStockItem currentScope() const;

    void requestStockUpAvgDown();
    void selectTab(qint64 index);

    // The nine bar labels and the record's fields behind them, in bar order.
    static QStringList barTitles();
    static QStringList valuesOf(const HqDistributionIndexDataVO &vo);
    // Fall, unchanged and rise totals of nine values.
    static std::array<qint64, 3> totalsOf(const QStringList &values);

    bool hasData() const { return !m_values.isEmpty(); }
    const QStringList &values() const { return m_values; }
    std::array<qint64, 3> totals() const { return totalsOf(m_values); }

Q_SIGNALS:
    void distributionChanged();

private:
    qint64 m_marketType;
    QStringList m_values;
    QZSocketManager *m_sockets = nullptr;
    qz::ScreenLifetime m_lifetime{this};
};

// Type 1: the rise/fall distribution: scope tabs, the bar chart and the
// fall, unchanged and rise totals under it.
class QZHotMarketBarChartVC : public QZHotMarketTile, public QZHotMarketTabViewDelegate
{
    Q_OBJECT

public:
    explicit QZHotMarketBarChartVC(qint64 marketType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);

    QZHotMarketBarChartLogic *logic() const { return m_logic; }
    QZHotMarketBarChart *barChart() const { return m_chart; }
    QZHotMarketTabView *tabView() const { return m_tabView; }
    qz::ScreenLifetime *tileLifetime() override { return &m_logic->lifetime(); }
    // The three count texts, fall to rise.
    QStringList totalTexts() const { return m_totalTexts; }

    void refreshStockUpDownBarChart();
    void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateBarChart();
    void layoutViews();
    QRect totalsRect() const;

    QZHotMarketBarChartLogic *m_logic;
    QZHotMarketTabView *m_tabView = nullptr;
    QZHotMarketBarChart *m_chart = nullptr;
    QStringList m_totalTexts{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")};
};
