#pragma once

#include "market/legacy/hot/QZHotRankingRows.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QWidget>

#include <functional>

class QZSocketManager;
class QZTableView;

// What the tables of the older hot pages share (a ranking table, a block
// card): their rows, the one chosen, the sockets and lifetime of their quote
// refresh, and the table kit's choice and double click. Each table draws
// its own rows and says whom a choice reaches.
class QZHotStockTable : public QWidget,
                        public qz::QZTableDataSource,
                        public qz::QZTableDelegate,
                        public QZTableViewEventDelegate
{
    Q_OBJECT

public:
    explicit QZHotStockTable(QWidget *parent = nullptr);
    ~QZHotStockTable() override;

    const QZHotRankingRows &data() const { return m_data; }
    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;

protected:
    // A row of the rows chosen in the table (the choice already moved).
    virtual void rowChosen(qint64 row) = 0;
    // Whether a choice is taken now, besides the rows' bounds.
    virtual bool takesChoice() const { return true; }
    // The table's selected row's stock to the block; nothing without either.
    void openSelected(QZTableView *tableView,
                      const std::function<void(const QZStockItem &)> &block) const;
    // What a double click opens.
    virtual void doubleClicked(QZTableView *tableView) = 0;

    QZHotRankingRows m_data;
    qint64 m_selectRow = -1;
    QZSocketManager *m_sockets = nullptr;
    // Set while the table reloads: its selection notices are not choices.
    bool m_reloading = false;
    qz::ScreenLifetime m_lifetime{this};
};
