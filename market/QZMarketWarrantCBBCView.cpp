#include "market/QZMarketWarrantCBBCView.h"

#include "common/QZSkinThemeManager.h"

#include <QLabel>

QZMarketWarrantCBBCView::QZMarketWarrantCBBCView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("marketWarrantCBBCView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kmain_bg"));
    palette.setColor(QPalette::WindowText, QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main"));
    setPalette(palette);
    m_titleTF = new QLabel(this);
    m_titleTF->setObjectName(QStringLiteral("warrantCBBCTitle"));
}

QZMarketWarrantCBBCView *QZMarketWarrantCBBCView::marketWarrantCBBCView(QWidget *parent)
{
    return new QZMarketWarrantCBBCView(parent);
}

void QZMarketWarrantCBBCView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_titleTF->setGeometry(8, 0, width() - 16, 24);
}
