/*
 * Wraps the settings panel in a tool window of fixed size. openWindow() and closeEvent() bracket
 * the panel's lifetime with appear() and disappear(), so its observers live only while the window
 * is open, and closing without deletion lets the editors survive.
 */
#include "charts/settings/QZTechnicalIndicatorWindow.h"

#include "charts/settings/QZTechEditorTables.h"
#include "charts/settings/QZTechnicalIndexVC.h"

#include <QCloseEvent>
#include <QVBoxLayout>

QZTechnicalIndicatorWindow::QZTechnicalIndicatorWindow(const QRect &currentFrame, QWidget *parentWindow)
    : QWidget(parentWindow, Qt::Tool), m_frame(currentFrame)
{
    setObjectName(QStringLiteral("QZTechnicalIndicatorWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    windowDidLoad();
}

void QZTechnicalIndicatorWindow::windowDidLoad()
{
    setWindowTitle(QStringLiteral("技术指标用法和设置"));
    // Neither minimised nor resized.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(m_frame.size());
    move(m_frame.topLeft());
    m_techVc = new QZTechnicalIndexVC(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_techVc);
}

void QZTechnicalIndicatorWindow::openWindow()
{
    // Returning early keeps appear() from running twice for one showing.
    if (isVisible())
        return;
    if (QWidget *owner = parentWidget()) {
        const QRect over = owner->window()->frameGeometry();
        // A 400 by 300 window over a parent frame at (100, 50) of 1000 by 600 has the centre (599,
        // 349) and lands at (399, 199).
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_techVc->lifetime().appear();
}

void QZTechnicalIndicatorWindow::selectTechType(const QString &name)
{
    const int row = qz::TechEditorTables::rowForName(name);
    m_techVc->selectIndex(row < 0 ? 0 : row);
}

void QZTechnicalIndicatorWindow::closeEvent(QCloseEvent *event)
{
    m_techVc->listenWindowClose();
    m_techVc->lifetime().disappear();
    QWidget::closeEvent(event);
}
