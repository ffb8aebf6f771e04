#pragma once

#include "market/legacy/hot/QZHotRankingRows.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QZLabel;
class QZMarketHotStcokView;
class QZMarketTableView;
class QZSocketManager;

class QZMarketHotStcokViewDelegate
{
public:
    virtual ~QZMarketHotStcokViewDelegate() = default;
    virtual void marketHotStockView(QZMarketHotStcokView *view, qint64 row)
    {
        (void)view;
        (void)row;
    }
};

// One titled ranking table of the older hot page: position, code, name,
// last price and one ranking column over the table kit. Its quote refresh
// (66) asks on its own lifetime, which ends with the table.
class QZMarketHotStcokView : public QWidget,
                             public qz::QZTableDataSource,
                             public qz::QZTableDelegate,
                             public QZTableViewEventDelegate
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 24;
    static constexpr double kTitleHeight = 30;
    static constexpr const char *kRowViewIdentifier = "QZMarketHotRowView";

    QZMarketHotStcokView(const QRectF &frame, const QList<QZMraketSocketModel> &dataArray,
                         const QStringList &identifiers, const QStringList &headerCellTitles,
                         const QList<double> &headerCellWidths, QWidget *parent = nullptr);
    ~QZMarketHotStcokView() override;

    QZLabel *toppedFiled() const { return m_toppedFiled; }
    QZMarketTableView *marketVc() const { return m_marketVc; }
    const QZHotRankingRows &data() const { return m_data; }
    void setDataArray(const QList<QZMraketSocketModel> &rows);
    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    void setDelegate(QZMarketHotStcokViewDelegate *delegate) { m_delegate = delegate; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    // The member's watchlist; nothing is marked when unset.
    std::function<bool(const QString &code, const QString &name, bool byName)> watched;
    std::function<void(const QZStockItem &)> hkMarketHotBlock;
    std::function<void(const QVariant &)> hkMarketHotDealBlock;

    // Asks the quotes of the rows shown and merges them in place.
    void refreshStockDetail();
    // The cell a column shows, as text and skin colour key.
    QZHotRankingRows::Cell cellAt(int column, qint64 row) const;
    void reloadData();

    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZLabel *m_toppedFiled = nullptr;
    QZMarketTableView *m_marketVc = nullptr;
    QStringList m_identifiers;
    QZHotRankingRows m_data;
    qint64 m_selectRow = -1;
    QZMarketHotStcokViewDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    bool m_reloading = false;
    qz::ScreenLifetime m_lifetime{this};
};
