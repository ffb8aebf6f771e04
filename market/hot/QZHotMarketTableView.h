#pragma once

#include <QSizeF>
#include <QStringList>
#include <QWidget>

class QZTableView;

// The small ranking table of the turnover, swing and fund-flow tiles: a
// themed table with one column per identifier (a row-record field), a
// 24-point header and rows, and no built-in selection highlight. It owns no
// rows; the tile is its data source and tells its tables apart by tag.
class QZHotMarketTableView : public QWidget
{
    Q_OBJECT

public:
    QZHotMarketTableView(const QRectF &frame, const QStringList &identifiers, const QStringList &headerCellTitles,
                         qint64 tag, QWidget *parent = nullptr);

    QZTableView *tableView() const { return m_tableView; }
    qint64 tag() const { return m_tag; }
    QStringList identifiers() const { return m_identifiers; }
    // Width, minimum and maximum (0: not set) of a column by identifier.
    struct ColumnWidth
    {
        double width, minWidth, maxWidth;
        bool leftAligned;
    };
    static ColumnWidth columnWidth(const QString &identifier);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZTableView *m_tableView;
    QStringList m_identifiers;
    qint64 m_tag;
    QSizeF m_size;
};
