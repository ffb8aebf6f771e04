#pragma once

#include "market/hot/QZHotMarketPlateLogic.h"
#include "market/hot/QZHotMarketTabView.h"
#include "market/hot/QZHotMarketTile.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QSize>

#include <functional>

class QZButton;
class QZHotMarketPlateSubView;
class QZSocketManager;

// The tile a block cell reports its click to.
class QZHotMarketPlateSubViewDelegate
{
public:
    virtual ~QZHotMarketPlateSubViewDelegate() = default;
    virtual void hotMarketPlateSubVcDidSelectedItem(QZHotMarketPlateSubView *cell, const QZStockItem &item) = 0;
};

// One block cell: the block's name and change over its leading stock and
// that stock's price and change, painted; under the pointer the cell takes
// the colour of the block's change and its texts turn white.
class QZHotMarketPlateSubView : public QWidget
{
    Q_OBJECT

public:
    static QZHotMarketPlateSubView *plateSubView(qint64 marketType, QWidget *parent = nullptr);

    QZHotMarketPlateSubViewDelegate *delegate = nullptr;
    bool drawRightLine = true;
    qint64 marketType = 0;
    qint64 identifierTag = 0;

    void setModel(const HqBlockPopularDataVo &model);
    const HqBlockPopularDataVo &model() const { return m_model; }
    bool hasModel() const { return m_hasModel; }
    bool isMouseHover() const { return m_hover; }
    // The resting look: no background, changes coloured by sign.
    void updateUI();

    // What is painted, for the tests: the four texts and their colour keys,
    // and the background key (none at rest). White is "white".
    struct Look
    {
        QString blockName, blockChange, topStock, topStockLine;
        const char *nameColor;
        const char *blockChangeColor;
        const char *topStockLineColor;
        const char *background;
    };
    const Look &look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    explicit QZHotMarketPlateSubView(QWidget *parent);
    void hoverLook();

    HqBlockPopularDataVo m_model;
    bool m_hasModel = false;
    bool m_hover = false;
    bool m_pressed = false;
    Look m_look{QString(), QString(), QString(), QString(), "kTheme_t_main", "kTheme_main_stop", "kTheme_main_stop", nullptr};
};

// Type 2: the hot industries and concepts.
class QZHotMarketPlateVC : public QZHotMarketTile, public QZHotMarketTabViewDelegate, public QZHotMarketPlateSubViewDelegate
{
    Q_OBJECT

    // First: the public index below refers into it.
    QZHotMarketPlateLogic *m_logic;

public:
    using JumpBlock = std::function<void(qint64 firstMenu, qint64 secondMenu, const QVariantMap &thirdMenu)>;
    using ReloadBlock = std::function<void(qint64 listCode, const QString &sortKey, qint64 direction)>;

    explicit QZHotMarketPlateVC(qint64 marketType, QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);

    QZHotMarketPlateLogic *logic() const { return m_logic; }
    qint64 &curentIndex;
    const QList<QZHotMarketPlateSubView *> &subPlateArrM() const { return m_cells; }
    QZHotMarketTabView *tabView() const { return m_tabView; }
    qz::ScreenLifetime *tileLifetime() override { return &m_logic->lifetime(); }

    void refreshHotMarketBlockData();
    void moreBtnClick();
    // The market module's calls; the market module above the tile when not
    // set.
    JumpBlock jumpBlock;
    ReloadBlock reloadBlock;

    void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index) override;
    void hotMarketPlateSubVcDidSelectedItem(QZHotMarketPlateSubView *cell, const QZStockItem &item) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void jump(const QZHotMarketPlateLogic::Jump &target);
    void layoutCells();
    void fillCells();

    QZHotMarketTabView *m_tabView = nullptr;
    QZButton *m_moreBtn = nullptr;
    QList<QZHotMarketPlateSubView *> m_cells;
    QSize m_currentSize;
};
