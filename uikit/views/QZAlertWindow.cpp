#include "uikit/views/QZAlertWindow.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZWindowDragFilter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAlertCloseSide = 16;
constexpr int kAlertCloseRightInset = 10;

QColor alertSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZAlertWindow::QZAlertWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QZAlertWindow"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, alertSkinColor(qz::kTheme_kmain_bg));
    setPalette(palette);

    m_barView = new QZBaseView(this);
    m_barView->setObjectName(QStringLiteral("barView"));
    m_barView->setBackgroundColor(alertSkinColor(qz::kTheme_entrust_tit));
    QZWindowDragFilter::install(m_barView);

    m_barLine = new QZBaseView(m_barView);
    m_barLine->setObjectName(QStringLiteral("barLine"));
    m_barLine->setBackgroundColor(alertSkinColor(qz::kTheme_f_main));

    m_closeButton = new HoverButton(m_barView);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setImage(
        QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_mini_close")));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    resize(300, 200);
    layoutViews();
}

QAbstractButton *QZAlertWindow::getWindowCloseButton() const
{
    return m_closeButton;
}

void QZAlertWindow::setAlertContentView(QWidget *view)
{
    if (m_alertContentView == view)
        return;
    if (m_alertContentView)
        m_alertContentView->hide();
    m_alertContentView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    // The bar stays above the content.
    m_barView->raise();
    layoutViews();
}

void QZAlertWindow::setAlertLabel(QZLabel *label)
{
    if (m_alertLabel && m_alertLabel != label)
        m_alertLabel->hide();
    m_alertLabel = label;
    if (label) {
        label->setParent(m_barView);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->show();
    }
    layoutViews();
}

void QZAlertWindow::setWindowFrame(const QRect &frame)
{
    setGeometry(frame);
    layoutViews();
}

void QZAlertWindow::setTitleBarHeight(double height)
{
    m_titleBarHeight = std::max(0.0, height);
    layoutViews();
}

void QZAlertWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZAlertWindow::layoutViews()
{
    const int bar = static_cast<int>(std::lround(m_titleBarHeight));
    m_barView->setGeometry(0, 0, width(), bar);
    m_barLine->setGeometry(0, bar - 1, width(), 1);
    m_closeButton->setGeometry(width() - kAlertCloseRightInset - kAlertCloseSide, (bar - kAlertCloseSide) / 2,
                               kAlertCloseSide, kAlertCloseSide);
    m_closeButton->raise();
    if (m_alertLabel) {
        m_alertLabel->adjustSize();
        const QSize size = m_alertLabel->size();
        m_alertLabel->move((width() - size.width()) / 2,
                           static_cast<int>(std::lround(bar / 2.0 + 5 - size.height() / 2.0)));
    }
    if (m_alertContentView)
        m_alertContentView->setGeometry(0, bar, width(), std::max(0, height() - bar));
}
