#pragma once

#include "screener/warrants/QZWarrantUnderlyingLogic.h"
#include "session/codetable/QZSearchStockData.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QZPopWindow;
class QZSearViewController;
class SearchView;

// The top row of the warrant screener: the search box that picks another
// Hong Kong underlying, with its result pop-up below it, and the quote line
// of the underlying (name, price with change and percent, the day's range).
// The form places it, calls appear() and disappear() with its own, and
// runs its filter and ratios when a pick is reported.
class QZWarrantUnderlyingView : public QWidget,
                                public QZSearchFiledDelegate,
                                public QZSearVcDelegate,
                                public QZPopWindowDelegate
{
    Q_OBJECT

public:
    static constexpr int kPopWidth = 260;
    static constexpr int kPopHeight = 225;

    using DidChooseBlock = std::function<void(const QZStockItem &underlying)>;

    explicit QZWarrantUnderlyingView(qz::QZWarrantUnderlyingServices services = {}, QWidget *parent = nullptr);
    ~QZWarrantUnderlyingView() override;

    qz::QZWarrantUnderlyingLogic *logic() const { return m_logic; }

    // The underlying as the form sets it (start, reset, plan load, the
    // grid's basic-quote refresh): shown in the field and the quote line,
    // its quote started. Reports no pick.
    void setUnderlying(const QZStockItem &stock);
    const QZStockItem &underlying() const { return m_logic->stockItem(); }
    // Called after the member picked an underlying from the search (Return
    // or a click); the form then runs its filter and ratios.
    void setDidChooseBlock(DidChooseBlock block) { m_didChoose = std::move(block); }

    // The form's appearance and disappearance.
    void appear();
    void disappear();

    // A background click of the form: an emptied field shows the code of
    // the underlying again, without its ".HK".
    void restoreSearchFieldIfEmpty();

    SearchView *searchView() const { return m_searchView; }
    QWidget *searchBgView() const { return m_searchBgView; }
    QLabel *stockNameLabel() const { return m_stockNameLabel; }
    QLabel *priceAndHighLowLimitedLabel() const { return m_priceLabel; }
    QLabel *waveMinLabel() const { return m_waveMinLabel; }
    QZPopWindow *popWindow() const;
    QZSearViewController *searchVC() const;

    // The search box's and result list's reports.
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;

    void updateStockInfo();

private:
    QZSearViewController *ensureSearchVC();
    void selectResultRow(int row);
    void apply(const QZStockItem &stock);
    void showCodeInField(const QZStockItem &stock);

    qz::QZWarrantUnderlyingLogic *m_logic = nullptr;
    QWidget *m_searchBgView = nullptr;
    SearchView *m_searchView = nullptr;
    QPointer<QZSearViewController> m_searchVC;
    QPointer<QZPopWindow> m_popWindow;
    std::optional<QZSearchStockData> m_enertItem;
    QLabel *m_stockNameLabel = nullptr;
    QLabel *m_priceLabel = nullptr;
    QLabel *m_waveMinLabel = nullptr;
    DidChooseBlock m_didChoose;
};
