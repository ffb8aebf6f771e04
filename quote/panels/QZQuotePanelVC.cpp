#include "quote/panels/QZQuotePanelVC.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTipsButton.h"

namespace {

// Frames measured from the bottom, placed in Qt's top-down measure.
void placeUp(QWidget *view, int tabHeight, int x, int y, int width, int height)
{
    view->setGeometry(x, tabHeight - (y + height), std::max(0, width), std::max(0, height));
}

} // namespace

QZQuotePanelVC::QZQuotePanelVC(qint64 baseInfoType, qint64 marketType, const qz::QZBrokerQueueServices &services,
                               QWidget *parent)
    : QWidget(parent), m_baseInfoType(baseInfoType), m_marketType(marketType), m_services(services),
      m_lifetime(this, services.subscriptions)
{
    setObjectName(QStringLiteral("quotePanelVC"));
    const bool vertical = m_baseInfoType == 0;
    const QVariant five =
        QZPreferenceManager::getPreferenceValueByKey(QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    m_isFiveLev = !five.isValid() || five.toBool();
    m_perTradeVC = PerTradeVC::initWithMarketType(m_marketType, true, !vertical, m_services, this);
    if (QZTipsButton *zoom = m_perTradeVC->zoomBtn())
        zoom->hide();
    if (QZTipsButton *tips = m_perTradeVC->tipsButton())
        tips->hide();
    m_baseInfoVC = QZBaseInfoVC::initWithIsVertical(vertical, false, m_services, this);
    m_line = new DrawViewBgColor(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_l_main"), this);
    m_brokersVC = TradingBrokersVC::initWithIsVertical(false, m_services, this);
    m_levView = QZStockFiveLevView::tradeLevVCMarketType(m_marketType, !vertical, m_services, this);
    m_levView->setDelegate(this);
    m_lifetime.setAppearHandler([this] {
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"),
                           [this](const QZNotification &) { BMPOrLev2Switch(); });
        for (QWidget *view : std::initializer_list<QWidget *>{m_baseInfoVC, m_levView, m_perTradeVC, m_brokersVC})
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(view))
                lifetime->appear();
    });
    m_lifetime.setDisappearHandler([this] {
        for (QWidget *view : std::initializer_list<QWidget *>{m_baseInfoVC, m_levView, m_perTradeVC, m_brokersVC})
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(view))
                lifetime->disappear();
    });
    layOutLevView();
}

QZQuotePanelVC::~QZQuotePanelVC() = default;

void QZQuotePanelVC::setMarketType(qint64 marketType)
{
    if (marketType == m_marketType)
        return;
    m_marketType = marketType;
    m_levView->setMarketType(marketType);
    layOutLevView();
}

void QZQuotePanelVC::refreshQuotePanelData(const std::optional<QZStockItem> &stock)
{
    m_stockItem = stock;
    m_baseInfoVC->refreshPanelBaseInfo(stock);
    if (stock)
        m_perTradeVC->setItem(*stock);
    BMPOrLev2Switch();
}

void QZQuotePanelVC::BMPOrLev2Switch()
{
    const qz::QZBrokerQueueServices s = m_services.resolved();
    // Hong Kong order books and broker queues are Level-2 data.
    const bool allowed = m_marketType != 0 || (s.canReadLv2 && s.canReadLv2());
    if (!m_stockItem || !allowed) {
        m_levView->unSubscribeDealLvlData();
        m_brokersVC->setStockItem(QZStockItem());
        m_levelTwoFilled = false;
        return;
    }
    m_levView->resetWithStock(*m_stockItem);
    m_brokersVC->setStockItem(*m_stockItem);
    m_levelTwoFilled = true;
    // The reset book took the stored level count, which another panel's
    // switch may have changed: the frame follows the rows it shows.
    if (m_marketType < 2 && m_levView->isFiveLev() != m_isFiveLev) {
        m_isFiveLev = m_levView->isFiveLev();
        layOutLevView();
    }
}

void QZQuotePanelVC::fiveLevView(QZStockFiveLevView *, qint64 didSelectType)
{
    if (m_marketType >= 2)
        return;
    const bool five = didSelectType == 0;
    if (m_baseInfoType == 0) {
        m_isFiveLev = five;
        placeBook(five ? kFiveHeight : kTenHeight);
    } else {
        placeBook(five ? kSimpleFiveHeight : kSimpleTenHeight);
    }
}

void QZQuotePanelVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutLevView();
}

void QZQuotePanelVC::layOutLevView()
{
    const int w = width();
    const int h = height();
    const int third = w / 3;
    const auto place = [h](QWidget *view, int x, int y, int width, int height) { placeUp(view, h, x, y, width, height); };
    if (m_baseInfoType == 0) {
        place(m_baseInfoVC, 0, h - 125, third, 125);
        place(m_perTradeVC, 0, 0, third, h - 125);
        place(m_line, third, 0, 1, h);
        placeBook(m_marketType == 2 || m_isFiveLev ? kFiveHeight : kTenHeight);
        return;
    }
    place(m_baseInfoVC, 0, h - 60, 2 * third, 60);
    place(m_brokersVC, 0, 0, 2 * third, h - 60);
    place(m_line, 2 * third, 0, 1, h);
    // A pass keeps the room of the rows the book shows, so a resize does
    // not cut a ten-level book to five rows' height.
    const bool ten = m_marketType < 2 && !m_levView->isFiveLev();
    placeBook(ten ? kSimpleTenHeight : kSimpleFiveHeight);
}

void QZQuotePanelVC::placeBook(int bookHeight)
{
    const int w = width();
    const int h = height();
    const int third = w / 3;
    const auto place = [h](QWidget *view, int x, int y, int width, int height) { placeUp(view, h, x, y, width, height); };
    const int right = m_baseInfoType == 0 ? third + 1 : 2 * third + 1;
    if (m_baseInfoType == 0) {
        const int bookY = m_marketType == 2 ? h - bookHeight : h - bookHeight + 1;
        place(m_levView, right, bookY, 2 * third, bookHeight);
        place(m_brokersVC, right, 0, 2 * third, bookY);
        return;
    }
    place(m_levView, right, 0, third, bookHeight);
    // The ticks fill what is left above the book and stop at the tab's top
    // edge, so their first rows are never out of sight.
    place(m_perTradeVC, right, bookHeight, third, h - bookHeight);
}
