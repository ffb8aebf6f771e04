/*
 * Declares a row widget that knows only its index and selected state and leaves deletion to a
 * callback.
 */
#pragma once

#include <QWidget>

#include <functional>

class QZLabel;
class QPushButton;

// One chosen security of the superimpose window: code, name and a delete
// button.
class QZStockSuperimposeCell : public QWidget
{
    Q_OBJECT

public:
    explicit QZStockSuperimposeCell(QWidget *parent = nullptr);

    QZLabel *lblCode() const { return m_lblCode; }
    QZLabel *lblName() const { return m_lblName; }
    QPushButton *btnDel() const { return m_btnDel; }
    qint64 rowIndex() const { return m_rowIndex; }
    // Not updated by the cell when rows above it go; the owner has to set it again.
    void setRowIndex(qint64 row) { m_rowIndex = row; }
    void setTextColor(const QColor &color);
    void setSelected(bool selected);
    // May stay empty, in which case a delete click does nothing.
    std::function<void(qint64 row)> DeleteBlock;

    void deleteAction();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QZLabel *m_lblCode = nullptr;
    QZLabel *m_lblName = nullptr;
    QPushButton *m_btnDel = nullptr;
    qint64 m_rowIndex = 0;
    bool m_selected = false;
};
