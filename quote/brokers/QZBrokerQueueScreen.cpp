/*
 * Builds the shared base of the broker queue screens and wires the live feed to it. The feed's
 * callbacks end in the virtual methods of the concrete screen, while the lifetime's appear and
 * disappear handlers start and stop the feed. The monitor button follows the feed's Lv2 right,
 * which is read again at each appearance and each change.
 */
#include "quote/brokers/QZBrokerQueueScreen.h"

#include "uikit/views/HoverButton.h"

namespace qz {

QZBrokerQueueScreen::QZBrokerQueueScreen(const QZBrokerQueueServices &services, QZBrokerQueueFeed::Options options,
                                         QWidget *parent)
    : QWidget(parent), m_lifetime(this, services.subscriptions), m_feed(m_lifetime, services, options)
{
    // The callbacks reach pure virtual methods, so they may fire only after the derived screen is
    // constructed.
    m_feed.onSide = [this](Side side, const Rows &rows) { loadSide(side, rows); };
    m_feed.onRulesChanged = [this] { brokerMonitorNoti(); };
    m_feed.onLev2Changed = [this] { updateMonitorButton(); };
    m_lifetime.setAppearHandler([this] {
        m_feed.appear();
        updateMonitorButton();
    });
    m_lifetime.setDisappearHandler([this] { m_feed.disappear(); });
    m_broMonBtn = makeButton("broMonBtn", QStringLiteral("经纪监察"), [this] { brokerMonitorAction(); });
    brokerQueueImage(m_broMonBtn, "QZStock_broMonitor_head");
    // Needs m_broMonBtn, so it comes after makeButton.
    updateMonitorButton();
}

QZBrokerQueueScreen::~QZBrokerQueueScreen() = default;

HoverButton *QZBrokerQueueScreen::makeButton(const char *name, const QString &toolTip, std::function<void()> action)
{
    auto *button = new HoverButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setHoverBorder(false);
    button->setToolTip(toolTip);
    connect(button, &QAbstractButton::clicked, this, std::move(action));
    return button;
}

void QZBrokerQueueScreen::updateMonitorButton()
{
    m_broMonBtn->setHidden(!m_feed.canReadLv2());
}

void QZBrokerQueueScreen::clickTextFieldCallBack(const QString &text)
{
    m_feed.showBroMonitorWC(QStringLiteral(""), text);
}

} // namespace qz
