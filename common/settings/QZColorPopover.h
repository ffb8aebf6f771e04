#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// The pop-up window a colour well shows its palette in. It closes when the
// user clicks anywhere outside it; a click on its own well only closes it, so
// the same click does not open it again.
class QZColorPopover : public QWidget
{
    Q_OBJECT

public:
    // The well is the parent; the pop-up goes with it.
    explicit QZColorPopover(QWidget *well);

    bool animates() const { return m_animates; }
    // Fades in when shown.
    void setAnimates(bool animates) { m_animates = animates; }

    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_contentView; }

    // Shows the pop-up below the rectangle (global coordinates), centred on
    // it, or above it when there is no room below.
    void showRelativeToRect(const QRect &globalRect);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_animates = false;
    QPointer<QWidget> m_contentView;
    QPointer<QPropertyAnimation> m_fade;
};
