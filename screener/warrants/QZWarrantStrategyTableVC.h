#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantResultLogic.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/grid/QZTableGrideHeaderViewDelegate.h"

#include <memory>

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QZWebWindowCtr;

class QZTableGrid;

// The warrant screener's result grid: the screener form's right side (form
// mode) or the result pane of a saved warrant plan in My screens (plan
// mode). What it shows and asks is QZWarrantResultLogic's; the hosts' three
// second tick drives it through refreshWarrantStrategyTableData.
class QZWarrantStrategyTableVC : public QWidget,
                                 public QZTableGridDataSource,
                                 public QZTableGridDelegate,
                                 public QZTableGridScrollViewDelegate,
                                 public QZTableGrideHeaderViewDelegate
{
    Q_OBJECT

public:
    struct ColumnSpec
    {
        const char *identifier;
        const char *title;
        qint64 tag;
        double width;
        int alignment; // 0 left, 1 centred, 2 right
    };
    static const QList<ColumnSpec> &columnCatalogue();
    static constexpr double kBasicBarHeight = 50;
    static constexpr double kCountLineHeight = 20;

    explicit QZWarrantStrategyTableVC(bool isWarrantStrategyView, QWidget *parent = nullptr,
                                      QZWarrantResultServices services = {});
    ~QZWarrantStrategyTableVC() override;

    QWidget *view() { return this; }
    bool isWarrantStrategyView() const { return m_logic.isWarrantStrategyView(); }
    QZWarrantResultLogic *logic() { return &m_logic; }
    QZTableGrid *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    QPushButton *refreshButton() const { return m_refresh; }
    QZBMPSwithVC *bmpBar() const { return m_bmp; }

    void setRequestDataBlock(std::function<void()> block) { m_logic.requestDataBlock = std::move(block); }
    void setRefreshBmpBlock(std::function<void()> block) { m_logic.refreshBmpBlock = std::move(block); }
    void setSortKey(const QString &key) { m_logic.sortKey = key; }
    void setSortAsc(const QString &asc) { m_logic.sortAsc = asc; }
    void configStrategyTableData(const QVariant &model) { m_logic.configStrategyTableData(model); }
    void requestDataWithStrategyPlan(const QZMyStrategyPlanModel &plan);
    void refreshWarrantStrategyTableData();
    // Shows or drops the basic-quote bar for the member's right.
    void updateUI();
    // The host shows and hides the grid: its requests and observers are
    // held only while it shows.
    void viewDidAppear();
    void viewDidDisappear();
    // The row menu of a right-click on the row (none off the rows), as shown.
    QMenu *setupRightClickMenuForRow(qint64 row);
    QMenu *rightClickMenu() const { return m_rightClickMenu; }
    QMenu *headerMenu() const { return m_headerMenu; }
    bool handleKey(int key);

    // The header menu's side (qz::marketlist::setUpHeaderMenu).
    qz::QZGridColumnList arrColumns() const { return m_columns; }
    bool headerMenuItemEnabled(qint64 tag) const { return m_logic.headerMenuItemEnabled(tag); }
    void moveColumnInFrontOfRightClicked(qint64 tag);

    // Grid data source and delegates.
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    unsigned implementedNotifications() const override;
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    void validateMenu(QMenu *menu, QZGridColumn *column) override;
    // Columns drag to another place; rows do not.
    std::optional<bool> writeColumnsWithIndexes(QZTableGrid *grid, const qz::QZIndexSet &columns,
                                                QMimeData *data) override;
    std::optional<bool> canMoveColumns(QZTableGrid *grid, const qz::QZIndexSet &columns, qint64 toIndex) override;
    bool implementsMoveColumns() const override { return true; }
    bool moveColumns(QZTableGrid *grid, const qz::QZIndexSet &columns, qint64 toIndex) override;
    std::optional<bool> writeRowsWithIndexes(QZTableGrid *grid, const qz::QZIndexSet &rows, QMimeData *data) override;
    std::optional<bool> canMoveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 toIndex) override;
    void sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &oldDescriptors,
                                  qint64 column) override;
    void gridTableScrollViewBeginScroll(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;
    void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid();
    void layoutParts();
    // The number in the focus colour (as the stock screener's line).
    void updateWarrantCountLabel(qint64 count);
    void syncVisibleRows();
    QColor toneColor(QZWarrantResultLogic::Tone tone) const;

    QZWarrantResultLogic m_logic;
    QZTableGrid *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_refresh = nullptr;
    QPointer<QZBMPSwithVC> m_bmp;
    qz::QZGridColumnList m_columns = std::make_shared<qz::QZGridColumnArray>();
    QMenu *m_headerMenu = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
};
