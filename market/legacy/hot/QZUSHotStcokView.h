#pragma once

#include "market/legacy/hot/QZHotStockTable.h"

#include <QWidget>

#include <functional>
#include <optional>

class QZBaseView;
class QZCustomTableHeaderView;
class QZLabel;
class QZScrollView;
class QZSocketManager;
class QZTableView;
class QZUSHotStcokView;
class QZUpAndDownView;

class QZUSHotStockViewDelegate
{
public:
    virtual ~QZUSHotStockViewDelegate() = default;
    virtual void usMarketHotStockView(QZUSHotStcokView *view, const QZMraketSocketModel &row)
    {
        (void)view;
        (void)row;
    }
};

// One leading US block: its name and change over the rise/flat/fall bar and
// a table of its stocks (name, last price, change). Its quote refresh (66)
// asks on its own lifetime, so six cards on a page take only their answers.
class QZUSHotStcokView : public QZHotStockTable
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 24;
    static constexpr int kHeaderStrip = 28;
    static constexpr int kBarHeight = 6;
    static constexpr int kColumnHeader = 22;
    static const QStringList &columnIdentifiers();

    static QZUSHotStcokView *usHotStcokView(QWidget *parent = nullptr);
    explicit QZUSHotStcokView(QWidget *parent = nullptr);
    ~QZUSHotStcokView() override;

    const std::optional<QZMraketSocketModel> &model() const { return m_model; }
    void setModel(const QZMraketSocketModel &model);
    void setDelegate(QZUSHotStockViewDelegate *delegate) { m_delegate = delegate; }
    QZTableView *tableView() const { return m_tableView; }
    QZLabel *lblName() const { return m_lblName; }
    QZLabel *lblPercent() const { return m_lblPercent; }
    QZUpAndDownView *upAndDownView() const { return m_upAndDownView; }
    std::function<void(const QZStockItem &)> usMarkeHotBlock;
    // The member's watchlist by code; the signed-in member's when unset.
    std::function<bool(const QString &code, const QString &name, bool byName)> watched;

    // Asks the quotes of every row; the answer replaces the rows.
    void refreshStockDetail();
    // The selected row's stock to usMarkeHotBlock.
    void blockModel();
    QZHotRankingRows::Cell cellAt(int column, qint64 row) const;
    void reloadData();

    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A choice is not taken while the chosen row is past the rows.
    bool takesChoice() const override { return m_selectRow <= m_data.rows().size(); }
    void rowChosen(qint64 row) override;
    void doubleClicked(QZTableView *) override { blockModel(); }

private:
    std::optional<QZMraketSocketModel> m_model;
    QZUSHotStockViewDelegate *m_delegate = nullptr;
    QZBaseView *m_topBgView = nullptr;
    QZLabel *m_lblName = nullptr;
    QZLabel *m_lblPercent = nullptr;
    QWidget *m_colorBgView = nullptr;
    QZUpAndDownView *m_upAndDownView = nullptr;
    QZScrollView *m_scrollView = nullptr;
    QZTableView *m_tableView = nullptr;
    QZCustomTableHeaderView *m_header = nullptr;
    QSize m_currentSize;
};
