#pragma once

#include <QWidget>

class RoundWindowFrameView;

// A frameless, see-through pop-up window for the kit's menus: the popup's
// mouse grab lets the menu see the pointer beside it. What it shows is the
// content view, held in a RoundWindowFrameView (the content's parent) that
// fills the window and paints its rounded shape.
class QZBorderlessWindow : public QWidget
{
    Q_OBJECT

public:
    explicit QZBorderlessWindow(QWidget *parent = nullptr);

    // The frame view is made on the first call and kept; each view set is
    // added to it, filling it.
    void setContentView(QWidget *view);
    QWidget *contentView() const { return m_contentView; }
    RoundWindowFrameView *frameView() const { return m_frameView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    RoundWindowFrameView *m_frameView = nullptr;
    QWidget *m_contentView = nullptr;
};
