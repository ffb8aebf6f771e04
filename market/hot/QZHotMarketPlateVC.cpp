/*
 * Draws the hot blocks tile and turns its clicks into jumps. The tile asks its logic object for
 * blocks, and cellsChanged brings them through fillCells into the six cells, each of which formats
 * and paints its own. A click goes the other way: from cell to tile through the delegate, from
 * tile to logic for the target, then to a hook or the market module. A cell's texts and colour
 * keys sit in m_look, which paintEvent reads, so a change there shows only after update().
 */
#include "market/hot/QZHotMarketPlateVC.h"

#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketCellText.h"
#include "market/module/QZMarketVC.h"
#include "uikit/views/QZButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPlateTopHeight = 24;
constexpr int kPlateMoreWidth = 20;
constexpr const char *kPlateWhite = "white";

QColor plateColor(const char *key)
{
    // A null key stands for no colour, so nothing is painted with it; "white" is resolved here
    // because it is not looked up in the theme.
    if (!key)
        return Qt::transparent;
    if (qstrcmp(key, kPlateWhite) == 0)
        return Qt::white;
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QFont platePixelFont(int pixels, bool bold = false)
{
    // Sized in pixels because paintEvent stacks the texts in rows of fixed pixel height.
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

// ---- Cell ------------------------------------------------------------------------------------

QZHotMarketPlateSubView::QZHotMarketPlateSubView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

QZHotMarketPlateSubView *QZHotMarketPlateSubView::plateSubView(qint64 marketType, QWidget *parent)
{
    auto *cell = new QZHotMarketPlateSubView(parent);
    cell->marketType = marketType;
    return cell;
}

void QZHotMarketPlateSubView::setModel(const HqBlockPopularDataVo &model)
{
    // The cell keeps its own model, since hover, leave and click all read it again later.
    m_model = model;
    m_hasModel = true;
    const QString change = QString::fromStdString(model.highandlowlimited());
    const QString stockChange = QString::fromStdString(model.stockhighandlowlimited());
    m_look.blockName = QString::fromStdString(model.industryname());
    m_look.topStock = QString::fromStdString(model.name());
    m_look.blockChange = qz::hotplate::blockChangeText(change);
    m_look.topStockLine = qz::hotplate::stockLineText(QString::fromStdString(model.lastprice()), stockChange);
    // A refresh under a resting pointer must keep the white texts and take the background of the
    // new change, so the hover look is worked out again.
    if (m_hover) {
        hoverLook();
    } else {
        // A null key means the change is no number; the colour set before then stays.
        if (const char *key = qz::hotplate::restingColorKey(change))
            m_look.blockChangeColor = key;
        if (const char *key = qz::hotplate::restingColorKey(stockChange))
            m_look.topStockLineColor = key;
    }
    update();
}

void QZHotMarketPlateSubView::updateUI()
{
    m_look.background = nullptr;
    m_look.nameColor = qz::hotcell::kMainText;
    if (const char *key = qz::hotplate::restingColorKey(QString::fromStdString(m_model.highandlowlimited())))
        m_look.blockChangeColor = key;
    if (const char *key = qz::hotplate::restingColorKey(QString::fromStdString(m_model.stockhighandlowlimited())))
        m_look.topStockLineColor = key;
    update();
}

// Sets the look without a repaint, so that setModel and enterEvent can each finish with a single
// update().
void QZHotMarketPlateSubView::hoverLook()
{
    m_look.background = qz::hotplate::hoverBackgroundKey(QString::fromStdString(m_model.highandlowlimited()));
    m_look.nameColor = kPlateWhite;
    m_look.blockChangeColor = kPlateWhite;
    m_look.topStockLineColor = kPlateWhite;
}

void QZHotMarketPlateSubView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    hoverLook();
    update();
}

void QZHotMarketPlateSubView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    updateUI();
}

void QZHotMarketPlateSubView::mousePressEvent(QMouseEvent *event)
{
    // Any button but the left clears the flag. The event is not passed to QWidget, which would
    // ignore it, so the cell stays the receiver of the matching release.
    m_pressed = event->button() == Qt::LeftButton;
}

