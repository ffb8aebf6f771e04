#include "shell/QZAboutWinCtr.h"

#include "common/QZSkinThemeManager.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

QZAboutWinCtr::QZAboutWinCtr(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_aboutUsLogo(new QLabel(this)), m_version(new QLabel(this))
{
    setObjectName(QStringLiteral("QZAboutWinCtr"));
    m_aboutUsLogo->setObjectName(QStringLiteral("aboutUsLogo"));
    m_version->setObjectName(QStringLiteral("aboutUsVersion"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(320, 220);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#QZAboutWinCtr { background: #f9f9f9; }"
                                 "#aboutUsVersion { color: #666666; }"));
    m_aboutUsLogo->setAlignment(Qt::AlignCenter);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setText(QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationVersion()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 30);
    layout->addStretch(1);
    layout->addWidget(m_aboutUsLogo);
    layout->addSpacing(12);
    layout->addWidget(m_version);
    layout->addStretch(1);
    windowDidLoad();
}

void QZAboutWinCtr::showEvent(QShowEvent *event)
{
    // The logo follows the skin chosen since the last showing.
    windowDidLoad();
    QWidget::showEvent(event);
}

void QZAboutWinCtr::windowDidLoad()
{
    m_aboutUsLogo->setPixmap(
        QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_aboutUsIcon")));
}
