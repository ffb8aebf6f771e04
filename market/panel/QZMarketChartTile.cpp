/*
 * Builds a title strip and lays one chart out beneath it. The constructor makes the strip only;
 * the subclass then hands over its chart through setChart(), so the methods that touch the chart
 * first test for it. setItem() here records the security and writes its name, and the subclass's
 * override passes it on to the chart, while forgetItem() clears both tile and chart by itself.
 */
#include "market/panel/QZMarketChartTile.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"

#include <QLabel>

namespace qz {

namespace {

QColor tileColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

void tileFill(QWidget *view, const char *key)
{
    // Without auto-fill a plain child widget does not paint its palette's Window colour.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, tileColor(key));
    view->setPalette(palette);
}

QLabel *tileLabel(QWidget *parent, const QString &name, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, tileColor("kTheme_t_main"));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

QZMarketChartTile::QZMarketChartTile(const QString &caption, const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    m_titleView = new QWidget(this);
    m_titleView->setObjectName(name + QStringLiteral("TitleView"));
    tileFill(m_titleView, "kTheme_kline_subtitle_bg");
    m_captionTF = tileLabel(m_titleView, name + QStringLiteral("Caption"), Qt::AlignLeft);
    m_captionTF->setText(caption);
    m_titleTF = tileLabel(m_titleView, name + QStringLiteral("Title"), Qt::AlignRight);
    m_fengeLineView = new QWidget(this);
    tileFill(m_fengeLineView, "kTheme_f_main");
}

void QZMarketChartTile::setChart(KlineTimeChartSwitchView *chart)
{
    m_klineView = chart;
    chart->setParent(this);
    chart->show();
}

void QZMarketChartTile::setSockets(QZSocketManager *sockets)
{
    if (m_klineView)
        m_klineView->setSockets(sockets);
}

void QZMarketChartTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_titleView->setGeometry(0, 0, width(), kTitleHeight - 1);
    m_captionTF->setGeometry(8, 0, 80, kTitleHeight - 1);
    // Starts where the caption ends and keeps 8 points free at the right: at width 360 it runs
    // from 88 to 352.
    m_titleTF->setGeometry(88, 0, std::max(0, width() - 96), kTitleHeight - 1);
    m_fengeLineView->setGeometry(0, kTitleHeight - 1, width(), 1);
    const QSizeF now(size());
    // The size is recorded only once a chart exists, so a resize before setChart() does not count
    // as laid out. The default QSizeF is invalid and equals no real size, so the first resize with
    // a chart gets through.
    if (now == m_currentSize || !m_klineView)
        return;
    m_currentSize = now;
    // The chart takes all but the title strip.
    m_klineView->setGeometry(0, kTitleHeight, width(), std::max(0, height() - kTitleHeight));
}

void QZMarketChartTile::setItem(const QZStockItem &item)
{
    m_item = item;
    m_titleTF->setText(item.name());
}

void QZMarketChartTile::forgetItem()
{
    m_item = QZStockItem();
    m_titleTF->clear();
    // The chart drops the bars of the security before and asks for nothing.
    if (m_klineView)
        m_klineView->setStockItem(QZStockItem());
}

} // namespace qz
