#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QZCycleModel;
class QZMiniRollView;

// The rolling ticker: paints its model's two entries and slides the next in
// from below in 0.4 s; reports hovering and opens the entry on show in the
// stock module on a double click.
class QZCycleView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 35;

    explicit QZCycleView(QZCycleModel *model, QWidget *parent = nullptr);
    ~QZCycleView() override;

    QZCycleModel &model() { return *m_model; }
    QZMiniRollView *firstRollView() const { return m_first; }
    QZMiniRollView *secondRollView() const { return m_second; }
    QWidget *contentView() const { return m_content; }
    bool isAnimating() const { return m_slide.state() == QAbstractAnimation::Running; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void modelChanged();
    void startSlide();

    QZCycleModel *m_model;
    QWidget *m_content;
    QZMiniRollView *m_first;
    QZMiniRollView *m_second;
    QVariantAnimation m_slide;
};
