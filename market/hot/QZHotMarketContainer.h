#pragma once

#include "market/hot/QZHotMarketContainerLogic.h"
#include "uikit/QZBMPSwithVC.h"

#include <QList>
#include <QPointer>
#include <QWidget>


namespace qz {

// What the three dashboard containers share as a widget: a 1-point line
// along the top, the container area and one card per shown tile laid out in
// code (12-point margins and gaps), and for Hong Kong members without
// Level-2 the basic-quote bar along the bottom. What the dashboard does is
// QZHotMarketContainerLogic's; colours are asked of the skin when painting.
class QZHotMarketContainer : public QWidget
{
    Q_OBJECT

public:
    ~QZHotMarketContainer() override;

    QZHotMarketContainerLogic *logic() const { return m_logic; }
    const QList<QWidget *> &contentArrM() const { return m_cards; }
    QWidget *lineView() const { return m_lineView; }
    QWidget *containerView() const { return m_containerView; }
    QZBMPSwithVC *bmpSwithVc() const { return m_bmpSwithVc; }

    // The page shows or hides its dashboard.
    void viewDidAppear();
    void viewWillDisappear();
    bool isShownNow() const { return m_shownNow; }

    // Lays out the line, the bar and the cards for the stored size.
    void updateUI();

protected:
    QZHotMarketContainer(qint64 marketType, const QString &name, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;

private:
    void configDataView();
    void showBar(bool shown);
    void rebuild();
    void chartAppear(bool shown);

    QZHotMarketContainerLogic *m_logic;
    QWidget *m_lineView = nullptr;
    QWidget *m_containerView = nullptr;
    QList<QWidget *> m_cards;
    QPointer<QZBMPSwithVC> m_bmpSwithVc;
    bool m_shownNow = false;
};

} // namespace qz
