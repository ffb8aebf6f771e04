#include "uikit/views/QMSimpleWindow.h"

#include "uikit/views/QMSimpleHeaderView.h"

#include <QPainter>

QMSimpleWindow::QMSimpleWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_headerView(new QMSimpleHeaderView(this))
{
    m_headerView->setGeometry(0, 0, width(), QMSimpleHeaderView::kHeaderHeight);
    m_headerView->lower();
    setBackgroundColor(Qt::white);
}

void QMSimpleWindow::setBackgroundColor(const QColor &color)
{
    if (m_headerView)
        m_headerView->setBackgroundColor(color);
    m_backgroundColor = color;
    update();
}

void QMSimpleWindow::setTitle(const QString &title)
{
    setWindowTitle(title);
    redrawHeaderView();
}

void QMSimpleWindow::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    if (!m_headerView)
        return;
    m_headerView->setDrawTitle(true);
    m_headerView->setTitleColor(color);
    m_headerView->update();
}

void QMSimpleWindow::redrawHeaderView()
{
    if (m_headerView)
        m_headerView->update();
}

void QMSimpleWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The header keeps the full width and its height at the top.
    if (m_headerView)
        m_headerView->setGeometry(0, 0, width(), QMSimpleHeaderView::kHeaderHeight);
}

void QMSimpleWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    // Below the header only: its rounded corners show what lies behind.
    painter.fillRect(rect().adjusted(0, QMSimpleHeaderView::kHeaderHeight, 0, 0), m_backgroundColor);
}
