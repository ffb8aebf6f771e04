#pragma once

#include "charts/panel/QZStockSuperImposeWCModel.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QZLabel;
class QZPopWindow;
class QZSearViewController;
class QZStockSuperimposeCell;
class SearchView;

// The small floating window in which the member picks up to three
// securities to lay over the main security's time-share chart: a search
// field with its result pop-up, the count out of three, and the chosen
// securities with a delete button each. Its rules live in
// qz::QZStockSuperImposeWCModel; every change runs stocksChangedBlock, and
// the panel stores the list. Closing only hides it.
class QZStockSuperImposeWC : public QWidget,
                             public QZSearchFiledDelegate,
                             public QZSearVcDelegate,
                             public QZPopWindowDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 26;

    explicit QZStockSuperImposeWC(QWidget *parent = nullptr);
    ~QZStockSuperImposeWC() override;

    qz::QZStockSuperImposeWCModel &model() { return m_model; }
    void setMarketType(qint64 type) { m_model.setMarketType(type); }
    void setCurrentStockCode(const QString &code) { m_model.setCurrentStockCode(code); }
    const QList<QZStockItem> &arrStocks() const { return m_model.arrStocks(); }
    void setArrStocks(const QList<QZStockItem> &stocks) { m_model.setArrStocks(stocks); }
    void setStocksChangedBlock(std::function<void()> block) { m_stocksChangedBlock = std::move(block); }
    // Shows the count, the rows or the placeholder.
    void reloadData();

    SearchView *searchView() const { return m_searchView; }
    QZSearViewController *SearchViewVc();
    QZPopWindow *popWindow() const;
    QZLabel *lblTips() const { return m_lblTips; }
    QZLabel *lblCount() const { return m_lblCount; }
    QZLabel *lblPlaceHolder() const { return m_lblPlaceHolder; }
    const QList<QZStockSuperimposeCell *> &cells() const { return m_cells; }
    // The last refusal shown ("已超过最大叠加数" ...); the alert itself is
    // asked of showMessage, which tests replace.
    std::function<void(const QString &message)> showMessage;

    void _handleSearch(qint64 searchType, const QZStockItem &item);
    void selectRow(qint64 row);

    // QZSearchFiledDelegate
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    // QZSearVcDelegate
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;
    void searchVcEnterItem(QZSearViewController *list, const QZSearchStockData *row) override;
    // QZPopWindowDelegate
    void qzPopWindowWillClosed(QZPopWindow *window) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void PopWindow();
    void layoutViews();
    void moveSelection(qint64 row);
    void changed();

    qz::QZStockSuperImposeWCModel m_model;
    std::function<void()> m_stocksChangedBlock;
    SearchView *m_searchView = nullptr;
    QPointer<QZSearViewController> m_SearchViewVc;
    QPointer<QZPopWindow> m_popWindow;
    std::optional<QZSearchStockData> m_enterItem;
    QZLabel *m_lblTips = nullptr;
    QZLabel *m_lblCount = nullptr;
    QZLabel *m_lblPlaceHolder = nullptr;
    QWidget *m_listView = nullptr;
    QList<QZStockSuperimposeCell *> m_cells;
};
