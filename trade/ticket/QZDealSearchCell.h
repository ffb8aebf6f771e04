#pragma once

#include "uikit/search/QZSearchVC.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QZLabel;

// A row of the ticket's code suggestions: the code and name in txtPrice,
// lit in the pick colour with white text while the pointer is on it.
class QZDealSearchCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kHoverColor = "#4698FB";

    explicit QZDealSearchCell(QWidget *parent = nullptr);

    QZLabel *txtPrice() const { return m_txtPrice; }
    bool isHovered() const { return m_hovered; }
    // The fill behind the text: clear until the pointer enters.
    QColor backgroundColor() const { return m_background; }

    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QZLabel *m_txtPrice = nullptr;
    QColor m_background = Qt::transparent;
    bool m_hovered = false;
};

namespace qz {

// The ticket's suggestion list: the kit's pick list with QZDealSearchCell
// rows.
class QZDealSearchList : public QZSearchVC
{
    Q_OBJECT

public:
    explicit QZDealSearchList(QWidget *parent = nullptr);

    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
};

} // namespace qz
