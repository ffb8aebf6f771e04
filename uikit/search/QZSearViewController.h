#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "uikit/search/SearchResultCellViewDelegate.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QZPopWindow;
class QZScrollView;
class QZStockItem;
class QZSearVcDelegate;
#include "uikit/views/QZStcokCountView.h"
class QZTableView;
class SearchResultCellView;

// The result list of the stock search field: code, name and kind per row, a
// watchlist button on security rows, the mouse row and the keyboard row lit
// together, and "无匹配股票" when nothing matched. The owner moves the
// selection from the keys the field hands on.
class QZSearViewController : public QWidget,
                             public qz::QZTableDataSource,
                             public qz::QZTableDelegate,
                             public QZTableViewEventDelegate,
                             public QZScrollViewDelegate,
                             public SearchResultCellViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kMaxRows = 100;
    static constexpr double kRowHeight = 20;
    static constexpr const char *kCellIdentifier = "SearchResultCellView";

    explicit QZSearViewController(QWidget *parent = nullptr);
    ~QZSearViewController() override;

    QZTableView *searchViewTbaleView() const { return m_tableView; }
    QZScrollView *scrollView() const { return m_scrollView; }
    QZStcokCountView *stcokLabel() const { return m_stcokLabel; }

    QZSearVcDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZSearVcDelegate *delegate) { m_delegate = delegate; }

    const QList<QZSearchStockData> &data() const { return m_data; }
    void setData(const QList<QZSearchStockData> &rows);

    int selectRow() const { return m_selectRow; }
    // Stores the row without redrawing.
    void setSelectRow(int row) { m_selectRow = row; }
    // Stores the row and redraws the lit rows.
    void _setSelectRow(int row);
    // The arrow keys' move: selects, scrolls to and lights the row; false
    // (nothing changes) outside the rows.
    bool highlightRow(int row);

    // A panel's results list (with the watchlist button), hidden until its pop-up shows it.
    static QZSearViewController *makeHidden(QWidget *parent, QZSearVcDelegate *delegate);
    // The rows' watchlist button, for the current user.
    static void addToWatchlist(const QZStockItem &item);
    static void removeFromWatchlist(const QZStockItem &item);
    // Closes a panel's results pop-up and takes `list` back to `home`. The window is dropped
    // once the field's own handling of the key is over.
    static void dropPopWindow(QPointer<QZPopWindow> &pop, QZSearViewController *list, QWidget *home);

    // Without it the rows have no add-to-watchlist button.
    void setShowAddBtn(bool show) { m_showAddBtn = show; }
    bool needToBottom() const { return m_needToBottom; }
    void setNeedToBottom(bool flag) { m_needToBottom = flag; }

    QColor bgColor() const;
    void setBgColor(const QColor &color) { m_bgColor = color; }
    QColor txtColor() const;
    void setTxtColor(const QColor &color) { m_txtColor = color; }
    QColor hoverBgColor() const;
    void setHoverBgColor(const QColor &color) { m_hoverBgColor = color; }

    // Cells handed out since the last setData, in order.
    QList<SearchResultCellView *> cellArr() const;

    void enterItem(QObject *sender, const QString &code) override;
    void addBtnClick(int row);

    // 0 "港股", 1 "沪深", 2 "美股", else "".
    static QString _marketNameForType(qint64 marketType);

    // Table and scroll callbacks.
    int numberOfRowsInTableView(QZTableView *tableView) override;
    double rowHeightForTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event) override;
    void scrollViewDidScroll(QZScrollView *scrollView) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _updateRowsHoverState();
    void refreshAddButtons();
    void placeEmptyState();

    QZScrollView *m_scrollView = nullptr;
    QZTableView *m_tableView = nullptr;
    QPointer<QZStcokCountView> m_stcokLabel;
    QZSearVcDelegate *m_delegate = nullptr;
    QList<QZSearchStockData> m_data;
    QList<QPointer<SearchResultCellView>> m_cellArr;
    int m_selectRow = -1;
    bool m_needToBottom = false;
    bool m_showAddBtn = true;
    QColor m_bgColor;
    QColor m_txtColor;
    QColor m_hoverBgColor;
};
