#include "shell/QZMessageWC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZViewGeometry.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

QZMessageWC::QZMessageWC(QObject *parent) : QObject(parent) {}

QZMessageWC::~QZMessageWC()
{
    delete m_window.data();
}

const QStringList &QZMessageWC::categoryNames()
{
    static const QStringList names = {QStringLiteral("系统公告"), QStringLiteral("我的消息"),
                                      QStringLiteral("交易提醒"), QStringLiteral("股价预警"),
                                      QStringLiteral("风险提示")};
    return names;
}

QWidget *QZMessageWC::window()
{
    if (!m_window)
        buildWindow();
    return m_window;
}

void QZMessageWC::buildWindow()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    auto *window = new QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("messageWindow"));
    window->setWindowTitle(QStringLiteral("消息中心"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, skin->colorForName(qz::kTheme_kmain_bg));
    palette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    auto *layout = new QGridLayout(window);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(10);
    m_countLabels.clear();
    for (int i = 0; i < kCategoryCount; ++i) {
        auto *name = new QLabel(categoryNames().at(i), window);
        auto *count = new QLabel(window);
        count->setObjectName(QStringLiteral("messageCount%1").arg(i));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(name, i, 0);
        layout->addWidget(count, i, 1);
        m_countLabels << count;
    }
    window->setFixedSize(260, 200);
    QZViewGeometry::centerOnScreen(window);
    m_window = window;
    showCounts();
}

void QZMessageWC::showWindow()
{
    QWidget *w = window();
    w->show();
    w->raise();
}

void QZMessageWC::close()
{
    if (m_window)
        m_window->close();
}

bool QZMessageWC::isWindowVisible() const
{
    return m_window && m_window->isVisible();
}

void QZMessageWC::setLeftRedDotArray(const QList<qint64> &counts)
{
    m_counts = counts;
    showCounts();
}

void QZMessageWC::refreshCurrentTabMessageInfo(bool callBlock)
{
    // The message lists come with the message centre itself; only the
    // after-refresh hand-back is kept.
    if (callBlock && m_msgBlock)
        m_msgBlock();
}

void QZMessageWC::showCounts()
{
    for (int i = 0; i < m_countLabels.size(); ++i) {
        const qint64 count = i < m_counts.size() ? m_counts.at(i) : 0;
        m_countLabels.at(i)->setText(count > 0 ? QStringLiteral("%1 条未读").arg(count)
                                               : QStringLiteral("无未读"));
    }
}
