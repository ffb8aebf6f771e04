#pragma once

#include "market/legacy/QZLegacyListLogic.h"
#include "market/legacy/QZLegacyTableScreen.h"

#include <QWidget>

#include <functional>

class QZBaseMarketTableVc;
class QZBMPSwithVC;

// The older list screen: one quote table (tag 711) in the list area, the
// basic-quote bar below it without the Level-2 right, the column chooser on
// the header and the row menu. Everything it shows and does is its core's
// (logic()); each older screen is a subclass that installs its policy.
// Colours are read from the skin when painting, so a skin switch recolours.
class QZBaseMarketViewController : public QZLegacyTableScreen
{
    Q_OBJECT

public:
    static constexpr double kWatchlistCodeWidth = 112;
    static constexpr const char *kRowViewIdentifier = "QZLegacyRowView";

    // The company-profile window: made once per screen.
    struct F10Window
    {
        QWidget *window = nullptr;
        std::function<void(const QString &address)> load;
    };
    using F10Factory = std::function<F10Window()>;

    QZBaseMarketViewController(QZLegacyListPolicy policy, QZLegacyListServices services, QWidget *parent = nullptr);
    ~QZBaseMarketViewController() override;

    QZLegacyListLogic *logic() { return &m_logic; }
    const QZLegacyListLogic *logic() const { return &m_logic; }
    QZBaseMarketTableVc *leftTableContentView() const { return marketVc(); }
    QWidget *leftView() const { return m_leftView; }
    QZBMPSwithVC *bmpSwithVc() const { return bmpVC(); }

    void setF10Factory(F10Factory factory) { m_f10Factory = std::move(factory); }

    // The column chooser's action on its item title.
    void chooseColumn(const QString &title) { one(title); }
    void scrollTableViewToSpecifiedColumn(const QString &identifier);

    void scrollViewScrollDidEnd(QZScrollView *scrollView) override;
    void scrollViewDidScrollToTriggerReload(QZScrollView *scrollView) override;

protected:
    // The row drag of a watchlist: pressed on a row, released on another.
    bool eventFilter(QObject *watched, QEvent *event) override;

    const QList<QZMraketSocketModel> &rows() const override { return m_logic.leftDataArr; }
    QZLegacyListLogic::Cell cellAt(const QString &identifier, qint64 row,
                                   const QList<QZStockItem> &watchlist) const override
    {
        return m_logic.cellFor(identifier, row, watchlist);
    }
    QList<QZStockItem> watchlistNow() const override { return m_logic.watchlistNow(); }
    qint64 markedRow() const override { return m_logic.leftTableSelectedRow; }
    bool selectionShouldChange() const override { return m_logic.selectionShouldChange(); }
    void rowSelected(qint64 row, bool immediate) override
    {
        m_logic.selectionChanged(row, immediate);
    }
    void openRow(qint64 row) override { m_logic.jumpToDetailStock(row); }
    QList<QZLegacyListLogic::RowMenuItem> rowMenuFor(qint64 row) override
    {
        return m_logic.rightClick(row);
    }
    void rowMenuChosen(QZLegacyListLogic::RowAction action) override;
    void removalConfirmed(const QString &securityCode) override
    {
        m_logic.deleteConfirmed(securityCode);
    }
    void headerClicked(const QString &identifier) override { m_logic.headerClicked(identifier); }
    QString sortedColumn() const override { return m_logic.sortedColumn(); }
    bool sortedAscending() const override { return m_logic.sortedAscending(); }
    QZLegacyListPolicy::ColumnMenu columnMenuNow() const override
    {
        return m_logic.policy().columnMenu;
    }
    void visibleRowsChanged(qint64 start, qint64 length) override
    {
        m_logic.setVisibleRowRange(start, length);
    }
    void scrollBegan() override { m_logic.scrollViewBeginScroll(); }
    void f10Pressed() override { m_logic.showF10Window(); }
    QPointF horizontalMove(bool left, const QPointF &origin) override
    {
        return m_logic.horizontalMove(left, origin);
    }
    void coreDidLoad() override { m_logic.viewDidLoad(); }
    void coreDidAppear() override { m_logic.viewDidAppear(); }
    void coreWillDisappear() override { m_logic.viewWillDisappear(); }
    void barRefreshed() override { m_logic.bmpRefresh(); }

private:
    void showF10(const QUrl &url, bool hasUrl);
    void paintRowViews();

    QZLegacyListLogic m_logic;
    QWidget *m_leftView = nullptr;
    F10Factory m_f10Factory;
    F10Window m_f10;
    int m_dragFrom = -1;
    QPointF m_dragStart;
    bool m_dragging = false;
};

// The Hong Kong main board.
class QZMarketMb : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZMarketMb(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};

// The growth enterprise market.
class QZHKMarketGem : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKMarketGem(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};

// All Hong Kong stocks.
class QZHKAllStocks : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKAllStocks(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};

// Hong Kong ETFs.
class QZHKMarketETF : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKMarketETF(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};
