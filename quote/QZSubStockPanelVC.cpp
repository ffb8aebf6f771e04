#include "quote/QZSubStockPanelVC.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"
#include "quote/QZSubStockPanelVCDelegate.h"
#include "uikit/views/QZButton.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

QColor subPanelColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QZButton *subPanelButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QZButton(title, QPixmap(), false, parent);
    button->setObjectName(name);
    QFont font;
    font.setPixelSize(12);
    button->setTitleFont(font);
    return button;
}

} // namespace

QZSubStockPanelVC::QZSubStockPanelVC(qint64 marketType, const QStringList &titleArrary,
                                     const QList<qint64> &contrArray, bool isHotMarket, QWidget *parent,
                                     qz::PushSubscriptionService *subscriptions)
    : QWidget(parent), m_marketType(marketType), m_titles(titleArrary), m_codes(contrArray),
      m_isHotMarket(isHotMarket), m_lifetime(this, subscriptions)
{
    setObjectName(QStringLiteral("subStockPanelVC"));
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("subStockPanelSearchField"));
    m_searchField->setFrame(false);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("subStockPanelNameLabel"));
    m_addBtn = subPanelButton(QStringLiteral("+自选"), QStringLiteral("subStockPanelAddOptionalBtn"), this);
    m_tradeBtn = subPanelButton(QStringLiteral("交易"), QStringLiteral("subStockPanelTradeBtn"), this);
    m_closeBtn = subPanelButton(QStringLiteral("×"), QStringLiteral("subStockPanelCloseBtn"), this);
    m_switchBtn = subPanelButton(QStringLiteral("切换"), QStringLiteral("subStockPanelSwitchBtn"), this);
    m_switchBtn->hide();
    m_tabRow = new QWidget(this);
    m_tabRow->setObjectName(QStringLiteral("subStockPanelTabRow"));
    m_chart = new KlineTimeChartSwitchView(QString(), false, true, marketType, false, this);
    m_chart->setObjectName(QStringLiteral("subStockPanelChart"));
    // The chart shows once there is a security; in a dashboard the
    // watchlist, close and trade buttons never show.
    m_chart->hide();
    if (m_isHotMarket) {
        m_addBtn->hide();
        m_closeBtn->hide();
        m_tradeBtn->hide();
        m_switchBtn->show();
    }
    m_lifetime.setAppearHandler([this] {
        m_chart->kineTimechartViewWillAppear();
        if (m_stockItem)
            m_lifetime.subscribe(m_stockItem->securityCode(), m_stockItem->dataType(), {{0, kQuoteTopic}});
    });
    m_lifetime.setDisappearHandler([this] { m_chart->kineTimechartViewWillDisappear(); });
    rebuildChartTabs();
    applyColors();
}

QZSubStockPanelVC::~QZSubStockPanelVC() = default;

void QZSubStockPanelVC::stockPanelJumpRefreshUI(const QZStockItem &stock)
{
    const QString old = m_stockItem ? m_stockItem->securityCode() : QString();
    if (stock.securityCode() != old) {
        // The old security's quotes go before the new one's are asked.
        m_lifetime.changeStock(old.isEmpty() ? QStringList() : QStringList{old},
                               {{stock.securityCode(), stock.dataType()}}, {{0, kQuoteTopic}});
    }
    m_stockItem = stock;
    m_searchField->setText(stock.securityCode());
    m_searchField->setClearButtonEnabled(true);
    m_nameLabel->setText(stock.name());
    rebuildChartTabs();
    if (m_isHotMarket) {
        m_addBtn->hide();
        m_closeBtn->hide();
        m_tradeBtn->hide();
        m_switchBtn->show();
    }
    m_chart->show();
    m_chart->setStockItem(stock);
    m_chart->reloadData();
    if (m_currentTab >= 0 && m_currentTab < m_codes.size())
        m_chart->setChartViewType(m_codes.at(m_currentTab));
    if (m_delegate)
        m_delegate->changeStockItem(this, stock);
}

