#pragma once

#include "quote/brokers/DealBrokerCell.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

namespace qz {

// One table of a broker queue: rows of painted DealBrokerCells, 20 points
// high, scrolled vertically. The cells are kept and filled again on every
// reload, as reused cells are.
class BrokerQueueTableView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using Configure = std::function<void(DealBrokerCell &cell, int row)>;

    explicit BrokerQueueTableView(QWidget *parent = nullptr);

    void setConfigure(Configure configure) { m_configure = std::move(configure); }
    void setCellDelegate(TradeBrokerCellDelegate *delegate) { m_cellDelegate = delegate; }
    void setGrid(bool grid) { m_grid = grid; }
    void setBackgroundKey(const QString &key) { m_backgroundKey = key; }
    // Rows that do not fill the table stand at its bottom (the card's asks,
    // so the best ask meets the best bid).
    void setAlignBottom(bool alignBottom) { m_alignBottom = alignBottom; }
    // A single click anywhere in the table.
    std::function<void()> onClick;

    void reloadData(int rowCount);
    int numberOfRows() const { return int(m_cells.size()); }
    // Reloads so far, for tests.
    int reloadCount() const { return m_reloads; }
    DealBrokerCell &cell(int row) { return m_cells.at(size_t(row)); }
    // In the viewport's measure.
    QRectF rowRect(int row) const;
    void scrollToBottom();
    bool isAtBottom() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void updateScrollBar();
    void viewportResized();
    double topOffset() const;
    int rowAt(const QPointF &pos) const;

    Configure m_configure;
    TradeBrokerCellDelegate *m_cellDelegate = nullptr;
    std::vector<DealBrokerCell> m_cells;
    bool m_grid = false;
    bool m_alignBottom = false;
    bool m_keepBottom = false;
    QString m_backgroundKey = QStringLiteral("kTheme_kmain_bg");
    int m_reloads = 0;
};

} // namespace qz
