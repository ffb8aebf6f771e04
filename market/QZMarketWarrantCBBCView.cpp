/*
 * Shows two tables of related products for one security, one at a time, under a title bar and a
 * tab bar. A request stores the security and loads only the current table; choosing the other tab
 * swaps the visible table and loads it from the stored security. The periodic refresh also reaches
 * only the current table. Child geometry is set by hand, once in the constructor and again on
 * every resize.
 */
#include "market/QZMarketWarrantCBBCView.h"

#include "common/QZSkinThemeManager.h"
#include "market/warrants/QZMarketWarrantRelatedView.h"
#include "uikit/views/QZTabView.h"

#include <QLabel>
#include <QPainter>

namespace {

QColor cbbcColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

} // namespace

QZMarketWarrantCBBCView::QZMarketWarrantCBBCView(QWidget *parent, const qz::QZMarketRelatedWarrantServices &services)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("marketWarrantCBBCView"));
    m_titleTF = new QLabel(this);
    m_titleTF->setObjectName(QStringLiteral("warrantCBBCTitle"));
    QFont font;
    font.setPixelSize(12);
    m_titleTF->setFont(font);
    QPalette palette = m_titleTF->palette();
    palette.setColor(QPalette::WindowText, cbbcColor("kTheme_t_main"));
    m_titleTF->setPalette(palette);

    // The order of the labels fixes the meaning of the index: 0 is the warrant table, anything
    // else the CBBC table.
    m_tabView = new QZTabView({QStringLiteral("相关窝轮"), QStringLiteral("相关牛熊证")}, font,
                              cbbcColor("kTheme_t_kpop_title"), cbbcColor("kTheme_btnc_h"), cbbcColor("kTheme_kmain_bg2"),
                              cbbcColor("kTheme_btnc_down2"), {}, {}, false, this, 0, this);
    m_tabView->setObjectName(QStringLiteral("warrantCBBCTabs"));
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("warrantCBBCContent"));
    m_warrantView = QZMarketWarrantRelatedView::marketWarrantRelatedView(services, m_contentView);
    m_cbbcView = QZMarketCBBCRelatedView::marketCBBCRelatedView(services, m_contentView);
    // Matches m_curentIndex, which starts at 0.
    m_cbbcView->hide();
    layoutViews();
}

QZMarketWarrantCBBCView::~QZMarketWarrantCBBCView()
{
    // The tab view is a child, deleted by the QWidget base only after this destructor has run, so
    // it must not keep a delegate pointer to the part already destroyed.
    m_tabView->setDelegate(nullptr);
}

QZMarketWarrantCBBCView *QZMarketWarrantCBBCView::marketWarrantCBBCView(QWidget *parent,
                                                                        const qz::QZMarketRelatedWarrantServices &services)
{
    return new QZMarketWarrantCBBCView(parent, services);
}

void QZMarketWarrantCBBCView::requestWithStockItem(const QZStockItem &item)
{
    // Kept because the other table is not loaded now; a later tab switch loads it from here.
    m_item = item;
    if (m_curentIndex == 0)
        m_warrantView->requestCorrelationWarrant(item);
    else
        m_cbbcView->requestCorrelationCbbc(item);
}

void QZMarketWarrantCBBCView::refreshDetailUnderlyingStock()
{
    if (m_curentIndex == 0)
        m_warrantView->warrantStockRefresh();
    else
        m_cbbcView->cbbcStockRefresh();
}

void QZMarketWarrantCBBCView::tabViewDidSelectIndex(QZTabView *, qint64 index)
{
    // Choosing the current tab again sends no new request.
    if (index == m_curentIndex)
        return;
    m_curentIndex = index;
    // The hidden table keeps its rows and offset: a return asks for its next page.
    m_warrantView->setVisible(index == 0);
    m_cbbcView->setVisible(index != 0);
    // m_item is still empty when no security has been requested yet, and is passed on as it is.
    if (index == 0)
        m_warrantView->requestCorrelationWarrant(m_item);
    else
        m_cbbcView->requestCorrelationCbbc(m_item);
}

void QZMarketWarrantCBBCView::layoutViews()
{
    const int w = width();
    // One pixel lower than the bar, leaving the last row to the separator drawn in paintEvent. The
    // width is held at zero or more: w = 10 gives 0, not -6.
    m_titleTF->setGeometry(8, 0, std::max(0, w - 16), kTitleHeight - 1);
    m_tabView->setGeometry(0, kTitleHeight, w, kTabHeight);
    const int top = kTitleHeight + kTabHeight;
    // The tables get what is left below 24 + 26 = 50 pixels; a height of 40 gives them 0, not -10.
    m_contentView->setGeometry(0, top, w, std::max(0, height() - top));
    // Both tables are sized, the hidden one too, so a tab switch needs no new layout.
    m_warrantView->setGeometry(m_contentView->rect());
    m_cbbcView->setGeometry(m_contentView->rect());
}

void QZMarketWarrantCBBCView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZMarketWarrantCBBCView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Later fills cover earlier ones, so the full background comes first, then the title bar, then
    // its separator.
    painter.fillRect(rect(), cbbcColor("kTheme_kmain_bg"));
    painter.fillRect(QRect(0, 0, width(), kTitleHeight), cbbcColor("kTheme_kline_subtitle_bg"));
    // The separator under the title bar.
    painter.fillRect(QRect(0, kTitleHeight - 1, width(), 1), cbbcColor("kTheme_f_main"));
}