void QZSubStockPanelVC::rebuildChartTabs()
{
    qDeleteAll(m_tabs);
    m_tabs.clear();
    for (qint64 i = 0; i < m_titles.size(); ++i) {
        QZButton *tab = subPanelButton(m_titles.at(i), QStringLiteral("subStockPanelChartTab%1").arg(i), m_tabRow);
        tab->addTarget(this, [this, i](QZButton *) { selectChartTab(i); });
        tab->show();
        m_tabs.append(tab);
    }
    if (m_currentTab >= m_tabs.size())
        m_currentTab = 0;
    applyColors();
    place();
}

void QZSubStockPanelVC::selectChartTab(qint64 index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    m_currentTab = index;
    applyColors();
    if (m_stockItem && index < m_codes.size())
        m_chart->setChartViewType(m_codes.at(index));
}

void QZSubStockPanelVC::applyColors()
{
    const QColor text = subPanelColor("kTheme_t_main");
    const QColor focus = subPanelColor("kTheme_t_focus2");
    QPalette palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, text);
    m_nameLabel->setPalette(palette);
    QPalette field = m_searchField->palette();
    field.setColor(QPalette::Text, text);
    field.setColor(QPalette::Base, subPanelColor("kTheme_kmain_bg2"));
    m_searchField->setPalette(field);
    // A style sheet above (the market module's) fills every widget under it:
    // the header's field and label say their own colours.
    m_searchField->setStyleSheet(QStringLiteral("background: %1; border: none; color: %2;")
                                     .arg(subPanelColor("kTheme_kmain_bg2").name(), text.name()));
    m_nameLabel->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(text.name()));
    for (QZButton *button : {m_addBtn, m_closeBtn, m_tradeBtn, m_switchBtn})
        button->setTitleColor(text);
    for (qint64 i = 0; i < m_tabs.size(); ++i) {
        m_tabs.at(i)->setTitleColor(i == m_currentTab ? focus : text);
        m_tabs.at(i)->setBackgroundColor(i == m_currentTab ? subPanelColor("kTheme_btnc_tabSelBg") : QColor());
    }
}

void QZSubStockPanelVC::place()
{
    const int w = width();
    m_searchField->setGeometry(6, 3, 90, kHeaderHeight - 6);
    m_nameLabel->setGeometry(102, 0, std::max(0, w - 102 - 150), kHeaderHeight);
    int x = w - 4;
    for (QZButton *button : {m_closeBtn, m_tradeBtn, m_addBtn, m_switchBtn}) {
        if (button->isHidden())
            continue;
        x -= 44;
        button->setGeometry(x, 2, 42, kHeaderHeight - 4);
    }
    m_tabRow->setGeometry(0, kHeaderHeight, w, kTabHeight);
    // Each tab as wide as its title.
    QFont font;
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    double tx = 4.0;
    for (QZButton *tab : std::as_const(m_tabs)) {
        const double tw = std::ceil(metrics.horizontalAdvance(tab->title())) + 12.0;
        tab->setGeometry(int(tx), 3, int(tw), kTabHeight - 6);
        tx += tw + 2.0;
    }
    const int top = kHeaderHeight + kTabHeight;
    m_chart->setGeometry(0, top, w, std::max(0, height() - top));
}

void QZSubStockPanelVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void QZSubStockPanelVC::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyColors();
}

void QZSubStockPanelVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), subPanelColor("kTheme_kmain_bg"));
    painter.fillRect(QRect(0, 0, width(), kHeaderHeight), subPanelColor("kTheme_kline_subtitle_bg"));
    painter.fillRect(QRect(0, kHeaderHeight + kTabHeight - 1, width(), 1), subPanelColor("kTheme_f_main"));
}

void QZSubStockPanelVC::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (m_delegate)
        m_delegate->didMouseDoubleClick(this);
}
