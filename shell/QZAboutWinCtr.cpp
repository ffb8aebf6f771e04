#include "shell/QZAboutWinCtr.h"

#include "common/QZSkinThemeManager.h"

#include <QLabel>
#include <QVBoxLayout>

QZAboutWinCtr::QZAboutWinCtr(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_aboutUsLogo(new QLabel(this))
{
    setObjectName(QStringLiteral("QZAboutWinCtr"));
    m_aboutUsLogo->setObjectName(QStringLiteral("aboutUsLogo"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(320, 220);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#QZAboutWinCtr { background: #f9f9f9; }"));
    m_aboutUsLogo->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 30);
    layout->addStretch(1);
    layout->addWidget(m_aboutUsLogo);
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
