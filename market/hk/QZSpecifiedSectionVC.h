#pragma once

#include "market/hk/QZSpecifiedSectionLogic.h"
#include "session/records/QZStockItem.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QZBaseMarketTableVc;
class QZSocketManager;

// The pop-up of the blocks a stock belongs to: a table of its industries,
// concepts and indexes with each block's change, size and kind, in the child
// window the main window opens. A double click reports the block, whose data
// type names the market and kind ("hk1" to "hk3", "hs1", "hs2", "us1" to
// "us3"). What it shows is QZSpecifiedSectionLogic's.
class QZSpecifiedSectionVC : public QObject, public qz::QZTableDataSource, public QZTableViewEventDelegate
{
    Q_OBJECT

public:
    using DoubleClickBlock = std::function<void(const QZStockItem &section)>;

    static constexpr int kWidth = 370;
    static constexpr int kHeight = 304;
    static constexpr const char *kRowViewIdentifier = "QZSpecifiedSectionRow";

    explicit QZSpecifiedSectionVC(QObject *parent = nullptr);
    ~QZSpecifiedSectionVC() override;

    QZSpecifiedSectionLogic *logic() { return &m_logic; }
    // Made on first use; the VC owns it.
    virtual QWidget *view();
    QZBaseMarketTableVc *table() const { return m_table; }

    // Requests and shows the stock's blocks.
    virtual void requestSpecifiedSectionWithItem(const QZStockItem &stock);
    QZStockItem stockItem() const { return m_logic.item().value_or(QZStockItem()); }

    DoubleClickBlock doubleClickBlock() const { return m_doubleClickBlock; }
    void setDoubleClickBlock(DoubleClickBlock block) { m_doubleClickBlock = std::move(block); }

    // Table data source and events.
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QZSpecifiedSectionLogic m_logic;
    DoubleClickBlock m_doubleClickBlock;
    QPointer<QWidget> m_view;
    QZBaseMarketTableVc *m_table = nullptr;
};
