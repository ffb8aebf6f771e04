#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QZTableGrid;

namespace qz {

// Hands the drag events of a widget laid over a grid (its column header) to
// the grid's destination methods, in the grid's coordinates.
class QZTableGridDropForwarder : public QObject
{
    Q_OBJECT

public:
    QZTableGridDropForwarder(QZTableGrid *grid, QWidget *watched);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QZTableGrid *m_grid;
    QPointer<QWidget> m_watched;
};

} // namespace qz
