#pragma once

#include "market/legacy/QZLegacyIndexListLogic.h"
#include "market/legacy/QZLegacyTableScreen.h"

// The older US index list: the US indexes and, opened from their rows, the
// constituents of "DJI" (one answer) and "GSPC" (pages, sorted by the
// server) in one table rebuilt for each list. Everything it shows and does
// is its core's (logic()) with the US policy.
class QZUSIndexListMarket : public QZLegacyTableScreen
{
    Q_OBJECT

public:
    explicit QZUSIndexListMarket(QZLegacyListServices services = {}, QWidget *parent = nullptr);
    ~QZUSIndexListMarket() override;

    QZLegacyIndexListLogic *logic() { return &m_logic; }
    const QZLegacyIndexListLogic *logic() const { return &m_logic; }

    qint64 listType() const { return m_logic.listType; }
    void setListType(qint64 type) { m_logic.setListType(type); }
    // Set before the view loads: no list is asked at load.
    void setForbidRequest(bool forbid) { m_logic.forbidRequest = forbid; }
    void setUsMarketIndexListBlock(QZLegacyIndexListLogic::StockBlock block)
    {
        m_logic.hkMarketIndexListBlock = std::move(block);
    }
    void setUsMarketIndexListNameBlock(QZLegacyIndexListLogic::StockBlock block)
    {
        m_logic.hkMarketIndexListNameBlock = std::move(block);
    }
    void setDoubleClickBlock(QZLegacyIndexListLogic::StockBlock block) { m_logic.doubleClickBlock = std::move(block); }

    // The navigation's hooks: the first appearance loads the view.
    void viewDidAppear();
    void viewWillDisappear();

    // The host's tick.
    void refreshUSIndexListData() { m_logic.refreshIndexListData(); }
    void refreshStockWarningSign() { m_logic.refreshStockWarningSign(); }
    void usStockSatelliteInfoRefresh() { m_logic.stockSatelliteInfoRefresh(); }
    void requestUSIndexListData() { m_logic.requestIndexListData(); }

    // The header menu of a list type: 12 items for the indexes, 24 else.
    QMenu *setupMenu(qint64 listType);

protected:
    const QList<QZMraketSocketModel> &rows() const override { return m_logic.dataArrM; }
    QZLegacyListLogic::Cell cellAt(const QString &identifier, qint64 row,
                                   const QList<QZStockItem> &watchlist) const override
    {
        return m_logic.cellFor(identifier, row, watchlist);
    }
    QList<QZStockItem> watchlistNow() const override { return m_logic.watchlistNow(); }
    qint64 markedRow() const override { return m_logic.selectRow; }
    void rowSelected(qint64 row, bool immediate) override { m_logic.selectionChanged(row, immediate); }
    void openRow(qint64 row) override { m_logic.jumpToDetailStock(row); }
    QList<QZLegacyListLogic::RowMenuItem> rowMenuFor(qint64 row) override;
    void rowMenuChosen(QZLegacyListLogic::RowAction action) override { m_logic.rowAction(action); }
    void removalConfirmed(const QString &securityCode) override { m_logic.deleteConfirmed(securityCode); }
    void headerClicked(const QString &identifier) override { m_logic.headerClicked(identifier); }
    QString sortedColumn() const override { return m_logic.sortedColumn(); }
    bool sortedAscending() const override { return m_logic.sortedAscending(); }
    QZLegacyListPolicy::ColumnMenu columnMenuNow() const override { return m_logic.columnMenu(); }
    void visibleRowsChanged(qint64 start, qint64 length) override { m_logic.setVisibleRowRange(start, length); }
    void scrollBegan() override { m_logic.scrollBegan(); }
    void scrollEnded(bool atBottom) override { m_logic.scrollViewScrollDidEnd(atBottom); }
    void f10Pressed() override { m_logic.showF10Window(); }
    QPointF horizontalMove(bool left, const QPointF &origin) override { return m_logic.horizontalMove(left, origin); }

private:
    void setIdent(qint64 type);

    QZLegacyIndexListLogic m_logic;
};
