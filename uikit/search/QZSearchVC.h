/*
 * Declares a widget that acts as data source and delegate of its own table. Owners fill it through
 * setTempDataArray or setTypeArray, the last call deciding the mode, and hear of picks through the
 * search delegate.
 */
#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class QZAlertRowColorTbView;
class QZScheduledTimer;
class QZScrollView;
class SearchViewDelegate;

// A plain pick list: code suggestions (mode 1) or text choices (mode 2) on
// "#f0f0f0" rows, the chosen row in the theme's selection colour. An empty
// suggestion list shows one row with its prompt.
class QZSearchVC : public QWidget, public qz::QZTableDataSource, public qz::QZTableDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kRowColor = "#f0f0f0";
    static constexpr const char *kChoiceColor = "#4698FB";
    // Rest time after the last scroll move before the table reloads.
    static constexpr qint64 kReloadAfterScrollMs = 100;

    explicit QZSearchVC(bool holdTheme = false, QWidget *parent = nullptr);
    ~QZSearchVC() override;
    static QZSearchVC *loadSearchViewIsHoldTheme(bool holdTheme);

    QZAlertRowColorTbView *searchTableView() const { return m_tableView; }
    QZScrollView *searchScroll() const { return m_scrollView; }

    SearchViewDelegate *searchDelegate() const { return m_searchDelegate; }
    // The delegate is a plain pointer and not owned: it must outlive this list or be reset to null
    // first. With null, rows can still be selected but nothing is reported.
    void setSearchDelegate(SearchViewDelegate *delegate) { m_searchDelegate = delegate; }

    bool holdTheme() const { return m_holdTheme; }
    int tempIndex() const { return m_tempIndex; }
    QString tempStr() const { return m_tempStr; }
    int selectedRow() const { return m_selectedRow; }
    // The text a row shows.
    QString textOfRow(int row) const;

    void setTempDataArray(const QList<QZSearchStockData> &rows);
    void setTypeArray(const QStringList &texts);

    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    bool tableViewShouldSelectRow(QZTableView *tableView, int row) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void clipViewBoundsDidChange();
    QString emptyText() const;

    QZScrollView *m_scrollView = nullptr;
    QZAlertRowColorTbView *m_tableView = nullptr;
    SearchViewDelegate *m_searchDelegate = nullptr;
    QList<QZSearchStockData> m_tempDataArray;
    QStringList m_typeArray;
    // The mode: 1 reads m_tempDataArray, 2 reads m_typeArray. It starts at 1, so a list not yet
    // filled shows one row.
    int m_tempIndex = 1;
    QString m_tempStr;
    bool m_holdTheme = false;
    // -1 means no row is chosen; both list setters go back to it.
    int m_selectedRow = -1;
    // Kept so that later scroll moves can postpone the waiting reload and the destructor can
    // cancel it.
    std::shared_ptr<QZScheduledTimer> m_reloadTimer;
};
