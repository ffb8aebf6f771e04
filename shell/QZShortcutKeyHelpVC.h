#pragma once

#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QColor>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QZAlertRowColorTbView;
class QZLabel;
class QZScrollView;
class QZTableView;

// The content of the shortcut help window: the keyboard shortcuts on the left
// and the numeric jump codes of the search box on the right, each table with
// a selection of its own.
class QZShortcutKeyHelpVC : public QWidget,
                            public qz::QZTableDataSource,
                            public qz::QZTableDelegate,
                            public QZTableViewEventDelegate
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 20;

    explicit QZShortcutKeyHelpVC(QWidget *parent = nullptr);
    ~QZShortcutKeyHelpVC() override;

    static QColor selTableColor();
    static QColor oddColor();
    static QColor eventColor();

    QZAlertRowColorTbView *tableView() const { return m_tableView; }
    QZScrollView *scrollView() const { return m_scrollView; }
    QZLabel *shortcutKeyLabel() const { return m_shortcutKeyLabel; }
    QZAlertRowColorTbView *numsTableView() const { return m_numsTableView; }
    QZScrollView *numsScrollView() const { return m_numsScrollView; }
    QZLabel *numsLabel() const { return m_numsLabel; }

    // Each row {"shortkey": key text, "info": description}.
    const QList<QVariantMap> &dataArr() const { return m_dataArr; }
    const QList<QVariantMap> &numsDataArr() const { return m_numsDataArr; }
    // -1 for none.
    int selectedRow() const { return m_selectedRow; }
    int numsSelectedRow() const { return m_numsSelectedRow; }

    // Even rows white, odd rows light grey.
    static QColor rowViewBgColorWithIndex(int row);
    // Puts the table's previously selected row back to its stripe and marks
    // the new one (none for -1).
    void changeSelectedRow(int row, QZTableView *tableView);

    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;

private:
    QZAlertRowColorTbView *makeTable(QZScrollView *scrollView, const QString &name, double keyWidth);
    const QList<QVariantMap> *rowsOf(const QZTableView *tableView) const;
    int *selectionOf(const QZTableView *tableView);
    void paintRow(QZTableView *tableView, int row, bool chosen);
    void initDataSource();

    QZScrollView *m_scrollView = nullptr;
    QZAlertRowColorTbView *m_tableView = nullptr;
    QZLabel *m_shortcutKeyLabel = nullptr;
    QZScrollView *m_numsScrollView = nullptr;
    QZAlertRowColorTbView *m_numsTableView = nullptr;
    QZLabel *m_numsLabel = nullptr;
    QList<QVariantMap> m_dataArr;
    QList<QVariantMap> m_numsDataArr;
    int m_selectedRow = -1;
    int m_numsSelectedRow = -1;
};
