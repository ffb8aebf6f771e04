#pragma once

#include "charts/panel/KlineTimeChartSwitchViewDelegate.h"
#include "market/hot/QZHotMarketTabView.h"
#include "market/hot/QZHotMarketTile.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class KlineTimeChartSwitchView;
class QZSocketManager;

// The index tile without its widgets: three indexes per market, the quote
// line of the one shown from the index lists (63) of all markets. Any
// accepted answer is applied. Market type 0 Hong Kong, 1 A-shares, 2 US;
// another type has no index.
class QZHotMarketTimeChartLogic : public QObject
{
    Q_OBJECT

public:
    explicit QZHotMarketTimeChartLogic(qint64 marketType, QObject *parent = nullptr);

    qint64 marketType() const { return m_marketType; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    static QList<QZStockItem> indexes(qint64 marketType);
    QStringList tabTitles() const;
    qint64 currentIndex = 0;
    std::optional<QZStockItem> currentItem() const;

    // False from each request until an answer is applied.
    bool hasDataFlag = false;
    void refreshTimeChart();

    const QList<HqIndexSimpleDataVO> &hkDataArrM() const { return m_rows[0]; }
    const QList<HqIndexSimpleDataVO> &hsDataArrM() const { return m_rows[1]; }
    const QList<HqIndexSimpleDataVO> &usDataArrM() const { return m_rows[2]; }
    // The tile's market's row of a code.
    std::optional<HqIndexSimpleDataVO> rowOf(const QString &securityCode) const;

    struct QuoteLine
    {
        QString text;
        const char *color;
    };
    // By the sign of the change; a change that is no number counts as 0.
    static QuoteLine quoteLine(const QString &highAndLow, const QString &highAndLowLimited, const QString &lastPrice);
    // Before the first answer.
    static QuoteLine initialQuoteLine() { return quoteLine(QStringLiteral("0.000"), QStringLiteral("0.00"), QStringLiteral("0.000")); }

Q_SIGNALS:
    void indexDataChanged();

private:
    qint64 m_marketType;
    QList<HqIndexSimpleDataVO> m_rows[3];
    QZSocketManager *m_sockets = nullptr;
    qz::ScreenLifetime m_lifetime{this};
};

// Type 0: the index time chart: index tabs, the name and quote line, and
// the chart panel in market mode, live only while the dashboard shows.
class QZHotMarketTimeChartVC : public QZHotMarketTile,
                               public QZHotMarketTabViewDelegate,
                               public KlineTimeChartSwitchViewDelegate
{
    Q_OBJECT

    // First: the public flag below refers into it.
    QZHotMarketTimeChartLogic *m_logic;

public:
    using ClickBlock = std::function<void(const QZStockItem &stock)>;
    explicit QZHotMarketTimeChartVC(qint64 marketType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~QZHotMarketTimeChartVC() override;

    QZHotMarketTimeChartLogic *logic() const { return m_logic; }
    KlineTimeChartSwitchView *chartPanel() const { return m_chart; }
    QZHotMarketTabView *tabView() const { return m_tabView; }
    qz::ScreenLifetime *tileLifetime() override { return &m_logic->lifetime(); }
    void tileAppear(bool shown) override;

    // A double-clicked index chart.
    ClickBlock clickBlock;
    bool &hasDataFlag;
    void refreshTimeChart();

    QString indexName() const { return m_name; }
    const QZHotMarketTimeChartLogic::QuoteLine &quoteLine() const { return m_line; }

    void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index) override;
    void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateIndexData();
    void layoutViews();

    QZHotMarketTabView *m_tabView = nullptr;
    KlineTimeChartSwitchView *m_chart = nullptr;
    QString m_name;
    QZHotMarketTimeChartLogic::QuoteLine m_line;
};
