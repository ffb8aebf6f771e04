#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

// A small frameless window of the mini window mode (its pop-ups): shown
// above its owner, optionally dragged by any point of its background, and
// telling when it closes.
class QZAppMiniWindow : public QWidget
{
    Q_OBJECT

public:
    // owner: the window it is shown above; it has no Qt parent otherwise.
    explicit QZAppMiniWindow(const QSize &size, QWidget *owner = nullptr);

    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_content; }
    void setMovableByWindowBackground(bool movable) { m_movable = movable; }
    std::function<void()> draggedBlock;

Q_SIGNALS:
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *m_content = nullptr;
    bool m_movable = false;
    bool m_closing = false;
    QPoint m_dragFrom;
};
