#pragma once

#include "market/legacy/QZLegacySectionLogic.h"
#include "market/legacy/QZLegacyTableScreen.h"

// The older section screen: one table (tag 711) rebuilt for each mode, the
// blocks or a block's stocks, with the basic-quote bar below it without the
// Level-2 right, the column swap menu on the header and the row menu.
// Everything it shows and does is its core's (logic()); the industry and
// concept screens install their policies.
class QZLegacySectionView : public QZLegacyTableScreen
{
    Q_OBJECT

public:
    QZLegacySectionView(QZLegacySectionPolicy policy, QZLegacyListServices services, QWidget *parent = nullptr);
    ~QZLegacySectionView() override;

    QZLegacySectionLogic *logic() { return &m_logic; }
    const QZLegacySectionLogic *logic() const { return &m_logic; }

    // The navigation's hooks: the first appearance loads the view.
    void viewDidAppear();
    void viewWillDisappear();

    // The host's tick.
    void refreshHKMarketAllData() { m_logic.refreshHKMarketAllData(); }
    void refreshStockWarningSign() { m_logic.refreshStockWarningSign(); }
    void constituentStockRefresh() { m_logic.constituentStockRefresh(); }
    void refreshdata() { m_logic.refreshdata(); }

    // The header menu of a mode: 13 items for the blocks, 24 with a code.
    QMenu *setupMenuForCode(const QString &code);

protected:
    const QList<QZMraketSocketModel> &rows() const override { return m_logic.data; }
    QZLegacyListLogic::Cell cellAt(const QString &identifier, qint64 row,
                                   const QList<QZStockItem> &watchlist) const override
    {
        return m_logic.cellFor(identifier, row, watchlist);
    }
    QList<QZStockItem> watchlistNow() const override { return m_logic.watchlistNow(); }
    qint64 markedRow() const override { return m_logic.selectRow; }
    bool selectionShouldChange() const override { return m_logic.selectionShouldChange(); }
    void rowSelected(qint64 row, bool immediate) override { m_logic.selectionChanged(row, immediate); }
    void openRow(qint64 row) override { m_logic.jumpToDetailStock(row); }
    QList<QZLegacyListLogic::RowMenuItem> rowMenuFor(qint64 row) override { return m_logic.rightClick(row); }
    void rowMenuChosen(QZLegacyListLogic::RowAction action) override { m_logic.rowAction(action); }
    void removalConfirmed(const QString &securityCode) override { m_logic.deleteConfirmed(securityCode); }
    void headerClicked(const QString &identifier) override { m_logic.headerClicked(identifier); }
    QString sortedColumn() const override { return m_logic.sortedColumn(); }
    bool sortedAscending() const override { return m_logic.sortedAscending(); }
    QZLegacyListPolicy::ColumnMenu columnMenuNow() const override { return m_logic.columnMenu(); }
    void visibleRowsChanged(qint64 start, qint64 length) override { m_logic.setVisibleRowRange(start, length); }
    void scrollBegan() override { m_logic.scrollViewBeginScroll(); }
    void scrollEnded(bool atBottom) override { m_logic.scrollViewScrollDidEnd(atBottom); }
    void f10Pressed() override { m_logic.showF10Window(); }
    QPointF horizontalMove(bool left, const QPointF &origin) override { return m_logic.horizontalMove(left, origin); }

private:
    // A new table for the code's mode in place of the old one.
    void setIdent(const QString &code);

    QZLegacySectionLogic m_logic;
};
