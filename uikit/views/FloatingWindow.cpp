/*
 * Stacks an optional strip and a stretching content view in one margin-free column of a parentless
 * window, and turns close, activation and show events into signals. The two slots differ in
 * ownership: a replaced strip is deleted, while replaced content is only hidden and detached, as
 * it also is when the window dies.
 */
#include "uikit/views/FloatingWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace qz {

FloatingWindow::FloatingWindow(const QString &title)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , m_layout(new QVBoxLayout(this))
{
    setWindowTitle(title);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

FloatingWindow::~FloatingWindow()
{
    // The content belongs to its screen, which frees it.
    if (m_content)
        m_content->setParent(nullptr);
}

void FloatingWindow::setTitleStrip(QWidget *strip)
{
    // Deleting the old strip also takes it out of the layout; null leaves the window without one.
    delete m_strip.data();
    m_strip = strip;
    if (strip)
        m_layout->insertWidget(0, strip);
}

void FloatingWindow::setContentView(QWidget *view)
{
    if (m_content == view)
        return;
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
    }
    m_content = view;
    if (view) {
        m_layout->addWidget(view, 1);
        view->show();
    }
}

void FloatingWindow::setBackgroundColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void FloatingWindow::showInFront()
{
    show();
    raise();
    activateWindow();
}

void FloatingWindow::setPlacedOnTop(bool onTop)
{
    if (isPlacedOnTop() == onTop)
        return;
    const QPoint position = pos();
    const bool visible = isVisible();
    // Changing the flag hides a shown window, which is why the visibility is read beforehand.
    // Showing it again passes through showEvent(), so windowDidShow is emitted once more.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    move(position);
    if (visible)
        show();
}

bool FloatingWindow::isPlacedOnTop() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void FloatingWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT windowWillClose();
    event->accept();
}

void FloatingWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Activation changes arrive for gaining and losing the focus alike; only the loss is reported.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Q_EMIT windowDidResignKey();
}

void FloatingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT windowDidShow();
}

} // namespace qz