void QZHotMarketPlateSubView::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs press and release of the left button with the release still inside the cell;
    // dragging out before letting go cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!click || !delegate || !m_hasModel)
        return;
    // The item carries the block's code and name with an empty data type. The tile reads
    // cell->model() for the jump instead.
    const QZStockItem item = QZStockItem::itemWithCode(QString::fromStdString(m_model.industrycode()),
                                                       QString::fromStdString(m_model.industryname()), QString());
    delegate->hotMarketPlateSubVcDidSelectedItem(this, item);
    updateUI();
}

void QZHotMarketPlateSubView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background goes first, so the right line and the texts lie over it.
    if (m_look.background)
        p.fillRect(rect(), plateColor(m_look.background));
    // Drawn before the model check, so the grid shows in cells that are still empty.
    if (drawRightLine) {
        p.setPen(QPen(plateColor("kTheme_l_grid"), 1));
        p.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
    }
    if (!m_hasModel)
        return;
    p.setRenderHint(QPainter::TextAntialiasing);
    // Name, change, leading stock and its line, centred as one block.
    const int lines[] = {18, 24, 16, 16};
    const int total = lines[0] + lines[1] + lines[2] + lines[3];
    // The four rows take 74 pixels: a cell 100 high starts them at 13, and one lower than 74
    // starts at 0 and loses the bottom rows.
    int y = std::max(0, (height() - total) / 2);
    // Only x and width are used from this rectangle, a margin of 4 on both sides; the height comes
    // from lines.
    const QRect row(4, 0, std::max(0, width() - 8), 0);
    const auto draw = [&](int index, const QFont &font, const char *color, const QString &text) {
        p.setFont(font);
        p.setPen(plateColor(color));
        const QRect r(row.x(), y, row.width(), lines[index]);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
        // Moves y down for the next call, so the calls below must stay in the order of lines.
        y += lines[index];
    };
    draw(0, platePixelFont(13), m_look.nameColor, m_look.blockName);
    draw(1, platePixelFont(18, true), m_look.blockChangeColor, m_look.blockChange);
    draw(2, platePixelFont(12), m_look.nameColor, m_look.topStock);
    draw(3, platePixelFont(12), m_look.topStockLineColor, m_look.topStockLine);
}

// ---- Tile ------------------------------------------------------------------------------------

QZHotMarketPlateVC::QZHotMarketPlateVC(qint64 marketType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketTile(2, marketType, parent), m_logic(new QZHotMarketPlateLogic(marketType, this)),
      curentIndex(m_logic->curentIndex)
{
    setObjectName(QStringLiteral("hotMarketPlate"));
    // Sockets and the signal connection are set before the request at the end of the constructor,
    // which needs the first and reports through the second.
    m_logic->setSockets(sockets);
    connect(m_logic, &QZHotMarketPlateLogic::cellsChanged, this, &QZHotMarketPlateVC::fillCells);
    m_tabView = new QZHotMarketTabView({QStringLiteral("行业"), QStringLiteral("概念")}, qz::hotcell::tabFont(), "kTheme_t_main",
                                       "kTheme_t_focus2", "kTheme_kmain_bg2", "kTheme_btnc_tabSelBg", this, kPlateTopHeight, 16,
                                       this);
    m_moreBtn = new QZButton(QString(), QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_arrow")),
                             false, this);
    m_moreBtn->setObjectName(QStringLiteral("hotMarketMoreBtn"));
    m_moreBtn->addTarget(this, [this](QZButton *) { moreBtnClick(); });
    for (int i = 0; i < QZHotMarketPlateLogic::kCellCount; ++i) {
        QZHotMarketPlateSubView *cell = QZHotMarketPlateSubView::plateSubView(marketType, this);
        cell->delegate = this;
        cell->identifierTag = i;
        m_cells.append(cell);
    }
    // Sent last, when all six cells exist for fillCells to fill.
    m_logic->requestBlockData();
}

void QZHotMarketPlateVC::refreshHotMarketBlockData()
{
    noteRefresh();
    m_logic->requestBlockData();
}

void QZHotMarketPlateVC::widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *, qint64 index)
{
    m_logic->selectTab(index);
}

