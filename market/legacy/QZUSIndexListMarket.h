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

    // The host's tick.
    void refreshUSIndexListData() { m_logic.refreshIndexListData(); }
    void refreshStockWarningSign() { m_logic.refreshStockWarningSign(); }
    void usStockSatelliteInfoRefresh() { m_logic.stockSatelliteInfoRefresh(); }
    void requestUSIndexListData() { m_logic.requestIndexListData(); }

    // The header menu of a list type: 12 items for the indexes, 24 else.
    QMenu *setupMenu(qint64 listType);

protected:
    QList<QZLegacyListLogic::RowMenuItem> rowMenuFor(qint64 row) override;

private:
    void setIdent(qint64 type);

    QZLegacyIndexListLogic m_logic;
};
