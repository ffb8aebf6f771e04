#pragma once

#include "market/list/QZBaseMarketListVC.h"
#include "market/lists/QZSectionListGridLogic.h"

// The section grid of the US or the A-share page over its logic, which the
// page drives through sectionLogic(). Double click and Return open a block's
// constituents, an index's or a stock.
class QZSectionListGridVC : public QZBaseMarketListVC
{
    Q_OBJECT

public:
    QZSectionListGridLogic *sectionLogic() const { return m_sectionLogic; }

    void viewDidAppear() override;
    std::optional<bool> canMoveRows(QZTableGrid *grid, const qz::QZIndexSet &rows, qint64 to) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;

protected:
    QZSectionListGridVC(QZSectionListGridLogic::Market market, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QZSectionListGridLogic *m_sectionLogic;
};

// The US page's index, industry and concept grid.
class QZUSSectionList : public QZSectionListGridVC
{
    Q_OBJECT

public:
    explicit QZUSSectionList(QWidget *parent = nullptr) : QZSectionListGridVC(QZSectionListGridLogic::Market::US, parent) {}
};

// The A-share page's industry and concept grid.
class QZHSSectionList : public QZSectionListGridVC
{
    Q_OBJECT

public:
    explicit QZHSSectionList(QWidget *parent = nullptr) : QZSectionListGridVC(QZSectionListGridLogic::Market::HS, parent) {}
};