void QZHotMarketPlateVC::fillCells()
{
    // A cell without a model in the logic is skipped and keeps what it shows. The index stays in
    // range because the constructor makes exactly kCellCount cells.
    for (int i = 0; i < m_cells.size(); ++i)
        if (const std::optional<HqBlockPopularDataVo> &model = m_logic->cellModel(i))
            m_cells.at(i)->setModel(*model);
}

void QZHotMarketPlateVC::jump(const QZHotMarketPlateLogic::Jump &target)
{
    // A hook replaces the module call entirely. With neither a hook nor a market module the jump
    // is dropped.
    if (jumpBlock) {
        jumpBlock(target.firstMenu, target.secondMenu, target.thirdMenu);
        return;
    }
    if (QZMarketVC *market = marketModule())
        market->jumpToFirstMenu(target.firstMenu, target.secondMenu, target.thirdMenu);
}

void QZHotMarketPlateVC::hotMarketPlateSubVcDidSelectedItem(QZHotMarketPlateSubView *cell, const QZStockItem &)
{
    if (const std::optional<QZHotMarketPlateLogic::Jump> target = m_logic->blockJump(cell->model()))
        jump(*target);
}

void QZHotMarketPlateVC::moreBtnClick()
{
    // Reload sorted, then jump.
    if (const std::optional<QZHotMarketPlateLogic::Reload> reload = m_logic->moreReload()) {
        // The two hooks are independent: with only jumpBlock set, the reload still goes to the
        // market module. The jump below happens even when there is nothing to reload.
        if (reloadBlock)
            reloadBlock(reload->listCode, reload->sortKey, reload->direction);
        else if (QZMarketVC *market = marketModule())
            market->reloadTableData(reload->listCode, reload->sortKey, reload->direction);
    }
    jump(m_logic->moreJump());
}

void QZHotMarketPlateVC::layoutCells()
{
    const int w = width();
    const int h = height();
    m_tabView->setGeometry(QRect(0, 0, std::max(0, w - kPlateMoreWidth), kPlateTopHeight));
    m_moreBtn->setGeometry(QRect(w - kPlateMoreWidth, 4, kPlateMoreWidth, 16));
    // Kept as fractions and rounded only in the final rectangle, so thirds do not add up to a
    // drift. In a tile of 300 by 224 cells are 100 by 100, and cell 4 sits at x 100, y 124.
    const double cellW = w / 3.0;
    const double cellH = std::max(0, h - kPlateTopHeight) / 2.0;
    for (int i = 0; i < m_cells.size(); ++i) {
        // Cells 0 to 2 the upper row.
        const double x = (i % 3) * cellW;
        const double y = kPlateTopHeight + (i / 3) * cellH;
        m_cells.at(i)->setGeometry(QRectF(x, y, cellW, cellH).toRect());
    }
}

void QZHotMarketPlateVC::resizeEvent(QResizeEvent *event)
{
    QZHotMarketTile::resizeEvent(event);
    // m_currentSize starts as an invalid size, so the first resize lays the cells out.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutCells();
}

void QZHotMarketPlateVC::paintEvent(QPaintEvent *event)
{
    // The base tile paints first, as the strip and the line would otherwise be covered. Cells are
    // child widgets and paint later, so a hovered cell's background covers its part of the line.
    QZHotMarketTile::paintEvent(event);
    QPainter p(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    p.fillRect(QRect(0, 0, width(), kPlateTopHeight), skin->colorForName("kTheme_kmain_bg2"));
    // The line between the two rows of cells.
    p.setPen(QPen(skin->colorForName("kTheme_l_grid"), 1));
    // The same split as in layoutCells: at height 224 the second row starts at 124 and the line
    // runs at 123.5, just above it.
    const double mid = kPlateTopHeight + std::max(0, height() - kPlateTopHeight) / 2.0;
    p.drawLine(QPointF(0, mid - 0.5), QPointF(width(), mid - 0.5));
}
