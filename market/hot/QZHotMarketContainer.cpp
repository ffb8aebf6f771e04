/*
 * Builds the dashboard's cards and places them, while the logic object supplies the tile for each
 * card. Sizes go from resizeEvent into the logic, and updateUI reads them back to set the frames.
 * When the logic asks for a rebuild, the cards are deleted, made again and laid out. A Hong Kong
 * dashboard also listens for notifications that refresh its data or switch its set of tiles.
 */
#include "market/hot/QZHotMarketContainer.h"

#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketChartVC.h"
#include "market/hot/QZHotMarketTile.h"
#include "platform/QZNotificationCenter.h"
#include "quote/QZSubStockPanelVC.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZFlipGeometry.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

// A panel painted in skin colours, asked at paint time.
class HotContainerPanel : public QWidget
{
public:
    // The colour keys are kept as plain pointers and read at every paint, so they must outlive the
    // panel, as string literals do. A null border key paints the fill alone.
    HotContainerPanel(const char *background, const char *border, QWidget *parent)
        : QWidget(parent), m_background(background), m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        painter.fillRect(rect(), skin->colorForName(m_background));
        if (m_border) {
            painter.setPen(QPen(skin->colorForName(m_border), 1.0));
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on its path, so the half-pixel inset keeps a line of width 1 inside
            // the widget.
            painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    const char *m_background;
    const char *m_border;
};

// The card's border, drawn over the tile that fills the card.
class HotContainerCardBorder : public QWidget
{
public:
    explicit HotContainerCardBorder(QWidget *card) : QWidget(card)
    {
        setObjectName(QStringLiteral("hotMarketCardBorder"));
        // The overlay covers the whole tile and would otherwise take the clicks meant for the rows
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The market module's style sheet fills every widget under it; this
        // one lies over the tile and must stay clear.
        setStyleSheet(QStringLiteral("background: transparent;"));
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ChildAdded counts as well as Resize, because a widget added to the card later is stacked
        // above the border until the border is raised again.
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded) {
            setGeometry(static_cast<QWidget *>(watched)->rect());
            raise();
        }
        // False lets the card go on to handle the event itself.
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_f_main"), 1.0));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

namespace qz {

// The cards are made here but get no frames yet; those come with the first resize or with
// viewDidAppear.
QZHotMarketContainer::QZHotMarketContainer(qint64 marketType, const QString &name, QWidget *parent)
    : QWidget(parent), m_logic(new QZHotMarketContainerLogic(marketType, this))
{
    setObjectName(name);
    m_lineView = new HotContainerPanel("kTheme_l_main", nullptr, this);
    m_lineView->setObjectName(name + QStringLiteral("LineView"));
    m_containerView = new HotContainerPanel("kTheme_kmain_bg", nullptr, this);
    m_containerView->setObjectName(name + QStringLiteral("ContainerView"));
    connect(m_logic, &QZHotMarketContainerLogic::rebuildCards, this, &QZHotMarketContainer::rebuild);
    if (m_logic->isHongKong()) {
        configDataView();
        // The guarded pointer turns a callback that outlives the container into a no-op.
        QPointer<QZHotMarketContainer> self(this);
        QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
        center->addObserver(this, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
                            [self](const QZNotification &) {
                                if (self)
                                    self->m_logic->switchBMPStatus();
                            });
        center->addObserver(this, QStringLiteral("KQZNotificationHqInitSuccess"), QVariant(),
                            [self](const QZNotification &) {
                                if (self)
                                    self->m_logic->refreshListData();
                            });
        m_logic->refreshListData();
    } else {
        // The tiles' creation order, which is their first requests' order.
        static const qint64 order[9] = {0, 1, 5, 3, 4, 8, 7, 6, 2};
        // Only creation matters in this pass. configDataView then asks for the same types and gets
        // these tiles back, now in card order.
        for (qint64 type : order)
            m_logic->destinationViewFromIntegerType(type);
        configDataView();
    }
}

QZHotMarketContainer::~QZHotMarketContainer()
{
    // Observers go first, so no notification can refresh or rebuild tiles while they are being
    // deleted.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    // The tiles go with their cards; the logic forgets them first.
    m_logic->cleanPreView();
}

// Both the number of cards and the type in each depend on the member's Level-2 right, so a change
// of that right needs a full rebuild. In Hong Kong card 4 holds type 4 with Level-2 and type 6
// without it.
void QZHotMarketContainer::configDataView()
{
    const qint64 count = m_logic->cardCount();
    for (qint64 i = 0; i < count; ++i) {
        auto *card = new HotContainerPanel("kTheme_kmain_bg", nullptr, m_containerView);
        card->setObjectName(QStringLiteral("hotMarketCard%1").arg(i));
        m_cards.append(card);
        if (QZHotMarketTile *tile = m_logic->destinationViewFromIntegerType(m_logic->convertTypeFromIndex(i))) {
            // setParent hides a widget, hence the explicit show after it.
            tile->setParent(card);
            tile->show();
        }
        // Made after the tile has joined the card, so it starts on top of it.
        auto *border = new HotContainerCardBorder(card);
        border->show();
        card->show();
    }
}

void QZHotMarketContainer::showBar(bool shown)
{
    if (!shown) {
        // The QPointer clears itself on deletion, so hiding twice is harmless and the next show
        // makes a new bar.
        delete m_bmpSwithVc.data();
        return;
    }
    if (!m_bmpSwithVc) {
        m_bmpSwithVc = QZBMPSwithVC::BMPSwitchViewWithType(0, this);
        m_bmpSwithVc->setObjectName(objectName() + QStringLiteral("BmpSwithVc"));
        QPointer<QZHotMarketContainerLogic> logic(m_logic);
        m_bmpSwithVc->setBmpBlock([logic](QZBMPSwithVC *) {
            if (logic)
                logic->refreshListData();
        });
    }
    m_bmpSwithVc->show();
    m_bmpSwithVc->raise();
}

void QZHotMarketContainer::rebuild()
{
    // The bar is settled before the layout, since updateUI frames it only if it exists. The list
    // is emptied before configDataView appends to it, so no deleted card stays in it.
    showBar(!m_logic->canReadLv2());
    qDeleteAll(m_cards);
    m_cards.clear();
    configDataView();
    updateUI();
    // The new tiles have not yet been told that the dashboard is on screen.
    if (m_shownNow)
        chartAppear(true);
}

void QZHotMarketContainer::updateUI()
{
    const QSizeF size = m_logic->storedSize();
    const double w = size.width();
    const double h = size.height();
    const bool basic = m_logic->isHongKong() && !m_logic->canReadLv2();
    // Frames are y-up, so h - 1 is the topmost row and the container takes everything below it.
    QZFlipGeometry::setFrame(m_lineView, QRectF(0, h - 1.0, w, 1.0), false);
    QZFlipGeometry::setFrame(m_containerView, QRectF(0, 0, w, h - 1.0), false);
    // The bar lies over the container's bottom edge. The six cards shown without Level-2 fill only
    // the upper two rows of the grid, which leaves the bottom row free.
    if (m_bmpSwithVc)
        QZFlipGeometry::setFrame(m_bmpSwithVc, basic ? QRectF(0, 0, w, QZHotMarketContainerLogic::kBarHeight) : QRectF(),
                                 false);
    // An empty size would give negative cells: a width of 0 makes (0 - 48) / 3 = -16.
    if (w <= 0 || h <= 0)
        return;
    // The container view shares the view's bottom edge, so the cards' y-up
    // frames hold in it.
    for (qint64 i = 0; i < m_cards.size(); ++i) {
        QWidget *card = m_cards.at(i);
        // Only the tile needs sizing below; the border follows the card's resize through its event
        // filter.
        QZFlipGeometry::setFrame(card, QZHotMarketContainerLogic::cardFrame(i, size), false);
        for (QObject *child : card->children())
            if (auto *tile = qobject_cast<QZHotMarketTile *>(child))
                tile->setGeometry(card->rect());
    }
}

void QZHotMarketContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_logic->takeSize(QSizeF(event->size())))
        updateUI();
}

void QZHotMarketContainer::chartAppear(bool shown)
{
    // tileIfMade is used so that a missing tile is not created just to be told about visibility.
    // Type 8 is left out because its panel has a lifetime of its own, driven below.
    for (qint64 type = 0; type < 8; ++type)
        if (QZHotMarketTile *tile = m_logic->tileIfMade(type))
            tile->tileAppear(shown);
    QZHotMarketChartVC *chart = static_cast<QZHotMarketChartVC *>(m_logic->tileIfMade(8));
    if (!chart)
        return;
    if (shown)
        chart->panelVC()->lifetime().appear();
    else
        chart->panelVC()->lifetime().disappear();
}

void QZHotMarketContainer::viewDidAppear()
{
    m_shownNow = true;
    if (m_logic->isHongKong())
        showBar(!m_logic->canReadLv2());
    // The result is ignored because the layout must run even for an unchanged size: showBar may
    // just have made a bar that has no frame yet.
    m_logic->takeSize(QSizeF(size()));
    updateUI();
    m_logic->viewWillAppear();
    chartAppear(true);
}

void QZHotMarketContainer::viewWillDisappear()
{
    // With the flag down, a rebuild while hidden leaves the new tiles without an appear call until
    // viewDidAppear.
    m_shownNow = false;
    // The chart tile's subscription goes with the dashboard.
    chartAppear(false);
}

} // namespace qz
