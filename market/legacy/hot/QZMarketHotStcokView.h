#pragma once

#include "market/legacy/hot/QZHotStockTable.h"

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
class QZMarketHotStcokView : public QZHotStockTable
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
    void setDataArray(const QList<QZMraketSocketModel> &rows);
    void setDelegate(QZMarketHotStcokViewDelegate *delegate) { m_delegate = delegate; }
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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void rowChosen(qint64 row) override;
    void doubleClicked(QZTableView *tableView) override
    {
        openSelected(tableView, hkMarketHotBlock);
    }

private:
    QZLabel *m_toppedFiled = nullptr;
    QZMarketTableView *m_marketVc = nullptr;
    QStringList m_identifiers;
    QZMarketHotStcokViewDelegate *m_delegate = nullptr;
};
