#include "shell/QZStatusBarView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/QZSocketManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

QZStatusBarView::QZStatusBarView(QZSocketManager *sockets, QWidget *parent)
    : QWidget(parent)
    , m_sockets(sockets ? sockets : QZSocketManager::shareSocketManager())
    , m_linkIcon(new QLabel(this))
    , m_linkLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("statusBar"));
    m_linkIcon->setObjectName(QStringLiteral("linkIcon"));
    m_linkLabel->setObjectName(QStringLiteral("linkLabel"));
    m_linkIcon->setFixedSize(16, 16);
    m_linkIcon->setScaledContents(true);
    QFont font = m_linkLabel->font();
    font.setPixelSize(12);
    m_linkLabel->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(4);
    layout->addStretch(1);
    layout->addWidget(m_linkIcon);
    layout->addWidget(m_linkLabel);
    serverNetworkLinks();
}

QZStatusBarView::~QZStatusBarView() = default;

QZStatusBarView::LinkState QZStatusBarView::linkStateFor(bool localNetConnected, bool hqInited,
                                                         bool ptInited, bool hqPushInited)
{
    if (!localNetConnected)
        return {"QZCommon_unlink", QStringLiteral("网络断开")};
    if (hqPushInited) {
        if (!hqInited)
            return {"QZCommon_unlink", QStringLiteral("行情断开")};
        if (!ptInited)
            return {"QZCommon_unlink", QStringLiteral("交易断开")};
        return {"QZCommon_link", QStringLiteral("已连接")};
    }
    if (!hqInited)
        return {"QZCommon_unlink", QStringLiteral("服务断开")};
    if (!ptInited)
        return {"QZCommon_unlink", QStringLiteral("[服务断开]")};
    return {"QZCommon_unlink", QStringLiteral("[行情断开]")};
}

void QZStatusBarView::serverNetworkLinks()
{
    const bool hq = m_sockets && m_sockets->hqInited();
    const bool pt = m_sockets && m_sockets->ptInited();
    const bool push = m_sockets && m_sockets->hqPushInited();
    const LinkState state = linkStateFor(m_localNetConnected, hq, pt, push);
    netWorkTipView(state.imageName, state.text);
}

QString QZStatusBarView::linkText() const
{
    return m_linkLabel->text();
}

void QZStatusBarView::netWorkTipView(const char *imageName, const QString &tipText)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_linkImageName = QLatin1String(imageName);
    m_linkIcon->setPixmap(skin->imageForName(m_linkImageName));
    m_linkLabel->setText(tipText);
    m_linkIcon->setToolTip(tipText);
    QPalette palette = m_linkLabel->palette();
    palette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    m_linkLabel->setPalette(palette);
}

void QZStatusBarView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg2));
}
