#pragma once

#include "market/widgets/QZMarketPaintedRowView.h"
#include "uikit/grid/QZSortDescriptor.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QMenu;
class QZBaseMarketTableVc;
class QZCustomTableHeaderViewDelegate;
class QZScrollView;
class QZTableView;

// What the wrapper reports. Optional.
class QZBaseMarketTableVcDelegate
{
public:
    virtual ~QZBaseMarketTableVcDelegate() = default;
    virtual void baseMarketTableVcScrollViewDidScroll(QZBaseMarketTableVc *wrapper, QZScrollView *scrollView)
    {
        (void)wrapper;
        (void)scrollView;
    }
};

// A plain table list: a themed QZTableView in a QZScrollView under a
// 25-point custom header, its columns built from parallel identifiers and
// titles. Data source, table delegate, row height and cells are the
// caller's. The screens' rows are QZMarketPaintedRowView, which draw their
// cells; for cell widgets QZMarketFiledView, QZMarketDelayCodeCellView and
// QZMarketStockNameCellView are registered under their class names.
class QZBaseMarketTableVc : public QWidget, public QZTableViewEventDelegate, public QZScrollViewDelegate
{
    Q_OBJECT

public:
    static constexpr double kHeaderHeight = 25;
    // The width of a column the layout leaves at the platform's default.
    static constexpr double kDefaultColumnWidth = 100;
    // The tag the market tables use, with their own widths and alignments.
    static constexpr qint64 kMarketTableTag = 711;

    // One column as built: its width (none: the default), header alignment
    // (a qz::TextAlignment number) and sort prototype (none for "num").
    struct Column
    {
        QString identifier;
        QString title;
        std::optional<double> width;
        unsigned headerAlignment = 0;
        std::optional<qz::QZSortDescriptor> sortDescriptorPrototype;
        bool lastCell = false;
    };

    // The width and header alignment of a column by its identifier, for the
    // table tag and the standard width w.
    static Column columnFor(const QString &identifier, qint64 tableTag, double w);

    // titles: at least one per identifier. targetDelegate and rightClickMenu
    // may be null; neither is owned.
    QZBaseMarketTableVc(const QRectF &frame, const QStringList &identifiers, const QStringList &headerCellTitles,
                        double headerCellWidth, QZCustomTableHeaderViewDelegate *targetDelegate = nullptr,
                        QMenu *rightClickMenu = nullptr, qint64 tableViewTag = 0, QWidget *parent = nullptr);
    ~QZBaseMarketTableVc() override;

    QZTableView *tableView() const { return m_tableView; }
    QZScrollView *tableviewScrollView() const { return m_scrollView; }
    QZCustomTableHeaderView *headerView() const { return m_headerView; }
    const QList<Column> &columns() const { return m_columns; }
    qint64 tableViewTag() const { return m_tag; }
    // Widths of the first columns, in order, in place of the built ones.
    void setColumnWidths(const QList<double> &widths);
    // The columns in the order of the identifiers; those not named keep
    // their order after them.
    void setColumnOrder(const QStringList &identifiers);
    // The identifier of a column index, empty past the columns.
    QString identifierAt(int column) const;
    // What the painted row on screen shows in a column; none for a row off
    // screen or not painted.
    std::optional<QZMarketPaintedRowView::Cell> shownCell(int column, int row) const;

    QZBaseMarketTableVcDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZBaseMarketTableVcDelegate *delegate) { m_delegate = delegate; }

    bool isHeadView() const { return m_isHeadView; }
    // true removes the table's header.
    void setIsHeadView(bool isHeadView);

    // Re-applies the skin colours of the table and its header cells.
    void changeTableColor();

    void scrollViewDidScroll(QZScrollView *scrollView) override;

private:
    void applyColumnWidths();
    void applyViewportColor();

    QZScrollView *m_scrollView = nullptr;
    QZTableView *m_tableView = nullptr;
    QPointer<QZCustomTableHeaderView> m_headerView;
    QList<Column> m_columns;
    qint64 m_tag = 0;
    bool m_isHeadView = false;
    QZBaseMarketTableVcDelegate *m_delegate = nullptr;
};
