#pragma once

#include "market/warrants/QZMarketRelatedWarrantLogic.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QZTableGrid;
class QZTableGridCell;

// The related-warrants table of the market module's right panel: calls and
// puts on the selected security, paged by 60 as the member scrolls, the
// rows in view refreshed on the panel's tick, sorted locally by a header
// click. A click only selects.
class QZMarketWarrantRelatedView : public QWidget,
                                   public QZTableGridDataSource,
                                   public QZTableGridDelegate,
                                   public QZTableGridScrollViewDelegate
{
    Q_OBJECT

public:
    using Kind = qz::QZMarketRelatedWarrantLogic::Kind;

    static QZMarketWarrantRelatedView *marketWarrantRelatedView(const qz::QZMarketRelatedWarrantServices &services = {},
                                                               QWidget *parent = nullptr);
    explicit QZMarketWarrantRelatedView(const qz::QZMarketRelatedWarrantServices &services = {},
                                        QWidget *parent = nullptr);
    ~QZMarketWarrantRelatedView() override;

    qz::QZMarketRelatedWarrantLogic *logic() { return &m_logic; }
    QZTableGrid *grid() const { return m_grid; }
    // How many times a column was measured against its texts (tests).
    qint64 columnFits() const { return m_columnFits; }

    void requestCorrelationWarrant(const std::optional<QZStockItem> &stock) { m_logic.requestCorrelation(stock); }
    void warrantStockRefresh();
    // Left and right: the table 100 points aside.
    bool handleKey(int key);

    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    unsigned implementedNotifications() const override;
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &oldDescriptors,
                                  qint64 column) override;
    void didClickGridColumn(QZTableGrid *grid, QZGridColumn *column) override;
    void gridTableScrollViewBeginScroll(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;

protected:
    QZMarketWarrantRelatedView(Kind kind, const qz::QZMarketRelatedWarrantServices &services, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncVisibleRows();
    void fitColumnsToTexts();

    qz::QZMarketRelatedWarrantLogic m_logic;
    QZTableGrid *m_grid = nullptr;
    qz::QZGridColumnList m_columns = std::make_shared<qz::QZGridColumnArray>();
    std::vector<QZTableGridCell *> m_cells;
    std::vector<QString> m_identifiers;
    // Each column's texts when it was last fitted, and its width after.
    struct Fitted
    {
        QStringList texts;
        std::optional<double> width;
    };
    std::vector<Fitted> m_fitted;
    qint64 m_columnFits = 0;
};

// The related-CBBC table: bulls and bears, with premium and distance to the
// call price in place of implied volatility and effective leverage.
class QZMarketCBBCRelatedView : public QZMarketWarrantRelatedView
{
    Q_OBJECT

public:
    static QZMarketCBBCRelatedView *marketCBBCRelatedView(const qz::QZMarketRelatedWarrantServices &services = {},
                                                         QWidget *parent = nullptr);
    explicit QZMarketCBBCRelatedView(const qz::QZMarketRelatedWarrantServices &services = {}, QWidget *parent = nullptr);

    void requestCorrelationCbbc(const std::optional<QZStockItem> &stock) { requestCorrelationWarrant(stock); }
    void cbbcStockRefresh() { warrantStockRefresh(); }
};
