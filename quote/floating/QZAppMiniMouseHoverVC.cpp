/*
 * Lays out a fixed 276 by 177 panel as a 24 px name strip, a 1 px line and a chart that takes the
 * remaining 152 px. One chart view serves every security: setItem keeps the item, writes its name
 * and makes the chart load it. The constructor switches the chart to intraday once, and setItem
 * leaves that choice alone.
 */
#include "quote/floating/QZAppMiniMouseHoverVC.h"

#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kMouseHoverTopHeight = 24;

// Qt leaves a plain child widget's background unpainted unless autoFillBackground is on, so the
// palette colour alone would not show.
void mouseHoverFill(QWidget *view, const char *key)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName(key));
    view->setPalette(palette);
}

} // namespace

QZAppMiniMouseHoverVC::QZAppMiniMouseHoverVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZAppMiniMouseHoverVC"));
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topView = new QWidget(this);
    m_topView->setFixedHeight(kMouseHoverTopHeight);
    mouseHoverFill(m_topView, qz::kTheme_kline_subtitle_bg);
    auto *top = new QHBoxLayout(m_topView);
    top->setContentsMargins(8, 0, 8, 0);
    m_nameLabel = new QLabel(m_topView);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    QPalette text = m_nameLabel->palette();
    text.setColor(QPalette::WindowText, QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
    m_nameLabel->setPalette(text);
    top->addWidget(m_nameLabel);
    layout->addWidget(m_topView);
    m_lineView = new QWidget(this);
    m_lineView->setFixedHeight(1);
    mouseHoverFill(m_lineView, qz::kTheme_l_main);
    layout->addWidget(m_lineView);
    m_bottomView = new QWidget(this);
    auto *bottom = new QVBoxLayout(m_bottomView);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_klineView = new KlineTimeChartSwitchView(QString(), false, true, 0, true, m_bottomView);
    m_klineView->setIsMarketKline(true);
    // The intraday chart, whatever tab the member keeps on the stock page.
    m_klineView->model().setChartViewType(0);
    bottom->addWidget(m_klineView);
    layout->addWidget(m_bottomView, 1);
}

QZAppMiniMouseHoverVC::~QZAppMiniMouseHoverVC() = default;

// The chart gets its new item before reloadData, since a reload in the other order would still
// work on the previous security.
void QZAppMiniMouseHoverVC::setItem(const QZStockItem &item)
{
    m_item = item;
    m_nameLabel->setText(item.name());
    m_klineView->setStockItem(item);
    m_klineView->reloadData();
}

// The colour is looked up at each paint, so a changed theme shows with the next repaint.
void QZAppMiniMouseHoverVC::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
}
