#pragma once

#include "alerts/QZStockMyWarningLogic.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QPainter;
class QPushButton;
class QScrollArea;
class QZStockWarningHeaderView;

// The member's alerts, one row per alert, with the select-all header, the
// batch switch and delete, and the inline editor of a row.
class QZStockMyWarningVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZStockMyWarningVC(QWidget *parent = nullptr);

    qz::StockMyWarningLogic &logic() { return m_logic; }
    void requestMyWarningList() { m_logic.requestMyWarningList(); }
    void setAddStockWarningBlock(std::function<void()> block) { m_add = std::move(block); }

    QCheckBox *selectAllBox() const { return m_selectAll; }
    QZStockWarningHeaderView *headerView() const { return m_header; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *switchButton() const { return m_switch; }
    // The view that paints every row.
    QWidget *rowsView() const { return m_body; }
    // The open editors' widgets, in list order: the only per-row widgets.
    QList<QWidget *> editorViews() const { return m_editors; }
    // The row's rectangle in the rows view, and the parts a click hits.
    QRect rowRect(int index) const;
    QRect checkRect(int index) const;
    QRect editRect(int index) const;
    QRect deleteRect(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class QZStockMyWarningRowsView;
    void reload();
    void paintRows(QPainter &painter, const QRect &area);
    void rowsClicked(const QPoint &at);
    QWidget *makeEditor(int index);

    qz::StockMyWarningLogic m_logic;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QList<int> m_rowTops;
    QZStockWarningHeaderView *m_header = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_switch = nullptr;
    QList<QWidget *> m_editors;
    std::function<void()> m_add;
};
