#pragma once

#include "market/hk/QZHKSectionListLogic.h"
#include "market/list/QZBaseMarketListVC.h"

// The Hong Kong index, industry and concept lists' widget: the list base's
// grid over QZHKSectionListLogic, which the Hong Kong page drives through
// sectionLogic(). Double click and Return open a group's constituents or a
// stock; rows cannot be dragged.
class QZHKSectionList : public QZBaseMarketListVC
{
    Q_OBJECT

public:
    // Takes the logic (a new one when null).
    explicit QZHKSectionList(QZHKSectionListLogic *logic = nullptr, QWidget *parent = nullptr);

    QZHKSectionListLogic *sectionLogic() const { return m_sectionLogic; }

    void viewDidAppear() override;
    // Draws the rows of a frame of pushes now, and only them.
    void paintRows(const QList<qint64> &rows);

    std::optional<bool> canMoveRows(QZTableGrid *, const qz::QZIndexSet &, qint64) override { return false; }
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QZHKSectionListLogic *m_sectionLogic;
};
