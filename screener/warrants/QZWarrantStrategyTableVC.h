#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantResultLogic.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QPointer>
#include <QWidget>

class QLabel;

class QZTableGrid;

// The warrant screener's result grid: the screener form's right side (form
// mode) or the result pane of a saved warrant plan in My screens (plan
// mode). What it shows and asks is QZWarrantResultLogic's; the hosts' three
// second tick drives it through refreshWarrantStrategyTableData.
class QZWarrantStrategyTableVC : public QWidget,
                                 public QZTableGridDataSource,
                                 public QZTableGridDelegate,
                                 public QZTableGridScrollViewDelegate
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

    // Grid data source and delegates.
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    unsigned implementedNotifications() const override;
    void tableGridDidChangeSelection(const QZNotification &notification) override;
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
    void syncVisibleRows();
    QColor toneColor(QZWarrantResultLogic::Tone tone) const;

    QZWarrantResultLogic m_logic;
    QZTableGrid *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QPointer<QZBMPSwithVC> m_bmp;
    qz::QZGridColumnList m_columns = std::make_shared<qz::QZGridColumnArray>();
};
