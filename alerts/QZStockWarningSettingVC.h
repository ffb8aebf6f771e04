#pragma once

#include "alerts/QZStockWarningQuoteLogic.h"
#include "alerts/QZStockWarningSettingLogic.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/QZSearchFiledDelegate.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QZPopWindow;
class TipsWindow;
class QZSearViewController;
class SearchView;

// The alert settings tab: the stock's quote header over the eight alert
// kinds. Done (the dialog's) saves; the dialog closes when every request of
// the save succeeded.
class QZStockWarningSettingVC : public QWidget, public QZSearchFiledDelegate, public QZSearVcDelegate
{
    Q_OBJECT

public:
    explicit QZStockWarningSettingVC(qz::StockWarningQuoteLogic::Services services = {},
                                     QWidget *parent = nullptr);
    ~QZStockWarningSettingVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    qz::StockWarningSettingLogic &form() { return m_form; }
    qz::StockWarningQuoteLogic &quote() { return m_quote; }

    void request(const QZStockItem &stock);
    // The dialog's Done.
    void done();
    // Runs on a save that fully succeeded: the dialog closes its window.
    void setCloseBlock(std::function<void()> block) { m_close = std::move(block); }
    // Opens the delivery settings page ("提醒").
    void setWarningTypeSettingBlock(std::function<void()> block) { m_typeSetting = std::move(block); }

    QCheckBox *rowBox(int tag) const { return m_rows.at(std::size_t(tag)).box; }
    QLineEdit *rowField(int tag) const { return m_rows.at(std::size_t(tag)).field; }
    QLabel *rowDescription(int tag) const { return m_rows.at(std::size_t(tag)).description; }
    QCheckBox *newsBox() const { return m_newsBox; }
    QLabel *tipLabel() const { return m_tip; }
    // The save's failure: the server's message in the kit's floating tip,
    // below the rows, until the form is touched again. Null until the first.
    TipsWindow *failureTip() const { return m_failureTip; }
    QPushButton *refreshButton() const { return m_refresh; }
    SearchView *searchView() const { return m_searchView; }
    // The result list and its pop-up; null until the first results.
    QZSearViewController *searchVC() const { return m_searchVC; }
    QZPopWindow *popWindow() const { return m_popWindow; }

    // The search box's reports: the results pop up below it; Return or a
    // click picks the stock the form is for.
    void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows) override;
    void searchViewPopDownWindow(SearchView *view) override;
    void searchViewEnterItem(SearchView *view) override;
    void searchViewMoveUpItem(SearchView *view) override;
    void searchViewMoveDownItem(SearchView *view) override;
    void searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    struct RowWidgets
    {
        QCheckBox *box = nullptr;
        QLineEdit *field = nullptr;
        QLabel *unit = nullptr;
        QLabel *description = nullptr;
    };
    void buildRows();
    void syncFromForm();
    void drawHeader();
    void showTip(const QString &text);
    void showFailure(const QString &text);
    void hideTips();
    void loadSearchView();
    QZSearViewController *searchList();
    void placePopWindow();
    void moveSearchSelection(int row);
    void pickSearchedStock(const QZSearchStockData &row);

    qz::ScreenLifetime m_lifetime{this};
    qz::StockWarningSettingLogic m_form;
    qz::StockWarningQuoteLogic m_quote;
    std::array<RowWidgets, qz::StockWarningSettingLogic::kRowCount> m_rows;
    QCheckBox *m_newsBox = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_change = nullptr;
    QPushButton *m_refresh = nullptr;
    QLabel *m_tip = nullptr;
    TipsWindow *m_failureTip = nullptr;
    SearchView *m_searchView = nullptr;
    QZSearViewController *m_searchVC = nullptr;
    QZPopWindow *m_popWindow = nullptr;
    std::optional<QZSearchStockData> m_enertItem; // the row the arrow keys last highlighted
    std::function<void()> m_close;
    std::function<void()> m_typeSetting;
};
