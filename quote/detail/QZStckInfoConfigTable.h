#pragma once

#include "quote/detail/QZStckInfoConfigCell.h"
#include "quote/detail/QZStckInfoConfigLists.h"

#include <QList>
#include <QWidget>

class QScrollArea;

// The quote field editor: on the left every field offered for one data type
// (a click shows or hides it), on the right the fields shown, three to a row,
// each with its remove button. Every change is stored in "QZStockInfoDataNew"
// at once.
class QZStckInfoConfigTable : public QWidget, public StockInfoConfigDelegate
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 20;
    static constexpr double kLeftWidth = 130;

    explicit QZStckInfoConfigTable(qz::QZStockInfoFields::Store store = qz::QZStockInfoFields::preferenceStore(),
                                   QWidget *parent = nullptr);

    void setDataType(const QString &dataType) { m_lists.setDataType(dataType); }
    const QString &dataType() const { return m_lists.dataType(); }
    void setLeftTableArray(const QList<int> &ids);
    const qz::QZStckInfoConfigLists &lists() const { return m_lists; }
    qint64 selectRow() const { return m_selectRow; }

    // An offered row clicked; -1 and rows past the list do nothing.
    void tableViewDidMouseClick(int row);
    void StockInfoConfig(QPushButton *button, const QString &tableViewID) override;

    // The cells as the lists show them now.
    QList<QZStckInfoConfigCell *> leftCells() const { return m_leftCells; }
    QList<QZStckInfoConfigCell *> rightCells() const { return m_rightCells; }
    QScrollArea *leftScrollView() const { return m_leftScrollView; }
    QScrollArea *rightScrollView() const { return m_rightScrollView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadData();
    void reloadLeft();
    void reloadRight();
    void placeLists();

    qz::QZStckInfoConfigLists m_lists;
    qint64 m_selectRow = -1;
    QScrollArea *m_leftScrollView = nullptr;
    QScrollArea *m_rightScrollView = nullptr;
    QWidget *m_leftTableView = nullptr;
    QWidget *m_rightTableView = nullptr;
    QList<QZStckInfoConfigCell *> m_leftCells;
    QList<QZStckInfoConfigCell *> m_rightCells;
};
